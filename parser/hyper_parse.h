#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "html_info.h"

namespace corvane {

// Splits a tag text (the job settings file) into an ordered list of tag and text items. It is
// forgiving: it pairs no tags, checks no nesting and reports no syntax errors.
class THyperParse {
public:
    THyperParse() = default;
    THyperParse(const THyperParse&) = delete;
    THyperParse& operator=(const THyperParse&) = delete;

    // Parses ParseText, or the whole file named by FileName when ParseText is empty, and appends
    // the items after any from an earlier call. A file that cannot be read raises PlatformError
    // before any item is made. Pending user-interface messages run after every character.
    void Execute(const QString& ParseText);

    qsizetype Count() const { return static_cast<qsizetype>(ParseList.size()); }
    // The item at a 0-based index, owned by the parser; raises "List index out of bounds (%d)".
    THtmlInfo& GetIndex(qsizetype Index) const;
    THtmlInfo& Item(qsizetype Index) const { return GetIndex(Index); }
    THtmlInfo& operator[](qsizetype Index) const { return GetIndex(Index); }

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& fileName) { FFileName = fileName; }

private:
    THtmlInfo* NewItem(bool isTag);
    static void FinishItem(THtmlInfo*& item);

    QString FFileName;
    std::vector<std::unique_ptr<THtmlInfo>> ParseList;
};

}  // namespace corvane

#include "hyper_parse.h"

#include <QStringList>

#include "pending_messages.h"
#include "platform_error.h"
#include "text_file.h"

namespace corvane {
namespace {

// The lines joined again with CR LF after every line, the last one included.
QString joinLines(const QStringList& lines) {
    QString text;
    qsizetype length = 0;
    for (const QString& line : lines) length += line.size() + 2;
    text.reserve(length);
    for (const QString& line : lines) {
        text.append(line);
        text.append(QStringLiteral("\r\n"));
    }
    return text;
}

// Characters below this start no text item; below a blank they are never stored.
constexpr char16_t kFirstItemStarter = 21;
// A text item starts empty on a blank, "!" or a control character from 21 on.
constexpr char16_t kLastDroppedStarter = u'!';

}  // namespace

void THyperParse::Execute(const QString& ParseText) {
    const QString text =
        joinLines(ParseText.isEmpty() ? readTextLines(FFileName) : splitLines(ParseText));
    THtmlInfo* current = nullptr;
    bool inTag = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'<') {
            if (!inTag) {
                FinishItem(current);
                current = NewItem(true);
                inTag = true;
            }
        } else if (c == u'>') {
            FinishItem(current);
            inTag = false;
        } else if (!current && c >= kFirstItemStarter && !inTag) {
            current = NewItem(false);
            if (c > kLastDroppedStarter) current->FText.append(qc);
        } else if (current && c >= u' ') {
            current->FText.append(qc);
        }
        processPendingMessages();
    }
    FinishItem(current);
}

THtmlInfo& THyperParse::GetIndex(qsizetype Index) const {
    if (Index < 0 || Index >= Count()) throwListIndexError(Index);
    return *ParseList[static_cast<std::size_t>(Index)];
}

THtmlInfo* THyperParse::NewItem(bool isTag) {
    ParseList.push_back(std::make_unique<THtmlInfo>(isTag));
    return ParseList.back().get();
}

void THyperParse::FinishItem(THtmlInfo*& item) {
    if (!item) return;
    if (item->IsTag())
        item->ParseTag();
    else
        item->DecodeEntities();
    item = nullptr;
}

}  // namespace corvane

#pragma once

#include <QString>
#include <functional>

namespace corvane {

class DataSet;
class THtmlInfo;

// Reads a job settings file: sets the page count through setPageCount, appends the barcode
// and text placements to bars and texts, and gives the data file's path (empty when the file
// names none). A value that does not fit its field's kind stops the load with the table's
// error: the rows and page count read before stay, and the row being read stays unfinished.
// A "Pages" tag that ends the file stops it with "List index out of bounds (%d)".
QString LoadSettingsFile(const QString& fileName, DataSet& bars, DataSet& texts,
                         const std::function<void(const QString&)>& setPageCount);

// Appends one placement row from a BarRec or TextRec tag item.
void LoadBarRec(const THtmlInfo& item, DataSet& bars);
void LoadTextRec(const THtmlInfo& item, DataSet& texts);

}  // namespace corvane

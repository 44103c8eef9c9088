#pragma once

#include <QString>

#include "data_set.h"

namespace corvane {

// Imports a comma-separated data file: the first non-blank line names the columns (a row of
// cdsFields each), every further non-blank line is one record of cdsData. Expects cdsFields
// empty and cdsData closed without fields. A file without a non-blank line changes nothing.
void LoadDataFile(DataSet& cdsFields, DataSet& cdsData, const QString& FileName);

// Gives every field of cdsData the display width of its longest name or value.
void SetDataColumnWidths(DataSet& cdsFields, DataSet& cdsData);

// Sets each column's Sample to its value in the first record (empty without records).
void FillSampleValues(DataSet& cdsFields, DataSet& cdsData);

}  // namespace corvane

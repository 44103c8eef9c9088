#pragma once

namespace corvane {

class BaseReport;
class DataSet;

// Draws the barcode placement on the current row of `bars` for the current record of `data`:
// the value cut to its bar format's cap as a DataMatrix stretched into the placement's square,
// outlined in silver; an empty value gets the outline alone, in the current pen. Moves neither
// table. A placement whose column is missing from `data` raises the field-not-found error
// before anything is drawn.
void PrintBarcode(BaseReport& report, DataSet& bars, DataSet& data);

}  // namespace corvane

/*
 * Forwards the window's three data-import steps to the free functions of the same names, passing
 * the window's cdsFields and cdsData tables.
 */
#include "data_file_import.h"
#include "fmBarMain.h"

namespace corvane {

void TfrmBCMain::LoadDataFile(const QString& FileName) {
    corvane::LoadDataFile(cdsFields, cdsData, FileName);
}

void TfrmBCMain::SetDataColumnWidths() {
    corvane::SetDataColumnWidths(cdsFields, cdsData);
}

void TfrmBCMain::FillSampleValues() {
    corvane::FillSampleValues(cdsFields, cdsData);
}

}  // namespace corvane

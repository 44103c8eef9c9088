/*
 * Declares the field layouts of the column, barcode and text tables, sizes the placement grids'
 * columns, and empties the tables. Barcodes and texts share the placement fields and add their
 * own: a bar format, or a font, size and weight. ClearSettings empties the placements and resets
 * the page count. ClearData empties the column list and also drops the data table's field
 * definitions, so the table can be built again with another layout.
 */
#include "fmBarMain.h"

namespace corvane {

namespace {

FieldDef text(const char* name, int size) {
    return {QString::fromLatin1(name), FieldKind::Text, size};
}
FieldDef integer(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Integer};
}
FieldDef floating(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Float};
}

void declarePlacementFields(DataSet& table) {
    table.addFieldDef(text("Name", 50));
    table.addFieldDef(integer("Page"));
    // Right and Bottom are declared as floats beside Left, Top and Width and hold the values
    // derived when a row is stored.
    for (const char* name : {"Left", "Top", "Right", "Bottom", "Width"})
        table.addFieldDef(floating(name));
}

}  // namespace

void TfrmBCMain::declareFixedTables() {
    cdsFields.addFieldDef(text("Name", 50));
    cdsFields.addFieldDef(text("Sample", 100));

    declarePlacementFields(cdsBars);
    cdsBars.addFieldDef(text("BarFormat", 10));

    declarePlacementFields(cdsTexts);
    cdsTexts.addFieldDef(text("Font", 50));
    cdsTexts.addFieldDef(floating("FontSize"));
    // Bold is the only Boolean field, so it is declared directly rather than through a helper.
    cdsTexts.addFieldDef({QStringLiteral("Bold"), FieldKind::Boolean});
}

// A placement's column name is short and its page a digit or two: narrower columns let the
// grids show the page and the position beside the name.
void TfrmBCMain::sizePlacementColumns() {
    for (DataSet* table : {&cdsBars, &cdsTexts}) {
        table->fieldByName(QStringLiteral("Name")).setDisplayWidth(12);
        table->fieldByName(QStringLiteral("Page")).setDisplayWidth(4);
    }
}

void TfrmBCMain::ClearSettings() {
    cdsBars.emptyDataSet();
    cdsTexts.emptyDataSet();
    // Resets the page count to the text "1", which the print reads back as the number of pages per
    // record.
    edtPages->setText(QStringLiteral("1"));
}

void TfrmBCMain::ClearData() {
    cdsFields.emptyDataSet();
    // Only an open data table is emptied and closed; its definitions and fields are dropped in
    // either case.
    if (cdsData.active()) {
        cdsData.emptyDataSet();
        cdsData.close();
    }
    cdsData.clearFieldDefs();
    cdsData.removeFields();
}

}  // namespace corvane

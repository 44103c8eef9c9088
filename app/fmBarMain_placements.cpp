/*
 * Runs the add, edit and delete commands for the barcode and text placements. An add fills a
 * dialog with the name of the column current in cdsFields and default position and style, and an
 * edit fills it from the current placement row. runEditor then shows the dialog and, on OK,
 * appends or edits a row, has the store function copy the dialog's values into it, and posts the
 * row. Right, and for bars Bottom, are derived from the stored values. Deletes ask first, and a
 * double-click on either grid goes through the matching edit button.
 */
#include "conversions.h"
#include "fmBarMain.h"
#include "fmEditBar.h"
#include "fmEditText.h"
#include "message_dialogs.h"

namespace corvane {
namespace {

// Reads a field of the table's current row as text, looked up by a Latin-1 field name.
QString text(DataSet& table, const char* field) {
    return table.fieldByName(QString::fromLatin1(field)).asString();
}

double number(DataSet& table, const char* field) {
    return table.fieldByName(QString::fromLatin1(field)).asFloat();
}

// The position fields that both dialogs take from a placement row.
void showPlacement(PlacementEditor& dialog, DataSet& placements) {
    dialog.setName(text(placements, "Name"));
    dialog.setPage(placements.fieldByName(QStringLiteral("Page")).asInteger());
    dialog.setLeft(number(placements, "Left"));
    dialog.setTop(number(placements, "Top"));
    dialog.setWidth(number(placements, "Width"));
}

// A new placement of the data column that is current in the column table.
void showNewPlacement(PlacementEditor& dialog, DataSet& fields) {
    dialog.setName(text(fields, "Name"));
    // A new placement starts on page 1 at the origin with zero width. runEditor later sets the
    // highest page the dialog allows.
    dialog.setPage(1);
    dialog.setLeft(0);
    dialog.setTop(0);
    dialog.setWidth(0);
}

void storePlacement(const PlacementEditor& dialog, DataSet& placements) {
    placements.fieldByName(QStringLiteral("Name")).setAsString(dialog.Name());
    placements.fieldByName(QStringLiteral("Page")).setAsInteger(dialog.Page());
    placements.fieldByName(QStringLiteral("Left")).setAsFloat(dialog.Left());
    placements.fieldByName(QStringLiteral("Top")).setAsFloat(dialog.Top());
    placements.fieldByName(QStringLiteral("Width")).setAsFloat(dialog.Width());
}

// The sum of two fields of the row as just stored.
void storeSum(DataSet& placements, const char* target, const char* first, const char* second) {
    // Reads back the values just stored, so the sum follows what the dialog gave: Left 10 and
    // Width 40 store Right 50.
    placements.fieldByName(QString::fromLatin1(target))
        .setAsFloat(number(placements, first) + number(placements, second));
}

void storeBar(const TfrmEditBar& dialog, DataSet& bars) {
    storePlacement(dialog, bars);
    bars.fieldByName(QStringLiteral("BarFormat")).setAsString(dialog.BarFormat());
    // Bottom is Top plus Width, and Right is Left plus Width: with Top 5, Left 8 and Width 30,
    // Bottom is 35 and Right is 38.
    storeSum(bars, "Bottom", "Top", "Width");
    storeSum(bars, "Right", "Left", "Width");
}

void storeText(const TfrmEditText& dialog, DataSet& texts) {
    storePlacement(dialog, texts);
    // A text row gets only Right derived here; storeText never writes its Bottom field.
    storeSum(texts, "Right", "Left", "Width");
    texts.fieldByName(QStringLiteral("Font")).setAsString(dialog.Font());
    texts.fieldByName(QStringLiteral("FontSize")).setAsFloat(dialog.FontSize());
    texts.fieldByName(QStringLiteral("Bold")).setAsBoolean(dialog.Bold());
}

// NewRow appends a row; CurrentRow edits the row the table stands on.
enum class Target { NewRow, CurrentRow };

// Shows the dialog; on OK stores its values as a new row or into the current row.
template <typename Dialog, typename Store>
void runEditor(Dialog& dialog, const QLineEdit& pageCount, DataSet& placements, Target target,
               Store store) {
    // The page-count edit's text sets the highest page the dialog offers, with 1 as strToIntDef's
    // default.
    dialog.setMaxPage(strToIntDef(pageCount.text(), 1));
    // A cancelled dialog returns before append or edit, so the table is never left in an
    // unfinished row.
    if (dialogs().exec(dialog) != QDialog::Accepted) return;
    // The row must be in append or edit state before store writes its fields, and post commits
    // them afterwards.
    if (target == Target::NewRow)
        placements.append();
    else
        placements.edit();
    store(dialog, placements);
    placements.post();
}

// Only a Yes answer deletes, and it removes the table's current row.
void confirmDelete(QWidget* parent, const QString& question, DataSet& placements) {
    if (showMessage(parent, MessageKind::Confirmation, question, MessageButtons::YesNo) ==
        MessageResult::Yes)
        placements.deleteRecord();
}

}  // namespace

// The grids' double-clicks reuse the edit buttons, so both ways of editing run the same handler.
void TfrmBCMain::connectPlacementCommands() {
    bindCommand(btnAddBar, &QPushButton::clicked, &TfrmBCMain::btnAddBarClick);
    bindCommand(btnEditBar, &QPushButton::clicked, &TfrmBCMain::btnEditBarClick);
    bindCommand(btnDelBar, &QPushButton::clicked, &TfrmBCMain::btnDelBarClick);
    bindCommand(btnAddText, &QPushButton::clicked, &TfrmBCMain::btnAddTextClick);
    bindCommand(btnEditText, &QPushButton::clicked, &TfrmBCMain::btnEditTextClick);
    bindCommand(btnDelText, &QPushButton::clicked, &TfrmBCMain::btnDelTextClick);
    QObject::connect(dbgBars2, &DataGrid::gridDoubleClicked, this, &TfrmBCMain::dbgBars2DblClick);
    QObject::connect(dbgTexts2, &DataGrid::gridDoubleClicked, this, &TfrmBCMain::dbgTexts2DblClick);
}

void TfrmBCMain::btnAddBarClick() {
    TfrmEditBar dialog;
    showNewPlacement(dialog, cdsFields);
    // A new barcode placement starts with the bar format "22x22".
    dialog.setBarFormat(QStringLiteral("22x22"));
    runEditor(dialog, *edtPages, cdsBars, Target::NewRow, storeBar);
}

void TfrmBCMain::btnEditBarClick() {
    TfrmEditBar dialog;
    // The edit reads the current row of cdsBars, and runEditor writes the values back into that
    // same row.
    showPlacement(dialog, cdsBars);
    dialog.setBarFormat(text(cdsBars, "BarFormat"));
    runEditor(dialog, *edtPages, cdsBars, Target::CurrentRow, storeBar);
}

void TfrmBCMain::btnDelBarClick() {
    confirmDelete(this,
                  QStringLiteral("Are you sure you want to delete the current barcode record?"),
                  cdsBars);
}

void TfrmBCMain::btnAddTextClick() {
    TfrmEditText dialog;
    showNewPlacement(dialog, cdsFields);
    // A new text placement starts in Arial, size 10, not bold.
    dialog.setFont(QStringLiteral("Arial"));
    dialog.setFontSize(10);
    dialog.setBold(false);
    runEditor(dialog, *edtPages, cdsTexts, Target::NewRow, storeText);
}

void TfrmBCMain::btnEditTextClick() {
    TfrmEditText dialog;
    showPlacement(dialog, cdsTexts);
    dialog.setFont(text(cdsTexts, "Font"));
    dialog.setFontSize(number(cdsTexts, "FontSize"));
    // The edit dialog opens with the row's stored Bold value.
    dialog.setBold(cdsTexts.fieldByName(QStringLiteral("Bold")).asBoolean());
    runEditor(dialog, *edtPages, cdsTexts, Target::CurrentRow, storeText);
}

void TfrmBCMain::btnDelTextClick() {
    confirmDelete(this,
                  QStringLiteral("Are you sure that you want to delete the current text record?"),
                  cdsTexts);
}

void TfrmBCMain::dbgBars2DblClick() {
    // click() goes through the button's clicked signal, so the edit runs as if the button had been
    // pressed.
    btnEditBar->click();
}

void TfrmBCMain::dbgTexts2DblClick() {
    btnEditText->click();
}

}  // namespace corvane

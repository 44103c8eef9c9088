#include "enter_presses_button.h"
#include "fmBarMain.h"

namespace corvane {

// Tab walks the controls as they stand in the window: the tool bar, the columns, the page
// count, the placement buttons, the placement grids, the navigator and the records. Enter
// presses the focused button.
void TfrmBCMain::setUpKeyboard() {
    const QList<QPushButton*> buttons = {btnLoad,   btnSave,    btnPrint,    btnAddBar, btnEditBar,
                                         btnDelBar, btnAddText, btnEditText, btnDelText};
    for (QPushButton* button : buttons) pressOnEnter(button);

    QList<QWidget*> stops = {btnLoad,    btnSave,    btnPrint,  dbgFields,  edtPages,
                             btnAddBar,  btnEditBar, btnDelBar, btnAddText, btnEditText,
                             btnDelText, dbgBars2,   dbgTexts2};
    for (int i = 0; i < DataNavigator::kButtonCount; ++i)
        stops.append(DBNavigator1->button(static_cast<DataNavigator::Button>(i)));
    stops.append(dbgData2);
    for (qsizetype i = 1; i < stops.size(); ++i) setTabOrder(stops.at(i - 1), stops.at(i));
}

}  // namespace corvane

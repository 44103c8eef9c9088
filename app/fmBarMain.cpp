/*
 * Builds the main window: the tool bar with its logo, the hidden work panel of grids and placement
 * buttons, the open and print menus, and the file dialogs. It then creates the job tables and
 * connects the commands. The constructor's order matters: widgets and menus exist before
 * setUpKeyboard and the layout use them, declareFixedTables runs before FormCreate creates the
 * tables, and commands are connected last. Each command goes through bindCommand, so a
 * PlatformError ends in the error box. The work panel stays hidden and Print disabled until an
 * open command enters the working state.
 */
#include "fmBarMain.h"

#include <QCursor>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include "typed_character.h"

namespace corvane {

namespace {

QPushButton* makeButton(QWidget* parent, const QString& caption, QStyle::StandardPixmap glyph,
                        const QRect& place) {
    // The icon comes from the parent's style, so it follows the platform theme; the geometry is
    // absolute within the parent.
    auto* button = new QPushButton(parent->style()->standardIcon(glyph), caption, parent);
    button->setGeometry(place);
    return button;
}

QLabel* makeHeading(QWidget* parent, const QString& caption, QPoint place) {
    auto* label = new QLabel(caption, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: navy"));
    label->move(place);
    label->adjustSize();
    return label;
}

DataGrid* makeGrid(QWidget* parent, DataSet& table, const QStringList& columns,
                   const QRect& place) {
    auto* grid = new DataGrid(parent);
    grid->setDataSet(&table, columns);
    grid->setMode(DataGrid::Mode::ReadOnlyRows);
    grid->setGeometry(place);
    return grid;
}

// The program's picture: a square symbol with its L-shaped finder and a dotted clock track.
QPixmap makeLogo() {
    constexpr int modules = 12;
    constexpr int moduleSize = 6;
    // 12 modules of 6 pixels give a 72-pixel square, which is later scaled with its aspect kept
    // into the 78-pixel label.
    QPixmap picture(modules * moduleSize, modules * moduleSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int column = 0; column < modules; ++column) {
        for (int row = 0; row < modules; ++row) {
            // The finder runs down the left column and along the bottom row. The clock track marks
            // the even columns of the top row and the odd rows of the right column.
            const bool finder = column == 0 || row == modules - 1;
            const bool clock =
                (row == 0 && column % 2 == 0) || (column == modules - 1 && row % 2 == 1);
            // Inner modules are black where the expression mod 5 is 0 or 1. For example, column 1,
            // row 1 gives 11 mod 5 = 1, black; column 2, row 1 gives 19 mod 5 = 4, white.
            const bool inner = (column * 7 + row * 3 + column * row) % 5 < 2;
            // The inner pattern is limited to the cells inside the outer ring, so the ring shows
            // only finder and clock modules.
            if (finder || clock ||
                (column > 0 && row > 0 && column < modules - 1 && row < modules - 1 && inner))
                painter.fillRect(column * moduleSize, row * moduleSize, moduleSize, moduleSize,
                                 Qt::black);
        }
    }
    return picture;
}

}  // namespace

TfrmBCMain::TfrmBCMain(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Corvane"));
    // The sans-serif hint lets a system without Liberation Sans fall back to another sans-serif
    // font.
    QFont windowFont(QStringLiteral("Liberation Sans"), 8);
    windowFont.setStyleHint(QFont::SansSerif);
    setFont(windowFont);
    // The absolute child geometries below are laid out for this size.
    resize(784, 598);

    // Widgets and menus come first, because setUpKeyboard and the layout refer to the buttons and
    // grids these calls create.
    createTopBar();
    createWorkPanel();
    createMenus();
    createFileDialogs();
    declareFixedTables();
    setUpKeyboard();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tool bar keeps its fixed 41-pixel height at the top, and the work panel takes the
    // remaining height.
    layout->addWidget(pnlTools);
    layout->addWidget(pnlMain, 1);
    layout->addStretch(0);  // takes the room while the work panel is hidden
    // Panel1 is not in the layout; raising it puts the logo in front of the laid-out tool bar and
    // work panel it overlaps.
    Panel1->raise();

    // The tables are created only after declareFixedTables has run.
    FormCreate();

    // Commands are connected last, once every sender and the tables exist.
    connectWindowCommands();
    connectOpenCommands();
    connectPlacementCommands();
    connectPrintCommands();
    connectMergeCommands();
}

TfrmBCMain::~TfrmBCMain() {
    delete pnlMain;  // the grids go before the tables they show
}

void TfrmBCMain::createTopBar() {
    pnlTools = new QFrame(this);
    pnlTools->setFrameShape(QFrame::StyledPanel);
    pnlTools->setFixedHeight(41);
    btnLoad = makeButton(pnlTools, QStringLiteral("Open File"), QStyle::SP_DialogOpenButton,
                         {14, 3, 86, 33});
    btnSave = makeButton(pnlTools, QStringLiteral("Save Settings"), QStyle::SP_DialogSaveButton,
                         {110, 3, 110, 33});
    btnPrint = makeButton(pnlTools, QStringLiteral("Print..."), QStyle::SP_FileDialogDetailedView,
                          {233, 3, 86, 33});
    // Print stays disabled until enterWorkingState enables it after a file is opened.
    btnPrint->setEnabled(false);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    // Placed by absolute geometry at the window's top right, outside the layout.
    Panel1->setGeometry(698, 1, 80, 80);
    Image1 = new QLabel(Panel1);
    Image1->setGeometry(1, 1, 78, 78);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(makeLogo().scaled(Image1->size(), Qt::KeepAspectRatio));
}

void TfrmBCMain::createWorkPanel() {
    pnlMain = new QWidget(this);
    // Hidden until an open command shows it.
    pnlMain->hide();

    lblFields = makeHeading(pnlMain, QStringLiteral("Data Fields"), {8, 8});
    lblPages = new QLabel(QStringLiteral("Pages:"), pnlMain);
    lblPages->move(262, 31);
    lblPages->adjustSize();
    edtPages = new QLineEdit(QStringLiteral("1"), pnlMain);
    edtPages->setGeometry(296, 28, 41, 21);
    udPages = new UpDown(edtPages, 1, 9, pnlMain);
    udPages->setGeometry(337, 28, 16, 21);
    // Every typed character passes through edtPagesKeyPress, which blanks any character other than
    // 1 to 9.
    new TypedCharacterFilter(edtPages, [this](QChar& key) { edtPagesKeyPress(key); });

    const QStyle::StandardPixmap add = QStyle::SP_FileIcon;
    const QStyle::StandardPixmap edit = QStyle::SP_FileDialogContentsView;
    const QStyle::StandardPixmap remove = QStyle::SP_TrashIcon;
    // Each row names the member that receives its button through a pointer to member, so one loop
    // creates all six buttons.
    const struct {
        QPushButton* TfrmBCMain::*button;
        const char* caption;
        QStyle::StandardPixmap glyph;
        QRect place;
    } placementButtons[] = {
        {&TfrmBCMain::btnAddBar, "Add Barcode --->", add, {296, 73, 130, 41}},
        {&TfrmBCMain::btnEditBar, "Edit Barcode --->", edit, {296, 121, 130, 33}},
        {&TfrmBCMain::btnDelBar, "Delete Barcode ---> ", remove, {296, 160, 130, 33}},
        {&TfrmBCMain::btnAddText, "    Add Text  --->  ", add, {296, 250, 130, 41}},
        {&TfrmBCMain::btnEditText, "     Edit Text --->", edit, {296, 298, 130, 33}},
        {&TfrmBCMain::btnDelText, "Delete Text --->", remove, {296, 341, 130, 33}},
    };
    for (const auto& placement : placementButtons)
        this->*placement.button = makeButton(pnlMain, QString::fromLatin1(placement.caption),
                                             placement.glyph, placement.place);

    lblBars = makeHeading(pnlMain, QStringLiteral("Bar Codes To Print"), {440, 29});
    lblTexts = makeHeading(pnlMain, QStringLiteral("Text To Print"), {440, 210});
    lblData = makeHeading(pnlMain, QStringLiteral("Loaded Data"), {8, 403});

    dbgFields = makeGrid(pnlMain, cdsFields, {}, {8, 29, 232, 340});
    dbgBars2 = makeGrid(pnlMain, cdsBars, {"Name", "Page", "Left", "Top", "Width", "BarFormat"},
                        {440, 45, 320, 160});
    dbgTexts2 = makeGrid(pnlMain, cdsTexts,
                         {"Name", "Page", "Left", "Top", "Width", "Font", "FontSize", "Bold"},
                         {440, 226, 320, 160});
    DBNavigator1 = new DataNavigator(pnlMain);
    DBNavigator1->setDataSet(&cdsData);
    DBNavigator1->setGeometry(98, 393, 234, 25);
    dbgData2 = makeGrid(pnlMain, cdsData, {}, {8, 418, 766, 135});
    // The data grid alone edits in place; this overrides the read-only mode that makeGrid gave it.
    dbgData2->setMode(DataGrid::Mode::EditInPlace);
}

void TfrmBCMain::createMenus() {
    pmOpen = new QMenu(this);
    QMenu* dataFileMenu = pmOpen->addMenu(QStringLiteral("Data File (.CSV)"));
    // menuAction is the submenu's own entry in pmOpen, kept as CSVFile1.
    CSVFile1 = dataFileMenu->menuAction();
    KeepCurrentSettings1 = dataFileMenu->addAction(QStringLiteral("Keep Current Settings"));
    ClearCurrentSettings1 = dataFileMenu->addAction(QStringLiteral("Clear Current Settings"));
    QMenu* settingsFileMenu = pmOpen->addMenu(QStringLiteral("Settings File (.cvn)"));
    emplateFile1 = settingsFileMenu->menuAction();
    LoadTemplateDataFile1 =
        settingsFileMenu->addAction(QStringLiteral("Load Data File Listed in Settings File"));
    KeepCurrentData1 = settingsFileMenu->addAction(QStringLiteral("Keep Current Data"));
    // Both keep commands start disabled; opening a file enables them through enterWorkingState.
    KeepCurrentSettings1->setEnabled(false);
    KeepCurrentData1->setEnabled(false);

    pmPrint = new QMenu(this);
    oPrinter1 = pmPrint->addAction(QStringLiteral("To Printer"));
    oPrinterCurrentRecordOnly1 =
        pmPrint->addAction(QStringLiteral("To Printer - Current Record Only"));
    N1 = pmPrint->addSeparator();
    oPDF1 = pmPrint->addAction(QStringLiteral("To PDF..."));
    oPDFCurrentRecordOnly1 = pmPrint->addAction(QStringLiteral("To PDF...  - Current Record Only"));
    N2 = pmPrint->addSeparator();
    MergePDFToPrinter1 = pmPrint->addAction(QStringLiteral("Merge PDF To Printer..."));
    MergePDFToPrinterCurrentRecordOnly1 =
        pmPrint->addAction(QStringLiteral("Merge PDF To Printer... - Current Record Only"));
    // The PDF entries and the separator before the merge entries are hidden but still created.
    for (QAction* hidden : {oPDF1, oPDFCurrentRecordOnly1, N2}) hidden->setVisible(false);

    // A right-click on either button pops up its menu as a click does.
    for (QPushButton* button : {btnLoad, btnPrint})
        button->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TfrmBCMain::createFileDialogs() {
    dlgOpenFile.filter = QStringLiteral("Comma Delimited File (*.csv);;Text File (*.txt)");
    dlgOpenFile.defaultSuffix = QStringLiteral("csv");
    dlgOpenTemp.filter = QStringLiteral("Corvane Template Settings File (*.cvn)");
    dlgOpenTemp.defaultSuffix = QStringLiteral("cvn");
    SaveDialog1.defaultSuffix = QStringLiteral("cvn");
    // Not required to exist, since the save may name a new settings file.
    SaveDialog1.mustExist = false;
    odPDF.title = QStringLiteral("Select Source PDF");
    odPDF.filter = QStringLiteral("PDF Files (*.pdf)");
    odPDF.defaultSuffix = QStringLiteral("pdf");
    odPDF.mustExist = false;  // the print takes a missing source as one blank page
}

void TfrmBCMain::connectWindowCommands() {
    bindCommand(btnLoad, &QPushButton::clicked, &TfrmBCMain::btnLoadClick);
    // A right-click reaches the same handler as a click through the custom context menu signal;
    // the lambda in bindCommand takes no arguments, so the position is dropped.
    bindCommand(btnLoad, &QPushButton::customContextMenuRequested, &TfrmBCMain::btnLoadClick);
    bindCommand(btnPrint, &QPushButton::clicked, &TfrmBCMain::btnPrintClick);
    bindCommand(btnPrint, &QPushButton::customContextMenuRequested, &TfrmBCMain::btnPrintClick);
    bindCommand(oPDF1, &QAction::triggered, &TfrmBCMain::oPDF1Click);
    bindCommand(oPDFCurrentRecordOnly1, &QAction::triggered,
                &TfrmBCMain::oPDFCurrentRecordOnly1Click);
}

void TfrmBCMain::FormCreate() {
    // Only the field and placement tables are created here; cdsData gets its fields and is created
    // by the data import.
    cdsFields.createDataSet();
    cdsBars.createDataSet();
    cdsTexts.createDataSet();
    sizePlacementColumns();
    // No file is current, so btnSaveClick refuses to save until a file is opened.
    CurFile.clear();
}

void TfrmBCMain::btnLoadClick() {
    // Pops up at the pointer, so a right-click opens the menu where the user clicked.
    pmOpen->popup(QCursor::pos());
}

void TfrmBCMain::btnPrintClick() {
    pmPrint->popup(QCursor::pos());
}

void TfrmBCMain::edtPagesKeyPress(QChar& Key) {
    // Any key outside 1 to 9 becomes the null character, 0 included.
    if (Key < QChar('1') || Key > QChar('9')) Key = QChar();
}

void TfrmBCMain::oPDF1Click() {}

void TfrmBCMain::oPDFCurrentRecordOnly1Click() {}

}  // namespace corvane

/*
 * Builds the shared placement dialog: a fixed-width column of name, page, left, top and width
 * fields, then fields a subclass adds through addOwnField, then OK and Cancel, beside a
 * PdfPageViewer preview with load and zoom buttons. Left, top and width are inches in the fields;
 * multiplying by the screen resolution gives the viewer's page pixels and dividing brings them
 * back. Edits to the fields refresh a yellow highlight on the preview, and a drag on the preview
 * writes left, top and width back into them. Subclasses shape the highlight through highlightRect
 * and can clear or repaint before it through beforeHighlightRefresh.
 */
#include "placement_editor.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "conversions.h"
#include "dialog_seam.h"
#include "error_box.h"
#include "key_filters.h"
#include "message_dialogs.h"
#include "typed_character.h"
#include "up_down.h"

namespace corvane {
namespace {

// Far beyond any page, small enough that rectangle arithmetic cannot overflow.
constexpr double kPixelLimit = 1.0e8;
constexpr int kFieldColumnWidth = 200;

// Stacks a caption over a new edit, makes the caption its buddy, and hands the caption back
// through the reference.
QLineEdit* labelledEdit(QVBoxLayout* column, QLabel*& label, const QString& caption,
                        QWidget* parent) {
    label = new QLabel(caption, parent);
    auto* edit = new QLineEdit(parent);
    label->setBuddy(edit);
    column->addWidget(label);
    column->addWidget(edit);
    return edit;
}

// One sample dialog for both editors and every dialog's life: it opens where the last sample
// was chosen.
FileRequest& sampleFileRequest() {
    // Made once on first use and then changed by the dialog, so both editors share its state.
    static FileRequest request = [] {
        FileRequest sample;
        sample.title = QStringLiteral("Open");
        sample.filter = QStringLiteral("PDF Files (*.pdf)");
        sample.defaultSuffix = QStringLiteral("pdf");
        // The dialog does not insist on an existing file; a missing one fails in loadFromFile.
        sample.mustExist = false;
        return sample;
    }();
    return request;
}

}  // namespace

PlacementEditor::PlacementEditor(const QString& caption) : QDialog(nullptr) {
    setWindowTitle(caption);
    auto* fields = new QVBoxLayout;
    fields->setSpacing(2);

    edtName = labelledEdit(fields, lblName, QStringLiteral("Field Name"), this);
    // Shown, not typed: read-only, reached only by click, on the tooltip background.
    edtName->setReadOnly(true);
    edtName->setFocusPolicy(Qt::ClickFocus);
    QPalette infoColors = edtName->palette();
    infoColors.setColor(QPalette::Base, infoColors.color(QPalette::ToolTipBase));
    edtName->setPalette(infoColors);

    lblPage = new QLabel(QStringLiteral("Page"), this);
    edtPage = new QLineEdit(QStringLiteral("1"), this);
    lblPage->setBuddy(edtPage);
    // Starts at pages 1 to 9; setMaxPage lowers or raises the top.
    udPage = new UpDown(edtPage, 1, 9, this, UpDown::OutOfRange::ReturnToBound);
    udPage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);  // as tall as the edit
    auto* pageRow = new QHBoxLayout;
    pageRow->setSpacing(0);
    pageRow->addWidget(edtPage);
    pageRow->addWidget(udPage);
    fields->addWidget(lblPage);
    fields->addLayout(pageRow);

    edtLeft = labelledEdit(fields, lblLeft, QStringLiteral("Left"), this);
    edtTop = labelledEdit(fields, lblTop, QStringLiteral("Top"), this);
    edtWidth = labelledEdit(fields, lblWidth, QStringLiteral("Width"), this);
    ownFields_ = new QVBoxLayout;
    // The first own field goes after Width in the tab order.
    lastOwnField_ = edtWidth;
    ownFields_->setSpacing(2);
    fields->addLayout(ownFields_);

    btnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"),
                            this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                QStringLiteral("Cancel"), this);
    fields->addSpacing(12);
    fields->addWidget(btnOK);
    fields->addWidget(btnCancel);

    btnLoad = new QPushButton(QStringLiteral("Load Sample Image"), this);
    btnZoomIn = new QPushButton(QStringLiteral("Zoom In"), this);
    btnZoomOut = new QPushButton(QStringLiteral("Zoom Out"), this);
    auto* previewButtons = new QHBoxLayout;
    previewButtons->addWidget(btnLoad);
    previewButtons->addWidget(btnZoomIn);
    previewButtons->addWidget(btnZoomOut);
    previewButtons->addStretch();

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    pvrBarcode = new PdfPageViewer(Panel1);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(pvrBarcode);

    auto* preview = new QVBoxLayout;
    preview->addLayout(previewButtons);
    preview->addWidget(Panel1, 1);

    auto* main = new QHBoxLayout(this);
    auto* fieldColumn = new QWidget(this);
    fieldColumn->setLayout(fields);
    // The column keeps its designed width, or what its captions need under a larger font: a
    // fixed policy holds it at the layout's width, which this spacer keeps from going below.
    const QMargins margins = fields->contentsMargins();
    fields->addItem(new QSpacerItem(kFieldColumnWidth - margins.left() - margins.right(), 0,
                                    QSizePolicy::Fixed, QSizePolicy::Expanding));
    fieldColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    main->addWidget(fieldColumn);
    main->addLayout(preview, 1);
    resize(661, 642);

    // The page field has its own key filter, not the numeric one.
    new TypedCharacterFilter(edtPage, [this](QChar& key) { edtPageKeyPress(key); });
    for (QLineEdit* edit : {edtLeft, edtTop, edtWidth}) addNumericFilter(edit);
    // Width is not connected here; an editor whose highlight depends on it connects it itself.
    for (QLineEdit* edit : {edtPage, edtLeft, edtTop})
        connect(edit, &QLineEdit::textChanged, this, &PlacementEditor::UpdateHighlight);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnLoad, &QPushButton::clicked, this, &PlacementEditor::btnLoadClick);
    connect(btnZoomIn, &QPushButton::clicked, this, &PlacementEditor::btnZoomInClick);
    connect(btnZoomOut, &QPushButton::clicked, this, &PlacementEditor::btnZoomOutClick);
    connect(pvrBarcode, &PdfPageViewer::mouseActivity, this,
            &PlacementEditor::pvrBarcodeMouseActivity);
    // Needs pvrBarcode, which exists only from this point on.
    FormCreate();
}

PlacementEditor::~PlacementEditor() = default;

void PlacementEditor::FormCreate() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Logical DPI rounded to whole pixels per inch; 96 when there is no screen.
    setScreenRes(screen ? int(std::lround(screen->logicalDotsPerInch())) : 96);
}

void PlacementEditor::setScreenRes(int pixelsPerInch) {
    // At least 1, since pixelsToInches divides by it.
    FScreenRes = std::max(1, pixelsPerInch);
    pvrBarcode->setPixelsPerInch(FScreenRes);
}

QString PlacementEditor::Name() const {
    return edtName->text();
}

void PlacementEditor::setName(const QString& name) {
    edtName->setText(name);
}

int PlacementEditor::Page() const {
    // A field that is not a whole number reads as page 1.
    return strToIntDef(edtPage->text(), 1);
}

void PlacementEditor::setPage(int page) {
    edtPage->setText(QString::number(page));
}

double PlacementEditor::Left() const {
    // A field that is not a number reads as 0 inches.
    return strToFloatDef(edtLeft->text(), 0);
}

void PlacementEditor::setLeft(double inches) {
    edtLeft->setText(floatToStr(inches));
}

double PlacementEditor::Top() const {
    return strToFloatDef(edtTop->text(), 0);
}

void PlacementEditor::setTop(double inches) {
    edtTop->setText(floatToStr(inches));
}

double PlacementEditor::Width() const {
    return strToFloatDef(edtWidth->text(), 0);
}

void PlacementEditor::setWidth(double inches) {
    edtWidth->setText(floatToStr(inches));
}

void PlacementEditor::setMaxPage(int maxPage) {
    FMaxPage = maxPage;
    // FMaxPage is what the page key filter checks; the up-down gets the same top.
    udPage->setMaximum(maxPage);
}

void PlacementEditor::addOwnField(QWidget* field) {
    ownFields_->addWidget(field);
    // Made after the buttons and the preview, yet reached by Tab where it stands: before OK.
    // A group without focus of its own is reached through its buttons, whichever of them is
    // the tab stop at the time.
    const QList<QWidget*> stops = field->focusPolicy() == Qt::NoFocus
                                      ? field->findChildren<QWidget*>()
                                      : QList<QWidget*>{field};
    for (QWidget* stop : stops) {
        // Children that take no focus are skipped and do not enter the chain.
        if (stop->focusPolicy() == Qt::NoFocus) continue;
        // Each stop is chained after the previous one, so own fields follow Width in the order
        // they were added.
        setTabOrder(lastOwnField_, stop);
        lastOwnField_ = stop;
    }
}

void PlacementEditor::addNumericFilter(QLineEdit* edit) {
    // The decimal separator is read at each key press.
    new TypedCharacterFilter(edit,
                             [](QChar& key) { key = filterNumericKey(key, decimalSeparator()); });
}

void PlacementEditor::edtPageKeyPress(QChar& Key) {
    // Each typed key replaces the page: the field keeps one digit at most.
    if (!edtPage->text().isEmpty()) edtPage->clear();
    if (!passesPageFilter(Key, FMaxPage)) Key = QChar();
}

int PlacementEditor::inchesToPixels(double inches) const {
    // Truncated toward zero and kept within ±1e8: 1.5 inches at 96 pixels per inch is 144.
    return int(std::clamp(std::trunc(inches * FScreenRes), -kPixelLimit, kPixelLimit));
}

double PlacementEditor::pixelsToInches(int pixels) const {
    const long double inches = static_cast<long double>(pixels) / FScreenRes;
    // Cut to thousandths: 145 pixels at 96 is 1.5104..., written as 1.51.
    return double(std::trunc(inches * 1000) / 1000);
}

void PlacementEditor::UpdateHighlight() {
    // While a drag result is being written, the fields are half updated.
    if (FWritingSelection) return;
    const QRect rect =
        highlightRect(inchesToPixels(Left()), inchesToPixels(Top()), inchesToPixels(Width()));
    // Without a document or with an empty rectangle, the highlight shown before is left as it is.
    if (!pvrBarcode->isActive() || rect.width() <= 0 || rect.height() <= 0) return;
    pvrBarcode->clearAllRegions();
    // A page the document lacks gets no region, though the old ones are already cleared.
    pvrBarcode->highlightRegion(rect, Page(), Qt::yellow);
}

void PlacementEditor::btnLoadClick() {
    const QString fileName = askOpenFileName(this, sampleFileRequest());
    if (fileName.isEmpty()) return;
    // The extension is compared in upper case, so ".pdf" and ".Pdf" both pass.
    if (QFileInfo(fileName).suffix().toUpper() != QStringLiteral("PDF")) {
        pvrBarcode->hide();
        showMessage(this, MessageKind::Information,
                    QStringLiteral("Only PDF or TIFF files can be opened."));
        return;
    }
    pvrBarcode->show();
    // If the load throws, the lambda stops there: cursor, refresh and highlight are skipped.
    runCommand(this, [this, &fileName] {
        pvrBarcode->loadFromFile(fileName);
        pvrBarcode->viewport()->setCursor(Qt::CrossCursor);
        beforeHighlightRefresh();
        UpdateHighlight();
    });
}

void PlacementEditor::btnZoomInClick() {
    if (pvrBarcode->zoom() >= 200) return;
    // Steps of 10 from the current zoom, fit or fixed: 98 goes to 108; a zoom of 198 may still go
    // to 208.
    pvrBarcode->setZoom(pvrBarcode->zoom() + 10);
    UpdateHighlight();
}

void PlacementEditor::btnZoomOutClick() {
    if (pvrBarcode->zoom() <= 50) return;
    // 55 goes to 45; nothing happens at 50 or below.
    pvrBarcode->setZoom(pvrBarcode->zoom() - 10);
    UpdateHighlight();
}

// The page and selection height the viewer reports are not used; the page field keeps its value.
void PlacementEditor::pvrBarcodeMouseActivity(ViewerMouseActivity activity, int, int x, int y,
                                              int selectionWidth, int) {
    if (activity == ViewerMouseActivity::ButtonDown) {
        // A new press clears the highlight so only the drag outline shows.
        pvrBarcode->clearAllRegions();
        return;
    }
    // One refresh for the three fields: a refresh between them would mark the new position
    // with the old width.
    FWritingSelection = true;
    // Each value is cut to thousandths of an inch on its way into the fields.
    setLeft(pixelsToInches(x));
    setTop(pixelsToInches(y));
    setWidth(pixelsToInches(selectionWidth));
    FWritingSelection = false;
    // Refreshed once, after all three fields are written and the flag is cleared.
    beforeHighlightRefresh();
    UpdateHighlight();
}

}  // namespace corvane

/*
 * Implements the preview window. The constructor restores the saved window size, state and zoom,
 * builds a toolbar above a scroll area that holds a label, and then draws the current page. Every
 * change of page or zoom ends in refresh, which renders the current page into the label's pixmap
 * at the screen's resolution scaled by the zoom percent, and moves the page spin box without
 * letting it signal back. Print and Save run their work inside runCommand and ask for a printer or
 * a file name through dialogs().
 */
#include "report_preview_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_seam.h"
#include "error_box.h"
#include "report_display_list.h"
#include "report_output.h"
#include "report_output_options_dialog.h"
#include "report_printer_output.h"

namespace corvane {
namespace {

// Zoom is a percent. Each step multiplies or divides by 1.25, so from 100 one Zoom In gives 125
// and two give 156.25, and the bounds stop it at 10 and 800.
constexpr double kMinZoom = 10;
constexpr double kMaxZoom = 800;
constexpr double kZoomStep = 1.25;

double screenDotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the page renders as if at 96 dots per inch.
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace

ReportPreviewDialog::ReportPreviewDialog(const ReportDisplayList& pages,
                                         const ReportSettings& settings, QWidget* parent)
    : QDialog(parent), pages_(pages), settings_(settings) {
    setWindowTitle(settings.TitlePreview);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(settings.SystemPreview.FormWidth, settings.SystemPreview.FormHeight);
    if (settings.SystemPreview.FormState == ReportWindowState::wsMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // buildLayout must come before refresh, which uses the spin box and label it creates. A saved
    // zoom factor outside 10..800 is cut to the nearest bound.
    buildLayout();
    zoom_ = std::clamp(settings.SystemPreview.ZoomFactor, kMinZoom, kMaxZoom);
    refresh();
}

void ReportPreviewDialog::buildLayout() {
    auto* toolbar = new QHBoxLayout;
    auto addButton = [&](const QString& text, auto slot) {
        auto* button = new QPushButton(text, this);
        // With autoDefault off, no toolbar button becomes the dialog's default on focus, so Enter
        // does not click it.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        toolbar->addWidget(button);
        return button;
    };
    // Print and Save are always created but are shown only when the system options allow them.
    addButton(tr("Print..."), [this] {
        runCommand(this, [this] { printPages(); });
    })->setVisible(settings_.has(ReportSystemOption::soAllowPrintFromPreview));
    addButton(tr("Save..."), [this] {
        runCommand(this, [this] { savePages(); });
    })->setVisible(settings_.has(ReportSystemOption::soAllowSaveFromPreview));
    addButton(tr("Zoom In"), &ReportPreviewDialog::zoomIn);
    addButton(tr("Zoom Out"), &ReportPreviewDialog::zoomOut);
    addButton(tr("First"), [this] { showPage(1); });
    addButton(tr("Previous"), [this] { showPage(page_ - 1); });
    pageNumber_ = new QSpinBox(this);
    // The minimum of 1 gives an empty report a valid value. The page label text is fixed here, so
    // it reads "of 0" for an empty report.
    pageNumber_->setRange(1, std::max(1, pageCount()));
    connect(pageNumber_, &QSpinBox::valueChanged, this, &ReportPreviewDialog::showPage);
    toolbar->addWidget(pageNumber_);
    toolbar->addWidget(new QLabel(tr("of %1").arg(pageCount()), this));
    addButton(tr("Next"), [this] { showPage(page_ + 1); });
    addButton(tr("Last"), [this] { showPage(pageCount()); });
    toolbar->addStretch();
    addButton(tr("Close"), &QDialog::accept);

    view_ = new QLabel(this);
    view_->setAlignment(Qt::AlignCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(view_);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addWidget(scroll, 1);
}

int ReportPreviewDialog::pageCount() const {
    return pages_.pageCount();
}

int ReportPreviewDialog::currentPage() const {
    return page_;
}

void ReportPreviewDialog::showPage(int page) {
    // With 12 pages, Previous on page 1 asks for page 0 and gets 1, and Last gives 12. The page is
    // re-rendered only when it changes or when the label has no picture yet.
    const int wanted = std::clamp(page, 1, std::max(1, pageCount()));
    if (wanted == page_ && !view_->pixmap().isNull()) return;
    page_ = wanted;
    refresh();
}

void ReportPreviewDialog::setZoom(double percent) {
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    refresh();
}

void ReportPreviewDialog::zoomIn() {
    setZoom(zoom_ * kZoomStep);
}

void ReportPreviewDialog::zoomOut() {
    setZoom(zoom_ / kZoomStep);
}

QImage ReportPreviewDialog::currentPageImage() const {
    // The rendering resolution is the screen's dots per inch times zoom/100: at 96 dpi and 125
    // percent that is 120. page_ is 1-based, so it is lowered by one for the page index.
    return renderReportPage(pages_, page_ - 1, screenDotsPerInch() * zoom_ / 100);
}

void ReportPreviewDialog::refresh() {
    // The blocker keeps setValue from emitting valueChanged into showPage, which would call
    // refresh again.
    QSignalBlocker blocker(pageNumber_);
    pageNumber_->setValue(page_);
    view_->setPixmap(QPixmap::fromImage(currentPageImage()));
}

bool ReportPreviewDialog::printPages() {
    // The printer starts on all pages, and the print dialog only offers pages 1..pageCount.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(settings_.SystemPrinter.Title);
    printer.setFromTo(1, pageCount());
    QPrintDialog setup(&printer, this);
    setup.setMinMax(1, pageCount());
    if (dialogs().exec(setup) != QDialog::Accepted) return false;
    // A default range, which Execute also uses for all pages, stays unless the user chose a page
    // range or the current page. The current page prints only the page shown.
    ReportPageRange range;
    if (printer.printRange() == QPrinter::PageRange) range = {printer.fromPage(), printer.toPage()};
    if (printer.printRange() == QPrinter::CurrentPage) range = {page_, page_};
    // No status window is passed here. A failing printer raises PlatformError through runCommand's
    // caller.
    return printReport(pages_, printer, range, settings_.SystemPrinter.Title,
                       settings_.SystemPrinter.StatusFormat);
}

bool ReportPreviewDialog::savePages() {
    const QString fileName =
        dialogs().saveFileName(this, ReportOutputOptionsDialog::pdfFileRequest());
    // An empty name means the save dialog was cancelled.
    if (fileName.isEmpty()) return false;
    writeReportPdf(pages_, withPdfSuffix(fileName), {}, 1200, settings_.SystemPrinter.Title);
    return true;
}

}  // namespace corvane

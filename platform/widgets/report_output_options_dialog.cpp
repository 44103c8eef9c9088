/*
 * Builds a modal dialog that chooses where a report goes (printer, preview or file) and how:
 * printer name, copies, collate, duplex, page range and output file. buildLayout creates the
 * widgets and enables each one from the options the settings allow. The constructor then restores
 * the file name last confirmed in this run and checks the preferred destination, or the first
 * enabled one when that is disabled. updateEnabled keeps the printer list, the File group and the
 * page spin boxes in step with the choices. setupPrinter copies the dialog's values into its own
 * QPrinter, runs the print dialog through the seam and copies the result back; done() keeps the
 * file name when file output is accepted.
 */
#include "report_output_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialog_seam.h"

namespace corvane {
namespace {

// Upper limits of the copies spin box and the two page spin boxes; both ranges start at 1.
constexpr int kMaxCopies = 999;
constexpr int kMaxPage = 999999;

// The file name last confirmed in this run.
QString& lastFileName() {
    // Function-local static shared by every dialog in the run; empty until a file output is first
    // accepted.
    static QString name;
    return name;
}

}  // namespace

QString ReportOutputOptionsDialog::pdfFormatName() {
    return QStringLiteral("Adobe Acrobat (PDF)");
}

FileRequest ReportOutputOptionsDialog::pdfFileRequest() {
    FileRequest request;
    request.title = tr("Save Report As");
    request.filter = pdfFormatName() + QStringLiteral(" (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    request.mustExist = false;
    return request;
}

ReportOutputOptionsDialog::ReportOutputOptionsDialog(const ReportSettings& settings,
                                                     QWidget* parent)
    : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowTitle(settings.TitleSetup);
    buildLayout(settings);
    setFileName(lastFileName());
    const ReportDestination preferred = settings.DefaultDest;
    // The fallback walks the group's buttons (printer, preview, file) and checks the first enabled
    // one. If none is enabled, none is checked and destination() then reports preview.
    if (!destinations_->button(int(preferred))->isEnabled()) {
        for (QAbstractButton* button : destinations_->buttons())
            if (button->isEnabled()) {
                button->setChecked(true);
                break;
            }
    } else {
        setDestination(preferred);
    }
    // Run once directly, since no toggle fires when no destination could be checked or when the
    // page range is untouched.
    updateEnabled();
}

ReportOutputOptionsDialog::~ReportOutputOptionsDialog() = default;

void ReportOutputOptionsDialog::buildLayout(const ReportSettings& settings) {
    auto* toPrinter = new QRadioButton(tr("Printer"), this);
    auto* toPreview = new QRadioButton(tr("Preview"), this);
    auto* toFile = new QRadioButton(tr("File"), this);
    destinations_ = new QButtonGroup(this);
    destinations_->addButton(toPrinter, int(ReportDestination::rdPrinter));
    destinations_->addButton(toPreview, int(ReportDestination::rdPreview));
    destinations_->addButton(toFile, int(ReportDestination::rdFile));
    // The printer destination and Setup need at least one installed printer as well as the
    // settings' permission.
    const bool anyPrinter = !QPrinterInfo::availablePrinterNames().isEmpty();
    toPrinter->setEnabled(anyPrinter && settings.allows(ReportSetupOption::ssAllowDestPrinter));
    toPreview->setEnabled(settings.allows(ReportSetupOption::ssAllowDestPreview));
    toFile->setEnabled(settings.allows(ReportSetupOption::ssAllowDestFile));
    auto* destinationBox = new QGroupBox(tr("Report Destination"), this);
    auto* destinationLayout = new QHBoxLayout(destinationBox);
    destinationLayout->addWidget(toPrinter);
    destinationLayout->addWidget(toPreview);
    destinationLayout->addWidget(toFile);

    printerNames_ = new QComboBox(this);
    printerNames_->addItems(QPrinterInfo::availablePrinterNames());
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    // setCurrentText selects the default printer only when the list holds it.
    if (!defaultPrinter.isEmpty()) printerNames_->setCurrentText(defaultPrinter);
    auto* setup = new QPushButton(tr("Setup..."), this);
    setup->setEnabled(anyPrinter && settings.allows(ReportSetupOption::ssAllowPrinterSetup));
    connect(setup, &QPushButton::clicked, this, &ReportOutputOptionsDialog::setupPrinter);
    copies_ = new QSpinBox(this);
    copies_->setRange(1, kMaxCopies);
    // Copies, collate and duplex follow the settings alone, not the chosen destination.
    copies_->setEnabled(settings.allows(ReportSetupOption::ssAllowCopies));
    collate_ = new QCheckBox(tr("Collate"), this);
    collate_->setEnabled(settings.allows(ReportSetupOption::ssAllowCollate));
    duplex_ = new QCheckBox(tr("Duplex"), this);
    duplex_->setEnabled(settings.allows(ReportSetupOption::ssAllowDuplex));
    auto* printerBox = new QGroupBox(tr("Printer"), this);
    auto* printerLayout = new QFormLayout(printerBox);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(printerNames_, 1);
    nameRow->addWidget(setup);
    printerLayout->addRow(tr("Name:"), nameRow);
    printerLayout->addRow(tr("Copies:"), copies_);
    printerLayout->addRow(collate_);
    printerLayout->addRow(duplex_);

    allPages_ = new QRadioButton(tr("All"), this);
    pageRange_ = new QRadioButton(tr("Pages"), this);
    allPages_->setChecked(true);
    firstPage_ = new QSpinBox(this);
    lastPage_ = new QSpinBox(this);
    firstPage_->setRange(1, kMaxPage);
    lastPage_->setRange(1, kMaxPage);
    auto* rangeBox = new QGroupBox(tr("Page Range"), this);
    auto* rangeLayout = new QHBoxLayout(rangeBox);
    rangeLayout->addWidget(allPages_);
    rangeLayout->addWidget(pageRange_);
    rangeLayout->addWidget(firstPage_);
    rangeLayout->addWidget(new QLabel(tr("to"), this));
    rangeLayout->addWidget(lastPage_);

    fileFormat_ = new QComboBox(this);
    fileFormat_->addItem(pdfFormatName());
    fileName_ = new QLineEdit(this);
    auto* browse = new QPushButton(tr("Browse..."), this);
    connect(browse, &QPushButton::clicked, this, &ReportOutputOptionsDialog::browseFile);
    auto* fileBox = new QGroupBox(tr("File"), this);
    auto* fileLayout = new QFormLayout(fileBox);
    fileLayout->addRow(tr("Format:"), fileFormat_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileName_, 1);
    fileRow->addWidget(browse);
    fileLayout->addRow(tr("File name:"), fileRow);

    // OK and Cancel end the dialog through accept and reject, which both pass through done().
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(destinationBox);
    layout->addWidget(printerBox);
    layout->addWidget(rangeBox);
    layout->addWidget(fileBox);
    layout->addWidget(buttons);

    // Runs on every destination toggle; each call reads the group's checked button afresh.
    connect(destinations_, &QButtonGroup::idToggled, this,
            &ReportOutputOptionsDialog::updateEnabled);
    connect(pageRange_, &QRadioButton::toggled, this, &ReportOutputOptionsDialog::updateEnabled);
}

void ReportOutputOptionsDialog::updateEnabled() {
    const ReportDestination chosen = destination();
    printerNames_->setEnabled(chosen == ReportDestination::rdPrinter);
    // Once laid out, fileFormat_ sits in the File group, so its parent is that group; the whole
    // group, name field and Browse included, is enabled only for file output.
    fileFormat_->parentWidget()->setEnabled(chosen == ReportDestination::rdFile);
    firstPage_->setEnabled(pageRange_->isChecked());
    lastPage_->setEnabled(pageRange_->isChecked());
}

ReportDestination ReportOutputOptionsDialog::destination() const {
    const int id = destinations_->checkedId();
    // With no button checked, checkedId is -1 and preview is reported.
    return id < 0 ? ReportDestination::rdPreview : ReportDestination(id);
}

void ReportOutputOptionsDialog::setDestination(ReportDestination destination) {
    destinations_->button(int(destination))->setChecked(true);
}

QPrinter& ReportOutputOptionsDialog::printer() {
    return *printer_;
}

QString ReportOutputOptionsDialog::printerName() const {
    return printerNames_->currentText();
}

void ReportOutputOptionsDialog::setPrinterName(const QString& name) {
    // A name missing from the list, such as one picked in the print dialog, is appended so that it
    // can be selected.
    if (printerNames_->findText(name) < 0) printerNames_->addItem(name);
    printerNames_->setCurrentText(name);
}

int ReportOutputOptionsDialog::copies() const {
    return copies_->value();
}
void ReportOutputOptionsDialog::setCopies(int copies) {
    copies_->setValue(copies);
}
bool ReportOutputOptionsDialog::collate() const {
    return collate_->isChecked();
}
void ReportOutputOptionsDialog::setCollate(bool collate) {
    collate_->setChecked(collate);
}
bool ReportOutputOptionsDialog::duplex() const {
    return duplex_->isChecked();
}
void ReportOutputOptionsDialog::setDuplex(bool duplex) {
    duplex_->setChecked(duplex);
}

bool ReportOutputOptionsDialog::allPages() const {
    return allPages_->isChecked();
}
int ReportOutputOptionsDialog::firstPage() const {
    return firstPage_->value();
}
int ReportOutputOptionsDialog::lastPage() const {
    return lastPage_->value();
}
void ReportOutputOptionsDialog::setAllPages() {
    allPages_->setChecked(true);
}

void ReportOutputOptionsDialog::setPageRange(int first, int last) {
    pageRange_->setChecked(true);
    firstPage_->setValue(first);
    lastPage_->setValue(last);
}

QString ReportOutputOptionsDialog::fileFormat() const {
    return fileFormat_->currentText();
}
QString ReportOutputOptionsDialog::fileName() const {
    // Trimmed, so spaces around the name are dropped and a blank entry reads as empty.
    return fileName_->text().trimmed();
}
void ReportOutputOptionsDialog::setFileName(const QString& fileName) {
    fileName_->setText(fileName);
}

void ReportOutputOptionsDialog::done(int result) {
    // Only an accepted file output stores the name; a cancel or another destination keeps the one
    // stored before.
    if (result == QDialog::Accepted && destination() == ReportDestination::rdFile)
        lastFileName() = fileName();
    QDialog::done(result);
}

void ReportOutputOptionsDialog::browseFile() {
    // A static request shared by every dialog in the run, so Browse reopens in the folder last
    // chosen, starting from the home folder.
    static FileRequest request = pdfFileRequest();
    const QString chosen = askSaveFileName(this, request);
    if (chosen.isEmpty()) return;
    setFileName(chosen);
    // Choosing a file also selects the File destination.
    setDestination(ReportDestination::rdFile);
}

void ReportOutputOptionsDialog::applyToPrinter() {
    // The name is passed to the printer only for native output and only when one is chosen; an
    // empty name leaves the printer's own.
    if (printer_->outputFormat() == QPrinter::NativeFormat && !printerName().isEmpty())
        printer_->setPrinterName(printerName());
    printer_->setCopyCount(copies());
    printer_->setCollateCopies(collate());
    // The check box maps to DuplexAuto or DuplexNone; on the way back any duplex mode but none
    // ticks it.
    printer_->setDuplex(duplex() ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
}

void ReportOutputOptionsDialog::setupPrinter() {
    // The dialog's current values go to the printer first, so the print dialog opens with them.
    applyToPrinter();
    QPrintDialog setup(printer_.get(), this);
    // Run through the seam so a test can answer it; a rejected setup leaves every field of this
    // dialog unchanged.
    if (dialogs().exec(setup) != QDialog::Accepted) return;
    setPrinterName(printer_->printerName());
    setCopies(printer_->copyCount());
    setCollate(printer_->collateCopies());
    setDuplex(printer_->duplex() != QPrinter::DuplexNone);
    // An accepted setup also selects the printer destination.
    setDestination(ReportDestination::rdPrinter);
}

}  // namespace corvane

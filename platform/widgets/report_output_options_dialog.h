#pragma once

#include <QDialog>
#include <memory>

#include "dialog_seam.h"
#include "report_settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QSpinBox;

namespace corvane {

// The "Output Options" dialog of a report job: destination (printer, preview or a file with its
// format and name), the printer and its setup, copies, collation, duplex and the page range.
// Tests answer it through dialogs() and use the accessors to read and set the choices.
class ReportOutputOptionsDialog : public QDialog {
    Q_OBJECT
public:
    static QString pdfFormatName();  // "Adobe Acrobat (PDF)"
    // The save dialog that asks for a PDF file's name.
    static FileRequest pdfFileRequest();

    ReportOutputOptionsDialog(const ReportSettings& settings, QWidget* parent = nullptr);
    ~ReportOutputOptionsDialog() override;

    ReportDestination destination() const;
    void setDestination(ReportDestination destination);

    // The printer the job prints on (its name, setup, copies, collation and duplex).
    QPrinter& printer();
    QString printerName() const;
    void setPrinterName(const QString& name);

    int copies() const;
    void setCopies(int copies);
    bool collate() const;
    void setCollate(bool collate);
    bool duplex() const;
    void setDuplex(bool duplex);

    // The page range: all pages, or from `first` to `last` (1-based, inclusive).
    bool allPages() const;
    int firstPage() const;
    int lastPage() const;
    void setAllPages();
    void setPageRange(int first, int last);

    QString fileFormat() const;
    QString fileName() const;
    void setFileName(const QString& fileName);

    // Moves the choices into the printer (name, copies, collation, duplex).
    void applyToPrinter();

    // OK with a file as destination keeps its name, which the next dialog offers again.
    void done(int result) override;

private:
    void buildLayout(const ReportSettings& settings);
    void updateEnabled();
    void browseFile();
    void setupPrinter();

    std::unique_ptr<QPrinter> printer_;
    QButtonGroup* destinations_ = nullptr;
    QComboBox* printerNames_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QCheckBox* collate_ = nullptr;
    QCheckBox* duplex_ = nullptr;
    QRadioButton* allPages_ = nullptr;
    QRadioButton* pageRange_ = nullptr;
    QSpinBox* firstPage_ = nullptr;
    QSpinBox* lastPage_ = nullptr;
    QComboBox* fileFormat_ = nullptr;
    QLineEdit* fileName_ = nullptr;
};

}  // namespace corvane

#pragma once

#include <QDialog>

#include "report_settings.h"

class QLabel;
class QSpinBox;

namespace corvane {

class ReportDisplayList;

// The "Report Preview" window: one page at a time at a zoom in percent, page navigation, and
// (when the settings allow) printing the pages or saving them as a PDF file. Shown modally
// through dialogs().exec.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(const ReportDisplayList& pages, const ReportSettings& settings,
                        QWidget* parent = nullptr);

    int pageCount() const;
    int currentPage() const;  // 1-based
    void showPage(int page);  // cut into 1..pageCount()
    double zoom() const { return zoom_; }
    void setZoom(double percent);
    void zoomIn();
    void zoomOut();
    // The page at the current zoom, as shown.
    QImage currentPageImage() const;

    // Asks for a printer (through dialogs()) and prints every page; false on cancel.
    bool printPages();
    // Asks for a file name (through dialogs()) and writes every page as PDF; false on cancel.
    bool savePages();

private:
    void buildLayout();
    void refresh();

    const ReportDisplayList& pages_;
    const ReportSettings& settings_;
    int page_ = 1;
    double zoom_ = 100;
    QLabel* view_ = nullptr;
    QSpinBox* pageNumber_ = nullptr;
};

}  // namespace corvane

#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

#include "report_display_list.h"

namespace corvane {

inline const QColor clBlack{0, 0, 0};
inline const QColor clSilver{192, 192, 192};

enum class ReportPenMode { pmCopy };

// The report object handed to a job's print events. It draws in inches from the paper's
// top-left corner (no margins) and records the pages in a display list. Page 1 is open from
// the start. After Cancel() every drawing call and NewPage do nothing, so a print event may run
// on to the end of its loop.
class BaseReport {
public:
    // Told the number of each page as it opens (page 1 included), before pending
    // user-interface messages run.
    using PageObserver = std::function<void(int page)>;

    explicit BaseReport(ReportDisplayList& pages, PageObserver observer = {});
    BaseReport(const BaseReport&) = delete;
    BaseReport& operator=(const BaseReport&) = delete;

    // Draws the whole image stretched into the rectangle (x1, y1)-(x2, y2). The report keeps
    // what it needs, so the image may be freed at once; the reference draws it again.
    ReportImageRef PrintBitmapRect(double x1, double y1, double x2, double y2, const QImage& image,
                                   ReportImageKind kind = ReportImageKind::Picture);
    void PrintBitmapRectAgain(double x1, double y1, double x2, double y2, ReportImageRef image);
    void SetPen(const QColor& color, ReportPenStyle style, int width, ReportPenMode mode);
    // An outline only: the brush is clear.
    void Rectangle(double x1, double y1, double x2, double y2);
    void SetFont(const QString& name, double sizePoints);
    bool Bold() const { return font_.bold; }
    void SetBold(bool bold);
    void GotoXY(double x, double y);
    double XPos() const { return x_; }
    double YPos() const { return y_; }
    // Prints the text from the cursor, its baseline on the cursor's vertical position.
    void Print(const QString& text);
    void NewPage();

    double PageWidth() const;   // inches, the whole paper
    double PageHeight() const;  // inches
    int CurrentPage() const { return page_; }

    void Cancel();
    bool Cancelled() const { return cancelled_; }

private:
    void openPage();

    ReportDisplayList& pages_;
    PageObserver observer_;
    ReportFont font_;
    double x_ = 0;
    double y_ = 0;
    int page_ = 0;
    bool cancelled_ = false;
};

}  // namespace corvane

/*
 * Forwards a print event's drawing calls to the display list while keeping the cursor, font and
 * page number itself; once cancelled, the list hears of nothing more.
 */
#include "report_base.h"

#include "pending_messages.h"

namespace corvane {

BaseReport::BaseReport(ReportDisplayList& pages, PageObserver observer)
    : pages_(pages), observer_(std::move(observer)) {
    // Opening page 1 here means the observer is told 1 before any drawing call can arrive.
    openPage();
}

void BaseReport::openPage() {
    pages_.beginPage();
    ++page_;
    if (observer_) observer_(page_);
}

ReportImageRef BaseReport::PrintBitmapRect(double x1, double y1, double x2, double y2,
                                           const QImage& image, ReportImageKind kind) {
    if (cancelled_) return {};
    return pages_.drawImage(x1, y1, x2, y2, image, kind);
}

void BaseReport::PrintBitmapRectAgain(double x1, double y1, double x2, double y2,
                                      ReportImageRef image) {
    if (!cancelled_) pages_.drawImageAgain(x1, y1, x2, y2, image);
}

// The pen mode is not used: only colour, style and width reach the list.
void BaseReport::SetPen(const QColor& color, ReportPenStyle style, int width, ReportPenMode) {
    if (!cancelled_) pages_.setPen({color, style, width});
}

void BaseReport::Rectangle(double x1, double y1, double x2, double y2) {
    if (!cancelled_) pages_.drawRectangle(x1, y1, x2, y2);
}

// The font is updated even after Cancel, so Bold() still answers what was last set; only the list
// stops hearing of it.
void BaseReport::SetFont(const QString& name, double sizePoints) {
    font_.name = name;
    font_.size = sizePoints;
    if (!cancelled_) pages_.setFont(font_);
}

void BaseReport::SetBold(bool bold) {
    font_.bold = bold;
    if (!cancelled_) pages_.setFont(font_);
}

void BaseReport::GotoXY(double x, double y) {
    x_ = x;
    y_ = y;
}

void BaseReport::Print(const QString& text) {
    if (!cancelled_) pages_.drawText(x_, y_, text);
}

void BaseReport::NewPage() {
    // Pending messages run even after Cancel, keeping the user interface responsive while the
    // event finishes its loop; the page number simply stops rising.
    if (!cancelled_) openPage();
    processPendingMessages();
}

double BaseReport::PageWidth() const {
    return pages_.pageSizeInches().width();
}

double BaseReport::PageHeight() const {
    return pages_.pageSizeInches().height();
}

void BaseReport::Cancel() {
    cancelled_ = true;
}

}  // namespace corvane

#pragma once

#include <QImage>
#include <QObject>

class QPainter;

namespace corvane {

// What a printable control needs of the report that prints it: the report's canvas and the
// turn of a report position into a device pixel position.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual QPainter* Canvas() = 0;
    virtual int XPos(double reportX) const = 0;
    virtual int YPos(double reportY) const = 0;
};

// Base of the controls that paint themselves on screen and on a report page. The owner frees
// the control with itself; the control's own surface is a white image of Width x Height pixels.
class PrintableControl : public QObject {
public:
    explicit PrintableControl(QObject* owner = nullptr);
    ~PrintableControl() override;

    QObject* owner() const { return parent(); }

    int Width() const { return width_; }
    void setWidth(int width);
    int Height() const { return height_; }
    void setHeight(int height);

    // The position of the control on its report, in report units.
    double Left() const { return left_; }
    void setLeft(double left) { left_ = left; }
    double Top() const { return top_; }
    void setTop(double top) { top_ = top; }

    // The report that prints the control; none while the control is not on a report.
    ReportPrinter* reportPrinter() const { return reportPrinter_; }
    void setReportPrinter(ReportPrinter* printer) { reportPrinter_ = printer; }

    // The pixels the control shows, at the control's size and white where nothing is painted;
    // made on first use, so a control that only paints elsewhere never allocates it. Null when
    // the control has no area.
    QImage& surface();

    // Paints the control onto its surface.
    virtual void Paint() = 0;
    // Prints the control on its report, offset by X and Y report units.
    virtual void printAt(int X, int Y) = 0;

private:
    int width_ = 200;
    int height_ = 200;
    double left_ = 0;
    double top_ = 0;
    ReportPrinter* reportPrinter_ = nullptr;
    QImage surface_;
};

}  // namespace corvane

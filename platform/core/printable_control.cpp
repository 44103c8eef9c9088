#include "printable_control.h"

#include <QColor>

namespace corvane {

PrintableControl::PrintableControl(QObject* owner) : QObject(owner) {
    resizeSurface();
}

PrintableControl::~PrintableControl() = default;

void PrintableControl::setWidth(int width) {
    width_ = width;
    resizeSurface();
}

void PrintableControl::setHeight(int height) {
    height_ = height;
    resizeSurface();
}

void PrintableControl::resizeSurface() {
    if (width_ <= 0 || height_ <= 0) {
        surface_ = QImage();
        return;
    }
    surface_ = QImage(width_, height_, QImage::Format_RGB32);
    surface_.fill(Qt::white);
}

}  // namespace corvane

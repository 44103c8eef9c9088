#include "printable_control.h"

#include <QColor>

namespace corvane {

PrintableControl::PrintableControl(QObject* owner) : QObject(owner) {}

PrintableControl::~PrintableControl() = default;

void PrintableControl::setWidth(int width) {
    width_ = width;
    surface_ = QImage();
}

void PrintableControl::setHeight(int height) {
    height_ = height;
    surface_ = QImage();
}

QImage& PrintableControl::surface() {
    if (surface_.isNull() && width_ > 0 && height_ > 0) {
        surface_ = QImage(width_, height_, QImage::Format_RGB32);
        surface_.fill(Qt::white);
    }
    return surface_;
}

}  // namespace corvane

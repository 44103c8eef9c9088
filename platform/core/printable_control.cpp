/*
 * Keeps a control's size and position and builds its white surface lazily: either size setter
 * drops the surface, and surface() makes a new one at the current size on next use.
 */
#include "printable_control.h"

#include "white_bitmap.h"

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
    if (surface_.isNull()) surface_ = whiteBitmap(width_, height_);
    return surface_;
}

}  // namespace corvane

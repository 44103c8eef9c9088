#pragma once

#include <QImage>

namespace corvane {

// A new bitmap starts white; a size that is not positive gives a null image.
inline QImage whiteBitmap(int width, int height) {
    if (width <= 0 || height <= 0) return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace corvane

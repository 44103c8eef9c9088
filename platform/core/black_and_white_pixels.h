#pragma once

#include <QImage>

namespace corvane {

// A picture's pixels as 32-bit colour, read for pure black and white: a pixel counts as black
// or white only when it is opaque. The one reading of "black and white" for the shapes of a
// symbol and for the 1-bit storage of a picture.
class BlackAndWhitePixels {
public:
    explicit BlackAndWhitePixels(const QImage& image)
        : pixels_(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                      ? image
                      : image.convertToFormat(QImage::Format_ARGB32)),
          // Without an alpha channel the top byte says nothing: every pixel is opaque.
          opaque_(pixels_.hasAlphaChannel() ? 0u : kBlack) {}

    QSize size() const { return pixels_.size(); }
    const QRgb* line(int y) const {
        return reinterpret_cast<const QRgb*>(pixels_.constScanLine(y));
    }
    bool isBlack(QRgb pixel) const { return (pixel | opaque_) == kBlack; }
    bool isWhite(QRgb pixel) const { return (pixel | opaque_) == kWhite; }

private:
    static constexpr QRgb kBlack = 0xff000000u;
    static constexpr QRgb kWhite = 0xffffffffu;

    QImage pixels_;
    QRgb opaque_;
};

}  // namespace corvane

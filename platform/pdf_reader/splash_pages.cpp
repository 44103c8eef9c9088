#include "splash_pages.h"

#include <GfxState.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <splash/Splash.h>
#include <splash/SplashBitmap.h>

#include <cmath>
#include <cstdlib>

namespace corvane::pdf_reader {

namespace {

// True when a segment of the path runs neither across nor down the device.
bool hasSlantedSegment(GfxState* state) {
    const GfxPath* path = state->getPath();
    for (int i = 0; i < path->getNumSubpaths(); ++i) {
        const GfxSubpath* subpath = path->getSubpath(i);
        double lastX = 0, lastY = 0;
        for (int j = 0; j < subpath->getNumPoints(); ++j) {
            double x, y;
            state->transform(subpath->getX(j), subpath->getY(j), &x, &y);
            if (j > 0 && std::abs(x - lastX) > 0.01 && std::abs(y - lastY) > 0.01) return true;
            lastX = x;
            lastY = y;
        }
    }
    return false;
}

}  // namespace

class SplashPageOutput : public SplashOutputDev {
public:
    SplashPageOutput() : SplashOutputDev(splashModeXBGR8, 4, false, white_) {}

    // Splash already widens a rule along the device's axes to a whole pixel, where pdftoppm
    // puts it; a slanted line it draws with its true, faint coverage unless told otherwise.
    // Width 0 is the thinnest line the device draws, solid, already.
    void stroke(GfxState* state) override {
        const bool widen = state->getLineWidth() > 0 && hasSlantedSegment(state);
        getSplash()->setMinLineWidth(widen ? 1.0 : 0.0);
        SplashOutputDev::stroke(state);
    }

private:
    static inline SplashColor white_ = {255, 255, 255};
};

SplashPages::SplashPages(PDFDoc& document) : document_(document) {}

SplashPages::~SplashPages() = default;

const SplashBitmap* SplashPages::render(int page, double hDpi, double vDpi, const QRect& part) {
    // Splash does not notice when its pixels cannot be had (colour and alpha, five bytes each):
    // asking the heap first keeps that from ending the reader.
    void* room = std::malloc(std::size_t(part.width()) * std::size_t(part.height()) * 5);
    if (!room) return nullptr;
    std::free(room);
    if (!output_) {
        output_ = std::make_unique<SplashPageOutput>();
        // As pdftoppm: smoothed edges and text, no hinting.
        output_->setFontAntialias(true);
        output_->setVectorAntialias(true);
        output_->setFreeTypeHinting(false, false);
        output_->startDoc(&document_);
    }
    document_.displayPageSlice(output_.get(), page, hDpi, vDpi, 0, false, true, false, part.x(),
                               part.y(), part.width(), part.height());
    SplashBitmap* bitmap = output_->getBitmap();
    if (!bitmap || bitmap->getWidth() != part.width() || bitmap->getHeight() != part.height() ||
        bitmap->getRowSize() != part.width() * 4)
        return nullptr;
    bitmap->convertToXBGR(SplashBitmap::conversionOpaque);
    return bitmap;
}

}  // namespace corvane::pdf_reader

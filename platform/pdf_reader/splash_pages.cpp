#include "splash_pages.h"

#include <GfxState.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <goo/GooString.h>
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
    // Width 0 is the thinnest line the device draws, solid, already. poppler's transformed width
    // is never above the one Splash compares with its minimum, so a line it finds a pixel wide
    // or more is never widened and needs no look at its path.
    void stroke(GfxState* state) override {
        const bool widen = state->getLineWidth() > 0 && state->getTransformedLineWidth() < 1 &&
                           hasSlantedSegment(state);
        getSplash()->setMinLineWidth(widen ? 1.0 : 0.0);
        SplashOutputDev::stroke(state);
    }

private:
    static inline SplashColor white_ = {255, 255, 255};
};

std::unique_ptr<SplashPages> SplashPages::open(const std::string& path, int pageCount) {
    auto document = std::make_unique<PDFDoc>(std::make_unique<GooString>(path));
    if (!document->isOk() || document->getNumPages() != pageCount) return nullptr;
    return std::unique_ptr<SplashPages>(new SplashPages(std::move(document)));
}

SplashPages::SplashPages(std::unique_ptr<PDFDoc> document) : document_(std::move(document)) {}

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
        output_->startDoc(document_.get());
    }
    document_->displayPageSlice(output_.get(), page, hDpi, vDpi, 0, false, true, false, part.x(),
                                part.y(), part.width(), part.height());
    SplashBitmap* bitmap = output_->getBitmap();
    if (!bitmap || bitmap->getWidth() != part.width() || bitmap->getHeight() != part.height() ||
        bitmap->getRowSize() != part.width() * 4)
        return nullptr;
    bitmap->convertToXBGR(SplashBitmap::conversionOpaque);
    return bitmap;
}

}  // namespace corvane::pdf_reader

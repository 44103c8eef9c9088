#include "page_survey.h"

#include <GfxState.h>
#include <OutputDev.h>
#include <PDFDoc.h>

#include <algorithm>
#include <cmath>

namespace corvane::pdf_reader {
namespace {

// How thick, in device pixels, a line of width 1 is in the direction the transformation shrinks
// most: the smaller singular value of its linear part.
double thinnestScale(const double* ctm) {
    const double a = ctm[0], b = ctm[1], c = ctm[2], d = ctm[3];
    const double sum = a * a + b * b + c * c + d * d;
    const double area = std::abs(a * d - b * c);
    return std::sqrt(
        std::max(0.0, (sum - std::sqrt(std::max(0.0, sum * sum - 4 * area * area))) / 2));
}

// Walks a page as the drawing engines do, without drawing, and notes the first thing that
// QPainter draws differently; the walk stops there.
class QPainterShortfalls : public OutputDev {
public:
    bool found() const { return found_; }
    static bool stopWalk(void* self) { return static_cast<QPainterShortfalls*>(self)->found_; }

    bool upsideDown() override { return true; }
    // QPainter draws text well: strings need not be looked at one glyph at a time.
    bool useDrawChar() override { return false; }
    bool interpretType3Chars() override { return false; }
    // Patterns and shadings are reported whole here instead of as the shapes they break into.
    bool useTilingPatternFill() override { return true; }
    bool useShadedFills(int) override { return true; }

    void stroke(GfxState* state) override {
        note(state->getLineWidth() * thinnestScale(state->getCTM()) < SharpWidthPixels);
    }
    void fill(GfxState* state) override { note(hasThinSubpath(state)); }
    void eoFill(GfxState* state) override { note(hasThinSubpath(state)); }

    bool tilingPatternFill(GfxState*, Gfx*, Catalog*, GfxTilingPattern*, const double*, int, int,
                           int, int, double, double) override {
        return note(true);
    }
    bool functionShadedFill(GfxState*, GfxFunctionShading*) override { return note(true); }
    // QPainter draws a linear shading as a gradient of its own, without bands.
    bool axialShadedFill(GfxState*, GfxAxialShading*, double, double) override { return true; }
    bool radialShadedFill(GfxState*, GfxRadialShading*, double, double) override {
        return note(true);
    }
    bool gouraudTriangleShadedFill(GfxState*, GfxGouraudTriangleShading*) override {
        return note(true);
    }
    bool patchMeshShadedFill(GfxState*, GfxPatchMeshShading*) override { return note(true); }

    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                       bool invert, bool interpolate, bool inlineImg) override {
        note(state->getFillOpacity() < 1);
        OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
    }
    void setSoftMaskFromImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                                  bool invert, bool inlineImg, double*) override {
        note(true);
        OutputDev::drawImageMask(state, ref, str, width, height, invert, false, inlineImg);
    }
    // Masked and soft-masked images come here too, through OutputDev's own.
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                   GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                   bool inlineImg) override {
        note(state->getFillOpacity() < 1);
        OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors,
                             inlineImg);
    }

    // A group painted at full strength in the normal blend mode, on its backdrop, is the same as
    // its content drawn straight, which is what QPainter does with every group.
    void beginTransparencyGroup(GfxState*, const double*, GfxColorSpace*, bool isolated,
                                bool knockout, bool forSoftMask) override {
        note(isolated || knockout || forSoftMask);
    }
    void paintTransparencyGroup(GfxState* state, const double*) override {
        note(state->getFillOpacity() < 1 || state->getBlendMode() != gfxBlendNormal);
    }
    void setSoftMask(GfxState*, const double*, bool, Function*, GfxColor*) override { note(true); }

private:
    bool note(bool shortfall) {
        found_ = found_ || shortfall;
        return true;
    }

    // A rule drawn as a filled rectangle, or any shape narrower than a sharp line.
    static bool hasThinSubpath(GfxState* state) {
        const GfxPath* path = state->getPath();
        for (int i = 0; i < path->getNumSubpaths(); ++i) {
            const GfxSubpath* subpath = path->getSubpath(i);
            if (subpath->getNumPoints() < 3) continue;  // no area: nothing is drawn
            double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
            for (int j = 0; j < subpath->getNumPoints(); ++j) {
                double x, y;
                state->transform(subpath->getX(j), subpath->getY(j), &x, &y);
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            if (right - left < SharpWidthPixels || bottom - top < SharpWidthPixels) return true;
        }
        return false;
    }

    bool found_ = false;
};

}  // namespace

bool qpainterDrawsFaithfully(PDFDoc& document, int page, double hDpi, double vDpi) {
    QPainterShortfalls shortfalls;
    // The page box, rotation and annotations as the drawing itself takes them.
    document.displayPage(&shortfalls, page, hDpi, vDpi, 0, false, true, false,
                         &QPainterShortfalls::stopWalk, &shortfalls);
    return !shortfalls.found();
}

}  // namespace corvane::pdf_reader

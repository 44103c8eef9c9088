#pragma once

class PDFDoc;

namespace corvane::pdf_reader {

// Strokes and filled shapes thinner than this many device pixels are drawn by Splash, which
// snaps rules to whole pixels as pdftoppm does; QPainter spreads them thin over two.
inline constexpr double SharpWidthPixels = 2.0;

// True when poppler's QPainter drawing shows page `page` (from 1) of the document at these
// resolutions as its Splash drawing does. QPainter draws transparency groups at full strength,
// leaves out soft masks, breaks shadings other than linear ones into bands, misplaces tiling
// patterns, draws images at full strength whatever their alpha, and fades lines and shapes
// thinner than a pixel. A page without any of these keeps QPainter, which is faster and keeps
// a 1-bit scan black and white.
bool qpainterDrawsFaithfully(PDFDoc& document, int page, double hDpi, double vDpi);

}  // namespace corvane::pdf_reader

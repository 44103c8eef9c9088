#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace corvane::test {

// Renderers that viewers and printer filters build on, run as outside programs.
enum class PdfRenderer { Poppler, Ghostscript };
enum class RenderShades { Mono, Grey, Colour };

struct PdfRendering {
    PdfRenderer renderer;
    RenderShades shades;
    int dotsPerInch;
};

// Page `page` (from 1) of the PDF as the renderer draws it, in shades of grey unless in colour
// (RGB32), or the part of it in `crop` (pixels at the rendering's resolution). Null when the
// renderer fails.
QImage renderPdfPage(const QString& pdf, int page, const PdfRendering& rendering,
                     const QRect& crop = {});

}  // namespace corvane::test

#pragma once

#include <QImage>
#include <QString>

namespace corvane {

// Page count of the PDF file FileName; 1 for a file that is missing or is no PDF.
int GetPdfPageCount(const QString& FileName);

// Page Page (from 1; clamped to the document's pages) of the PDF file FileName, rendered at
// 200 DPI on white (a page too large for 32 million pixels at that resolution at the one that
// fits). A file that is missing or is no PDF gives one blank Letter page.
QImage RenderPdfPage(const QString& FileName, int Page);

// The resolution of the page images, dots per inch.
inline constexpr int PdfPageDpi = 200;

}  // namespace corvane

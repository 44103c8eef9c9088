#pragma once

#include <QImage>
#include <QString>

namespace corvane {

// Page count of the PDF file FileName; 1 for a file that is missing, is no PDF or cannot be read
// within the PDF read deadline.
int GetPdfPageCount(const QString& FileName);

// Page Page (from 1; clamped to the document's pages) of the PDF file FileName, rendered at
// 200 DPI on white. A page too large for that is cut down: no side beyond 32,767 pixels, no
// image beyond 32 million pixels; a side under one pixel takes one. A file that is missing, is
// no PDF or cannot be opened within the PDF read deadline gives one blank Letter page. A page
// that cannot be read, or not within the deadline, or whose image finds no memory, raises a
// PlatformError that says so.
QImage RenderPdfPage(const QString& FileName, int Page);

// The resolution of the page images, dots per inch.
inline constexpr int PdfPageDpi = 200;

}  // namespace corvane

#pragma once

#include <QRect>
#include <memory>
#include <string>

class PDFDoc;
class SplashBitmap;

namespace corvane::pdf_reader {

class SplashPageOutput;

// Draws a document's pages with poppler's Splash engine, as pdftoppm draws them, except that no
// stroke comes out thinner than one device pixel: a fainter line is lost in a printer's halftone.
// One engine serves every page, so that fonts are prepared once and a page of the same size
// reuses the last page's pixels.
class SplashPages {
public:
    // The file read by poppler's own interface; null when that reading fails or finds other
    // than `pageCount` pages, so that its pages would not be the ones the program asks for.
    static std::unique_ptr<SplashPages> open(const std::string& path, int pageCount);
    ~SplashPages();
    SplashPages(const SplashPages&) = delete;
    SplashPages& operator=(const SplashPages&) = delete;

    // The part of page `page` (from 1) drawn at these resolutions on white, in rows of RGB32
    // pixels; null when there was no memory for them.
    const SplashBitmap* render(int page, double hDpi, double vDpi, const QRect& part);
    PDFDoc& document() { return *document_; }

private:
    explicit SplashPages(std::unique_ptr<PDFDoc> document);

    std::unique_ptr<PDFDoc> document_;
    std::unique_ptr<SplashPageOutput> output_;
};

}  // namespace corvane::pdf_reader

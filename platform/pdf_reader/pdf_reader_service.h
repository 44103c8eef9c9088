#pragma once

#include <map>
#include <memory>

class GlobalParamsIniter;
class PDFDoc;

namespace Poppler {
class Document;
}

namespace corvane::pdf_reader {

class SplashPages;

// The reader process's side: opens PDF files with poppler and draws their pages as pdftoppm
// draws them, answering requests on a socket until it closes. A page that QPainter draws
// faithfully is drawn through it, which is faster and keeps a 1-bit scan black and white; any
// other page is drawn by Splash.
class PdfReaderService {
public:
    PdfReaderService();
    ~PdfReaderService();
    // Answers requests on `fd` until the other end goes.
    void serve(int fd);

private:
    // One file, read twice by poppler: through its Qt interface for the QPainter drawing, and
    // through its own for looking at a page's content and for Splash, which it alone reaches.
    struct Document {
        Document();
        ~Document();
        std::unique_ptr<Poppler::Document> forQPainter;
        std::unique_ptr<PDFDoc> forSplash;  // null when poppler's own reading failed
        std::unique_ptr<SplashPages> splashPages;
    };

    bool open(int fd);
    bool sizes(int fd);
    bool render(int fd);
    bool close(int fd);
    Document* document(int id) const;

    std::unique_ptr<GlobalParamsIniter> popplerSettings_;
    std::map<int, std::unique_ptr<Document>> documents_;
    int nextId_ = 1;
};

}  // namespace corvane::pdf_reader

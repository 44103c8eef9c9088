#pragma once

#include <map>
#include <memory>

class GlobalParamsIniter;

namespace corvane::pdf_reader {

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
    struct Document;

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

#pragma once

#include <map>
#include <memory>

namespace Poppler {
class Document;
}

namespace corvane::pdf_reader {

// The reader process's side: opens PDF files with poppler and draws their pages through QPainter,
// which keeps a 1-bit scan black and white, answering requests on a socket until it closes.
class PdfReaderService {
public:
    PdfReaderService();
    ~PdfReaderService();
    // Answers requests on `fd` until the other end goes.
    void serve(int fd);

private:
    bool open(int fd);
    bool sizes(int fd);
    bool render(int fd);
    bool close(int fd);
    Poppler::Document* document(int id) const;

    std::map<int, std::unique_ptr<Poppler::Document>> documents_;
    int nextId_ = 1;
};

}  // namespace corvane::pdf_reader

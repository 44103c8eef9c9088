#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <chrono>
#include <memory>
#include <optional>

namespace corvane {

// How long one read of a PDF file (opening it, its page sizes, one page's image) may take. PDF
// files come from other people, and a damaged one can keep a reader busy for good; beyond this a
// read is given up and the file taken as unreadable. Far longer than a sound file needs.
std::chrono::milliseconds pdfReadDeadline();
void setPdfReadDeadline(std::chrono::milliseconds deadline);
// The deadline as messages name it: "20 seconds".
QString pdfReadDeadlineInWords();

// A PDF file read by the program's PDF reader process, with poppler, whose pages are drawn as
// pdftoppm draws them, a 1-bit scan kept black and white. Every read ends within the read
// deadline. A read given up there, or one that ends the reader (a crash on a damaged file), stops
// the reader process: the program goes on, and that document answers no more reads. Other
// documents are opened again by the next reader when next read.
class PdfDocument {
public:
    enum class OpenError { None, FileNotFound, CannotOpen, NotPdf, Locked, TooSlow, ReaderFailed };
    struct Opened {
        std::unique_ptr<PdfDocument> document;  // null unless error is None
        OpenError error = OpenError::None;
    };
    enum class PageStatus { Drawn, Unreadable, NoMemory, TooSlow };
    struct PageImage {
        PageStatus status;
        QImage image;  // opaque, on white, when drawn
    };

    // Throws PlatformError when the reader process cannot be started.
    static Opened open(const QString& fileName);
    ~PdfDocument();

    int pageCount() const { return pageCount_; }
    // The sizes in points of `count` pages from page `first` (from 0), their rotation applied;
    // an empty size for a page that cannot be read. Empty when the read was given up.
    std::optional<QVector<QSizeF>> pagePointSizes(int first, int count);
    // The part `part` of page `index` (from 0) drawn at `pageSize` pixels for the whole page,
    // stretched in each direction on its own, annotations included as a viewer shows them.
    PageImage render(int index, const QSize& pageSize, const QRect& part);

private:
    struct OpenReply {
        OpenError error = OpenError::None;
        int id = 0;
        int pageCount = 0;
    };
    static OpenReply openInReader(const QString& fileName);
    PdfDocument(QString fileName, const OpenReply& reply);
    // True when the running reader holds the document, opening it there again if need be.
    bool held();

    QString fileName_;
    int id_;
    int pageCount_;
    int generation_;     // of the reader process that holds the document
    bool lost_ = false;  // a read of it failed: it is not read again
};

}  // namespace corvane

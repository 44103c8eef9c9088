/*
 * Carries each read of a PdfDocument to the shared reader process as a binary request and reads a
 * fixed-size reply, with one deadline for the whole read. A document remembers the reader
 * generation that opened it. When the reader has been restarted since then, held() opens the file
 * again in the new reader before the read. A failed reopen or a different page count marks the
 * document lost for good. Failures at or past the deadline count as too slow; earlier ones count
 * as a lost reader.
 */
#include "pdf_document.h"

#include <cstdint>
#include <vector>

#include "pdf_reader_process.h"
#include "pdf_reader_protocol.h"
#include "platform_error.h"

namespace corvane {
namespace {

using pdf_reader::Op;
using pdf_reader::Status;
using Clock = std::chrono::steady_clock;

std::chrono::milliseconds readDeadline{20'000};

// Taken once at the start of each read, so all the exchanges within that read share one deadline
// rather than each getting a fresh one.
Clock::time_point deadlineFromNow() {
    return Clock::now() + pdfReadDeadline();
}

// A request's op and fields, as the reader reads them.
template <class... Fields>
QByteArray request(Op op, const Fields&... fields) {
    // The op's bytes, then each field's bytes in order, in host layout with nothing between them:
    // Close with an int32 id is sizeof(Op) + 4 bytes.
    QByteArray bytes(reinterpret_cast<const char*>(&op), sizeof op);
    (bytes.append(reinterpret_cast<const char*>(&fields), sizeof fields), ...);
    return bytes;
}

// Sends the request and reads the reply's status; false when the reader stopped on the way.
bool ask(const QByteArray& bytes, Status& status, Clock::time_point deadline) {
    return PdfReaderProcess::instance().exchange(bytes.constData(), std::size_t(bytes.size()),
                                                 &status, sizeof status, deadline);
}

// Reads the rest of a reply whose status ask() already read; false when the reader was not running
// or has just been stopped.
bool readReply(void* data, std::size_t size, Clock::time_point deadline) {
    return PdfReaderProcess::instance().readMore(data, size, deadline);
}

}  // namespace

std::chrono::milliseconds pdfReadDeadline() {
    return readDeadline;
}

void setPdfReadDeadline(std::chrono::milliseconds deadline) {
    readDeadline = deadline;
}

QString pdfReadDeadlineInWords() {
    // 20,000 ms gives "20 seconds" and 1,500 ms gives "1.5 seconds".
    return QStringLiteral("%1 seconds").arg(QString::number(readDeadline.count() / 1000.0));
}

PdfDocument::PdfDocument(QString fileName, const OpenReply& reply)
    : fileName_(std::move(fileName)),
      id_(reply.id),
      pageCount_(reply.pageCount),
      generation_(PdfReaderProcess::instance().generation()) {}

PdfDocument::~PdfDocument() {
    // Only the reader that issued the id is asked to close it, and a lost document sends nothing.
    // The reply's status is read but not checked.
    if (lost_ || PdfReaderProcess::instance().generation() != generation_) return;
    Status status;
    ask(request(Op::Close, std::int32_t(id_)), status, deadlineFromNow());
}

bool PdfDocument::held() {
    if (lost_) return false;
    if (PdfReaderProcess::instance().generation() == generation_) return true;
    // Another file stopped the reader that held this one.
    try {
        // Opening again starts a reader if none runs. A changed page count is taken as another
        // file under the same name, so the document is dropped.
        const OpenReply reply = openInReader(fileName_);
        lost_ = reply.error != OpenError::None || reply.pageCount != pageCount_;
        id_ = reply.id;
    } catch (const PlatformError&) {
        lost_ = true;  // no reader starts: nothing more is read
    }
    generation_ = PdfReaderProcess::instance().generation();
    return !lost_;
}

PdfDocument::Opened PdfDocument::open(const QString& fileName) {
    const OpenReply reply = openInReader(fileName);
    if (reply.error != OpenError::None) return {{}, reply.error};
    return {std::unique_ptr<PdfDocument>(new PdfDocument(fileName, reply)), OpenError::None};
}

PdfDocument::OpenReply PdfDocument::openInReader(const QString& fileName) {
    PdfReaderProcess::instance().ensureRunning();
    const Clock::time_point deadline = deadlineFromNow();
    const QByteArray path = fileName.toUtf8();
    Status status;
    // A read that failed at the deadline was too slow; one that failed before it lost the reader.
    auto failed = [&] {
        // With a 20 s deadline, a reader that crashes after 2 s gives ReaderFailed, and one still
        // silent at 20 s gives TooSlow.
        return OpenReply{Clock::now() >= deadline ? OpenError::TooSlow : OpenError::ReaderFailed};
    };
    // Open sends the path's length in UTF-8 bytes as an int32, then the bytes themselves.
    if (!ask(request(Op::Open, std::int32_t(path.size())) + path, status, deadline))
        return failed();
    switch (status) {
        case Status::Ok:
            break;
        case Status::FileNotFound:
            return {OpenError::FileNotFound};
        case Status::CannotOpen:
            return {OpenError::CannotOpen};
        case Status::Locked:
            return {OpenError::Locked};
        default:
            // Any other status from the reader is reported as not a PDF.
            return {OpenError::NotPdf};
    }
    std::int32_t answer[2];  // document id, page count
    if (!readReply(answer, sizeof answer, deadline)) return failed();
    return {OpenError::None, answer[0], answer[1]};
}

std::optional<QVector<QSizeF>> PdfDocument::pagePointSizes(int first, int count) {
    const Clock::time_point deadline = deadlineFromNow();
    Status status;
    // Width and height of each page, side by side; a negative count reads nothing.
    std::vector<double> sides(std::size_t(std::max(count, 0)) * 2);
    // Each step runs only when the one before succeeded, so a document not held sends nothing, and
    // a non-Ok status reads no sizes.
    const bool read =
        held() &&
        ask(request(Op::Sizes, std::int32_t(id_), std::int32_t(first), std::int32_t(count)), status,
            deadline) &&
        status == Status::Ok && readReply(sides.data(), sides.size() * sizeof(double), deadline);
    // Any failure, a non-Ok status included, marks the document lost, so later reads of it fail at
    // once in held().
    lost_ = lost_ || !read;
    if (!read && Clock::now() >= deadline) return std::nullopt;
    // A reader gone with the document can read no page of it.
    QVector<QSizeF> sizes(std::max(count, 0));
    if (read)
        for (int i = 0; i < count; ++i) sizes[i] = QSizeF(sides[2 * i], sides[2 * i + 1]);
    return sizes;
}

PdfDocument::PageImage PdfDocument::render(int index, const QSize& pageSize, const QRect& part) {
    const Clock::time_point deadline = deadlineFromNow();
    auto failed = [&] {  // as in openInReader
        lost_ = true;
        return PageImage{Clock::now() >= deadline ? PageStatus::TooSlow : PageStatus::Unreadable,
                         {}};
    };
    if (!held()) return {PageStatus::Unreadable, {}};
    const pdf_reader::RenderRequest fields{id_,      index,    pageSize.width(), pageSize.height(),
                                           part.x(), part.y(), part.width(),     part.height()};
    Status status;
    if (!ask(request(Op::Render, fields), status, deadline)) return failed();
    // Neither NoMemory nor another error status marks the document lost; only a failed exchange
    // does.
    if (status == Status::NoMemory) return {PageStatus::NoMemory, {}};
    if (status != Status::Ok) return {PageStatus::Unreadable, {}};
    // RGB32 rows hold 4 bytes a pixel with no padding, so a 100×50 part reads exactly 20,000
    // bytes.
    QImage image(part.size(), QImage::Format_RGB32);
    if (image.isNull()) {
        // The reader sends the pixels anyway: without room for them, it has to go.
        PdfReaderProcess::instance().stop();
        lost_ = true;
        return {PageStatus::NoMemory, {}};
    }
    if (!readReply(image.bits(), std::size_t(image.sizeInBytes()), deadline)) return failed();
    return {PageStatus::Drawn, std::move(image)};
}

}  // namespace corvane

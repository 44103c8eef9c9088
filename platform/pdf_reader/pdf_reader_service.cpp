/*
 * Answers requests arriving on a socket. Each request is an Op code followed by fixed-size fields,
 * and each answer is a Status followed by its payload when the Status is Ok. open stores a
 * document in documents_ under an increasing id, and sizes, render and close look it up by that
 * id. Each stored document holds poppler's Qt reading and, when that could be made, a Splash
 * reading. render draws through QPainter unless qpainterDrawsFaithfully says the page needs
 * Splash. A failed read or write of any field ends serve.
 */
#include "pdf_reader_service.h"

#include <GlobalParams.h>
#include <poppler/qt6/poppler-qt6.h>
#include <splash/SplashBitmap.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cerrno>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "page_survey.h"
#include "pdf_reader_protocol.h"
#include "splash_pages.h"

namespace corvane::pdf_reader {
namespace {

// Blocking reads and writes of whole buffers; false when the program's end is gone.
bool readAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        // A return of 0 means the other end closed; together with any error other than EINTR, it
        // makes the whole read fail.
        if (got <= 0) return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // A socket: no SIGPIPE when the other end has gone.
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= std::size_t(sent);
    }
    return true;
}

bool reply(int fd, Status status) {
    return writeAll(fd, &status, sizeof status);
}

template <class Field>
bool readField(int fd, Field& field) {
    return readAll(fd, &field, sizeof field);
}

// A PDF's header stands within its first 1024 bytes. Checking it first tells other files apart
// from damaged PDFs, which poppler would go on to repair.
Status checkFile(const QString& fileName) {
    QFile file(fileName);
    if (fileName.isEmpty() || !file.exists()) return Status::FileNotFound;
    if (!file.open(QIODevice::ReadOnly)) return Status::CannotOpen;
    // A file whose "%PDF-" marker starts beyond byte 1024 is answered NotPdf without poppler ever
    // seeing it.
    return file.read(1024).contains("%PDF-") ? Status::Ok : Status::NotPdf;
}

}  // namespace

// One file, read twice by poppler: through its Qt interface for the QPainter drawing, and
// through its own for Splash, which that alone reaches.
struct PdfReaderService::Document {
    std::unique_ptr<Poppler::Document> forQPainter;
    std::unique_ptr<SplashPages> forSplash;  // null when poppler's own reading failed
};

PdfReaderService::PdfReaderService()
    // poppler reports every flaw of a damaged file on the console; the program logs nothing.
    : popplerSettings_(
          std::make_unique<GlobalParamsIniter>([](ErrorCategory, Goffset, const char*) {})) {
    // The Qt interface's error reports are silenced too.
    Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
}

PdfReaderService::~PdfReaderService() = default;

void PdfReaderService::serve(int fd) {
    Op op;
    // The switch has no default, so an op outside the four leaves answered false and ends serving.
    while (readField(fd, op)) {
        bool answered = false;
        switch (op) {
            case Op::Open:
                answered = open(fd);
                break;
            case Op::Sizes:
                answered = sizes(fd);
                break;
            case Op::Render:
                answered = render(fd);
                break;
            case Op::Close:
                answered = close(fd);
                break;
        }
        if (!answered) return;
    }
}

PdfReaderService::Document* PdfReaderService::document(int id) const {
    const auto found = documents_.find(id);
    return found == documents_.end() ? nullptr : found->second.get();
}

bool PdfReaderService::open(int fd) {
    std::int32_t length = 0;
    // A negative length means the request is broken, so serving stops instead of replying.
    if (!readField(fd, length) || length < 0) return false;
    QByteArray path(length, '\0');
    if (!readAll(fd, path.data(), std::size_t(length))) return false;
    const QString fileName = QString::fromUtf8(path);
    if (const Status status = checkFile(fileName); status != Status::Ok) return reply(fd, status);
    std::unique_ptr<Poppler::Document> loaded = Poppler::Document::load(fileName);
    if (!loaded) return reply(fd, Status::NotPdf);
    if (loaded->isLocked()) return reply(fd, Status::Locked);
    loaded->setRenderBackend(Poppler::Document::QPainterBackend);
    loaded->setRenderHint(Poppler::Document::Antialiasing);
    loaded->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::int32_t answer[] = {nextId_, loaded->numPages()};
    // A null result is kept. render then draws every page of this document through QPainter.
    std::unique_ptr<SplashPages> forSplash =
        SplashPages::open(QFile::encodeName(fileName).toStdString(), loaded->numPages());
    documents_[nextId_++] =
        std::make_unique<Document>(Document{std::move(loaded), std::move(forSplash)});
    return reply(fd, Status::Ok) && writeAll(fd, answer, sizeof answer);
}

bool PdfReaderService::sizes(int fd) {
    // Pages here count from 0, as Poppler::Document::page takes them.
    std::int32_t request[3];  // document, first page, count
    if (!readField(fd, request)) return false;
    const Document* opened = document(request[0]);
    if (!opened) return reply(fd, Status::NoDocument);
    Poppler::Document* pdf = opened->forQPainter.get();
    std::vector<double> sizes;
    // Each page adds a width and a height, so the reply carries 2 × count doubles, and none when
    // count is zero or less. An unreadable page sends QSizeF()'s invalid size, -1 by -1.
    for (int index = request[1]; index < request[1] + request[2]; ++index) {
        const std::unique_ptr<Poppler::Page> page = pdf->page(index);
        const QSizeF points = page ? page->pageSizeF() : QSizeF();
        sizes.push_back(points.width());
        sizes.push_back(points.height());
    }
    return reply(fd, Status::Ok) && writeAll(fd, sizes.data(), sizes.size() * sizeof(double));
}

bool PdfReaderService::render(int fd) {
    RenderRequest request;
    if (!readField(fd, request)) return false;
    Document* opened = document(request.document);
    if (!opened) return reply(fd, Status::NoDocument);
    const std::unique_ptr<Poppler::Page> page = opened->forQPainter->page(request.page);
    const QSizeF points = page ? page->pageSizeF() : QSizeF();
    if (!(points.width() > 0 && points.height() > 0)) return reply(fd, Status::PageUnreadable);
    // For example, a 612-point-wide page asked for at 1275 pixels gives 1275 × 72 / 612 = 150 dpi.
    const double hDpi = request.pageWidth * 72.0 / points.width();
    const double vDpi = request.pageHeight * 72.0 / points.height();
    const QRect part(request.x, request.y, request.width, request.height);
    if (opened->forSplash &&
        !qpainterDrawsFaithfully(opened->forSplash->document(), request.page + 1, hDpi, vDpi)) {
        const SplashBitmap* pixels = opened->forSplash->render(request.page + 1, hDpi, vDpi, part);
        if (!pixels) return reply(fd, Status::NoMemory);
        // SplashPages::render has already checked that rows are exactly width × 4 bytes, so this
        // sends width × height pixels with no padding.
        return reply(fd, Status::Ok) &&
               writeAll(fd, pixels->getDataPtr(),
                        std::size_t(pixels->getRowSize()) * std::size_t(pixels->getHeight()));
    }
    // Drawn straight onto opaque white pixels: several times faster than poppler's own image,
    // whose pixels keep a separate alpha, and opaque as the page must be.
    QImage image(part.size(), QImage::Format_RGB32);
    // A part with zero width or height also gives a null image, and it is answered NoMemory.
    if (image.isNull()) return reply(fd, Status::NoMemory);
    image.fill(Qt::white);
    {
        // The painter ends at the closing brace, so drawing is complete before the pixels are
        // sent.
        QPainter painter(&image);
        page->renderToPainter(&painter, hDpi, vDpi, part.x(), part.y(), part.width(),
                              part.height());
    }
    // sizeInBytes is bytesPerLine × height, and RGB32 rows are 4 bytes per pixel.
    return reply(fd, Status::Ok) &&
           writeAll(fd, image.constBits(), std::size_t(image.sizeInBytes()));
}

bool PdfReaderService::close(int fd) {
    std::int32_t id = 0;
    if (!readField(fd, id)) return false;
    // Erasing an unknown id changes nothing, so close answers Ok whether or not the id existed.
    documents_.erase(id);
    return reply(fd, Status::Ok);
}

}  // namespace corvane::pdf_reader

#include "pdf_document.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QFile>
#include <QPainter>
#include <QVariant>
#include <atomic>
#include <mutex>

#include "deadline_work.h"

namespace corvane {
namespace {

std::atomic<std::chrono::milliseconds::rep> readDeadline{20'000};

// poppler reports every flaw of a damaged file on the console; the program logs nothing.
void silencePopplerOnce() {
    static std::once_flag silenced;
    std::call_once(silenced, [] {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
    });
}

// A PDF's header stands within its first 1024 bytes. Checking it first tells other files apart
// from damaged PDFs, which poppler would go on to repair.
PdfDocument::OpenError checkFile(const QString& fileName) {
    QFile file(fileName);
    if (fileName.isEmpty() || !file.exists()) return PdfDocument::OpenError::FileNotFound;
    if (!file.open(QIODevice::ReadOnly)) return PdfDocument::OpenError::CannotOpen;
    return file.read(1024).contains("%PDF-") ? PdfDocument::OpenError::None
                                             : PdfDocument::OpenError::NotPdf;
}

}  // namespace

std::chrono::milliseconds pdfReadDeadline() {
    return std::chrono::milliseconds(readDeadline.load());
}

void setPdfReadDeadline(std::chrono::milliseconds deadline) {
    readDeadline = deadline.count();
}

QString pdfReadDeadlineInWords() {
    return QStringLiteral("%1 seconds").arg(QString::number(readDeadline.load() / 1000.0));
}

PdfDocument::PdfDocument(std::shared_ptr<Poppler::Document> document, int pageCount)
    : document_(std::move(document)), pageCount_(pageCount) {}

PdfDocument::~PdfDocument() = default;

PdfDocument::Opened PdfDocument::open(const QString& fileName) {
    silencePopplerOnce();
    struct Loaded {
        OpenError error = OpenError::None;
        std::shared_ptr<Poppler::Document> document;
        int pageCount = 0;
    };
    auto loaded = std::make_shared<Loaded>();
    // The file itself is read on the worker too: opening a pipe or a file on a hung network
    // share can block for good.
    const bool inTime = runWithDeadline(
        [fileName, loaded](const std::atomic<bool>&) {
            loaded->error = checkFile(fileName);
            if (loaded->error != OpenError::None) return;
            std::shared_ptr<Poppler::Document> document = Poppler::Document::load(fileName);
            if (!document) {
                loaded->error = OpenError::NotPdf;
            } else if (document->isLocked()) {
                loaded->error = OpenError::Locked;
            } else {
                document->setRenderBackend(Poppler::Document::QPainterBackend);
                document->setRenderHint(Poppler::Document::Antialiasing);
                document->setRenderHint(Poppler::Document::TextAntialiasing);
                loaded->pageCount = document->numPages();
                loaded->document = std::move(document);
            }
        },
        pdfReadDeadline());
    if (!inTime) return {{}, OpenError::TooSlow};
    if (loaded->error != OpenError::None) return {{}, loaded->error};
    return {std::unique_ptr<PdfDocument>(
                new PdfDocument(std::move(loaded->document), loaded->pageCount)),
            OpenError::None};
}

template <class Read>
bool PdfDocument::read(Read&& work) {
    if (givenUp_) return false;
    givenUp_ = !runWithDeadline(std::forward<Read>(work), pdfReadDeadline());
    return !givenUp_;
}

std::optional<QVector<QSizeF>> PdfDocument::pagePointSizes(int first, int count) {
    auto sizes = std::make_shared<QVector<QSizeF>>();
    const bool inTime =
        read([document = document_, sizes, first, count](const std::atomic<bool>& stop) {
            for (int index = first; index < first + count && !stop; ++index) {
                const std::unique_ptr<Poppler::Page> page = document->page(index);
                sizes->append(page ? page->pageSizeF() : QSizeF());
            }
        });
    if (!inTime) return std::nullopt;
    return std::move(*sizes);
}

std::optional<QImage> PdfDocument::render(int index, const QSize& pageSize, const QRect& part) {
    auto image = std::make_shared<QImage>();
    const bool inTime =
        read([document = document_, image, index, pageSize, part](const std::atomic<bool>& stop) {
            const std::unique_ptr<Poppler::Page> page = document->page(index);
            if (!page || stop) return;
            const QSizeF points = page->pageSizeF();
            if (!(points.width() > 0 && points.height() > 0)) return;
            // Drawn straight onto opaque white pixels: several times faster than the renderer's own
            // image, whose pixels keep a separate alpha, and opaque as the page must be.
            QImage drawn(part.size(), QImage::Format_RGB32);
            if (drawn.isNull()) return;
            drawn.fill(Qt::white);
            {
                QPainter painter(&drawn);
                page->renderToPainter(&painter, pageSize.width() * 72.0 / points.width(),
                                      pageSize.height() * 72.0 / points.height(), part.x(),
                                      part.y(), part.width(), part.height());
            }
            *image = std::move(drawn);
        });
    if (!inTime) return std::nullopt;
    return std::move(*image);
}

}  // namespace corvane

/*
 * Records report pages as a stream of tagged binary records and paints them back onto any painter.
 * Each drawing call appends a QDataStream record to a pending buffer, written out at page starts
 * or once it grows large, while streamEnd_ counts the stream's size including those pending bytes.
 * pageStarts_ marks where each page's records begin, and every page opens with the current pen and
 * font so it replays on its own. Pictures are kept once in images_, keyed by cacheKey;
 * black-and-white symbols become ink runs inside the page, which later draws point back to by
 * stream offset.
 */
#include "report_display_list.h"

#include <QDataStream>
#include <QPainter>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

#include "report_ink_runs.h"
#include "report_stream_file.h"

namespace corvane {
namespace {

// The tag that begins each record; on replay, any other byte marks the rest of the page corrupt.
enum class Op : quint8 { Pen = 1, Font, Rectangle, Image, Text, Ink, InkAgain };

// Far outside any paper, yet safe for every device's coordinate range.
constexpr double kCoordinateLimit = 1000;
// Font sizes read back on replay are clamped between 0.1 point and this.
constexpr double kLargestFontPoints = 1000;
// How many black-and-white images a later page can refer to; an image drawn on every page
// needs one.
constexpr int kRecentInk = 64;
// The runs a symbol may become. The largest DataMatrix, 144 x 144 modules, has at most 72 runs
// in each of its 144 module rows; a picture with more stays a picture rather than becoming
// hundreds of thousands of shapes on every page that shows it.
constexpr int kLargestSymbolRuns = 16 * 1024;
// Commands of a page are written when the next page begins, or sooner past this size.
constexpr qsizetype kPendingLimit = 64 * 1024;

// NaN and infinities become 0 and the rest is clamped to plus or minus 1000 inches, so a runaway
// value still maps to a finite device coordinate; 1e9 is stored as 1000.
float storedCoordinate(double inches) {
    if (!std::isfinite(inches)) return 0;
    return float(std::clamp(inches, -kCoordinateLimit, kCoordinateLimit));
}

// The values as one record of the stream.
template <typename... Values>
QByteArray record(const Values&... values) {
    // Each record gets its own QDataStream with the same defaults and no header, so records
    // appended one after another read back in sequence through a single stream.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    (out << ... << values);
    return bytes;
}

// The box a rectangle or an image fills, as the commands store it.
QByteArray boxRecord(double x1, double y1, double x2, double y2) {
    return record(storedCoordinate(x1), storedCoordinate(y1), storedCoordinate(x2),
                  storedCoordinate(y2));
}

// A box that boxRecord stored, in device pixels.
QRectF readBox(QDataStream& in, double dpiX, double dpiY) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    in >> x1 >> y1 >> x2 >> y2;
    // Scaling each axis by its own resolution and normalizing lets a reversed box still draw:
    // (2,1)-(1,3) inches at 100 dpi gives the rectangle from (100,100) to (200,300).
    return QRectF(QPointF(x1 * dpiX, y1 * dpiY), QPointF(x2 * dpiX, y2 * dpiY)).normalized();
}

QByteArray readRange(QIODevice& device, qint64 from, qint64 to) {
    if (!device.seek(from)) return {};
    return device.read(to - from);
}

QPen devicePen(const ReportPen& pen, double dotsPerInch) {
    // A negative width counts hundredths of an inch: -50 at 300 dpi gives 150 pixels. Any result
    // under one pixel, width 0 included, is raised to 1. psClear never reaches the style table,
    // because it returns above.
    if (pen.style == ReportPenStyle::psClear) return Qt::NoPen;
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine};
    const double pixels = pen.width < 0 ? -pen.width / 100.0 * dotsPerInch : pen.width;
    QPen result(pen.color, std::max(1.0, pixels), styles[int(pen.style)]);
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

// The runs fill their rectangles in one path, so that no seam shows between neighbours, over
// the image's opaque white.
void fillInk(QPainter& painter, const QByteArray& runs, const QRectF& target) {
    const auto ink = ReportInkRuns::deserialized(runs);
    // Runs that do not deserialize draw nothing.
    if (!ink) return;
    const QSize size = ink->size();
    const std::vector<QRectF> rectangles = ink->rectangles();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(target, Qt::white);
    painter.translate(target.topLeft());
    // Maps the symbol's pixel grid onto the target box, so run rectangles given in image pixels
    // stretch with it; save and restore return the caller's pen, brush and transform.
    painter.scale(target.width() / size.width(), target.height() / size.height());
    painter.setBrush(Qt::black);
    painter.drawRects(rectangles.data(), int(rectangles.size()));
    painter.restore();
}

}  // namespace

ReportDisplayList::ReportDisplayList(QSizeF pageSizeInches, ReportStreamMode mode)
    : pageSize_(pageSizeInches), stream_(openReportStream(mode)) {
    // Only temporary-file mode gets a separate file for picture bits; otherwise pictures stay as
    // QImages in images_.
    if (mode == ReportStreamMode::smTempFile) imageStream_ = openReportTemporaryFile();
}

ReportDisplayList::~ReportDisplayList() = default;

QString ReportDisplayList::temporaryFileName() const {
    const auto* file = dynamic_cast<const QTemporaryFile*>(stream_.get());
    return file ? file->fileName() : QString();
}

// streamEnd_ grows at once, so offsets handed out while bytes are still pending already point
// where those bytes will land.
void ReportDisplayList::appendToStream(const QByteArray& record) {
    pending_ += record;
    streamEnd_ += record.size();
    if (pending_.size() >= kPendingLimit) writePending();
}

void ReportDisplayList::writePending() const {
    if (pending_.isEmpty()) return;
    // The pending bytes begin at streamEnd_ minus their count: with streamEnd_ at 1000 and 200
    // bytes pending, they are written at offset 800.
    writeReportBytes(*stream_, streamEnd_ - pending_.size(), pending_.constData(), pending_.size());
    pending_.clear();
}

void ReportDisplayList::beginPage() {
    // The page start is taken before the state record, so replaying a page sets its pen and font
    // first; the flush writes the previous page together with that record.
    pageStarts_.push_back(streamEnd_);
    writeState();
    writePending();
}

void ReportDisplayList::writeState() {
    // Pen and font go out together as two records, in the field order replayPage reads them.
    appendToStream(record(quint8(Op::Pen), quint32(pen_.color.rgba()), quint8(pen_.style),
                          qint32(pen_.width), quint8(Op::Font), font_.name, font_.size,
                          font_.bold));
}

void ReportDisplayList::setPen(const ReportPen& pen) {
    if (pen == pen_) return;
    pen_ = pen;
    // An unchanged pen writes nothing. Before the first page the pen is only kept, and beginPage
    // records it; a change of either pen or font rewrites both.
    if (!pageStarts_.empty()) writeState();
}

void ReportDisplayList::setFont(const ReportFont& font) {
    if (font == font_) return;
    font_ = font;
    if (!pageStarts_.empty()) writeState();
}

void ReportDisplayList::drawRectangle(double x1, double y1, double x2, double y2) {
    appendToStream(record(quint8(Op::Rectangle)) + boxRecord(x1, y1, x2, y2));
}

ReportImageRef ReportDisplayList::drawImage(double x1, double y1, double x2, double y2,
                                            const QImage& image, ReportImageKind kind) {
    // A null image records nothing and returns an empty reference, which drawImageAgain then
    // ignores.
    if (image.isNull()) return {};
    const QByteArray place = boxRecord(x1, y1, x2, y2);
    // An image already stored as a picture stays a picture; a symbol that yields no runs falls
    // through to the picture path below.
    if (kind == ReportImageKind::Symbol && !imageIds_.contains(image.cacheKey())) {
        const ReportImageRef ink = recordSymbol(place, image);
        if (ink.kind != ReportImageRef::Kind::None) return ink;
    }
    const ReportImageRef picture{ReportImageRef::Kind::Picture, storePicture(image)};
    appendImageUse(picture, place);
    return picture;
}

// The symbol's runs in the page, or a reference to its runs drawn shortly before; an empty
// reference, with nothing recorded, when it is not black and white or has more runs than a
// barcode.
ReportImageRef ReportDisplayList::recordSymbol(const QByteArray& place, const QImage& image) {
    const qint64 key = image.cacheKey();
    // A symbol still in the recent-ink table is referred to by the offset of its earlier runs
    // instead of being recorded again.
    if (const auto earlier = recentInk_.constFind(key); earlier != recentInk_.cend()) {
        const ReportImageRef ink{ReportImageRef::Kind::Ink, *earlier};
        appendImageUse(ink, place);
        return ink;
    }
    const auto runs = ReportInkRuns::fromImage(image, kLargestSymbolRuns);
    // Nothing has been appended yet, so the caller can still store the image as a picture.
    if (!runs) return {};
    const QByteArray head = record(quint8(Op::Ink)) + place;
    // The offset points past the tag and the box, to the runs that inkRecordAt reads. With
    // streamEnd_ at 5000, the 17-byte head (one tag byte plus four floats) puts the runs at 5017.
    const ReportImageRef ink{ReportImageRef::Kind::Ink, streamEnd_ + head.size()};
    rememberInk(key, ink.at);
    appendToStream(head + record(runs->serialized()));
    ++imagesStored_;
    return ink;
}

void ReportDisplayList::drawImageAgain(double x1, double y1, double x2, double y2,
                                       ReportImageRef image) {
    appendImageUse(image, boxRecord(x1, y1, x2, y2));
}

void ReportDisplayList::appendImageUse(ReportImageRef image, const QByteArray& place) {
    switch (image.kind) {
        case ReportImageRef::Kind::Ink:
            // Replay reads InkAgain as a 64-bit offset and Image as a 32-bit picture id, each
            // followed by the box.
            appendToStream(record(quint8(Op::InkAgain), image.at) + place);
            break;
        case ReportImageRef::Kind::Picture:
            appendToStream(record(quint8(Op::Image), qint32(image.at)) + place);
            break;
        case ReportImageRef::Kind::None:
            break;
    }
}

void ReportDisplayList::drawText(double x, double baselineY, const QString& text) {
    if (text.isEmpty()) return;
    appendToStream(
        record(quint8(Op::Text), storedCoordinate(x), storedCoordinate(baselineY), text));
}

int ReportDisplayList::storePicture(const QImage& image) {
    // Images are matched by QImage::cacheKey, so the same image drawn on many pages is stored
    // once.
    if (const auto found = imageIds_.constFind(image.cacheKey()); found != imageIds_.cend())
        return *found;
    StoredImage stored;
    if (imageStream_) {
        // Only the bits' place in the file is kept, and the next picture is appended right after
        // this one.
        stored.form = writeReportImage(*imageStream_, imageStreamEnd_, image);
        imageStreamEnd_ = stored.form.offset + stored.form.size;
    } else {
        stored.picture = image;
    }
    const int id = int(images_.size());
    images_.push_back(std::move(stored));
    imageIds_.insert(image.cacheKey(), id);
    ++imagesStored_;
    return id;
}

void ReportDisplayList::drawPicture(QPainter& painter, const QRectF& target, int id) const {
    // An id outside the stored pictures, as a corrupt stream could give, draws nothing.
    if (id < 0 || id >= int(images_.size())) return;
    const StoredImage& stored = images_[id];
    if (!imageStream_) {
        painter.drawImage(target, stored.picture);
        return;
    }
    // The same image object for every page that draws it, so the device stores it once.
    if (stored.picture.isNull()) stored.picture = mapReportImage(*imageStream_, stored.form);
    // When mapping fails, the bits are read into a one-off image for this draw only.
    if (stored.picture.isNull()) {
        painter.drawImage(target, readReportImage(*imageStream_, stored.form));
        return;
    }
    painter.drawImage(target, stored.picture);
    releaseMappedImage(stored.picture);
}

void ReportDisplayList::rememberInk(qint64 imageKey, qint64 offset) {
    // A full table is emptied whole; after that, each symbol is recorded in full once more before
    // it can be referred to again.
    if (recentInk_.size() >= kRecentInk) recentInk_.clear();
    recentInk_.insert(imageKey, offset);
}

QByteArray ReportDisplayList::inkRecordAt(qint64 offset) const {
    // The referenced runs may still be pending, so they are written first. Moving the shared
    // stream's position is harmless here, because replayPage has already copied its page into
    // memory.
    writePending();
    QByteArray runs;
    if (!stream_->seek(offset)) return runs;
    QDataStream in(stream_.get());
    in >> runs;
    return runs;
}

void ReportDisplayList::replayPage(int index, QPainter& painter, QSizeF dotsPerInch) const {
    if (index < 0 || index >= pageCount()) return;
    writePending();
    // The last page runs to streamEnd_, which reaches the stream only through the flush just
    // above.
    const qint64 end = index + 1 < pageCount() ? pageStarts_[index + 1] : streamEnd_;
    const QByteArray bytes = readRange(*stream_, pageStarts_[index], end);
    const double dpiX = dotsPerInch.width();
    const double dpiY = dotsPerInch.height();

    painter.save();
    painter.setBrush(Qt::NoBrush);
    ReportPen pen;
    painter.setPen(devicePen(pen, dpiX));
    // Text is skipped until a Font record with a positive size has been read, so a report whose
    // font size was never set prints no text.
    bool fontDrawable = false;

    QDataStream in(bytes);
    // The loop ends at the end of the page's bytes, on a failed read, or once an unknown tag marks
    // the data corrupt.
    while (!in.atEnd() && in.status() == QDataStream::Ok) {
        quint8 op = 0;
        in >> op;
        switch (Op(op)) {
            case Op::Pen: {
                quint32 rgba = 0;
                quint8 style = 0;
                qint32 width = 0;
                in >> rgba >> style >> width;
                pen.color = QColor::fromRgba(rgba);
                // A style byte past psClear is read as psClear, so an out-of-range value draws no
                // line instead of indexing past devicePen's style table.
                pen.style = ReportPenStyle(std::min<int>(style, int(ReportPenStyle::psClear)));
                pen.width = width;
                painter.setPen(devicePen(pen, dpiX));
                break;
            }
            case Op::Font: {
                ReportFont stored;
                in >> stored.name >> stored.size >> stored.bold;
                fontDrawable = stored.size > 0;
                QFont font(stored.name);
                font.setPointSizeF(std::clamp(stored.size, 0.1, kLargestFontPoints));
                font.setBold(stored.bold);
                painter.setFont(font);
                break;
            }
            case Op::Rectangle:
                painter.drawRect(readBox(in, dpiX, dpiY));
                break;
            case Op::Image: {
                qint32 id = 0;
                in >> id;
                drawPicture(painter, readBox(in, dpiX, dpiY), id);
                break;
            }
            case Op::Ink: {
                const QRectF box = readBox(in, dpiX, dpiY);
                QByteArray runs;
                in >> runs;
                fillInk(painter, runs, box);
                break;
            }
            case Op::InkAgain: {
                qint64 offset = 0;
                in >> offset;
                const QRectF box = readBox(in, dpiX, dpiY);
                fillInk(painter, inkRecordAt(offset), box);
                break;
            }
            case Op::Text: {
                float x, y;
                QString text;
                in >> x >> y >> text;
                if (fontDrawable) painter.drawText(QPointF(x * dpiX, y * dpiY), text);
                break;
            }
            default:
                // The length of an unknown record cannot be known, so the rest of the page is
                // abandoned, and setting the status ends the loop.
                in.setStatus(QDataStream::ReadCorruptData);
                break;
        }
    }
    painter.restore();
}

}  // namespace corvane

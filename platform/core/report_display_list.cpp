#include "report_display_list.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

#include "platform_error.h"
#include "report_image_form.h"
#include "report_ink_runs.h"

namespace corvane {
namespace {

enum class Op : quint8 { Pen = 1, Font, Rectangle, Image, Text };

// Far outside any paper, yet safe for every device's coordinate range.
constexpr double kCoordinateLimit = 1000;
constexpr double kLargestFontPoints = 1000;

float storedCoordinate(double inches) {
    if (!std::isfinite(inches)) return 0;
    return float(std::clamp(inches, -kCoordinateLimit, kCoordinateLimit));
}

std::unique_ptr<QIODevice> openStream(ReportStreamMode mode) {
    std::unique_ptr<QIODevice> device;
    if (mode == ReportStreamMode::smTempFile)
        device = std::make_unique<QTemporaryFile>();
    else
        device = std::make_unique<QBuffer>();
    if (!device->open(QIODevice::ReadWrite))
        throw PlatformError(QStringLiteral("Cannot create the report's temporary file: %1")
                                .arg(device->errorString()));
    return device;
}

void writeAt(QIODevice& device, qint64 position, const QByteArray& bytes) {
    if (!device.seek(position) || device.write(bytes) != bytes.size())
        throw PlatformError(
            QStringLiteral("Cannot write the report's pages: %1").arg(device.errorString()));
}

// The values as one record of the stream.
template <typename... Values>
QByteArray record(const Values&... values) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    (out << ... << values);
    return bytes;
}

QByteArray readRange(QIODevice& device, qint64 from, qint64 to) {
    if (!device.seek(from)) return {};
    return device.read(to - from);
}

QPen devicePen(const ReportPen& pen, double dotsPerInch) {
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
void drawInk(QPainter& painter, const QSize& size, const std::vector<QRectF>& ink,
             const QRectF& target) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(target, Qt::white);
    painter.translate(target.topLeft());
    painter.scale(target.width() / size.width(), target.height() / size.height());
    painter.setBrush(Qt::black);
    painter.drawRects(ink.data(), int(ink.size()));
    painter.restore();
}

QRectF deviceRect(float x1, float y1, float x2, float y2, double dpiX, double dpiY) {
    return QRectF(QPointF(x1 * dpiX, y1 * dpiY), QPointF(x2 * dpiX, y2 * dpiY)).normalized();
}

}  // namespace

ReportDisplayList::ReportDisplayList(QSizeF pageSizeInches, ReportStreamMode mode)
    : pageSize_(pageSizeInches),
      stream_(openStream(mode)),
      imageStream_(openStream(mode)),
      picturesInMemory_(mode == ReportStreamMode::smMemory) {}

ReportDisplayList::~ReportDisplayList() = default;

QString ReportDisplayList::temporaryFileName() const {
    const auto* file = dynamic_cast<const QTemporaryFile*>(stream_.get());
    return file ? file->fileName() : QString();
}

void ReportDisplayList::appendToStream(const QByteArray& record) {
    writeAt(*stream_, stream_->size(), record);
}

void ReportDisplayList::beginPage() {
    pageStarts_.push_back(stream_->size());
    writeState();
}

void ReportDisplayList::writeState() {
    appendToStream(record(quint8(Op::Pen), quint32(pen_.color.rgba()), quint8(pen_.style),
                          qint32(pen_.width), quint8(Op::Font), font_.name, font_.size,
                          font_.bold));
}

void ReportDisplayList::setPen(const ReportPen& pen) {
    if (pen == pen_) return;
    pen_ = pen;
    if (!pageStarts_.empty()) writeState();
}

void ReportDisplayList::setFont(const ReportFont& font) {
    if (font == font_) return;
    font_ = font;
    if (!pageStarts_.empty()) writeState();
}

void ReportDisplayList::drawRectangle(double x1, double y1, double x2, double y2) {
    appendToStream(record(quint8(Op::Rectangle), storedCoordinate(x1), storedCoordinate(y1),
                          storedCoordinate(x2), storedCoordinate(y2)));
}

void ReportDisplayList::drawImage(double x1, double y1, double x2, double y2, const QImage& image) {
    if (image.isNull()) return;
    appendToStream(record(quint8(Op::Image), qint32(storeImage(image)), storedCoordinate(x1),
                          storedCoordinate(y1), storedCoordinate(x2), storedCoordinate(y2)));
}

void ReportDisplayList::drawText(double x, double baselineY, const QString& text) {
    if (text.isEmpty()) return;
    appendToStream(
        record(quint8(Op::Text), storedCoordinate(x), storedCoordinate(baselineY), text));
}

int ReportDisplayList::storeImage(const QImage& image) {
    if (const auto found = imageIds_.constFind(image.cacheKey()); found != imageIds_.cend()) {
        ++images_[*found].uses;
        return *found;
    }
    StoredImage stored;
    stored.uses = 1;
    QByteArray bytes;
    if (const auto ink = ReportInkRuns::fromImage(image)) {
        stored.inkRuns = true;
        bytes = ink->serialized();
    } else if (picturesInMemory_) {
        stored.picture = image;
    } else {
        bytes = serializeReportImage(image);
    }
    if (!bytes.isNull()) {
        stored.offset = imageStream_->size();
        stored.size = bytes.size();
        writeAt(*imageStream_, stored.offset, bytes);
    }
    const int id = int(images_.size());
    images_.push_back(std::move(stored));
    imageIds_.insert(image.cacheKey(), id);
    return id;
}

QByteArray ReportDisplayList::storedRecord(const StoredImage& stored) const {
    return readRange(*imageStream_, stored.offset, stored.offset + stored.size);
}

QImage ReportDisplayList::pictureForReplay(int id) const {
    const StoredImage& stored = images_[id];
    if (picturesInMemory_) return stored.picture;
    if (const auto cached = pictureCache_.constFind(id); cached != pictureCache_.cend())
        return *cached;
    QImage image = deserializeReportImage(storedRecord(stored));
    // The same image object for every page that draws it, so the device stores it once.
    if (stored.uses > 1) pictureCache_.insert(id, image);
    return image;
}

ReportDisplayList::InkShape ReportDisplayList::inkForReplay(int id) const {
    if (const auto cached = inkCache_.constFind(id); cached != inkCache_.cend()) return *cached;
    const StoredImage& stored = images_[id];
    InkShape shape;
    if (const auto ink = ReportInkRuns::deserialized(storedRecord(stored)))
        shape = {ink->size(), ink->rectangles()};
    if (stored.uses > 1) inkCache_.insert(id, shape);
    return shape;
}

void ReportDisplayList::drawStoredImage(QPainter& painter, int id, const QRectF& target) const {
    if (id < 0 || id >= int(images_.size())) return;
    if (images_[id].inkRuns) {
        const InkShape ink = inkForReplay(id);
        if (!ink.size.isEmpty()) drawInk(painter, ink.size, ink.rectangles, target);
        return;
    }
    painter.drawImage(target, pictureForReplay(id));
}

void ReportDisplayList::replayPage(int index, QPainter& painter, QSizeF dotsPerInch) const {
    if (index < 0 || index >= pageCount()) return;
    const qint64 end = index + 1 < pageCount() ? pageStarts_[index + 1] : stream_->size();
    const QByteArray bytes = readRange(*stream_, pageStarts_[index], end);
    const double dpiX = dotsPerInch.width();
    const double dpiY = dotsPerInch.height();

    painter.save();
    painter.setBrush(Qt::NoBrush);
    ReportPen pen;
    painter.setPen(devicePen(pen, dpiX));
    bool fontDrawable = false;

    QDataStream in(bytes);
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
            case Op::Rectangle: {
                float x1, y1, x2, y2;
                in >> x1 >> y1 >> x2 >> y2;
                painter.drawRect(deviceRect(x1, y1, x2, y2, dpiX, dpiY));
                break;
            }
            case Op::Image: {
                qint32 id = 0;
                float x1, y1, x2, y2;
                in >> id >> x1 >> y1 >> x2 >> y2;
                drawStoredImage(painter, id, deviceRect(x1, y1, x2, y2, dpiX, dpiY));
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
                in.setStatus(QDataStream::ReadCorruptData);
                break;
        }
    }
    painter.restore();
}

}  // namespace corvane

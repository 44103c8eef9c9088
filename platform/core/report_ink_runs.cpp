/*
 * Turns a picture of black and white pixels into bands of identical rows, each coded as a row
 * count and its black runs in variable-length numbers, and turns those bands back into rectangles.
 * fromImage compares each row with the first row of the current band and writes the band once a
 * different row begins. rectangles reads the bands in order, growing a rectangle downward while
 * the next band has a run with the same left edge and width. serialized and deserialized wrap the
 * size and the band bytes in a QDataStream.
 */
#include "report_ink_runs.h"

#include <QDataStream>
#include <QIODevice>
#include <cstring>

#include "black_and_white_pixels.h"

namespace corvane {
namespace {

// Seven bits at a time, low bits first, with the high bit set on every byte but the last: 300
// becomes 0xAC then 0x02.
void writeNumber(QByteArray& bytes, quint32 value) {
    while (value >= 0x80) {
        bytes.append(char((value & 0x7f) | 0x80));
        value >>= 7;
    }
    bytes.append(char(value));
}

// Reads the numbers writeNumber wrote; past the end or in a broken number it fails for good.
class NumberReader {
public:
    explicit NumberReader(const QByteArray& bytes) : bytes_(bytes) {}

    bool atEnd() const { return failed_ || at_ >= bytes_.size(); }
    bool failed() const { return failed_; }

    // Takes at most five bytes (shift 0 to 28). A number that does not end within them, runs past
    // the end or exceeds INT_MAX sets failed, which makes atEnd stop every later loop.
    int next() {
        quint32 value = 0;
        for (int shift = 0; shift < 32 && !failed_; shift += 7) {
            if (at_ >= bytes_.size()) break;
            const auto byte = quint8(bytes_[at_++]);
            value |= quint32(byte & 0x7f) << shift;
            if (!(byte & 0x80)) return value > quint32(INT_MAX) ? fail() : int(value);
        }
        return fail();
    }

private:
    int fail() {
        failed_ = true;
        return 0;
    }

    const QByteArray& bytes_;
    qsizetype at_ = 0;
    bool failed_ = false;
};

// A run of black pixels in a row: its first pixel and its length.
struct Run {
    int start;
    int length;
};

// The black runs of row y; false when a pixel is neither black nor white.
bool rowRuns(const BlackAndWhitePixels& pixels, int y, std::vector<Run>& runs) {
    runs.clear();
    const QRgb* line = pixels.line(y);
    for (int x = 0; x < pixels.size().width(); ++x) {
        if (pixels.isWhite(line[x])) continue;
        if (!pixels.isBlack(line[x])) return false;
        // A black pixel right after the end of the last run extends it; any other starts a new run
        // of length 1.
        if (!runs.empty() && runs.back().start + runs.back().length == x)
            ++runs.back().length;
        else
            runs.push_back({x, 1});
    }
    return true;
}

void writeBand(QByteArray& bands, int rows, const std::vector<Run>& runs) {
    writeNumber(bands, rows);
    writeNumber(bands, quint32(runs.size()));
    int x = 0;
    for (const Run& run : runs) {
        // Each gap is counted from the end of the previous run, so the numbers stay small: runs at
        // 3 (length 2) and at 10 give gaps 3 and 5.
        writeNumber(bands, run.start - x);
        writeNumber(bands, run.length);
        x = run.start + run.length;
    }
}

}  // namespace

std::optional<ReportInkRuns> ReportInkRuns::fromImage(const QImage& image, int maxRuns) {
    if (image.isNull()) return std::nullopt;
    const BlackAndWhitePixels pixels(image);
    const auto lineBytes = std::size_t(pixels.size().width()) * sizeof(QRgb);

    ReportInkRuns result;
    result.size_ = pixels.size();
    std::vector<Run> runs;
    qsizetype runsLeft = maxRuns;
    const QRgb* bandLine = nullptr;
    int bandRows = 0;
    for (int y = 0; y < pixels.size().height(); ++y) {
        const QRgb* line = pixels.line(y);
        // A row that matches the band's first row byte for byte joins the band and uses none of
        // the run budget.
        if (bandLine && std::memcmp(line, bandLine, lineBytes) == 0) {
            ++bandRows;
            continue;
        }
        // The previous band is written here, once its row count is final, and before rowRuns
        // overwrites the runs taken from its first row.
        if (bandLine) writeBand(result.bands_, bandRows, runs);
        if (!rowRuns(pixels, y, runs)) return std::nullopt;
        runsLeft -= qsizetype(runs.size());
        if (runsLeft < 0) return std::nullopt;
        bandLine = line;
        bandRows = 1;
    }
    // The last band is still unwritten when the loop ends.
    writeBand(result.bands_, bandRows, runs);
    return result;
}

std::vector<QRectF> ReportInkRuns::rectangles() const {
    std::vector<QRect> done;
    std::vector<QRect> open;  // rectangles that reach the last row read, left to right
    std::vector<QRect> next;
    NumberReader in(bands_);
    const QRect bounds(QPoint(0, 0), size_);
    int y = 0;
    while (!in.atEnd() && y < size_.height()) {
        // A band's rows are capped at the rows left, so no rectangle reaches below the picture.
        const int rows = std::min(in.next(), size_.height() - y);
        const int runCount = in.next();
        next.clear();
        std::size_t o = 0;
        int x = 0;
        for (int i = 0; i < runCount && !in.atEnd(); ++i) {
            const int gap = in.next();
            const int length = in.next();
            // A run with no length, or one that would start or end past the right edge, ends the
            // reading of this band's runs.
            if (gap > size_.width() - x || length <= 0 || length > size_.width() - x - gap) break;
            x += gap;
            while (o < open.size() && open[o].left() < x) done.push_back(open[o++]);
            if (o < open.size() && open[o].left() == x && open[o].width() == length) {
                QRect grown = open[o++];
                grown.setHeight(grown.height() + rows);
                next.push_back(grown);
            } else {
                next.push_back(QRect(x, y, length, rows));
            }
            x += length;
        }
        // Open rectangles right of the band's last run are finished as well.
        done.insert(done.end(), open.begin() + qsizetype(o), open.end());
        std::swap(open, next);
        y += rows;
    }
    done.insert(done.end(), open.begin(), open.end());
    std::vector<QRectF> result;
    result.reserve(done.size());
    // Each rectangle is clipped to the picture and dropped when nothing is left of it.
    for (const QRect& r : done)
        if (const QRect inside = r.intersected(bounds); !inside.isEmpty())
            result.emplace_back(inside);
    return result;
}

QByteArray ReportInkRuns::serialized() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(size_.width()) << qint32(size_.height()) << bands_;
    return bytes;
}

std::optional<ReportInkRuns> ReportInkRuns::deserialized(const QByteArray& bytes) {
    QDataStream in(bytes);
    qint32 width = 0, height = 0;
    ReportInkRuns result;
    in >> width >> height >> result.bands_;
    // Rejects a cut-off stream and a size that is not positive; the band bytes are checked only
    // when rectangles reads them.
    if (in.status() != QDataStream::Ok || width <= 0 || height <= 0) return std::nullopt;
    result.size_ = QSize(width, height);
    return result;
}

}  // namespace corvane

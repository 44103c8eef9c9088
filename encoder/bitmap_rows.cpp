/*
 * Paints a symbol into a 32-bit image one pixel row at a time. paintRows walks the rows top to
 * bottom: a ModuleRowCursor tells which module row, if any, each pixel row shows, and a
 * LineWriter, built once, holds a ready background line and the visible module columns with their
 * clipped pixel spans. A row that shows the same background state and module row as the one above
 * is copied from it instead of being painted. Positions are kept in 64 bits, so a symbol far off
 * the image gives clipped or empty spans rather than overflowing.
 */
#include "bitmap_rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace corvane {
namespace {

// A run of pixels in one line; a count of 0 is an empty run.
struct Span {
    int first = 0;
    int count = 0;
};

// The pixels first..last of a line of the given width, clipped to it.
Span clippedSpan(qint64 first, qint64 last, int width) {
    // Example: first -3, last 5 in a width of 4 clips to 0..3, giving {0, 4}; a run wholly outside
    // gives the empty Span.
    first = std::max<qint64>(first, 0);
    last = std::min<qint64>(last, width - 1);
    if (first > last) return {};
    return {static_cast<int>(first), static_cast<int>(last - first + 1)};
}

// count pixels of one colour, four at a time.
void fillPixels(QRgb* line, int count, QRgb color) {
    const std::array<QRgb, 4> quad{color, color, color, color};
    int i = 0;
    // Example: 10 pixels take two four-pixel copies and then two single writes.
    for (; i + 4 <= count; i += 4) std::memcpy(line + i, quad.data(), sizeof quad);
    for (; i < count; ++i) line[i] = color;
}

// Which module row each pixel row shows, walked down the image without a division per row.
class ModuleRowCursor {
public:
    // With no rows or a nonpositive module side the cursor stays stopped and every row reads -1.
    ModuleRowCursor(const RowPainting& p) : p_(p) {
        if (p.pixelsDot <= 0 || p.rows <= 0) return;
        if (p.top > 0) {
            next_ = p.top;
        } else {
            // The symbol starts at or above row 0: row_ is the module row holding pixel row 0 and
            // next_ the first pixel row of the one after. Example: top -10, pixelsDot 7 gives row_
            // 1 and next_ 4.
            row_ = static_cast<int>(std::min<qint64>(-p.top / p.pixelsDot, p.rows));
            next_ = p.top + qint64(row_ + 1) * p.pixelsDot;
            if (row_ == p.rows) stop();
        }
    }

    // The module row of pixel row y, for y = 0, 1, 2 ... in turn; -1 for none.
    int rowAt(qint64 y) {
        // Only y equal to next_ moves the cursor, so rows must be asked for in order without gaps;
        // at next_ it enters the next module row, or stops after the last.
        if (y == next_) {
            if (++row_ < p_.rows)
                next_ += p_.pixelsDot;
            else
                stop();
        }
        return row_;
    }

private:
    void stop() {
        row_ = -1;
        // next_ at the largest value is never reached by y, so a stopped cursor keeps returning
        // -1.
        next_ = std::numeric_limits<qint64>::max();
    }

    const RowPainting& p_;
    int row_ = -1;
    qint64 next_ = std::numeric_limits<qint64>::max();
};

class LineWriter {
public:
    LineWriter(const RowPainting& p, int width)
        : p_(p), width_(width), backgroundLine_(static_cast<std::size_t>(width), kWhite) {
        // The background line is built once; a rectangle with right below left clips to an empty
        // span and leaves it all white.
        const Span background = clippedSpan(p.backLeft, p.backRight, width);
        fillPixels(backgroundLine_.data() + background.first, background.count, p.back);
        if (p.pixelsDot <= 0) return;
        for (int j = 0; j < p.cols; ++j) {
            const qint64 x = p.left + qint64(j) * p.pixelsDot;
            // Columns further right start even later, so the loop can stop at the first that
            // starts past the right edge; columns wholly left of the image clip to count 0 and are
            // dropped.
            if (x >= width) break;
            const Span span = clippedSpan(x, x + p.pixelsDot - 1, width);
            if (span.count > 0) columns_.push_back({j, span});
        }
    }

    void write(QRgb* line, bool inBackground, int moduleRow) const {
        const std::size_t bytes = static_cast<std::size_t>(width_) * sizeof(QRgb);
        if (inBackground)
            std::memcpy(line, backgroundLine_.data(), bytes);
        else
            std::memset(line, 0xFF, bytes);  // white
        // A row outside the symbol keeps just the background or white.
        if (moduleRow < 0) return;
        // Modules are row-major with cols entries per row.
        const std::uint8_t* modules = p_.modules.data() + std::size_t(moduleRow) * p_.cols;
        // Indexed by whether the module is nonzero: a dark module takes bar, a light one back.
        const QRgb colors[2] = {p_.back, p_.bar};
        for (const Column& column : columns_)
            fillPixels(line + column.span.first, column.span.count,
                       colors[modules[column.index] != 0]);
    }

private:
    struct Column {
        int index;
        Span span;
    };

    static constexpr QRgb kWhite = 0xFFFFFFFF;

    const RowPainting& p_;
    int width_;
    std::vector<QRgb> backgroundLine_;  // white with the background rectangle's part
    std::vector<Column> columns_;       // the module columns that show, with their pixels
};

}  // namespace

void paintRows(QImage& image, const RowPainting& p) {
    const int width = image.width();
    const int height = image.height();
    const std::size_t lineBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    const qsizetype stride = image.bytesPerLine();
    uchar* bits = image.bits();
    const LineWriter writer(p, width);
    ModuleRowCursor cursor(p);
    bool previousInBackground = false;
    int previousModuleRow = -1;
    for (int y = 0; y < height; ++y) {
        // Each row is addressed by bytesPerLine, which can exceed the pixel bytes of a row.
        uchar* line = bits + y * stride;
        const bool inBackground = y >= p.backTop && y <= p.backBottom;
        const int moduleRow = cursor.rowAt(y);
        // Row 0 has no row above to copy, so it is always written.
        if (y > 0 && inBackground == previousInBackground && moduleRow == previousModuleRow)
            std::memcpy(line, line - stride, lineBytes);
        else
            writer.write(reinterpret_cast<QRgb*>(line), inBackground, moduleRow);
        previousInBackground = inBackground;
        previousModuleRow = moduleRow;
    }
}

}  // namespace corvane

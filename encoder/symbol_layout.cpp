/*
 * Maps every module of a symbol size to light, dark or one codeword bit, then paints the codewords
 * through that map. LayoutBuilder draws the finder border of each data region into a zeroed grid.
 * It then writes each entry of the mapping matrix's placement array into the module it occupies,
 * shifted past the finders. symbolLayout builds this once per SymbolAttributes row and keeps it,
 * and buildMatrix reads the kept codes to fill FBitmap from the codeword sequence.
 */
#include "symbol_layout.h"

#include <array>
#include <cmath>
#include <mutex>

#include "Datamatrix.h"
#include "module_placement.h"
#include "symbol_attributes.h"

namespace corvane {
namespace {

class LayoutBuilder {
public:
    explicit LayoutBuilder(const std::array<int, 12>& size) : size_(size) {}

    SymbolLayout build() {
        SymbolLayout layout;
        layout.modules.assign(static_cast<std::size_t>(cols()) * rows(), 0);
        modules_ = &layout.modules;
        drawFinders();
        const int maprows = size_[SA_MAPROWS];
        const int mapcols = size_[SA_MAPCOLS];
        layout.placement = placeModules(maprows, mapcols);
        // Each region's interior begins one module inside its finder, and each region border
        // that is crossed adds two modules.
        for (int i = 0; i < maprows; ++i) {
            for (int j = 0; j < mapcols; ++j) {
                const int v = layout.placement[i * mapcols + j];
                // At 32x32, with regions 14 wide, j = 14 lands at x = 14 + 1 + 2 = 17, just inside
                // the second region's finder at column 16.
                const int x = j + 1 + 2 * (j / size_[SA_DATACOLS]);
                const int y = i + 1 + 2 * (i / size_[SA_DATAROWS]);
                // Placement values from 10 up are read as codeword number times 10 plus bit
                // number, both counted from 1: v = 23 becomes codeword index 1 and bit index 2,
                // which gives code 2 + 8 + 2 = 12. Smaller values are stored as module codes as
                // they stand.
                module(x, y) =
                    v >= 10 ? SymbolLayout::kFirstDataModule + 8 * (v / 10 - 1) + (v % 10 - 1) : v;
            }
        }
        return layout;
    }

private:
    int rows() const { return size_[SA_ROWS]; }
    int cols() const { return size_[SA_COLS]; }
    std::uint16_t& module(int x, int y) {
        return (*modules_)[static_cast<std::size_t>(y) * cols() + x];
    }

    void drawFinders() {
        const int regions = size_[SA_REGIONS];
        const int width = size_[SA_DATACOLS] + 2;
        const int height = size_[SA_DATAROWS] + 2;
        // Two regions sit side by side; any other count forms a square grid with sqrt(regions)
        // regions per side, so 16 regions become 4 x 4, with a stepping across and b stepping
        // down.
        if (regions == 2) {
            drawFinder(0, 0, width, height);
            drawFinder(width, 0, width, height);
            return;
        }
        const int perSide = static_cast<int>(std::sqrt(static_cast<double>(regions)));
        for (int a = 0; a < perSide; ++a)
            for (int b = 0; b < perSide; ++b) drawFinder(a * width, b * height, width, height);
    }

    // Solid left column and bottom row; alternating top row (dark first) and right column
    // (light first).
    void drawFinder(int x0, int y0, int width, int height) {
        for (int i = 0; i < width; ++i) {
            module(x0 + i, y0 + height - 1) = 1;
            module(x0 + i, y0) = i % 2 == 0 ? 1 : 0;
        }
        // This loop runs second, so its values win at the top-right and bottom-right corners.
        for (int i = 0; i < height; ++i) {
            module(x0, y0 + i) = 1;
            module(x0 + width - 1, y0 + i) = i % 2 == 1 ? 1 : 0;
        }
    }

    const std::array<int, 12>& size_;
    std::vector<std::uint16_t>* modules_ = nullptr;
};

}  // namespace

const SymbolLayout& symbolLayout(int formatRow) {
    static std::array<SymbolLayout, kSymbolSizeCount + 1> layouts;
    static std::array<std::once_flag, kSymbolSizeCount + 1> built;
    // call_once builds each row's layout only on the first call for that row, also when calls come
    // from several threads at once; every later call returns the same stored object.
    std::call_once(built[formatRow], [formatRow] {
        layouts[formatRow] = LayoutBuilder(SymbolAttributes[formatRow]).build();
    });
    return layouts[formatRow];
}

void TDatamatrix::buildMatrix(std::span<const int> codewords) {
    const SymbolLayout& layout = symbolLayout(FCalculatedFormat);
    FBitmap.resize(layout.modules.size());
    for (std::size_t k = 0; k < layout.modules.size(); ++k) {
        const int code = layout.modules[k] - SymbolLayout::kFirstDataModule;
        // Data modules take their bit by masking: code 12 reads codeword 1 with mask 0x20, so the
        // stored value is that mask or 0, not 1.
        FBitmap[k] = code < 0 ? layout.modules[k] : codewords[code >> 3] & (0x80 >> (code & 7));
    }
    FCharPlacer_array = layout.placement;
    FCharPlacer_nrow = maprows;
    FCharPlacer_ncol = mapcols;
}

}  // namespace corvane

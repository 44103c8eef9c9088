#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

// What every module of one symbol size shows, worked out once per size: the finder patterns,
// the fixed corner pattern and, for each data module, which bit of which codeword it carries.
struct SymbolLayout {
    // Module codes, row-major over the whole symbol: 0 light, 1 dark, otherwise
    // kFirstDataModule + 8 x codeword index + bit index (0 for the most significant bit).
    static constexpr int kFirstDataModule = 2;
    std::vector<std::uint16_t> modules;
    // The placement array of the mapping matrix (module_placement.h).
    std::vector<int> placement;
};

// The layout of the given SymbolAttributes row (1..30); built on first use, shared after.
const SymbolLayout& symbolLayout(int formatRow);

}  // namespace corvane

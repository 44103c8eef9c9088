#pragma once

#include <vector>

namespace corvane {

// The placement array of the nrow x ncol mapping matrix of a symbol size: (ncol + 10) x nrow cells,
// row-major over ncol columns, of which the first nrow x ncol are used. A cell holds 0 (light),
// 1 (dark, the fixed corner pattern) or codeword number x 10 + bit number, both from 1, bit 1
// being the most significant.
std::vector<int> placeModules(int nrow, int ncol);

}  // namespace corvane

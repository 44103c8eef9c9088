#pragma once

#include <span>

namespace corvane {

// Systematic Reed-Solomon encoding of one ECC 200 block over GF(256), field polynomial 301.

// Entry j of the generator table for nc check codewords: the coefficient of x^(nc-1-j).
// A count that no ECC 200 size uses takes the table of 68; j beyond the table gives 0.
int rsCoefficient(int nc, int j);
// The product of two field elements 0..255; 0 when either value lies outside the field.
int rsMultiply(int a, int b);
// Writes the nc check codewords of the nd data codewords in block[0..nd-1] into
// block[nd..nd+nc-1]; nothing else of the block is touched. Writes nothing when the slots
// do not fit the block or a data value is no codeword.
void rsEncode(std::span<int> block, int nd, int nc);

}  // namespace corvane

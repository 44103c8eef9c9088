#pragma once

#include <optional>
#include <string>

class QImage;
class QRectF;

namespace corvane::test {

// Decodes the one DataMatrix symbol of a whole image with zxing-cpp (try harder).
// Each byte of the decoded content becomes one char, so bytes 0..255 come back unchanged.
std::optional<std::string> decodeDataMatrix(const QImage& image);

// Decodes the DataMatrix inside one square of a page: the square is cut out with a light
// white margin around it and decoded alone, since one read of a whole page finds at most
// one symbol and can miss symbols away from the page's centre line.
std::optional<std::string> decodeDataMatrixIn(const QImage& page, const QRectF& squareInPixels);

}  // namespace corvane::test

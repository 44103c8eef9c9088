#include "Datamatrix.h"

namespace corvane {
namespace {

bool isPlainFunction(int code) {
    return code == CW_READER_PROGRAMMING || code == CW_MACRO06 || code == CW_MACRO05 ||
           code == CW_FNC1;
}

bool carriesCodewords(int code) {
    return code == CW_STRUCTURED_APPEND || code == CW_ECI;
}

}  // namespace

int TDatamatrix::encodeASCII(int count, std::span<const int> characterCodes,
                             std::span<int> codewords, std::span<const QString> escapeAnnotations) {
    int k = 0;
    int j = 0;
    while (j < count) {
        const int c = characterCodes[j];
        if (j + 1 < count && isDigit(c) && isDigit(characterCodes[j + 1])) {
            codewords[k++] = 130 + 10 * (c - 48) + (characterCodes[j + 1] - 48);
            j += 2;
            continue;
        }
        const bool annotated = static_cast<std::size_t>(j) < escapeAnnotations.size() &&
                               !escapeAnnotations[j].isEmpty();
        if (annotated && isPlainFunction(c)) {
            codewords[k++] = c;
        } else if (annotated && carriesCodewords(c)) {
            codewords[k++] = c;
            for (const QChar extra : escapeAnnotations[j]) codewords[k++] = characterCode(extra);
        } else if (c < 128) {
            codewords[k++] = c + 1;
        } else {
            codewords[k++] = CW_UPPER_SHIFT;
            codewords[k++] = c - 127;
        }
        ++j;
    }
    return k;
}

}  // namespace corvane

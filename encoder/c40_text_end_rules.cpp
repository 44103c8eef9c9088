#include "Datamatrix.h"

namespace corvane {

bool TDatamatrix::dropNeedlessUnlatch(std::span<int> codewordBuffer, int& dataCount) const {
    if (FCurrentEncoding != E_C40 && FCurrentEncoding != E_TEXT) return false;
    const int n = dataCount;
    if (n < 2 || static_cast<std::size_t>(n) > codewordBuffer.size()) return false;
    // With one codeword left, a reader takes it as ASCII: the unlatch before it can go.
    if (C49rest == 1 && codewordBuffer[n - 2] == CW_UNLATCH) {
        codewordBuffer[n - 2] = codewordBuffer[n - 1];
        --dataCount;
        return true;
    }
    // The end of the symbol ends the segment as well.
    if (C49rest == 0 && codewordBuffer[n - 1] == CW_UNLATCH) {
        --dataCount;
        return true;
    }
    return false;
}

void TDatamatrix::padFinalUnlatch(std::span<int> codewordBuffer, int dataCount) const {
    if (FCurrentEncoding != E_C40 && FCurrentEncoding != E_TEXT) return;
    if (C49rest != 0 || dataCount != totaldata || dataCount < 1) return;
    if (codewordBuffer[dataCount - 1] == CW_UNLATCH) codewordBuffer[dataCount - 1] = CW_PAD;
}

}  // namespace corvane

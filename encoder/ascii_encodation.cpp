/*
 * Writes ASCII-encodation codewords. A pair of digits packs into one codeword, other codes below
 * 128 go as code + 1, and higher codes go behind an upper shift. Function characters made by tilde
 * escapes go as their own codewords.
 */
#include <algorithm>

#include "Datamatrix.h"
#include "c40_values.h"
#include "codeword_writer.h"
#include "encodation_steps.h"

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
    // A count larger than the text is cut down, so reads never pass its end.
    count = std::min(count, static_cast<int>(characterCodes.size()));
    CodewordWriter out(codewords);
    int j = 0;
    while (j < count) {
        const int c = byteCode(characterCodes[j]);
        if (j + 1 < count && isDigit(c) && isDigit(characterCodes[j + 1])) {
            // For example, "12" gives 130 + 10 + 2 = 142.
            out.put(130 + 10 * (c - 48) + (characterCodes[j + 1] - 48));
            j += 2;
            continue;
        }
        const bool annotated = isEscape(escapeAnnotations, j);
        // Only annotated codes act as functions; a plain character 232 in the text takes the
        // upper-shift path.
        if (annotated && isPlainFunction(c)) {
            out.put(c);
        } else if (annotated && carriesCodewords(c)) {
            out.put(c);
            // The annotation's characters follow the function codeword, each as its character
            // code.
            for (const QChar extra : escapeAnnotations[j]) out.put(characterCode(extra));
        } else if (c < 128) {
            out.put(c + 1);
        } else {
            out.put(CW_UPPER_SHIFT);
            // For example, code 200 gives 235 and then 73.
            out.put(c - 127);
        }
        ++j;
    }
    return out.count();
}

}  // namespace corvane

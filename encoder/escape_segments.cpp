#include "Datamatrix.h"
#include "codeword_writer.h"
#include "encodation_steps.h"

namespace corvane {

// A function character has no C40, Text or Base256 form: each escape character goes to ASCII
// between segments of the requested encodation, so the reader sees the function and not a
// character of the same code. Without escapes this is one segment over the whole text.
int TDatamatrix::encodeAroundEscapes(int n, std::span<const int> characterCodes,
                                     std::span<int> codewords,
                                     std::span<const QString> escapeAnnotations) {
    CodewordWriter out(codewords);
    int p = 0;
    do {
        if (p < n && isEscape(escapeAnnotations, p)) {
            out.advance(encodeAsciiAt(characterCodes, p, 1, escapeAnnotations, out.rest()));
            ++p;
            FCurrentEncoding = E_ASCII;
            continue;
        }
        const int end = nextEscape(escapeAnnotations, p, n);
        if (FEncoding == E_BASE256) {
            int o = out.count();
            encodeBase256(end, p, characterCodes, o, codewords, false, escapeAnnotations);
            out.advance(o - out.count());
        } else {
            out.advance(encodeC40Text(end, p, characterCodes, out.rest(), FEncoding == E_TEXT, true,
                                      false));
        }
        FCurrentEncoding = FEncoding;
    } while (p < n);
    return out.count();
}

}  // namespace corvane

/*
 * Implements the look-ahead that picks the next encodation from a position. chooseEncoding starts
 * each encodation's count from the one in force, adds each following character's cost in ASCII,
 * C40, Text and Base256, and from the fifth character on returns as soon as one encodation leads
 * the others by a set margin. Reaching the text's end, it rounds the counts and picks among them;
 * an escape at any weighed position gives ASCII at once. roundHalfUp is shared with the ASCII
 * count, which rounds before adding a non-digit.
 */
#include <algorithm>
#include <cmath>

#include "Datamatrix.h"
#include "c40_values.h"
#include "encodation_steps.h"

namespace corvane {
namespace {

struct Counts {
    double ascii;
    double c40;
    double text;
    double base256;
};

// The current encodation starts at zero, so that it wins when nothing is weighed.
Counts startCounts(TEncoding current) {
    // Any other encodation starts as if none were in force, so a latch is charged to every set.
    switch (current) {
        case E_ASCII:
            return {0, 1, 1, 1.25};
        case E_C40:
            return {1, 0, 2, 2.25};
        case E_TEXT:
            return {1, 2, 0, 2.25};
        case E_BASE256:
            return {1, 2, 2, 0};
        default:
            return {1, 2, 2, 2.25};
    }
}

// The decimal increments are added in extended precision and stored back as doubles.
void addExtended(double& count, long double increment) {
    count = static_cast<double>(static_cast<long double>(count) + increment);
}

long double valuesCost(int code, bool textValues) {
    // Three values fill two codewords, so one value costs 0.66; two values cost 1.33, and any code
    // above 127, which needs Shift 2 and Upper Shift before its values, costs 2.66.
    if (c40ValueCount(valuesOf(code, textValues)) == 1) return 0.66L;
    return code > 127 ? 2.66L : 1.33L;
}

void weigh(Counts& counts, int characterCode) {
    const int code = byteCode(characterCode);
    // Two digits share one ASCII codeword, so a digit costs 0.5; any other character first rounds
    // up a half left by a digit, then costs 1, or 2 above 127. Example: after one digit the count
    // is 0.5, and a letter makes it 1 + 1 = 2.
    if (isDigit(code))
        counts.ascii += 0.5;
    else
        counts.ascii = TDatamatrix::roundHalfUp(counts.ascii) + (code > 127 ? 2 : 1);
    addExtended(counts.c40, valuesCost(code, false));
    addExtended(counts.text, valuesCost(code, true));
    counts.base256 += 1;
}

// The test from the fifth character weighed on; E_NONE when none decides yet.
TEncoding decideMidText(const Counts& c) {
    // ASCII needs a lead of a whole codeword over every other set, tested first; Base256 wins when
    // one less than ASCII, or strictly more than one less than both C40 and Text.
    if (c.ascii + 1 <= c.c40 && c.ascii + 1 <= c.text && c.ascii + 1 <= c.base256) return E_ASCII;
    if (c.base256 + 1 <= c.ascii) return E_BASE256;
    if (c.base256 + 1 < c.text && c.base256 + 1 < c.c40) return E_BASE256;
    if (c.text + 1 < c.ascii && c.text + 1 < c.c40 && c.text + 1 < c.base256) return E_TEXT;
    if (c.c40 + 1 < c.ascii && c.c40 + 1 < c.text && c.c40 + 1 < c.base256) return E_C40;
    return E_NONE;
}

TEncoding decideAtEnd(const Counts& counts) {
    // With whole counts, ASCII wins every tie it is in, and C40 is chosen when no other set
    // strictly wins.
    const int ascii = TDatamatrix::roundHalfUp(counts.ascii);
    const int c40 = TDatamatrix::roundHalfUp(counts.c40);
    const int text = TDatamatrix::roundHalfUp(counts.text);
    const int base256 = TDatamatrix::roundHalfUp(counts.base256);
    if (ascii <= c40 && ascii <= text && ascii <= base256) return E_ASCII;
    if (text < ascii && text < c40 && text < base256) return E_TEXT;
    if (base256 < ascii && base256 < text && base256 < c40) return E_BASE256;
    return E_C40;
}

}  // namespace

int TDatamatrix::roundHalfUp(double x) {
    // Example: 2.5 becomes 3 and 1.33 becomes 1.
    return static_cast<int>(std::floor(static_cast<long double>(x) + 0.5L));
}

TEncoding TDatamatrix::chooseEncoding(std::span<const int> characterCodes, TEncoding current, int p,
                                      std::span<const QString> escapeAnnotations) {
    Counts counts = startCounts(current);
    const int n = static_cast<int>(characterCodes.size());
    const int start = std::max(p, 0);
    for (int i = start; i < n; ++i) {
        weigh(counts, characterCodes[i]);
        // The escape is checked after weighing, so an escape at p itself also returns ASCII.
        if (isEscape(escapeAnnotations, i)) return E_ASCII;
        // The margin tests start once five characters are weighed, i - start being 4.
        if (i - start >= 4) {
            const TEncoding decided = decideMidText(counts);
            if (decided != E_NONE) return decided;
        }
    }
    return decideAtEnd(counts);
}

}  // namespace corvane

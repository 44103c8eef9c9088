/*
 * Checks TDatamatrix::encodeASCII against expected codeword lists, covering digit pairs, upper
 * shift for values above 127, and escape codes marked by annotations. It also checks how counts,
 * short output spans and out-of-range values are handled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Datamatrix.h"
#include "test_text.h"

namespace corvane {
namespace {

// Annotations are indexed like codes and may be shorter. A non-empty entry marks its code as an
// escape, and for ECI or structured append the entry's characters follow as codewords.
struct Case {
    const char* name;
    std::vector<int> codes;
    EscapeAnnotations annotations;
    std::vector<int> codewords;
};

std::vector<int> encode(const std::vector<int>& codes, const EscapeAnnotations& annotations) {
    // Two codewords per character covers upper-shifted values, the extra 16 leaves room for
    // annotation codewords, and -1 marks slots that were never written.
    std::vector<int> out(2 * codes.size() + 16, -1);
    const int n = TDatamatrix::encodeASCII(static_cast<int>(codes.size()), codes, out, annotations);
    out.resize(n);
    return out;
}

TEST(AsciiEncodation, Codewords) {
    const QString fnc1 = " ";
    // A digit pair gives 130 plus its value ("12" gives 142). A lone value gives value plus one
    // ('5' gives 54). Values 128..255 give 235, then value minus 127 (255 gives 235, 128).
    const Case cases[] = {
        {"digit pairs", {'1', '2', '3', '4', '5', '6'}, {}, {142, 164, 186}},
        {"odd digit", {'1', '2', '3', '4', '5'}, {}, {142, 164, 54}},
        {"digit beside letters", {'A', '1', 'B'}, {}, {66, 50, 67}},
        {"digits 00 and 99", {'0', '0', '9', '9'}, {}, {130, 229}},
        {"plain 233", {233}, {}, {235, 106}},
        {"structured append", {233, 'x'}, {test::textOf({1, 2, 3}), {}}, {233, 1, 2, 3, 121}},
        {"eci", {241}, {test::textOf({4})}, {241, 4}},
        {"eci of three", {241}, {test::textOf({192, 1, 1})}, {241, 192, 1, 1}},
        {"fnc1", {CW_FNC1, 'A'}, {fnc1, {}}, {232, 66}},
        {"plain 232", {CW_FNC1}, {}, {235, 105}},
        {"macro 05", {CW_MACRO05}, {fnc1}, {236}},
        {"macro 06", {CW_MACRO06}, {fnc1}, {237}},
        {"reader programming", {CW_READER_PROGRAMMING}, {fnc1}, {234}},
        {"annotated ordinary", {'A'}, {fnc1}, {66}},
        {"127", {127}, {}, {128}},
        {"128", {128}, {}, {235, 1}},
        {"255", {255}, {}, {235, 128}},
        {"0", {0}, {}, {1}},
        {"digit pair before annotation", {'1', '2'}, {fnc1, fnc1}, {142}},
    };
    for (const Case& c : cases) EXPECT_EQ(encode(c.codes, c.annotations), c.codewords) << c.name;
}

TEST(AsciiEncodation, OnlyTheCountedCharactersAreRead) {
    const std::vector<int> codes{'1', '2', '3'};
    std::vector<int> out(8, -1);
    EXPECT_EQ(TDatamatrix::encodeASCII(1, codes, out, {}), 1);
    EXPECT_EQ(out[0], '1' + 1);  // no pair with the uncounted "2"
    EXPECT_EQ(out[1], -1);
}

// Only a caller other than the build can pass these: every codeword stays in 0..255 and
// inside the arrays, and the count tells how many codewords the characters needed.
TEST(AsciiEncodation, StaysInsideTheCodewordRangeAndTheArrays) {
    // Values outside 0..255 each come out as 64.
    EXPECT_EQ(encode({300, 1000, -1, 0x20AC}, {}), (std::vector<int>{64, 64, 64, 64}));

    const std::vector<int> codes{'A', 200, 'B'};
    std::vector<int> storage(6, -1);
    // Only 66 and the shift fit in the two slots, yet the return still counts all 4 codewords.
    EXPECT_EQ(TDatamatrix::encodeASCII(3, codes, std::span(storage).first(2), {}), 4);
    EXPECT_EQ(storage, (std::vector<int>{66, CW_UPPER_SHIFT, -1, -1, -1, -1}));

    storage.assign(6, -1);
    // The count is limited to the three codes, so the result is again 4.
    EXPECT_EQ(TDatamatrix::encodeASCII(10, codes, storage, {}), 4);  // count beyond the codes
}

TEST(AsciiEncodation, NothingToEncode) {
    const std::vector<int> codes{'A'};
    std::vector<int> out(4, -1);
    EXPECT_EQ(TDatamatrix::encodeASCII(0, codes, out, {}), 0);
    EXPECT_EQ(TDatamatrix::encodeASCII(-3, codes, out, {}), 0);
    EXPECT_EQ(out, std::vector<int>(4, -1));
}

}  // namespace
}  // namespace corvane

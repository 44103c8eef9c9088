#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "Datamatrix.h"
#include "test_text.h"

namespace corvane {
namespace {

using test::codesOf;
using test::textOf;

TEncoding choose(const QString& text, TEncoding current = E_ASCII, int p = 0,
                 const EscapeAnnotations& annotations = {}) {
    return TDatamatrix::chooseEncoding(codesOf(text), current, p, annotations);
}

const QString kAccented = textOf({192, 193, 194, 195, 196});

TEST(Lookahead, FromAscii) {
    struct Case {
        const char* name;
        QString text;
        TEncoding expected;
    };
    const Case cases[] = {
        {"digits", "1234567890", E_ASCII},
        {"tie with C40 at the end goes to ASCII", "ABCD", E_ASCII},
        {"five capitals by the end rule", "ABCDE", E_C40},
        {"capitals in mid text", "ABCDEFGH", E_C40},
        {"small letters", "abcdef", E_TEXT},
        {"mixed words", "Hello World", E_TEXT},
        {"upper half in mid text", kAccented, E_BASE256},
        {"upper half at the end", textOf({192, 193}), E_BASE256},
        {"signs", "!!!!!!!!", E_ASCII},
        {"one letter", "A", E_ASCII},
        // The half digit rounds up at the end: ASCII 5 against C40 4.
        {"capitals then digit", "ABCD1", E_C40},
        // 14 capitals and 18 small letters: the Text count is 31.5 in decimals, but the sums
        // of the extended-precision increments stay below it and round to 31, under ASCII's
        // 32. Added as doubles they would reach 31.5 and tie with ASCII.
        {"increments in extended precision", "AAAAaaaaaAAAAAaAaaaaaaaAAaaAaaaA", E_TEXT},
    };
    for (const Case& c : cases) EXPECT_EQ(choose(c.text), c.expected) << c.name;
}

TEST(Lookahead, FromOtherEncodations) {
    EXPECT_EQ(choose("ABCD", E_TEXT), E_ASCII);
    EXPECT_EQ(choose("ABCD", E_C40), E_C40);
    for (TEncoding current : {E_ASCII, E_C40, E_TEXT, E_BASE256})
        EXPECT_EQ(choose(kAccented, current), E_BASE256) << current;
}

TEST(Lookahead, EndOfTextKeepsTheCurrentEncodation) {
    for (TEncoding current : {E_ASCII, E_C40, E_TEXT, E_BASE256}) {
        EXPECT_EQ(choose("ABC", current, 3), current) << current;
        EXPECT_EQ(choose("", current, 0), current) << current;
        EXPECT_EQ(choose("ABC", current, 99), current) << current;
    }
}

TEST(Lookahead, EscapeCharacterSendsToAscii) {
    const QString text = "ABCDEFGHIJKL";
    EscapeAnnotations annotations(text.size());
    annotations[0] = " ";
    EXPECT_EQ(choose(text, E_C40, 0, annotations), E_ASCII);
    // Only from where it is weighed: after the escape, the capitals choose C40 again.
    EXPECT_EQ(choose(text, E_ASCII, 1, annotations), E_C40);
    annotations[0].clear();
    annotations[4] = " ";
    EXPECT_EQ(choose(text, E_C40, 0, annotations), E_ASCII);
}

TEST(Lookahead, AnnotationsShorterThanTheText) {
    // Positions past the annotations are ordinary characters.
    const EscapeAnnotations annotations{QString()};
    EXPECT_EQ(choose("ABCDEFGH", E_ASCII, 0, annotations), E_C40);
}

TEST(Lookahead, CodesOutsideTheTableWeighAsQuestionMark) {
    const QString wide = QString(8, QChar(0x20AC));
    EXPECT_EQ(choose(wide), choose(QString(8, u'?')));
}

TEST(Lookahead, RoundHalfUp) {
    struct Case {
        double x;
        int expected;
    };
    const Case cases[] = {{2.5, 3}, {4.3, 4}, {6.25, 6}, {0, 0}, {0.5, 1}, {4.96, 5}, {-0.5, 0}};
    for (const Case& c : cases) EXPECT_EQ(TDatamatrix::roundHalfUp(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace corvane

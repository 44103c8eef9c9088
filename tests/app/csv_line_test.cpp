/*
 * Checks ParseCsvLine and isBlankLine. Table cases are written with Q in place of each double
 * quote, and separate tests cover appending to a filled list, characters above code 32, a very
 * long line and blank lines. Each parameterized case passes both its line and its expected values
 * through withQuotes, so input and expectation are spelled the same way.
 */
#include <gtest/gtest.h>

#include "csv_line.h"

namespace corvane {
namespace {

struct SplitCase {
    const char* line;
    QStringList values;
};

// Q stands for a double quote in the readable form of each case.
QString withQuotes(const char* text) {
    // Every Q becomes a quote, so a case can never hold a literal Q; for example QaQQbQ becomes a
    // quoted a, two quotes, b.
    return QString::fromLatin1(text).replace(QChar('Q'), QChar('"'));
}

class ParseCsvLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ParseCsvLineTest, SplitsLineIntoValues) {
    QStringList values;
    ParseCsvLine(withQuotes(GetParam().line), values);
    QStringList expected;
    // The expected values go through the same Q replacement as the line; toLatin1 only rebuilds
    // the char text, since the cases hold plain ASCII.
    for (const QString& value : GetParam().values) expected.append(withQuotes(value.toLatin1()));
    EXPECT_EQ(values, expected) << GetParam().line;
}

// One trailing comma adds no value but two add one empty value; an unclosed quote runs to the
// line's end; a quote inside an unquoted value stays; a line of only characters of code 32 or
// below gives no values, and such characters are trimmed only at the line's ends.
INSTANTIATE_TEST_SUITE_P(
    Splitter, ParseCsvLineTest,
    ::testing::Values(SplitCase{"a,b,c", {"a", "b", "c"}}, SplitCase{"a,,c", {"a", "", "c"}},
                      SplitCase{",a", {"", "a"}}, SplitCase{"a,b,", {"a", "b"}},
                      SplitCase{"a,b,,", {"a", "b", ""}}, SplitCase{" a , b ", {"a ", " b"}},
                      SplitCase{"Qa,bQ,c", {"a,b", "c"}}, SplitCase{"QaQQbQ,c", {"aQQb", "c"}},
                      SplitCase{"QaQ,bQ,c", {"a", "bQ", "c"}}, SplitCase{"QaQ ,b", {"aQ ,b"}},
                      SplitCase{"QabcQ", {"abc"}}, SplitCase{"Qabc", {"abc"}},
                      SplitCase{"QQ,x", {"", "x"}}, SplitCase{"Q", {""}},
                      SplitCase{"aQb,c", {"aQb", "c"}}, SplitCase{"a,Q", {"a", ""}},
                      SplitCase{"", {}}, SplitCase{" \t ", {}},
                      SplitCase{"\t\x01x,y\x1f\r", {"x", "y"}}));

TEST(ParseCsvLine, AppendsToValuesAlreadyInTheList) {
    QStringList values{QStringLiteral("kept")};
    ParseCsvLine(QStringLiteral("a,b"), values);
    EXPECT_EQ(values, (QStringList{"kept", "a", "b"}));
}

TEST(ParseCsvLine, KeepsCharactersAboveCode32AtTheEnds) {
    // U+00A0 (no-break space) sorts above code 32, so it is part of the value.
    QStringList values;
    ParseCsvLine(QStringLiteral("\u00A0a,b\u00A0"), values);
    EXPECT_EQ(values, (QStringList{QStringLiteral("\u00A0a"), QStringLiteral("b\u00A0")}));
}

// 20000 values, joined by commas, make a line far longer than any ordinary row; the input cells
// are themselves the expected result.
TEST(ParseCsvLine, SplitsLongLineWithoutLosingValues) {
    QStringList cells;
    for (int i = 0; i < 20000; ++i) cells.append(QString::number(i));
    QStringList values;
    ParseCsvLine(cells.join(QChar(',')), values);
    EXPECT_EQ(values, cells);
}

// An empty string counts as blank; a comma or a no-break space makes a line non-blank.
TEST(BlankLine, HoldsOnlyCharactersOfCode32OrBelow) {
    EXPECT_TRUE(isBlankLine(QString()));
    EXPECT_TRUE(isBlankLine(QStringLiteral(" \t\x01\x1f ")));
    EXPECT_FALSE(isBlankLine(QStringLiteral(" , ")));
    EXPECT_FALSE(isBlankLine(QStringLiteral("\u00A0")));
}

}  // namespace
}  // namespace corvane

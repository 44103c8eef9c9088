/*
 * Checks the number conversions and the ANSI code page helpers. Whole numbers take signs, leading
 * blanks and hexadecimal prefixes, but nothing after the digits. Decimal numbers are read and
 * written with the decimal separator of whichever QLocale a LocaleScope installs. Values written
 * by floatToStr must read back unchanged through tryStrToFloat under two C library locales. The
 * ANSI checks cover conversion both ways, '?' replacement, truncation by throughAnsi, and
 * fitsAnsi.
 */
#include <gtest/gtest.h>
#include <QLocale>

#include "ansi_codepage.h"
#include "conversions.h"
#include "support/test_helpers.h"

#include <clocale>
#include <string>

namespace corvane {
namespace {

using test::LocaleScope;

TEST(Conversions, WholeNumbers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // "$", "x" and "0x" all mark hexadecimal, so "x10" is 16. Leading blanks are accepted but a
    // trailing one is not. The range is that of a 32-bit int, so 2147483648 is refused.
    const Case cases[] = {
        {"12", 12},
        {"  -7", -7},
        {"+3", 3},
        {"$1F", 31},
        {"x10", 16},
        {"0x0a", 10},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"\xd9\xa3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tryStrToInt(QString::fromUtf8(c.text)), c.value) << c.text;
    }
    // strToIntDef returns the given default when the text cannot be read.
    EXPECT_EQ(strToIntDef("nope", 1), 1);
}

TEST(Conversions, DecimalNumbersFollowTheLocale) {
    struct Case {
        const char* text;
        std::optional<double> point;  // read where the separator is a point
        std::optional<double> comma;  // and where it is a comma
    };
    // A case readable in only one column uses the separator of that locale. Values below the
    // smallest double read as 0, even with an exponent of twenty digits, while values above the
    // largest are refused. Thousands separators, inf, nan and hexadecimal are never accepted.
    const Case cases[] = {
        {" 1.5 ", 1.5, std::nullopt},
        {" 1,5 ", std::nullopt, 1.5},
        {"-2e3", -2000.0, -2000.0},
        {"+1,5E-7", std::nullopt, 1.5e-7},
        {".5", 0.5, std::nullopt},
        {"5,", std::nullopt, 5.0},
        {"10,333", std::nullopt, 10.333},
        {"1e-400", 0.0, 0.0},  // below the smallest double
        {"0,0000000000000000000001e-390", std::nullopt, 0.0},
        {"100000000000000000000e300", std::nullopt, std::nullopt},  // above the largest
        {"1e400", std::nullopt, std::nullopt},
        {"1e-99999999999999999999", 0.0, 0.0},
        {"", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {",", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"1,2,3", std::nullopt, std::nullopt},
        {"1.000,5", std::nullopt, std::nullopt},  // no thousands separator
        {"1,000.5", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"e5", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"- 1", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        {
            // The inner block ends the point scope before the comma scope begins, so the two never
            // nest.
            LocaleScope point(test::pointLocale());
            EXPECT_EQ(tryStrToFloat(c.text), c.point) << "point: " << c.text;
        }
        LocaleScope comma(test::commaLocale());
        EXPECT_EQ(tryStrToFloat(c.text), c.comma) << "comma: " << c.text;
    }
}

TEST(Conversions, GeneralFormat) {
    LocaleScope point(test::pointLocale());
    struct Case {
        double value;
        const char* text;
    };
    // General format keeps at most 15 significant digits. That is why 1.0 / 3 stops after 15
    // threes and 0.1 + 0.2 prints as 0.3. Up to 15 integer digits stay plain, while the 16-digit
    // value switches to exponent form rounded to 15 digits. Small values such as 0.0000015 use an
    // exponent, but 0.00001 does not.
    const Case cases[] = {
        {0, "0"},
        {2, "2"},
        {1.5, "1.5"},
        {-0.75, "-0.75"},
        {1.0 / 3, "0.333333333333333"},
        {0.00001, "0.00001"},
        {0.0000015, "1.5E-6"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {0.1 + 0.2, "0.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(floatToStr(c.value), QString(c.text)) << c.text;
    // Under the comma locale the same formatting swaps only the separator, the exponent included.
    LocaleScope comma(test::commaLocale());
    EXPECT_EQ(floatToStr(1.5), QString("1,5"));
    EXPECT_EQ(floatToStr(-1.5e-7), QString("-1,5E-7"));
}

// The C library's own locale, as the program's QApplication sets it from the environment.
class CLibraryLocale {
public:
    explicit CLibraryLocale(const char* name)
        : previous_(std::setlocale(LC_ALL, nullptr)), active_(std::setlocale(LC_ALL, name)) {}
    ~CLibraryLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    // Copying is disabled so only one object restores the previous locale.
    CLibraryLocale(const CLibraryLocale&) = delete;
    CLibraryLocale& operator=(const CLibraryLocale&) = delete;
    bool active() const { return active_; }

private:
    std::string previous_;
    bool active_;
};

// Numbers written and read back give the same values whatever the C library's locale says.
TEST(Conversions, RoundTripIgnoresTheCLibraryLocale) {
    const double values[] = {1.5, 0.125, 10.333, 0.00001, 1.5e-7, -2.25, 123456789.5, 1e20};
    for (const char* cLocale : {"C.UTF-8", "de_DE.UTF-8"}) {
        const CLibraryLocale scope(cLocale);
        if (!scope.active()) {
            // A missing locale counts as a failure rather than a skip, and the loop moves on to
            // the next one.
            ADD_FAILURE() << cLocale << " is not installed (scripts/install-deps.sh makes it)";
            continue;
        }
        for (const QLocale& locale : {test::pointLocale(), test::commaLocale()}) {
            LocaleScope user(locale);
            for (const double value : values) {
                EXPECT_EQ(tryStrToFloat(floatToStr(value)), value)
                    << cLocale << ", " << locale.name().toStdString() << ": " << value;
            }
            // The expected text is built from the locale's own decimalPoint, giving "0.5" or
            // "0,5".
            const QString half = QStringLiteral("0") + locale.decimalPoint() + QStringLiteral("5");
            EXPECT_EQ(floatToStr(0.5), half);
        }
    }
}

TEST(AnsiCodePage, RoundTripsAndReplaces) {
    // Characters the code page lacks are replaced by '?'.
    EXPECT_EQ(toAnsi(QString::fromUtf8("\xe2\x82\xac\xc3\xa9")), QByteArray("\x80\xe9"));
    EXPECT_EQ(fromAnsi(QByteArray("\x80\xe9")), QString::fromUtf8("\xe2\x82\xac\xc3\xa9"));
    EXPECT_EQ(toAnsi(QString::fromUtf8("a\xce\xa9\xf0\x9f\x98\x80")), QByteArray("a??"));
    // The length limit cuts the 60-character text to 50.
    EXPECT_EQ(throughAnsi(QString(60, 'x'), 50).size(), 50);
    EXPECT_TRUE(fitsAnsi(QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac\xc2\x81?")));
    EXPECT_FALSE(fitsAnsi(QString::fromUtf8("\xc5\x81\xc3\xb3")));   // L with stroke
    EXPECT_FALSE(fitsAnsi(QString::fromUtf8("a\xf0\x9f\x98\x80")));  // beyond the BMP
}

}  // namespace
}  // namespace corvane

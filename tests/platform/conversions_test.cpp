#include <gtest/gtest.h>
#include <QLocale>

#include "ansi_codepage.h"
#include "conversions.h"
#include "platform_error.h"
#include "support/test_helpers.h"
#include "text_file.h"

#include <QFile>
#include <QTemporaryDir>

namespace corvane {
namespace {

using test::LocaleScope;

TEST(Conversions, WholeNumbers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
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
    EXPECT_EQ(strToIntDef("nope", 1), 1);
}

TEST(Conversions, DecimalNumbersFollowTheLocale) {
    EXPECT_EQ(tryStrToFloat(" 1.5 "), 1.5);
    EXPECT_EQ(tryStrToFloat("-2e3"), -2000.0);
    EXPECT_EQ(tryStrToFloat(".5"), 0.5);
    for (const char* bad : {"", ".", "1.2.3", "1,5", "1e", "1,000", "e5", "inf"}) {
        EXPECT_EQ(tryStrToFloat(bad), std::nullopt) << bad;
    }
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(tryStrToFloat("1,5"), 1.5);
    EXPECT_EQ(tryStrToFloat("1.5"), std::nullopt);
}

TEST(Conversions, GeneralFormat) {
    struct Case {
        double value;
        const char* text;
    };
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
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(floatToStr(1.5), QString("1,5"));
}

TEST(AnsiCodePage, RoundTripsAndReplaces) {
    EXPECT_EQ(toAnsi(QString::fromUtf8("\xe2\x82\xac\xc3\xa9")), QByteArray("\x80\xe9"));
    EXPECT_EQ(fromAnsi(QByteArray("\x80\xe9")), QString::fromUtf8("\xe2\x82\xac\xc3\xa9"));
    EXPECT_EQ(toAnsi(QString::fromUtf8("a\xce\xa9\xf0\x9f\x98\x80")), QByteArray("a??"));
    EXPECT_EQ(throughAnsi(QString(60, 'x'), 50).size(), 50);
}

TEST(TextFile, EncodingsAndLineEnds) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString e = QString::fromUtf8("\xc3\xa9");
    EXPECT_EQ(readTextLines(write("u8", "\xEF\xBB\xBF\xC3\xA9\r\nb")), QStringList({e, "b"}));
    EXPECT_EQ(readTextLines(write("ansi", "\xC3\xA9\rb\n")),
              QStringList({QString::fromUtf8("\xc3\x83\xc2\xa9"), "b"}));
    EXPECT_EQ(readTextLines(write("le", QByteArray("\xFF\xFE\xE9\0\n\0b\0", 8))),
              QStringList({e, "b"}));
    EXPECT_EQ(readTextLines(write("be", QByteArray("\xFE\xFF\0\xE9\0\n\0b", 8))),
              QStringList({e, "b"}));
    EXPECT_EQ(readTextLines(write("nul", QByteArray("a\n\nb\0c", 6))), QStringList({"a", "", "b"}));
    EXPECT_THROW(readTextFile(dir.filePath("missing")), PlatformError);
}

}  // namespace
}  // namespace corvane

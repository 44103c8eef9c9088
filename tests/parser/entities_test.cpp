/*
 * Checks DecodeEntities, the HtmlEntities table of named references and the EntityChars map from
 * byte values to characters. Named references are matched exactly and case-sensitively. Numeric
 * ones take a decimal or hexadecimal body of at most three characters in the range 0 to 255 and
 * become the EntityChars character for that code. Anything that breaks these rules is kept as
 * written.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include "html_entities.h"
#include "parsed_items.h"

namespace corvane {
namespace {

TEST(Entities, DecodesReferencesInText) {
    struct Case {
        const char* text;
        const char* decoded;
    };
    // A numeric reference may end at a blank, which is consumed ("&#65 B" gives "AB"), but a named
    // one needs its semicolon. A later "&" restarts the reference, so "&&amp;" decodes only the
    // second. Text produced by decoding is not read again: "&#38;amp;" stays "&amp;".
    const Case cases[] = {
        // named
        {"Fish &amp; Chips", "Fish & Chips"},
        {"&lt;b&gt;", "<b>"},
        {"&quot;q&quot;", "\"q\""},
        {"&amp;lt;", "&lt;"},
        {"&amp;&amp;", "&&"},
        {"&&amp;", "&&"},
        {"&a&amp;", "&a&"},
        {"&eacute;&Eacute;&yuml;&AElig;&szlig;&times;", "éÉÿÆß×"},
        {"&nbsp;", " "},
        {"&AMP;", "&AMP;"},
        {"&apos;", "&apos;"},
        {"&amp x", "&amp x"},
        {"&copy", "&copy"},
        {"a & b", "a & b"},
        {"&x;&;", "&x;&;"},
        // numeric
        {"&#65 B", "AB"},
        {"&#65;&#66;", "AB"},
        {"x&#65;y&#66;z", "xAyBz"},
        {"&#x41;", "A"},
        {"&#X41;", "A"},
        {"&#$41;", "A"},
        {"&#+65;", "A"},
        {"&#0x4;", " "},
        {"&#xff;", "ÿ"},
        {"&#065;", "A"},
        {"&#0;", " "},
        {"&#9;", " "},
        {"&#160;", " "},
        {"&#233;", "é"},
        {"&#128;", "€"},
        {"&#129;", "\xc2\x81"},
        {"&#150;&#153;", "–™"},
        {"&#255;", "ÿ"},
        {"&#38;amp;", "&amp;"},
        {"&#&#65;", "&#A"},
        {"&#65;&", "A&"},
        {"&#x100;", "&#x100;"},
        {"&#x0041;", "&#x0041;"},
        {"&#0065;", "&#0065;"},
        {"&#256;", "&#256;"},
        {"&#300;", "&#300;"},
        {"&#1000;", "&#1000;"},
        {"&#-1;", "&#-1;"},
        {"&#1a;", "&#1a;"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&# ", "&# "},
        {"&#65", "&#65"},
        // nothing to do
        {"", ""},
        {"plain text; no references", "plain text; no references"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeEntities(QString::fromUtf8(c.text)), QString::fromUtf8(c.decoded))
            << c.text;
    }
}

TEST(Entities, NamedTableRowsFollowTheirCodes) {
    const QStringList markup = {"&quot;", "&amp;", "&lt;", "&gt;"};
    const QStringList markupDecimal = {"&#34;", "&#38;", "&#60;", "&#62;"};
    QSet<QString> names;
    // Rows 0 to 3 hold the four markup references. Every later row must map to the next code from
    // 160, so row 4 is &#160; and row 5 is &#161;.
    for (std::size_t row = 0; row < HtmlEntities.size(); ++row) {
        const QString reference = QStringView(HtmlEntities[row].reference).toString();
        const QString decimal = QStringView(HtmlEntities[row].decimal).toString();
        names.insert(reference);
        if (row < 4) {
            EXPECT_EQ(reference, markup[row]);
            EXPECT_EQ(decimal, markupDecimal[row]);
            continue;
        }
        const int code = 160 + static_cast<int>(row - 4);
        EXPECT_EQ(decimal, QStringLiteral("&#%1;").arg(code)) << reference.toStdString();
        EXPECT_TRUE(reference.startsWith('&') && reference.endsWith(';'))
            << reference.toStdString();
        // Decoding a name goes through its decimal form and must land on the EntityChars entry for
        // the same code.
        EXPECT_EQ(DecodeEntities(reference), QString(EntityChars[code])) << reference.toStdString();
    }
    // Names must be distinct, and the test expects 100 of them.
    EXPECT_EQ(names.size(), 100);
}

TEST(Entities, EntityCharsAreWindows1252WithBlanksForControls) {
    struct Case {
        int code;
        char16_t character;
    };
    // Controls 0 to 31 and code 160 come out as blanks. Codes 128 to 159 follow Windows-1252, with
    // its unassigned 129, 141, 143, 144 and 157 kept as the same code.
    const Case cases[] = {
        {0, u' '},     {9, u' '},     {10, u' '},    {13, u' '},    {31, u' '},    {32, u' '},
        {65, u'A'},    {127, 0x007F}, {128, 0x20AC}, {129, 0x0081}, {130, 0x201A}, {141, 0x008D},
        {143, 0x008F}, {144, 0x0090}, {150, 0x2013}, {153, 0x2122}, {157, 0x009D}, {159, 0x0178},
        {160, u' '},   {161, 0x00A1}, {233, 0x00E9}, {255, 0x00FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntityChars[c.code].unicode(), c.character) << c.code;
    }
}

}  // namespace
}  // namespace corvane

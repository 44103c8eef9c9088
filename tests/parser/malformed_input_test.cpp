/*
 * Feeds THyperParse and DecodeEntities random and mutated input from fixed seeds and checks rules
 * that must hold whatever the input. RandomText draws characters from a weighted alphabet, edits a
 * sample project-settings text, or makes random file bytes behind an optional byte-order mark.
 * Parsed items go through expectWellFormedItems. Entity decoding is compared with decodeInPlace,
 * which walks the decoding rules one step at a time. Each test returns at the first failing round,
 * so a fault is reported once, not thousands of times.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "conversions.h"
#include "html_entities.h"
#include "hyper_parse.h"
#include "parsed_items.h"

namespace corvane {
namespace {

// Characters that steer the parser, weighted by repetition, plus a few awkward code units.
const QString kAlphabet = QString::fromUtf16(
                              u"<<<>>>\"\"\"===    &&&###;;;xX!--?/aAbZ0159\r\n\t\x15\x01"
                              u"\u00e9\u20ac\u00a0\uffff") +
                          QChar(0xD800) + QChar(0xDC00);

// A fixed seed makes every run draw the same sequence, so a failing input can be reproduced.
class RandomText {
public:
    explicit RandomText(unsigned seed) : engine_(seed) {}

    // Both bounds are inclusive.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

    QChar character() { return kAlphabet.at(number(0, static_cast<int>(kAlphabet.size()) - 1)); }

    QString text(int maxLength) {
        QString result;
        for (int n = number(0, maxLength); n > 0; --n) result.append(character());
        return result;
    }

    // Applies one to eight random edits: insert a character, remove up to 20 from a position
    // (QString clips a removal at the end), or replace one character when the position lies inside
    // the text.
    QString mutated(QString text) {
        for (int n = number(1, 8); n > 0; --n) {
            const int pos = number(0, static_cast<int>(text.size()));
            switch (number(0, 2)) {
                case 0:
                    text.insert(pos, character());
                    break;
                case 1:
                    text.remove(pos, number(1, 20));
                    break;
                default:
                    if (pos < text.size()) text[pos] = character();
            }
        }
        return text;
    }

    QByteArray bytes(int maxLength) {
        // Files start with no mark, the UTF-8 mark, or the UTF-16 little- or big-endian mark.
        static const QByteArray boms[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
        QByteArray result = boms[number(0, 3)];
        for (int n = number(0, maxLength); n > 0; --n)
            result.append(static_cast<char>(number(0, 255)));
        return result;
    }

private:
    std::mt19937 engine_;
};

// The sample holds entities in attribute values, a comment, a blank after "=", CR LF line ends,
// and references between tags, one of them with an empty hexadecimal body.
const QString kSettings = QStringLiteral(
    "<?xml version=\"1.0\"?>\r\n<BarProject>\r\n  <FilePath FileName=\"/x/a&amp;b.csv\"> "
    "</FilePath>\r\n  <Pages> 3 </Pages>\r\n  <Barcodes>\r\n    <BarRec Name=\"Code\" Page=\"1\" "
    "Left=\"1.5\" Top=\"2\" Right=\"2.25\" Bottom=\"2.75\" Width=\"0.75\" BarFormat=\"22x22\"> "
    "</BarRec>\r\n  </Barcodes>\r\n  <!-- note -->\r\n  <Texts>\r\n    <TextRec Name=\"Code\" "
    "Bottom= \"\" Bold=\"False\"> </TextRec>&#65 &eacute;&#x;\r\n  </Texts>\r\n</BarProject>\r\n");

// What holds for any input: nothing below a blank is kept, tags hold no angle brackets and
// have upper-case names, and every parameter is split at its first "=".
void expectWellFormedItems(const THyperParse& parser, const QString& input) {
    for (qsizetype i = 0; i < parser.Count(); ++i) {
        const THtmlInfo& item = parser.Item(i);
        SCOPED_TRACE(test::describeItem(item).toStdString() + " from " + input.toStdString());
        for (const QChar c : item.Text()) ASSERT_GE(c.unicode(), 32);
        if (!item.IsTag()) {
            EXPECT_EQ(item.ParamCount(), 0);
            EXPECT_TRUE(item.TagName().isEmpty());
            continue;
        }
        EXPECT_FALSE(item.Text().contains('<') || item.Text().contains('>'));
        for (const QChar c : item.TagName()) EXPECT_FALSE(c >= 'a' && c <= 'z');
        if (item.TagName().startsWith(QStringLiteral("!--"))) {
            EXPECT_EQ(item.ParamCount(), 1);
            continue;
        }
        for (qsizetype p = 0; p < item.ParamCount(); ++p) {
            const THtmlParameter param = item.GetParams(p);
            EXPECT_FALSE(param.Param.isEmpty() || param.Param.startsWith(' '));
            EXPECT_EQ(param.Name, param.Param.section('=', 0, 0));
            EXPECT_FALSE(param.Value.contains('"'));
            EXPECT_TRUE(item.Text().contains(param.Param));
        }
    }
}

TEST(MalformedInput, RandomAndMutatedTextsParseWithoutFault) {
    RandomText random(20261217);
    for (int round = 0; round < 4000; ++round) {
        // Odd rounds use pure random text; even rounds use a mutated copy of kSettings that keeps
        // most of its structure.
        const QString input = round % 2 ? random.text(120) : random.mutated(kSettings);
        if (input.isEmpty()) continue;  // an empty text reads the file instead
        THyperParse parser;
        parser.Execute(input);
        expectWellFormedItems(parser, input);
        if (HasFailure()) return;
    }
}

// The decoding rules stepped through literally: the text is rewritten in place and the scan
// moves back to where a reference began.
QString decodeInPlace(QString text) {
    bool inReference = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Any "&" starts a reference anew and drops an unfinished one.
        if (text.at(i) == '&') {
            start = i;
            inReference = true;
        }
        // A reference ends at the first ";" or blank after its "&".
        if (!inReference || (text.at(i) != ';' && text.at(i) != ' ')) continue;
        inReference = false;
        const qsizetype length = i - start + 1;
        const QString reference = text.mid(start, length);
        if (length > 2 && reference.at(1) == '#') {
            // The body lies between "&#" and the terminator. A leading x or X is rewritten to "$",
            // so "&#x41;" and "&#$41;" read alike, and bodies over three characters are refused.
            QString body = reference.mid(2, length - 3);
            if (body.startsWith('x') || body.startsWith('X')) body[0] = '$';
            const std::optional<int> code =
                body.size() <= 3 ? tryStrToInt(body) : std::optional<int>();
            // An out-of-range or unreadable number leaves the text as it is, and the scan resumes
            // after the terminator.
            if (!code || *code < 0 || *code > 255) continue;
            text.replace(start, length, EntityChars[*code]);
            // The next step starts after the decoded character, so that character is never read
            // again: "&#38;amp;" stays "&amp;".
            i = start;
            continue;
        }
        // If no name matches, the scan resumes right after the "&".
        i = start;
        for (const HtmlEntity& entity : HtmlEntities) {
            if (reference == QStringView(entity.reference)) {
                text.replace(start, length, QStringView(entity.decimal).toString());
                // A name is replaced by its decimal reference and the scan restarts at that
                // position, so the next pass decodes the number: "&amp;" becomes "&#38;" and then
                // "&".
                i = start - 1;
                break;
            }
        }
    }
    return text;
}

TEST(MalformedInput, RandomReferencesDecodeAsTheStepwiseRulesSay) {
    RandomText random(4105);
    for (int round = 0; round < 4000; ++round) {
        const QString input = random.text(40);
        const QString decoded = DecodeEntities(input);
        EXPECT_EQ(decoded, decodeInPlace(input)) << input.toStdString();
        // Every rule replaces a reference with something no longer, so decoding never grows the
        // text.
        EXPECT_LE(decoded.size(), input.size()) << input.toStdString();
        if (!input.contains('&')) {
            EXPECT_EQ(decoded, input);
        }
        if (HasFailure()) return;
    }
}

TEST(MalformedInput, RandomFileBytesParseWithoutFault) {
    QTemporaryDir dir;
    const QString path = dir.filePath("random.cvn");
    RandomText random(2102);
    for (int round = 0; round < 300; ++round) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Up to 300 random bytes follow a random mark; the empty text passed to Execute makes the
        // parser read this file.
        file.write(random.bytes(300));
        file.close();
        THyperParse parser;
        parser.SetFileName(path);
        parser.Execute(QString());
        expectWellFormedItems(parser, path);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace corvane

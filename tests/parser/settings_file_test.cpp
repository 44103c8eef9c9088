/*
 * Checks that THyperParse turns one job settings file into the same item list whatever its byte
 * encoding or line break, and how it handles empty files, values holding quotes or angle brackets,
 * and unreadable paths. Each file case writes bytes into a temporary directory through the
 * fixture, then parses them by file name with an empty Execute text. The result is compared
 * against one expected list, which a parse straight from the text must also match. Failures raise
 * PlatformError and leave the items parsed before them in place.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <vector>

#include "ansi_codepage.h"
#include "hyper_parse.h"
#include "parsed_items.h"
#include "platform_error.h"

namespace corvane {
namespace {

// A job settings file line by line, as the program writes it.
const char* const kSettingsLines[] = {
    "<?xml version=\"1.0\"?>",
    "<BarProject>",
    "  <FilePath FileName=\"/x/data.csv\"> </FilePath>",
    "  <DataFields>",
    "    <Field FieldName=\"Code\"></Field>",
    "    <Field FieldName=\"Café\"></Field>",
    "  </DataFields>",
    "  <Pages> 3 </Pages>",
    "  <Barcodes>",
    "    <BarRec Name=\"Code\" Page=\"1\" Left=\"1.5\" Top=\"2\" Right=\"2.25\" Bottom=\"2.75\" "
    "Width=\"0.75\" BarFormat=\"22x22\"> </BarRec>",
    "  </Barcodes>",
    "  <Texts>",
    "    <TextRec Name=\"Café\" Page=\"2\" Left=\"1\" Top=\"1\" Right=\"3\" Bottom= \"\" "
    "Width=\"2\" Font=\"Arial\" FontSize=\"10\" Bold=\"False\"> </TextRec>",
    "  </Texts>",
    "</BarProject>",
};

// Line breaks give no item of their own. An indent of two blanks leaves one blank and four leave
// three, and the single blank after a > gives an empty text item. Leading blanks inside a text are
// dropped, so " 3 " becomes "3 ". In `Bottom= ""` the blank splits the pair into a Bottom
// parameter with no value and a separate `""` token. The trailing ? of the declaration is a
// parameter of its own.
const char* const kSettingsItems[] = {
    "<?XML|?xml version=\"1.0\"?> [version=\"1.0\"|version|1.0] [?|?|]",
    "<BARPROJECT|BarProject>",
    "‹ ›",
    "<FILEPATH|FilePath FileName=\"/x/data.csv\"> [FileName=\"/x/data.csv\"|FileName|/x/data.csv]",
    "‹›",
    "</FILEPATH|/FilePath>",
    "‹ ›",
    "<DATAFIELDS|DataFields>",
    "‹   ›",
    "<FIELD|Field FieldName=\"Code\"> [FieldName=\"Code\"|FieldName|Code]",
    "</FIELD|/Field>",
    "‹   ›",
    "<FIELD|Field FieldName=\"Café\"> [FieldName=\"Café\"|FieldName|Café]",
    "</FIELD|/Field>",
    "‹ ›",
    "</DATAFIELDS|/DataFields>",
    "‹ ›",
    "<PAGES|Pages>",
    "‹3 ›",
    "</PAGES|/Pages>",
    "‹ ›",
    "<BARCODES|Barcodes>",
    "‹   ›",
    "<BARREC|BarRec Name=\"Code\" Page=\"1\" Left=\"1.5\" Top=\"2\" Right=\"2.25\" "
    "Bottom=\"2.75\" Width=\"0.75\" BarFormat=\"22x22\"> [Name=\"Code\"|Name|Code] "
    "[Page=\"1\"|Page|1] [Left=\"1.5\"|Left|1.5] [Top=\"2\"|Top|2] [Right=\"2.25\"|Right|2.25] "
    "[Bottom=\"2.75\"|Bottom|2.75] [Width=\"0.75\"|Width|0.75] "
    "[BarFormat=\"22x22\"|BarFormat|22x22]",
    "‹›",
    "</BARREC|/BarRec>",
    "‹ ›",
    "</BARCODES|/Barcodes>",
    "‹ ›",
    "<TEXTS|Texts>",
    "‹   ›",
    "<TEXTREC|TextRec Name=\"Café\" Page=\"2\" Left=\"1\" Top=\"1\" Right=\"3\" Bottom= \"\" "
    "Width=\"2\" Font=\"Arial\" FontSize=\"10\" Bold=\"False\"> [Name=\"Café\"|Name|Café] "
    "[Page=\"2\"|Page|2] [Left=\"1\"|Left|1] [Top=\"1\"|Top|1] [Right=\"3\"|Right|3] "
    "[Bottom=|Bottom|] [\"\"|\"\"|] [Width=\"2\"|Width|2] [Font=\"Arial\"|Font|Arial] "
    "[FontSize=\"10\"|FontSize|10] [Bold=\"False\"|Bold|False]",
    "‹›",
    "</TEXTREC|/TextRec>",
    "‹ ›",
    "</TEXTS|/Texts>",
    "</BARPROJECT|/BarProject>",
};

// Every line, the last one included, is followed by the given break, so the three line-break cases
// differ only in those characters.
QString settingsText(const QString& lineBreak) {
    QString text;
    for (const char* line : kSettingsLines) text += QString::fromUtf8(line) + lineBreak;
    return text;
}

// Read as UTF-8 so the non-ASCII field name compares equal to what the parser decodes.
QStringList expectedItems() {
    QStringList items;
    for (const char* item : kSettingsItems) items.append(QString::fromUtf8(item));
    return items;
}

QByteArray encode(const QString& text, QStringEncoder::Encoding encoding) {
    // A byte order mark is written ahead of the text, so the file itself shows which encoding it
    // uses.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

class SettingsFile : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes) {
        // Each call takes a new numbered name (job1.cvn, job2.cvn, ...), so cases within one test
        // never overwrite each other. A failed open is recorded, but the path is still returned.
        const QString path = dir.filePath(QStringLiteral("job%1.cvn").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QStringList parseFile(const QString& path) {
        THyperParse parser;
        // With a file name set, an empty Execute text makes the parser read the file's contents
        // instead.
        parser.SetFileName(path);
        parser.Execute(QString());
        return test::describeItems(parser);
    }

    // The temporary directory and every file in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    int files = 0;
};

TEST_F(SettingsFile, ParsesEveryEncodingAndLineBreakAlike) {
    // The Unicode cases use CR LF only, while the ANSI cases also cover bare LF and bare CR.
    const QString crlf = settingsText("\r\n");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"ANSI, CR LF", toAnsi(crlf)},
        {"ANSI, LF", toAnsi(settingsText("\n"))},
        {"ANSI, CR", toAnsi(settingsText("\r"))},
        {"UTF-8", encode(crlf, QStringEncoder::Utf8)},
        {"UTF-16 LE", encode(crlf, QStringEncoder::Utf16LE)},
        {"UTF-16 BE", encode(crlf, QStringEncoder::Utf16BE)},
    };
    for (const Case& c : cases) {
        // The case name goes into the failure message, so it shows which encoding or break went
        // wrong.
        EXPECT_EQ(parseFile(write(c.bytes)), expectedItems()) << c.name;
    }
    // Parsing the same text without a file must give the identical list, so file reading adds
    // nothing of its own.
    THyperParse fromText;
    fromText.Execute(crlf);
    EXPECT_EQ(test::describeItems(fromText), expectedItems());
}

TEST_F(SettingsFile, EmptyFileGivesNoItems) {
    // A file holding only line breaks yields nothing, the same as a file with no bytes.
    EXPECT_TRUE(parseFile(write(QByteArray())).isEmpty());
    EXPECT_TRUE(parseFile(write("\r\n\r\n")).isEmpty());
}

// A quote inside a quoted value closes it early, and a > inside one ends the whole tag.
TEST_F(SettingsFile, ValuesHoldingQuotesOrAngleBracketsCutTheTag) {
    THyperParse parser;
    parser.Execute(
        "    <BarRec Name=\"Co\"de\" Page=\"1\" BarFormat=\"22x22\"> </BarRec>\r\n"
        "    <BarRec Name=\"a>b\" Page=\"1\" Left=\"1,5\"> </BarRec>");
    struct Case {
        qsizetype item;
        const char* param;
        const char* value;
    };
    // Item 0 is the indent text, 1 the first tag, 2 the empty text after it, 3 its closing tag and
    // 4 the next indent. Item 5 is the tag cut at "a>", so it has only Name. FindParamValue gives
    // an empty string for its missing Page and Left, just as for an absent name.
    const Case cases[] = {
        {1, "Name", "Co"}, {1, "Page", "1"}, {1, "BarFormat", "22x22"},
        {5, "Name", "a"},  {5, "Page", ""},  {5, "Left", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parser.Item(c.item).TagName(), "BARREC");
        EXPECT_EQ(parser.Item(c.item).FindParamValue(c.param), c.value) << c.param;
    }
    // The rest of the cut tag, up to the real >, becomes a plain text item.
    EXPECT_EQ(parser.Item(6).Text(), "b\" Page=\"1\" Left=\"1,5\"");
    EXPECT_EQ(parser.Item(7).Text(), "");
    EXPECT_EQ(parser.Item(8).TagName(), "/BARREC");
}

TEST_F(SettingsFile, UnreadableFileRaisesTheFileErrorAndKeepsEarlierItems) {
    // Both a missing file and a directory path must fail.
    for (const QString& fileName : {dir.filePath("missing.cvn"), dir.path()}) {
        THyperParse parser;
        // One item is parsed first to show that the failing read keeps it.
        parser.Execute("<a>");
        parser.SetFileName(fileName);
        try {
            parser.Execute(QString());
            // Reached only when Execute did not throw.
            ADD_FAILURE() << "no error for " << fileName.toStdString();
        } catch (const PlatformError& error) {
            // The error message has to name the file that could not be read.
            EXPECT_TRUE(error.message().contains(fileName)) << error.what();
        }
        EXPECT_EQ(test::describeItems(parser), QStringList({"<A|a>"}));
    }
}

}  // namespace
}  // namespace corvane

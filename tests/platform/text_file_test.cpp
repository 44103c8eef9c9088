/*
 * Tests readTextLines and readTextFile against raw bytes written to files, covering byte-order
 * marks, line ends, stopping at a NUL, and the choice between UTF-8 and Windows-1252 for text
 * without a mark, including texts long enough to be decoded in pieces.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform_error.h"
#include "text_file.h"

namespace corvane {
namespace {

class TextFile : public ::testing::Test {
protected:
    // Gives each call a new numbered file, so the cases never overwrite one another; the QFile
    // closes when this function returns, so the bytes are on disk before the caller reads them.
    QString write(const QByteArray& bytes) {
        QFile file(dir_.filePath(QStringLiteral("file%1.txt").arg(++files_)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

private:
    QTemporaryDir dir_;
    int files_ = 0;
};

TEST_F(TextFile, EncodingsAndLineEnds) {
    const QString e = QString::fromUtf8("\xc3\xa9");
    // The four inputs pair marks and line ends: a UTF-8 mark with CRLF, no mark with a bare CR,
    // and two UTF-16 byte orders; each must give the same two lines.
    EXPECT_EQ(readTextLines(write("\xEF\xBB\xBF\xC3\xA9\r\nb")), QStringList({e, "b"}));
    EXPECT_EQ(readTextLines(write("\xE9\rb\n")), QStringList({e, "b"}));
    EXPECT_EQ(readTextLines(write(QByteArray("\xFF\xFE\xE9\0\n\0b\0", 8))), QStringList({e, "b"}));
    EXPECT_EQ(readTextLines(write(QByteArray("\xFE\xFF\0\xE9\0\n\0b", 8))), QStringList({e, "b"}));
    // An empty line is kept, and reading stops at the NUL, so the text after it is lost.
    EXPECT_EQ(readTextLines(write(QByteArray("a\n\nb\0c", 6))), QStringList({"a", "", "b"}));
    // A file that cannot be opened throws PlatformError; it does not return an empty text.
    EXPECT_THROW(readTextFile(QStringLiteral("/no/such/file.csv")), PlatformError);
}

// Without a mark, bytes that are valid UTF-8 are read as UTF-8, any others as Windows-1252.
TEST_F(TextFile, UnmarkedBytesAreUtf8OnlyWhenValid) {
    // Each case gives a label for the failure message, the raw bytes, and the expected text.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* text;  // UTF-8 of the expected text
    } cases[] = {
        {"UTF-8 name",
         "Jos\xC3\xA9 N\xC3\xBA\xC3\xB1"
         "ez",
         "José Núñez"},
        {"Windows-1252 name",
         "Jos\xE9 N\xFA\xF1"
         "ez",
         "José Núñez"},
        {"plain ASCII", "abc", "abc"},
        {"lone 1252 e-acute", "\xE9", "é"},
        {"the two bytes of 1252 A-tilde copyright: valid UTF-8", "\xC3\xA9", "é"},
        {"1252 euro sign", "\x80", "€"},
        {"UTF-8 euro sign", "\xE2\x82\xAC", "€"},
        {"UTF-8 outside the code page",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xF0\x9F\x98\x80",
         "Łódź 😀"},
        {"lead byte at the end", "a\xC3", "aÃ"},
        {"cut three-byte sequence", "\xE2\x82", "â‚"},
        {"overlong slash", "\xC0\xAF", "À¯"},
        {"encoded surrogate", "\xED\xA0\x80", "í\u00A0€"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "ô\u0090€€"},
        {"valid UTF-8, then a 1252 letter", "\xC3\xA9\xE9", "Ã©é"},
        {"only the bytes before a NUL count", QByteArray("\xC3\xA9\0\xE9", 4), "é"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readTextFile(write(c.bytes)), QString::fromUtf8(c.text)) << c.what;
    }
}

// Long texts are decoded in pieces: a character across a piece's end, and a Windows-1252 byte far
// into the text, are judged as in a short one.
TEST_F(TextFile, LongTextsAreJudgedWhole) {
    // Lengths just under, at and over 65536 put the multi-byte tail across the end of a decoding
    // piece; 200000 puts it far into the text.
    for (const qsizetype ascii : {65533, 65534, 65535, 65536, 200000}) {
        const QByteArray head(ascii, 'a');
        const QString text = QString::fromLatin1(head);
        // A valid UTF-8 tail after a long ASCII head is decoded as UTF-8.
        EXPECT_EQ(readTextFile(write(head + "\xE2\x82\xAC\xC3\xA9")), text + "€é") << ascii;
        // One invalid byte at the very end turns the whole text into Windows-1252, so the valid
        // pair before it is also read as two 1252 letters.
        EXPECT_EQ(readTextFile(write(head + "\xC3\xA9\xE9")), text + "Ã©é") << ascii;
    }
}

}  // namespace
}  // namespace corvane

/*
 * Expands the tilde escapes of the barcode text into the characters the encoders read, and pairs
 * each function codeword with the text that belongs to it. expandTilde walks the input once,
 * writing the result and, through appendFunction, an annotation at the same index. At the end the
 * annotation list matches the result in length and holds an empty string at every other position.
 * groupValue reads the digit groups of ~7 and ~d, and eciCodewords turns the ~7 value into
 * codeword characters.
 */
#include "Datamatrix.h"

#include <algorithm>

namespace corvane {
namespace {

// The decimal value of a group of escape characters: leading blanks skipped, digits read up
// to the first other character (0 when there are none).
int groupValue(const QString& text, qsizetype start, qsizetype length) {
    qsizetype i = start;
    const qsizetype end = start + length;
    while (i < end && text[i] == u' ') ++i;
    // For example, "  42x" gives 42, and a group that starts with a letter gives 0.
    int value = 0;
    for (; i < end && isDigit(text[i].unicode()); ++i)
        value = value * 10 + (text[i].unicode() - 48);
    return value;
}

// The ECI codewords of a value, one character each.
QString eciCodewords(int value) {
    QString codewords;
    // A value of 130 gives 3 / 254 + 128 = 128 and 3 % 254 + 1 = 4; a value of 20000 leaves a
    // remainder of 3617 and gives 192, 15 and 62.
    if (value <= 126) {
        codewords += QChar(value + 1);
    } else if (value <= 16382) {
        codewords += QChar((value - 127) / 254 + 128);
        codewords += QChar((value - 127) % 254 + 1);
    } else {
        const int rest = value - 16383;
        codewords += QChar(rest / 64516 + 192);
        codewords += QChar((rest / 254) % 254 + 1);
        codewords += QChar(rest % 254 + 1);
    }
    return codewords;
}

}  // namespace

QString TDatamatrix::expandTilde(const QString& code, EscapeAnnotations& escapeAnnotations) {
    QString expanded;
    expanded.reserve(code.size());
    escapeAnnotations.clear();
    const auto appendFunction = [&](int codeword, QString annotation) {
        // Growing the list to the new length places the annotation at the index the codeword is
        // about to take, with empty strings before it.
        escapeAnnotations.resize(expanded.size() + 1);
        escapeAnnotations.back() = std::move(annotation);
        expanded += QChar(codeword);
    };
    const qsizetype length = code.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = code[i];
        // A tilde that ends the text stays a tilde.
        if (c != u'~' || i + 1 == length) {
            expanded += c;
            ++i;
            continue;
        }
        const char16_t e = code[i + 1].unicode();
        const qsizetype following = length - (i + 2);
        const qsizetype at = expanded.size();
        qsizetype escapeLength = 2;
        // ~@ to ~Z become control codes 0 to 26, so ~A gives 1.
        if (e >= 64 && e <= 90) {
            expanded += QChar(e - 64);
        } else if (e == u'~') {
            expanded += u'~';
        } else if (e == u'1') {
            // FNC1 counts as a function character only at output positions 0, 1, 4 and 5; anywhere
            // else it becomes character 29.
            if (at == 0 || at == 1 || at == 4 || at == 5)
                appendFunction(CW_FNC1, QStringLiteral(" "));
            else
                expanded += QChar(29);
        } else if (e == u'2' && following >= 4) {
            // The three characters after "~2" become the annotation.
            appendFunction(CW_STRUCTURED_APPEND, code.mid(i + 2, 3));
            escapeLength = 5;
        } else if (e == u'3' && at == 0) {
            appendFunction(CW_READER_PROGRAMMING, QStringLiteral(" "));
        } else if (e == u'5' && at == 0) {
            appendFunction(CW_MACRO05, QStringLiteral(" "));
        } else if (e == u'6' && at == 0) {
            appendFunction(CW_MACRO06, QStringLiteral(" "));
        } else if (e == u'7' && following >= 7) {
            // The six characters after "~7" are read as the ECI number.
            appendFunction(CW_ECI, eciCodewords(groupValue(code, i + 2, 6)));
            escapeLength = 8;
        } else if (e == u'd' && following >= 3) {
            // The three characters are read as a decimal and capped at 255: "~d065" gives 65 and
            // "~d300" gives 255.
            expanded += QChar(std::min(groupValue(code, i + 2, 3), 255));
            escapeLength = 5;
        } else {
            // No escape: the tilde is dropped and e is read as an ordinary character.
            escapeLength = 1;
        }
        i += escapeLength;
    }
    // Pads the list to the result's length, since characters after the last function codeword
    // added none.
    escapeAnnotations.resize(expanded.size());
    return expanded;
}

}  // namespace corvane

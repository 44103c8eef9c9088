/*
 * Upper-cases and compares text with only the 26 ASCII letters folded, so other characters,
 * accented ones included, keep their case and must match exactly.
 */
#include "ascii_case.h"

namespace corvane {
namespace {

char16_t upperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c;
}

}  // namespace

QString asciiUpper(QString text) {
    for (QChar& c : text) c = QChar(upperAscii(c.unicode()));
    return text;
}

bool asciiCaseEqual(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (upperAscii(a.at(i).unicode()) != upperAscii(b.at(i).unicode())) return false;
    }
    return true;
}

}  // namespace corvane

/*
 * Replaces HTML character references in text with single characters of the ANSI codepage.
 * DecodeEntities scans once, collecting each reference from its "&" up to a ";" or a blank.
 * decodeReference sends "&#" bodies to numericReferenceCode and looks other references up in
 * HtmlEntities, whose decimal form is then parsed the same way. EntityChars maps the resulting
 * code 0..255 to its character, and a reference that does not decode is copied unchanged.
 */
#include "html_entities.h"

#include <QByteArray>
#include <optional>

#include "ansi_codepage.h"
#include "conversions.h"

namespace corvane {

// Names for codes 34, 38, 60, 62 and 160 to 255, matched exactly and with case. A named reference
// ended by a blank never matches, since every name here ends in ";".
const std::array<HtmlEntity, 100> HtmlEntities = {{
    {u"&quot;", u"&#34;"},    {u"&amp;", u"&#38;"},     {u"&lt;", u"&#60;"},
    {u"&gt;", u"&#62;"},      {u"&nbsp;", u"&#160;"},   {u"&iexcl;", u"&#161;"},
    {u"&cent;", u"&#162;"},   {u"&pound;", u"&#163;"},  {u"&curren;", u"&#164;"},
    {u"&yen;", u"&#165;"},    {u"&brvbar;", u"&#166;"}, {u"&sect;", u"&#167;"},
    {u"&uml;", u"&#168;"},    {u"&copy;", u"&#169;"},   {u"&ordf;", u"&#170;"},
    {u"&laquo;", u"&#171;"},  {u"&not;", u"&#172;"},    {u"&shy;", u"&#173;"},
    {u"&reg;", u"&#174;"},    {u"&macr;", u"&#175;"},   {u"&deg;", u"&#176;"},
    {u"&plusmn;", u"&#177;"}, {u"&sup2;", u"&#178;"},   {u"&sup3;", u"&#179;"},
    {u"&acute;", u"&#180;"},  {u"&micro;", u"&#181;"},  {u"&para;", u"&#182;"},
    {u"&middot;", u"&#183;"}, {u"&cedil;", u"&#184;"},  {u"&sup1;", u"&#185;"},
    {u"&ordm;", u"&#186;"},   {u"&raquo;", u"&#187;"},  {u"&frac14;", u"&#188;"},
    {u"&frac12;", u"&#189;"}, {u"&frac34;", u"&#190;"}, {u"&iquest;", u"&#191;"},
    {u"&Agrave;", u"&#192;"}, {u"&Aacute;", u"&#193;"}, {u"&Acirc;", u"&#194;"},
    {u"&Atilde;", u"&#195;"}, {u"&Auml;", u"&#196;"},   {u"&Aring;", u"&#197;"},
    {u"&AElig;", u"&#198;"},  {u"&Ccedil;", u"&#199;"}, {u"&Egrave;", u"&#200;"},
    {u"&Eacute;", u"&#201;"}, {u"&Ecirc;", u"&#202;"},  {u"&Euml;", u"&#203;"},
    {u"&Igrave;", u"&#204;"}, {u"&Iacute;", u"&#205;"}, {u"&Icirc;", u"&#206;"},
    {u"&Iuml;", u"&#207;"},   {u"&ETH;", u"&#208;"},    {u"&Ntilde;", u"&#209;"},
    {u"&Ograve;", u"&#210;"}, {u"&Oacute;", u"&#211;"}, {u"&Ocirc;", u"&#212;"},
    {u"&Otilde;", u"&#213;"}, {u"&Ouml;", u"&#214;"},   {u"&times;", u"&#215;"},
    {u"&Oslash;", u"&#216;"}, {u"&Ugrave;", u"&#217;"}, {u"&Uacute;", u"&#218;"},
    {u"&Ucirc;", u"&#219;"},  {u"&Uuml;", u"&#220;"},   {u"&Yacute;", u"&#221;"},
    {u"&THORN;", u"&#222;"},  {u"&szlig;", u"&#223;"},  {u"&agrave;", u"&#224;"},
    {u"&aacute;", u"&#225;"}, {u"&acirc;", u"&#226;"},  {u"&atilde;", u"&#227;"},
    {u"&auml;", u"&#228;"},   {u"&aring;", u"&#229;"},  {u"&aelig;", u"&#230;"},
    {u"&ccedil;", u"&#231;"}, {u"&egrave;", u"&#232;"}, {u"&eacute;", u"&#233;"},
    {u"&ecirc;", u"&#234;"},  {u"&euml;", u"&#235;"},   {u"&igrave;", u"&#236;"},
    {u"&iacute;", u"&#237;"}, {u"&icirc;", u"&#238;"},  {u"&iuml;", u"&#239;"},
    {u"&eth;", u"&#240;"},    {u"&ntilde;", u"&#241;"}, {u"&ograve;", u"&#242;"},
    {u"&oacute;", u"&#243;"}, {u"&ocirc;", u"&#244;"},  {u"&otilde;", u"&#245;"},
    {u"&ouml;", u"&#246;"},   {u"&divide;", u"&#247;"}, {u"&oslash;", u"&#248;"},
    {u"&ugrave;", u"&#249;"}, {u"&uacute;", u"&#250;"}, {u"&ucirc;", u"&#251;"},
    {u"&uuml;", u"&#252;"},   {u"&yacute;", u"&#253;"}, {u"&thorn;", u"&#254;"},
    {u"&yuml;", u"&#255;"},
}};

// Built at start-up by decoding every byte through the ANSI codepage; codes under 32 and code 160
// map to a plain space, so "&#10;" and "&nbsp;" both give " ".
const std::array<QChar, 256> EntityChars = [] {
    std::array<QChar, 256> chars;
    QByteArray bytes(256, '\0');
    for (int code = 0; code < 256; ++code) bytes[code] = static_cast<char>(code);
    const QString decoded = fromAnsi(bytes);
    for (int code = 0; code < 256; ++code) {
        chars[code] = code < 32 || code == 160 ? QChar(' ') : decoded.at(code);
    }
    return chars;
}();

namespace {

// The body of "&#...;" as a code 0..255: at most three characters in the whole-number syntax,
// an "x" marker read as "$".
std::optional<int> numericReferenceCode(QString body) {
    if (body.isEmpty()) return std::nullopt;
    // The marker counts toward the three-character limit: "x41" passes as "$41", while "x041" and
    // "0255" are refused.
    if (body.at(0) == QChar('x') || body.at(0) == QChar('X')) body[0] = QChar('$');
    if (body.size() > 3) return std::nullopt;
    const std::optional<int> code = tryStrToInt(body);
    if (!code || *code < 0 || *code > 255) return std::nullopt;
    return code;
}

// A named reference becomes its decimal form, which is then read as a numeric one.
std::optional<int> namedReferenceCode(QStringView reference) {
    for (const HtmlEntity& entity : HtmlEntities) {
        if (reference == QStringView(entity.reference)) {
            const QStringView decimal(entity.decimal);
            // "&#34;" has length 5, so mid(2, 2) keeps "34".
            return numericReferenceCode(decimal.mid(2, decimal.size() - 3).toString());
        }
    }
    return std::nullopt;
}

// A whole reference, "&" to its terminator (";" or a blank, which goes with it).
std::optional<QChar> decodeReference(QStringView reference) {
    // The body drops "&#" and the terminator, so "&#65;" and "&#65 " both give "65", and the blank
    // is consumed with the reference.
    const std::optional<int> code =
        reference.size() > 2 && reference.at(1) == QChar('#')
            ? numericReferenceCode(reference.mid(2, reference.size() - 3).toString())
            : namedReferenceCode(reference);
    if (!code) return std::nullopt;
    return EntityChars[*code];
}

}  // namespace

// One pass that writes the result apart from the input, so a replaced character is never
// looked at again and a text full of references still takes linear time.
QString DecodeEntities(const QString& text) {
    // Text without "&" is returned as given.
    if (!text.contains(QChar('&'))) return text;
    QString decoded;
    decoded.reserve(text.size());
    qsizetype start = -1;  // where the open reference's "&" stands
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QChar('&')) {
            // A new "&" while a reference is open copies the open part unchanged and starts again
            // here, so "a&b&lt;" gives "a&b<".
            if (start >= 0) decoded.append(QStringView(text).mid(start, i - start));
            start = i;
        }
        if (start < 0) {
            decoded.append(c);
        } else if (c == QChar(';') || c == QChar(' ')) {
            const QStringView reference = QStringView(text).mid(start, i - start + 1);
            const std::optional<QChar> character = decodeReference(reference);
            if (character)
                decoded.append(*character);
            else
                decoded.append(reference);
            start = -1;
        }
    }
    // A reference with no terminator is copied as it stands, so "AT&T" is unchanged.
    if (start >= 0) decoded.append(QStringView(text).mid(start));
    return decoded;
}

}  // namespace corvane

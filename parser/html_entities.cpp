#include "html_entities.h"

#include <QByteArray>
#include <optional>

#include "ansi_codepage.h"
#include "conversions.h"

namespace corvane {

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
    if (body.at(0) == QChar('x') || body.at(0) == QChar('X')) body[0] = QChar('$');
    if (body.size() > 3) return std::nullopt;
    const std::optional<int> code = tryStrToInt(body);
    if (!code || *code < 0 || *code > 255) return std::nullopt;
    return code;
}

const HtmlEntity* findNamedReference(QStringView reference) {
    for (const HtmlEntity& entity : HtmlEntities) {
        if (reference == QStringView(entity.reference)) return &entity;
    }
    return nullptr;
}

}  // namespace

QString DecodeEntities(QString text) {
    bool inReference = false;
    qsizetype start = 0;  // where the open reference's "&" stands
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QChar('&')) {
            start = i;
            inReference = true;
        }
        if (!inReference || (c != QChar(';') && c != QChar(' '))) continue;
        inReference = false;
        const qsizetype length = i - start + 1;  // "&", body and terminator
        const QStringView reference = QStringView(text).mid(start, length);
        if (length > 2 && reference.at(1) == QChar('#')) {
            const std::optional<int> code =
                numericReferenceCode(reference.mid(2, length - 3).toString());
            if (!code) continue;
            text.replace(start, length, EntityChars[*code]);
            i = start;  // the character put in is not looked at again
        } else if (const HtmlEntity* entity = findNamedReference(reference)) {
            text.replace(start, length, QStringView(entity->decimal).toString());
            i = start - 1;  // the decimal form is decoded next
        } else {
            i = start;  // go on after the "&"
        }
    }
    return text;
}

}  // namespace corvane

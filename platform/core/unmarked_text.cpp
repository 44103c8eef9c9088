#include "unmarked_text.h"

#include <QStringDecoder>

namespace corvane {

QByteArray bytesBeforeNul(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

// Decodes piece by piece, so that a text in another encoding is given up early.
std::optional<QString> fromValidUtf8(QByteArrayView bytes) {
    constexpr qsizetype kPiece = 1 << 16;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text;
    text.reserve(bytes.size());
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = qMin(start + kPiece, bytes.size());
        // A piece ends before a character's continuation bytes, not among them.
        while (end < bytes.size() && end > start && (uchar(bytes[end]) & 0xC0) == 0x80) --end;
        if (end == start) end = qMin(start + kPiece, bytes.size());  // not UTF-8 anyway
        text += utf8.decode(bytes.sliced(start, end - start));
        if (utf8.hasError()) return std::nullopt;
        start = end;
    }
    return text;
}

}  // namespace corvane

#include "text_file.h"

#include <QFile>
#include <QStringDecoder>
#include <optional>

#include "ansi_codepage.h"
#include "platform_error.h"

namespace corvane {
namespace {

// UTF-8 decoding of valid UTF-8; nothing once a byte sequence is not. Decodes piece by piece, so
// that a text in another encoding is given up early.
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

// Without a mark: UTF-8 when the bytes that are read (those before a NUL) are valid UTF-8, as a
// Linux desktop writes its files; the ANSI code page otherwise. Plain ASCII reads alike either
// way, and a Windows-1252 text with accented letters is practically never valid UTF-8.
QString decodeUnmarked(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray read = nul < 0 ? bytes : bytes.left(nul);
    if (std::optional<QString> text = fromValidUtf8(read)) return *text;
    return fromAnsi(read);
}

QString decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    return decodeUnmarked(bytes);
}

}  // namespace

QString readTextFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw PlatformError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw PlatformError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    }
    QString text = decode(bytes);
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
    return text;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QChar('\r') && c != QChar('\n')) continue;
        lines.append(text.mid(start, i - start));
        if (c == QChar('\r') && i + 1 < n && text.at(i + 1) == QChar('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

QStringList readTextLines(const QString& fileName) {
    return splitLines(readTextFile(fileName));
}

}  // namespace corvane

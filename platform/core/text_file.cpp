#include "text_file.h"

#include <QFile>
#include <QStringDecoder>
#include <optional>

#include "ansi_codepage.h"
#include "platform_error.h"
#include "unmarked_text.h"

namespace corvane {
namespace {

// Without a mark: UTF-8 when the bytes that are read (those before a NUL) are valid UTF-8, as a
// Linux desktop writes its files; the ANSI code page otherwise. Plain ASCII reads alike either
// way, and a Windows-1252 text with accented letters is practically never valid UTF-8.
QString decodeUnmarked(const QByteArray& bytes) {
    const QByteArray read = bytesBeforeNul(bytes);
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

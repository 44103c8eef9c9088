#pragma once

// Header-only, so that the benchmarks merge over the same pages as the tests.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace corvane::test {

// A framed page of at most `lines` lines of small text as an office scanner gives it at
// `dotsPerInch`: 1-bit, every pixel black or white, no smoothing.
inline QImage scannedTextPage(QSize pixels, int dotsPerInch, int lines) {
    QImage grey(pixels, QImage::Format_Grayscale8);
    grey.fill(Qt::white);
    {
        QPainter painter(&grey);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(9 * dotsPerInch / 72);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QStringList words = {
            QStringLiteral("invoice"),   QStringLiteral("customer"), QStringLiteral("delivery"),
            QStringLiteral("the"),       QStringLiteral("of"),       QStringLiteral("payment"),
            QStringLiteral("12.50"),     QStringLiteral("account"),  QStringLiteral("and"),
            QStringLiteral("signature"), QStringLiteral("No."),      QStringLiteral("2026"),
        };
        QRandomGenerator random(5);
        const int margin = dotsPerInch * 3 / 4;
        const int lineHeight = 12 * dotsPerInch / 72;
        const int bottom =
            int(std::min<qint64>(pixels.height() - margin, margin + qint64(lines) * lineHeight));
        for (int y = margin; y < bottom; y += lineHeight) {
            QString line;
            while (line.size() < 100) line += words[random.bounded(int(words.size()))] + ' ';
            painter.drawText(margin, y, line);
        }
        painter.drawRect(margin / 2, margin / 2, pixels.width() - margin, pixels.height() - margin);
    }
    return grey.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

// A halftone photograph in a 1-bit scan: smooth shades diffused into black and white dots, the
// worst case for anything that follows runs of pixels.
inline QImage ditheredPhotoPage(QSize pixels) {
    QImage grey(pixels, QImage::Format_Grayscale8);
    for (int y = 0; y < pixels.height(); ++y) {
        uchar* line = grey.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x)
            line[x] = uchar(128 + 100 * std::sin(x / 150.0) * std::cos(y / 110.0));
    }
    return grey.convertToFormat(QImage::Format_Mono, Qt::DiffuseDither);
}

// The same pixels in 8-bit grey, with one pixel grey, so that no reader takes it for black and
// white.
inline QImage asGreyWithOneGreyPixel(const QImage& page) {
    QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    grey.setPixel(0, 0, 128);
    return grey;
}

}  // namespace corvane::test

#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace corvane {

// Widths in pixels of many short texts in one font, such as the titles of thousands of columns.
// Shaping each text costs far more than adding up the advances of its characters, which is
// what it does for Latin text (the sum leaves out kerning, a pixel or so); text of other
// scripts, with combining marks or beyond the basic plane is shaped.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : metrics_(font) {}

    int width(const QString& text);

private:
    QFontMetricsF metrics_;
    QHash<char16_t, qreal> advances_;
};

}  // namespace corvane

#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace corvane {

// Widths of many short texts in one font, such as the titles of thousands of columns. Shaping
// each text costs far more than adding up the advances of its characters, which is what it
// does for plain characters; the sum leaves out kerning, so it is at most a little wider.
// Texts with combining marks or surrogates are shaped.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : metrics_(font) {}

    int width(const QString& text);

private:
    QFontMetricsF metrics_;
    QHash<char16_t, qreal> advances_;
};

}  // namespace corvane

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>

#include "support/qt_app.h"
#include "text_widths.h"

namespace corvane {
namespace {

// A column title measured the quick way is never narrower than the title as drawn (which would
// cut it), and wider by no more than its kerning.
TEST(TextWidths, WidthsAreThoseOfTheDrawnText) {
    test::qtApp();
    QFont font(QStringLiteral("Liberation Sans"), 8);
    const QFontMetricsF metrics(font);
    TextWidths widths(font);
    const char16_t* texts[] = {
        u"Name",
        u"AVATAR Tower",            // kerning pairs
        u"Stra\u00DFe \u20AC 1,5",  // the code page's letters beyond ASCII
        u"",
        u"e\u0301t\u0065\u0301",            // combining accents
        u"\u0645\u0631\u062D\u0628\u0627",  // joined letters
        u"\U0001D49C",                      // beyond the basic plane
    };
    for (const char16_t* text : texts) {
        const QString title = QString::fromUtf16(text);
        const int drawn = static_cast<int>(std::ceil(metrics.horizontalAdvance(title)));
        const int quick = widths.width(title);
        EXPECT_GE(quick, drawn) << title.toStdString();
        EXPECT_LE(quick, drawn + title.size() / 2) << title.toStdString();  // kerning
    }
}

}  // namespace
}  // namespace corvane

/*
 * Builds the font names the text editor lists, from the font database.
 */
#include "font_list.h"

#include <QFontDatabase>
#include <algorithm>

namespace corvane {

QStringList screenFontNames() {
    QStringList names = QFontDatabase::families();
    names.append(QStringLiteral("Default"));
    // Stable, so names equal but for case keep the database's order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    names.removeIf([](const QString& name) { return name.startsWith(QChar('@')); });
    return names;
}

}  // namespace corvane

/*
 * Makes status text by putting the page number wherever "%p" appears.
 */
#include "report_settings.h"

namespace corvane {

QString formatReportStatus(const QString& format, int page) {
    QString text = format;
    return text.replace(QStringLiteral("%p"), QString::number(page));
}

}  // namespace corvane

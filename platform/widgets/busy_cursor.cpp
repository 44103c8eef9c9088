/*
 * Sets the wait cursor as an application override on construction and restores it on destruction.
 */
#include "busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace corvane {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace corvane

/*
 * Creates the test program's one QApplication lazily and never deletes it; argc and argv are
 * static because QApplication keeps referring to them.
 */
#include "qt_app.h"

#include <QApplication>

namespace corvane::test {

QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "corvane_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace corvane::test

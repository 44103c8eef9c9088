#pragma once

#include <QApplication>

namespace corvane::bench {

// The benchmark program's application object, on the offscreen platform unless one is set.
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "corvane_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

}  // namespace corvane::bench

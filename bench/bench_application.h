#pragma once

#include <QApplication>

#include "pdf_reader_process.h"

namespace corvane::bench {

// The benchmark program's application object, on the offscreen platform unless one is set, and
// the PDF reader of this build.
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "corvane_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    PdfReaderProcess::setProgram(QStringLiteral(CORVANE_PDF_READER));
    return app;
}

}  // namespace corvane::bench

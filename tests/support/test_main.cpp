#include <gtest/gtest.h>

#include <clocale>

#include "pdf_reader_process.h"

// The program's QApplication takes the C library's locale from the environment; so do the tests,
// also those that never create one, so that a run under a comma-decimal locale meets what users
// meet.
int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // The tests live apart from the program, and so from the PDF reader beside it.
    corvane::PdfReaderProcess::setProgram(QStringLiteral(CORVANE_PDF_READER));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

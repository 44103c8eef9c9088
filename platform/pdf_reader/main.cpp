// The PDF reader process: PDF files come from other people, and poppler's drawing can crash or
// hang on a damaged one. Apart from the program, that ends this process alone.
#include <QGuiApplication>

#include <csignal>

#include <malloc.h>

#include <sys/prctl.h>

#include "pdf_reader_service.h"

int main(int argc, char* argv[]) {
    // Gone with the program that started it, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Every page takes images of some megabytes: kept in the heap once freed, the next page
    // reuses their memory instead of having the system clear it again.
    mallopt(M_MMAP_THRESHOLD, 512 << 20);
    mallopt(M_TRIM_THRESHOLD, 1024 << 20);
    // Text is drawn with Qt's fonts, which need an application object, but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication application(argc, argv);
    corvane::pdf_reader::PdfReaderService service;
    service.serve(0);
    return 0;
}

/*
 * Renders up to the first four pages of each PDF in the folder named by DUMP_DIR and saves each as
 * out-NAME-PAGE.png beside it, printing the time each page took or the PlatformError text. Without
 * DUMP_DIR the test is skipped.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include "uPdfUtils.h"
#include "platform_error.h"
#include "support/qt_app.h"
namespace corvane {
TEST(ZZDump, Dump) {
    test::qtApp();
    const QString dir = qEnvironmentVariable("DUMP_DIR");
    if (dir.isEmpty()) GTEST_SKIP();
    for (const QString& name : QDir(dir).entryList({"*.pdf"})) {
        const int n = std::min(GetPdfPageCount(dir + "/" + name), 4);
        for (int p = 1; p <= n; ++p) {
            QElapsedTimer t; t.start();
            try {
                const QImage image = RenderPdfPage(dir + "/" + name, p);
                printf("%s p%d %lld ms\n", qPrintable(name), p, t.elapsed());
                image.save(dir + "/out-" + QString(name).replace(".pdf", "") + QString("-%1.png").arg(p));
            } catch (const PlatformError& e) { printf("%s p%d error %s\n", qPrintable(name), p, e.what()); }
        }
    }
}
}

// The merge print of a 3-page Letter source for many records, written to a PDF file: time,
// peak memory and the size of the file, which must hold each source page image once.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <utility>

#include "bench_application.h"
#include "fmBarMain.h"
#include "report_base.h"
#include "report_output.h"

namespace {

using namespace corvane;
using bench::application;

// A source page that does not compress to nothing: a gradient, a grid and some text.
void writeSource(const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 72 DPI painter units are points, so the Letter page is 612 by 792, the rectangle filled
    // below.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) writer.newPage();
        QLinearGradient gradient(0, 0, 612, 792);
        gradient.setColorAt(0, QColor(255, 250, 235));
        // The blue end of the gradient drops by 10 per page (240, 230, 220), so no two source
        // pages are identical.
        gradient.setColorAt(1, QColor(215, 230, 250 - page * 10));
        painter.fillRect(QRectF(0, 0, 612, 792), gradient);
        painter.setPen(QColor(120, 120, 160));
        for (int x = 36; x < 612; x += 24) painter.drawLine(x, 400, x, 760);
        painter.setFont(QFont(QStringLiteral("Liberation Serif"), 11));
        for (int line = 0; line < 20; ++line) {
            painter.drawText(QPointF(54, 90 + line * 14),
                             QStringLiteral("Page %1, line %2: the form text that every record "
                                            "gets under its barcodes and texts.")
                                 .arg(page)
                                 .arg(line + 1));
        }
    }
}

QString writeRecords(const QString& path, int records) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("Serial,Name,Code\r\n");
    for (int i = 1; i <= records; ++i) {
        // Both %1 markers take the padded number, so record 7 reads "SN-000007,Customer
        // 000007,ORDER000007-LINE-7". The line suffix is i % 97, so record 100 ends in "LINE-3".
        file.write(QStringLiteral("SN-%1,Customer %1,ORDER%1-LINE-%2\r\n")
                       .arg(i, 6, 10, QChar('0'))
                       .arg(i % 97)
                       .toLatin1());
    }
    return path;
}

// Every value goes in as text through QVariant::toString, so 6.5 becomes "6.5" and the Bold flags
// become "true" or "false". Each placement is one appended and posted row.
void appendPlacement(DataSet& table, const std::vector<std::pair<const char*, QVariant>>& values) {
    table.append();
    for (const auto& [field, value] : values)
        table.fieldByName(field).setAsString(value.toString());
    table.post();
}

void addPlacements(TfrmBCMain& window) {
    // Each of the three pages gets the Code symbol at 22x22 in the 1-inch square 6.5..7.5 by
    // 0.5..1.5, and the Name text, bold only on page 1.
    for (int page = 1; page <= 3; ++page) {
        appendPlacement(window.cdsBars, {{"Name", "Code"},
                                         {"Page", page},
                                         {"Left", 6.5},
                                         {"Top", 0.5},
                                         {"Right", 7.5},
                                         {"Bottom", 1.5},
                                         {"Width", 1.0},
                                         {"BarFormat", "22x22"}});
        appendPlacement(window.cdsTexts, {{"Name", "Name"},
                                          {"Page", page},
                                          {"Left", 0.75},
                                          {"Top", 1.0},
                                          {"Width", 3.0},
                                          {"Font", "Arial"},
                                          {"FontSize", 12},
                                          {"Bold", page == 1}});
    }
    // A single 16x16 Serial symbol, on page 1 only.
    appendPlacement(window.cdsBars, {{"Name", "Serial"},
                                     {"Page", 1},
                                     {"Left", 0.75},
                                     {"Top", 9.0},
                                     {"Right", 1.75},
                                     {"Bottom", 10.0},
                                     {"Width", 1.0},
                                     {"BarFormat", "16x16"}});
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // This is the process's high-water mark, so it includes setup and any run made before it in
    // the same process.
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

struct Output {
    int pages = 0;
    qint64 bytes = 0;
};
// The 1-record run fills this in and the 1000-record run reads it, so it relies on Arg(1) running
// first. If that run is filtered out, pages stays 0 and KB_per_added_page is not reported.
Output oneRecordOutput;

// What the job component does for a file destination, without its dialogs.
void BM_MergePrintToPdf(benchmark::State& state) {
    application();
    const int records = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString source = dir.filePath("source.pdf");
    const QString target = dir.filePath("merged.pdf");
    writeSource(source);
    TfrmBCMain window;
    window.LoadDataFile(writeRecords(dir.filePath("records.csv"), records));
    addPlacements(window);
    // The merge print draws each record over the pages of this file.
    window.odPDFFileName = source;

    Output output;
    for (auto _ : state) {
        // Each pass records into a fresh Letter-sized list (8.5 by 11 inches) in the filer's
        // stream mode.
        ReportDisplayList pages(QSizeF(8.5, 11), window.RvSystem2.settings.SystemFiler.StreamMode);
        BaseReport report(pages);
        // Rewinding makes every pass print all records from the first.
        window.cdsData.first();
        window.RvSystem2Print(report);
        writeReportPdf(pages, target, {}, 1200, window.RvSystem2.settings.SystemPrinter.Title);
        // Only the last pass is kept; with Iterations(1) there is just one.
        output = {pages.pageCount(), QFileInfo(target).size()};
    }
    if (records == 1) oneRecordOutput = output;
    state.counters["pages"] = output.pages;
    state.counters["pdf_MB"] = output.bytes / 1e6;
    state.counters["peak_rss_MB"] = peakMegabytes();
    if (records > 1 && oneRecordOutput.pages > 0) {
        // For example, if 1 record gives 3 pages and 1000 records give 3000, the extra bytes are
        // shared over 2997 pages.
        state.counters["KB_per_added_page"] = (output.bytes - oneRecordOutput.bytes) / 1024.0 /
                                              (output.pages - oneRecordOutput.pages);
    }
}

BENCHMARK(BM_MergePrintToPdf)
    ->Arg(1)
    ->Arg(1000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

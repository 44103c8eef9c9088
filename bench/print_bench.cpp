// The plain print and the merge print of many records, written to a PDF file as the job
// component does for a file destination: pages per second, CPU seconds per page, peak memory,
// the memory the recorded pages hold and the bytes each page adds to the file; processor time
// includes the PDF reader process's, whose peak memory is counted on its own. The merge runs over
// sources of a few to thousands of pages. Run one job per process (--benchmark_filter) for a peak
// memory of that job alone. Scanned sources, one 1-bit page of text or of a dithered photo, are
// merged beside the same pixels in 8-bit grey.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <utility>

#include "bench_application.h"
#include "fmBarMain.h"
#include "report_base.h"
#include "report_output.h"
#include "support/hand_written_pdf.h"
#include "support/reader_processes.h"
#include "support/scanned_pages.h"

namespace {

using namespace corvane;
using bench::application;

// A photograph's stand-in: smooth colour fields with grain, which compresses as badly.
QImage photo() {
    QImage image(900, 600, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb(int(120 + 90 * std::sin(x / 70.0)) + grain / 2,
                           int(110 + 80 * std::cos(y / 50.0)) + grain / 3,
                           int(100 + 60 * std::sin((x + y) / 90.0)) + grain / 4);
        }
    }
    return image;
}

// A source with form text, a grid and a photo on every page. A grid of hairlines (0.25 point),
// as form designers draw, makes every page one that Splash draws.
void writeSource(const QString& path, int pages, bool hairlines) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    const QImage picture = photo();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) writer.newPage();
        QLinearGradient gradient(0, 0, 612, 792);
        gradient.setColorAt(0, QColor(255, 250, 235));
        gradient.setColorAt(1, QColor(215, 230, 250 - page % 8 * 10));
        painter.fillRect(QRectF(0, 0, 612, 792), gradient);
        painter.drawImage(QRectF(300, 420, 270, 180), picture);
        painter.setPen(QPen(QColor(120, 120, 160), hairlines ? 0.25 : 1));
        for (int x = 36; x < 612; x += 24) painter.drawLine(x, 620, x, 760);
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

// One scanned page, as 1-bit or as the same pixels in 8-bit grey.
enum class Scan { Text1Bit, TextGrey, Dither1Bit, DitherGrey };

void writeScannedSource(const QString& path, Scan scan, int pages) {
    const bool text = scan == Scan::Text1Bit || scan == Scan::TextGrey;
    // A4 text, a Letter photograph, both at 200 DPI.
    const QImage oneBit = text ? test::scannedTextPage(QSize(1654, 2339), 200, INT_MAX)
                               : test::ditheredPhotoPage(QSize(1700, 2200));
    const bool grey = scan == Scan::TextGrey || scan == Scan::DitherGrey;
    test::writeImagePagePdf(path, grey ? test::asGreyWithOneGreyPixel(oneBit) : oneBit,
                            text ? QSizeF(595.28, 841.89) : QSizeF(612, 792), pages);
}

QString writeRecords(const QString& path, int records) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("Serial,Name,Code,City\r\n");
    for (int i = 1; i <= records; ++i) {
        file.write(QStringLiteral("SN-%1,Customer %1,ORDER%1-LN-%2,Town %3\r\n")
                       .arg(i, 6, 10, QChar('0'))
                       .arg(i % 97, 2, 10, QChar('0'))
                       .arg(i % 13)
                       .toLatin1());
    }
    return path;
}

void appendPlacement(DataSet& table, const std::vector<std::pair<const char*, QVariant>>& values) {
    table.append();
    for (const auto& [field, value] : values)
        table.fieldByName(field).setAsString(value.toString());
    table.post();
}

// On each page: a 22x22 symbol of the 20-character Code in a 1-inch square, a 16x16 symbol of
// the Serial in 0.75 inch and three texts.
void addPlacements(TfrmBCMain& window, int pages) {
    for (int page = 1; page <= pages; ++page) {
        appendPlacement(window.cdsBars, {{"Name", "Code"},
                                         {"Page", page},
                                         {"Left", 6.5},
                                         {"Top", 0.5},
                                         {"Right", 7.5},
                                         {"Bottom", 1.5},
                                         {"Width", 1.0},
                                         {"BarFormat", "22x22"}});
        appendPlacement(window.cdsBars, {{"Name", "Serial"},
                                         {"Page", page},
                                         {"Left", 0.75},
                                         {"Top", 9.0},
                                         {"Right", 1.5},
                                         {"Bottom", 9.75},
                                         {"Width", 0.75},
                                         {"BarFormat", "16x16"}});
        const char* columns[] = {"Name", "Serial", "City"};
        for (int i = 0; i < 3; ++i) {
            appendPlacement(window.cdsTexts, {{"Name", columns[i]},
                                              {"Page", page},
                                              {"Left", 0.75},
                                              {"Top", 1.0 + i * 0.3},
                                              {"Width", 3.0},
                                              {"Font", "Arial"},
                                              {"FontSize", 12},
                                              {"Bold", i == 0}});
        }
    }
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// This process's and its PDF reader's, which reads and draws the source's pages.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    double total = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    for (const pid_t reader : test::readerProcesses()) total += test::processorSeconds(reader);
    return total;
}

double readerPeakMegabytes() {
    double peak = 0;
    for (const pid_t reader : test::readerProcesses()) {
        QFile status(QStringLiteral("/proc/%1/status").arg(reader));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peak = std::max(peak, line.mid(6).trimmed().split(' ')[0].toDouble() / 1024);
    }
    return peak;
}

// Heap in use, large blocks (which malloc maps on their own) included.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

enum class Job { Plain, Merge, MergeScan };

void runJob(benchmark::State& state, Job job) {
    application();
    const int records = static_cast<int>(state.range(0));
    const int sourcePages = job == Job::Merge       ? static_cast<int>(state.range(1))
                            : job == Job::MergeScan ? static_cast<int>(state.range(2))
                                                    : 1;
    QTemporaryDir dir;
    const QString source = dir.filePath("source.pdf");
    const QString target = dir.filePath("printed.pdf");
    TfrmBCMain window;
    window.LoadDataFile(writeRecords(dir.filePath("records.csv"), records));
    addPlacements(window, sourcePages);
    if (job == Job::Merge) writeSource(source, sourcePages, state.range(2) != 0);
    if (job == Job::MergeScan) writeScannedSource(source, Scan(state.range(1)), sourcePages);
    if (job != Job::Plain) window.odPDFFileName = source;
    ReportSystem& system = job == Job::Plain ? window.RvSystem1 : window.RvSystem2;

    int pageCount = 0;
    double heldBytes = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = cpuSeconds();
        const std::size_t heapBefore = heapInUse();
        ReportDisplayList pages(QSizeF(8.5, 11), system.settings.SystemFiler.StreamMode);
        {
            BaseReport report(pages);
            window.cdsData.first();
            if (job == Job::Plain) {
                window.RvSystem1BeforePrint();
                window.RvSystem1Print(report);
            } else {
                window.RvSystem2Print(report);
            }
        }
        heldBytes = double(heapInUse()) - double(heapBefore);
        writeReportPdf(pages, target, {}, 1200, system.settings.SystemPrinter.Title);
        pageCount = pages.pageCount();
        cpu = cpuSeconds() - cpuBefore;
    }
    state.counters["pages"] = pageCount;
    state.counters["pages_per_s"] = benchmark::Counter(pageCount, benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_page"] = cpu * 1000 / pageCount;
    state.counters["peak_rss_MB"] = peakMegabytes();
    state.counters["reader_peak_rss_MB"] = readerPeakMegabytes();
    state.counters["held_KB_per_page"] = heldBytes / 1024 / pageCount;
    state.counters["pdf_KB_per_page"] = QFileInfo(target).size() / 1024.0 / pageCount;
}

void BM_PlainPrintToPdf(benchmark::State& state) {
    runJob(state, Job::Plain);
}

void BM_MergePrintToPdf(benchmark::State& state) {
    runJob(state, Job::Merge);
}

void BM_MergeScannedPageToPdf(benchmark::State& state) {
    runJob(state, Job::MergeScan);
}

BENCHMARK(BM_PlainPrintToPdf)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
// Records, source pages, hairlines.
BENCHMARK(BM_MergePrintToPdf)
    ->Args({1000, 3, 0})
    ->Args({10000, 3, 0})
    ->Args({2, 3, 0})
    ->Args({2, 100, 0})
    ->Args({2, 100, 1})
    ->Args({2, 600, 0})
    ->Args({2, 600, 1})
    ->Args({2, 2000, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
// Records, scanned page (Scan: 1-bit text, grey text, 1-bit dither, grey dither), source pages.
BENCHMARK(BM_MergeScannedPageToPdf)
    ->ArgsProduct({{50, 1000, 10000}, {0, 1, 2, 3}, {1}})
    ->ArgsProduct({{2}, {0, 1, 2, 3}, {300}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

// Opening a data file of many columns or many rows: the import on its own tables (headless) and
// the same file opened through the shown window's "Clear Current Settings" command, grids
// painted. The window should take at most about twice the headless time.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>

#include "bench_application.h"
#include "data_file_import.h"
#include "fmBarMain.h"

namespace {

using namespace corvane;
using bench::application;

// A header of named columns and rows of short values.
QString writeCsv(const QTemporaryDir& dir, int columns, int rows) {
    const QString path = dir.filePath(QStringLiteral("data_%1x%2.csv").arg(columns).arg(rows));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    QByteArray line;
    for (int column = 0; column < columns; ++column)
        line += (column ? "," : "") + QByteArray("Column") + QByteArray::number(column + 1);
    file.write(line + "\r\n");
    for (int row = 0; row < rows; ++row) {
        line.clear();
        for (int column = 0; column < columns; ++column)
            line += (column ? "," : "") + QByteArray::number(row * 7 + column);
        file.write(line + "\r\n");
    }
    return path;
}

// Freed memory stays with the process, so that neither side pays for getting it back from the
// system at each run (the window's own allocations would keep it for one side only).
void keepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest; big blocks come from the heap, too
}

void reportFile(benchmark::State& state) {
    state.counters["columns"] = static_cast<double>(state.range(0));
    state.counters["rows"] = static_cast<double>(state.range(1));
}

void BM_ImportHeadless(benchmark::State& state) {
    application();
    keepFreedMemory();
    QTemporaryDir dir;
    const QString path =
        writeCsv(dir, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        auto fields = std::make_unique<DataSet>(QStringLiteral("cdsFields"));
        fields->addFieldDef({QStringLiteral("Name"), FieldKind::Text, 50});
        fields->addFieldDef({QStringLiteral("Sample"), FieldKind::Text, 100});
        fields->createDataSet();
        auto data = std::make_unique<DataSet>(QStringLiteral("cdsData"));
        LoadDataFile(*fields, *data, path);
        SetDataColumnWidths(*fields, *data);
        FillSampleValues(*fields, *data);
        benchmark::DoNotOptimize(data->recordCount());

        state.PauseTiming();  // the window's tables, too, outlive its timing
        data.reset();
        fields.reset();
        state.ResumeTiming();
    }
    reportFile(state);
}

// The file dialog's answer: the benchmark's file.
class ChosenFile final : public DialogSeam {
public:
    explicit ChosenFile(QString path) : path_(std::move(path)) { setDialogs(this); }
    ~ChosenFile() override { setDialogs(nullptr); }
    ChosenFile(const ChosenFile&) = delete;
    ChosenFile& operator=(const ChosenFile&) = delete;

    MessageResult message(QWidget*, const MessageRequest&) override { return MessageResult::Ok; }
    QString openFileName(QWidget*, const FileRequest&) override { return path_; }
    QString saveFileName(QWidget*, const FileRequest&) override { return {}; }
    int exec(QDialog&) override { return 0; }

private:
    QString path_;
};

void BM_OpenThroughWindow(benchmark::State& state) {
    QApplication& app = application();
    keepFreedMemory();
    QTemporaryDir dir;
    const ChosenFile chosen(
        writeCsv(dir, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TfrmBCMain>();
        window->show();
        app.processEvents();
        state.ResumeTiming();

        window->ClearCurrentSettings1->trigger();
        window->repaint();
        app.processEvents();  // what the open left queued, then the grids painted anew
        app.processEvents();

        state.PauseTiming();
        benchmark::DoNotOptimize(window->cdsData.recordCount());
        window.reset();
        app.processEvents();
        state.ResumeTiming();
    }
    reportFile(state);
}

// Other programs share the machine: the fastest of a few runs is the one to compare.
void fileSizes(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(5)->ReportAggregatesOnly()->ComputeStatistics(
        "min", [](const auto& runs) { return *std::min_element(runs.begin(), runs.end()); });
    bench->ArgNames({"columns", "rows"});
    for (int columns : {1000, 4000, 20000, 100000}) bench->Args({columns, 1});
    for (int rows : {100000, 1000000}) bench->Args({5, rows});
}

BENCHMARK(BM_ImportHeadless)
    ->Apply(fileSizes)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThroughWindow)
    ->Apply(fileSizes)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

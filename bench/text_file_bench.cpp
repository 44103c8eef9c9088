#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "ansi_codepage.h"
#include "text_file.h"

namespace corvane {
namespace {

// A data file of about 16 MB: records with accented names, in the encoding the argument names.
enum Encoding { kWindows1252, kUtf8, kAscii };

QByteArray dataFile(Encoding encoding) {
    const QString record =
        encoding == kAscii ? QStringLiteral("A-%1,Jose Nunez,Koln,0.75\r\n")
                           : QStringLiteral("A-%1,Jos\u00e9 N\u00fa\u00f1ez,K\u00f6ln,0.75\r\n");
    QString text = QStringLiteral("Code,Name,City,Width\r\n");
    for (int row = 0; text.size() < (16 << 20); ++row) text += record.arg(row);
    return encoding == kUtf8 ? text.toUtf8() : toAnsi(text);
}

void readDataFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data.csv");
    const QByteArray bytes = dataFile(static_cast<Encoding>(state.range(0)));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    for (auto _ : state) benchmark::DoNotOptimize(readTextFile(path).size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(readDataFile)
    ->ArgName("windows1252_utf8_ascii")
    ->DenseRange(kWindows1252, kAscii)
    ->Unit(benchmark::kMillisecond);

// The code-page decoding alone, which is all a file without a mark cost before UTF-8 was tried.
void decodeAnsiOnly(benchmark::State& state) {
    const QByteArray bytes = dataFile(kWindows1252);
    for (auto _ : state) benchmark::DoNotOptimize(fromAnsi(bytes).size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(decodeAnsiOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane

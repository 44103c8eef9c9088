/*
 * Times the settings-file parser on about 1 MiB of placements, both read from a file and given as
 * text, and times the entity decoder on a text of references only. Each benchmark reports a byte
 * rate.
 */
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "ansi_codepage.h"
#include "html_entities.h"
#include "hyper_parse.h"
#include "pending_messages.h"

namespace corvane {
namespace {

// A settings file as the program writes it, with enough placements to pass `bytes`.
QString settingsText(qsizetype bytes) {
    QString text = QStringLiteral(
        "<?xml version=\"1.0\"?>\r\n<BarProject>\r\n  <FilePath FileName=\"/x/data.csv\"> "
        "</FilePath>\r\n  <DataFields>\r\n    <Field FieldName=\"Code\"></Field>\r\n  "
        "</DataFields>\r\n  <Pages> 3 </Pages>\r\n  <Barcodes>\r\n");
    // Pairs of placements are added until the size passes bytes, so the text ends up a little
    // longer. Pages cycle through 1 to 9.
    for (int row = 0; text.size() < bytes; ++row) {
        text += QStringLiteral(
                    "    <BarRec Name=\"Code\" Page=\"%1\" Left=\"1.5\" Top=\"2\" Right=\"2.25\" "
                    "Bottom=\"2.75\" Width=\"0.75\" BarFormat=\"22x22\"> </BarRec>\r\n"
                    "    <TextRec Name=\"Caf&eacute;\" Page=\"%1\" Left=\"1\" Top=\"1\" "
                    "Right=\"3\" Bottom= \"\" Width=\"2\" Font=\"Arial\" FontSize=\"10\" "
                    "Bold=\"False\"> </TextRec>\r\n")
                    .arg(row % 9 + 1);
    }
    return text + QStringLiteral("  </Barcodes>\r\n</BarProject>\r\n");
}

void parseFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("job.cvn");
    // The file holds the toAnsi bytes and the rate counts those bytes. parseText counts QString
    // characters instead.
    const QByteArray bytes = toAnsi(settingsText(state.range(0)));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    // The application's hook runs after every character; an empty one measures the call itself.
    setPendingMessagesHook([] {});
    for (auto _ : state) {
        THyperParse parser;
        parser.SetFileName(path);
        parser.Execute(QString());
        benchmark::DoNotOptimize(parser.Count());
    }
    // The hook is cleared so that later benchmarks run without it.
    setPendingMessagesHook(nullptr);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(parseFile)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void parseText(benchmark::State& state) {
    const QString text = settingsText(state.range(0));
    for (auto _ : state) {
        THyperParse parser;
        parser.Execute(text);
        benchmark::DoNotOptimize(parser.Count());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(parseText)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A text item made of nothing but references: each one shortens the text.
void decodeReferences(benchmark::State& state) {
    QString text;
    while (text.size() < state.range(0)) text += QStringLiteral("&amp;&#65;&eacute; &#x;");
    for (auto _ : state) benchmark::DoNotOptimize(DecodeEntities(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(decodeReferences)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane

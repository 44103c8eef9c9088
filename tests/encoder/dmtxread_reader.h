#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

namespace corvane::test {

inline bool hasDmtxread() {
    return !QStandardPaths::findExecutable("dmtxread").isEmpty();
}

// What libdmtx's reader (dmtx-utils) reads from the image, with error correction off so that
// any misplaced codeword shows; nullopt when the reader cannot be run.
inline std::optional<QByteArray> readWithDmtxread(const QImage& image) {
    const QString reader = QStandardPaths::findExecutable("dmtxread");
    QTemporaryDir dir;
    if (reader.isEmpty() || !dir.isValid()) return std::nullopt;
    const QString file = dir.filePath("symbol.png");
    if (!image.save(file)) return std::nullopt;
    QProcess process;
    process.start(reader, {"-N1", "-C", "0", file});
    if (!process.waitForFinished(60000)) return std::nullopt;
    return process.readAllStandardOutput();
}

}  // namespace corvane::test

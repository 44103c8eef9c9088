#pragma once

// Header-only, so that the benchmarks count the reader's work as the tests find the reader.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace corvane::test {

// The PDF reader processes this one started: the children of its threads with the reader's name
// (cut to the 15 characters the kernel keeps).
inline std::vector<pid_t> readerProcesses() {
    std::vector<pid_t> readers;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs)) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& pid : children.readAll().split(' ')) {
            QFile name(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(pid)));
            if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("corvane-pdf-rea"))
                readers.push_back(pid.toInt());
        }
    }
    return readers;
}

// The processor seconds a process has used, user and system.
inline double processorSeconds(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    // After the name in parentheses: state, then 10 fields before utime and stime.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace corvane::test

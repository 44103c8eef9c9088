#pragma once

#include <QIODevice>
#include <QTemporaryFile>
#include <memory>

#include "report_settings.h"

namespace corvane {

// A stream of the report's pages: a buffer in memory, or an unbuffered temporary file, so that
// a write that fails is known at once. Raises PlatformError when the file cannot be made.
std::unique_ptr<QIODevice> openReportStream(ReportStreamMode mode);
// The unbuffered temporary file of the temporary-file mode.
std::unique_ptr<QTemporaryFile> openReportTemporaryFile();

// Writes the bytes at the position. Raises PlatformError naming the temporary folder and the
// system's reason when they cannot all be written.
void writeReportBytes(QIODevice& device, qint64 position, const char* data, qint64 size);

}  // namespace corvane

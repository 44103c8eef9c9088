/*
 * Opens the devices that hold a report's pages and writes bytes into them at given positions,
 * turning any failure into a PlatformError with a readable reason. opened opens both buffers and
 * temporary files read-write and unbuffered. writeReportBytes seeks, then writes in a loop until
 * all bytes are in; when it falls short it asks reasonOf for the device's or the system's words
 * and folderOf for a folder to name.
 */
#include "report_stream_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <system_error>

#include "platform_error.h"

namespace corvane {
namespace {

// The device's words for the error when it set one, else the system's for the failed call.
QString reasonOf(const QIODevice& device, int systemError) {
    // Only a file device carries a specific error code. For a buffer, or an unspecified file
    // error, a nonzero errno from the failed call gives the reason instead.
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    const bool deviceKnows = file && file->error() != QFileDevice::NoError &&
                             file->error() != QFileDevice::UnspecifiedError;
    if (!deviceKnows && systemError != 0)
        return QString::fromLocal8Bit(std::generic_category().message(systemError));
    return device.errorString();
}

// Empty for a buffer, which picks the message that names no folder.
QString folderOf(const QIODevice& device) {
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file ? QDir::toNativeSeparators(QFileInfo(file->fileName()).absolutePath()) : QString();
}

template <typename Device>
std::unique_ptr<Device> opened(std::unique_ptr<Device> device) {
    QIODevice& io = *device;  // a temporary file opens with a mode only as a device
    if (!io.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw PlatformError(
            QStringLiteral("Cannot create the report's temporary file in the folder \"%1\": %2")
                .arg(QDir::toNativeSeparators(QDir::tempPath()), device->errorString()));
    return device;
}

}  // namespace

std::unique_ptr<QIODevice> openReportStream(ReportStreamMode mode) {
    if (mode == ReportStreamMode::smTempFile) return openReportTemporaryFile();
    return opened(std::make_unique<QBuffer>());
}

std::unique_ptr<QTemporaryFile> openReportTemporaryFile() {
    return opened(std::make_unique<QTemporaryFile>());
}

void writeReportBytes(QIODevice& device, qint64 position, const char* data, qint64 size) {
    qint64 written = 0;
    // Cleared before the seek, so a seek that fails leaves only its own error.
    errno = 0;
    if (device.seek(position)) {
        // A write cut short sets no error; the write of the rest gives the reason.
        while (written < size) {
            // Cleared again before each write, so the errno read after the loop belongs to the
            // last call.
            errno = 0;
            const qint64 count = device.write(data + written, size - written);
            // A count of zero or less means no progress, and looping again would never end.
            if (count <= 0) break;
            written += count;
        }
    }
    if (written == size) return;
    const QString reason = reasonOf(device, errno);
    const QString folder = folderOf(device);
    if (folder.isEmpty())
        throw PlatformError(QStringLiteral("Cannot write the report's pages: %1").arg(reason));
    throw PlatformError(
        QStringLiteral("Cannot write the report's pages to the temporary folder \"%1\": %2")
            .arg(folder, reason));
}

}  // namespace corvane

/*
 * Runs one reader program at a time as a child process joined by a Unix socket pair, and moves
 * request and reply bytes over that socket with non-blocking calls bounded by a deadline. Each
 * start and each stop bumps a generation counter, which documents compare to learn that the reader
 * holding their ids is gone. A timeout, a closed socket or an I/O error kills the reader. Its pid
 * is kept until a non-blocking wait reaps it, and the next ensureRunning() starts a fresh one.
 */
#include "pdf_reader_process.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform_error.h"

// The reader inherits the program's environment.
extern char** environ;

namespace corvane {
namespace {

QString& programPath() {
    static QString path;
    return path;
}

QString readerProgram() {
    if (!programPath().isEmpty()) return programPath();
    // Without setProgram(), the reader is looked for next to the application's executable.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/corvane-pdf-reader");
}

}  // namespace

PdfReaderProcess& PdfReaderProcess::instance() {
    // A function-local static: its destructor kills a reader still running when static objects are
    // destroyed.
    static PdfReaderProcess reader;
    return reader;
}

PdfReaderProcess::~PdfReaderProcess() {
    stop();
}

void PdfReaderProcess::setProgram(const QString& path) {
    programPath() = path;
}

void PdfReaderProcess::ensureRunning() {
    if (pid_ > 0) return;
    reapStopped();
    int ends[2];
    // Close-on-exec keeps the program's end out of the child; dup2 to 0 and 1 gives the child
    // copies without the flag.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw PlatformError(QStringLiteral("Cannot start the PDF reader: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno))));
    // The reader's end becomes its standard input and output; the program's end stays here.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    const QByteArray program = QFile::encodeName(readerProgram());
    char* const argv[] = {const_cast<char*>(program.constData()), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        throw PlatformError(
            QStringLiteral("Cannot start the PDF reader \"%1\": %2")
                .arg(readerProgram(), QString::fromLocal8Bit(std::strerror(failed))));
    }
    pid_ = pid;
    socket_ = ends[0];
    // Documents opened by the previous reader see the new number and open their files again.
    ++generation_;
}

void PdfReaderProcess::stop() {
    if (pid_ > 0) {
        ::close(socket_);
        ::kill(pid_, SIGKILL);
        // Kept for reapStopped(), so that the killed process is reaped once it is gone.
        stopped_.push_back(pid_);
        pid_ = -1;
        socket_ = -1;
        ++generation_;
    }
    reapStopped();
}

void PdfReaderProcess::reapStopped() {
    // A process stuck on a hung file system dies only when the kernel lets it: reaped when gone,
    // never waited for.
    std::erase_if(stopped_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool PdfReaderProcess::waitFor(short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) return false;
        pollfd wanted{socket_, events, 0};
        // The cast cuts milliseconds down, so one more is added to avoid waking just short of the
        // deadline and polling again at once. Each wait is capped at 60 s, and the loop works out
        // again what is left.
        const int ready = ::poll(&wanted, 1, int(std::min<long long>(left.count() + 1, 60'000)));
        // POLLHUP and POLLERR count as ready too; the send or recv that follows then fails and
        // stops the reader.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

bool PdfReaderProcess::pump(short events, std::size_t size,
                            const std::function<ssize_t(std::size_t done, std::size_t left)>& step,
                            std::chrono::steady_clock::time_point deadline) {
    if (pid_ <= 0) return false;
    std::size_t done = 0;
    while (done < size) {
        if (!waitFor(events, deadline)) {
            stop();
            return false;
        }
        const ssize_t moved = step(done, size - done);
        // After poll, MSG_DONTWAIT may still find nothing to move; the step is then tried again
        // after the next wait.
        if (moved < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Zero bytes means the reader closed its end. That and any other error stop the reader, so
        // the next read starts on a new stream.
        if (moved <= 0) {
            stop();
            return false;
        }
        done += std::size_t(moved);
    }
    return true;
}

bool PdfReaderProcess::exchange(const void* request, std::size_t requestSize, void* reply,
                                std::size_t replySize,
                                std::chrono::steady_clock::time_point deadline) {
    const auto* out = static_cast<const char*>(request);
    const bool sent = pump(
        POLLOUT, requestSize,
        [&](std::size_t done, std::size_t left) {
            // MSG_NOSIGNAL turns a write to a dead reader into an error instead of a SIGPIPE for
            // the program.
            return ::send(socket_, out + done, left, MSG_NOSIGNAL | MSG_DONTWAIT);
        },
        deadline);
    return sent && readMore(reply, replySize, deadline);
}

bool PdfReaderProcess::readMore(void* reply, std::size_t replySize,
                                std::chrono::steady_clock::time_point deadline) {
    auto* in = static_cast<char*>(reply);
    return pump(
        POLLIN, replySize,
        [&](std::size_t done, std::size_t left) {
            return ::recv(socket_, in + done, left, MSG_DONTWAIT);
        },
        deadline);
}

}  // namespace corvane

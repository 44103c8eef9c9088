#pragma once

#include <sys/types.h>
#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace corvane {

// The program's PDF reader process, started when first needed and again after it has been
// stopped. A request's whole exchange either ends within its deadline or stops the process; a
// process that crashed is found out the same way. Used from one thread.
class PdfReaderProcess {
public:
    // The one reader of this program.
    static PdfReaderProcess& instance();
    ~PdfReaderProcess();

    // Where the reader program is: beside this program unless set.
    static void setProgram(const QString& path);

    // Changes whenever a process starts or stops, so that a document knows whether the process
    // that holds it still runs.
    int generation() const { return generation_; }
    // Starts the process when none runs; throws PlatformError when it cannot be started.
    void ensureRunning();

    // One exchange: sends the request, then reads exactly `replySize` bytes of the reply into
    // `reply`, all before `deadline`. Anything else (too slow, the process gone) stops the
    // process and gives false.
    bool exchange(const void* request, std::size_t requestSize, void* reply, std::size_t replySize,
                  std::chrono::steady_clock::time_point deadline);
    // Reads more of the reply of the exchange that is still open, under the same rules.
    bool readMore(void* reply, std::size_t replySize,
                  std::chrono::steady_clock::time_point deadline);
    // Stops the process; the documents it held are lost.
    void stop();

private:
    PdfReaderProcess() = default;
    void reapStopped();
    bool waitFor(short events, std::chrono::steady_clock::time_point deadline);
    // Moves `size` bytes through the socket, a step at a time, each step once the socket is
    // ready for `events`; anything but progress before the deadline stops the process.
    bool pump(short events, std::size_t size,
              const std::function<ssize_t(std::size_t done, std::size_t left)>& step,
              std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int socket_ = -1;
    int generation_ = 0;
    std::vector<pid_t> stopped_;  // killed, but not yet gone: a process in the kernel's hands
};

}  // namespace corvane

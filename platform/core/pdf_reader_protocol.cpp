/*
 * Blocking helpers that move a whole buffer through a descriptor, retrying after partial transfers
 * and after interruption by a signal.
 */
#include "pdf_reader_protocol.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace corvane::pdf_reader {

bool readAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        // End of stream (zero) or any error other than EINTR gives false before the count is
        // reached, leaving the bytes read so far in the buffer.
        if (got <= 0) return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // A socket: no SIGPIPE when the other end has gone.
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= std::size_t(sent);
    }
    return true;
}

}  // namespace corvane::pdf_reader

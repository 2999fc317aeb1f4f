#include "console/files/file_writes.h"

#include <poll.h>

#include <cerrno>

namespace vantori {
namespace {

// Waits until `fd` takes bytes again. The program must never hang on a
// reader that stopped reading, and a signal must end the wait: poll returns
// EINTR on any signal, and the wait is bounded for one that slipped in just
// before it.
int WaitForRoom(int fd) {
  pollfd ready{fd, POLLOUT, 0};
  const int result = poll(&ready, 1, kStalledWriteMs);
  if (result < 0) return errno;
  if (result == 0) return ETIMEDOUT;
  return 0;
}

}  // namespace

int WriteAll(const FileCalls& calls, int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    const int error = errno;
    if (error != EAGAIN && error != EWOULDBLOCK) return error;
    if (const int waited = WaitForRoom(fd); waited != 0) return waited;
  }
  return 0;
}

}  // namespace vantori

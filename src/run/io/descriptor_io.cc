#include "run/io/descriptor_io.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <cstdlib>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace wvp {
namespace {

// Windows counts in unsigned int; larger pieces go in turns.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;

long writeOnce(int descriptor, const char* data, std::size_t size) {
#ifdef _WIN32
  _doserrno = 0;
  const long written = _write(descriptor, data, static_cast<unsigned>(size));
  // The C library calls a pipe whose reader has gone an invalid argument; the system's own error
  // says what it is (Wine gives the last one).
  if (written < 0 && (_doserrno == ERROR_NO_DATA || _doserrno == ERROR_BROKEN_PIPE ||
                      _doserrno == ERROR_PIPE_NOT_CONNECTED)) {
    errno = EPIPE;
  }
  return written;
#else
  return ::write(descriptor, data, size);
#endif
}

long readOnce(int descriptor, char* data, std::size_t size) {
#ifdef _WIN32
  return _read(descriptor, data, static_cast<unsigned>(size));
#else
  return ::read(descriptor, data, size);
#endif
}

// Whether the failed read or write is to be repeated: after a signal at once, on a descriptor
// that is not ready yet (someone made it non-blocking) once it is. Waiting takes no time of its
// own, so the input of a slow writer and the output to a slow reader arrive in full.
bool repeatAfter(int error, int descriptor, bool output) {
  if (error == EINTR) return true;
#ifdef _WIN32
  static_cast<void>(descriptor);
  static_cast<void>(output);
  return false;
#else
  if (error != EAGAIN && error != EWOULDBLOCK) return false;
  pollfd ready{descriptor, static_cast<short>(output ? POLLOUT : POLLIN), 0};
  for (;;) {
    if (::poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) {
      errno = error;
      return false;
    }
  }
#endif
}

}  // namespace

long writeSome(int descriptor, const char* data, std::size_t size) {
  for (;;) {
    const long written = writeOnce(descriptor, data, std::min(size, kMostAtOnce));
    if (written >= 0 || !repeatAfter(errno, descriptor, true)) return written;
  }
}

int writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const long written = writeSome(descriptor, bytes.data(), bytes.size());
    if (written < 0) return errno;
    if (written == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

long readSome(int descriptor, char* data, std::size_t size) {
  if (size > kMostAtOnce) size = kMostAtOnce;
  for (;;) {
    const long got = readOnce(descriptor, data, size);
    if (got >= 0 || !repeatAfter(errno, descriptor, false)) return got;
  }
}

}  // namespace wvp

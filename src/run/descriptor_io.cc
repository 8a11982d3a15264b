#include "run/descriptor_io.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace wvp {
namespace {

// Windows counts in unsigned int; larger pieces go in turns.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;

long writeSome(int descriptor, const char* data, std::size_t size) {
#ifdef _WIN32
  return _write(descriptor, data, static_cast<unsigned>(size));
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

int writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const long written = writeSome(descriptor, bytes.data(), std::min(bytes.size(), kMostAtOnce));
    if (written < 0) {
      if (repeatAfter(errno, descriptor, true)) continue;
      return errno;
    }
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

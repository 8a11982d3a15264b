#include "run/descriptor_io.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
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

}  // namespace

int writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const long written = writeSome(descriptor, bytes.data(), std::min(bytes.size(), kMostAtOnce));
    if (written < 0) {
      if (errno == EINTR) continue;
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
#ifdef _WIN32
    const long got = _read(descriptor, data, static_cast<unsigned>(size));
#else
    const long got = ::read(descriptor, data, size);
#endif
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace wvp

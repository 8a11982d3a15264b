#include "run/descriptor_io.h"

#include <cerrno>

namespace wvp {
namespace descriptor_detail {

int writeRest(int descriptor, std::string_view bytes, long written) {
  for (;;) {
    if (written < 0) {
      if (errno != EINTR) return errno;
    } else if (written == 0) {
      return EIO;
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      if (bytes.empty()) return 0;
    }
    written = writeSome(descriptor, bytes.data(), bytes.size());
  }
}

}  // namespace descriptor_detail

long readSome(int descriptor, char* data, std::size_t size) {
  if (size > descriptor_detail::kMostAtOnce) size = descriptor_detail::kMostAtOnce;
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

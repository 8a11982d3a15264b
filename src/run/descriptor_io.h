// Reading and writing file descriptors, the same on POSIX systems and on Windows.
#ifndef WERKSVERBUNDPLAN_RUN_DESCRIPTOR_IO_H_
#define WERKSVERBUNDPLAN_RUN_DESCRIPTOR_IO_H_

#include <cstddef>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace wvp {

namespace descriptor_detail {

// Windows counts in unsigned int; larger pieces go in turns.
inline constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;

inline long writeSome(int descriptor, const char* data, std::size_t size) {
  if (size > kMostAtOnce) size = kMostAtOnce;
#ifdef _WIN32
  return _write(descriptor, data, static_cast<unsigned>(size));
#else
  return ::write(descriptor, data, size);
#endif
}

// What is left after a first write that took `written` (or failed with -1).
int writeRest(int descriptor, std::string_view bytes, long written);

}  // namespace descriptor_detail

// Writes all of `bytes`; returns 0, or the errno value of the write that failed. Inline, since
// every line of the dialogue and every record comes this way and one write nearly always
// takes everything.
inline int writeAll(int descriptor, std::string_view bytes) {
  const long written = descriptor_detail::writeSome(descriptor, bytes.data(), bytes.size());
  if (written == static_cast<long>(bytes.size())) return 0;
  return descriptor_detail::writeRest(descriptor, bytes, written);
}

// Reads at most `size` bytes; returns how many, 0 at the end, or -1 with errno set.
long readSome(int descriptor, char* data, std::size_t size);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_DESCRIPTOR_IO_H_

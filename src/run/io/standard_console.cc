#include "run/io/standard_console.h"

#include <cerrno>

#include "run/io/descriptor_io.h"

namespace wvp {

// The reads and writes repeat after a signal and wait on a descriptor that is not ready yet;
// every other error is passed on. Nothing is kept between reads: the console's own buffer holds
// what it has not consumed.
ReadResult StandardConsoleDevice::read(char* buffer, std::size_t size, const InputRequest&) {
  const long got = readSome(0, buffer, size);
  if (got < 0) return {0, errno};
  return {static_cast<std::size_t>(got), 0};
}

int StandardConsoleDevice::writeOutput(std::string_view bytes) {
  if (outputClosed_) return EBADF;
  return writeAll(1, bytes);
}

void StandardConsoleDevice::writeError(std::string_view bytes) { writeAll(2, bytes); }

}  // namespace wvp

#include "run/standard_console.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace wvp {
namespace {

#ifdef _WIN32
// The console stays in text mode: typed CR LF arrives as "\n" and "\n" is shown as CR LF.
int readSome(char* data, unsigned size) {
  return _read(0, data, size);
}
int writeSome(int fd, const char* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(size > (1u << 30) ? (1u << 30) : size));
}
#else
ssize_t readSome(char* data, std::size_t size) {
  return ::read(0, data, size);
}
ssize_t writeSome(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}
#endif

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto written = writeSome(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return;  // a console that cannot take output loses it; the run goes on
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

bool StandardConsoleDevice::readLine(std::string& line) {
  constexpr std::size_t kChunk = 4096;
  for (;;) {
    const std::size_t end = received_.find('\n', start_);
    if (end != std::string::npos || (ended_ && start_ < received_.size())) {
      const std::size_t stop = end == std::string::npos ? received_.size() : end + 1;
      line.assign(received_, start_, stop - start_);
      start_ = stop;
      return true;
    }
    if (ended_)
      return false;
    received_.erase(0, start_);
    start_ = 0;
    const std::size_t had = received_.size();
    received_.resize(had + kChunk);
    const auto got = readSome(received_.data() + had, kChunk);
    received_.resize(had + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      ended_ = true;
  }
}

void StandardConsoleDevice::writeOutput(std::string_view bytes) {
  writeAll(1, bytes);
}

void StandardConsoleDevice::writeError(std::string_view bytes) {
  writeAll(2, bytes);
}

}  // namespace wvp

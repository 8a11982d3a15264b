#include "run/standard_console.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace wvp {
namespace {

#ifdef _WIN32
// The console stays in text mode: typed CR LF arrives as "\n" and "\n" is shown as CR LF.
int readSome(char* data, unsigned size) { return _read(0, data, size); }
int writeSome(int fd, const char* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(size > (1u << 30) ? (1u << 30) : size));
}
#else
ssize_t readSome(char* data, std::size_t size) { return ::read(0, data, size); }
ssize_t writeSome(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
#endif

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto written = writeSome(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a console that cannot take output loses it; the run goes on
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

bool StandardConsoleDevice::readLine(std::string& line) {
  line.clear();
  for (;;) {
    const char* const from = received_ + start_;
    const auto* const lineEnd = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
    if (lineEnd != nullptr) {
      line.append(from, static_cast<std::size_t>(lineEnd + 1 - from));
      start_ = static_cast<std::size_t>(lineEnd + 1 - received_);
      return true;
    }
    // A line longer than what was read so far is collected across reads.
    line.append(from, end_ - start_);
    start_ = end_ = 0;
    if (ended_) return !line.empty();
    const auto got = readSome(received_, sizeof received_);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended_ = true;
    } else {
      end_ = static_cast<std::size_t>(got);
    }
  }
}

void StandardConsoleDevice::writeOutput(std::string_view bytes) { writeAll(1, bytes); }

void StandardConsoleDevice::writeError(std::string_view bytes) { writeAll(2, bytes); }

}  // namespace wvp

#include "run/standard_console.h"

#include <cstring>

#include "run/descriptor_io.h"

// On Windows the console stays in text mode: typed CR LF arrives as "\n" and "\n" is shown as
// CR LF.
namespace wvp {

bool StandardConsoleDevice::readLine(std::string_view& line) {
  // Most lines arrive whole and are handed out where they lie.
  const char* const from = received_ + start_;
  const auto* const lineEnd = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
  if (lineEnd == nullptr) return readPieces(line);
  const auto length = static_cast<std::size_t>(lineEnd + 1 - from);
  start_ += length;
  line = std::string_view(from, length);
  return true;
}

bool StandardConsoleDevice::readPieces(std::string_view& line) {
  pieces_.clear();
  for (;;) {
    const char* const from = received_ + start_;
    const auto* const lineEnd = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
    if (lineEnd != nullptr) {
      const auto length = static_cast<std::size_t>(lineEnd + 1 - from);
      start_ += length;
      pieces_.append(from, length);
      line = pieces_;
      return true;
    }
    pieces_.append(from, end_ - start_);
    start_ = end_ = 0;
    if (ended_) {
      line = pieces_;
      return !pieces_.empty();
    }
    const long got = readSome(0, received_, sizeof received_);
    if (got <= 0) {
      ended_ = true;
    } else {
      end_ = static_cast<std::size_t>(got);
    }
  }
}

// A console that cannot take output loses it; the run goes on and its files are still written.
void StandardConsoleDevice::writeOutput(std::string_view bytes) { writeAll(1, bytes); }

void StandardConsoleDevice::writeError(std::string_view bytes) { writeAll(2, bytes); }

}  // namespace wvp

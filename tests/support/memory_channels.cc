/*
 * Serves console input from a string and keeps output and files in memory, counting reads and
 * output writes along the way.
 */
#include "support/memory_channels.h"

#include <algorithm>

namespace wvp {

ReadResult StringConsoleDevice::read(char* buffer, std::size_t size, const InputRequest&) {
  // Counts the read at the end of input too, unlike the counter below.
  ++lineRequests_;
  if (position_ >= input_.size()) return {};
  const std::size_t end =
      delivery_ == Delivery::Lines ? input_.find('\n', position_) : std::string::npos;
  const std::size_t stop = end == std::string::npos ? input_.size() : end + 1;
  // A line longer than the buffer is handed out over several reads, each continuing at the saved
  // position.
  const std::size_t length = std::min(size, stop - position_);
  input_.copy(buffer, length, position_);
  position_ += length;
  ++linesRead_;
  return {length, 0};
}

int StringConsoleDevice::writeOutput(std::string_view bytes) {
  output_ += bytes;
  ++outputWrites_;
  return 0;
}

int MemoryFileSystem::store(const std::string& name, Mode mode, std::string_view bytes) {
  std::string& file = files[name];
  if (mode == Mode::Truncate) file.clear();
  file += bytes;
  return 0;
}

}  // namespace wvp

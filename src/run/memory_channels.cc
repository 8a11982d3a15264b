/*
 * Hands out the input string line by line from a moving position and keeps each file as a map
 * entry, which open selects for the writes that follow until close.
 */
#include "run/memory_channels.h"

namespace wvp {

bool StringConsoleDevice::readLine(std::string_view& line) {
  ++lineRequests_;
  if (position_ >= input_.size()) return false;
  const std::size_t end = input_.find('\n', position_);
  // The line keeps its '\n': "ab\ncd" gives "ab\n", then "cd" without one.
  const std::size_t stop = end == std::string::npos ? input_.size() : end + 1;
  line = std::string_view(input_).substr(position_, stop - position_);
  position_ = stop;
  ++linesRead_;
  return true;
}

void StringConsoleDevice::writeOutput(std::string_view bytes) {
  output_ += bytes;
  ++outputWrites_;
}

int MemoryFileSystem::open(const char* name, Mode mode) {
  auto found = files.find(name);
  if (found == files.end()) found = files.emplace(std::string(name), std::string()).first;
  // Map entries stay in place when others are added; write needs this pointer set.
  open_ = &found->second;
  if (mode == Mode::Truncate) open_->clear();
  return 0;
}

int MemoryFileSystem::write(std::string_view bytes) {
  *open_ += bytes;
  return 0;
}

int MemoryFileSystem::close() {
  open_ = nullptr;
  return 0;
}

}  // namespace wvp

/*
 * Splits each store into open, write and close, and implements those steps over strings in a map.
 */
#include "support/stepwise_file_system.h"

namespace wvp {

int StepwiseFileSystem::store(const std::string& name, Mode mode, std::string_view bytes) {
  if (const int error = open(name, mode)) return error;
  const int error = write(bytes);
  // Close follows even a failed write, whose error then takes precedence.
  const int closeError = close();
  return error != 0 ? error : closeError;
}

int StepwiseMemoryFileSystem::open(const std::string& name, Mode mode) {
  // A new name gets an empty entry, so appending needs no existing file.
  open_ = &files[name];
  if (mode == Mode::Truncate) open_->clear();
  return 0;
}

int StepwiseMemoryFileSystem::write(std::string_view bytes) {
  *open_ += bytes;
  return 0;
}

int StepwiseMemoryFileSystem::close() {
  open_ = nullptr;
  return 0;
}

}  // namespace wvp

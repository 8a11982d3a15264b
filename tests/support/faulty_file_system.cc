/*
 * Counts each operation and compares it with the one armed fault before passing it on. Arming by
 * number or by file replaces the earlier fault, and an empty file name selects matching by number.
 */
#include "support/faulty_file_system.h"

namespace wvp {

const char* operationName(Operation operation) {
  switch (operation) {
    case Operation::Open:
      return "open";
    case Operation::Write:
      return "write";
    case Operation::Close:
      return "close";
  }
  return "?";
}

void FaultyFileSystem::failNth(Operation operation, int nth, int error) {
  operation_ = operation;
  nth_ = nth;
  file_.clear();
  error_ = error;
}

void FaultyFileSystem::failFile(std::string name, Operation operation, int error) {
  operation_ = operation;
  nth_ = 0;
  file_ = std::move(name);
  error_ = error;
}

int FaultyFileSystem::errorFor(Operation operation) {
  // Counted since construction, before any match; arming a fault does not reset it.
  const int call = ++calls_[static_cast<int>(operation)];
  if (operation != operation_) return 0;
  const bool hit = file_.empty() ? call == nth_ : openName_ == file_;
  if (!hit) return 0;
  ++faults_;
  return error_;
}

int FaultyFileSystem::open(const std::string& name, Mode mode) {
  // Remembered before the check, so that a fault set for this file can hit the open itself and
  // later writes and closes.
  openName_ = name;
  if (const int error = errorFor(Operation::Open)) return error;
  return inner_.open(name, mode);
}

int FaultyFileSystem::write(std::string_view bytes) {
  if (const int error = errorFor(Operation::Write)) {
    inner_.write(bytes.substr(0, bytes.size() / 2));
    return error;
  }
  return inner_.write(bytes);
}

int FaultyFileSystem::close() {
  const int error = errorFor(Operation::Close);
  const int closed = inner_.close();
  return error != 0 ? error : closed;
}

}  // namespace wvp

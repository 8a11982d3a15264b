/*
 * Counts calls by kind, fails those that match the one armed rule and hands the others to the
 * wrapped calls. Arming another rule replaces the last one, while the counts run on from
 * construction. Opening records the file name of a descriptor, which the later calls need to match
 * a rule for one file.
 */
#include "support/faulty_file_calls.h"

#include <cerrno>

namespace wvp {

const char* fileCallName(FileCall call) {
  switch (call) {
    case FileCall::Open:
      return "open";
    case FileCall::Lock:
      return "lock";
    case FileCall::Write:
      return "write";
    case FileCall::Length:
      return "length";
    case FileCall::Cut:
      return "cut";
    case FileCall::Close:
      return "close";
  }
  return "?";
}

void FaultyFileCalls::failNth(FileCall call, int nth, int error) {
  call_ = call;
  nth_ = nth;
  file_.clear();
  error_ = error;
}

void FaultyFileCalls::failFile(std::string name, FileCall call, int error) {
  call_ = call;
  nth_ = 0;
  file_ = std::move(name);
  error_ = error;
}

void FaultyFileCalls::failEvery(FileCall call, int error) { failNth(call, -1, error); }

bool FaultyFileCalls::fails(FileCall call, const std::string& name) {
  const int nth = ++calls_[static_cast<int>(call)];
  if (call != call_) return false;
  // With a file name set, the name alone decides. Otherwise the count must equal nth_, or nth_ be
  // negative; the initial 0 matches nothing, as counts start at 1.
  if (!(file_.empty() ? nth == nth_ || nth_ < 0 : name == file_)) return false;
  ++faults_;
  errno = error_;
  return true;
}

int FaultyFileCalls::open(const std::string& path) {
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  if (fails(FileCall::Open, name)) return -1;
  const int descriptor = inner_.open(path);
  if (descriptor >= 0) names_[descriptor] = name;
  return descriptor;
}

int FaultyFileCalls::lock(int descriptor) {
  if (fails(FileCall::Lock, names_[descriptor])) return -1;
  return inner_.lock(descriptor);
}

long FaultyFileCalls::write(int descriptor, const char* data, std::size_t size) {
  if (writeFailsNext_) {
    writeFailsNext_ = false;
    ++calls_[static_cast<int>(FileCall::Write)];
    errno = error_;
    return -1;
  }
  if (fails(FileCall::Write, names_[descriptor])) {
    if (size < 2) return -1;
    // Of 5 bytes, 2 are written now and the next write fails; that second failure adds to the
    // calls but not to faults_.
    writeFailsNext_ = true;
    return inner_.write(descriptor, data, size / 2);
  }
  return inner_.write(descriptor, data, size);
}

int64_t FaultyFileCalls::length(int descriptor) {
  if (fails(FileCall::Length, names_[descriptor])) return -1;
  return inner_.length(descriptor);
}

int FaultyFileCalls::cut(int descriptor, int64_t length) {
  if (fails(FileCall::Cut, names_[descriptor])) return -1;
  return inner_.cut(descriptor, length);
}

int FaultyFileCalls::close(int descriptor) {
  const bool failing = fails(FileCall::Close, names_[descriptor]);
  const int closed = inner_.close(descriptor);
  names_.erase(descriptor);
  if (!failing) return closed;
  // Set again, since the inner close may have changed errno after fails() set it.
  errno = error_;
  return -1;
}

}  // namespace wvp

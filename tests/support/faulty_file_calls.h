// File calls that fail on request: the n-th call of one kind, or every call of a kind on one
// file. Everything else is passed on to the calls it wraps, the system's own or a disk in memory.
#ifndef WERKSVERBUNDPLAN_TESTS_SUPPORT_FAULTY_FILE_CALLS_H_
#define WERKSVERBUNDPLAN_TESTS_SUPPORT_FAULTY_FILE_CALLS_H_

#include <map>
#include <string>

#include "run/io/file_calls.h"

namespace wvp {

enum class FileCall { Open, Lock, Write, Length, Cut, Close };
inline constexpr int kFileCallKinds = 6;

const char* fileCallName(FileCall call);

class FaultyFileCalls : public FileCalls {
 public:
  explicit FaultyFileCalls(FileCalls& inner) : inner_(inner) {}
  FaultyFileCalls(const FaultyFileCalls&) = delete;
  FaultyFileCalls& operator=(const FaultyFileCalls&) = delete;

  // The `nth` call (counted from 1) of `call` fails with `error`. A failing write is a short
  // one: it writes the first half of its bytes, as a disk that fills up does, and the write
  // after it fails. A failing close has closed all the same.
  void failNth(FileCall call, int nth, int error);
  // Every call of `call` on the file `name` (the last part of its path) fails with `error`.
  void failFile(std::string name, FileCall call, int error);
  // Every call of `call` fails with `error`.
  void failEvery(FileCall call, int error);

  int open(const std::string& path) override;
  bool regular(int descriptor) override { return inner_.regular(descriptor); }
  int lock(int descriptor) override;
  long write(int descriptor, const char* data, std::size_t size) override;
  int64_t length(int descriptor) override;
  int cut(int descriptor, int64_t length) override;
  int close(int descriptor) override;

  int calls(FileCall call) const { return calls_[static_cast<int>(call)]; }
  // The calls that failed, the short writes among them.
  int faults() const { return faults_; }

 private:
  // Whether this call fails; errno is set then.
  bool fails(FileCall call, const std::string& name);

  FileCalls& inner_;
  int calls_[kFileCallKinds] = {};
  FileCall call_ = FileCall::Open;
  int nth_ = 0;  // -1: every call
  std::string file_;
  int error_ = 0;
  bool writeFailsNext_ = false;
  std::map<int, std::string> names_;  // of the open descriptors
  int faults_ = 0;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_TESTS_SUPPORT_FAULTY_FILE_CALLS_H_

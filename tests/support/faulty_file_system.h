// A file system that fails on request: the n-th open, write or close, or every one of them on a
// given file. Everything else is passed on to the file system it wraps.
#ifndef WERKSVERBUNDPLAN_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
#define WERKSVERBUNDPLAN_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_

#include <string>
#include <string_view>

#include "support/stepwise_file_system.h"

namespace wvp {

enum class Operation { Open, Write, Close };

const char* operationName(Operation operation);

class FaultyFileSystem : public StepwiseFileSystem {
 public:
  explicit FaultyFileSystem(StepwiseFileSystem& inner) : inner_(inner) {}
  // Not copyable, so that wrapping one faulty file system in another wraps it.
  FaultyFileSystem(const FaultyFileSystem&) = delete;
  FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

  // The `nth` call (counted from 1) of `operation` fails with `error`.
  void failNth(Operation operation, int nth, int error);
  // Every call of `operation` on the file `name` fails with `error`.
  void failFile(std::string name, Operation operation, int error);

  // A failed open opens nothing. A failed write has written the first half of its bytes, as a
  // disk that fills up does. A failed close has closed the file all the same.
  int open(const std::string& name, Mode mode) override;
  int write(std::string_view bytes) override;
  int close() override;

  int calls(Operation operation) const { return calls_[static_cast<int>(operation)]; }
  int faults() const { return faults_; }

 private:
  // The error that this call of `operation` fails with, or 0.
  int errorFor(Operation operation);

  StepwiseFileSystem& inner_;
  int calls_[3] = {};
  Operation operation_ = Operation::Open;
  int nth_ = 0;
  std::string file_;
  int error_ = 0;
  std::string openName_;
  int faults_ = 0;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_

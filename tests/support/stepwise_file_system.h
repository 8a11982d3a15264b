// A file system that takes each record in three steps, for stand-ins that log or fail the
// steps one by one. Each step returns 0 or an errno value; one file is open at a time.
#ifndef WERKSVERBUNDPLAN_TESTS_SUPPORT_STEPWISE_FILE_SYSTEM_H_
#define WERKSVERBUNDPLAN_TESTS_SUPPORT_STEPWISE_FILE_SYSTEM_H_

#include <string>
#include <string_view>

#include "run/file_system.h"
#include "support/memory_channels.h"

namespace wvp {

class StepwiseFileSystem : public FileSystem {
 public:
  virtual int open(const std::string& name, Mode mode) = 0;
  virtual int write(std::string_view bytes) = 0;
  virtual int close() = 0;
  int store(const std::string& name, Mode mode, std::string_view bytes) final;
  std::string folder() const override { return "/memory"; }
};

// Files in memory, taken step by step.
class StepwiseMemoryFileSystem : public StepwiseFileSystem {
 public:
  int open(const std::string& name, Mode mode) override;
  int write(std::string_view bytes) override;
  int close() override;

  FileMap files;

 private:
  std::string* open_ = nullptr;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_TESTS_SUPPORT_STEPWISE_FILE_SYSTEM_H_

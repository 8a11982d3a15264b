// A console over strings and a file system in memory, so that a whole run can be executed and
// inspected in-process.
#ifndef WERKSVERBUNDPLAN_RUN_MEMORY_CHANNELS_H_
#define WERKSVERBUNDPLAN_RUN_MEMORY_CHANNELS_H_

#include <map>
#include <string>

#include "run/console.h"
#include "run/files.h"

namespace wvp {

class StringConsoleDevice : public ConsoleDevice {
 public:
  explicit StringConsoleDevice(std::string input) : input_(std::move(input)) {}
  bool readLine(std::string_view& line) override;
  void writeOutput(std::string_view bytes) override;
  void writeError(std::string_view bytes) override { error_ += bytes; }

  const std::string& output() const { return output_; }
  const std::string& error() const { return error_; }
  int outputWrites() const { return outputWrites_; }
  int linesRead() const { return linesRead_; }
  // Every request for a line, the one that found the end of input included.
  int lineRequests() const { return lineRequests_; }

 private:
  std::string input_;
  std::size_t position_ = 0;
  std::string output_;
  std::string error_;
  int outputWrites_ = 0;
  int linesRead_ = 0;
  int lineRequests_ = 0;
};

class MemoryFileSystem : public StepwiseFileSystem {
 public:
  int open(const char* name, Mode mode) override;
  int write(std::string_view bytes) override;
  int close() override;

  std::map<std::string, std::string, std::less<>> files;

 private:
  std::string* open_ = nullptr;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_MEMORY_CHANNELS_H_

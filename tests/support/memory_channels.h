// A console over strings and a file system in memory, so that a whole run can be executed and
// inspected in-process.
#ifndef WERKSVERBUNDPLAN_TESTS_SUPPORT_MEMORY_CHANNELS_H_
#define WERKSVERBUNDPLAN_TESTS_SUPPORT_MEMORY_CHANNELS_H_

#include <map>
#include <string>

#include "run/io/console_device.h"
#include "run/io/file_system.h"

namespace wvp {

using FileMap = std::map<std::string, std::string, std::less<>>;

// How StringConsoleDevice hands out its input: one line per read, as a terminal does, or as
// much as each read takes, as a pipe or a file does.
enum class Delivery { Lines, AsAsked };

class StringConsoleDevice : public ConsoleDevice {
 public:
  explicit StringConsoleDevice(std::string input, Delivery delivery = Delivery::Lines)
      : input_(std::move(input)), delivery_(delivery) {}
  ReadResult read(char* buffer, std::size_t size, const InputRequest& request) override;
  int writeOutput(std::string_view bytes) override;
  void writeError(std::string_view bytes) override { error_ += bytes; }

  const std::string& output() const { return output_; }
  const std::string& error() const { return error_; }
  int outputWrites() const { return outputWrites_; }
  int linesRead() const { return linesRead_; }
  // Every read, the one that found the end of input included.
  int lineRequests() const { return lineRequests_; }

 private:
  std::string input_;
  Delivery delivery_;
  std::size_t position_ = 0;
  std::string output_;
  std::string error_;
  int outputWrites_ = 0;
  int linesRead_ = 0;
  int lineRequests_ = 0;
};

class MemoryFileSystem : public FileSystem {
 public:
  int store(const std::string& name, Mode mode, std::string_view bytes) override;
  // Nothing else writes these files, so holding them changes nothing.
  int release(const std::string&) override { return 0; }
  std::string folder() const override { return "/memory"; }

  FileMap files;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_TESTS_SUPPORT_MEMORY_CHANNELS_H_

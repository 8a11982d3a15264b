// The platform side of the console: bytes in, bytes out.
#ifndef WERKSVERBUNDPLAN_RUN_CONSOLE_DEVICE_H_
#define WERKSVERBUNDPLAN_RUN_CONSOLE_DEVICE_H_

#include <cstddef>
#include <string_view>

namespace wvp {

// What the console reads for, so that a device that supplies the answers itself (the web page)
// knows which question it stands at.
enum class InputKind { WholeNumber, RealNumber, Choice, ClosingWait };

struct InputRequest {
  InputKind kind = InputKind::WholeNumber;
  std::string_view choices;  // the accepted letters of a Choice
};

struct ReadResult {
  std::size_t size = 0;  // bytes read; none, without an error, is the end of input
  int error = 0;         // the errno value of a read that failed
};

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // Reads at most `size` bytes of input: any number of lines, or part of one. May block. A
  // device that has no answer yet may throw an exception of its own, which the run lets pass.
  virtual ReadResult read(char* buffer, std::size_t size, const InputRequest& request) = 0;
  // Writes all of `bytes`; returns 0, or the errno value of the write that failed.
  virtual int writeOutput(std::string_view bytes) = 0;
  virtual void writeError(std::string_view bytes) = 0;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_CONSOLE_DEVICE_H_

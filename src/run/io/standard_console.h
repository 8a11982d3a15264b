// The console device over the process's standard input, output and error.
#ifndef WERKSVERBUNDPLAN_RUN_IO_STANDARD_CONSOLE_H_
#define WERKSVERBUNDPLAN_RUN_IO_STANDARD_CONSOLE_H_

#include "run/io/console_device.h"

namespace wvp {

// On Windows the console stays in text mode: typed CR LF arrives as "\n" and "\n" is shown as
// CR LF.
class StandardConsoleDevice : public ConsoleDevice {
 public:
  // `outputClosed`: descriptor 1 was found closed at start (and stands on the null device now),
  // so nothing written to it can reach anyone.
  explicit StandardConsoleDevice(bool outputClosed = false) : outputClosed_(outputClosed) {}
  ReadResult read(char* buffer, std::size_t size, const InputRequest& request) override;
  int writeOutput(std::string_view bytes) override;
  void writeError(std::string_view bytes) override;

 private:
  bool outputClosed_;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_STANDARD_CONSOLE_H_

// The console device over the process's standard input, output and error.
#ifndef WERKSVERBUNDPLAN_RUN_STANDARD_CONSOLE_H_
#define WERKSVERBUNDPLAN_RUN_STANDARD_CONSOLE_H_

#include <string>

#include "run/console.h"

namespace wvp {

class StandardConsoleDevice : public ConsoleDevice {
 public:
  bool readLine(std::string_view& line) override;
  void writeOutput(std::string_view bytes) override;
  void writeError(std::string_view bytes) override;

 private:
  // Reads until a line end or the end of input, collecting the line in `pieces_`.
  [[gnu::noinline]] bool readPieces(std::string_view& line);

  // Input read but not yet handed out as a line: a pipe or file delivers more than one line
  // at a time, yet the console must see exactly one line per request.
  char received_[4096];
  std::size_t start_ = 0;
  std::string pieces_;  // a line that arrives in more than one read
  std::size_t end_ = 0;
  bool ended_ = false;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_STANDARD_CONSOLE_H_

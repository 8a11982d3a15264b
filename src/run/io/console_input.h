// The console's input, read with the rules of C's "%i" and "%c" as if it were typed line by
// line. What a read has not consumed of the current line stays pending for the next read.
#ifndef WERKSVERBUNDPLAN_RUN_IO_CONSOLE_INPUT_H_
#define WERKSVERBUNDPLAN_RUN_IO_CONSOLE_INPUT_H_

#include <cstddef>
#include <cstdint>

#include "run/io/console_device.h"

namespace wvp {

// Thrown by a read or discard that reaches the byte after the first 1 MiB of a line (a CR before
// its LF is part of the line end): no one types such an answer, and reading on would only wait
// for its end.
struct LineTooLong {};
inline constexpr std::size_t kLineCap = std::size_t{1} << 20;

class ConsoleInput {
 public:
  explicit ConsoleInput(ConsoleDevice& device) : device_(device) {}
  ConsoleInput(const ConsoleInput&) = delete;
  ConsoleInput& operator=(const ConsoleInput&) = delete;

  // Reads one integer as "%i" does (decimal, 0x hexadecimal, leading-0 octal) and stores it
  // only when at least one digit was read. Values beyond 32 bits saturate.
  void readNumber(int32_t& target, const InputRequest& request);

  // Reads one decimal real ([sign] digits [. digits] [e [sign] digits]), rounded once to single
  // precision; stores nothing when no number stands there.
  void readRealNumber(float& target, const InputRequest& request);

  // Takes exactly the next character, whatever it is; false (nothing stored) at end of input.
  bool readChar(char& target, const InputRequest& request);

  // Drops the rest of the line read last, reading on to its line end if that has not arrived
  // yet; never starts a new line.
  void discardPendingInput();

 private:
  // The pending character `ahead` places on without consuming anything, reading on when it
  // has not arrived yet; -1 at the end of input. Beyond the first character it stays in the
  // current line: the caller looks ahead only past characters that are no line end.
  int peek(std::size_t ahead = 0);
  // Whether the byte `ahead` places on is a line feed, reading on when it has not arrived yet.
  bool lineFeedAt(std::size_t ahead);
  void consume();
  void skipBlanks();
  // Reads more input behind what is pending; false at the end of input.
  bool readMore();

  ConsoleDevice& device_;
  InputRequest request_;  // what the read in progress is for
  char input_[4096];
  std::size_t begin_ = 0;  // the first pending byte
  std::size_t end_ = 0;
  // Whether the line of the first pending byte has been read, that is looked at: only then is
  // the rest of it pending, which a discard drops.
  bool lineRead_ = false;
  bool inputEnded_ = false;
  std::size_t lineLength_ = 0;  // the bytes of the current line consumed so far
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_CONSOLE_INPUT_H_

// The console as the dialogue sees it: buffered output, and input read with the rules of C's
// "%i" and "%c" as if it were typed line by line. What a read has not consumed of the current
// line stays pending for the next read.
#ifndef WERKSVERBUNDPLAN_RUN_CONSOLE_H_
#define WERKSVERBUNDPLAN_RUN_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "run/console_device.h"
#include "run/format.h"

namespace wvp {

// Thrown by askChoice when input has ended, since no accepted answer can ever arrive then.
struct InputEnded {};

// Thrown by a read or discard that reaches the byte after the first 1 MiB of a line (a CR before
// its LF is part of the line end): no one types such an answer, and reading on would only wait
// for its end.
struct LineTooLong {};
inline constexpr std::size_t kLineCap = std::size_t{1} << 20;

class Console {
 public:
  explicit Console(ConsoleDevice& device) : device_(device) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void print(std::string_view text) { output_ += text; }
  template <typename First, typename... Rest>
  void print(FormatString<std::type_identity_t<First>, std::type_identity_t<Rest>...> format,
             First first, Rest... rest) {
    appendFormat<First, Rest...>(output_, format, first, rest...);
  }

  // Reads one integer as "%i" does (decimal, 0x hexadecimal, leading-0 octal) and stores it
  // only when at least one digit was read. Values beyond 32 bits saturate.
  void readNumber(int32_t& target);

  // Reads one decimal real ([sign] digits [. digits] [e [sign] digits]), rounded once to single
  // precision; stores nothing when no number stands there.
  void readRealNumber(float& target);

  // Takes exactly the next character, whatever it is; false (nothing stored) at end of input.
  bool readChar(char& target, InputRequest request = {InputKind::ClosingWait, {}, {}});

  // Drops the rest of the line read last, reading on to its line end if that has not arrived
  // yet; never starts a new line.
  void discardPendingInput();

  // What the reads from now on ask about; the console only passes it on to its device.
  void askAbout(InputGroup group) { group_ = std::move(group); }

  // Asks until the answer, folded to lower case, is one of `accepted`, and returns it.
  char askChoice(std::string_view prompt, std::string_view accepted);

  // Writes a message to the error stream, after everything printed so far, on a line of its
  // own: behind a prompt it starts with a line end.
  void reportError(std::string_view message);

  // Makes everything printed so far visible.
  void flush();

  // The errno value of the first console write that failed, or 0.
  int outputError() const { return outputError_; }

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
  std::string output_;
  InputRequest request_;  // what the read in progress is for
  InputGroup group_;
  char input_[4096];
  std::size_t begin_ = 0;  // the first pending byte
  std::size_t end_ = 0;
  // Whether the line of the first pending byte has been read, that is looked at: only then is
  // the rest of it pending, which a discard drops.
  bool lineRead_ = false;
  bool inputEnded_ = false;
  std::size_t lineLength_ = 0;  // the bytes of the current line consumed so far
  bool atLineStart_ = true;     // whether the console's last output ended with a line end
  int outputError_ = 0;
};

inline char toLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char toUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_CONSOLE_H_

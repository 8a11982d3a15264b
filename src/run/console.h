// The console as the dialogue sees it: buffered output, and input consumed line by line with
// the reading rules of C's "%i" and "%c". What a read has not consumed of the current line
// stays pending for the next read.
#ifndef WERKSVERBUNDPLAN_RUN_CONSOLE_H_
#define WERKSVERBUNDPLAN_RUN_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "run/format.h"
#include "run/text_buffer.h"

namespace wvp {

// The platform side of the console: whole lines in, bytes out.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // Sets `line` to the next input line, its line end included when it has one; false at the
  // end of input. The line stays valid until the next call. May block.
  virtual bool readLine(std::string_view& line) = 0;
  virtual void writeOutput(std::string_view bytes) = 0;
  virtual void writeError(std::string_view bytes) = 0;
};

// Thrown by askChoice when input has ended, since no accepted answer can ever arrive then.
struct InputEnded {};

class Console {
 public:
  explicit Console(ConsoleDevice& device) : device_(device) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void print(std::string_view text) { output_.append(text); }
  template <Literal text, typename... Args>
  void print(Args... args) {
    appendConstantFormat<kFormat<text, Args...>>(output_, args...);
  }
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
  bool readChar(char& target);

  // Drops the rest of the current line; never reads.
  void discardPendingInput() { position_ = line_.size(); }

  // Asks until the answer, folded to lower case, is one of `accepted`, and returns it.
  char askChoice(std::string_view prompt, std::string_view accepted);

  // Writes a message to the error stream, after everything printed so far.
  void reportError(std::string_view message);

  // Makes everything printed so far visible.
  void flush();

 private:
  // The next pending character without consuming it, reading a new line when nothing is
  // pending; -1 at the end of input.
  int peek() {
    return position_ < line_.size() ? static_cast<unsigned char>(line_[position_]) : nextLine();
  }
  // Reads the next line and returns its first character, or -1 at the end of input.
  int nextLine();
  // The pending character `ahead` places after the next one, -1 past the current line.
  int peekAhead(std::size_t ahead) const;
  void consume() { ++position_; }

  ConsoleDevice& device_;
  std::string_view line_;
  std::size_t position_ = 0;
  bool inputEnded_ = false;
  char outputStorage_[4096];
  TextBuffer output_{outputStorage_};
};

inline char toLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char toUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_CONSOLE_H_

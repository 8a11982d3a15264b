#include "run/console.h"

#include <array>
#include <limits>

#include "run/decimal.h"

namespace wvp {
namespace {

bool isBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isDecimalDigit(int c) { return c >= '0' && c <= '9'; }

// The value of each byte as a digit of up to base 16; 16 for the bytes that are no digit.
constexpr auto kDigitValues = [] {
  std::array<uint8_t, 256> values{};
  for (int c = 0; c < 256; ++c) {
    values[static_cast<std::size_t>(c)] =
        c >= '0' && c <= '9'   ? static_cast<uint8_t>(c - '0')
        : c >= 'a' && c <= 'f' ? static_cast<uint8_t>(c - 'a' + 10)
        : c >= 'A' && c <= 'F' ? static_cast<uint8_t>(c - 'A' + 10)
                               : 16;
  }
  return values;
}();

// The value of `c` (a byte, or -1 at the end of input) as a digit of `base`, or -1. The end of
// input looks up byte 255, which is no digit.
int digitValue(int c, int base) {
  const int value = kDigitValues[static_cast<unsigned char>(c)];
  return value < base ? value : -1;
}

}  // namespace

int Console::nextLine() {
  // Once input has ended it stays ended: a terminal would otherwise wait again.
  if (inputEnded_) return -1;
  flush();
  position_ = 0;
  if (!device_.readLine(line_) || line_.empty()) {
    line_ = {};
    inputEnded_ = true;
    return -1;
  }
  return static_cast<unsigned char>(line_[0]);
}

int Console::peekAhead(std::size_t ahead) const {
  const std::size_t at = position_ + ahead;
  return at < line_.size() ? static_cast<unsigned char>(line_[at]) : -1;
}

void Console::readNumber(int32_t& target) {
  int c = peek();
  while (isBlank(c)) {
    consume();
    c = peek();
  }
  if (c < 0) return;

  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    consume();
    c = peek();
  }

  int base = 10;
  bool anyDigit = false;
  if (c == '0') {
    consume();
    c = peek();
    if (c == 'x' || c == 'X') {
      consume();  // the 0 of a 0x prefix is no digit of its own
      c = peek();
      base = 16;
    } else {
      base = 8;
      anyDigit = true;
    }
  }

  // The magnitude saturates just past the 32-bit range, so any number of digits is fine.
  constexpr uint64_t kLimit = uint64_t{1} << 32;
  uint64_t magnitude = 0;
  for (int digit = digitValue(c, base); digit >= 0; digit = digitValue(c, base)) {
    anyDigit = true;
    magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (magnitude > kLimit) magnitude = kLimit;
    consume();
    c = peek();
  }
  if (!anyDigit) return;

  constexpr uint64_t kMaxPositive = std::numeric_limits<int32_t>::max();
  if (negative) {
    target = magnitude > kMaxPositive ? std::numeric_limits<int32_t>::min()
                                      : -static_cast<int32_t>(magnitude);
  } else {
    target = magnitude > kMaxPositive ? std::numeric_limits<int32_t>::max()
                                      : static_cast<int32_t>(magnitude);
  }
}

void Console::readRealNumber(float& target) {
  int c = peek();
  while (isBlank(c)) {
    consume();
    c = peek();
  }
  if (c < 0) return;

  std::string text;
  if (c == '+' || c == '-') {
    text += static_cast<char>(c);
    consume();
    c = peek();
  }
  // A number lies within one line (the line end stops it), so looking ahead stays in the line.
  if (!isDecimalDigit(c) && !(c == '.' && isDecimalDigit(peekAhead(1)))) return;
  auto takeDigits = [&] {
    while (isDecimalDigit(peekAhead(0))) {
      text += line_[position_];
      consume();
    }
  };
  takeDigits();
  if (peekAhead(0) == '.') {
    text += '.';
    consume();
    takeDigits();
  }
  const int e = peekAhead(0);
  if (e == 'e' || e == 'E') {
    const int afterE = peekAhead(1);
    const std::size_t digitAt = (afterE == '+' || afterE == '-') ? 2 : 1;
    if (isDecimalDigit(peekAhead(digitAt))) {
      for (std::size_t i = 0; i < digitAt; ++i) {
        text += line_[position_];
        consume();
      }
      takeDigits();
    }
  }
  target = decimalToFloat(text);
}

bool Console::readChar(char& target) {
  const int c = peek();
  if (c < 0) return false;
  target = static_cast<char>(c);
  consume();
  return true;
}

char Console::askChoice(std::string_view prompt, std::string_view accepted) {
  for (;;) {
    discardPendingInput();
    print(prompt);
    char answer = '\0';
    if (!readChar(answer)) throw InputEnded{};
    answer = toLowerAscii(answer);
    if (answer != '\0' && accepted.find(answer) != std::string_view::npos) return answer;
  }
}

void Console::reportError(std::string_view message) {
  flush();
  device_.writeError(message);
}

void Console::flush() {
  if (output_.empty()) return;
  device_.writeOutput(output_.view());
  output_.clear();
}

}  // namespace wvp

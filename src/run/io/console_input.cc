#include "run/io/console_input.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace wvp {
namespace {

bool isBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isDecimalDigit(int c) { return c >= '0' && c <= '9'; }

// The value of `c` (a byte, or -1 at the end of input) as a digit of `base`, or -1.
int digitValue(int c, int base) {
  int value = 16;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

}  // namespace

bool ConsoleInput::readMore() {
  // Once input has ended it stays ended: a terminal would otherwise wait again.
  if (inputEnded_) return false;
  // What is still pending moves to the front, so that a look ahead finds it beside the rest.
  std::memmove(input_, input_ + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  // A read that fails ends the input as the end does; the device's owner names the fault.
  const std::size_t got = device_.read(input_ + end_, sizeof input_ - end_, request_).size;
  if (got == 0) {
    inputEnded_ = true;
    return false;
  }
  end_ += got;
  return true;
}

int ConsoleInput::peek(std::size_t ahead) {
  while (end_ - begin_ <= ahead) {
    if (!readMore()) return -1;
  }
  lineRead_ = true;
  const auto c = static_cast<unsigned char>(input_[begin_ + ahead]);
  // The line end may follow the first 1 MiB of a line; any other byte there ends the run. A CR
  // directly before the LF belongs to the line end, as it does where text mode drops it.
  if (c != '\n' && lineLength_ + ahead >= kLineCap && !(c == '\r' && lineFeedAt(ahead + 1))) {
    throw LineTooLong{};
  }
  return c;
}

bool ConsoleInput::lineFeedAt(std::size_t ahead) {
  while (end_ - begin_ <= ahead) {
    if (!readMore()) return false;
  }
  return input_[begin_ + ahead] == '\n';
}

void ConsoleInput::consume() {
  if (input_[begin_] == '\n') {
    lineRead_ = false;
    lineLength_ = 0;
  } else {
    ++lineLength_;
  }
  ++begin_;
}

void ConsoleInput::skipBlanks() {
  while (isBlank(peek())) consume();
}

void ConsoleInput::discardPendingInput() {
  while (lineRead_) {
    if (peek() < 0) return;
    consume();
  }
}

void ConsoleInput::readNumber(int32_t& target, const InputRequest& request) {
  request_ = request;
  skipBlanks();
  int c = peek();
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

void ConsoleInput::readRealNumber(float& target, const InputRequest& request) {
  request_ = request;
  skipBlanks();
  int c = peek();
  if (c < 0) return;

  // The number is kept as 0.digits times ten to `exponent`, with no more digits than can decide
  // the rounding to single precision: a float, or the midpoint of two, has at most about 115
  // significant digits, so beyond 256 only whether any further digit is not zero counts. Its
  // memory does not grow with the answer, however long.
  constexpr std::size_t kDigits = 256;
  char digits[kDigits + 1];
  std::size_t count = 0;
  bool nonZeroDropped = false;
  int64_t exponent = 0;  // the line cap keeps every count below 2^21
  bool negative = false;
  const auto addDigit = [&](int digit, bool beforePoint) {
    if (count == 0 && digit == '0') {
      if (!beforePoint) --exponent;  // a leading zero of the fraction moves the point
    } else {
      if (count < kDigits) {
        digits[count++] = static_cast<char>(digit);
      } else if (digit != '0') {
        nonZeroDropped = true;
      }
      if (beforePoint) ++exponent;
    }
    consume();
  };
  if (c == '+' || c == '-') {
    negative = c == '-';
    consume();
    c = peek();
  }
  if (!isDecimalDigit(c) && !(c == '.' && isDecimalDigit(peek(1)))) return;
  for (c = peek(); isDecimalDigit(c); c = peek()) addDigit(c, true);
  if (c == '.') {
    consume();
    for (c = peek(); isDecimalDigit(c); c = peek()) addDigit(c, false);
  }
  if (c == 'e' || c == 'E') {
    // The exponent counts only when a digit follows the e and its sign.
    const int afterE = peek(1);
    const std::size_t digitAt = (afterE == '+' || afterE == '-') ? 2 : 1;
    if (isDecimalDigit(peek(digitAt))) {
      consume();
      const bool negativeExponent = afterE == '-';
      if (digitAt == 2) consume();
      // Far beyond every float's range, where it saturates.
      constexpr int64_t kExponentLimit = int64_t{1} << 40;
      int64_t written = 0;
      for (c = peek(); isDecimalDigit(c); c = peek()) {
        written = std::min(written * 10 + (c - '0'), kExponentLimit);
        consume();
      }
      exponent += negativeExponent ? -written : written;
    }
  }
  std::string text = negative ? "-0." : "0.";
  text.append(digits, count);
  if (nonZeroDropped) text += '1';
  text += 'e';
  text += std::to_string(count == 0 ? 0 : exponent);
  target = std::strtof(text.c_str(), nullptr);
}

bool ConsoleInput::readChar(char& target, const InputRequest& request) {
  request_ = request;
  const int c = peek();
  if (c < 0) return false;
  target = static_cast<char>(c);
  consume();
  return true;
}

}  // namespace wvp

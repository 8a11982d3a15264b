#include "run/console.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "run/failure_reason.h"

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

bool Console::readMore() {
  // Once input has ended it stays ended: a terminal would otherwise wait again.
  if (inputEnded_) return false;
  flush();
  // What is still pending moves to the front, so that a look ahead finds it beside the rest.
  std::memmove(input_, input_ + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  const ReadResult got = device_.read(input_ + end_, sizeof input_ - end_, request_);
  if (got.size == 0) {
    inputEnded_ = true;
    // A fault is not the end: it is named, then the run goes on as at the end.
    if (got.error != 0) {
      reportError("werksverbundplan: Eingabe nicht lesbar: " + failureReason(got.error) + "\n");
    }
    return false;
  }
  end_ += got.size;
  return true;
}

int Console::peek(std::size_t ahead) {
  while (end_ - begin_ <= ahead) {
    if (!readMore()) return -1;
  }
  lineRead_ = true;
  const auto c = static_cast<unsigned char>(input_[begin_ + ahead]);
  // The line end may follow the first 1 MiB of a line; any other byte there ends the run.
  if (c != '\n' && lineLength_ + ahead >= kLineCap) throw LineTooLong{};
  return c;
}

void Console::consume() {
  if (input_[begin_] == '\n') {
    lineRead_ = false;
    lineLength_ = 0;
  } else {
    ++lineLength_;
  }
  ++begin_;
}

void Console::skipBlanks() {
  while (isBlank(peek())) consume();
}

void Console::discardPendingInput() {
  while (lineRead_) {
    if (peek() < 0) return;
    consume();
  }
}

void Console::readNumber(int32_t& target) {
  request_ = {InputKind::WholeNumber, {}};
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

void Console::readRealNumber(float& target) {
  request_ = {InputKind::RealNumber, {}};
  skipBlanks();
  int c = peek();
  if (c < 0) return;

  std::string text;
  const auto take = [&] {
    text += static_cast<char>(peek());
    consume();
  };
  if (c == '+' || c == '-') {
    take();
    c = peek();
  }
  if (!isDecimalDigit(c) && !(c == '.' && isDecimalDigit(peek(1)))) return;
  const auto takeDigits = [&] {
    while (isDecimalDigit(peek())) take();
  };
  takeDigits();
  if (peek() == '.') {
    take();
    takeDigits();
  }
  const int e = peek();
  if (e == 'e' || e == 'E') {
    // The exponent counts only when a digit follows the e and its sign.
    const int afterE = peek(1);
    const std::size_t digitAt = (afterE == '+' || afterE == '-') ? 2 : 1;
    if (isDecimalDigit(peek(digitAt))) {
      for (std::size_t i = 0; i < digitAt; ++i) take();
      takeDigits();
    }
  }
  target = std::strtof(text.c_str(), nullptr);
}

bool Console::readChar(char& target, InputRequest request) {
  request_ = request;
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
    if (!readChar(answer, {InputKind::Choice, accepted})) throw InputEnded{};
    answer = toLowerAscii(answer);
    if (answer != '\0' && accepted.find(answer) != std::string_view::npos) return answer;
  }
}

void Console::reportError(std::string_view message) {
  flush();
  // Wherever stdout and stderr lead, the message does not stick to a prompt. Written apart, so
  // that a message about memory needs none.
  if (!atLineStart_) device_.writeError("\n");
  device_.writeError(message);
}

void Console::flush() {
  if (output_.empty()) return;
  atLineStart_ = output_.back() == '\n';
  // The run goes on without its console: the files are still written, and the loss is reported
  // at the end.
  const int error = device_.writeOutput(output_);
  if (outputError_ == 0) outputError_ = error;
  output_.clear();
}

}  // namespace wvp

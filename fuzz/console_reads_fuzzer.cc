// The console reads on arbitrary input, in an order the input chooses, each checked against a
// plain model of the reading rules: what is stored, what is consumed, what is shown before the
// console waits.
//
// Input: byte 0 is the number of operations n, the next n bytes choose them (byte % 6: read a
// number, read a real, read a character, discard pending input, ask j/n, ask the crystal race),
// and every byte after them is console input.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "run/console.h"
#include "support/memory_channels.h"

namespace {

using wvp::Console;

[[noreturn]] void fail(const char* what, std::size_t operation) {
  std::fprintf(stderr, "console_reads_fuzzer: %s (operation %zu)\n", what, operation);
  std::abort();
}

// The input as one stream with a cursor. Lines matter only for what is pending: the rest of the
// line received last. Reads never look past a line end, so within a line the stream is enough.
class Model {
 public:
  explicit Model(std::string_view input) : input_(input) {}

  int peek() {
    if (pos_ == lineEnd_) {
      if (lineEnd_ == input_.size()) return -1;
      const std::size_t newline = input_.find('\n', lineEnd_);
      lineEnd_ = newline == std::string_view::npos ? input_.size() : newline + 1;
    }
    return static_cast<unsigned char>(input_[pos_]);
  }
  int at(std::size_t ahead) const {
    return pos_ + ahead < lineEnd_ ? static_cast<unsigned char>(input_[pos_ + ahead]) : -1;
  }
  void take() { ++pos_; }
  void discard() { pos_ = lineEnd_; }
  std::string_view rest() const { return input_.substr(pos_); }

 private:
  std::string_view input_;
  std::size_t pos_ = 0;
  std::size_t lineEnd_ = 0;
};

bool blank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool decimal(int c) { return c >= '0' && c <= '9'; }
bool digitOf(int c, int base) {
  if (base == 16) return decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  return c >= '0' && c < '0' + base;
}

// "%i": [sign] (0x hex | 0 octal | decimal); the value saturates at the 32-bit bounds.
bool modelNumber(Model& m, int32_t& value) {
  while (blank(m.peek())) m.take();
  if (m.peek() < 0) return false;
  bool negative = false;
  if (m.peek() == '+' || m.peek() == '-') {
    negative = m.peek() == '-';
    m.take();
  }
  int base = 10;
  std::string digits;
  if (m.peek() == '0') {
    m.take();
    if (m.peek() == 'x' || m.peek() == 'X') {
      m.take();
      base = 16;
    } else {
      base = 8;
      digits = "0";
    }
  }
  while (digitOf(m.peek(), base)) {
    digits += static_cast<char>(m.peek());
    m.take();
  }
  if (digits.empty()) return false;
  errno = 0;
  const unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, base);
  const bool huge = errno == ERANGE || magnitude > (1ull << 31);
  if (negative) {
    value = huge ? std::numeric_limits<int32_t>::min()
                 : static_cast<int32_t>(-static_cast<long long>(magnitude));
  } else {
    value = huge || magnitude > 0x7FFFFFFFull ? std::numeric_limits<int32_t>::max()
                                              : static_cast<int32_t>(magnitude);
  }
  return true;
}

// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits], rounded once by strtof.
bool modelReal(Model& m, float& value) {
  while (blank(m.peek())) m.take();
  if (m.peek() < 0) return false;
  std::string text;
  if (m.peek() == '+' || m.peek() == '-') {
    text += static_cast<char>(m.peek());
    m.take();
  }
  const int first = m.peek();
  if (!decimal(first) && !(first == '.' && decimal(m.at(1)))) return false;
  const auto digits = [&] {
    while (decimal(m.at(0))) {
      text += static_cast<char>(m.at(0));
      m.take();
    }
  };
  digits();
  if (m.at(0) == '.') {
    text += '.';
    m.take();
    digits();
  }
  if (m.at(0) == 'e' || m.at(0) == 'E') {
    const std::size_t sign = m.at(1) == '+' || m.at(1) == '-' ? 1 : 0;
    if (decimal(m.at(1 + sign))) {
      for (std::size_t i = 0; i <= sign; ++i) {
        text += static_cast<char>(m.at(0));
        m.take();
      }
      digits();
    }
  }
  value = std::strtof(text.c_str(), nullptr);
  return true;
}

bool modelChar(Model& m, char& c) {
  if (m.peek() < 0) return false;
  c = static_cast<char>(m.peek());
  m.take();
  return true;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Everything printed must be on the device before it is asked for a line. A question asks for
// one line each time it prints its prompt, so at its k-th request the prompt shows k times.
class WatchedDevice : public wvp::StringConsoleDevice {
 public:
  explicit WatchedDevice(std::string input) : StringConsoleDevice(std::move(input)) {}
  void expect(const std::string& shown, std::string_view prompt) {
    shown_ = shown;
    prompt_ = prompt;
  }
  wvp::ReadResult read(char* buffer, std::size_t size, const wvp::InputRequest& request) override {
    // A discard that reads on to the line end shows nothing new.
    if (output() != shown_) shown_ += prompt_;
    if (output() != shown_) fail("output not shown before waiting for input", 0);
    return StringConsoleDevice::read(buffer, size, request);
  }

 private:
  std::string shown_;
  std::string_view prompt_;
};

bool sameReal(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t count = std::min<std::size_t>(data[0], size - 1);
  const std::string_view operations = bytes.substr(1, count);
  const std::string input(bytes.substr(1 + count));

  std::string printed;
  WatchedDevice device(input);
  Console console(device);
  Model model(input);

  for (std::size_t i = 0; i < operations.size(); ++i) {
    switch (static_cast<unsigned char>(operations[i]) % 6) {
      case 0: {
        int32_t got = -777;
        int32_t expected = -777;
        console.readNumber(got);
        modelNumber(model, expected);
        if (got != expected) fail("readNumber stored another value", i);
        break;
      }
      case 1: {
        float got = -0.125f;
        float expected = -0.125f;
        console.readRealNumber(got);
        modelReal(model, expected);
        if (!sameReal(got, expected)) fail("readRealNumber stored another value", i);
        break;
      }
      case 2: {
        char got = '?';
        char expected = '?';
        if (console.readChar(got) != modelChar(model, expected) || got != expected) {
          fail("readChar took another character", i);
        }
        break;
      }
      case 3:
        console.discardPendingInput();
        model.discard();
        break;
      default: {
        const bool race = static_cast<unsigned char>(operations[i]) % 6 == 5;
        const std::string_view accepted = race ? "abpstu" : "jn";
        const std::string_view prompt = race ? "Volk? " : "(j/n) ";
        device.expect(printed, prompt);
        char expected = '\0';
        bool expectEnd = false;
        for (;;) {
          model.discard();
          printed += prompt;
          char c = '\0';
          if (!modelChar(model, c)) {
            expectEnd = true;
            break;
          }
          c = lower(c);
          if (c != '\0' && accepted.find(c) != std::string_view::npos) {
            expected = c;
            break;
          }
        }
        try {
          const char got = console.askChoice(prompt, accepted);
          if (expectEnd || got != expected) fail("askChoice gave another answer", i);
        } catch (const wvp::InputEnded&) {
          if (!expectEnd) fail("askChoice ended before the end of input", i);
        }
        device.expect(printed, "");
        break;
      }
    }
  }

  // What is still pending, and everything after it, is exactly what the model has not consumed.
  std::string rest;
  for (char c = '\0'; console.readChar(c);) rest += c;
  if (rest != model.rest()) fail("pending input differs", operations.size());
  console.flush();
  if (device.output() != printed) fail("output differs", operations.size());
  return 0;
}

#include "run/decimal.h"

#include <cstdint>
#include <cstdlib>

namespace wvp {
namespace {

// The powers of ten that a float holds exactly: 5^10 is below 2^24.
constexpr float kExactPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                  1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

float decimalToFloat(const std::string& text) {
  // When the digits form a whole number of at most 2^24 and the power of ten is at most 10^10,
  // both are exact floats, and one multiplication or division rounds the exact quotient once.
  // Everything else goes to strtof, which costs ten times as much.
  std::size_t at = 0;
  const bool negative = text[at] == '-';
  if (text[at] == '+' || text[at] == '-') ++at;
  constexpr uint32_t kMostExact = uint32_t{1} << 24;
  uint32_t digits = 0;
  int exponent = 0;
  bool exact = true;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    digits = digits * 10 + static_cast<uint32_t>(text[at] - '0');
    if (digits > kMostExact) return std::strtof(text.c_str(), nullptr);
  }
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && isDigit(text[at]); ++at) {
      digits = digits * 10 + static_cast<uint32_t>(text[at] - '0');
      if (digits > kMostExact) return std::strtof(text.c_str(), nullptr);
      --exponent;
    }
  }
  if (at < text.size()) {  // the exponent
    ++at;
    const bool below = text[at] == '-';
    if (text[at] == '+' || text[at] == '-') ++at;
    int written = 0;
    for (; at < text.size() && exact; ++at) {
      written = written * 10 + (text[at] - '0');
      exact = written <= 100;
    }
    exponent += below ? -written : written;
  }
  if (!exact || exponent < -10 || exponent > 10) return std::strtof(text.c_str(), nullptr);
  const auto whole = static_cast<float>(digits);
  const float value =
      exponent >= 0 ? whole * kExactPowers[exponent] : whole / kExactPowers[-exponent];
  return negative ? -value : value;
}

}  // namespace wvp

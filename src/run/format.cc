#include "run/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace wvp {

void appendValue(std::string& out, int32_t value) {
  // Most counts are single digits.
  if (value >= 0 && value < 10) {
    out += static_cast<char>('0' + value);
    return;
  }
  char digits[12];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void appendValue(std::string& out, double value) {
  if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
    return;
  }
  if (std::isnan(value)) {
    out += std::signbit(value) ? "-nan" : "nan";
    return;
  }
  // std::round is exact and rounds halves away from zero; what remains is to print a whole
  // number, digit for digit.
  const double whole = std::round(value);
  if (whole == 0 && std::signbit(whole)) {
    out += "-0";
  } else if (std::fabs(whole) < 0x1p63) {
    // Converts exactly, and costs far less than printf.
    char digits[24];
    out.append(digits,
               std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(whole)).ptr);
  } else {
    char digits[320];  // a whole double has at most 309 digits
    const int length = std::snprintf(digits, sizeof digits, "%.0f", whole);
    out.append(digits, static_cast<std::size_t>(length));
  }
}

}  // namespace wvp

#include "run/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace wvp::format_detail {

void appendValue(std::string& out, int32_t value) {
  char digits[12];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void appendValue(std::string& out, char value) { out += value; }

void appendValue(std::string& out, double value) {
  if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
    return;
  }
  // std::round is exact and rounds halves away from zero, and a whole double prints exactly
  // with "%.0f" whatever printf's own rounding of halves is.
  const double whole = std::round(value);
  char digits[320];  // a whole double has at most 309 digits, and a sign
  const int length = std::snprintf(digits, sizeof digits, "%.0f", whole);
  out.append(digits, static_cast<std::size_t>(length));
}

}  // namespace wvp::format_detail

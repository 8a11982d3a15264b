#include "run/io/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace wvp::format_detail {

namespace {

void appendValue(std::string& out, int64_t value) {
  char digits[20];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

void appendValue(std::string& out, int32_t value) { appendValue(out, int64_t{value}); }

void appendValue(std::string& out, char value) { out += value; }

void appendValue(std::string& out, double value) {
  if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
    return;
  }
  // std::round is exact and rounds halves away from zero; what is left is a whole number,
  // which a 64-bit integer holds exactly below 2^63 and "%.0f" prints exactly beyond.
  const double whole = std::round(value);
  if (std::fabs(whole) < 0x1p63 && !(whole == 0 && std::signbit(whole))) {
    appendValue(out, static_cast<int64_t>(whole));
    return;
  }
  char digits[320];  // a whole double has at most 309 digits, and a sign
  const int length = std::snprintf(digits, sizeof digits, "%.0f", whole);
  out.append(digits, static_cast<std::size_t>(length));
}

}  // namespace wvp::format_detail

#include "run/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace wvp {

std::string formatRounded(double value) {
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  // std::round is exact and rounds halves away from zero; the rounded value is a whole number,
  // which "%.0f" then prints digit for digit without rounding again.
  char text[400];
  const int length = std::snprintf(text, sizeof text, "%.0f", std::round(value));
  return std::string(text, static_cast<std::size_t>(length));
}

std::string formatArgs(std::string_view text, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(text.size() + 12 * args.size());
  std::size_t next = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != '%') {
      out += text[pos];
      continue;
    }
    // The conversions were matched against the values when the format was compiled.
    const FormatArg& arg = args[next++];
    switch (arg.kind) {
      case FormatArg::Kind::Int: {
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, arg.i);
        out.append(digits, result.ptr);
        pos += 1;
        break;
      }
      case FormatArg::Kind::Char:
        out += arg.c;
        pos += 1;
        break;
      case FormatArg::Kind::Real:
        out += formatRounded(arg.f);
        pos += 3;
        break;
    }
  }
  return out;
}

}  // namespace wvp

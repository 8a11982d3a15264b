#include "run/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace wvp {
namespace {

constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546"
    "4748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293"
    "949596979899";

}  // namespace

namespace format_detail {

char* writeWholeNumber(char* to, int32_t value) {
  if (value < 0) *to++ = '-';
  // The magnitude as unsigned, so that -2147483648 needs no special case.
  uint32_t magnitude = value < 0 ? 0U - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  std::size_t digits = 1;
  for (uint32_t rest = magnitude; rest >= 10; rest /= 10) ++digits;
  char* at = to + digits;
  while (magnitude >= 100) {
    const uint32_t pair = (magnitude % 100) * 2;
    magnitude /= 100;
    *--at = kDigitPairs[pair + 1];
    *--at = kDigitPairs[pair];
  }
  if (magnitude >= 10) {
    *--at = kDigitPairs[magnitude * 2 + 1];
    *--at = kDigitPairs[magnitude * 2];
  } else {
    *--at = static_cast<char>('0' + magnitude);
  }
  return to + digits;
}

char* writeValue(char* to, double value) {
  if (std::isinf(value)) return writePiece(to, value < 0 ? "-inf" : "inf");
  if (std::isnan(value)) return writePiece(to, std::signbit(value) ? "-nan" : "nan");
  // std::round is exact and rounds halves away from zero; what remains is to print a whole
  // number, digit for digit.
  const double whole = std::round(value);
  if (whole == 0 && std::signbit(whole)) return writePiece(to, "-0");
  // Converts exactly, and costs far less than printf.
  if (std::fabs(whole) < 0x1p63) return std::to_chars(to, to + 20, static_cast<int64_t>(whole)).ptr;
  char digits[kMostBytes<double> + 1];  // a whole double has at most 309 digits, and a sign
  const int length = std::snprintf(digits, sizeof digits, "%.0f", whole);
  return writePiece(to, std::string_view(digits, static_cast<std::size_t>(length)));
}

}  // namespace format_detail
}  // namespace wvp

#include "run/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace wvp {
namespace {

// The longest conversions: a 32-bit integer, and a whole double of up to 309 digits with its
// sign.
constexpr std::size_t kIntRoom = 11;
constexpr std::size_t kRealRoom = 320;

char* writeInt(char* out, int32_t value) {
  // Most counts are single digits.
  if (value >= 0 && value < 10) {
    *out = static_cast<char>('0' + value);
    return out + 1;
  }
  return std::to_chars(out, out + kIntRoom, value).ptr;
}

// Writes "%.0f" of `value` to `out`, which has room for kRealRoom bytes.
char* writeRounded(char* out, double value) {
  const auto put = [out](std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
  };
  if (std::isinf(value)) return put(value < 0 ? "-inf" : "inf");
  if (std::isnan(value)) return put(std::signbit(value) ? "-nan" : "nan");
  // std::round is exact and rounds halves away from zero; the rounded value is a whole number,
  // which "%.0f" then prints digit for digit without rounding again.
  const double whole = std::round(value);
  if (whole == 0 && std::signbit(whole)) return put("-0");
  // Below 2^63 the whole number converts exactly, and its digits cost far less than printf's.
  if (std::fabs(whole) < 0x1p63) {
    return std::to_chars(out, out + kRealRoom, static_cast<int64_t>(whole)).ptr;
  }
  return out + std::snprintf(out, kRealRoom, "%.0f", whole);
}

}  // namespace

std::string formatRounded(double value) {
  char text[kRealRoom];
  return std::string(text, writeRounded(text, value));
}

std::string formatArgs(std::string_view text, std::span<const FormatArg> args,
                       std::span<const std::size_t> at) {
  std::size_t room = text.size();
  for (const FormatArg& arg : args)
    room += arg.kind == FormatArg::Kind::Real ? kRealRoom : kIntRoom;
  // The text is put together on the stack and copied once into the result.
  char local[2048];
  std::unique_ptr<char[]> heap;
  if (room > sizeof local) heap.reset(new char[room]);
  char* const start = heap ? heap.get() : local;
  char* out = start;
  std::size_t pos = 0;
  const auto copyTo = [&](std::size_t stop) {
    if (stop == pos) return;
    std::memcpy(out, text.data() + pos, stop - pos);
    out += stop - pos;
  };
  for (std::size_t k = 0; k < args.size(); ++k) {
    copyTo(at[k]);
    const FormatArg& arg = args[k];
    switch (arg.kind) {
      case FormatArg::Kind::Int:
        out = writeInt(out, arg.i);
        pos = at[k] + 2;
        break;
      case FormatArg::Kind::Char:
        *out++ = arg.c;
        pos = at[k] + 2;
        break;
      case FormatArg::Kind::Real:
        out = writeRounded(out, arg.f);
        pos = at[k] + 4;
        break;
    }
  }
  copyTo(text.size());
  return std::string(start, out);
}

}  // namespace wvp

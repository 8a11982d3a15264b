// The three conversions of the program's texts, checked against their values at compile time:
// "%i" a 32-bit integer, "%c" one character, "%.0f" a real rounded to a whole number.
#ifndef WERKSVERBUNDPLAN_RUN_FORMAT_H_
#define WERKSVERBUNDPLAN_RUN_FORMAT_H_

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace wvp {

struct FormatArg {
  enum class Kind { Int, Char, Real };
  constexpr FormatArg(int32_t v) : kind(Kind::Int), i(v) {}  // NOLINT(google-explicit-constructor)
  constexpr FormatArg(char v) : kind(Kind::Char), c(v) {}    // NOLINT(google-explicit-constructor)
  constexpr FormatArg(double v) : kind(Kind::Real), f(v) {}  // NOLINT(google-explicit-constructor)
  Kind kind;
  int32_t i = 0;
  char c = 0;
  double f = 0;
};

namespace format_detail {
// Not constexpr: reaching it while checking a format string makes the check fail to compile.
void formatDoesNotMatchItsValues();

template <typename T>
constexpr FormatArg::Kind kindOf() {
  if constexpr (std::is_same_v<T, int32_t>) {
    return FormatArg::Kind::Int;
  } else if constexpr (std::is_same_v<T, char>) {
    return FormatArg::Kind::Char;
  } else {
    static_assert(std::is_same_v<T, double>, "values are int32_t, char or double");
    return FormatArg::Kind::Real;
  }
}
}  // namespace format_detail

template <typename... Args>
class FormatString {
 public:
  // No text at all, for a table row that has no such format.
  constexpr FormatString() = default;
  template <std::size_t N>
  consteval FormatString(const char (&text)[N])  // NOLINT(google-explicit-constructor)
      : text_(text, N - 1) {
    constexpr std::array<FormatArg::Kind, sizeof...(Args)> kinds{format_detail::kindOf<Args>()...};
    std::size_t next = 0;
    for (std::size_t pos = 0; pos < text_.size(); ++pos) {
      if (text_[pos] != '%') continue;
      std::string_view rest = text_.substr(pos + 1);
      FormatArg::Kind kind{};
      if (rest.starts_with("i")) {
        kind = FormatArg::Kind::Int;
      } else if (rest.starts_with("c")) {
        kind = FormatArg::Kind::Char;
      } else if (rest.starts_with(".0f")) {
        kind = FormatArg::Kind::Real;
      } else {
        format_detail::formatDoesNotMatchItsValues();
      }
      if (next >= kinds.size() || kinds[next] != kind) format_detail::formatDoesNotMatchItsValues();
      at_[next] = pos;
      ++next;
    }
    if (next != kinds.size()) format_detail::formatDoesNotMatchItsValues();
  }
  constexpr std::string_view text() const { return text_; }
  constexpr std::span<const std::size_t> positions() const { return at_; }

 private:
  std::string_view text_;
  // Where each conversion starts, found once at compile time rather than on every formatting.
  std::array<std::size_t, sizeof...(Args)> at_{};
};

// `at` holds the position of each value's conversion in `text`.
std::string formatArgs(std::string_view text, std::span<const FormatArg> args,
                       std::span<const std::size_t> at);

template <typename... Args>
std::string format(FormatString<std::type_identity_t<Args>...> text, Args... args) {
  if (text.text().empty()) return {};
  const std::array<FormatArg, sizeof...(Args)> values{FormatArg(args)...};
  return formatArgs(text.text(), values, text.positions());
}

// "%.0f": nearest whole number, halves away from zero on the exact binary value; a negative
// value that rounds to zero keeps its sign ("-0"); infinities are "inf" and "-inf".
std::string formatRounded(double value);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_FORMAT_H_

// The three conversions of the program's texts, checked against their values at compile time:
// "%i" a 32-bit integer, "%c" one character, "%.0f" a real rounded to a whole number.
#ifndef WERKSVERBUNDPLAN_RUN_FORMAT_H_
#define WERKSVERBUNDPLAN_RUN_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace wvp {

// A string literal as a template argument, so that work on it can be done when compiling.
template <std::size_t N>
struct Literal {
  consteval Literal(const char (&text)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
  char chars[N]{};
};

namespace format_detail {

// Not constexpr: reaching it while checking a format makes the check fail to compile.
void formatDoesNotMatchItsValues();

template <typename T>
consteval std::string_view conversionOf() {
  if constexpr (std::is_same_v<T, int32_t>) {
    return "%i";
  } else if constexpr (std::is_same_v<T, char>) {
    return "%c";
  } else {
    static_assert(std::is_same_v<T, double>, "values are int32_t, char or double");
    return "%.0f";
  }
}

}  // namespace format_detail

// A format whose conversions match `Args`, in order. The text is used as it stands.
template <typename... Args>
class FormatString {
 public:
  // No text at all, for a table row that has no such format.
  constexpr FormatString() = default;
  template <std::size_t N>
  consteval FormatString(const char (&text)[N])  // NOLINT(google-explicit-constructor)
      : FormatString(std::string_view(text, N - 1)) {}
  consteval explicit FormatString(std::string_view text) : text_(text) {
    constexpr std::array<std::string_view, sizeof...(Args)> conversions{
        format_detail::conversionOf<Args>()...};
    std::size_t next = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
      if (text[pos] != '%') continue;
      if (next >= conversions.size() || !text.substr(pos).starts_with(conversions[next])) {
        format_detail::formatDoesNotMatchItsValues();
      }
      at_[next++] = pos;
    }
    if (next != conversions.size()) format_detail::formatDoesNotMatchItsValues();
  }

  constexpr std::string_view text() const { return text_; }
  // Where the conversion of each value starts.
  constexpr std::size_t at(std::size_t value) const { return at_[value]; }

 private:
  std::string_view text_;
  std::array<std::size_t, sizeof...(Args)> at_{};
};

void appendValue(std::string& out, int32_t value);
inline void appendValue(std::string& out, char value) { out += value; }
// "%.0f": nearest whole number, halves away from zero on the exact binary value; a negative
// value that rounds to zero keeps its sign ("-0"); infinities are "inf" and "-inf".
void appendValue(std::string& out, double value);

// Appends the format's text with each conversion replaced by its value.
template <typename... Args>
void appendFormat(std::string& out, FormatString<std::type_identity_t<Args>...> format,
                  Args... args) {
  const std::string_view text = format.text();
  if constexpr (sizeof...(Args) == 0) {
    out.append(text);
  } else {
    if (text.empty()) return;
    std::size_t from = 0;
    std::size_t value = 0;
    (
        [&](auto arg) {
          out.append(text.data() + from, format.at(value) - from);
          appendValue(out, arg);
          from = format.at(value++) + format_detail::conversionOf<decltype(arg)>().size();
        }(args),
        ...);
    out.append(text.data() + from, text.size() - from);
  }
}

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_FORMAT_H_

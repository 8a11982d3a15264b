// The three conversions of the program's texts: "%i" a 32-bit integer, "%c" one character and
// "%.0f" a real rounded to a whole number. A format is checked against its values when
// compiling, as fmt checks its format strings; the text is put together at run time.
#ifndef WERKSVERBUNDPLAN_RUN_IO_FORMAT_H_
#define WERKSVERBUNDPLAN_RUN_IO_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace wvp {

namespace format_detail {

// Not constexpr: reaching it while checking a format makes the check fail to compile.
void formatDoesNotMatchItsValues();
void textHasACharacterThatLatin1Lacks();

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

// The files hold Latin-1, so every character of a text must be one of U+0000 to U+00FF: in
// UTF-8 an ASCII byte, or 0xC2 or 0xC3 followed by one continuation byte.
consteval void checkLatin1(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) continue;
    const bool pair = (c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                      (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
    if (!pair) textHasACharacterThatLatin1Lacks();
    ++i;
  }
}

void appendValue(std::string& out, int32_t value);
void appendValue(std::string& out, char value);
// Nearest whole number, halves away from zero on the exact binary value; a negative value that
// rounds to zero keeps its sign ("-0"); infinities are "inf" and "-inf".
void appendValue(std::string& out, double value);

}  // namespace format_detail

// A text whose conversions match `Args`, in order, and whose characters all exist in Latin-1.
template <typename... Args>
class FormatString {
 public:
  template <std::size_t N>
  consteval FormatString(const char (&text)[N])  // NOLINT(google-explicit-constructor)
      : text_(text, N - 1) {
    constexpr std::array<std::string_view, sizeof...(Args)> conversions{
        format_detail::conversionOf<Args>()...};
    std::size_t next = 0;
    for (std::size_t pos = 0; pos < text_.size(); ++pos) {
      if (text_[pos] != '%') continue;
      if (next >= conversions.size() || !text_.substr(pos).starts_with(conversions[next])) {
        format_detail::formatDoesNotMatchItsValues();
      }
      ++next;
    }
    if (next != conversions.size()) format_detail::formatDoesNotMatchItsValues();
    format_detail::checkLatin1(text_);
  }

  constexpr std::string_view text() const { return text_; }
  // A text without values stands for itself.
  constexpr operator std::string_view() const  // NOLINT(google-explicit-constructor)
      requires(sizeof...(Args) == 0) {
    return text_;
  }

 private:
  std::string_view text_;
};

// A text without values, checked like a format: a label, a prompt, a line of a table.
using Text = FormatString<>;

// Appends the format's text with each conversion replaced by its value.
template <typename... Args>
void appendFormat(std::string& out, FormatString<std::type_identity_t<Args>...> format,
                  Args... args) {
  std::string_view rest = format.text();
  [[maybe_unused]] const auto appendNext = [&](auto value) {
    const std::size_t at = rest.find('%');
    out.append(rest.substr(0, at));
    format_detail::appendValue(out, value);
    rest.remove_prefix(at + format_detail::conversionOf<decltype(value)>().size());
  };
  (appendNext(args), ...);
  out.append(rest);
}

template <typename... Args>
std::string format(FormatString<std::type_identity_t<Args>...> format, Args... args) {
  std::string out;
  appendFormat<Args...>(out, format, args...);
  return out;
}

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_FORMAT_H_

// The three conversions of the program's texts, checked against their values at compile time:
// "%i" a 32-bit integer, "%c" one character, "%.0f" a real rounded to a whole number.
#ifndef WERKSVERBUNDPLAN_RUN_FORMAT_H_
#define WERKSVERBUNDPLAN_RUN_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "run/text_buffer.h"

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
      at_[next] = pos;
      from_[next + 1] = pos + conversions[next].size();
      ++next;
    }
    if (next != conversions.size()) format_detail::formatDoesNotMatchItsValues();
  }

  constexpr std::string_view text() const { return text_; }
  // The text before value `piece`, after the value before it; `piece` == the number of values
  // gives the text after the last one.
  constexpr std::string_view piece(std::size_t piece) const {
    const std::size_t end = piece < sizeof...(Args) ? at_[piece] : text_.size();
    return text_.substr(from_[piece], end - from_[piece]);
  }

 private:
  std::string_view text_;
  std::array<std::size_t, sizeof...(Args)> at_{};
  std::array<std::size_t, sizeof...(Args) + 1> from_{};
};

// Each value is written at a cursor into room reserved for the whole format beforehand, so
// that the cursor stays in a register instead of the buffer being checked for every piece.
namespace format_detail {

// The most bytes that one value can take.
template <typename T>
inline constexpr std::size_t kMostBytes = std::is_same_v<T, char>      ? 1
                                          : std::is_same_v<T, int32_t> ? 11
                                                                       : 310;

// Whole numbers beyond one digit; out of line, since most counts are single digits.
char* writeWholeNumber(char* to, int32_t value);

inline char* writeValue(char* to, int32_t value) {
  if (static_cast<uint32_t>(value) >= 10) return writeWholeNumber(to, value);
  *to = static_cast<char>('0' + value);
  return to + 1;
}
inline char* writeValue(char* to, char value) {
  *to = value;
  return to + 1;
}
// "%.0f": nearest whole number, halves away from zero on the exact binary value; a negative
// value that rounds to zero keeps its sign ("-0"); infinities are "inf" and "-inf".
char* writeValue(char* to, double value);

inline char* writePiece(char* to, std::string_view piece) {
  if (piece.empty()) return to;  // an empty piece may have no storage at all
  std::memcpy(to, piece.data(), piece.size());
  return to + piece.size();
}

}  // namespace format_detail

// Appends the format's text with each conversion replaced by its value.
template <typename... Args>
void appendFormat(TextBuffer& out, FormatString<std::type_identity_t<Args>...> format,
                  Args... args) {
  using namespace format_detail;
  const std::string_view text = format.text();
  if (text.empty()) return;
  char* const start = out.room(text.size() + (kMostBytes<Args> + ... + 0));
  char* to = start;
  std::size_t piece = 0;
  ((to = writePiece(to, format.piece(piece++)), to = writeValue(to, args)), ...);
  to = writePiece(to, format.piece(piece));
  out.commit(static_cast<std::size_t>(to - start));
}

// The same for a format that is a constant: the pieces between the values are then copied with
// sizes known when compiling, which comes to a few moves each.
template <const auto& format, typename... Args>
[[gnu::always_inline]] inline void appendConstantFormat(TextBuffer& out, Args... args) {
  using namespace format_detail;
  char* const start = out.room(format.text().size() + (kMostBytes<Args> + ... + 0));
  char* to = start;
  [&]<std::size_t... piece>(std::index_sequence<piece...>) {
    ((to = writePiece(to, format.piece(piece)), to = writeValue(to, args)), ...);
  }
  (std::index_sequence_for<Args...>{});
  to = writePiece(to, format.piece(sizeof...(Args)));
  out.commit(static_cast<std::size_t>(to - start));
}

// A literal as a constant format.
template <Literal text, typename... Args>
inline constexpr FormatString<Args...> kFormat{text.view()};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_FORMAT_H_

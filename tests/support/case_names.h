// Names for the cases of table tests, so that a failure says which case it is and `ctest -R`
// can pick one. A test name may hold only ASCII letters, digits and underscores.
#ifndef WERKSVERBUNDPLAN_TESTS_CASE_NAMES_H_
#define WERKSVERBUNDPLAN_TESTS_CASE_NAMES_H_

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace wvp {

// Letters and digits stay, every other character is spelled out, and the pieces are joined by
// underscores: "-5 x" gives "minus_5_space_x", "\xC3\xA4" gives "byteC3_byteA4".
inline std::string spelledOut(std::string_view text) {
  static constexpr std::pair<char, const char*> kWords[] = {
      {' ', "space"}, {'\t', "tab"}, {'\n', "LF"},  {'\r', "CR"},
      {'-', "minus"}, {'+', "plus"}, {'.', "point"}};
  std::string name;
  bool inWord = false;
  for (const char c : text) {
    const bool alphanumeric =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!(alphanumeric && inWord) && !name.empty()) name += '_';
    inWord = alphanumeric;
    if (alphanumeric) {
      name += c;
      continue;
    }
    const auto* word = std::find_if(std::begin(kWords), std::end(kWords),
                                    [c](const auto& entry) { return entry.first == c; });
    if (word != std::end(kWords)) {
      name += word->second;
    } else {
      const char* digits = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      name += std::string("byte") + digits[byte >> 4] + digits[byte & 15];
    }
  }
  return name;
}

// Bytes as a name: letters and digits as they are, every other byte as xHH (a name holds no
// other character), "empty" for none; beyond 16 bytes the first 12 and the length.
inline std::string byteName(std::string_view bytes) {
  if (bytes.empty()) return "empty";
  std::string name;
  for (const char c : bytes.substr(0, bytes.size() > 16 ? 12 : bytes.size())) {
    const bool alphanumeric =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (alphanumeric) {
      name += c;
    } else {
      const char* digits = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      name += std::string("x") + digits[byte >> 4] + digits[byte & 15];
    }
  }
  if (bytes.size() > 16) name += "_" + std::to_string(bytes.size()) + "_bytes";
  return name;
}

// An input line as a name; the line end that every line of a table carries is left out.
inline std::string lineName(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  return spelledOut(line);
}

// A number as a name, in its shortest form: -2.5 gives "minus_2_point_5".
template <typename Number>
std::string numberName(Number value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return spelledOut(std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_TESTS_CASE_NAMES_H_

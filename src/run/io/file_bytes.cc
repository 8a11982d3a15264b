#include "run/io/file_bytes.h"

namespace wvp {

std::string toFileBytes(std::string_view text) {
  std::string bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    // Most of a text is plain ASCII, copied as it stands.
    std::size_t plain = i;
    while (plain < text.size() && text[plain] != '\n' &&
           static_cast<unsigned char>(text[plain]) < 0x80) {
      ++plain;
    }
    bytes.append(text, i, plain - i);
    if (plain == text.size()) break;
    i = plain;
    const auto c = static_cast<unsigned char>(text[i++]);
    if (c == '\n') {
      bytes += "\r\n";
    } else if ((c == 0xC2 || c == 0xC3) && i < text.size()) {
      // U+0080 to U+00FF, the umlauts among them, are one byte each in Latin-1.
      const auto next = static_cast<unsigned char>(text[i++]);
      bytes += static_cast<char>(c == 0xC2 ? next : next + 0x40);
    } else {
      bytes += static_cast<char>(c);
    }
  }
  return bytes;
}

}  // namespace wvp

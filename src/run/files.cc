#include "run/files.h"

#include <algorithm>
#include <cstring>

namespace wvp {

std::string toFileBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      bytes += "\r\n";
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
      // U+0080 to U+00FF, the umlauts among them, are one byte each in Latin-1.
      const auto next = static_cast<unsigned char>(text[++i]);
      bytes += static_cast<char>(c == 0xC2 ? next : next + 0x40);
    } else {
      bytes += static_cast<char>(c);
    }
  }
  return bytes;
}

void Files::writeRecord(std::string_view name, Mode mode, std::string_view text) {
  const std::string file(name);
  const int error = fileSystem_.store(file, mode, toFileBytes(text));
  if (error == 0) return;
  if (std::find(failedFiles_.begin(), failedFiles_.end(), file) != failedFiles_.end()) return;
  failedFiles_.push_back(file);
  console_.reportError("werksverbundplan: Datei " + file +
                       " nicht geschrieben: " + std::strerror(error) + "\n");
}

}  // namespace wvp

#include "run/files.h"

#include <algorithm>

#include "run/failure_reason.h"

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

bool Files::failed(const std::string& name) const {
  return std::find(failedFiles_.begin(), failedFiles_.end(), name) != failedFiles_.end();
}

void Files::reportLost(const std::string& name, int error) {
  failedFiles_.push_back(name);
  console_.reportError("werksverbundplan: Datei " + name + " im Ordner " + fileSystem_.folder() +
                       " nicht geschrieben: " + failureReason(error) + "\n");
}

void Files::writeRecord(const std::string& name, Mode mode, std::string_view text) {
  // Once a record of a file is lost, a later one would make the file read as complete (or, after
  // a lost first record, as this run's when it is a previous run's): the later ones are lost
  // too, under the same message.
  if (failed(name)) return;
  const int error = fileSystem_.store(name, mode, toFileBytes(text));
  if (error != 0) {
    reportLost(name, error);
  } else if (std::find(heldFiles_.begin(), heldFiles_.end(), name) == heldFiles_.end()) {
    heldFiles_.push_back(name);
  }
}

void Files::releaseAll() {
  for (const std::string& name : heldFiles_) {
    if (failed(name)) continue;
    if (const int error = fileSystem_.release(name)) reportLost(name, error);
  }
  heldFiles_.clear();
}

}  // namespace wvp

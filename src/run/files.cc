#include "run/files.h"

#include <algorithm>

#include "run/io/failure_reason.h"
#include "run/io/file_bytes.h"

namespace wvp {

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

/*
 * Keeps file contents by name, apart from the open descriptors, so that several descriptors can
 * share one file and its bytes outlive a close. Each operation on a descriptor looks it up first
 * and fails with EBADF when it isn't open.
 */
#include "support/memory_file_calls.h"

#include <cerrno>

namespace wvp {

MemoryFileCalls::OpenFile* MemoryFileCalls::find(int descriptor) {
  const auto found = open_.find(descriptor);
  if (found != open_.end()) return &found->second;
  errno = EBADF;
  return nullptr;
}

int MemoryFileCalls::open(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') + 1);
  // Creates an empty file if there is none; existing bytes stay.
  files[name];
  open_[next_] = {name, false};
  return next_++;
}

int MemoryFileCalls::lock(int descriptor) {
  OpenFile* file = find(descriptor);
  if (file == nullptr) return -1;
  for (const auto& [other, open] : open_) {
    // Locking again through the same descriptor succeeds.
    if (other != descriptor && open.name == file->name && open.holds) {
      errno = EWOULDBLOCK;
      return -1;
    }
  }
  file->holds = true;
  return 0;
}

long MemoryFileCalls::write(int descriptor, const char* data, std::size_t size) {
  OpenFile* file = find(descriptor);
  if (file == nullptr) return -1;
  files[file->name].append(data, size);
  return static_cast<long>(size);
}

int64_t MemoryFileCalls::length(int descriptor) {
  OpenFile* file = find(descriptor);
  if (file == nullptr) return -1;
  return static_cast<int64_t>(files[file->name].size());
}

int MemoryFileCalls::cut(int descriptor, int64_t length) {
  OpenFile* file = find(descriptor);
  if (file == nullptr) return -1;
  // A length beyond the end fills the file up with zero bytes.
  files[file->name].resize(static_cast<std::size_t>(length));
  return 0;
}

int MemoryFileCalls::close(int descriptor) {
  if (find(descriptor) == nullptr) return -1;
  // Erasing the entry also gives up its hold, so another descriptor can then lock the file.
  open_.erase(descriptor);
  return 0;
}

}  // namespace wvp

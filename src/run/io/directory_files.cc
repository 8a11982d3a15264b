#include "run/io/directory_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <direct.h>
#else
#include <unistd.h>
#endif

namespace wvp {
namespace {

#ifdef _WIN32
char* workingDirectory(char* buffer, std::size_t size) {
  return _getcwd(buffer, static_cast<int>(size));
}
#else
char* workingDirectory(char* buffer, std::size_t size) { return ::getcwd(buffer, size); }
#endif

// A file system without holds is written as if there were none.
bool withoutHolds(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS
#if defined(ENOTSUP) && ENOTSUP != EOPNOTSUPP
         || error == ENOTSUP
#endif
      ;
}

}  // namespace

DirectoryFileSystem::~DirectoryFileSystem() {
  for (const HeldFile& file : held_) calls_.close(file.descriptor);
}

int DirectoryFileSystem::open(const std::string& name, int& descriptor, bool& regular, bool& held) {
  descriptor = calls_.open(directory_.empty() ? name : directory_ + "/" + name);
  if (descriptor < 0) return errno == EWOULDBLOCK ? kHeldByAnotherRun : errno;
  regular = calls_.regular(descriptor);
  held = false;
  // A device or a FIFO is written as it comes, without a hold.
  if (!regular) return 0;
  if (calls_.lock(descriptor) == 0) {
    held = true;
    return 0;
  }
  const int error = errno;
  if (withoutHolds(error)) return 0;
  calls_.close(descriptor);
  return error == EWOULDBLOCK ? kHeldByAnotherRun : error;
}

int DirectoryFileSystem::writeWhole(int descriptor, bool regular, Mode mode,
                                    std::string_view bytes) {
  int64_t before = 0;
  if (regular) {
    if (mode == Mode::Truncate ? calls_.cut(descriptor, 0) != 0
                               : (before = calls_.length(descriptor)) < 0) {
      return errno;
    }
  }
  while (!bytes.empty()) {
    const long written = calls_.write(descriptor, bytes.data(), bytes.size());
    const int error = written < 0 ? errno : written == 0 ? EIO : 0;
    if (error != 0) {
      // What reached the file of this record goes again. Where the cut fails too, nothing more
      // can be done.
      if (regular) calls_.cut(descriptor, before);
      return error;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int DirectoryFileSystem::store(const std::string& name, Mode mode, std::string_view bytes) {
  const auto found = std::find_if(held_.begin(), held_.end(),
                                  [&](const HeldFile& file) { return file.name == name; });
  int descriptor = 0;
  bool regular = true;
  bool held = true;
  if (found != held_.end()) {
    descriptor = found->descriptor;
  } else if (const int error = open(name, descriptor, regular, held)) {
    return error;
  }
  const int error = writeWhole(descriptor, regular, mode, bytes);
  if (error != 0 || !held) {
    // A file that lost a record is let go at once; one without a hold is closed after each
    // record, as it is when nothing holds it.
    if (found != held_.end()) held_.erase(found);
    if (calls_.close(descriptor) != 0 && error == 0) return errno;
    return error;
  }
  if (found == held_.end()) held_.push_back({name, descriptor});
  return 0;
}

int DirectoryFileSystem::release(const std::string& name) {
  const auto found = std::find_if(held_.begin(), held_.end(),
                                  [&](const HeldFile& file) { return file.name == name; });
  if (found == held_.end()) return 0;
  const int descriptor = found->descriptor;
  held_.erase(found);
  return calls_.close(descriptor) != 0 ? errno : 0;
}

// The working directory's bytes as the system gives them, whatever their encoding.
std::string DirectoryFileSystem::folder() const {
  if (!directory_.empty()) return directory_;
  std::string path(256, '\0');
  for (;;) {
    if (workingDirectory(path.data(), path.size()) != nullptr) {
      path.resize(std::strlen(path.c_str()));
      return path;
    }
    // A folder that has been removed has no name left to give.
    if (errno != ERANGE) return ".";
    path.resize(path.size() * 2);
  }
}

}  // namespace wvp

#include "run/files.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "run/console.h"
#include "run/descriptor_io.h"

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace wvp {
namespace {

#ifdef _WIN32
// Binary mode: the records carry their own CR LF, which text mode would double.
int openFile(const char* path, int flags) {
  return _open(path, flags | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int closeFile(int fd) { return _close(fd); }
#else
int openFile(const char* path, int flags) { return ::open(path, flags | O_CLOEXEC, 0666); }
int closeFile(int fd) { return ::close(fd); }
#endif

}  // namespace

int DirectoryFileSystem::open(const char* name, Mode mode) {
  const int flags = O_WRONLY | O_CREAT | (mode == Mode::Truncate ? O_TRUNC : O_APPEND);
  if (!directory_.empty()) return openInDirectory(name, flags);
  descriptor_ = openFile(name, flags);
  return descriptor_ < 0 ? errno : 0;
}

int DirectoryFileSystem::openInDirectory(const char* name, int flags) {
  const std::string path = directory_ + "/" + name;
  descriptor_ = openFile(path.c_str(), flags);
  return descriptor_ < 0 ? errno : 0;
}

int DirectoryFileSystem::write(std::string_view bytes) { return writeAll(descriptor_, bytes); }

int DirectoryFileSystem::close() {
  const int result = closeFile(descriptor_);
  descriptor_ = -1;
  return result < 0 ? errno : 0;
}

void Files::writeRecord(const char* name, Mode mode, const Record& record) {
  int error = fileSystem_.open(name, mode);
  if (error == 0) {
    error = fileSystem_.write(record.bytes_.view());
    const int closeError = fileSystem_.close();
    if (error == 0) error = closeError;
  }
  if (error != 0) reportLost(name, error);
}

void Files::reportLost(const char* name, int error) {
  if (std::find(failedFiles_.begin(), failedFiles_.end(), name) != failedFiles_.end()) return;
  failedFiles_.emplace_back(name);
  console_.reportError("werksverbundplan: Datei " + std::string(name) +
                       " nicht geschrieben: " + std::strerror(error) + "\n");
}

}  // namespace wvp

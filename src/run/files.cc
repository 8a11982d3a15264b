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
int openPath(const char* path, Mode mode) {
  const int flags = O_WRONLY | O_CREAT | _O_BINARY | (mode == Mode::Truncate ? O_TRUNC : O_APPEND);
  return _open(path, flags, _S_IREAD | _S_IWRITE);
}
int closeFile(int fd) { return _close(fd); }
#else
int openPath(const char* path, Mode mode) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Truncate ? O_TRUNC : O_APPEND);
  return ::open(path, flags, 0666);
}
int closeFile(int fd) { return ::close(fd); }
#endif

}  // namespace

int StepwiseFileSystem::store(const char* name, Mode mode, std::string_view bytes) {
  if (const int error = open(name, mode)) return error;
  const int error = write(bytes);
  const int closeError = close();
  return error != 0 ? error : closeError;
}

int DirectoryFileSystem::openFile(const char* name, Mode mode) const {
  if (!directory_.empty()) return openInDirectory(name, mode);
  const int descriptor = openPath(name, mode);
  return descriptor >= 0 ? descriptor : -errno;
}

int DirectoryFileSystem::openInDirectory(const char* name, Mode mode) const {
  const std::string path = directory_ + "/" + name;
  const int descriptor = openPath(path.c_str(), mode);
  return descriptor >= 0 ? descriptor : -errno;
}

int DirectoryFileSystem::store(const char* name, Mode mode, std::string_view bytes) {
  const int descriptor = openFile(name, mode);
  if (descriptor < 0) return -descriptor;
  const int error = writeAll(descriptor, bytes);
  if (closeFile(descriptor) < 0 && error == 0) return errno;
  return error;
}

void Files::reportLost(const char* name, int error) {
  if (std::find(failedFiles_.begin(), failedFiles_.end(), name) != failedFiles_.end()) return;
  failedFiles_.emplace_back(name);
  console_.reportError("werksverbundplan: Datei " + std::string(name) +
                       " nicht geschrieben: " + std::strerror(error) + "\n");
}

}  // namespace wvp

#include "run/directory_files.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "run/descriptor_io.h"

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace wvp {
namespace {

#ifdef _WIN32
// Binary mode: the records carry their own CR LF, which text mode would double.
int openFile(const char* path, Mode mode) {
  const int flags = O_WRONLY | O_CREAT | _O_BINARY | (mode == Mode::Truncate ? O_TRUNC : O_APPEND);
  return _open(path, flags, _S_IREAD | _S_IWRITE);
}
int closeFile(int fd) { return _close(fd); }
char* workingDirectory(char* buffer, std::size_t size) {
  return _getcwd(buffer, static_cast<int>(size));
}
#else
// The open never waits: a FIFO without a reader fails at once (ENXIO) rather than holding the
// run, and a terminal does not become the controlling one. The descriptor stays non-blocking,
// which changes nothing for a regular file; where a write would wait (a FIFO whose reader is
// slow), writeAll waits for it, so no record is cut short, without two more system calls a
// record.
int openFile(const char* path, Mode mode) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                    (mode == Mode::Truncate ? O_TRUNC : O_APPEND);
  return ::open(path, flags, 0666);
}
int closeFile(int fd) { return ::close(fd); }
char* workingDirectory(char* buffer, std::size_t size) { return ::getcwd(buffer, size); }
#endif

}  // namespace

int DirectoryFileSystem::store(const std::string& name, Mode mode, std::string_view bytes) {
  const std::string path = directory_.empty() ? name : directory_ + "/" + name;
  const int descriptor = openFile(path.c_str(), mode);
  if (descriptor < 0) return errno;
  const int error = writeAll(descriptor, bytes);
  if (closeFile(descriptor) < 0 && error == 0) return errno;
  return error;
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

#include "run/directory_files.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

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
int openFile(const char* path, Mode mode) {
  const int flags = O_WRONLY | O_CREAT | _O_BINARY | (mode == Mode::Truncate ? O_TRUNC : O_APPEND);
  return _open(path, flags, _S_IREAD | _S_IWRITE);
}
int closeFile(int fd) { return _close(fd); }
#else
int openFile(const char* path, Mode mode) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Truncate ? O_TRUNC : O_APPEND);
  return ::open(path, flags, 0666);
}
int closeFile(int fd) { return ::close(fd); }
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

std::string DirectoryFileSystem::folder() const {
  if (!directory_.empty()) return directory_;
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

}  // namespace wvp

#include "run/io/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "run/io/descriptor_io.h"

#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <windows.h>

#include <cstdlib>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace wvp {
namespace {

#ifdef _WIN32
class SystemFileCalls final : public FileCalls {
 public:
  // Binary mode: the records carry their own CR LF, which text mode would double. The share mode
  // denies writing to every other open while this one lasts: that is the hold.
  int open(const std::string& path) override {
    _doserrno = 0;
    const int descriptor = _sopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY,
                                  _SH_DENYWR, _S_IREAD | _S_IWRITE);
    if (descriptor >= 0) return descriptor;
    if (_doserrno == ERROR_SHARING_VIOLATION || _doserrno == ERROR_LOCK_VIOLATION) {
      errno = EWOULDBLOCK;
    } else if (_doserrno == ERROR_CANT_RESOLVE_FILENAME) {
      // A loop of symbolic links, which the C library calls an invalid argument.
      errno = ELOOP;
    } else if (errno == EACCES) {
      // Windows refuses a folder as it refuses a file it may not write; the folder says which.
      const DWORD attributes = GetFileAttributesA(path.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;
      }
    }
    return -1;
  }
  bool regular(int descriptor) override {
    struct _stat64 status {};
    return _fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
  }
  int lock(int) override { return 0; }
  long write(int descriptor, const char* data, std::size_t size) override {
    return writeSome(descriptor, data, size);
  }
  int64_t length(int descriptor) override { return _filelengthi64(descriptor); }
  int cut(int descriptor, int64_t length) override {
    const errno_t error = _chsize_s(descriptor, length);
    if (error == 0) return 0;
    errno = error;
    return -1;
  }
  int close(int descriptor) override { return _close(descriptor); }
};
#else
class SystemFileCalls final : public FileCalls {
 public:
  // A terminal does not become the controlling one. The descriptor stays non-blocking, which
  // changes nothing for a regular file; where a write would wait (a FIFO whose reader is slow),
  // writeSome waits for it, so no record is cut short.
  int open(const std::string& path) override {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                  0666);
  }
  bool regular(int descriptor) override {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  }
  // flock, not fcntl or lockf: their locks end with any close of the file in this process.
  int lock(int descriptor) override { return ::flock(descriptor, LOCK_EX | LOCK_NB); }
  long write(int descriptor, const char* data, std::size_t size) override {
    return writeSome(descriptor, data, size);
  }
  int64_t length(int descriptor) override {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return -1;
    return status.st_size;
  }
  int cut(int descriptor, int64_t length) override {
    return ::ftruncate(descriptor, static_cast<off_t>(length));
  }
  int close(int descriptor) override { return ::close(descriptor); }
};
#endif

}  // namespace

FileCalls& systemFileCalls() {
  static SystemFileCalls calls;
  return calls;
}

}  // namespace wvp

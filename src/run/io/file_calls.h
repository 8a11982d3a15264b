// The system calls through which the files of a folder are written, behind an interface of their
// own so that tests can fail any one of them under the real DirectoryFileSystem. Each behaves as
// its system call does: a failure returns -1 with errno set.
#ifndef WERKSVERBUNDPLAN_RUN_IO_FILE_CALLS_H_
#define WERKSVERBUNDPLAN_RUN_IO_FILE_CALLS_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace wvp {

class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // Opens `path` for writing at its end, created if missing and never emptied, without waiting
  // (a FIFO without a reader fails). Returns the descriptor. On Windows the open itself takes
  // the hold: a file that another run holds fails with EWOULDBLOCK.
  virtual int open(const std::string& path) = 0;
  // Whether the descriptor stands for a regular file (not a device, a FIFO or a socket).
  virtual bool regular(int descriptor) = 0;
  // Takes the hold on the file without waiting: 0, or -1 with EWOULDBLOCK when another run holds
  // it, ENOLCK, EOPNOTSUPP or ENOSYS where its file system has no holds.
  virtual int lock(int descriptor) = 0;
  // One write: how many bytes it took (perhaps fewer than `size`), or -1.
  virtual long write(int descriptor, const char* data, std::size_t size) = 0;
  // The length of the file, or -1.
  virtual int64_t length(int descriptor) = 0;
  // Cuts the file to `length` bytes: 0 or -1.
  virtual int cut(int descriptor, int64_t length) = 0;
  // Closes the descriptor, also when it fails: 0 or -1.
  virtual int close(int descriptor) = 0;
};

// The system's own calls.
FileCalls& systemFileCalls();

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_FILE_CALLS_H_

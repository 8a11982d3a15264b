// The system calls of a folder's files, on a disk in memory: what the real DirectoryFileSystem
// does is seen and can be failed without touching a disk. Two file systems over one of these are
// two runs in one folder; a hold taken through one descriptor refuses every other.
#ifndef WERKSVERBUNDPLAN_TESTS_SUPPORT_MEMORY_FILE_CALLS_H_
#define WERKSVERBUNDPLAN_TESTS_SUPPORT_MEMORY_FILE_CALLS_H_

#include <map>
#include <string>

#include "run/io/file_calls.h"
#include "support/memory_channels.h"

namespace wvp {

class MemoryFileCalls : public FileCalls {
 public:
  int open(const std::string& path) override;
  bool regular(int descriptor) override { return open_.count(descriptor) != 0; }
  int lock(int descriptor) override;
  long write(int descriptor, const char* data, std::size_t size) override;
  int64_t length(int descriptor) override;
  int cut(int descriptor, int64_t length) override;
  int close(int descriptor) override;

  // The files by name: every path is taken without its folder.
  FileMap files;
  int openDescriptors() const { return static_cast<int>(open_.size()); }

 private:
  struct OpenFile {
    std::string name;
    bool holds = false;
  };
  // The open file of `descriptor`, or nullptr with errno set to EBADF.
  OpenFile* find(int descriptor);

  std::map<int, OpenFile> open_;
  int next_ = 3;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_TESTS_SUPPORT_MEMORY_FILE_CALLS_H_

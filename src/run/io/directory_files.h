// The files of a folder on disk: the working directory, or a given folder.
#ifndef WERKSVERBUNDPLAN_RUN_IO_DIRECTORY_FILES_H_
#define WERKSVERBUNDPLAN_RUN_IO_DIRECTORY_FILES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "run/io/file_calls.h"
#include "run/io/file_system.h"

namespace wvp {

class DirectoryFileSystem : public FileSystem {
 public:
  // The working directory when `directory` is empty.
  explicit DirectoryFileSystem(std::string directory = {}, FileCalls& calls = systemFileCalls())
      : directory_(std::move(directory)), calls_(calls) {}
  DirectoryFileSystem(const DirectoryFileSystem&) = delete;
  DirectoryFileSystem& operator=(const DirectoryFileSystem&) = delete;
  // A run that ends by an exception of the console device still lets go of its files.
  ~DirectoryFileSystem() override;

  int store(const std::string& name, Mode mode, std::string_view bytes) override;
  int release(const std::string& name) override;
  std::string folder() const override;

 private:
  struct HeldFile {
    std::string name;
    int descriptor;
  };
  // Opens `name` and takes its hold where it can have one; `held` tells which.
  int open(const std::string& name, int& descriptor, bool& regular, bool& held);
  int writeWhole(int descriptor, bool regular, Mode mode, std::string_view bytes);

  std::string directory_;
  FileCalls& calls_;
  std::vector<HeldFile> held_;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_DIRECTORY_FILES_H_

// The files of a folder on disk: the working directory, or a given folder.
#ifndef WERKSVERBUNDPLAN_RUN_DIRECTORY_FILES_H_
#define WERKSVERBUNDPLAN_RUN_DIRECTORY_FILES_H_

#include <string>

#include "run/file_system.h"

namespace wvp {

class DirectoryFileSystem : public FileSystem {
 public:
  // The working directory when `directory` is empty.
  explicit DirectoryFileSystem(std::string directory = {}) : directory_(std::move(directory)) {}
  int store(const std::string& name, Mode mode, std::string_view bytes) override;
  std::string folder() const override;

 private:
  std::string directory_;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_DIRECTORY_FILES_H_

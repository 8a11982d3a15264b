// Byte-level access to the folder that a run writes its files to.
#ifndef WERKSVERBUNDPLAN_RUN_FILE_SYSTEM_H_
#define WERKSVERBUNDPLAN_RUN_FILE_SYSTEM_H_

#include <string>
#include <string_view>

namespace wvp {

enum class Mode { Truncate, Append };

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Writes one record: opens the file `name` (emptied first for Truncate), writes `bytes` and
  // closes it, also after a failed write. Returns 0, or the errno value of the first step that
  // failed.
  virtual int store(const std::string& name, Mode mode, std::string_view bytes) = 0;
  // The folder the files go to, as the system names it, for messages.
  virtual std::string folder() const = 0;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_FILE_SYSTEM_H_

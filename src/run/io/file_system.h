// Byte-level access to the folder that a run writes its files to.
#ifndef WERKSVERBUNDPLAN_RUN_IO_FILE_SYSTEM_H_
#define WERKSVERBUNDPLAN_RUN_IO_FILE_SYSTEM_H_

#include <string>
#include <string_view>

namespace wvp {

enum class Mode { Truncate, Append };

// What `store` returns for a file that another run holds; no errno value is negative.
inline constexpr int kHeldByAnotherRun = -1;

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Writes one record of the file `name` (emptied first for Truncate) and returns 0, or the
  // errno value of the first step that failed, or kHeldByAnotherRun. The record is whole or
  // absent: one that fails partway is cut back to the length the file had before it (0 for
  // Truncate). A regular file stays held from its first record until `release`, so that no
  // other run writes it meanwhile; it is emptied only once it is held. After a failed record
  // the file is no longer held.
  virtual int store(const std::string& name, Mode mode, std::string_view bytes) = 0;
  // Ends the hold on `name` and closes it: 0, or the errno value of a close that failed, which
  // loses the file's last record as a failed write would. Nothing to do for a file not held.
  virtual int release(const std::string& name) = 0;
  // The folder the files go to, as the system names it, for messages.
  virtual std::string folder() const = 0;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_IO_FILE_SYSTEM_H_

// The four text files of a run. Each file is held from its first record until the run lets go
// of them all; every record is written through at once, so the file on disk is complete after
// each record.
#ifndef WERKSVERBUNDPLAN_RUN_FILES_H_
#define WERKSVERBUNDPLAN_RUN_FILES_H_

#include <string>
#include <string_view>
#include <vector>

#include "run/console.h"
#include "run/io/file_system.h"

namespace wvp {

inline const std::string kReadmeFile = "readme.txt";
inline const std::string kResultFile = "Ergebnis.txt";
inline const std::string kTranscriptFile = "Eingaben.txt";
inline const std::string kDumpFile = "Eingaben-Variablen.txt";

class Files {
 public:
  Files(FileSystem& fileSystem, Console& console) : fileSystem_(fileSystem), console_(console) {}

  // A record that cannot be written completely is reported once per file; the run goes on.
  void writeRecord(const std::string& name, Mode mode, std::string_view text);

  // Lets go of every file written so far, once its last record is written; a close that fails
  // is a lost record too.
  void releaseAll();

  bool recordLost() const { return !failedFiles_.empty(); }

 private:
  bool failed(const std::string& name) const;
  void reportLost(const std::string& name, int error);

  FileSystem& fileSystem_;
  Console& console_;
  std::vector<std::string> heldFiles_;
  std::vector<std::string> failedFiles_;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_FILES_H_

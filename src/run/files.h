// The four text files of a run. Every record is one open, write and close of its file, so the
// file on disk is complete after each record.
#ifndef WERKSVERBUNDPLAN_RUN_FILES_H_
#define WERKSVERBUNDPLAN_RUN_FILES_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wvp {

class Console;

inline constexpr std::string_view kReadmeFile = "readme.txt";
inline constexpr std::string_view kResultFile = "Ergebnis.txt";
inline constexpr std::string_view kTranscriptFile = "Eingaben.txt";
inline constexpr std::string_view kDumpFile = "Eingaben-Variablen.txt";

enum class Mode { Truncate, Append };

// Byte-level access to the working directory; one file is open at a time.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Each returns 0 on success and otherwise an errno value that names the reason.
  virtual int open(std::string_view name, Mode mode) = 0;
  virtual int write(std::string_view bytes) = 0;
  virtual int close() = 0;
};

// The files of the current working directory, or of `directory` when it is not empty.
class DirectoryFileSystem : public FileSystem {
 public:
  explicit DirectoryFileSystem(std::string directory = {}) : directory_(std::move(directory)) {}
  int open(std::string_view name, Mode mode) override;
  int write(std::string_view bytes) override;
  int close() override;

 private:
  std::string directory_;
  int descriptor_ = -1;
};

// The program's texts are written in UTF-8 with "\n"; files hold Latin-1 with CR LF.
std::string toFileBytes(std::string_view text);

class Files {
 public:
  Files(FileSystem& fileSystem, Console& console) : fileSystem_(fileSystem), console_(console) {}

  // A record that cannot be written completely is reported once per file; the run goes on.
  void writeRecord(std::string_view name, Mode mode, std::string_view text);

  bool recordLost() const { return !failedFiles_.empty(); }

 private:
  FileSystem& fileSystem_;
  Console& console_;
  std::vector<std::string> failedFiles_;
  // The file form of the record being written; it only grows, and without being filled first.
  std::unique_ptr<char[]> buffer_;
  std::size_t bufferSize_ = 0;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_FILES_H_

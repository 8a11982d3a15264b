// The four text files of a run. Every record is one open, write and close of its file, so the
// file on disk is complete after each record.
#ifndef WERKSVERBUNDPLAN_RUN_FILES_H_
#define WERKSVERBUNDPLAN_RUN_FILES_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "run/format.h"
#include "run/text_buffer.h"

namespace wvp {

class Console;

inline constexpr char kReadmeFile[] = "readme.txt";
inline constexpr char kResultFile[] = "Ergebnis.txt";
inline constexpr char kTranscriptFile[] = "Eingaben.txt";
inline constexpr char kDumpFile[] = "Eingaben-Variablen.txt";

enum class Mode { Truncate, Append };

// Byte-level access to the working directory.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Writes one record: opens the file `name` of the working directory (emptied first for
  // Truncate), writes `bytes` and closes it, also after a failed write. Returns 0, or the errno
  // value of the first step that failed.
  virtual int store(const char* name, Mode mode, std::string_view bytes) = 0;
};

// A file system that takes each record in three steps, for stand-ins that keep, log or fail
// the steps one by one. Each step returns 0 or an errno value; one file is open at a time.
class StepwiseFileSystem : public FileSystem {
 public:
  virtual int open(const char* name, Mode mode) = 0;
  virtual int write(std::string_view bytes) = 0;
  virtual int close() = 0;
  int store(const char* name, Mode mode, std::string_view bytes) final;
};

// The files of the current working directory, or of `directory` when it is not empty.
class DirectoryFileSystem : public FileSystem {
 public:
  explicit DirectoryFileSystem(std::string directory = {}) : directory_(std::move(directory)) {}
  int store(const char* name, Mode mode, std::string_view bytes) override;

 private:
  // The descriptor of the opened file, or the negated errno value.
  int openFile(const char* name, Mode mode) const;
  [[gnu::noinline]] int openInDirectory(const char* name, Mode mode) const;

  std::string directory_;
};

namespace file_detail {

// The program's texts are written in UTF-8 with "\n"; files hold Latin-1 with CR LF. This is
// the one translation between the two, done while compiling.
constexpr std::size_t translatedSize(std::string_view text) {
  std::size_t size = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++size;
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
      ++i;  // U+0080 to U+00FF, the umlauts among them, are one byte each in Latin-1
    }
    ++size;
  }
  return size;
}

constexpr void translate(std::string_view text, char* out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      *out++ = '\r';
      *out++ = '\n';
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[++i]);
      *out++ = static_cast<char>(c == 0xC2 ? next : next + 0x40);
    } else {
      *out++ = static_cast<char>(c);
    }
  }
}

template <Literal text>
inline constexpr auto kFileBytes = [] {
  std::array<char, translatedSize(text.view())> bytes{};
  translate(text.view(), bytes.data());
  return bytes;
}();

}  // namespace file_detail

// Text as the files hold it.
struct FileText {
  std::string_view bytes;
};

template <typename... Args>
struct FileFormat {
  FormatString<Args...> format;
};

template <Literal text>
consteval FileText fileText() {
  return {
      std::string_view(file_detail::kFileBytes<text>.data(), file_detail::kFileBytes<text>.size())};
}

// A format for file text; only the literal parts are translated, the values are ASCII.
template <Literal text, typename... Args>
consteval FileFormat<Args...> fileFormat() {
  return {FormatString<Args...>(fileText<text>().bytes)};
}

template <Literal text, typename... Args>
inline constexpr FormatString<Args...> kFileFormat = fileFormat<text, Args...>().format;

class Files;

// The text of one record, put together piece by piece.
class Record {
 public:
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  template <Literal text, typename... Args>
  Record& add(Args... args) {
    appendConstantFormat<kFileFormat<text, Args...>>(bytes_, args...);
    return *this;
  }
  template <typename... Args>
  Record& add(const FileFormat<std::type_identity_t<Args>...>& format, Args... args) {
    appendFormat<Args...>(bytes_, format.format, args...);
    return *this;
  }
  Record& add(FileText text) {
    bytes_.append(text.bytes);
    return *this;
  }

 private:
  friend class Files;
  explicit Record(TextBuffer& bytes) : bytes_(bytes) { bytes_.clear(); }
  TextBuffer& bytes_;
};

class Files {
 public:
  Files(FileSystem& fileSystem, Console& console) : fileSystem_(fileSystem), console_(console) {}

  // A new record; only one is put together at a time.
  Record record() { return Record(buffer_); }

  // One open, write and close. A record that cannot be written completely is reported once per
  // file; the run goes on.
  void writeRecord(const char* name, Mode mode, const Record& record) {
    if (const int error = fileSystem_.store(name, mode, record.bytes_.view())) {
      reportLost(name, error);
    }
  }

  template <Literal text, typename... Args>
  void writeRecord(const char* name, Mode mode, Args... args) {
    Record single = record();
    single.add<text>(args...);
    writeRecord(name, mode, single);
  }

  bool recordLost() const { return !failedFiles_.empty(); }

 private:
  // Off the path of a record that was written.
  [[gnu::noinline, gnu::cold]] void reportLost(const char* name, int error);

  FileSystem& fileSystem_;
  Console& console_;
  std::vector<std::string> failedFiles_;
  char storage_[4096];
  TextBuffer buffer_{storage_};  // reused by every record
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_FILES_H_

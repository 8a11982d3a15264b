// What the robustness tests share: the golden answers files, a check of the file format, a file
// system that logs every record, and a console that answers each prompt as a person would.
#ifndef WERKSVERBUNDPLAN_TESTS_ROBUSTNESS_SUPPORT_H_
#define WERKSVERBUNDPLAN_TESTS_ROBUSTNESS_SUPPORT_H_

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/io/console_device.h"
#include "run/io/file_system.h"
#include "support/golden.h"

namespace wvp::robustness {

// The question's prompt stands before it, so it starts with a line end of its own.
inline constexpr std::string_view kInputEndedMessage =
    "\nwerksverbundplan: Eingabe beendet vor der Antwort auf eine Frage\n";
inline constexpr std::string_view kClosingPrompt = "\n\nZum Beenden Enter druecken";

// The scenarios whose complete answers file ends the run normally, by name.
std::vector<std::string> completeScenarioNames();

// Empty when `bytes` are a well-formed file of the program (Latin-1, CR LF, no final line end),
// otherwise what is wrong with them.
std::string fileDefects(std::string_view bytes);

struct WrittenRecord {
  std::string name;
  Mode mode;
  std::string bytes;
  bool operator==(const WrittenRecord&) const = default;
};

// Passes everything on to `inner` and logs each record that it stores.
class RecordingFileSystem : public FileSystem {
 public:
  explicit RecordingFileSystem(FileSystem& inner) : inner_(inner) {}
  RecordingFileSystem(const RecordingFileSystem&) = delete;
  RecordingFileSystem& operator=(const RecordingFileSystem&) = delete;
  int store(const std::string& name, Mode mode, std::string_view bytes) override;
  int release(const std::string& name) override { return inner_.release(name); }
  std::string folder() const override { return inner_.folder(); }

  const std::vector<WrittenRecord>& records() const { return records_; }

 private:
  FileSystem& inner_;
  std::vector<WrittenRecord> records_;
};

// The same record sequence applied to `before`, as a correct file system would leave it.
FileMap replay(FileMap before, const std::vector<WrittenRecord>& records);

// A console user who answers each question as the kind of answer it asks for: a number, a real
// number, one of the letters of a choice; Enter at the closing wait, after which input ends.
class AnsweringConsoleDevice : public ConsoleDevice {
 public:
  struct Answers {
    std::string number = "0";   // every integer prompt
    std::string real = "0";     // the two manual demands of -m
    std::string choice = "n";   // the j/n questions
    std::string crystal = "u";  // the crystal-race question
  };
  explicit AnsweringConsoleDevice(Answers answers) : answers_(std::move(answers)) {}

  ReadResult read(char* buffer, std::size_t size, const InputRequest& request) override;
  int writeOutput(std::string_view bytes) override {
    output_ += bytes;
    return 0;
  }
  void writeError(std::string_view bytes) override { error_ += bytes; }

  const std::string& output() const { return output_; }
  const std::string& error() const { return error_; }
  int numberPrompts() const { return numberPrompts_; }
  int realPrompts() const { return realPrompts_; }
  int choicePrompts() const { return choicePrompts_; }
  // The output without the line each question waited on, so without the prompts.
  std::string outputWithoutPrompts() const;

 private:
  Answers answers_;
  std::string answer_;  // the line handed out last
  std::string output_;
  std::string error_;
  int numberPrompts_ = 0;
  int realPrompts_ = 0;
  int choicePrompts_ = 0;
  bool closed_ = false;
  std::size_t promptEnd() const;
  // Where the line of each question's prompt starts and ends in the output.
  std::vector<std::pair<std::size_t, std::size_t>> promptLines_;
};

// A whole in-process run on the memory file system.
struct RunResult {
  int status = 0;
  std::string output;
  std::string error;
  FileMap files;
};
RunResult runInMemory(const std::vector<std::string>& args, const std::string& input,
                      const FileMap& before = {});

// The built program, in a scratch working directory of its own, with `input` as its standard
// input. The files are those in the working directory afterwards.
RunResult runProgram(const std::vector<std::string>& args, const std::string& input);

// The built program started as `name` (its argv[0]) with `args`, in the folder `work`; `setup`
// arranges its descriptors in the child before it starts.
pid_t startProgram(const std::string& name, const std::vector<std::string>& args,
                   const std::string& work, const std::function<void()>& setup);

// How a started program ended: its exit status, 128 + the signal that ended it, or -1 when it
// did not end within a minute (it is killed then); and the processor time it used.
struct Ending {
  int status = -1;
  std::chrono::microseconds processorTime{0};
};
Ending awaitProgram(pid_t child);

}  // namespace wvp::robustness

#endif  // WERKSVERBUNDPLAN_TESTS_ROBUSTNESS_SUPPORT_H_

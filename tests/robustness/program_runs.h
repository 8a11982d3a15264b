// Running the built program as a user would, in a scratch folder of its own, its standard
// descriptors arranged by the test. Every run has a deadline, so that a hang fails its test
// instead of holding the suite.
#ifndef WERKSVERBUNDPLAN_TESTS_ROBUSTNESS_PROGRAM_RUNS_H_
#define WERKSVERBUNDPLAN_TESTS_ROBUSTNESS_PROGRAM_RUNS_H_

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support.h"

namespace wvp::robustness {

std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, std::string_view bytes);

// A file of a golden scenario, and its arguments.
std::string golden(const std::string& scenario, const std::string& file);
std::vector<std::string> goldenArgs(const std::string& scenario);

// The program's working folder and the files that capture its streams, removed afterwards.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::filesystem::path work() const { return base_ / "work"; }
  std::filesystem::path path(const char* name) const { return base_ / name; }

  // The names in the working folder afterwards.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path base_;
};

// The messages on stderr without the line end that each brings along behind a prompt.
std::string messageLines(std::string error);

// Runs in the child between fork and exec: arranges its descriptors.
using Setup = std::function<void()>;

// Opens `path` as `descriptor`, in the child; ends it with 126 when that fails.
void openAs(int descriptor, const char* path, int flags);

// Starts `program`, the built one unless a test runs a copy of it, with `args` in the scratch
// folder's working folder, after `setup`.
pid_t launch(const std::vector<std::string>& args, const Scratch& scratch, const Setup& setup,
             const std::string& program = WVP_PROGRAM);

// The exit status, 128 + the signal that ended it, or -1 when the program did not end in time
// (it is killed then).
int finish(pid_t child);

// Reads `descriptor` into `collected` until `done` holds or the input ends; false when the
// deadline passes first.
bool readUntil(int descriptor, std::string& collected,
               const std::function<bool(const std::string&)>& done);
bool toTheEnd(const std::string&);

// Standard input from `input`, output and error into files; then `setup` changes what it must.
RunResult runProgram(
    const Scratch& scratch, const std::vector<std::string>& args, const std::string& input,
    const Setup& setup = [] {}, const std::string& program = WVP_PROGRAM);

// A run whose answers come through a pipe the test keeps open, so that it waits at a question
// for as long as the test needs, and whose console output comes through a pipe; its error output
// goes to the file `errors`.
class PipedRun {
 public:
  PipedRun(const Scratch& scratch, const std::vector<std::string>& args,
           const std::filesystem::path& errors);
  // A run still going is killed.
  ~PipedRun();
  PipedRun(const PipedRun&) = delete;
  PipedRun& operator=(const PipedRun&) = delete;

  void give(std::string_view answers);
  // Whether the console output comes to end with `tail` (a question) before the deadline.
  bool waitFor(std::string_view tail);
  // Ends the answers and reads the console output to its end; returns the exit status.
  int finishAnswers();
  // Ends the run by SIGKILL, as a crash would; returns the exit status.
  int kill();

  const std::string& shown() const { return shown_; }

 private:
  int end();

  pid_t child_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string shown_;
};

}  // namespace wvp::robustness

#endif  // WERKSVERBUNDPLAN_TESTS_ROBUSTNESS_PROGRAM_RUNS_H_

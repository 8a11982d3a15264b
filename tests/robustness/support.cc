/*
 * Supports the robustness tests in three ways: it checks and replays the bytes a run writes,
 * answers a run's questions, and starts runs either in this process or as the built program. A run
 * in memory and a run of the built program both come back as a RunResult, so a test can compare
 * the two directly. For finer control, startProgram returns the child's pid at once and
 * awaitProgram later collects its ending. The answering console notes where each question stood in
 * the output, and outputWithoutPrompts later cuts those stretches out.
 */
#include "support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "run/run.h"
#include "support/memory_channels.h"

namespace wvp::robustness {
namespace {

namespace fs = std::filesystem;

}  // namespace

std::vector<std::string> completeScenarioNames() {
  std::vector<std::string> names;
  for (const std::string& name : scenarioNames()) {
    if (loadScenario(name).exitStatus == 0) names.push_back(name);
  }
  return names;
}

// Reports the first defect by position: "a\nb" gives "LF without CR at 1". A byte order mistake
// such as "\n\r" is reported at its LF.
std::string fileDefects(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // The program's texts hold no character that is written 0xC2 or 0xC3 in Latin-1, so such a
    // byte is the lead byte of a UTF-8 sequence that was never converted.
    if (c == 0xC2 || c == 0xC3) return "UTF-8 byte at " + std::to_string(i);
    if (c == '\n' && (i == 0 || bytes[i - 1] != '\r'))
      return "LF without CR at " + std::to_string(i);
    if (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
      return "CR without LF at " + std::to_string(i);
    }
  }
  // A final CR LF passes the pair checks in the loop, so it has to be caught here.
  if (!bytes.empty() && bytes.back() == '\n') return "ends with a line end";
  return {};
}

int RecordingFileSystem::store(const std::string& name, Mode mode, std::string_view bytes) {
  // Logged before the inner store runs, so a record is in the log whatever that store returns. The
  // bytes are copied because the view may not outlive the call.
  records_.push_back({name, mode, std::string(bytes)});
  return inner_.store(name, mode, bytes);
}

FileMap replay(FileMap files, const std::vector<WrittenRecord>& records) {
  for (const WrittenRecord& record : records) {
    std::string& file = files[record.name];
    // Truncate drops only what came before; the record's own bytes are still appended below.
    if (record.mode == Mode::Truncate) file.clear();
    file += record.bytes;
  }
  return files;
}

ReadResult AnsweringConsoleDevice::read(char* buffer, std::size_t size,
                                        const InputRequest& request) {
  // An empty result is the end of input, which follows the one Enter given at the closing wait.
  if (closed_) return {};
  switch (request.kind) {
    case InputKind::ClosingWait:
      closed_ = true;
      buffer[0] = '\n';
      return {1, 0};
    case InputKind::Choice:
      ++choicePrompts_;
      answer_ = request.choices == "jn" ? answers_.choice : answers_.crystal;
      break;
    case InputKind::RealNumber:
      ++realPrompts_;
      answer_ = answers_.real;
      break;
    case InputKind::WholeNumber:
      ++numberPrompts_;
      answer_ = answers_.number;
      break;
  }
  // The question waits on the line the output ends with.
  const std::size_t lineStart = output_.rfind('\n') + 1;  // 0 when there is no line end
  // Two questions can share a line, so a range never starts before the previous one ends. With
  // "A\nB? " the first range is 2 to 5; if "C? " follows directly, the second is 5 to 8, not 2 to
  // 8.
  promptLines_.push_back({std::max(lineStart, promptEnd()), output_.size()});
  answer_ += '\n';
  const std::size_t length = std::min(size, answer_.size());
  answer_.copy(buffer, length);
  return {length, 0};
}

std::size_t AnsweringConsoleDevice::promptEnd() const {
  return promptLines_.empty() ? 0 : promptLines_.back().second;
}

std::string AnsweringConsoleDevice::outputWithoutPrompts() const {
  std::string shown;
  std::size_t from = 0;
  // The ranges are ascending and do not overlap, so one pass copies the gaps between them.
  for (const auto& [start, end] : promptLines_) {
    shown.append(output_, from, start - from);
    from = end;
  }
  return shown.append(output_, from);
}

RunResult runInMemory(const std::vector<std::string>& args, const std::string& input,
                      const FileMap& before) {
  StringConsoleDevice console(input);
  MemoryFileSystem files;
  for (const auto& [name, bytes] : before) files.files[name] = bytes;
  RunResult result;
  result.status = run(args, console, files);
  result.output = console.output();
  result.error = console.error();
  result.files = FileMap(files.files.begin(), files.files.end());
  return result;
}

RunResult runProgram(const std::vector<std::string>& args, const std::string& input) {
  // The process id keeps test processes running in parallel out of each other's folders.
  const fs::path base =
      fs::path(testing::TempDir()) / ("wvp_program_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "work");
  const std::string in = (base / "in").string();
  const std::string out = (base / "out").string();
  // The redirected streams lie beside the working folder, not in it, so they don't show up among
  // the result's files.
  const std::string err = (base / "err").string();
  const std::string work = (base / "work").string();
  {
    FILE* file = std::fopen(in.c_str(), "wb");
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);
  }
  std::vector<char*> argv;
  std::string program = WVP_PROGRAM;
  argv.push_back(program.data());
  // execv wants writable char pointers; they point into these copies, which must stay unchanged
  // until the child has used them.
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    // Only the child moves to the working directory.
    const int inFd = ::open(in.c_str(), O_RDONLY);
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The streams are opened before chdir, so relative paths still resolve from the parent's
    // folder. A failed setup leaves through _exit, which skips the exit handlers and stdio buffers
    // inherited from the test.
    if (inFd < 0 || outFd < 0 || errFd < 0 || ::dup2(inFd, 0) < 0 || ::dup2(outFd, 1) < 0 ||
        ::dup2(errFd, 2) < 0 || ::chdir(work.c_str()) != 0) {
      ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  RunResult result;
  // Stays -1 when the fork fails or a signal ends the program.
  result.status = -1;
  int wstatus = 0;
  if (child > 0 && ::waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus)) {
    result.status = WEXITSTATUS(wstatus);
  }
  result.output = readFile(out);
  result.error = readFile(err);
  for (const auto& entry : fs::directory_iterator(base / "work")) {
    result.files[entry.path().filename().string()] = readFile(entry.path().string());
  }
  fs::remove_all(base);
  return result;
}

pid_t startProgram(const std::string& name, const std::vector<std::string>& args,
                   const std::string& work, const std::function<void()>& setup) {
  std::vector<std::string> all{name};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    // Runs before chdir, so relative paths in it start from the test's own folder.
    setup();
    if (::chdir(work.c_str()) != 0) ::_exit(126);
    ::execv(WVP_PROGRAM, argv.data());
    ::_exit(127);
  }
  return child;
}

Ending awaitProgram(pid_t child) {
  using namespace std::chrono_literals;
  // Long enough for a slow sanitizer build; only a run that hangs comes near it.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  Ending ending;
  for (;;) {
    int status = 0;
    rusage usage{};
    // WNOHANG returns 0 while the child runs, which leaves room for the deadline check; wait4 also
    // gives the usage of this child alone.
    const pid_t ended = ::wait4(child, &status, WNOHANG, &usage);
    if (ended == child) {
      // Without WUNTRACED only ended children are reported, so one that did not exit was ended by
      // a signal: SIGKILL (9) gives 137.
      ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      const auto time = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
      };
      ending.processorTime = time(usage.ru_utime) + time(usage.ru_stime);
      return ending;
    }
    if (ended < 0) return ending;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return ending;
    }
    std::this_thread::sleep_for(5ms);
  }
}

}  // namespace wvp::robustness

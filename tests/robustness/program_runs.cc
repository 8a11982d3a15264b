/*
 * Runs the program in a forked child and gathers its exit status and console bytes. launch starts
 * the child after a callback has arranged its descriptors, and finish reaps it. runProgram feeds
 * it from a file and reads the captured files after its end, while PipedRun trades answers and
 * prompts with it as it runs. finish and readUntil each start a deadline of their own, so a run
 * that uses both can last longer than kDeadline.
 */
#include "program_runs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/golden.h"

namespace wvp::robustness {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough for a slow sanitizer build; only a run that hangs comes near it.
constexpr auto kDeadline = 60s;

}  // namespace

std::string messageLines(std::string error) {
  if (error.starts_with('\n')) error.erase(0, 1);
  // One line end goes per pair found: "\nA\n\nB\n" becomes "A\nB\n", while "A\n\n\nB" keeps an
  // empty line, as the search resumes behind the line end it kept.
  for (std::size_t at = error.find("\n\n"); at != std::string::npos; at = error.find("\n\n", at)) {
    error.erase(at, 1);
    ++at;
  }
  return error;
}

Scratch::Scratch() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  // A parameterized test's name holds a slash.
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  std::replace(name.begin(), name.end(), '/', '_');
  base_ = fs::path(testing::TempDir()) / ("wvp_run_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(base_);
  // The folder has to exist before it is made canonical, which fails on a missing path.
  fs::create_directories(base_ / "work");
  // The program names its folder as the system gives it, symbolic links resolved.
  base_ = fs::canonical(base_);
}

Scratch::~Scratch() {
  std::error_code ignored;
  fs::remove_all(base_, ignored);
}

std::vector<std::string> Scratch::names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(work())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened reads as "", just like an empty one.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string golden(const std::string& scenario, const std::string& file) {
  return readBytes(fs::path(wvp::goldenDir()) / scenario / file);
}

std::vector<std::string> goldenArgs(const std::string& scenario) {
  std::vector<std::string> args;
  std::ifstream in(fs::path(wvp::goldenDir()) / scenario / "args");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) args.push_back(line);
  }
  return args;
}

void openAs(int descriptor, const char* path, int flags) {
  const int opened = ::open(path, flags, 0644);
  if (opened < 0 || ::dup2(opened, descriptor) < 0) ::_exit(126);
  // open may return `descriptor` itself when that was free; closing it then would undo the
  // redirection.
  if (opened != descriptor) ::close(opened);
}

pid_t launch(const std::vector<std::string>& args, const Scratch& scratch, const Setup& setup,
             const std::string& program) {
  // argv points into these strings, so the vector must be complete before the pointers are taken
  // and stay unchanged until the exec.
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string work = scratch.work().string();
  const pid_t child = ::fork();
  if (child == 0) {
    // The test ignores SIGPIPE for itself; the program must see the default.
    std::signal(SIGPIPE, SIG_DFL);
    // Runs before the chdir, so a setup that gives up root has the folder entered with the new
    // user's rights.
    setup();
    if (::chdir(work.c_str()) != 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return child;
}

// The exit status, 128 + the signal that ended it, or -1 when the program did not end in time
// (it is killed then).
int finish(pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    // A run ended by SIGKILL, signal 9, gives 137.
    if (ended == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (ended < 0) return -2;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(5ms);
  }
}

// Reads `descriptor` into `collected` until `done` holds or the input ends; false when the
// deadline passes first.
bool readUntil(int descriptor, std::string& collected,
               const std::function<bool(const std::string&)>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (!done(collected)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Besides ending the wait, this keeps a negative timeout from poll, which would wait without
    // limit.
    if (left <= 0ms) return false;
    pollfd ready{descriptor, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    // The input's end counts as success even if `done` never held; a caller that needs the text
    // must check for it, as waitFor does.
    if (got == 0) return true;
    if (got > 0) collected.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

bool toTheEnd(const std::string&) { return false; }

PipedRun::PipedRun(const Scratch& scratch, const std::vector<std::string>& args,
                   const fs::path& errors) {
  int input[2];
  int output[2];
  if (::pipe(input) != 0) return;
  if (::pipe(output) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    return;
  }
  const std::string err = errors.string();
  child_ = launch(args, scratch, [&] {
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    // A copy of input[1] left open in the child would keep it from ever seeing the end of its
    // answers.
    for (const int descriptor : {input[0], input[1], output[0], output[1]}) ::close(descriptor);
    openAs(2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
  });
  ::close(input[0]);
  ::close(output[1]);
  input_ = input[1];
  output_ = output[0];
}

PipedRun::~PipedRun() {
  if (input_ >= 0) ::close(input_);
  if (output_ >= 0) ::close(output_);
  // Only a child not yet reaped is killed; the guard matters because a pid of -1 addresses every
  // process the test may signal.
  if (child_ > 0) kill();
}

void PipedRun::give(std::string_view answers) {
  // Answers beyond the pipe's free room block here until the program reads; no deadline covers
  // that.
  if (::write(input_, answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) {
    ADD_FAILURE() << "answers not taken";
  }
}

bool PipedRun::waitFor(std::string_view tail) {
  // The tail must end all output so far, so a question already shown matches at once, without a
  // read.
  return readUntil(output_, shown_,
                   [tail](const std::string& shown) { return shown.ends_with(tail); }) &&
         shown_.ends_with(tail);
}

int PipedRun::finishAnswers() {
  ::close(input_);
  input_ = -1;
  // Drained before the wait: a program blocked on a full output pipe would not exit.
  readUntil(output_, shown_, toTheEnd);
  return end();
}

int PipedRun::kill() {
  ::kill(child_, SIGKILL);
  return end();
}

int PipedRun::end() {
  const int status = finish(child_);
  // The pid is free for reuse once reaped, so the destructor must not signal it.
  child_ = -1;
  return status;
}

RunResult runProgram(const Scratch& scratch, const std::vector<std::string>& args,
                     const std::string& input, const Setup& setup, const std::string& program) {
  writeBytes(scratch.path("in"), input);
  const std::string in = scratch.path("in").string();
  const std::string out = scratch.path("out").string();
  const std::string err = scratch.path("err").string();
  const pid_t child = launch(
      args, scratch,
      [&] {
        openAs(0, in.c_str(), O_RDONLY);
        openAs(1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        openAs(2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        // Runs last, so it can replace a stream, or change user once the files are open.
        setup();
      },
      program);
  RunResult outcome;
  // The captured files are complete only after the program has ended, so they are read after this.
  outcome.status = finish(child);
  outcome.output = readBytes(out);
  outcome.error = readBytes(err);
  return outcome;
}

}  // namespace wvp::robustness

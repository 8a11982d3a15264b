// The built program as a process: only the first failed console write decides its end, waiting
// for late answers takes no processor time, its files get the modes the umask allows, and its own
// name is never one of its arguments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support.h"

namespace wvp::robustness {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A working folder of the test's own, removed afterwards.
class Folder {
 public:
  Folder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = fs::path(testing::TempDir()) / ("wvp_process_" + std::to_string(::getpid()) + name);
    fs::remove_all(path_);
    fs::create_directories(path_ / "work");
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  fs::path operator/(const char* name) const { return path_ / name; }
  std::string work() const { return (path_ / "work").string(); }

 private:
  fs::path path_;
};

void openAs(int descriptor, const std::string& path, int flags) {
  const int opened = ::open(path.c_str(), flags, 0644);
  if (opened < 0 || ::dup2(opened, descriptor) < 0) ::_exit(126);
  if (opened != descriptor) ::close(opened);
}

// Reads `descriptor` until `text` has arrived (or, for "", until the end); false when a minute
// passes first.
bool readUntil(int descriptor, std::string& collected, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (text.empty() || collected.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd ready{descriptor, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got == 0 && text.empty()) return true;
    if (got > 0) collected.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

// Waits until `child` has read everything written to the pipe `answers` and waits for more: it
// is blocked in a read of its standard input, so the output that came before has been written.
bool waitUntilWaitingForInput(pid_t child, int answers) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  const std::string syscall = "/proc/" + std::to_string(child) + "/syscall";
  const std::string readingInput = std::to_string(SYS_read) + " 0x0 ";
  while (std::chrono::steady_clock::now() < deadline) {
    int pending = -1;
    std::ifstream state(syscall);
    std::string line;
    std::getline(state, line);
    if (::ioctl(answers, FIONREAD, &pending) == 0 && pending == 0 &&
        line.starts_with(readingInput)) {
      return true;
    }
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

void writeAll(int descriptor, std::string_view bytes) {
  ASSERT_EQ(::write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

class ProcessTest : public testing::Test {
 protected:
  // The test's own writes to a pipe without a reader must fail, not end it.
  void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }
  void TearDown() override { std::signal(SIGPIPE, SIG_DFL); }
};

TEST_F(ProcessTest, TheFirstFailedConsoleWriteDecidesTheEnd) {
  // Standard output is a FIFO whose reader leaves after the banner; the next prompt finds no
  // reader, and a new reader is there for everything after it.
  Folder folder;
  const std::string fifo = (folder / "out").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int firstReader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(firstReader, 0);
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  const std::string err = (folder / "err").string();
  const pid_t child = startProgram(WVP_PROGRAM, {}, folder.work(), [&] {
    std::signal(SIGPIPE, SIG_DFL);
    ::close(firstReader);  // only the test reads
    ::dup2(input[0], 0);
    ::close(input[0]);
    ::close(input[1]);
    openAs(1, fifo, O_WRONLY);
    openAs(2, err, O_WRONLY | O_CREAT | O_TRUNC);
  });
  ::close(input[0]);

  std::string shown;
  EXPECT_TRUE(readUntil(firstReader, shown, "Sonnenkraftwerke M: ")) << shown;
  ::close(firstReader);
  // The answer brings the next prompt, written while no one reads.
  writeAll(input[1], "0\n");
  ASSERT_TRUE(waitUntilWaitingForInput(child, input[1]))
      << "the program did not come to wait for its input (is /proc/PID/syscall readable?)";
  const int secondReader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(secondReader, 0);
  std::string answers;
  for (int i = 0; i < 23; ++i) answers += "0\n";
  writeAll(input[1], answers + "a\n\n");
  ::close(input[1]);
  std::string rest;
  EXPECT_TRUE(readUntil(secondReader, rest, "Zum Beenden Enter druecken")) << rest;
  ::close(secondReader);

  EXPECT_EQ(awaitProgram(child).status, 1);
  EXPECT_TRUE(readFile(err).starts_with(
      "\nwerksverbundplan: Konsolenausgabe nicht vollstaendig geschrieben: "))
      << readFile(err);
}

TEST_F(ProcessTest, WaitingForLateAnswersOnNonBlockingInputTakesNoProcessorTime) {
  Folder folder;
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  ASSERT_EQ(::fcntl(input[0], F_SETFL, O_NONBLOCK), 0);
  const std::string out = (folder / "out").string();
  const pid_t child = startProgram(WVP_PROGRAM, {}, folder.work(), [&] {
    ::dup2(input[0], 0);
    ::close(input[0]);
    ::close(input[1]);
    openAs(1, out, O_WRONLY | O_CREAT | O_TRUNC);
  });
  ::close(input[0]);
  // Waiting costs the wait's time only where the program spins; a run itself takes milliseconds.
  constexpr auto kWait = 2s;
  std::this_thread::sleep_for(kWait);
  writeAll(input[1], loadScenario("all_zero_answers_no_switches").input);
  ::close(input[1]);

  const Ending ending = awaitProgram(child);
  EXPECT_EQ(ending.status, 0);
  EXPECT_LT(ending.processorTime, kWait / 2);
  EXPECT_EQ(readFile(out), loadScenario("all_zero_answers_no_switches").output);
}

struct UmaskCase {
  const char* name;
  mode_t umask;
  mode_t fileMode;
};

void PrintTo(const UmaskCase& c, std::ostream* out) { *out << c.name; }

class FileModeTest : public ProcessTest, public testing::WithParamInterface<UmaskCase> {};

TEST_P(FileModeTest, FilesAreCreatedReadableAndWritableByAllLessTheUmask) {
  Folder folder;
  const Scenario scenario = loadScenario("all_switches_in_command_order");
  const std::string in = (folder / "in").string();
  std::ofstream(in, std::ios::binary) << scenario.input;
  const pid_t child = startProgram(WVP_PROGRAM, scenario.args, folder.work(), [&] {
    ::umask(GetParam().umask);
    openAs(0, in, O_RDONLY);
    openAs(1, "/dev/null", O_WRONLY);
  });
  EXPECT_EQ(awaitProgram(child).status, 0);

  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder.work())) {
    struct stat status {};
    ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, GetParam().fileMode) << entry.path().filename();
    ++files;
  }
  EXPECT_EQ(files, scenario.files.size());
}

INSTANTIATE_TEST_SUITE_P(Umasks, FileModeTest,
                         testing::Values(UmaskCase{"None", 0, 0666},
                                         UmaskCase{"GroupWriteOthersAll", 027, 0640}),
                         [](const testing::TestParamInfo<UmaskCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(ProcessTest, TheProgramsOwnNameIsNoArgument) {
  // Read as an argument, the name's second character would select -d and ask its question.
  Folder folder;
  const Scenario scenario = loadScenario("all_zero_answers_no_switches");
  const std::string in = (folder / "in").string();
  const std::string out = (folder / "out").string();
  std::ofstream(in, std::ios::binary) << scenario.input;
  const pid_t child = startProgram("dd/werksverbundplan", {}, folder.work(), [&] {
    openAs(0, in, O_RDONLY);
    openAs(1, out, O_WRONLY | O_CREAT | O_TRUNC);
  });
  EXPECT_EQ(awaitProgram(child).status, 0);
  EXPECT_EQ(readFile(out), scenario.output);
  EXPECT_TRUE(fs::is_empty(folder.work()));
}

}  // namespace
}  // namespace wvp::robustness

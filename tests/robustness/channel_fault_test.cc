// Faults of the real console and file channels, through the built program: a FIFO in place of a
// file, input that is not ready yet, a directory as input, output that cannot be written, closed
// standard descriptors and a file whose first record fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "program_runs.h"

namespace wvp::robustness {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The plan with every file: the example plan with -d and its transcript.
const std::string kPlan = "example_plan";

std::string consoleOutputLost(const std::string& reason) {
  return "\nwerksverbundplan: Konsolenausgabe nicht vollstaendig geschrieben: " + reason + "\n";
}

void expectPlanFiles(const Scratch& scratch, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    EXPECT_EQ(readBytes(scratch.work() / name), golden(kPlan, "files/" + name)) << name;
  }
}

class ChannelFaultTest : public testing::Test {
 protected:
  void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }
  void TearDown() override { std::signal(SIGPIPE, SIG_DFL); }
};

TEST_F(ChannelFaultTest, FifoWithoutReaderIsALostFileAndTheRunCompletes) {
  Scratch scratch;
  const fs::path fifo = scratch.work() / "Ergebnis.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  struct stat before {};
  ASSERT_EQ(::lstat(fifo.c_str(), &before), 0);

  // Output and error into one file, to see where the message stands among the results.
  const RunResult outcome =
      runProgram(scratch, goldenArgs(kPlan), golden(kPlan, "stdin"), [] { ::dup2(1, 2); });

  EXPECT_EQ(outcome.status, 1);
  const std::string message = "werksverbundplan: Datei Ergebnis.txt im Ordner " +
                              scratch.work().string() + " nicht geschrieben: FIFO ohne Leser\n";
  std::string console = outcome.output;
  const std::size_t at = console.find(message);
  ASSERT_NE(at, std::string::npos) << outcome.output;
  EXPECT_EQ(console.find(message, at + 1), std::string::npos) << "more than one message";
  ASSERT_GT(at, 0u);
  EXPECT_EQ(console[at - 1], '\n') << "the message does not start on a line of its own";
  console.erase(at, message.size());
  // Where the console stood at a prompt, the line break before the message is its own.
  if (console != golden(kPlan, "stdout")) console.erase(at - 1, 1);
  EXPECT_EQ(console, golden(kPlan, "stdout"));

  struct stat after {};
  ASSERT_EQ(::lstat(fifo.c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(scratch.names(), (std::vector<std::string>{"Eingaben.txt", "Ergebnis.txt"}));
  expectPlanFiles(scratch, {"Eingaben.txt"});
}

TEST_F(ChannelFaultTest, LateAnswersOnNonBlockingInputGiveTheWholePlan) {
  Scratch scratch;
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  ASSERT_EQ(::fcntl(input[0], F_SETFL, O_NONBLOCK), 0);
  const std::string out = scratch.path("out").string();
  const std::string err = scratch.path("err").string();
  const pid_t child = launch(goldenArgs(kPlan), scratch, [&] {
    ::dup2(input[0], 0);
    ::close(input[0]);
    ::close(input[1]);
    openAs(1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    openAs(2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
  });
  ::close(input[0]);
  // The answers come in two parts, each half a second after the program started waiting for it.
  const std::string answers = golden(kPlan, "stdin");
  const std::size_t half = answers.find('\n', answers.size() / 2) + 1;
  for (const std::string_view part :
       {std::string_view(answers).substr(0, half), std::string_view(answers).substr(half)}) {
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(::write(input[1], part.data(), part.size()), static_cast<ssize_t>(part.size()));
  }
  ::close(input[1]);

  EXPECT_EQ(finish(child), 0);
  EXPECT_EQ(readBytes(out), golden(kPlan, "stdout"));
  EXPECT_EQ(readBytes(err), "");
  expectPlanFiles(scratch, {"Eingaben.txt", "Ergebnis.txt"});
}

TEST_F(ChannelFaultTest, DirectoryAsInputIsAReadErrorThenTheEnd) {
  Scratch scratch;
  const RunResult ended = runProgram(scratch, {}, "");
  const std::string folder = scratch.work().string();
  const RunResult outcome =
      runProgram(scratch, {}, "", [&] { openAs(0, folder.c_str(), O_RDONLY | O_DIRECTORY); });
  EXPECT_EQ(outcome.status, ended.status);
  EXPECT_EQ(outcome.output, ended.output);
  EXPECT_EQ(outcome.error,
            "\nwerksverbundplan: Eingabe nicht lesbar: ist ein Ordner\n" + ended.error);
}

TEST_F(ChannelFaultTest, ClosedInputAtStartIsTheEndOfInput) {
  Scratch scratch;
  const RunResult ended = runProgram(scratch, {}, "");
  const RunResult outcome = runProgram(scratch, {}, "", [] { ::close(0); });
  EXPECT_EQ(outcome.status, ended.status);
  EXPECT_EQ(outcome.output, ended.output);
  EXPECT_EQ(outcome.error, ended.error);
  EXPECT_TRUE(scratch.names().empty());
}

TEST_F(ChannelFaultTest, ClosedOutputsAtStartTakeNoFileAwayAndEndWithStatusOne) {
  Scratch scratch;
  const RunResult outcome = runProgram(scratch, goldenArgs(kPlan), golden(kPlan, "stdin"), [] {
    ::close(1);
    ::close(2);
  });
  // A closed output counts as console output that could not be written.
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(scratch.names(), (std::vector<std::string>{"Eingaben.txt", "Ergebnis.txt"}));
  expectPlanFiles(scratch, {"Eingaben.txt", "Ergebnis.txt"});
}

// Console output that cannot be written: the files are still written, one message at the end,
// exit status 1.
struct OutputFault {
  const char* name;
  void (*arrange)();  // makes descriptor 1 the faulty output, in the child
  std::string reason;
};

class ConsoleOutputFaultTest : public ChannelFaultTest,
                               public testing::WithParamInterface<OutputFault> {};

TEST_P(ConsoleOutputFaultTest, FilesAreWrittenAndTheLossIsReported) {
  Scratch scratch;
  const RunResult outcome =
      runProgram(scratch, goldenArgs(kPlan), golden(kPlan, "stdin"), GetParam().arrange);
  EXPECT_EQ(outcome.status, 1);
  // The console's last output was the closing prompt.
  EXPECT_EQ(outcome.error, consoleOutputLost(GetParam().reason));
  EXPECT_EQ(scratch.names(), (std::vector<std::string>{"Eingaben.txt", "Ergebnis.txt"}));
  expectPlanFiles(scratch, {"Eingaben.txt", "Ergebnis.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ConsoleOutputFaultTest,
    testing::Values(OutputFault{"FullDevice", [] { openAs(1, "/dev/full", O_WRONLY); },
                                "kein Platz auf dem Datentraeger"},
                    OutputFault{"ClosedAtStart", [] { ::close(1); }, "Ausgabe geschlossen"},
                    OutputFault{"PipeWithoutReader",
                                [] {
                                  int pipe[2];
                                  if (::pipe(pipe) != 0) ::_exit(126);
                                  ::close(pipe[0]);
                                  ::dup2(pipe[1], 1);
                                  ::close(pipe[1]);
                                },
                                "Leser der Ausgabe beendet"}),
    [](const testing::TestParamInfo<OutputFault>& fault) { return std::string(fault.param.name); });

TEST_F(ChannelFaultTest, SlowReaderOfNonBlockingOutputGetsEverything) {
  // Thousands of refused crystal answers: each shows the question again, far more output than a
  // pipe holds.
  std::string answers = golden(kPlan, "stdin");
  const std::size_t crystal = answers.rfind("b\n");
  std::string refused;
  for (int i = 0; i < 4000; ++i) refused += "x\n";
  answers.insert(crystal, refused);
  Scratch scratch;
  const RunResult reference = runProgram(scratch, goldenArgs(kPlan), answers);
  ASSERT_GT(reference.output.size(), std::size_t{128} * 1024);

  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  ASSERT_EQ(::fcntl(output[1], F_SETFL, O_NONBLOCK), 0);
  writeBytes(scratch.path("in"), answers);
  const std::string in = scratch.path("in").string();
  const std::string err = scratch.path("err").string();
  const pid_t child = launch(goldenArgs(kPlan), scratch, [&] {
    openAs(0, in.c_str(), O_RDONLY);
    ::dup2(output[1], 1);
    ::close(output[0]);
    ::close(output[1]);
    openAs(2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
  });
  ::close(output[1]);
  std::this_thread::sleep_for(500ms);
  std::string shown;
  EXPECT_TRUE(readUntil(output[0], shown, toTheEnd)) << "no end of output in time";
  ::close(output[0]);
  EXPECT_EQ(finish(child), 0);
  // Sizes first: the whole output would drown the report.
  EXPECT_EQ(shown.size(), reference.output.size());
  EXPECT_TRUE(shown == reference.output);
  EXPECT_EQ(readBytes(err), "");
}

TEST_F(ChannelFaultTest, LaterRecordsOfAFileWhoseFirstRecordFailedAreNotWritten) {
  Scratch scratch;
  // The transcript's first record meets a folder of its name; once it has failed, the folder
  // gives way to a previous run's transcript, which the later records must leave alone.
  const fs::path transcript = scratch.work() / "Eingaben.txt";
  fs::create_directory(transcript);
  const std::string previousRun = "Erzminen Ausbeute:\r\n\r\nTyp M: 99";

  PipedRun run(scratch, goldenArgs(kPlan), scratch.path("err"));
  // The transcript answer, three solar plant counts, then the first ore yield: the record of that
  // yield is written before the next prompt appears.
  const std::string answers = golden(kPlan, "stdin");
  std::size_t firstFive = 0;
  for (int line = 0; line < 5; ++line) firstFive = answers.find('\n', firstFive) + 1;
  run.give(answers.substr(0, firstFive));
  EXPECT_TRUE(run.waitFor("Erzminen L Ausbeute: ")) << run.shown();
  fs::remove(transcript);
  writeBytes(transcript, previousRun);
  run.give(answers.substr(firstFive));

  EXPECT_EQ(run.finishAnswers(), 1);
  EXPECT_EQ(run.shown(), golden(kPlan, "stdout"));
  EXPECT_EQ(readBytes(scratch.path("err")), "\nwerksverbundplan: Datei Eingaben.txt im Ordner " +
                                                scratch.work().string() +
                                                " nicht geschrieben: ist ein Ordner\n");
  EXPECT_EQ(readBytes(transcript), previousRun);
  expectPlanFiles(scratch, {"Ergebnis.txt"});
}

}  // namespace
}  // namespace wvp::robustness

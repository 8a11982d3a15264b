// The file-size limit (ulimit -f), through the built program: a write beyond it fails instead of
// ending the run by a signal. The file whose record crosses the limit is cut back to its whole
// records before that one and named once; the other files and the console are as without the
// limit; exit status 1. Console output into a file stops at the limit and is reported at the end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "program_runs.h"
#include "run/run.h"
#include "support.h"
#include "support/memory_channels.h"

namespace wvp::robustness {
namespace {

constexpr std::string_view kLimitReason = "Groessengrenze fuer Dateien erreicht";

// In the child: the limit on every file it writes, and the signal as a shell leaves it.
void limitFileSize(rlim_t bytes) {
  const rlimit limit{bytes, bytes};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  std::signal(SIGXFSZ, SIG_DFL);
}

// What each file holds when no file may grow beyond `limit` bytes, and the files that lose a
// record, in the order they lose it: a file keeps its records up to the first one that would
// take it beyond the limit.
struct Limited {
  FileMap files;
  std::vector<std::string> lost;
};

Limited underLimit(const std::vector<WrittenRecord>& records, std::size_t limit) {
  Limited limited;
  for (const WrittenRecord& record : records) {
    if (std::find(limited.lost.begin(), limited.lost.end(), record.name) != limited.lost.end()) {
      continue;
    }
    std::string& file = limited.files[record.name];
    if (record.mode == Mode::Truncate) file.clear();
    if (file.size() + record.bytes.size() > limit) {
      limited.lost.push_back(record.name);
      continue;
    }
    file += record.bytes;
  }
  return limited;
}

struct LimitCase {
  const char* name;
  const char* scenario;
  std::size_t limit;
};

class FileSizeLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(FileSizeLimitTest, CutsBackTheFileThatCrossesItAndTheRunGoesOn) {
  const LimitCase limitCase = GetParam();
  const Scenario scenario = loadScenario(limitCase.scenario);
  MemoryFileSystem memory;
  RecordingFileSystem recording(memory);
  StringConsoleDevice console(scenario.input);
  ASSERT_EQ(run(scenario.args, console, recording), 0);
  const Limited expected = underLimit(recording.records(), limitCase.limit);
  ASSERT_FALSE(expected.lost.empty());

  // The console goes into pipes, which know no size limit; the messages are short enough to
  // wait in theirs until the output is read.
  Scratch scratch;
  writeBytes(scratch.path("in"), scenario.input);
  const std::string in = scratch.path("in").string();
  int output[2];
  int error[2];
  ASSERT_EQ(::pipe(output), 0);
  ASSERT_EQ(::pipe(error), 0);
  const pid_t child = launch(scenario.args, scratch, [&] {
    openAs(0, in.c_str(), O_RDONLY);
    ::dup2(output[1], 1);
    ::dup2(error[1], 2);
    for (const int descriptor : {output[0], output[1], error[0], error[1]}) ::close(descriptor);
    limitFileSize(limitCase.limit);
  });
  ::close(output[1]);
  ::close(error[1]);
  std::string shown;
  std::string errors;
  EXPECT_TRUE(readUntil(output[0], shown, toTheEnd));
  EXPECT_TRUE(readUntil(error[0], errors, toTheEnd));
  ::close(output[0]);
  ::close(error[0]);

  EXPECT_EQ(finish(child), 1);
  EXPECT_EQ(shown, scenario.output);
  std::string messages;
  for (const std::string& file : expected.lost) {
    messages += "werksverbundplan: Datei " + file + " im Ordner " + scratch.work().string() +
                " nicht geschrieben: " + std::string(kLimitReason) + "\n";
  }
  EXPECT_EQ(messageLines(errors), messages);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : expected.files) {
    names.push_back(name);
    EXPECT_EQ(readBytes(scratch.work() / name), bytes) << name;
  }
  EXPECT_EQ(scratch.names(), names);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FileSizeLimitTest,
    testing::Values(LimitCase{"ReadmeBeyondTwoKiB", "readme_only", 2048},
                    LimitCase{"ResultFileBeyondOneKiB", "example_plan", 1024},
                    // All four files lose a record, the readme its only one.
                    LimitCase{"EveryFileBeyond700Bytes", "all_switches_in_command_order", 700}),
    [](const testing::TestParamInfo<LimitCase>& param) { return std::string(param.param.name); });

TEST(ConsoleSizeLimitTest, OutputIntoAFileStopsAtTheLimitAndIsReported) {
  const Scenario scenario = loadScenario("example_plan");
  // Beyond each of the files, short of the console output.
  constexpr std::size_t kLimit = 2048;
  ASSERT_GT(scenario.output.size(), kLimit);
  Scratch scratch;
  const RunResult outcome =
      runProgram(scratch, scenario.args, scenario.input, [] { limitFileSize(kLimit); });
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output, scenario.output.substr(0, kLimit));
  // The closing prompt was the console's last output.
  EXPECT_EQ(outcome.error,
            "\nwerksverbundplan: Konsolenausgabe nicht vollstaendig geschrieben: "
            "Groessengrenze fuer Dateien erreicht\n");
  EXPECT_EQ(scratch.names(), (std::vector<std::string>{"Eingaben.txt", "Ergebnis.txt"}));
  for (const auto& [name, bytes] : scenario.files) {
    EXPECT_EQ(readBytes(scratch.work() / name), bytes) << name;
  }
}

}  // namespace
}  // namespace wvp::robustness

// Odd command-line arguments in whole runs: many of them, and the built program reading them as
// the in-process run does. Which switch each spelling selects is tested in tests/switches_test.cc.
#include <gtest/gtest.h>

#include "run/files.h"
#include "run/run.h"
#include "support.h"

namespace wvp::robustness {
namespace {

std::string longArg(std::string head, char fill) { return head + std::string(100000, fill); }

// Answers 0 and n throughout, u for the crystal race.
RunResult runWith(const std::vector<std::string>& args) {
  AnsweringConsoleDevice console({});
  MemoryFileSystem files;
  RunResult result;
  result.status = run(args, console, files);
  result.output = console.output();
  result.error = console.error();
  result.files = FileMap(files.files.begin(), files.files.end());
  return result;
}

TEST(ArgumentsTest, ManyEmptyAndShortArgumentsSelectNothing) {
  std::vector<std::string> args(20000, "");
  for (int i = 0; i < 20000; ++i) args.push_back(std::string(1, static_cast<char>(i % 256)));
  const RunResult result = runWith(args);
  const RunResult plain = runWith({});
  EXPECT_EQ(result.output, plain.output);
  EXPECT_TRUE(result.files.empty());
}

TEST(ArgumentsTest, TheBuiltProgramTreatsThemAsTheInProcessRunDoes) {
  // Selected: /xL... as -xl, \x01bR as -br, -Es... as -es; everything else is ignored.
  const std::vector<std::string> args = {"",
                                         "-",
                                         "\xC3\xA4",
                                         "-\xE8",
                                         "/xL\xFC",
                                         "\x01"
                                         "bR",
                                         "d",
                                         longArg("-Es", '\xE9'),
                                         "-\xC8"};
  const Scenario scenario = loadScenario("typical_run_large_variants");
  const RunResult program = runProgram(args, scenario.input);
  const RunResult inProcess = runInMemory(args, scenario.input);

  EXPECT_EQ(program.status, 0);
  EXPECT_EQ(program.error, "");
  EXPECT_EQ(program.output, inProcess.output);
  EXPECT_EQ(program.files, inProcess.files);
  EXPECT_TRUE(
      fileIn(program.files, kDumpFile).starts_with("Kommandozeilenparameter: BR XL ES\r\n"));
}

}  // namespace
}  // namespace wvp::robustness

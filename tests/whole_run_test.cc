// Whole runs against the scenarios under tests/golden: arguments and console input in, the
// exact console output, error output, exit status and files out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "run/io/directory_files.h"
#include "run/run.h"
#include "support/golden.h"
#include "support/memory_channels.h"

namespace wvp {
namespace {

namespace fs = std::filesystem;

// A working directory of the test's own, holding the scenario's files from before the run.
fs::path scratchFor(const Scenario& scenario) {
  const fs::path dir =
      fs::path(testing::TempDir()) / ("wvp_" + scenario.name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [name, bytes] : scenario.before) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  return dir;
}

FileMap filesIn(const fs::path& dir) {
  FileMap files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = readFile(entry.path().string());
  }
  return files;
}

class GoldenRunTest : public testing::TestWithParam<std::string> {};

TEST_P(GoldenRunTest, ProducesExactlyTheExpectedOutputAndFiles) {
  const Scenario scenario = loadScenario(GetParam());
  const fs::path dir = scratchFor(scenario);
  StringConsoleDevice console(scenario.input);
  DirectoryFileSystem files(dir.string());

  const int status = run(scenario.args, console, files);

  EXPECT_EQ(console.output(), scenario.output);
  EXPECT_EQ(console.error(), scenario.error);
  EXPECT_EQ(status, scenario.exitStatus);
  EXPECT_EQ(filesIn(dir), scenario.files);
  // How far the run read its input shows only here: a pipe or a terminal hides it.
  EXPECT_EQ(console.linesRead(), scenario.linesRead);
  // Output is held back until the run waits for input, and flushed once more at the end.
  EXPECT_LE(console.outputWrites(), console.lineRequests() + 1);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenRunTest, testing::ValuesIn(scenarioNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenRunTest);

TEST(ExampleAnswersFileTest, IsTheInputOfAGoldenScenario) {
  EXPECT_EQ(loadScenario("example_plan").input, readFile(goldenDir() + "/../../examples/plan.txt"));
}

// Memory can run out anywhere; here it does at the read of the first answer.
class MemoryRunsOut : public StringConsoleDevice {
 public:
  MemoryRunsOut() : StringConsoleDevice("") {}
  ReadResult read(char*, std::size_t, const InputRequest&) override { throw std::bad_alloc(); }
};

TEST(OutOfMemoryTest, EndsTheRunWithAMessageAndStatusOne) {
  MemoryRunsOut console;
  MemoryFileSystem files;
  EXPECT_EQ(run(std::vector<std::string>{"-h"}, console, files), 1);
  // Behind the first prompt; the readme written before stays.
  EXPECT_EQ(console.error(), "\nwerksverbundplan: kein Speicher mehr\n");
  EXPECT_TRUE(console.output().ends_with("Sonnenkraftwerke M: "));
  EXPECT_EQ(files.files.count("readme.txt"), 1u);
}

}  // namespace
}  // namespace wvp

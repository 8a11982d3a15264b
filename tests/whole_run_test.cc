// Whole runs against the scenarios under tests/golden: arguments and console input in, the
// exact console output, error output, exit status and files out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "run/files.h"
#include "run/memory_channels.h"
#include "run/run.h"

namespace wvp {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = WVP_GOLDEN_DIR;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string readIfPresent(const fs::path& path, std::string fallback) {
  return fs::exists(path) ? readBytes(path) : fallback;
}

std::map<std::string, std::string> filesIn(const fs::path& dir) {
  std::map<std::string, std::string> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = readBytes(entry.path());
  }
  return files;
}

std::vector<std::string> argsOf(const fs::path& scenario) {
  std::vector<std::string> args;
  std::istringstream lines(readIfPresent(scenario / "args", ""));
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  return args;
}

std::vector<std::string> scenarioNames() {
  std::vector<std::string> names;
  if (!fs::is_directory(kGolden)) return names;
  for (const auto& entry : fs::directory_iterator(kGolden)) {
    if (fs::exists(entry.path() / "stdout")) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A working directory of the test's own, holding the scenario's files from before the run.
fs::path scratchFor(const std::string& name, const fs::path& scenario) {
  const fs::path dir =
      fs::path(testing::TempDir()) / ("wvp_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (fs::is_directory(scenario / "before")) {
    fs::copy(scenario / "before", dir, fs::copy_options::recursive);
  }
  return dir;
}

class GoldenRunTest : public testing::TestWithParam<std::string> {};

TEST_P(GoldenRunTest, ProducesExactlyTheExpectedOutputAndFiles) {
  const fs::path scenario = kGolden / GetParam();
  const fs::path dir = scratchFor(GetParam(), scenario);
  StringConsoleDevice console(readBytes(scenario / "stdin"));
  DirectoryFileSystem files(dir.string());

  const int status = run(argsOf(scenario), console, files);

  EXPECT_EQ(console.output(), readBytes(scenario / "stdout"));
  EXPECT_EQ(console.error(), readIfPresent(scenario / "stderr", ""));
  EXPECT_EQ(status, std::stoi(readIfPresent(scenario / "exit", "0")));
  EXPECT_EQ(filesIn(dir), filesIn(scenario / "files"));
  // How far the run read its input shows only here: a pipe or a terminal hides it.
  EXPECT_EQ(console.linesRead(), std::stoi(readIfPresent(scenario / "lines_read", "-1")));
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
  EXPECT_EQ(readBytes(kGolden / "example_plan" / "stdin"),
            readBytes(kGolden / ".." / ".." / "examples" / "plan.txt"));
}

}  // namespace
}  // namespace wvp

// Two runs in one folder, through the built program: the first waits at its crystal-race question,
// held there by an answers pipe the test keeps open, while a second run starts. The second writes
// no record of a file the first holds, names it once, writes its other files and its console
// output in full and ends with exit status 1, without waiting; the first goes on as if alone. A
// run killed at a question holds nothing afterwards, and one left open at its closing wait holds
// nothing either.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "program_runs.h"
#include "support.h"

namespace wvp::robustness {
namespace {

constexpr std::string_view kCrystalPrompt =
    "(a=Argonen/b=Boronen/p=Paraniden/s=Split/t=Teladi/u=unbekannt) ";

// The first run: the example plan with its transcript and result file.
const std::string kFirst = "example_plan";

// The answers of `scenario` before its crystal race, which is the last line of them.
std::string answersBeforeCrystal(const std::string& scenario) {
  const std::string answers = golden(scenario, "stdin");
  return answers.substr(0, answers.rfind('\n', answers.size() - 2) + 1);
}

// A run of `scenario` started in `scratch`, its answers up to the crystal race given, waiting
// there for the rest.
class WaitingRun : public PipedRun {
 public:
  WaitingRun(const Scratch& scratch, const std::string& scenario)
      : PipedRun(scratch, goldenArgs(scenario), scratch.path("first_err")),
        rest_(golden(scenario, "stdin").substr(answersBeforeCrystal(scenario).size())) {
    give(answersBeforeCrystal(scenario));
    waiting_ = waitFor(kCrystalPrompt);
  }

  bool waiting() const { return waiting_; }

  // The rest of the answers; then the run ends. Returns its exit status.
  int answerTheRest() {
    give(rest_);
    return finishAnswers();
  }

 private:
  std::string rest_;
  bool waiting_ = false;
};

std::string heldMessage(const Scratch& scratch, const std::string& file) {
  return "werksverbundplan: Datei " + file + " im Ordner " + scratch.work().string() +
         " nicht geschrieben: von einem anderen Lauf belegt\n";
}

// What the first run has written while it waits: the same plan, its input ending before the
// crystal race.
FileMap writtenWhileWaiting(const std::string& scenario) {
  return runInMemory(goldenArgs(scenario), answersBeforeCrystal(scenario)).files;
}

struct SecondRun {
  const char* name;
  const char* scenario;
  std::vector<std::string> held;  // the files it finds held, in the order it meets them
};

void PrintTo(const SecondRun& second, std::ostream* out) { *out << second.name; }

class TwoRunsTest : public testing::TestWithParam<SecondRun> {};

TEST_P(TwoRunsTest, TheSecondLeavesWhatTheFirstHoldsAndTheFirstGoesOnAsIfAlone) {
  const SecondRun second = GetParam();
  Scratch scratch;
  WaitingRun first(scratch, kFirst);
  ASSERT_TRUE(first.waiting()) << first.shown();
  const FileMap partial = writtenWhileWaiting(kFirst);
  ASSERT_FALSE(partial.empty());

  const RunResult other =
      runProgram(scratch, goldenArgs(second.scenario), golden(second.scenario, "stdin"));
  std::string messages;
  for (const std::string& file : second.held) messages += heldMessage(scratch, file);
  EXPECT_EQ(other.status, second.held.empty() ? 0 : 1);
  EXPECT_EQ(other.output, golden(second.scenario, "stdout"));
  EXPECT_EQ(messageLines(other.error), messages);
  // Every file it writes is whole; the held ones are still the first run's.
  const Scenario written = loadScenario(second.scenario);
  for (const auto& [name, bytes] : written.files) {
    const bool held = std::find(second.held.begin(), second.held.end(), name) != second.held.end();
    EXPECT_EQ(readBytes(scratch.work() / name), held ? fileIn(partial, name) : bytes) << name;
  }

  EXPECT_EQ(first.answerTheRest(), 0);
  EXPECT_EQ(first.shown(), golden(kFirst, "stdout"));
  EXPECT_EQ(readBytes(scratch.path("first_err")), "");
  const Scenario alone = loadScenario(kFirst);
  for (const auto& [name, bytes] : alone.files) {
    EXPECT_EQ(readBytes(scratch.work() / name), bytes) << name;
  }
}

// The first holds its transcript while it waits; its result file comes after the crystal race.
INSTANTIATE_TEST_SUITE_P(
    Runs, TwoRunsTest,
    testing::Values(SecondRun{"SameSwitches", "example_plan", {"Eingaben.txt"}},
                    SecondRun{"WithTheDumpBesides", "typical_run_with_all_files", {"Eingaben.txt"}},
                    SecondRun{"OnlyTheReadme", "readme_only", {}}),
    [](const testing::TestParamInfo<SecondRun>& param) { return std::string(param.param.name); });

TEST(KilledRunTest, HoldsNothingOnceKilled) {
  Scratch scratch;
  {
    WaitingRun first(scratch, kFirst);
    ASSERT_TRUE(first.waiting()) << first.shown();
    EXPECT_EQ(first.kill(), 128 + SIGKILL);
  }
  EXPECT_EQ(scratch.names(), (std::vector<std::string>{"Eingaben.txt"}));
  const RunResult third = runProgram(scratch, goldenArgs(kFirst), golden(kFirst, "stdin"));
  EXPECT_EQ(third.status, 0);
  EXPECT_EQ(third.error, "");
  EXPECT_EQ(third.output, golden(kFirst, "stdout"));
  EXPECT_EQ(scratch.names(), (std::vector<std::string>{"Eingaben.txt", "Ergebnis.txt"}));
  for (const auto& [name, bytes] : loadScenario(kFirst).files) {
    EXPECT_EQ(readBytes(scratch.work() / name), bytes) << name;
  }
}

// A window left open at "Zum Beenden Enter druecken" blocks no later run in its folder.
TEST(ClosingWaitTest, ASecondRunWritesEveryFileWhileTheFirstWaitsForEnter) {
  Scratch scratch;
  PipedRun first(scratch, goldenArgs(kFirst), scratch.path("first_err"));
  first.give(golden(kFirst, "stdin"));
  ASSERT_TRUE(first.waitFor(kClosingPrompt)) << first.shown();

  const RunResult second = runProgram(scratch, goldenArgs(kFirst), golden(kFirst, "stdin"));
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.error, "");
  EXPECT_EQ(second.output, golden(kFirst, "stdout"));
  for (const auto& [name, bytes] : loadScenario(kFirst).files) {
    EXPECT_EQ(readBytes(scratch.work() / name), bytes) << name;
  }

  EXPECT_EQ(first.finishAnswers(), 0);
  EXPECT_EQ(first.shown(), golden(kFirst, "stdout"));
  EXPECT_EQ(readBytes(scratch.path("first_err")), "");
}

}  // namespace
}  // namespace wvp::robustness

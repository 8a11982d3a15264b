// Two runs in one folder, through the built program: the first waits at its crystal-race question,
// held there by an answers pipe the test keeps open, while a second run starts. The second writes
// no record of a file the first holds, names it once, writes its other files and its console
// output in full and ends with exit status 1, without waiting; the first goes on as if alone. A
// run killed at a question holds nothing afterwards.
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

// A run of `scenario` started in `scratch`, its answers up to the crystal race given, waiting
// there for the rest.
class WaitingRun {
 public:
  WaitingRun(const Scratch& scratch, const std::string& scenario)
      : answers_(golden(scenario, "stdin")) {
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0) return;
    const std::string err = scratch.path("first_err").string();
    child_ = launch(goldenArgs(scenario), scratch, [&] {
      ::dup2(input[0], 0);
      ::dup2(output[1], 1);
      for (const int descriptor : {input[0], input[1], output[0], output[1]}) ::close(descriptor);
      openAs(2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    });
    ::close(input[0]);
    ::close(output[1]);
    input_ = input[1];
    output_ = output[0];
    // The crystal race is the last line of the answers.
    beforeCrystal_ = answers_.rfind('\n', answers_.size() - 2) + 1;
    give(answers_.substr(0, beforeCrystal_));
    waiting_ = readUntil(output_, shown_,
                         [](const std::string& shown) { return shown.ends_with(kCrystalPrompt); });
  }
  ~WaitingRun() {
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
    if (child_ > 0) finish(child_);
  }
  WaitingRun(const WaitingRun&) = delete;
  WaitingRun& operator=(const WaitingRun&) = delete;

  bool waiting() const { return waiting_; }

  // The rest of the answers; then the run ends. Returns its exit status.
  int answerTheRest() {
    give(answers_.substr(beforeCrystal_));
    ::close(input_);
    input_ = -1;
    readUntil(output_, shown_, toTheEnd);
    return end();
  }

  // Ends the run by SIGKILL, as a closed window or a crash would.
  int kill() {
    ::kill(child_, SIGKILL);
    return end();
  }

  const std::string& shown() const { return shown_; }

 private:
  void give(std::string_view answers) {
    if (::write(input_, answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) {
      ADD_FAILURE() << "answers not taken";
    }
  }
  int end() {
    const int status = finish(child_);
    child_ = -1;
    return status;
  }

  std::string answers_;
  std::size_t beforeCrystal_ = 0;
  pid_t child_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string shown_;
  bool waiting_ = false;
};

std::string heldMessage(const Scratch& scratch, const std::string& file) {
  return "werksverbundplan: Datei " + file + " im Ordner " + scratch.work().string() +
         " nicht geschrieben: von einem anderen Lauf belegt\n";
}

// What the first run has written while it waits: the same plan, its input ending before the
// crystal race.
FileMap writtenWhileWaiting(const std::string& scenario) {
  const std::string answers = golden(scenario, "stdin");
  return runInMemory(goldenArgs(scenario),
                     answers.substr(0, answers.rfind('\n', answers.size() - 2) + 1))
      .files;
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

}  // namespace
}  // namespace wvp::robustness

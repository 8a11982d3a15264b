// The page's console device over the golden scenarios: run as a file is read, it gives the
// console program's bytes; run over answers that stop early, it stops in the read that has no
// answer, with everything up to that question printed.
#include "answers_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "run/io/format.h"
#include "run/run.h"
#include "support/golden.h"
#include "support/memory_channels.h"

namespace wvp {
namespace {

class AnswersDeviceGoldenTest : public testing::TestWithParam<std::string> {};

TEST_P(AnswersDeviceGoldenTest, ReadAsAFileGivesTheConsoleProgramsBytes) {
  const Scenario scenario = loadScenario(GetParam());
  AnswersDevice console(scenario.input, /*inputEnds=*/true);
  MemoryFileSystem files;
  files.files = scenario.before;

  const int status = run(scenario.args, console, files);

  EXPECT_EQ(console.output(), scenario.output);
  EXPECT_EQ(console.errors(), scenario.error);
  EXPECT_EQ(status, scenario.exitStatus);
  EXPECT_EQ(files.files, scenario.files);
}

TEST_P(AnswersDeviceGoldenTest, AnswersThatRunOutStopAtTheQuestionInsteadOfEndingTheInput) {
  const Scenario scenario = loadScenario(GetParam());
  AnswersDevice console(scenario.input, /*inputEnds=*/false);
  MemoryFileSystem files;
  files.files = scenario.before;

  try {
    const int status = run(scenario.args, console, files);
    // Only the closing wait takes the end of the answers as the end of input.
    EXPECT_EQ(console.output(), scenario.output);
    EXPECT_EQ(status, scenario.exitStatus);
    EXPECT_EQ(files.files, scenario.files);
  } catch (const NoAnswerYet& waiting) {
    // Where the console program meets the end of input and runs on or gives up, the page
    // stops at the first question left without an answer, its prompt shown, and reports
    // nothing.
    EXPECT_EQ(scenario.exitStatus, 1);
    EXPECT_TRUE(scenario.output.starts_with(console.output()));
    EXPECT_TRUE(console.output().ends_with(waiting.prompt));
    EXPECT_FALSE(waiting.prompt.empty());
    EXPECT_EQ(console.errors(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Golden, AnswersDeviceGoldenTest, testing::ValuesIn(scenarioNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AnswersDeviceGoldenTest);

// The group of every question of the plan with every switch, in the order the dialogue asks.
TEST(AnswersDeviceTest, EveryQuestionCarriesItsGroup) {
  const Scenario scenario = loadScenario("all_switches_in_command_order");
  AnswersDevice console(scenario.input, /*inputEnds=*/true);
  MemoryFileSystem files;
  run(scenario.args, console, files);

  std::string topics;
  std::vector<std::string> level3;
  std::vector<std::string> computed;
  for (const ServedRead& read : console.reads()) {
    const InputGroup& group = read.group;
    const char letter = "-wsoilpfkcm"[static_cast<int>(group.topic)];
    if (topics.empty() || topics.back() != letter) topics += letter;
    if (group.topic == InputTopic::Level3) {
      level3.push_back(std::string(group.race) + (group.siliconBased ? " Si" : " Erz"));
    }
    if (group.topic == InputTopic::ManualValues) {
      ASSERT_TRUE(group.hasComputed);
      computed.push_back(format("%.0f", group.computed));
      // The computed value is the one the prompt shows (the plants' L and M show none).
      if (read.prompt.find("berechneter") != std::string::npos) {
        EXPECT_NE(read.prompt.find(": " + computed.back() + "\n"), std::string::npos)
            << read.prompt;
      }
    }
  }
  // switch questions, solar plants, ore and silicon mines, level 1 and 2, special factories,
  // level 3, crystal race, manual values, then the closing wait
  EXPECT_EQ(topics, "wsoilpfkcm-");
  ASSERT_EQ(level3.size(), 20u);
  EXPECT_EQ(level3[0], "Argonen Erz");
  EXPECT_EQ(level3[1], "Argonen Si");
  EXPECT_EQ(level3[19], "Rasse5 Si");
  EXPECT_EQ(computed.size(), 6u);
}

TEST(AnswersDeviceTest, EachReadGetsOneLineAndRecordsWhatItAskedForAfterWhichPrompt) {
  AnswersDevice device("12\nj\n", /*inputEnds=*/false);
  char buffer[64];
  (void)device.writeOutput("Frage A: ");
  EXPECT_EQ(device
                .read(buffer, sizeof buffer,
                      {InputKind::WholeNumber, {}, askingAbout(InputTopic::OreMines)})
                .size,
            3u);
  (void)device.writeOutput("Frage B? ");
  // A line longer than the buffer comes in pieces.
  EXPECT_EQ(device.read(buffer, 1, {InputKind::Choice, "jn", {}}).size, 1u);
  EXPECT_EQ(device.read(buffer, sizeof buffer, {InputKind::Choice, "jn", {}}).size, 1u);
  (void)device.writeOutput("Ende");
  EXPECT_EQ(device.read(buffer, sizeof buffer, {InputKind::ClosingWait, {}, {}}).size, 0u);

  ASSERT_EQ(device.reads().size(), 4u);
  EXPECT_EQ(device.reads()[0].prompt, "Frage A: ");
  EXPECT_EQ(device.reads()[0].answer, "12\n");
  EXPECT_EQ(device.reads()[0].group.topic, InputTopic::OreMines);
  EXPECT_EQ(device.reads()[1].prompt, "Frage B? ");
  EXPECT_EQ(device.reads()[1].choices, "jn");
  EXPECT_EQ(device.reads()[2].answer, "\n");
  EXPECT_EQ(device.reads()[3].kind, InputKind::ClosingWait);
  EXPECT_EQ(device.reads()[3].prompt, "Ende");
}

// The page shows a field for each read by its kind: j/n buttons, a whole number, a real number.
TEST(AnswersDeviceTest, EveryReadOfARunTellsTheKindOfAnswerItTakes) {
  std::string answers = "j\n";
  for (int i = 0; i < 24; ++i) answers += "0\n";
  answers += "a\n0\n0\n0\n0\n2,5\n1.5\n\n";
  AnswersDevice device(answers, /*inputEnds=*/false);
  MemoryFileSystem files;
  const std::vector<std::string> args = {"-d", "-m"};

  EXPECT_EQ(run(args, device, files), 0);

  // The transcript question, the 24 counts, the crystal race, the energy demand and three solar
  // plant counts, the two manual demands, the closing wait.
  std::vector<std::pair<InputKind, std::string>> expected = {{InputKind::Choice, "jn"}};
  for (int i = 0; i < 24; ++i) expected.emplace_back(InputKind::WholeNumber, "");
  expected.emplace_back(InputKind::Choice, "abpstu");
  for (int i = 0; i < 4; ++i) expected.emplace_back(InputKind::WholeNumber, "");
  expected.emplace_back(InputKind::RealNumber, "");
  expected.emplace_back(InputKind::RealNumber, "");
  expected.emplace_back(InputKind::ClosingWait, "");
  std::vector<std::pair<InputKind, std::string>> served;
  for (const ServedRead& read : device.reads()) served.emplace_back(read.kind, read.choices);
  EXPECT_EQ(served, expected);
}

TEST(AnswersDeviceTest, NoAnswerLeftThrowsWithTheRequestAndThePromptOfTheQuestion) {
  for (const InputKind kind : {InputKind::WholeNumber, InputKind::RealNumber, InputKind::Choice}) {
    AnswersDevice device("", /*inputEnds=*/false);
    char buffer[8];
    (void)device.writeOutput("Volk? ");
    try {
      device.read(buffer, sizeof buffer, {kind, "abpstu", askingAbout(InputTopic::CrystalRace)});
      ADD_FAILURE() << "no answer, yet the read returned";
    } catch (const NoAnswerYet& waiting) {
      EXPECT_EQ(waiting.kind, kind);
      EXPECT_EQ(waiting.choices, "abpstu");
      EXPECT_EQ(waiting.prompt, "Volk? ");
      EXPECT_EQ(waiting.group.topic, InputTopic::CrystalRace);
    }
  }
  AnswersDevice file("", /*inputEnds=*/true);
  char buffer[8];
  EXPECT_EQ(file.read(buffer, sizeof buffer, {InputKind::WholeNumber, {}, {}}).size, 0u);
}

// A run over many lines keeps only a terminal's scrollback of them, and what it keeps holds
// together: the end of the whole output, the last reads, their prompts at its start.
TEST(AnswersDeviceTest, AScrollbackKeepsTheLastLinesAndTheReadsWhosePromptsStandThere) {
  const auto lines = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
  };
  // "0" lines: the race question asks again and again; empty lines: counts read again silently.
  for (const std::string line : {"0\n", "\n"}) {
    std::string input;
    for (int i = 0; i < 3000; ++i) input += line;
    AnswersDevice whole(input, /*inputEnds=*/true);
    MemoryFileSystem wholeFiles;
    const int status = run({}, whole, wholeFiles);
    AnswersDevice kept(input, /*inputEnds=*/true);
    kept.keepLastLines(50);
    MemoryFileSystem keptFiles;
    EXPECT_EQ(run({}, kept, keptFiles), status);
    kept.trim();

    EXPECT_TRUE(whole.output().ends_with(kept.output())) << line;
    EXPECT_LE(lines(kept.output()), 50) << line;
    EXPECT_EQ(lines(kept.output()) + static_cast<long>(kept.droppedLines()), lines(whole.output()));
    ASSERT_LE(kept.reads().size(), 50u) << line;
    ASSERT_EQ(kept.reads().size(), 50u) << line;
    std::string prompts;
    for (const ServedRead& read : kept.reads()) prompts += read.prompt;
    EXPECT_TRUE(kept.output().starts_with(prompts)) << line;
    const ServedRead& last = whole.reads().back();
    EXPECT_EQ(kept.reads().back().prompt, last.prompt);
    EXPECT_EQ(kept.reads().back().answer, last.answer);
  }
}

}  // namespace
}  // namespace wvp

// The two dialogue steps: which prompts they ask, where the answers go, what they record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogue/level3_inputs.h"
#include "dialogue/plant_inputs.h"
#include "support/captured_channels.h"
#include "support/case_names.h"

namespace wvp {
namespace {

// Runs one dialogue step at a time on scripted input. answer() must come first: captured is null
// until then, and channels() and output() dereference it. The framework builds a new fixture
// object per test, so options and plan start from their defaults each time.
class DialogueTest : public testing::Test {
 protected:
  void answer(const std::string& input) { captured = std::make_unique<CapturedChannels>(input); }
  Channels& channels() { return captured->channels; }
  std::string output() { return captured->output(); }
  std::string& dump() { return captured->memory.files["Eingaben-Variablen.txt"]; }
  // Restarts one character after each hit, so overlapping occurrences count too.
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
  static std::string numbers(int from, int to) {
    std::string lines;
    for (int i = from; i <= to; ++i) lines += std::to_string(i) + "\n";
    return lines;
  }

  RunOptions options;
  PlanState plan;
  std::unique_ptr<CapturedChannels> captured;
};

TEST_F(DialogueTest, PlantInputsAreWeightedBySize) {
  options.largeVariants = true;
  // Solar M L XL, ore M L XL, silicon M L XL, level 1 M L XL, level 2 M L XL.
  answer("1\n1\n1\n10\n4\n1\n2\n0\n3\n2\n1\n0\n1\n0\n1\n");
  Channels& ch = channels();
  askPlantAndMineInputs(options, plan, ch);
  EXPECT_EQ(count(output(), ": "), 15);
  EXPECT_EQ(plan.enteredSolarCapacity, 276 + 690 + 1380);
  EXPECT_EQ(plan.enteredLargeSolarOdd, 1);
  // The sizes weigh M 2, L 5 and XL 10: ore 10, 4, 1 gives 20 + 20 + 10 = 50, silicon 2, 0, 3
  // gives 4 + 0 + 30 = 34, level 1 gives 4 + 5 = 9 and level 2 gives 2 + 10 = 12.
  EXPECT_EQ(plan.oreYieldUnits, 50);
  EXPECT_EQ(plan.siliconYieldUnits, 34);
  EXPECT_EQ(plan.level1Units, 9);
  EXPECT_EQ(plan.level2Units, 12);
}

TEST_F(DialogueTest, WithoutLargeVariantsNoXlIsAskedAndNegativeOddCountsKeepTheirSign) {
  // Eleven answers: three solar counts, then only M and L for ore, silicon, level 1 and level 2.
  // The 2 and 1 in places eight and nine are therefore level 1.
  answer("0\n-3\n0\n0\n0\n0\n0\n2\n1\n1\n0\n");
  Channels& ch = channels();
  askPlantAndMineInputs(options, plan, ch);
  EXPECT_EQ(count(output(), ": "), 11);
  EXPECT_EQ(count(output(), "XL Ausbeute"), 0);
  // Matches C++ remainder, which truncates toward zero: -3 % 2 is -1, not 1.
  EXPECT_EQ(plan.enteredLargeSolarOdd, -1);
  EXPECT_EQ(plan.level1Units, 9);
  EXPECT_EQ(plan.level2Units, 2);
}

TEST_F(DialogueTest, DumpRecordsShowTheSizeAnswers) {
  options.dumpVariables = true;
  answer("1\n1\n0\n0\n0\n0\n0\n2\n1\n1\n0\n");
  Channels& ch = channels();
  askPlantAndMineInputs(options, plan, ch);
  // G is the weighted sum of its line, for L1 2 * 2 + 1 * 5 = 9. Line breaks are CR LF because
  // this is file text.
  EXPECT_EQ(dump(), "\r\n\r\nSKW: M:1 L:1 XL:0\r\n\r\nL1: M2 L1 XL0 G9\r\nL2: M1 L0 XL0 G2");
}

TEST_F(DialogueTest, FailedLevel2AnswerKeepsTheLevel1Answers) {
  // The x stands where the M count of level 2 belongs. The comparison is with level1Units, 2 * 2 +
  // 1 * 5 = 9, so a level 2 result of 0 would fail here.
  answer("0\n0\n0\n0\n0\n0\n0\n2\n1\nx\n");
  Channels& ch = channels();
  askPlantAndMineInputs(options, plan, ch);
  EXPECT_EQ(plan.level2Units, plan.level1Units);
}

struct RaceCountCase {
  bool extraRaces;
  char nameExtraRaces;
  // Three special factory counts plus an ore and a silicon count per race: 3 + 2 * 5 = 13 or 3 + 2
  // * 10 = 23.
  int numericQuestions;
  const char* firstExtraPrompt;
};

class Level3QuestionsTest : public DialogueTest,
                            public testing::WithParamInterface<RaceCountCase> {};

TEST_P(Level3QuestionsTest, AsksEveryRaceInOrderBeforeTheCrystalRace) {
  options.extraRaces = GetParam().extraRaces;
  options.nameExtraRaces = GetParam().nameExtraRaces;
  const int n = GetParam().numericQuestions;
  // Each answer equals its position, so a stored value tells which question filled it. The capital
  // B also checks that the answer is folded to lower case.
  answer(numbers(1, n) + "B\n");
  Channels& ch = channels();
  askLevel3Inputs(options, plan, ch);
  const std::string out = output();
  // The crystal-race question once only: exactly n numbers were read before it.
  EXPECT_EQ(count(out, "(a=Argonen/b=Boronen/p=Paraniden/s=Split/t=Teladi/u=unbekannt) "), 1);
  EXPECT_EQ(plan.crystalRace, 'b');
  EXPECT_EQ(plan.warheadFabs, 1);
  EXPECT_EQ(plan.satelliteFabs, 3);
  const int races = (n - 3) / 2;
  for (int i = 0; i < 10; ++i) {
    const RaceBlock& race = plan.races[static_cast<std::size_t>(i)];
    // Race i takes answers 4 + 2i and 5 + 2i, so race 0 gets 4 and 5, total 9. Races that were not
    // asked must stay 0.
    const int32_t ore = i < races ? 4 + 2 * i : 0;
    const int32_t silicon = i < races ? 5 + 2 * i : 0;
    EXPECT_EQ(race.oreBased, ore) << i;
    EXPECT_EQ(race.siliconBased, silicon) << i;
    EXPECT_EQ(race.total, ore + silicon) << i;
  }
  if (GetParam().firstExtraPrompt[0] != '\0') {
    // The expected text opens with the end of the preceding prompt, which pins the place of the
    // first extra race as well as its label.
    EXPECT_NE(out.find(GetParam().firstExtraPrompt), std::string::npos);
  } else {
    EXPECT_EQ(out.find("Rasse1"), std::string::npos);
    EXPECT_EQ(out.find("Piraten"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Races, Level3QuestionsTest,
    testing::Values(RaceCountCase{false, '\0', 13, ""},
                    RaceCountCase{true, 'j', 23,
                                  "(z.B. Computerwerk): Piraten erzbasierende Level 3 Fabriken: "},
                    RaceCountCase{true, 'n', 23,
                                  "(z.B. Computerwerk): Rasse1 erzbasierende Level 3 Fabriken: "}),
    [](const testing::TestParamInfo<RaceCountCase>& param) {
      if (!param.param.extraRaces) return std::string("main_races_only");
      return std::string(param.param.nameExtraRaces == 'j' ? "extra_races_named"
                                                           : "extra_races_numbered");
    });

TEST_F(DialogueTest, Level3DumpRecordsCarryTheSurplusUnits) {
  options.dumpVariables = true;
  answer("1\n0\n0\n3\n2\n0\n0\n0\n0\n0\n0\n0\n0\nu\n");
  Channels& ch = channels();
  askLevel3Inputs(options, plan, ch);
  // Answers 3 and 2 for the first race appear as WF3 and OF2, with their total NF5 and its surplus
  // 2 behind 2O.
  EXPECT_EQ(dump(),
            "\r\n\r\nGKF: 1 2O1\r\nKDF: 0 2O0\r\nSBF: 0 2O0\r\nA: WF3 OF2 NF5 2O2"
            "\r\nB: WF0 OF0 NF0 2O0\r\nP: WF0 OF0 NF0 2O0\r\nS: WF0 OF0 NF0 2O0"
            "\r\nT: WF0 OF0 NF0 2O0\r\n\r\nU");
}

TEST_F(DialogueTest, CrystalRaceAnswerLeavesTheRestOfItsLinePending) {
  answer(numbers(1, 13) + "sx\n");
  Channels& ch = channels();
  askLevel3Inputs(options, plan, ch);
  char next = '\0';
  // Reads on from the same console: the step took one character, so x comes next, not the line
  // break.
  ASSERT_TRUE(captured->console.readChar(next));
  EXPECT_EQ(plan.crystalRace, 's');
  EXPECT_EQ(next, 'x');
}

TEST_F(DialogueTest, NonNumericFirstAnswerLeavesEveryCountZeroButAsksOnNormally) {
  // Thirteen numeric questions meet one bad line. If each failed question used up a line, the t
  // would be gone before the crystal question.
  answer("x\nt\n");
  Channels& ch = channels();
  askLevel3Inputs(options, plan, ch);
  EXPECT_EQ(count(output(), "Level 3 Fabriken"), 10);
  EXPECT_EQ(plan.warheadFabs, 0);
  EXPECT_EQ(plan.races[0].surplus, 0);
  EXPECT_EQ(plan.crystalRace, 't');
}

}  // namespace
}  // namespace wvp

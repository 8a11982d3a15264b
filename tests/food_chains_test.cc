/*
 * Checks the table that foodChains() returns, the sizing of single rows and a run over the whole
 * table. The label tests measure padding, because the sizes printed behind the labels line up only
 * if all labels are equally wide. The parameterized test puts one count into a plan, calls
 * sizeAndShowFoodChain for one row and compares the console text, the surplus left in the plan and
 * whether the dump file came to exist. The last test enters through planFoodChains instead, where
 * the options decide which labels appear.
 */
#include "planning/food_chains.h"

#include <gtest/gtest.h>

#include <string>

#include "planning/size_classes.h"
#include "run/io/file_bytes.h"
#include "support/captured_channels.h"

namespace wvp {
namespace {

// Characters after the leading line breaks.
std::size_t labelWidth(std::string_view label) {
  // A label of two line breaks and 43 characters has size 45 and its first text at 2, which gives
  // 43. Without any text the search returns npos, and the unsigned subtraction wraps to size + 1.
  return label.size() - label.find_first_not_of('\n');
}

// The same for file text, whose line breaks are CR LF and whose umlauts are one byte each.
std::size_t fileLabelWidth(std::string_view label) {
  const std::string bytes = toFileBytes(label);
  return bytes.size() - bytes.find_first_not_of("\r\n");
}

TEST(FoodChainsTest, TableHoldsThirteenChainsInOutputOrder) {
  const auto chains = foodChains();
  // Has to end the test on a mismatch: the loop follows the real size, but row 3 is read below by
  // a fixed index.
  ASSERT_EQ(chains.size(), 13u);
  // Rows 0 to 2 are special, 3 to 7 main races and 8 to 12 extra races. ChainCase picks its row by
  // this index, so a reordered table changes what those cases test.
  for (std::size_t i = 0; i < chains.size(); ++i) {
    const ChainKind expected = i < 3   ? ChainKind::Special
                               : i < 8 ? ChainKind::MainRace
                                       : ChainKind::ExtraRace;
    EXPECT_EQ(chains[i].kind, expected) << i;
  }
  EXPECT_EQ(std::string(chains[3].consoleLabel.text()),
            "\n\nCahoonapressen und Ranches:                ");
}

TEST(FoodChainsTest, LabelsArePaddedTo43OnTheConsoleAnd49InTheFile) {
  for (const FoodChain& chain : foodChains()) {
    EXPECT_EQ(labelWidth(chain.consoleLabel), 43u) << chain.consoleLabel.text();
    EXPECT_EQ(fileLabelWidth(chain.fileLabel), 49u) << chain.consoleLabel.text();
    // The numbered labels take the place of the named ones when nameExtraRaces is 'n', so they
    // need the same widths.
    if (chain.kind != ChainKind::ExtraRace) continue;
    EXPECT_EQ(labelWidth(chain.numberedConsoleLabel), 43u) << chain.numberedConsoleLabel.text();
    EXPECT_EQ(fileLabelWidth(chain.numberedFileLabel), 49u) << chain.numberedConsoleLabel.text();
  }
}

struct ChainCase {
  const char* name;
  bool largeVariants;
  char crystalRace;
  int chain;  // row of the table
  int32_t count;
  SizeTriple solar;
  const char* line;      // the console line after the label
  int32_t surplusAfter;  // the row's surplus field afterwards
  bool error;
};

class SizeFoodChainTest : public testing::TestWithParam<ChainCase> {};

TEST_P(SizeFoodChainTest, SizesThePrintedChain) {
  const ChainCase& c = GetParam();
  RunOptions options;
  options.largeVariants = c.largeVariants;
  PlanState plan;
  plan.crystalRace = c.crystalRace;
  plan.solarPlants = c.solar;
  // The count goes to the warheads and to every race, so the chosen row finds it in either place.
  // These are the only special fields filled here and read back below; a case for a special row
  // other than 0 has to bring its own.
  plan.warheadFabs = c.count;
  // Set from the count alone, before any crystal food is known. CrystalRaceFeedsOneMediumPlant and
  // OtherRaceIgnoresTheCrystalFood both start from count 0 but end at 2 and 0, so the call itself
  // has to update the field.
  plan.warheadSurplus = surplusUnits(c.count);
  for (RaceBlock& race : plan.races) {
    race.total = c.count;
    race.surplus = surplusUnits(c.count);
  }
  CapturedChannels captured;
  const FoodChain& chain = foodChains()[static_cast<std::size_t>(c.chain)];

  sizeAndShowFoodChain(chain, options, plan, captured.channels);

  const std::string label(chain.consoleLabel);
  // The error comes before the label with nothing in between, since the label brings its own line
  // breaks.
  const std::string error =
      c.error ? "\n\nFehler in der Berechnung der " + std::string(chain.errorSubject.text()) : "";
  EXPECT_EQ(captured.output(), error + label + c.line);
  const int32_t surplus = chain.kind == ChainKind::Special
                              ? plan.warheadSurplus
                              : plan.races[static_cast<std::size_t>(chain.race)].surplus;
  EXPECT_EQ(surplus, c.surplusAfter);
  // The error record goes to the dump file even without -br, and nothing else does.
  EXPECT_EQ(captured.memory.files.count("Eingaben-Variablen.txt"), c.error ? 1u : 0u);
}

// The sizes can be checked by hand with M, L and XL as 2, 5 and 10 units: they cover the total
// plus the surplus, S being 1 and M 2. Five factories: 5 + 2 = 7, one L and one M. Nine: 9 + 1 =
// 10, two L or one XL. One medium solar plant brings 2 units of crystal food, and 2 + 2 = 4 is two
// M. For -5, the sum -3 gives M -1 and a rest of -1, hence the error; for -3, the sum -2 leaves no
// rest.
INSTANTIATE_TEST_SUITE_P(
    Chains, SizeFoodChainTest,
    testing::Values(
        ChainCase{
            "OneWarheadFactory", false, 'u', 0, 1, {}, "L: 0  M: 1  Ueberschuss: S", 1, false},
        ChainCase{
            "FiveWarheadFactories", false, 'u', 0, 5, {}, "L: 1  M: 1  Ueberschuss: M", 2, false},
        ChainCase{"NineWithoutXl", false, 'u', 0, 9, {}, "L: 2  M: 0  Ueberschuss: S", 1, false},
        ChainCase{"NineWithXl", true, 'u', 0, 9, {}, "XL: 1  L: 0  M: 0  Ueberschuss: S", 1, false},
        ChainCase{"EmptyMainRace", false, 'u', 4, 0, {}, "L: 0  M: 0  Ueberschuss: -", 0, false},
        ChainCase{"CrystalRaceFeedsOneMediumPlant",
                  false,
                  'a',
                  3,
                  0,
                  {1, 0, 0},
                  "L: 0  M: 2  Ueberschuss: M",
                  2,
                  false},
        ChainCase{"CrystalRaceWithALargePlant",
                  false,
                  'a',
                  3,
                  4,
                  {1, 1, 0},
                  "L: 2  M: 2  Ueberschuss: M",
                  2,
                  false},
        ChainCase{"CrystalRaceWithALargePlantAndXl",
                  true,
                  'a',
                  3,
                  4,
                  {1, 1, 0},
                  "XL: 1  L: 0  M: 1  Ueberschuss: S",
                  1,
                  false},
        ChainCase{"CrystalRaceWithThreeMediumPlantsAndXl",
                  true,
                  'a',
                  3,
                  0,
                  {3, 0, 0},
                  "XL: 0  L: 1  M: 1  Ueberschuss: S",
                  1,
                  false},
        ChainCase{"OtherRaceIgnoresTheCrystalFood",
                  false,
                  'b',
                  3,
                  0,
                  {1, 0, 0},
                  "L: 0  M: 0  Ueberschuss: -",
                  0,
                  false},
        ChainCase{"NegativeTotalLeavesARest",
                  false,
                  'u',
                  3,
                  -5,
                  {},
                  "L: 0  M: -1  Ueberschuss: M",
                  2,
                  true},
        ChainCase{"NegativeTotalWithoutRest",
                  false,
                  'u',
                  3,
                  -3,
                  {},
                  "L: 0  M: -1  Ueberschuss: S",
                  1,
                  false}),
    [](const testing::TestParamInfo<ChainCase>& param) { return param.param.name; });

TEST(PlanFoodChainsTest, ExtraRacesUseTheirNumberedLabelsButNamedErrors) {
  RunOptions options;
  options.extraRaces = true;
  options.nameExtraRaces = 'n';
  PlanState plan;
  plan.crystalRace = 'u';
  // The first extra race, behind the five main ones. A total of -5 leaves a rest, so this race
  // yields an error as well as its line of sizes.
  plan.races[5].total = -5;
  plan.races[5].surplus = surplusUnits(-5);
  CapturedChannels captured;
  planFoodChains(options, plan, captured.channels);
  const std::string output = captured.output();
  // One search string spans both texts, so the error must stand directly before its own line,
  // naming Piraten where the line says Rasse1.
  EXPECT_NE(output.find("\n\nFehler in der Berechnung der L2Fabanzahl Piraten"
                        "\n\nRasse1 L2+L1Fabriken:                      L: 0  M: -1"),
            std::string::npos);
  EXPECT_EQ(output.find("Rheimwerke"), std::string::npos);  // no special factories
}

}  // namespace
}  // namespace wvp

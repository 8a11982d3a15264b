/*
 * Checks the crystal factory rows and their food demand for given solar plants, crystal race and
 * variant setting. Two helpers each build a result from an options and plan pair and return its
 * console text or its encoded file bytes. A table of cases compares the console text and the food
 * units, and a separate test compares the file bytes, whose padding and line ends differ. No state
 * passes from one test to another.
 */
#include "planning/crystal_supply.h"

#include <gtest/gtest.h>

#include "run/io/file_bytes.h"
#include "support/captured_channels.h"
#include "support/case_names.h"

namespace wvp {
namespace {

// The result is new on each call, so the text holds only what this one call added.
std::string consoleText(const RunOptions& options, const PlanState& plan) {
  Result result;
  addCrystalSupply(options, plan, result);
  return result.console;
}

// Encoding first lets the test compare the CR LF line ends and the Latin-1 umlaut byte by byte.
std::string fileBytes(const RunOptions& options, const PlanState& plan) {
  Result result;
  addCrystalSupply(options, plan, result);
  return toFileBytes(result.file);
}

// The initialisers depend on the member order: `solar` is given as M, L, XL, while the expected
// rows print XL first.
struct CrystalCase {
  bool largeVariants;
  char crystalRace;
  SizeTriple solar;
  const char* console;
  // Without large variants the cases expect two units per M factory: 13 factories give 26. With
  // them, one L factory gives 5, not the 6 of the three M factories that replace it.
  int32_t food;
};

class CrystalSupplyTest : public testing::TestWithParam<CrystalCase> {};

TEST_P(CrystalSupplyTest, CountsTheCrystalFactoriesOfTheFinalSolarPlants) {
  const CrystalCase& c = GetParam();
  RunOptions options;
  options.largeVariants = c.largeVariants;
  PlanState plan;
  plan.crystalRace = c.crystalRace;
  plan.solarPlants = c.solar;
  EXPECT_EQ(consoleText(options, plan), c.console);
  EXPECT_EQ(crystalFoodUnits(options, plan), c.food);
}

// Without large variants, {3, 2, 1} gives 3 + 2 * 2.5 + 1 * 5 = 13 M factories and no surplus; {0,
// 1, 0} gives 2.5, rounded up to 3 with surplus S.
INSTANTIATE_TEST_SUITE_P(
    Plants, CrystalSupplyTest,
    testing::Values(
        CrystalCase{false,
                    'a',
                    {0, 0, 0},
                    "\nArgonische Kristallfabriken:                     M: 0  Ueberschuss: -",
                    0},
        CrystalCase{false,
                    't',
                    {0, 1, 0},
                    "\nTeladianische Kristallfabriken:                  M: 3  Ueberschuss: S",
                    6},
        CrystalCase{true,
                    't',
                    {0, 1, 0},
                    "\nTeladianische Kristallfabriken:            XL: 0  L: 1  M: 0",
                    5},
        CrystalCase{false,
                    's',
                    {3, 2, 1},
                    "\nSplit Kristallfabriken:                          M: 13  Ueberschuss: -",
                    26},
        CrystalCase{true,
                    'p',
                    {3, 2, 1},
                    "\nParanidische Kristallfabriken:             XL: 1  L: 2  M: 3",
                    26},
        CrystalCase{false,
                    'u',
                    {0, 1, 0},
                    "\nKristallfabriken:                                M: 3  Ueberschuss: S"
                    "\nL2 + L1 Fabriken:                          L: 1  M: 1  Ueberschuss: S",
                    6},
        CrystalCase{true,
                    'u',
                    {3, 2, 1},
                    "\nKristallfabriken:                          XL: 1  L: 2  M: 3"
                    "\nL2 + L1 Fabriken:                          XL: 1  L: 2  M: 3",
                    26},
        // A negative odd count, entered by hand: the letter shows the error.
        CrystalCase{false,
                    'u',
                    {2, -1, 0},
                    "\nKristallfabriken:                                M: 2  Ueberschuss: F"
                    "\nL2 + L1 Fabriken:                          L: -1  M: 1  Ueberschuss: F",
                    4}),
    [](const testing::TestParamInfo<CrystalCase>& param) {
      // Names within one instantiation must differ; the two Teladi cases share race and plants, so
      // only the suffix separates them.
      const CrystalCase& c = param.param;
      return std::string("race_") + c.crystalRace + "_M" + numberName(c.solar.m) + "_L" +
             numberName(c.solar.l) + "_XL" + numberName(c.solar.xl) +
             (c.largeVariants ? "_with_xl" : "");
    });

TEST(CrystalSupplyTest, FileLinesMirrorTheConsoleWithTheirOwnPadding) {
  RunOptions options;
  PlanState plan;
  plan.crystalRace = 'u';
  plan.solarPlants = {1, 1, 0};
  // The literal is split after \xDC because the b and e that follow are hex digits and would
  // extend the escape.
  EXPECT_EQ(fileBytes(options, plan),
            "\r\nKristallfabriken:                                      M: 4  \xDC"
            "berschuss: S"
            "\r\nL2 + L1 Fabriken:                                L: 1  M: 2  \xDC"
            "berschuss: S");
  options.largeVariants = true;
  EXPECT_EQ(fileBytes(options, plan),
            "\r\nKristallfabriken:                                XL: 0  L: 1  M: 1"
            "\r\nL2 + L1 Fabriken:                                XL: 0  L: 1  M: 1");
}

}  // namespace
}  // namespace wvp

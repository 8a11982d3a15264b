/*
 * Runs printClosingHints over a grid of options and silicon demands and compares the whole console
 * text with the expected one. The options decide which hint appears, the demand decides whether
 * the credit follows, and the two are joined in that order. With 8 switch rows, 2 settings of the
 * other switches and 3 demands the grid has 48 cases, each on fresh records and channels.
 */
#include "run/closing_hints.h"

#include <gtest/gtest.h>

#include <string>

#include "support/captured_channels.h"
#include "support/case_names.h"

namespace wvp {
namespace {

constexpr const char* kDHint =
    "\n\nMit dem Kommandozeilenparameter '-d' gibt das\nProgramm die Ergebnisse in einer Datei aus";
constexpr const char* kOrHint =
    "\n\nMit dem Kommandozeilenparameter '-or' werden\nder Berechnung 5 weitere Rassen "
    "hinzugefuegt";
constexpr const char* kXlHint =
    "\n\nMit dem Kommandozeilenparameter '-xl' rechnet das Programm auch mit\nden fehlenden L und "
    "XL Varianten von Minen, Nahrungs- und Kristallfabriken";
constexpr const char* kCredit = "\n\n\nWerksverbundplan Version 1.7, Team Werksverbundplan";

// One row of the switch table; an empty hint means that no hint is printed, so the expected text
// is then the credit or nothing.
struct HintCase {
  bool resultFile, extraRaces, largeVariants;
  const char* hint;
};

class ClosingHintsTest : public testing::TestWithParam<std::tuple<HintCase, bool, float>> {};

// Every combination of -d, -or and -xl, each with and without the switches that play no part,
// and with a silicon demand above, at and below zero.
TEST_P(ClosingHintsTest, PointsToTheNextSwitchNotYetUsed) {
  const auto& [c, otherSwitches, siliconDemand] = GetParam();
  RunOptions options;
  options.resultFile = c.resultFile;
  options.extraRaces = c.extraRaces;
  options.largeVariants = c.largeVariants;
  // These four must not change the text, so the expected string below takes no account of them.
  options.helpRequested = options.dumpVariables = options.showSpareCapacity = options.manualValues =
      otherSwitches;
  PlanState plan;
  plan.siliconDemand = siliconDemand;
  CapturedChannels captured;

  printClosingHints(options, plan, captured.console);

  // At 112.5 the credit follows the hint, at 0 and -1 it is missing. With -or alone and no demand
  // the expected output is therefore empty.
  EXPECT_EQ(captured.output(), std::string(c.hint) + (siliconDemand > 0 ? kCredit : ""));
  // The hints belong on the console alone, even when -d is set.
  EXPECT_TRUE(captured.memory.files.empty());
}

// The hints form a chain: -d first, -or once -d is set, -xl once both are. A row that skips a
// link, such as -or without -d, expects no hint.
INSTANTIATE_TEST_SUITE_P(Switches, ClosingHintsTest,
                         testing::Combine(testing::Values(HintCase{false, false, false, kDHint},
                                                          HintCase{true, false, false, kOrHint},
                                                          HintCase{true, true, false, kXlHint},
                                                          HintCase{false, true, false, ""},
                                                          HintCase{false, false, true, ""},
                                                          HintCase{true, false, true, ""},
                                                          HintCase{false, true, true, ""},
                                                          HintCase{true, true, true, ""}),
                                          testing::Bool(), testing::Values(112.5f, 0.0f, -1.0f)),
                         [](const testing::TestParamInfo<ClosingHintsTest::ParamType>& param) {
                           const HintCase& c = std::get<0>(param.param);
                           const bool otherSwitches = std::get<1>(param.param);
                           const float siliconDemand = std::get<2>(param.param);
                           // GoogleTest accepts only letters, digits and underscores in a name and
                           // needs it to be unique, so each of the three parameters adds its own
                           // part, as in switches_d_or_with_silicon_demand.
                           std::string name = "switches";
                           if (c.resultFile) name += "_d";
                           if (c.extraRaces) name += "_or";
                           if (c.largeVariants) name += "_xl";
                           if (!c.resultFile && !c.extraRaces && !c.largeVariants) name += "_none";
                           if (otherSwitches) name += "_and_the_others";
                           return name + (siliconDemand > 0    ? "_with_silicon_demand"
                                          : siliconDemand == 0 ? "_without_silicon_demand"
                                                               : "_with_negative_silicon_demand");
                         });

}  // namespace
}  // namespace wvp

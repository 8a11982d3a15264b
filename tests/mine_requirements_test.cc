#include "planning/mine_requirements.h"

#include <gtest/gtest.h>

#include <string>

#include "run/files.h"
#include "support/memory_channels.h"

namespace wvp {
namespace {

// The ore-based and silicon-based factories of all ten races are summed in one loop, a form that
// GCC 12's vectorizer gets wrong when both sums wrap through i32::add
// (tests/compiler/gcc12_two_wrapping_sums.cc): the demands must count every race.
TEST(MineRequirementsTest, CountTheFactoriesOfEveryRace) {
  PlanState plan;
  for (RaceBlock& race : plan.races) {
    race.oreBased = 1;
    race.siliconBased = 100;
  }
  RunOptions options;
  options.dumpVariables = true;
  StringConsoleDevice device("");
  Console console(device);
  MemoryFileSystem fileSystem;
  Files files(fileSystem, console);
  Channels channels{console, files};

  planMineRequirements(options, plan, channels);

  // 10 ore-based factories of 150 ore each; 1000 silicon-based ones of 37.5 silicon each.
  EXPECT_EQ(plan.oreDemand, 1500.0f);
  EXPECT_EQ(plan.siliconDemand, 37500.0f);
  EXPECT_TRUE(
      fileSystem.files[std::string(kDumpFile)].starts_with("\r\n\r\nME: 1500\r\nMS: 37500\r\n"));
}

}  // namespace
}  // namespace wvp

/*
 * Checks how an energy demand becomes solar plants and how the demand itself is summed from a
 * plan. sizeSolarPlants changes both arguments: it adds to the plant counts and leaves in the
 * demand what remains, negative when the plants supply more than needed. Fixed values probe the
 * thresholds, and a plain loop version serves as reference over a wide range. The demand tests
 * cover factors, truncation and the int32_t limits.
 */
#include "planning/energy_balance.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "support/case_names.h"

namespace wvp {
namespace {

struct SizingCase {
  int32_t demand;
  int32_t xl, l, m, remaining;
};

class SolarSizingTest : public testing::TestWithParam<SizingCase> {};

TEST_P(SolarSizingTest, AddsPlantsWhileTheDemandIsStrictlyAboveEachThreshold) {
  const SizingCase& c = GetParam();
  int32_t demand = c.demand;
  SizeTriple plants;
  // Overwrites demand with the remainder, hence the local copy of the case's value.
  sizeSolarPlants(demand, plants);
  EXPECT_EQ(std::make_tuple(plants.xl, plants.l, plants.m, demand),
            std::make_tuple(c.xl, c.l, c.m, c.remaining));
}

// 33740 is exactly one L plus one M (24100 + 9640) and leaves 0, while 33741 already takes an XL
// and leaves 33741 - 48200 = -14459. Demands of zero or less add nothing and stay unchanged.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, SolarSizingTest,
    testing::Values(SizingCase{33741, 1, 0, 0, -14459}, SizingCase{33740, 0, 1, 1, 0},
                    SizingCase{33739, 0, 1, 1, -1}, SizingCase{9641, 0, 1, 0, -14459},
                    SizingCase{9640, 0, 0, 1, 0}, SizingCase{9639, 0, 0, 1, -1},
                    SizingCase{1, 0, 0, 1, -9639}, SizingCase{0, 0, 0, 0, 0},
                    SizingCase{100000, 2, 0, 1, -6040}, SizingCase{-5000, 0, 0, 0, -5000},
                    SizingCase{std::numeric_limits<int32_t>::min(), 0, 0, 0,
                               std::numeric_limits<int32_t>::min()},
                    SizingCase{std::numeric_limits<int32_t>::max(), 44553, 1, 1, -4693}),
    [](const testing::TestParamInfo<SizingCase>& param) {
      return "demand_" + numberName(param.param.demand);
    });

// The sizing as three literal loops.
std::tuple<int32_t, int32_t, int32_t, int32_t> sizeByLoops(int32_t demand) {
  int32_t xl = 0, l = 0, m = 0;
  while (demand > 33740) {
    ++xl;
    demand -= 48200;
  }
  // At most 33740 is left here, so one L brings it to 9640 or less. This loop and the next
  // therefore run at most once each.
  while (demand > 9640) {
    ++l;
    demand -= 24100;
  }
  while (demand > 0) {
    ++m;
    demand -= 9640;
  }
  return {xl, l, m, demand};
}

TEST(SolarSizingTest, ClosedFormAgreesWithTheLoops) {
  // Steps by one up to 300000, past both thresholds and several XL plants, then in large strides.
  // The 64-bit counter lets the last stride pass the int32_t maximum without overflow.
  for (int64_t d = -100000; d <= std::numeric_limits<int32_t>::max();
       d += d < 300000 ? 1 : 9999991) {
    int32_t demand = static_cast<int32_t>(d);
    SizeTriple plants;
    sizeSolarPlants(demand, plants);
    ASSERT_EQ(std::make_tuple(plants.xl, plants.l, plants.m, demand),
              sizeByLoops(static_cast<int32_t>(d)))
        << "demand " << d;
  }
}

TEST(SolarSizingTest, AddsToTheEnteredPlants) {
  int32_t demand = 33741;
  // SizeTriple lists M, L, XL, the reverse of SizingCase. The plants already there do not lower
  // the demand, so 33741 still adds one XL.
  SizeTriple plants{3, 2, 1};
  sizeSolarPlants(demand, plants);
  EXPECT_EQ(std::make_tuple(plants.m, plants.l, plants.xl), std::make_tuple(3, 2, 2));
}

TEST(EnergyCellDemandTest, UsesTheExactFactorsAndTruncates) {
  PlanState plan;
  plan.siliconYieldUnits = 5;  // 37.2 would give 186
  EXPECT_EQ(energyCellDemand(plan), 185);
  plan = {};
  plan.oreYieldUnits = 50;
  EXPECT_EQ(energyCellDemand(plan), 1713);
  plan = {};
  plan.oreYieldUnits = -1;  // -34.26 truncates toward zero
  EXPECT_EQ(energyCellDemand(plan), -34);
  plan = {};
  plan.races[0].total = 1;
  plan.level2Units = 2;
  // One race factory at 3600 and two level 2 units at 1800 each.
  EXPECT_EQ(energyCellDemand(plan), 7200);
}

TEST(EnergyCellDemandTest, CountsEveryConsumerOnce) {
  PlanState plan;
  plan.warheadFabs = 1;
  plan.droneFabs = 1;
  plan.satelliteFabs = 1;
  plan.races[9].total = 1;  // the extra races count too
  plan.level1Units = 1;
  EXPECT_EQ(energyCellDemand(plan), 4 * 3600 + 900);
}

TEST(EnergyCellDemandTest, IntegerProductsWrapAndTheSumSaturates) {
  PlanState plan;
  plan.level1Units = std::numeric_limits<int32_t>::max();  // x 900 wraps to -900 modulo 2^32
  EXPECT_EQ(energyCellDemand(plan), -900);
  plan = {};
  plan.oreYieldUnits = std::numeric_limits<int32_t>::max();
  // The product is about 7.4e10, beyond int32_t. Converting such a double directly would be
  // undefined behaviour, so the result has to be clamped first.
  EXPECT_EQ(energyCellDemand(plan), std::numeric_limits<int32_t>::max());
  plan.oreYieldUnits = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(energyCellDemand(plan), std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace wvp

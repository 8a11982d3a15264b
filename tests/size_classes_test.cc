/*
 * Checks the size arithmetic against tables of small and negative counts, and the closed form for
 * crystal factories against a plain loop kept here as a second way to the same number. The surplus
 * and the split are also tested together: a count plus its surplus has to divide into sizes with
 * nothing left over. The split table runs each count with and without XL plants, since that choice
 * changes the sizes.
 */
#include "planning/size_classes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <tuple>

#include "support/case_names.h"

namespace wvp {
namespace {

TEST(SurplusUnitsTest, FollowsTheTableIncludingNegativeCounts) {
  // Entry 0 belongs to n = -6, hence the index n + 6. Zero needs no surplus, although 5, 10 and 15
  // each get 2.
  const int32_t expected[] = {1, 2, 2, 1, 2, 1, 0, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2};
  for (int32_t n = -6; n <= 15; ++n) {
    EXPECT_EQ(surplusUnits(n), expected[n + 6]) << "n = " << n;
  }
}

TEST(SurplusUnitsTest, LeavesEveryPositiveCountSplittable) {
  // For n = 3 the surplus is 1, and 4 units split into two M plants; 3 units alone would leave a
  // rest of 1.
  for (int32_t n = 1; n < 1000; ++n) {
    EXPECT_EQ(splitSizes(n + surplusUnits(n), false).remainder, 0) << n;
    EXPECT_EQ(splitSizes(n + surplusUnits(n), true).remainder, 0) << n;
  }
}

// The defining loop, with the count wrapping as 32-bit arithmetic does.
int32_t crystalFabsByLoop(int32_t n) {
  // Unsigned, because signed overflow is undefined while this count has to wrap. Five plants make
  // two passes and leave one: 5 + 5 + 3 = 13. Zero and negative counts skip both steps and give 0.
  uint32_t count = 0;
  while (n > 1) {
    n -= 2;
    count += 5;
  }
  if (n == 1) count += 3;
  return static_cast<int32_t>(count);
}

TEST(CrystalFabsForLargeTest, FollowsTheTable) {
  // Entry 0 belongs to n = -1. Seven plants are three pairs and a single one: 15 + 3 = 18.
  const int32_t expected[] = {0, 0, 3, 5, 8, 10, 13, 15, 18, 20, 23, 25};
  for (int32_t n = -1; n <= 10; ++n) {
    EXPECT_EQ(crystalFabsForLarge(n), expected[n + 1]) << "n = " << n;
  }
  EXPECT_EQ(crystalFabsForLarge(-4), 0);
}

TEST(CrystalFabsForLargeTest, ClosedFormAgreesWithTheLoop) {
  // ASSERT ends the test at the first mismatch, where EXPECT could report one for each of some
  // 200000 counts.
  for (int32_t n = -2000; n <= 200000; ++n) {
    ASSERT_EQ(crystalFabsForLarge(n), crystalFabsByLoop(n)) << "n = " << n;
  }
  ASSERT_EQ(crystalFabsForLarge(std::numeric_limits<int32_t>::min()), 0);
  // The loop would run a billion times here; its wrapped count is 5 per pair plus 3.
  const int32_t max = std::numeric_limits<int32_t>::max();
  // The maximum is odd and holds 1073741823 pairs. Five times that wraps to 1073741819, and the
  // single plant makes it 1073741822; one plant fewer leaves just the pairs.
  EXPECT_EQ(crystalFabsForLarge(max), static_cast<int32_t>(5u * (uint32_t{max} / 2) + 3u));
  EXPECT_EQ(crystalFabsForLarge(max - 1), static_cast<int32_t>(5u * (uint32_t{max} / 2)));
}

TEST(CrystalFactoryFoodTest, CountsTheCrystalFactoriesOfEverySolarSize) {
  // The counts stand in the order M, L, XL, and each crystal factory adds 2 to the expected food.
  EXPECT_EQ(crystalFactoryFood({0, 0, 0}), 0);
  EXPECT_EQ(crystalFactoryFood({1, 0, 0}), 2);   // one M crystal factory
  EXPECT_EQ(crystalFactoryFood({1, 1, 0}), 8);   // 1 + 3 for an odd L plant
  EXPECT_EQ(crystalFactoryFood({0, 2, 0}), 10);  // 5 for a pair of L plants
  EXPECT_EQ(crystalFactoryFood({0, 0, 1}), 10);  // 5 for an XL plant
  EXPECT_EQ(crystalFactoryFood({2, 3, 4}), 60);  // 2 + 8 + 20 crystal factories
}

TEST(SurplusLetterTest, MarksEveryValueOutsideZeroToTwoAsError) {
  EXPECT_EQ(surplusLetter(0), '-');
  EXPECT_EQ(surplusLetter(1), 'S');
  EXPECT_EQ(surplusLetter(2), 'M');
  EXPECT_EQ(surplusLetter(3), 'F');
  EXPECT_EQ(surplusLetter(-1), 'F');
}

struct SplitCase {
  int32_t units;
  bool largeVariants;
  int32_t xl, l, m, remainder;
};

class SplitSizesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitSizesTest, DividesUnitsIntoSizes) {
  const SplitCase& c = GetParam();
  const SplitResult split = splitSizes(c.units, c.largeVariants);
  // Compared as one tuple, so that a failure shows all four numbers together.
  EXPECT_EQ(std::make_tuple(split.sizes.xl, split.sizes.l, split.sizes.m, split.remainder),
            std::make_tuple(c.xl, c.l, c.m, c.remainder));
  // The rests that the dump shows follow from the counts.
  EXPECT_EQ(split.restAfterXl, c.units - 10 * c.xl);
  // For 17 units with XL allowed the two rests are 7 and 2, and one M plant takes the last 2.
  EXPECT_EQ(split.restAfterL, c.units - 10 * c.xl - 5 * c.l);
}

// The negative rows fix division toward zero: -3 gives -1 M plant and a remainder of -1, not -2
// plants and 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitSizesTest,
    testing::Values(SplitCase{0, false, 0, 0, 0, 0}, SplitCase{0, true, 0, 0, 0, 0},
                    SplitCase{1, false, 0, 0, 0, 1}, SplitCase{1, true, 0, 0, 0, 1},
                    SplitCase{2, false, 0, 0, 1, 0}, SplitCase{2, true, 0, 0, 1, 0},
                    SplitCase{3, false, 0, 0, 1, 1}, SplitCase{3, true, 0, 0, 1, 1},
                    SplitCase{4, false, 0, 0, 2, 0}, SplitCase{4, true, 0, 0, 2, 0},
                    SplitCase{7, false, 0, 1, 1, 0}, SplitCase{7, true, 0, 1, 1, 0},
                    SplitCase{9, false, 0, 1, 2, 0}, SplitCase{9, true, 0, 1, 2, 0},
                    SplitCase{10, false, 0, 2, 0, 0}, SplitCase{10, true, 1, 0, 0, 0},
                    SplitCase{12, false, 0, 2, 1, 0}, SplitCase{12, true, 1, 0, 1, 0},
                    SplitCase{14, false, 0, 2, 2, 0}, SplitCase{14, true, 1, 0, 2, 0},
                    SplitCase{17, false, 0, 3, 1, 0}, SplitCase{17, true, 1, 1, 1, 0},
                    SplitCase{27, false, 0, 5, 1, 0}, SplitCase{27, true, 2, 1, 1, 0},
                    SplitCase{-3, false, 0, 0, -1, -1}, SplitCase{-3, true, 0, 0, -1, -1},
                    SplitCase{-12, false, 0, -2, -1, 0}, SplitCase{-12, true, -1, 0, -1, 0}),
    [](const testing::TestParamInfo<SplitCase>& param) {
      // Names within a suite must be unique, so the suffix separates the two rows of each count.
      return "units_" + numberName(param.param.units) +
             (param.param.largeVariants ? "_with_xl" : "");
    });

}  // namespace
}  // namespace wvp

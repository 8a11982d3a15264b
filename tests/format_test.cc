/*
 * Pins down the text that format and appendFormat make of %i, %c and %.0f. Two tables send single
 * values through one conversion, doubles to be rounded and whole numbers; the plain tests mix
 * conversions with literal text, and the last one appends many results to one string. Expected
 * texts are written out or built with std::to_string, except for the largest double at the very
 * end, which comes from formatRounded.
 */
#include "run/io/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/case_names.h"

namespace wvp {
namespace {

std::string formatRounded(double value) { return format("%.0f", value); }

struct RoundingCase {
  double value;
  const char* printed;
};

class FormatRoundedTest : public testing::TestWithParam<RoundingCase> {};

TEST_P(FormatRoundedTest, RoundsHalvesAwayFromZeroOnTheExactValue) {
  EXPECT_EQ(formatRounded(GetParam().value), GetParam().printed);
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3, and a negative value that rounds to
// zero keeps its sign. Adding 0.5 and cutting off would fail for 0.49999999999999994, because that
// sum is already 1.0 as a double. Large values must show every digit of the exact double, as 1e30
// does, and -2147483648.5 rounds to a number just outside the 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatRoundedTest,
    testing::Values(RoundingCase{112.5, "113"},  // printf would print 112
                    RoundingCase{0.5, "1"}, RoundingCase{2.5, "3"}, RoundingCase{-2.5, "-3"},
                    RoundingCase{-0.4, "-0"}, RoundingCase{-0.0, "-0"}, RoundingCase{0.0, "0"},
                    // The double below 0.5 is no half, whatever its decimal looks like.
                    RoundingCase{0.49999999999999994, "0"}, RoundingCase{5.74, "6"},
                    RoundingCase{16.74, "17"},
                    RoundingCase{1e30, "1000000000000000019884624838656"},
                    // Around 2^63, where a whole double stops fitting a 64-bit integer.
                    RoundingCase{9223372036854774784.0, "9223372036854774784"},
                    RoundingCase{-9223372036854774784.0, "-9223372036854774784"},
                    RoundingCase{0x1p63, "9223372036854775808"},
                    RoundingCase{-0x1p63, "-9223372036854775808"},
                    RoundingCase{-2147483648.5, "-2147483649"},
                    RoundingCase{std::numeric_limits<double>::max(),
                                 "17976931348623157081452742373170435679807056752584499659891747"
                                 "68031572607800285387605895586327668781715404589535143824642343"
                                 "21326889464182768467546703537516986049910576551282076245490090"
                                 "38932894407586850845513394230458323690322294816580855933212334"
                                 "8274797826204144723168738177180919299881250404026184124858368"},
                    RoundingCase{std::numeric_limits<double>::infinity(), "inf"},
                    RoundingCase{-std::numeric_limits<double>::infinity(), "-inf"}),
    [](const testing::TestParamInfo<RoundingCase>& param) {
      // Test names must be unique and free of signs and points. 0.0 and -0.0 compare equal, so the
      // name has to tell them apart by more than comparison.
      return numberName(param.param.value);
    });

TEST(FormatTest, WritesEachConversionInPlace) {
  // The lowest int32_t is written as a subtraction because 2147483648 by itself does not fit an
  // int.
  EXPECT_EQ(format("XL: %i  L: %i  M: %c", int32_t{-2147483647 - 1}, int32_t{0}, 'S'),
            "XL: -2147483648  L: 0  M: S");
  EXPECT_EQ(format("\nME: %.0f", 112.5), "\nME: 113");
  EXPECT_EQ(format("kein Wert"), "kein Wert");
}

struct WholeNumberCase {
  int32_t value;
  const char* printed;
};

class WholeNumberTest : public testing::TestWithParam<WholeNumberCase> {};

TEST_P(WholeNumberTest, PrintsEveryDigit) {
  EXPECT_EQ(format("%i", GetParam().value), GetParam().printed);
}

// The values sit where the number of digits changes, such as 99 and 100, and at both ends of the
// range. The lowest value has no positive counterpart in int32_t, so it cannot simply be negated
// before its digits are taken.
INSTANTIATE_TEST_SUITE_P(
    Values, WholeNumberTest,
    testing::Values(WholeNumberCase{0, "0"}, WholeNumberCase{9, "9"}, WholeNumberCase{10, "10"},
                    WholeNumberCase{99, "99"}, WholeNumberCase{100, "100"},
                    WholeNumberCase{1000, "1000"}, WholeNumberCase{33740, "33740"},
                    WholeNumberCase{100001, "100001"}, WholeNumberCase{9999999, "9999999"},
                    WholeNumberCase{10000000, "10000000"}, WholeNumberCase{999999999, "999999999"},
                    WholeNumberCase{1000000000, "1000000000"},
                    WholeNumberCase{2147483647, "2147483647"}, WholeNumberCase{-1, "-1"},
                    WholeNumberCase{-10, "-10"}, WholeNumberCase{-1000, "-1000"},
                    WholeNumberCase{-2147483647 - 1, "-2147483648"}),
    [](const testing::TestParamInfo<WholeNumberCase>& param) {
      return spelledOut(param.param.printed);
    });

TEST(FormatTest, ValuesOfEveryWidthFollowEachOther) {
  std::string out = "<";
  std::string expected = "<";
  for (int32_t i = 0; i < 200; ++i) {
    // Each pass must leave the earlier text untouched while the string grows. For i = 2 it adds "
    // 2: S 3,", as 2.5 rounds up; rounding halves to even would give 2.
    appendFormat(out, " %i: %c %.0f,", i, 'S', i + 0.5);
    expected += " " + std::to_string(i) + ": S " + std::to_string(i + 1) + ",";
  }
  // This compares appendFormat with format only; the digits themselves are fixed by the row for
  // the largest double in the rounding table.
  appendFormat(out, "%.0f", std::numeric_limits<double>::max());
  expected += formatRounded(std::numeric_limits<double>::max());
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace wvp

#include "run/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wvp {
namespace {

std::string formatRounded(double value) {
  std::string out;
  appendValue(out, value);
  return out;
}

template <typename... Args>
std::string format(FormatString<std::type_identity_t<Args>...> text, Args... args) {
  std::string out;
  appendFormat<Args...>(out, text, args...);
  return out;
}

struct RoundingCase {
  double value;
  const char* printed;
};

class FormatRoundedTest : public testing::TestWithParam<RoundingCase> {};

TEST_P(FormatRoundedTest, RoundsHalvesAwayFromZeroOnTheExactValue) {
  EXPECT_EQ(formatRounded(GetParam().value), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatRoundedTest,
    testing::Values(RoundingCase{112.5, "113"},  // printf would print 112
                    RoundingCase{0.5, "1"}, RoundingCase{2.5, "3"}, RoundingCase{-2.5, "-3"},
                    RoundingCase{-0.4, "-0"}, RoundingCase{-0.0, "-0"}, RoundingCase{0.0, "0"},
                    // The double below 0.5 is no half, whatever its decimal looks like.
                    RoundingCase{0.49999999999999994, "0"}, RoundingCase{5.74, "6"},
                    RoundingCase{16.74, "17"},
                    RoundingCase{1e30, "1000000000000000019884624838656"},
                    // Whole numbers below 2^63 take the integer path, the others printf's.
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
                    RoundingCase{-std::numeric_limits<double>::infinity(), "-inf"}));

TEST(FormatTest, WritesEachConversionInPlace) {
  EXPECT_EQ(format("XL: %i  L: %i  M: %c", int32_t{-2147483647 - 1}, int32_t{0}, 'S'),
            "XL: -2147483648  L: 0  M: S");
  EXPECT_EQ(format("\nME: %.0f", 112.5), "\nME: 113");
  EXPECT_EQ(format("kein Wert"), "kein Wert");
}

TEST(FormatTest, EmptyFormatWritesNothing) {
  EXPECT_EQ(format(FormatString<int32_t>(), int32_t{5}), "");
}

}  // namespace
}  // namespace wvp

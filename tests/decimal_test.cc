/*
 * Compares decimalToFloat with the C library's strtof as the reference, on a list of chosen edge
 * cases and on 200000 generated decimals. Both tests go through sameAsStrtof, which compares the
 * bits and reports the text and both values when they differ.
 */
#include "run/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace wvp {
namespace {

// The same float, bit for bit: -0 and 0 differ.
::testing::AssertionResult sameAsStrtof(const std::string& text) {
  const float expected = std::strtof(text.c_str(), nullptr);
  const float got = decimalToFloat(text);
  if (std::memcmp(&expected, &got, sizeof got) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text << ": " << got << " instead of " << expected;
}

TEST(DecimalToFloatTest, RoundsAsStrtofAtTheEdgesOfTheQuickConversion) {
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold; halfway between its
  // neighbours it rounds to the even 16777216, and 16777219 rounds to 16777220. 1e10 is the
  // largest power of ten a float holds exactly. 1e39 overflows to infinity, 1e-39 is subnormal and
  // 1e-46 becomes 0.
  for (const char* text : {"0",
                           "-0",
                           "+0",
                           "0.0",
                           "-0e5",
                           ".5",
                           "5.",
                           "-.25",
                           "12.5",
                           "0.1",
                           "0.3",
                           "1e10",
                           "1e11",
                           "1e-10",
                           "1e-11",
                           "3e10",
                           "7e-10",
                           "16777216",
                           "16777217",
                           "16777218",
                           "16777219",
                           "1677721.7",
                           "1.6777217e7",
                           "0.16777217",
                           "9999999e10",
                           "9999999e-10",
                           "8388607.5",
                           "33554431",
                           "123456789",
                           "1e30",
                           "-1e30",
                           "1e39",
                           "-1e39",
                           "1e-46",
                           "1e-39",
                           "3.4028235e38",
                           "3.4028236e38",
                           "1.0000000596046447753906251",
                           "000000000000000000001.5",
                           "1.000000000000000000000",
                           "1e0000000000005",
                           "1e99999999999",
                           "1e-99999999999",
                           "2e+1",
                           "1E-2",
                           "4.2E+03"}) {
    EXPECT_TRUE(sameAsStrtof(text));
  }
}

TEST(DecimalToFloatTest, RoundsAsStrtofOverManyShortDecimals) {
  // Digits up to and past 2^24, points anywhere, exponents in and out of the quick range.
  uint64_t state = 0x9E3779B97F4A7C15u;
  // The fixed start value makes the sequence the same in every run. The product wraps modulo 2^64,
  // and the upper 31 bits are used because the low bits of such a generator repeat quickly.
  auto next = [&state](uint64_t below) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return (state >> 33) % below;
  };
  for (int i = 0; i < 200000; ++i) {
    std::string text = next(4) == 0 ? "-" : "";
    // Below 2^27, so at most nine digits; drawing the bit width first keeps short numbers
    // frequent.
    std::string digits = std::to_string(next(1u << (1 + next(27))));
    // Runs from 0 to size + 1: for "123", 0 gives ".123", 3 gives "123." and 4 leaves the point
    // out.
    const auto point = next(digits.size() + 2);
    if (point <= digits.size()) digits.insert(point, ".");
    text += digits;
    // The cast comes before the subtraction, which would wrap in unsigned arithmetic; the exponent
    // runs from -15 to 15.
    if (next(2) == 0) text += "e" + std::to_string(static_cast<int>(next(31)) - 15);
    // Stops at the first difference instead of reporting up to 200000 of them.
    ASSERT_TRUE(sameAsStrtof(text));
  }
}

}  // namespace
}  // namespace wvp

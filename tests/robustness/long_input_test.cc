// An answer line of many megabytes, through the built program: reading it costs time in
// proportion to its length, so no answers file, however long its lines, stalls the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "support.h"

namespace wvp::robustness {
namespace {

// A plan whose first answer has `digits` + 1 digits; it saturates at the 32-bit bound.
std::string planWithLongFirstAnswer(std::size_t digits) {
  std::string input = "7" + std::string(digits, '0') + "\n";
  for (int prompt = 1; prompt < 24; ++prompt) input += "0\n";
  return input + "a\n\n";
}

std::chrono::steady_clock::duration fastestRun(const std::string& input) {
  auto fastest = std::chrono::steady_clock::duration::max();
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto start = std::chrono::steady_clock::now();
    const RunResult result = runProgram({}, input);
    fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
    EXPECT_EQ(result.status, 0);
  }
  return fastest;
}

TEST(LongInputLineTest, IsReadAsTheInProcessRunReadsItAndInLinearTime) {
  const std::string shorter = planWithLongFirstAnswer(4'000'000);
  const std::string longer = planWithLongFirstAnswer(32'000'000);

  const RunResult program = runProgram({}, longer);
  EXPECT_EQ(program.status, 0);
  EXPECT_EQ(program.error, "");
  EXPECT_EQ(program.output, runInMemory({}, longer).output);

  // Eight times the length: about eight times the time when linear, 64 when quadratic.
  const auto shorterTime = fastestRun(shorter);
  const auto longerTime = fastestRun(longer);
  EXPECT_LT(longerTime, 24 * shorterTime)
      << std::chrono::duration<double>(longerTime).count() << " s against "
      << std::chrono::duration<double>(shorterTime).count() << " s";
}

}  // namespace
}  // namespace wvp::robustness

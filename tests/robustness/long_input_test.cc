// Answer lines up to the line cap of 1 MiB, through the built program: they are read as short
// ones are, and a line one byte longer stops the run. The console takes them through its fixed
// buffer, so the work of reading them is counted in buffer loads, not in copies of the line.
#include <gtest/gtest.h>

#include "run/console.h"
#include "run/run.h"
#include "support.h"
#include "support/memory_channels.h"

namespace wvp::robustness {
namespace {

// A plan whose first answer is `first`; a long one saturates at the 32-bit bound.
std::string planWithFirstAnswer(const std::string& first) {
  std::string input = first;
  for (int prompt = 1; prompt < 24; ++prompt) input += "0\n";
  return input + "a\n\n";
}

// A first answer of `bytes` bytes before its line end `end`.
std::string longAnswer(std::size_t bytes, const std::string& end) {
  return "7" + std::string(bytes - 1, '0') + end;
}

// The line cap counts every byte before the line end, which is the LF or a CR directly before
// it, so that an answers file with CR LF line ends is read alike on every build.
struct LongLine {
  const char* name;
  std::size_t digits;  // the answer's bytes before `end`
  std::string end;
  bool fits;
};

class LongInputLineTest : public testing::TestWithParam<LongLine> {};

TEST_P(LongInputLineTest, UpToTheCapIsReadAsUsualBeyondItStopsTheRun) {
  const LongLine line = GetParam();
  const std::string input = planWithFirstAnswer(longAnswer(line.digits, line.end));
  const RunResult program = runProgram({}, input);
  if (line.fits) {
    EXPECT_EQ(program.status, 0);
    EXPECT_EQ(program.error, "");
    EXPECT_EQ(program.output, runInMemory({}, input).output);
  } else {
    EXPECT_EQ(program.status, 1);
    // Behind the first prompt, and nothing is shown after it.
    EXPECT_EQ(program.error, "\nwerksverbundplan: Eingabezeile laenger als 1 MiB\n");
    const std::string shown = runInMemory({}, "").output;
    const std::string firstPrompt = "Sonnenkraftwerke M: ";
    EXPECT_EQ(program.output, shown.substr(0, shown.find(firstPrompt) + firstPrompt.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LongInputLineTest,
    testing::Values(LongLine{"ExactlyTheCapWithLf", 1048576, "\n", true},
                    LongLine{"ExactlyTheCapWithCrLf", 1048576, "\r\n", true},
                    LongLine{"OneByteBeyondWithLf", 1048577, "\n", false},
                    LongLine{"OneByteBeyondWithCrLf", 1048577, "\r\n", false},
                    // A CR that no LF follows is a byte of the line like any other.
                    LongLine{"CarriageReturnInsideTheLine", 1048576, "\r0\n", false}),
    [](const testing::TestParamInfo<LongLine>& param) { return std::string(param.param.name); });

TEST(LongInputWorkTest, ALineAtTheCapTakesOneReadPerBufferLoad) {
  const std::string input = planWithFirstAnswer(longAnswer(kLineCap, "\n"));
  StringConsoleDevice console(input);
  MemoryFileSystem files;
  EXPECT_EQ(run({}, console, files), 0);
  // The console's buffer holds 4 KiB; the other 26 lines take one read each, the end one more.
  const int loads = static_cast<int>(kLineCap / 4096);
  EXPECT_GE(console.lineRequests(), loads);
  EXPECT_LE(console.lineRequests(), loads + 1 + 27);
}

}  // namespace
}  // namespace wvp::robustness

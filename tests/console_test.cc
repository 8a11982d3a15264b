/*
 * Checks how Console turns typed lines into numbers, characters and answers, and when its output
 * reaches the device. A StringConsoleDevice supplies the input from a string, counts the lines
 * handed over and records output and errors, so a test sees both what a read stored and what it
 * left behind. The reads share the pending input: what one leaves is where the next starts, until
 * it is used up or discarded. The table tests append a second line to the input, which makes a
 * read that takes too much visible.
 */
#include "run/console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "support/case_names.h"
#include "support/memory_channels.h"

namespace wvp {
namespace {

// Start value of the targets; none of the expected numbers equals it, so finding it again shows
// that nothing was stored.
constexpr int32_t kUnchanged = -777;

// What is still pending after a read: the characters up to and including the line end. The
// input always carries a second line, so an empty rest shows as that line.
std::string pendingRest(Console& console) {
  std::string rest;
  char c = '\0';
  while (console.readChar(c)) {
    rest += c;
    if (c == '\n') break;
  }
  return rest;
}

struct NumberCase {
  const char* line;
  int32_t stored;  // kUnchanged when nothing is stored
  const char* pending;
};

class ReadNumberTest : public testing::TestWithParam<NumberCase> {};

// The target and the rest are checked together, since a number can be right although a character
// too many was consumed.
TEST_P(ReadNumberTest, ReadsLikePercentI) {
  StringConsoleDevice device(std::string(GetParam().line) + "NEXT\n");
  Console console(device);
  int32_t target = kUnchanged;
  console.readNumber(target);
  EXPECT_EQ(target, GetParam().stored);
  EXPECT_EQ(pendingRest(console), GetParam().pending);
}

// The prefix picks the base: 0x1A is 26, 010 is 8, and 08 stops early because 8 is no octal digit,
// which stores 0 and leaves the 8. Values outside the range take the nearer bound, so 0xFFFFFFFF
// gives 2147483647 and not -1, while 017777777777 is exactly that bound.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadNumberTest,
    testing::Values(
        NumberCase{"42\n", 42, "\n"}, NumberCase{"12abc\n", 12, "abc\n"},
        NumberCase{"0x1A\n", 26, "\n"}, NumberCase{"0X1a\n", 26, "\n"},
        NumberCase{"010\n", 8, "\n"}, NumberCase{"08\n", 0, "8\n"}, NumberCase{"0\n", 0, "\n"},
        NumberCase{"-5\n", -5, "\n"}, NumberCase{"+7\n", 7, "\n"}, NumberCase{"-0x10\n", -16, "\n"},
        NumberCase{"\n\n \t 5 6\n", 5, " 6\n"},
        // Nothing stored: the stopping character stays, a sign or a 0x prefix is consumed.
        NumberCase{"x\n", kUnchanged, "x\n"}, NumberCase{"-x\n", kUnchanged, "x\n"},
        NumberCase{"- 5\n", kUnchanged, " 5\n"}, NumberCase{"0x\n", kUnchanged, "\n"},
        NumberCase{"0xg\n", kUnchanged, "g\n"}, NumberCase{"+-1\n", kUnchanged, "-1\n"},
        NumberCase{"1.5\n", 1, ".5\n"}, NumberCase{"\xC3\xA4\n", kUnchanged, "\xC3\xA4\n"},
        // Beyond 32 bits every digit is consumed and the bound stored.
        NumberCase{"2147483647\n", 2147483647, "\n"},
        NumberCase{"-2147483648\n", std::numeric_limits<int32_t>::min(), "\n"},
        NumberCase{"-2147483647\n", -2147483647, "\n"},
        NumberCase{"2147483648\n", 2147483647, "\n"},
        // 2^64 and 2^64 + 5, which a 64-bit accumulator without saturation wraps to 0 and 5.
        NumberCase{"18446744073709551616\n", 2147483647, "\n"},
        NumberCase{"-18446744073709551621\n", std::numeric_limits<int32_t>::min(), "\n"},
        NumberCase{"0x10000000000000000\n", 2147483647, "\n"},
        NumberCase{"99999999999999999999999\n", 2147483647, "\n"},
        NumberCase{"-99999999999\n", std::numeric_limits<int32_t>::min(), "\n"},
        NumberCase{"0xFFFFFFFF\n", 2147483647, "\n"},
        NumberCase{"-0x80000000\n", std::numeric_limits<int32_t>::min(), "\n"},
        NumberCase{"017777777777\n", 2147483647, "\n"}),
    [](const testing::TestParamInfo<NumberCase>& param) { return lineName(param.param.line); });

TEST(ReadNumberTest, FailedNumberLeavesRestPendingUntilDiscard) {
  StringConsoleDevice device("x\n5\n");
  Console console(device);
  int32_t first = 1, second = 2, third = 3;
  console.readNumber(first);
  // The x is still pending, so this read fails on it as the first one did.
  console.readNumber(second);
  EXPECT_EQ(device.linesRead(), 1);  // the failed reads did not wait for more input
  // Without this the third read would meet the x again and leave its target at 3.
  console.discardPendingInput();
  console.readNumber(third);
  EXPECT_EQ(std::make_tuple(first, second, third), std::make_tuple(1, 2, 5));
}

TEST(ReadNumberTest, LeadingZeroDigitFeedsTheNextReadWithoutWaiting) {
  StringConsoleDevice device("08\n");
  Console console(device);
  int32_t first = kUnchanged, second = kUnchanged;
  console.readNumber(first);
  // Starts at the 8 that the first read left; without a leading 0 it is read as decimal.
  console.readNumber(second);
  EXPECT_EQ(std::make_pair(first, second), std::make_pair(0, 8));
  EXPECT_EQ(device.linesRead(), 1);
}

TEST(ReadNumberTest, EndOfInputStoresNothing) {
  // Each of these ends before a number is complete: nothing at all, only blanks, only a sign, only
  // a prefix. The 0 of 0x is not stored as a number.
  for (const char* input : {"", "   \n\n", "-", "0x"}) {
    StringConsoleDevice device(input);
    Console console(device);
    int32_t target = kUnchanged;
    console.readNumber(target);
    EXPECT_EQ(target, kUnchanged) << input;
  }
  StringConsoleDevice device("12");  // a last line without line end still counts
  Console console(device);
  int32_t target = kUnchanged;
  console.readNumber(target);
  EXPECT_EQ(target, 12);
}

// `stored` is empty where the read must leave the target alone.
struct RealCase {
  const char* line;
  std::optional<float> stored;
  const char* pending;
};

class ReadRealNumberTest : public testing::TestWithParam<RealCase> {};

TEST_P(ReadRealNumberTest, ReadsTheLongestDecimalPrefix) {
  StringConsoleDevice device(std::string(GetParam().line) + "NEXT\n");
  Console console(device);
  float target = -777.0f;
  console.readRealNumber(target);
  // Compared exactly, so a result that is one rounding step off fails; equal infinities compare
  // equal.
  EXPECT_EQ(target, GetParam().stored.value_or(-777.0f));
  EXPECT_EQ(pendingRest(console), GetParam().pending);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// An exponent counts only with digits behind it: 2e+1x gives 20, but 1e+ gives 1 and leaves "e+"
// pending, so both characters must still be there after the read has looked past them. There is no
// hexadecimal form here: 0x10 is 0 with "x10" left. Beyond the range of float, as with 1e39,
// infinity is stored.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadRealNumberTest,
    testing::Values(RealCase{"12.5\n", 12.5f, "\n"}, RealCase{"5.\n", 5.0f, "\n"},
                    RealCase{".5\n", 0.5f, "\n"}, RealCase{"-.25x\n", -0.25f, "x\n"},
                    RealCase{"+3\n", 3.0f, "\n"}, RealCase{"\n  \n 7\n", 7.0f, "\n"},
                    RealCase{"1e5\n", 1e5f, "\n"}, RealCase{"1E-2\n", 0.01f, "\n"},
                    RealCase{"1e\n", 1.0f, "e\n"}, RealCase{"1e+\n", 1.0f, "e+\n"},
                    RealCase{"2e+1x\n", 20.0f, "x\n"}, RealCase{"1.5.5\n", 1.5f, ".5\n"},
                    RealCase{"1e30\n", 1e30f, "\n"}, RealCase{"-1e30\n", -1e30f, "\n"},
                    RealCase{"1e39\n", kInf, "\n"}, RealCase{"-1e39\n", -kInf, "\n"},
                    RealCase{"0x10\n", 0.0f, "x10\n"},
                    // Rounded once to single precision: through a double it would tie down to 1.
                    RealCase{"1.0000000596046447753906251\n", 1.00000011920928955078125f, "\n"},
                    // Nothing stored: a sign is consumed, everything after it stays.
                    RealCase{".\n", std::nullopt, ".\n"}, RealCase{"-x\n", std::nullopt, "x\n"},
                    RealCase{"inf\n", std::nullopt, "inf\n"},
                    RealCase{"nan\n", std::nullopt, "nan\n"},
                    RealCase{"-.e1\n", std::nullopt, ".e1\n"}),
    [](const testing::TestParamInfo<RealCase>& param) { return lineName(param.param.line); });

TEST(ReadCharTest, TakesEveryCharacterIncludingLineEnds) {
  StringConsoleDevice device("a\n\n");
  Console console(device);
  char c[3] = {};
  for (char& each : c) EXPECT_TRUE(console.readChar(each));
  EXPECT_EQ(std::string(c, 3), "a\n\n");
  char last = 'z';
  // At the end of input the call returns false and leaves the variable as it was.
  EXPECT_FALSE(console.readChar(last));
  EXPECT_EQ(last, 'z');
}

TEST(DiscardPendingInputTest, DropsTheRestOfTheLineAndNeverReads) {
  StringConsoleDevice device("abc\ndef\n");
  Console console(device);
  console.discardPendingInput();  // nothing pending: nothing happens
  EXPECT_EQ(device.linesRead(), 0);
  char c = '\0';
  console.readChar(c);
  // Drops "bc" and the line end from what is pending. The second line is fetched only by the next
  // read, hence the count of one.
  console.discardPendingInput();
  EXPECT_EQ(device.linesRead(), 1);
  console.readChar(c);
  EXPECT_EQ(c, 'd');
}

TEST(DiscardPendingInputTest, DropsACharacterLeftByAFailedNumber) {
  StringConsoleDevice device("x\n7\n");
  Console console(device);
  int32_t target = kUnchanged;
  console.readNumber(target);
  console.discardPendingInput();
  console.readNumber(target);
  EXPECT_EQ(target, 7);
}

// `prompts` counts how often the question is shown: once, and once more for each rejected answer.
struct ChoiceCase {
  const char* input;
  char answer;
  int prompts;
  const char* pending;
};

class AskChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(AskChoiceTest, AsksUntilAnAcceptedLetterArrives) {
  StringConsoleDevice device(std::string(GetParam().input) + "NEXT\n");
  Console console(device);
  EXPECT_EQ(console.askChoice("? ", "jn"), GetParam().answer);
  console.flush();
  std::string prompts;
  for (int i = 0; i < GetParam().prompts; ++i) prompts += "? ";
  EXPECT_EQ(device.output(), prompts);
  EXPECT_EQ(pendingRest(console), GetParam().pending);
}

// The first character of a line decides, in either case, and the answer comes back in lower case.
// A rejected line is dropped whole: the j in xjx is not taken, and the two bytes of \xC3\xA4 cost
// one more prompt, not two.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskChoiceTest,
    testing::Values(ChoiceCase{"j\n", 'j', 1, "\n"}, ChoiceCase{"N\n", 'n', 1, "\n"},
                    ChoiceCase{"ja\n", 'j', 1, "a\n"},  // the rest of the line stays pending
                    ChoiceCase{"x\nJ\n", 'j', 2, "\n"},
                    ChoiceCase{"\n\nn\n", 'n', 3, "\n"},        // empty answers
                    ChoiceCase{" j\nn\n", 'n', 2, "\n"},        // nothing is skipped
                    ChoiceCase{"\xC3\xA4\nj\n", 'j', 2, "\n"},  // no non-ASCII letter
                    ChoiceCase{"xjx\nn\n", 'n', 2, "\n"}),
    [](const testing::TestParamInfo<ChoiceCase>& param) { return lineName(param.param.input); });

TEST(AskChoiceTest, DiscardsWhatIsPendingBeforeAsking) {
  StringConsoleDevice device("12 j\nn\n");
  Console console(device);
  int32_t target = 0;
  console.readNumber(target);
  // After the 12, " j" and its line end are pending. The answer has to come from the second line,
  // not from the j typed before the question was shown.
  EXPECT_EQ(console.askChoice("? ", "jn"), 'n');
}

TEST(AskChoiceTest, EndOfInputEndsTheQuestionAfterOnePrompt) {
  StringConsoleDevice device("x\n");
  Console console(device);
  // The x is rejected and the question put again; the second wait meets the end of input and
  // throws instead of asking forever. The output therefore holds two prompts.
  EXPECT_THROW(console.askChoice("? ", "jn"), InputEnded);
  console.flush();
  EXPECT_EQ(device.output(), "? ? ");
}

TEST(ConsoleOutputTest, IsFlushedBeforeEveryWaitAndBeforeErrors) {
  StringConsoleDevice device("1\n");
  Console console(device);
  console.print("Frage: ");
  // Printed text stays in the console's buffer until a read has to wait.
  EXPECT_EQ(device.output(), "");
  int32_t target = 0;
  console.readNumber(target);
  EXPECT_EQ(device.output(), "Frage: ");
  console.print("mehr");
  // Output is flushed before the message, so "mehr" reaches the device ahead of the error that
  // follows it.
  console.reportError("Fehler\n");
  EXPECT_EQ(device.output(), "Frage: mehr");
  // Behind output without a line end a message starts on a line of its own, behind a line end
  // it needs none.
  EXPECT_EQ(device.error(), "\nFehler\n");
  console.print("\n");
  console.reportError("Noch einer\n");
  EXPECT_EQ(device.error(), "\nFehler\nNoch einer\n");
}

// 0xC4 and 0xE4 differ by 0x20 just as A and a do, so a fold that only flips that bit would change
// them. The @ lies right before A and tests the edge of the range.
TEST(CaseFoldingTest, FoldsAsciiLettersOnly) {
  EXPECT_EQ(toLowerAscii('A'), 'a');
  EXPECT_EQ(toLowerAscii('z'), 'z');
  EXPECT_EQ(toUpperAscii('u'), 'U');
  EXPECT_EQ(toLowerAscii('\xC4'), '\xC4');
  EXPECT_EQ(toUpperAscii('\xE4'), '\xE4');
  EXPECT_EQ(toLowerAscii('@'), '@');
}

}  // namespace
}  // namespace wvp

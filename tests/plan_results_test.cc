// Whole runs, answers in and results out, each showing one rule of reading real numbers, of the
// dialogue or of the arithmetic that the golden scenarios leave open.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "run/files.h"
#include "run/run.h"
#include "support/memory_channels.h"

namespace wvp {
namespace {

std::string zeros(int count) {
  std::string answers;
  for (int i = 0; i < count; ++i) answers += "0\n";
  return answers;
}

// The 24 counts of a plan without -xl, all 0 but the one at `index` (in the order they are asked:
// solar plants M L XL, ore and silicon yields, level 1, level 2, the three special factories at
// 11 to 13, then ore-based and silicon-based factories of each race, Argon at 14 and 15).
std::string counts(int index, const std::string& answer) {
  return zeros(index) + answer + "\n" + zeros(23 - index);
}

// With -m: the crystal race, the energy demand and the three solar plant counts, then the two
// manual demands and the closing Enter.
std::string manualDemands(const std::string& ore, const std::string& silicon) {
  return "a\n" + zeros(4) + ore + "\n" + silicon + "\n\n";
}

struct Shown {
  std::string console;
  std::string dump;
};

Shown runWith(const std::vector<std::string>& args, const std::string& answers) {
  StringConsoleDevice console(answers);
  MemoryFileSystem files;
  EXPECT_EQ(run(args, console, files), 0);
  EXPECT_EQ(console.error(), "");
  const auto dump = files.files.find(kDumpFile);
  return {console.output(), dump == files.files.end() ? "" : dump->second};
}

struct ResultCase {
  const char* name;
  std::vector<std::string> args;
  std::string answers;
  std::vector<std::string> shown;   // on the console, or in the dump with -br
  std::vector<std::string> absent;  // from the console
};

// A failure names the case, not its bytes.
void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

const std::string k300Zeros(300, '0');

const ResultCase kResultCases[] = {
    // Reading real numbers.
    {"ZerosLeadingAFractionAreKept",
     {"-m"},
     zeros(24) + manualDemands("0.0015e5", "0"),
     {"Erzminen Typ L                      Ausreichend: 6  Empfohlen: 17"},
     {}},
    {"ANonZeroDigitBeyondThe256thRoundsUp",
     {"-m", "-br"},
     zeros(24) + manualDemands("16777217." + k300Zeros + "1", "0"),
     {"\r\nME: 16777218\r\n"},
     {}},
    {"ZerosBeyondThe256thDigitLeaveTheTieToEven",
     {"-m", "-br"},
     zeros(24) + manualDemands("16777217." + k300Zeros, "0"),
     {"\r\nME: 16777216\r\n"},
     {}},
    // The dialogue.
    {"AChoiceRefusesXAndAsksAgain",
     {"-d"},
     "x\nj\n" + zeros(24) + "a\n\n",
     {"Eingaben ebenfalls in einer Datei ausgeben? (j/n) "
      "Eingaben ebenfalls in einer Datei ausgeben? (j/n) Sonnenkraftwerke M: "},
     {}},
    {"TheRestOfTheManualOreLineIsDroppedBeforeTheSiliconQuestion",
     {"-m", "-br"},
     zeros(24) + manualDemands("150 7", "300"),
     {"\r\nME: 150\r\nMS: 300\r\n"},
     {}},
    // The arithmetic.
    {"OreBasedFactoriesTimes150WrapAt32Bits",
     {},
     counts(14, "14316558") + "a\n\n",
     {"Minen (Gesamtausbeute): "},
     {"Erzminen Typ", "-kein Erzbedarf-"}},
    {"SiliconDemandIsRoundedOnceToSinglePrecision",
     {},
     counts(12, "16777217") + "a\n\n",
     {"Siliziumminen Typ L   Kritisch: 81449574  "},
     {}},
    {"TheXlOreDivisorCountsToItsLastBit",
     {"-xl", "-m"},
     zeros(28) + manualDemands("1e18", "0"),
     {"Erzminen Typ XL                      Ausreichend: 17513134576300342  "},
     {}},
    {"TheOreRecommendationAddsTheFactoriesFirst",
     {"-m"},
     counts(14, "15") + manualDemands("257155549030776832", "0"),
     {"  Empfohlen: 9007199615789048"},
     {}},
    {"TheSiliconRecommendationAddsTheFactoriesFirst",
     {"-m"},
     counts(14, "5") + manualDemands("0", "69805794224242688"),
     {"  Empfohlen: 9007199254741002"},
     {}},
};

class PlanResultTest : public testing::TestWithParam<ResultCase> {};

TEST_P(PlanResultTest, ShowsTheResultsOfTheRule) {
  const ResultCase& c = GetParam();
  const Shown shown = runWith(c.args, c.answers);
  const bool dump = std::find(c.args.begin(), c.args.end(), "-br") != c.args.end();
  for (const std::string& text : c.shown) {
    EXPECT_NE((dump ? shown.dump : shown.console).find(text), std::string::npos)
        << text << "\n"
        << (dump ? shown.dump : shown.console);
  }
  for (const std::string& text : c.absent) {
    EXPECT_EQ(shown.console.find(text), std::string::npos) << text << "\n" << shown.console;
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, PlanResultTest, testing::ValuesIn(kResultCases),
                         [](const testing::TestParamInfo<ResultCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(PlanResultTest, AFailedYieldAnswerAddsNothing) {
  // The x fails the ore L answer and every number read after it, up to the level 2 factories,
  // where the line is dropped: the plan of an ore M yield of 5 and nothing else.
  const Shown failed = runWith({}, "0\n0\n0\n5\nx\n" + zeros(15) + "a\n\n");
  const Shown zero = runWith({}, "0\n0\n0\n5\n" + zeros(20) + "a\n\n");
  EXPECT_EQ(failed.console, zero.console);
}

}  // namespace
}  // namespace wvp

// The 32-bit bounds and a number beyond them at every prompt of a plan, for every set of
// switches that changes which prompts are asked: the plan runs to its end, is free of undefined
// behaviour (the sanitizer build runs this too), and costs no more than a plan of small numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>

#include "run/run.h"
#include "support.h"

namespace wvp::robustness {
namespace {

struct SwitchSet {
  const char* name;
  std::vector<std::string> args;
  int numberPrompts;
  int realPrompts;
  int choicePrompts;  // without the crystal-race question
};

// 24 integer prompts always; -xl adds the four XL prompts, -or the ten of the extra races, -m
// the manual demand and the three manual plant counts.
const SwitchSet kSwitchSets[] = {
    {"none", {}, 24, 0, 0},
    {"xl", {"-xl"}, 28, 0, 0},
    {"or", {"-or"}, 34, 0, 1},
    {"m", {"-m"}, 28, 2, 0},
    {"all", {"-es", "-br", "-h", "-m", "-d", "-xl", "-or"}, 42, 2, 2},
};

struct Plan {
  const SwitchSet* switches;
  AnsweringConsoleDevice::Answers answers;
};

std::vector<Plan> plansAnswering(const std::vector<std::string>& numbers,
                                 const std::vector<std::string>& extraReals) {
  std::vector<Plan> plans;
  const std::string crystalRaces = "abpstu";
  std::size_t next = 0;
  for (const SwitchSet& switches : kSwitchSets) {
    for (const std::string& number : numbers) {
      std::vector<std::string> reals = {number};
      if (switches.realPrompts > 0) reals.insert(reals.end(), extraReals.begin(), extraReals.end());
      for (const std::string& real : reals) {
        const std::string crystal(1, crystalRaces[next++ % crystalRaces.size()]);
        plans.push_back({&switches, {number, real, "j", crystal}});
      }
    }
  }
  return plans;
}

struct PlanRun {
  int status;
  std::string output;
  std::string error;
  FileMap files;
};

PlanRun runPlan(const Plan& plan, AnsweringConsoleDevice& console) {
  MemoryFileSystem files;
  const int status = run(plan.switches->args, console, files);
  return {status, console.output(), console.error(),
          FileMap(files.files.begin(), files.files.end())};
}

// "nan" or "inf" as a printed value, not inside a word such as "Minenanlage".
bool showsValue(const std::string& text, const char* value) {
  return std::regex_search(text,
                           std::regex(std::string("(^|[^A-Za-z])-?") + value + "($|[^A-Za-z])"));
}

const std::vector<std::string> kExtremes = {"2147483647", "-2147483648", "99999999999"};

TEST(ExtremeNumbersTest, AtEveryPromptGiveACompletePlan) {
  for (const Plan& plan : plansAnswering(kExtremes, {"1e30", "-1e30"})) {
    SCOPED_TRACE(std::string(plan.switches->name) + " " + plan.answers.number + " " +
                 plan.answers.real + " " + plan.answers.crystal);
    AnsweringConsoleDevice console(plan.answers);
    const PlanRun result = runPlan(plan, console);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(console.unknownPrompts().empty()) << console.unknownPrompts().front();
    EXPECT_EQ(console.numberPrompts(), plan.switches->numberPrompts);
    EXPECT_EQ(console.realPrompts(), plan.switches->realPrompts);
    EXPECT_EQ(console.choicePrompts(), plan.switches->choicePrompts + 1);
    EXPECT_TRUE(result.output.ends_with(kClosingPrompt));
    EXPECT_FALSE(showsValue(result.output, "nan"));
    for (const auto& [name, bytes] : result.files) {
      EXPECT_EQ(fileDefects(bytes), "") << name;
      EXPECT_FALSE(showsValue(bytes, "nan")) << name;
    }
    if (plan.answers.real == "1e30") {
      // Far beyond any count, yet finite in single precision: printed digit for digit.
      EXPECT_NE(result.output.find("Erzminen Typ"), std::string::npos);
      EXPECT_NE(result.output.find("Siliziumminen Typ"), std::string::npos);
      EXPECT_FALSE(showsValue(result.output, "inf"));
    } else if (plan.answers.real == "-1e30") {
      // A negative demand prints neither its yields nor its no-demand line.
      for (const char* absent :
           {"Erzminen Typ", "-kein Erzbedarf-", "Siliziumminen Typ", "-kein Siliziumbedarf-"}) {
        EXPECT_EQ(result.output.find(absent), std::string::npos) << absent;
      }
    }
  }
}

using Clock = std::chrono::steady_clock;

// The shortest of several timings of `repeat` passes over `plans`, which is the least disturbed
// by whatever else the machine does. Gives up, returning what it has, once one timing takes
// longer than `limit`: a cost that grows with the numbers would otherwise take hours.
Clock::duration fastestPasses(const std::vector<Plan>& plans, int repeat,
                              Clock::duration limit = Clock::duration::max()) {
  auto fastest = Clock::duration::max();
  for (int attempt = 0; attempt < 5; ++attempt) {
    const auto start = Clock::now();
    for (int pass = 0; pass < repeat && Clock::now() - start <= limit; ++pass) {
      for (const Plan& plan : plans) {
        AnsweringConsoleDevice console(plan.answers);
        runPlan(plan, console);
        if (Clock::now() - start > limit) return Clock::now() - start;
      }
    }
    fastest = std::min(fastest, Clock::now() - start);
  }
  return fastest;
}

TEST(ExtremeNumbersTest, CostNoMoreThanSmallNumbers) {
  // Both sets have the same plans, and the small numbers are padded with blanks to the same
  // number of characters, so only the size of the values differs.
  const std::vector<Plan> large = plansAnswering(kExtremes, {"1e30", "-1e30"});
  const std::vector<Plan> small =
      plansAnswering({"         7", "         -3", "          12"}, {" 1.5", " -1.5"});
  ASSERT_EQ(large.size(), small.size());
  const auto smallTime = fastestPasses(small, 20);
  const auto largeTime = fastestPasses(large, 20, 5 * smallTime);
  EXPECT_LT(largeTime, 5 * smallTime)
      << "large " << std::chrono::nanoseconds(largeTime).count() << " ns, small "
      << std::chrono::nanoseconds(smallTime).count() << " ns";
}

}  // namespace
}  // namespace wvp::robustness

// The 32-bit bounds and a number beyond them at every prompt of a plan, for every set of
// switches that changes which prompts are asked: the plan runs to its end and is free of undefined
// behaviour (the sanitizer build runs this too). What such a plan costs is measured in the bench
// lane (bench/large_counts.sh), in instructions rather than time.
#include <gtest/gtest.h>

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
    EXPECT_EQ(console.numberPrompts(), plan.switches->numberPrompts);
    EXPECT_EQ(console.realPrompts(), plan.switches->realPrompts);
    EXPECT_EQ(console.choicePrompts(), plan.switches->choicePrompts + 1);
    EXPECT_TRUE(result.output.ends_with(kClosingPrompt));
    EXPECT_FALSE(showsValue(result.output, "nan"));
    for (const auto& [name, bytes] : result.files) {
      EXPECT_EQ(fileDefects(bytes), "") << name;
      EXPECT_FALSE(showsValue(bytes, "nan")) << name;
    }
    // The prompts name the mines too, so only the lines no question waits on count.
    const std::string results = console.outputWithoutPrompts();
    if (plan.answers.real == "1e30") {
      // Far beyond any count, yet finite in single precision: printed digit for digit.
      EXPECT_NE(results.find("Erzminen Typ"), std::string::npos);
      EXPECT_NE(results.find("Siliziumminen Typ"), std::string::npos);
      EXPECT_FALSE(showsValue(result.output, "inf"));
    } else if (plan.answers.real == "-1e30") {
      // A negative demand prints neither its yields nor its no-demand line.
      for (const char* absent :
           {"Erzminen Typ", "-kein Erzbedarf-", "Siliziumminen Typ", "-kein Siliziumbedarf-"}) {
        EXPECT_EQ(results.find(absent), std::string::npos) << absent;
      }
    }
  }
}

}  // namespace
}  // namespace wvp::robustness

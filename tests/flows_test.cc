// The flows of the plan's chain against what the run prints and dumps, over every golden scenario
// and over seeded random plans: the energy links add up to the demand the console shows, each
// food chain's links to the units of its dump record, the mines' links are the demands of the
// dump. No oracle here computes an amount of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "planning/food_chains.h"
#include "planning/int32.h"
#include "run/io/format.h"
#include "support/golden.h"
#include "support/reported_run.h"

namespace wvp {
namespace {

bool has(const std::vector<std::string>& args, std::string_view option) {
  return std::find(args.begin(), args.end(), option) != args.end();
}

// A plan as the dialogue asks for it; the answers follow from it and the switches.
struct Plan {
  std::array<int32_t, 3> solar{};  // M, L, XL
  std::array<int32_t, 3> ore{};
  std::array<int32_t, 3> silicon{};
  std::array<int32_t, 3> level1{};
  std::array<int32_t, 3> level2{};
  std::array<int32_t, 3> special{};                        // warheads, drones, satellites
  std::array<std::array<int32_t, 2>, kAllRaces> level3{};  // ore-based, silicon-based
  char crystalRace = 'a';
  char nameExtraRaces = 'j';
};

// The answers in the order of the questions; every manual value is left as computed by an answer
// that is no number, and the last line is the Enter of the closing wait.
std::string answersFor(const Plan& plan, const std::vector<std::string>& args) {
  const bool xl = has(args, "-xl");
  std::string input;
  const auto line = [&](const std::string& answer) { input += answer + "\n"; };
  const auto sizes = [&](const std::array<int32_t, 3>& counts, bool withXl) {
    for (std::size_t size = 0; size < (withXl ? 3u : 2u); ++size) {
      line(std::to_string(counts[size]));
    }
  };
  if (has(args, "-or")) line(std::string(1, plan.nameExtraRaces));
  sizes(plan.solar, true);
  for (const auto* counts : {&plan.ore, &plan.silicon, &plan.level1, &plan.level2}) {
    sizes(*counts, xl);
  }
  for (const int32_t count : plan.special) line(std::to_string(count));
  const int races = has(args, "-or") ? kAllRaces : kMainRaces;
  for (int race = 0; race < races; ++race) {
    for (const int32_t count : plan.level3[static_cast<std::size_t>(race)]) {
      line(std::to_string(count));
    }
  }
  line(std::string(1, plan.crystalRace));
  if (has(args, "-m")) {
    for (int manual = 0; manual < 6; ++manual) line("x");
  }
  line("");
  return input;
}

ReportedRun runPlan(const Plan& plan, std::vector<std::string> args) {
  std::string input = answersFor(plan, args);
  ReportedRun run = runWithReport(std::move(args), std::move(input));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Zum Beenden Enter druecken"), std::string::npos) << run.output;
  return run;
}

const Flow* flowWithId(const RunReport& report, std::string_view id) {
  for (const Flow& flow : report.flows) {
    if (flowId(flow) == id) return &flow;
  }
  return nullptr;
}

// What a text shows behind `key`, up to the next white space.
std::optional<std::string> valueAfter(const std::string& text, const std::string& key) {
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t start = at + key.size();
  return text.substr(start, text.find_first_of(" \n", start) - start);
}

std::string dumpOf(const ReportedRun& run) {
  std::string dump;
  for (const char c : fileIn(run.files, "Eingaben-Variablen.txt")) {
    if (c != '\r') dump += c;
  }
  return dump;
}

// The energy links in the order the report gives them, added as the demand is and truncated.
int32_t energyLinkSum(const RunReport& report, int& links) {
  double sum = 0;
  links = 0;
  for (const Flow& flow : report.flows) {
    if (flow.good != Good::EnergyCells || flow.target == "complex" || flow.target == "surplus") {
      continue;
    }
    sum = links++ == 0 ? *flow.amount : sum + *flow.amount;
  }
  return i32::truncate(sum);
}

// Every check that the run's own texts allow.
void expectFlowsMatchTheRun(const ReportedRun& run) {
  const RunReport& report = run.report;
  const std::vector<std::string>& args = run.scenario.args;
  std::set<std::string> ids;
  for (const Flow& flow : report.flows) {
    const std::string id = flowId(flow);
    EXPECT_TRUE(ids.insert(id).second) << "twice: " << id;
    EXPECT_FALSE(flow.source.empty() || flow.target.empty()) << id;
    if (flow.made == Made::Sizes) {
      EXPECT_FALSE(flow.amount) << id;
      continue;
    }
    ASSERT_TRUE(flow.amount) << id;
    if (flow.held == Held::Int32) {
      EXPECT_EQ(*flow.amount, i32::truncate(*flow.amount)) << id;
    }
    if (flow.held == Held::Float) {
      EXPECT_EQ(*flow.amount, static_cast<float>(*flow.amount)) << id;
    }
  }
  // A sum of flows names flows of the run.
  for (const Flow& flow : report.flows) {
    if (flow.made != Made::Sum || flow.good != Good::EnergyCells) continue;
    for (const FlowTerm& term : flow.terms) {
      const Flow* summed = flowWithId(report, term.of);
      ASSERT_NE(summed, nullptr) << term.of;
      EXPECT_EQ(*summed->amount, term.value) << term.of;
    }
  }
  std::set<std::string_view> lineIds;
  for (const ResultLine& line : report.lines) {
    EXPECT_FALSE(line.id.empty()) << line.label;
    EXPECT_TRUE(lineIds.insert(line.id).second) << "twice: " << line.id;
  }
  if (report.lines.empty()) return;

  int links = 0;
  const int32_t demand = energyLinkSum(report, links);
  EXPECT_EQ(links, 5);
  const Flow* total = flowWithId(report, "solar>complex");
  ASSERT_NE(total, nullptr);
  const bool manual = run.output.find("manueller EZ-Bedarfswert: ") != std::string::npos;
  EXPECT_EQ(total->manual, manual);
  if (const auto shown = valueAfter(run.output, "berechneter EZ-Bedarfswert: ")) {
    EXPECT_EQ(std::to_string(demand), *shown);
  } else {
    EXPECT_EQ(*total->amount, demand);
  }

  // Without -br the dump holds only error records, if any, after what an earlier run wrote.
  const bool dumps = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
    return arg.size() >= 3 && (arg[1] | 0x20) == 'b' && (arg[2] | 0x20) == 'r';
  });
  if (!dumps) return;
  const std::string dump = dumpOf(run);
  int dumpedChains = 0;
  for (const FoodChain& chain : foodChains()) {
    const auto units = valueAfter(dump, std::string(chain.unitsLabel.text()));
    int64_t linked = 0;
    int chainLinks = 0;
    for (const Flow& flow : report.flows) {
      if (flow.source != chain.id) continue;
      EXPECT_EQ(flow.good, Good::Food);
      linked += static_cast<int64_t>(*flow.amount);
      ++chainLinks;
    }
    EXPECT_EQ(units.has_value(), chainLinks > 0) << chain.id;
    if (!units) continue;
    ++dumpedChains;
    EXPECT_EQ(std::to_string(i32::narrow(linked)), *units) << chain.id;
  }
  EXPECT_GT(dumpedChains, 0);
  for (const auto& [id, key] : {std::pair{"mines.silicon>factories.silicon", "\nMS: "},
                                std::pair{"mines.ore>factories.ore", "\n\nME: "}}) {
    const Flow* mines = flowWithId(report, id);
    ASSERT_NE(mines, nullptr) << id;
    EXPECT_EQ(mines->manual, manual);
    EXPECT_EQ(format("%.0f", *mines->amount), valueAfter(dump, key)) << id;
  }
}

class GoldenFlowsTest : public testing::TestWithParam<std::string> {};

TEST_P(GoldenFlowsTest, FlowsMatchTheRunAndTheReportLeavesConsoleAndFilesAsTheyAre) {
  const ReportedRun run = runWithReport(GetParam());
  EXPECT_EQ(run.output, run.scenario.output);
  EXPECT_EQ(run.files, run.scenario.files);
  expectFlowsMatchTheRun(run);
}

std::string scenarioName(const testing::TestParamInfo<std::string>& param) { return param.param; }

INSTANTIATE_TEST_SUITE_P(Golden, GoldenFlowsTest, testing::ValuesIn(scenarioNames()), scenarioName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenFlowsTest);

Plan randomPlan(std::mt19937& random) {
  std::uniform_int_distribution<int32_t> small(0, 12);
  std::uniform_int_distribution<int> coin(0, 3);
  const auto count = [&] { return coin(random) == 0 ? 0 : small(random); };
  Plan plan;
  for (auto* sizes : {&plan.solar, &plan.ore, &plan.silicon, &plan.level1, &plan.level2}) {
    for (int32_t& size : *sizes) size = count();
  }
  for (int32_t& special : plan.special) special = count();
  for (auto& race : plan.level3) race = {count(), count()};
  plan.crystalRace = "abpstu"[std::uniform_int_distribution<int>(0, 5)(random)];
  plan.nameExtraRaces = coin(random) < 2 ? 'j' : 'n';
  return plan;
}

// The dump and the manual questions of -br and -m hold the oracles; the rest varies.
TEST(RandomPlanFlowsTest, FlowsMatchTheRunForSeededPlansUnderEveryOptionSet) {
  std::mt19937 random(20270103);
  for (int round = 0; round < 120; ++round) {
    const Plan plan = randomPlan(random);
    std::vector<std::string> args{"-br", "-m"};
    for (const char* option : {"-xl", "-or", "-es"}) {
      if (std::uniform_int_distribution<int>(0, 1)(random) == 1) args.emplace_back(option);
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const ReportedRun run = runPlan(plan, args);
    ASSERT_FALSE(run.report.lines.empty()) << run.output;
    expectFlowsMatchTheRun(run);
  }
}

// One entered figure per case and the flow it shows in, with the demand they make.
TEST(FlowFixturesTest, SmallPlansGiveTheirKnownAmounts) {
  struct Case {
    const char* name;
    Plan plan;
    const char* flow;
    std::optional<double> amount;  // where the flow's own amount is a known figure
    int32_t demand;
    bool rounded;
  };
  Plan silicon;
  silicon.silicon = {0, 1, 0};  // 5 yield units
  silicon.crystalRace = 'u';
  Plan ore;
  ore.ore = {0, 10, 0};  // 50 yield units
  ore.crystalRace = 'u';
  Plan level3;
  level3.level2 = {1, 0, 0};  // 2 units
  level3.level3[0] = {1, 0};
  level3.crystalRace = 'u';
  Plan siliconBased;
  siliconBased.level3[0] = {0, 1};
  siliconBased.crystalRace = 'a';  // one M crystal factory adds S 2
  const Case cases[] = {
      {"five silicon yield units", silicon, "solar>mines.silicon", std::nullopt, 185, true},
      {"fifty ore yield units", ore, "solar>mines.ore", 1713, 1713, false},
      {"one level-3 factory and level-2 units 2", level3, "solar>factories", 3600, 7200, false},
      {"S of 3", siliconBased, "mines.silicon>factories.silicon", 112.5, 3600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportedRun run = runPlan(c.plan, {});
    const Flow* flow = flowWithId(run.report, c.flow);
    ASSERT_NE(flow, nullptr);
    if (c.amount) {
      EXPECT_EQ(*flow->amount, *c.amount);
    }
    const Flow* total = flowWithId(run.report, "solar>complex");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(*total->amount, c.demand);
    EXPECT_EQ(total->rounded, c.rounded);
    EXPECT_FALSE(total->manual);
  }
  // The terms say what the product is made of: 1 level-3 factory × 3600, and S = 1 + 2.
  const ReportedRun run = runPlan(level3, {});
  const Flow* factories = flowWithId(run.report, "solar>factories");
  ASSERT_NE(factories, nullptr);
  EXPECT_EQ(factories->made, Made::Product);
  EXPECT_EQ(factories->factor, 3600);
  std::map<std::string_view, double> terms;
  for (const FlowTerm& term : factories->terms) {
    if (term.value != 0) terms[term.of] = term.value;
  }
  EXPECT_EQ(terms, (std::map<std::string_view, double>{{"level3.argon", 1}}));
  const ReportedRun crystal = runPlan(siliconBased, {});
  const Flow* mines = flowWithId(crystal.report, "mines.silicon>factories.silicon");
  ASSERT_NE(mines, nullptr);
  terms.clear();
  for (const FlowTerm& term : mines->terms) {
    if (term.value != 0) terms[term.of] = term.value;
  }
  EXPECT_EQ(terms,
            (std::map<std::string_view, double>{{"level3.argon.silicon", 1}, {"crystal", 2}}));
}

std::vector<std::string> lineIdsOf(const RunReport& report) {
  std::vector<std::string> ids;
  for (const ResultLine& line : report.lines) ids.emplace_back(line.id);
  return ids;
}

std::set<std::string> flowIdsOf(const RunReport& report) {
  std::set<std::string> ids;
  for (const Flow& flow : report.flows) ids.insert(flowId(flow));
  return ids;
}

// A line's id says what the line is: options that add lines, rename races or resize the rows
// leave every other line's id as it was, and a flow keeps its id with them.
TEST(StableIdsTest, TheSamePlanElementHasTheSameIdUnderEveryOptionSet) {
  Plan plan;
  plan.solar = {1, 1, 0};
  plan.special = {0, 3, 0};
  plan.level3[1] = {2, 1};
  plan.level3[5] = {1, 0};
  const std::vector<std::string> base = {
      "solar",          "crystal",      "chains.drones", "chains.argon", "chains.boron",
      "chains.paranid", "chains.split", "chains.teladi", "mines.ore",    "mines.silicon"};
  std::vector<std::string> extras = base;
  extras.insert(extras.begin() + 8, {"chains.extra1", "chains.extra2", "chains.extra3",
                                     "chains.extra4", "chains.extra5"});
  std::vector<std::string> spare = base;
  spare.insert(spare.begin() + 1, "solar.spare");
  std::vector<std::string> raceU = base;
  raceU.insert(raceU.begin() + 2, "crystal.food");
  Plan numbered = plan;
  numbered.nameExtraRaces = 'n';
  Plan noRace = plan;
  noRace.crystalRace = 'u';
  struct Case {
    const char* name;
    Plan plan;
    std::vector<std::string> args;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"plain", plan, {}, base},
      {"large variants", plan, {"-xl"}, base},
      {"manual values", plan, {"-m"}, base},
      {"spare capacity", plan, {"-es"}, spare},
      {"extra races named", plan, {"-or"}, extras},
      {"extra races numbered", numbered, {"-or"}, extras},
      {"no crystal race", noRace, {}, raceU},
  };
  const std::set<std::string> baseFlows = flowIdsOf(runPlan(plan, {}).report);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportedRun run = runPlan(c.plan, c.args);
    EXPECT_EQ(lineIdsOf(run.report), c.lines);
    std::set<std::string> flows = flowIdsOf(run.report);
    // Race u moves the crystal factories' food from the Argon chain to the L2 + L1 line.
    if (c.plan.crystalRace == 'u') {
      EXPECT_TRUE(flows.erase("crystal.food>crystal"));
      flows.insert("chains.argon>crystal");
    }
    std::set<std::string> extraChains;
    for (const std::string& id : flows) {
      if (id.starts_with("chains.extra")) extraChains.insert(id);
    }
    EXPECT_EQ(extraChains.size(), has(c.args, "-or") ? 10u : 0u);
    for (const std::string& id : extraChains) flows.erase(id);
    EXPECT_EQ(flows, baseFlows);
  }
  // The extra race is the same chain whether -or names it or not.
  const ReportedRun named = runPlan(plan, {"-or"});
  const ReportedRun unnamed = runPlan(numbered, {"-or"});
  ASSERT_EQ(named.report.lines.size(), unnamed.report.lines.size());
  EXPECT_EQ(named.report.lines[8].label, "Piraten L2+L1Fabriken");
  EXPECT_EQ(unnamed.report.lines[8].label, "Rasse1 L2+L1Fabriken");
  EXPECT_EQ(named.report.lines[8].id, unnamed.report.lines[8].id);
}

// Only the flows whose own operations left the 32-bit range carry the mark.
TEST(FlowWrapTest, MarksTheFlowWhoseValueWrappedAndTheSumOverIt) {
  Plan plan;
  plan.level2 = {1000000, 0, 0};  // 2000000 units, times 1800 beyond the range
  plan.level3[0] = {1, 1};
  const ReportedRun run = runPlan(plan, {});
  std::set<std::string> wrapped;
  for (const Flow& flow : run.report.flows) {
    if (flow.wrapped) wrapped.insert(flowId(flow));
  }
  EXPECT_EQ(wrapped, (std::set<std::string>{"solar>level2", "solar>complex"}));
  EXPECT_GT(run.report.wraps, 0);
}

TEST(EnteredCountsTest, HoldTheYieldsPerTypeAndTheStandingSolarPlantsAsEntered) {
  Plan plan;
  plan.solar = {1, 2, 3};
  plan.ore = {3, 4, 5};
  plan.silicon = {-1, 0, 7};
  const auto entered = [](const ReportedRun& run) {
    std::vector<std::string> texts;
    for (const EnteredCounts& counts : run.report.entered) {
      if (counts.group.empty()) continue;
      const auto size = [](const std::optional<int32_t>& value) {
        return value ? std::to_string(*value) : std::string("-");
      };
      texts.push_back(std::string(counts.group) + " " + size(counts.m) + " " + size(counts.l) +
                      " " + size(counts.xl));
    }
    return texts;
  };
  EXPECT_EQ(entered(runPlan(plan, {})),
            (std::vector<std::string>{"mines.ore 3 4 -", "mines.silicon -1 0 -", "solar 1 2 3"}));
  EXPECT_EQ(entered(runPlan(plan, {"-xl"})),
            (std::vector<std::string>{"mines.ore 3 4 5", "mines.silicon -1 0 7", "solar 1 2 3"}));
}

}  // namespace
}  // namespace wvp

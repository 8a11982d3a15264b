/*
 * Sums the energy demand of mines and factories, adds solar plants until it is covered, and shows
 * the plants with the crystal factories they need. planSolar fixes the order: keep the entered
 * counts, compute the demand, size the plants, then count crystals and print. plan.energyDemand
 * changes its meaning on the way: it holds the full demand until sizeSolarPlants subtracts the new
 * capacity, and zero or less afterwards. The same code serves runs with and without a report, as
 * the flow sink passed in decides whether links are kept.
 */
#include "planning/energy_balance.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "planning/crystal_supply.h"
#include "planning/exact_floating_point.h"
#include "planning/flow_sink.h"
#include "planning/int32.h"
#include "run/group_ids.h"
#include "run/result.h"

namespace wvp {
namespace {

// The double nearest to 34.26, and the double one unit in the last place below the double
// nearest to 37.2: five silicon yield units must give 185, not 186.
constexpr double kOreEnergy = 0x1.12147ae147ae1p+5;      // 34.26
// Kept in hexadecimal to fix the exact bits. Written as 37.2 it would become the next higher
// double and shift results that lie on a whole number.
constexpr double kSiliconEnergy = 0x1.2999999999999p+5;  // 37.199999999999996

// The loop "while demand > threshold: add a plant, subtract its capacity" in constant time.
void addPlantsWhileAbove(int32_t& demand, int32_t& plants, int32_t threshold, int32_t capacity) {
  // The formula needs a demand above the threshold. At equality, -1 divided by the capacity
  // truncates to 0, and the last term would still add a plant.
  if (demand <= threshold) return;
  // Truncates on purpose: the plants that keep the demand above the threshold, plus the last.
  const int64_t added = (int64_t{demand} - threshold - 1) / capacity + 1;
  // The product can exceed 32 bits when the demand is near the maximum, since the last plant
  // overshoots, but the difference fits again. With demand 100000, threshold 33740 and capacity
  // 48200, 66259 / 48200 + 1 = 2 plants are added and 3600 remains.
  demand = static_cast<int32_t>(demand - added * capacity);
  plants = i32::add(plants, static_cast<int32_t>(added));
}

// The capacity of the plants now in the plan less that of the plants entered. The factors must
// match those used for enteredSolarCapacity in the dialogue. One M plant entered and one L added
// give 966 - 276 = 690.
int32_t spareCapacity(const PlanState& plan) {
  const SizeTriple& solar = plan.solarPlants;
  return i32::sub(
      i32::sum(i32::mul(1380, solar.xl), i32::mul(690, solar.l), i32::mul(276, solar.m)),
      plan.enteredSolarCapacity);
}

// Describes a question whose answer replaces a computed value, and passes that value along to the
// console.
InputGroup computed(int32_t value) {
  InputGroup group = askingAbout(InputTopic::ManualValues);
  group.hasComputed = true;
  group.computed = value;
  return group;
}

// Reads straight into the plan, so a failed answer keeps the computed count. Each computed value
// must be handed over before its read overwrites it. Pending input is discarded around the reads
// so that the rest of one answer does not reach the next prompt.
void askManualPlants(PlanState& plan, Console& console) {
  SizeTriple& solar = plan.solarPlants;
  console.discardPendingInput();
  console.print("berechnete SKWs  XL: %i L: %i M: %i\nmanuelle SKWs  XL: ", solar.xl, solar.l,
                solar.m);
  console.askAbout(computed(solar.xl));
  console.readNumber(solar.xl);
  console.discardPendingInput();
  console.print("manuelle SKWs  L: ");
  console.askAbout(computed(solar.l));
  console.readNumber(solar.l);
  console.discardPendingInput();
  console.print("manuelle SKWs  M: ");
  console.askAbout(computed(solar.m));
  console.readNumber(solar.m);
  console.discardPendingInput();
}

// The terms of the demand as the sum adds them, kept for the report.
struct EnergyTerms {
  // The mine terms keep their fractions until the whole sum is truncated. The factory terms are
  // integers because their products are formed in 32 bits before they join the sum.
  double ore = 0;
  double silicon = 0;
  int32_t level1 = 0;
  int32_t level2 = 0;
  int32_t factories = 0;
  int32_t demand = 0;  // their sum, truncated
  // True if the sink's mark changed anywhere between the start of the sum and its truncation.
  bool wrapped = false;
};

// A link of the demand: `count` of the group it feeds times the energy of one.
void energyLink(Flow& link, std::string_view target, Held held, double amount, double factor,
                int32_t count) {
  route(link, group::kSolar, target, Good::EnergyCells);
  link.held = held;
  link.amount = amount;
  link.made = Made::Product;
  link.factor = factor;
  link.terms.push_back({target, static_cast<double>(count)});
}

// N × 3600, N counted by the groups it is the sum of.
void factoriesLink(Flow& link, const PlanState& plan, int32_t amount) {
  energyLink(link, group::kFactories, Held::Int32, amount, 3600, 0);
  // Replaces the single term that energyLink has added, so the count of 0 passed above does not
  // show in the link.
  link.terms = {{group::kWarheads, static_cast<double>(plan.warheadFabs)},
                {group::kDrones, static_cast<double>(plan.droneFabs)},
                {group::kSatellites, static_cast<double>(plan.satelliteFabs)}};
  for (std::size_t race = 0; race < plan.races.size(); ++race) {
    // The groups are matched to the plan by index, so group::kRaces must keep the order of
    // plan.races.
    link.terms.push_back({group::kRaces[race].level3, static_cast<double>(plan.races[race].total)});
  }
}

template <typename Flows>
EnergyTerms energyTerms(const PlanState& plan, Flows& flows) {
  EnergyTerms terms;
  // Serves both mine links as well as the check at the end. The mine products are plain double
  // arithmetic, so no 32-bit step comes between this mark and those links.
  const int64_t start = flows.watch();
  terms.ore = plan.oreYieldUnits * kOreEnergy;
  flows.add(start, [&](Flow& link) {
    energyLink(link, group::kOreMines, Held::Double, terms.ore, kOreEnergy, plan.oreYieldUnits);
  });
  // The terms are added one at a time in a fixed order. Regrouping them could round differently
  // and move a sum across a whole number, which the truncation would turn into a different demand.
  double demand = terms.ore;
  terms.silicon = plan.siliconYieldUnits * kSiliconEnergy;
  flows.add(start, [&](Flow& link) {
    energyLink(link, group::kSiliconMines, Held::Double, terms.silicon, kSiliconEnergy,
               plan.siliconYieldUnits);
  });
  demand = demand + terms.silicon;
  // The mark is taken again before each 32-bit product, so that an overflow is assigned to the
  // link where it happened.
  int64_t watched = flows.watch();
  terms.level1 = i32::mul(plan.level1Units, 900);
  flows.add(watched, [&](Flow& link) {
    energyLink(link, group::kLevel1, Held::Int32, terms.level1, 900, plan.level1Units);
  });
  demand = demand + terms.level1;
  watched = flows.watch();
  terms.level2 = i32::mul(plan.level2Units, 1800);
  flows.add(watched, [&](Flow& link) {
    energyLink(link, group::kLevel2, Held::Int32, terms.level2, 1800, plan.level2Units);
  });
  demand = demand + terms.level2;
  watched = flows.watch();
  int32_t consumers = i32::sum(plan.warheadFabs, plan.droneFabs, plan.satelliteFabs);
  // Covers all races of the plan, asked or not, with ore-based and silicon-based factories already
  // joined in the total.
  for (const RaceBlock& race : plan.races) consumers = i32::add(consumers, race.total);
  terms.factories = i32::mul(consumers, 3600);
  flows.add(watched, [&](Flow& link) { factoriesLink(link, plan, terms.factories); });
  demand = demand + terms.factories;
  // Truncated once, at the end. Three ore and two silicon units give 102.78 + 74.4 = 177.18 and so
  // 177, where truncating each term first would give 176.
  terms.demand = i32::truncate(demand);
  terms.wrapped = flows.watch() != start;
  return terms;
}

// The links the demand adds up, in its order.
constexpr std::string_view kDemandLinks[] = {"solar>mines.ore", "solar>mines.silicon",
                                             "solar>level1", "solar>level2", "solar>factories"};

// The demand as the sum of its links, and what the sizing leaves over; with -m both amounts are
// those entered.
void addDemandFlows(const EnergyTerms& terms, const PlanState& plan, bool manual,
                    ReportFlows& flows) {
  // No arithmetic runs between this mark and the link, so the overflow flag is taken from the
  // terms, which were watched while they were summed.
  const int64_t watched = flows.watch();
  flows.add(watched, [&](Flow& total) {
    route(total, group::kSolar, group::kComplex, Good::EnergyCells);
    // May be a value typed in by the user, while the terms below remain the computed ones; the
    // manual flag tells the two cases apart.
    total.amount = plan.energyDemand;
    total.made = Made::Sum;
    total.terms = {{kDemandLinks[0], terms.ore},
                   {kDemandLinks[1], terms.silicon},
                   {kDemandLinks[2], static_cast<double>(terms.level1)},
                   {kDemandLinks[3], static_cast<double>(terms.level2)},
                   {kDemandLinks[4], static_cast<double>(terms.factories)}};
    total.wrapped = terms.wrapped;
    total.manual = manual;
    // Truncated once from the real terms: whole terms would add up to it.
    total.rounded = !manual && (terms.ore != std::trunc(terms.ore) ||
                                terms.silicon != std::trunc(terms.silicon));
  });
}

}  // namespace

// Gives the demand without changing the plan or recording links.
int32_t energyCellDemand(const PlanState& plan) {
  NoFlows none;
  return energyTerms(plan, none).demand;
}

// Goes from large to small, and each threshold is what the smaller sizes can still cover with one
// plant each: 24100 + 9640 = 33740 for XL, 9640 for L, 0 for M. A demand of 60000 takes one XL,
// leaving 11800, then one L, leaving -12300, and no M. New plants are added to the counts passed
// in, and the demand ends at zero or below.
void sizeSolarPlants(int32_t& demand, SizeTriple& plants) {
  addPlantsWhileAbove(demand, plants.xl, 33740, 48200);
  addPlantsWhileAbove(demand, plants.l, 9640, 24100);
  addPlantsWhileAbove(demand, plants.m, 0, 9640);
}

namespace {

void askManualDemand(const RunOptions& options, PlanState& plan, Console& console) {
  if (!options.manualValues) return;
  // The computed demand is shown first and stays in force if the answer fails.
  console.print("berechneter EZ-Bedarfswert: %i\nmanueller EZ-Bedarfswert: ", plan.energyDemand);
  console.askAbout(computed(plan.energyDemand));
  console.readNumber(plan.energyDemand);
}

void surplusLink(Flow& link, int32_t surplus, bool manual) {
  route(link, group::kSolar, group::kSurplus, Good::EnergyCells);
  link.amount = surplus;
  link.manual = manual;
}

void showSolarPlants(const RunOptions& options, const PlanState& plan, int32_t surplus,
                     const CrystalCounts& crystals, Channels& channels) {
  const SizeTriple& solar = plan.solarPlants;
  // The energy figure in the dump is what sizing left of the demand, so it has the opposite sign
  // of the surplus in the result: -12300 here is 12300 there.
  if (options.dumpVariables) {
    channels.files.writeRecord(
        kDumpFile, Mode::Append,
        format("\nXL: %i  L: %i  M: %i  E: %i", solar.xl, solar.l, solar.m, plan.energyDemand));
  }
  Result result;
  // Both branches print the same values and differ in their padding.
  if (options.largeVariants) {
    result.add(
        "\n\n\n\nSonnenkraftwerke:                          XL: %i  L: %i  M: %i  EZ-Ueber: %i",
        "Sonnenkraftwerke:                                XL: %i  L: %i  M: %i  EZ-Überschuss: %i",
        solar.xl, solar.l, solar.m, surplus);
  } else {
    result.add("\n\n\n\nSonnenkraftwerke:                   XL: %i  L: %i  M: %i  EZ-Ueber: %i",
               "Sonnenkraftwerke:                         XL: %i  L: %i  M: %i  EZ-Überschuss: %i",
               solar.xl, solar.l, solar.m, surplus);
  }
  ResultLine plants =
      resultLine(group::kSolar, ResultSection::SolarPlants, ResultKind::Plants, "Sonnenkraftwerke");
  plants.xl = solar.xl;
  plants.l = solar.l;
  plants.m = solar.m;
  plants.energyUnits = surplus;
  result.line(std::move(plants));
  if (options.showSpareCapacity) {
    const int32_t spare = spareCapacity(plan);
    result.add("\nUnberuecksichtigter EZ-Ueberschuss: %i",
               "\nUnberuecksichtigter EZ-Ueberschuss: %i", spare);
    ResultLine unused = resultLine(group::kSpareEnergy, ResultSection::SolarPlants,
                                   ResultKind::SpareEnergy, "Unberuecksichtigter EZ-Ueberschuss");
    unused.energyUnits = spare;
    result.line(std::move(unused));
  }
  // Takes the counts already made by planSolar, so the links of the crystal supply are not
  // recorded a second time.
  addCrystalSupply(options, plan, crystals, result);
  // Solar plants and crystal supply are gathered in one Result and shown together. Truncate starts
  // the output afresh, so later results have to be appended.
  show(result, options, channels, Mode::Truncate);
}

template <typename Flows>
void planSolar(const RunOptions& options, PlanState& plan, Channels& channels, Flows& flows) {
  // Decided at compile time: a sink that wants links comes with a report, while without one
  // channels.report is null and must not be dereferenced.
  if constexpr (Flows::kWanted) {
    // A reference to the counts that sizing will change, so they must be kept before
    // sizeSolarPlants runs.
    const SizeTriple& entered = plan.solarPlants;
    keepEntered(group::kSolar, entered.m, entered.l, entered.xl, *channels.report);
  }
  const EnergyTerms terms = energyTerms(plan, flows);
  plan.energyDemand = terms.demand;
  askManualDemand(options, plan, channels.console);
  // Must come before the sizing, which uses up plan.energyDemand, and after the manual question,
  // so that the link carries the demand the plants are sized for.
  if constexpr (Flows::kWanted) addDemandFlows(terms, plan, options.manualValues, flows);
  sizeSolarPlants(plan.energyDemand, plan.solarPlants);
  if (options.manualValues) askManualPlants(plan, channels.console);
  const int64_t watched = flows.watch();
  const int32_t surplus = i32::neg(plan.energyDemand);
  flows.add(watched, [&](Flow& link) { surplusLink(link, surplus, options.manualValues); });
  // Counted after the manual plant questions, since the crystal factories follow the final counts.
  const CrystalCounts crystals = countCrystalSupply(options, plan, flows);
  showSolarPlants(options, plan, surplus, crystals, channels);
}

}  // namespace

void planSolarPlants(const RunOptions& options, PlanState& plan, Channels& channels) {
  // The two paths differ in the sink alone, so questions, plan and printed result are the same
  // with and without a report.
  if (channels.report == nullptr) {
    NoFlows none;
    planSolar(options, plan, channels, none);
    return;
  }
  ReportFlows flows(channels.report->flows);
  planSolar(options, plan, channels, flows);
}

}  // namespace wvp

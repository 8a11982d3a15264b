#include "planning/energy_balance.h"

#include <utility>

#include "planning/crystal_supply.h"
#include "planning/exact_floating_point.h"
#include "planning/int32.h"
#include "run/result.h"

namespace wvp {
namespace {

// The double nearest to 34.26, and the double one unit in the last place below the double
// nearest to 37.2: five silicon yield units must give 185, not 186.
constexpr double kOreEnergy = 0x1.12147ae147ae1p+5;      // 34.26
constexpr double kSiliconEnergy = 0x1.2999999999999p+5;  // 37.199999999999996

// The loop "while demand > threshold: add a plant, subtract its capacity" in constant time.
void addPlantsWhileAbove(int32_t& demand, int32_t& plants, int32_t threshold, int32_t capacity) {
  if (demand <= threshold) return;
  // Truncates on purpose: the plants that keep the demand above the threshold, plus the last.
  const int64_t added = (int64_t{demand} - threshold - 1) / capacity + 1;
  demand = static_cast<int32_t>(demand - added * capacity);
  plants = i32::add(plants, static_cast<int32_t>(added));
}

int32_t spareCapacity(const PlanState& plan) {
  const SizeTriple& solar = plan.solarPlants;
  return i32::sub(
      i32::sum(i32::mul(1380, solar.xl), i32::mul(690, solar.l), i32::mul(276, solar.m)),
      plan.enteredSolarCapacity);
}

InputGroup computed(int32_t value) {
  InputGroup group = askingAbout(InputTopic::ManualValues);
  group.hasComputed = true;
  group.computed = value;
  return group;
}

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

}  // namespace

int32_t energyCellDemand(const PlanState& plan) {
  int32_t consumers = i32::sum(plan.warheadFabs, plan.droneFabs, plan.satelliteFabs);
  for (const RaceBlock& race : plan.races) consumers = i32::add(consumers, race.total);
  double demand = plan.oreYieldUnits * kOreEnergy;
  demand = demand + plan.siliconYieldUnits * kSiliconEnergy;
  demand = demand + i32::mul(plan.level1Units, 900);
  demand = demand + i32::mul(plan.level2Units, 1800);
  demand = demand + i32::mul(consumers, 3600);
  return i32::truncate(demand);
}

void sizeSolarPlants(int32_t& demand, SizeTriple& plants) {
  addPlantsWhileAbove(demand, plants.xl, 33740, 48200);
  addPlantsWhileAbove(demand, plants.l, 9640, 24100);
  addPlantsWhileAbove(demand, plants.m, 0, 9640);
}

void planSolarPlants(const RunOptions& options, PlanState& plan, Channels& channels) {
  Console& console = channels.console;
  plan.energyDemand = energyCellDemand(plan);
  if (options.manualValues) {
    console.print("berechneter EZ-Bedarfswert: %i\nmanueller EZ-Bedarfswert: ", plan.energyDemand);
    console.askAbout(computed(plan.energyDemand));
    console.readNumber(plan.energyDemand);
  }
  sizeSolarPlants(plan.energyDemand, plan.solarPlants);
  if (options.manualValues) askManualPlants(plan, console);

  const SizeTriple& solar = plan.solarPlants;
  const int32_t surplus = i32::neg(plan.energyDemand);
  if (options.dumpVariables) {
    channels.files.writeRecord(
        kDumpFile, Mode::Append,
        format("\nXL: %i  L: %i  M: %i  E: %i", solar.xl, solar.l, solar.m, plan.energyDemand));
  }
  Result result;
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
      resultLine(ResultSection::SolarPlants, ResultKind::Plants, "Sonnenkraftwerke");
  plants.xl = solar.xl;
  plants.l = solar.l;
  plants.m = solar.m;
  plants.energyUnits = surplus;
  result.line(std::move(plants));
  if (options.showSpareCapacity) {
    const int32_t spare = spareCapacity(plan);
    result.add("\nUnberuecksichtigter EZ-Ueberschuss: %i",
               "\nUnberuecksichtigter EZ-Ueberschuss: %i", spare);
    ResultLine unused = resultLine(ResultSection::SolarPlants, ResultKind::SpareEnergy,
                                   "Unberuecksichtigter EZ-Ueberschuss");
    unused.energyUnits = spare;
    result.line(std::move(unused));
  }
  addCrystalSupply(options, plan, result);
  show(result, options, channels, Mode::Truncate);
}

}  // namespace wvp

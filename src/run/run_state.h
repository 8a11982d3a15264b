// The run state: what the switches asked for, and everything the plan holds.
#ifndef WERKSVERBUNDPLAN_RUN_RUN_STATE_H_
#define WERKSVERBUNDPLAN_RUN_RUN_STATE_H_

#include <array>
#include <cstdint>

namespace wvp {

// What the command-line switches asked for; complete once the switches are evaluated.
struct RunOptions {
  bool helpRequested = false;
  bool dumpVariables = false;
  bool largeVariants = false;
  bool extraRaces = false;
  bool resultFile = false;
  bool showSpareCapacity = false;
  bool manualValues = false;
  char nameExtraRaces = '\0';  // 'j' or 'n' once the -or question was answered
  char echoInputs = '\0';      // 'j' or 'n' once the -d question was answered
};

// Counts of items of size M, L and XL.
struct SizeTriple {
  int32_t m = 0;
  int32_t l = 0;
  int32_t xl = 0;
};

// The level-3 factories of one race and the surplus units of its food chain.
struct RaceBlock {
  int32_t oreBased = 0;
  int32_t siliconBased = 0;
  int32_t total = 0;
  int32_t surplus = 0;
};

inline constexpr int kMainRaces = 5;
inline constexpr int kAllRaces = 10;

// Everything the dialogue enters and the calculations derive, in the order it is filled.
struct PlanState {
  int32_t oreYieldUnits = 0;
  int32_t siliconYieldUnits = 0;
  SizeTriple solarPlants;
  int32_t level1Units = 0;
  int32_t level2Units = 0;
  int32_t warheadFabs = 0;
  int32_t warheadSurplus = 0;
  int32_t droneFabs = 0;
  int32_t droneSurplus = 0;
  int32_t satelliteFabs = 0;
  int32_t satelliteSurplus = 0;
  // Argon, Boron, Paranid, Split, Teladi, then the five extra races.
  std::array<RaceBlock, kAllRaces> races{};
  char crystalRace = '\0';
  int32_t energyDemand = 0;
  float oreDemand = 0;
  float siliconDemand = 0;
  int32_t enteredSolarCapacity = 0;
  int32_t enteredLargeSolarOdd = 0;
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_RUN_STATE_H_

// The names of the plan's groups in result lines and flows. They say what a group is, never how
// it is labelled, so the same group has the same name under every option.
#ifndef WERKSVERBUNDPLAN_RUN_GROUP_IDS_H_
#define WERKSVERBUNDPLAN_RUN_GROUP_IDS_H_

#include <string_view>

#include "run/run_state.h"

namespace wvp::group {

inline constexpr std::string_view kSolar = "solar";
inline constexpr std::string_view kSpareEnergy = "solar.spare";
inline constexpr std::string_view kCrystal = "crystal";
inline constexpr std::string_view kCrystalFood = "crystal.food";  // the L2 + L1 line of race u
inline constexpr std::string_view kOreMines = "mines.ore";
inline constexpr std::string_view kSiliconMines = "mines.silicon";
inline constexpr std::string_view kLevel1 = "level1";
inline constexpr std::string_view kLevel2 = "level2";
inline constexpr std::string_view kWarheads = "warheads";
inline constexpr std::string_view kDrones = "drones";
inline constexpr std::string_view kSatellites = "satellites";
// Consumers that a calculation counts together: N of the energy balance, O and S of the mines.
inline constexpr std::string_view kFactories = "factories";
inline constexpr std::string_view kOreFactories = "factories.ore";
inline constexpr std::string_view kSiliconFactories = "factories.silicon";
inline constexpr std::string_view kComplex = "complex";  // the whole demand of the complex
inline constexpr std::string_view kSurplus = "surplus";  // what the source has left over

// The level-3 factories of each race, in the order of PlanState::races; extra races by number,
// since -or names them or not.
struct RaceGroups {
  std::string_view level3;
  std::string_view oreBased;
  std::string_view siliconBased;
};

inline constexpr RaceGroups kRaces[kAllRaces] = {
    {"level3.argon", "level3.argon.ore", "level3.argon.silicon"},
    {"level3.boron", "level3.boron.ore", "level3.boron.silicon"},
    {"level3.paranid", "level3.paranid.ore", "level3.paranid.silicon"},
    {"level3.split", "level3.split.ore", "level3.split.silicon"},
    {"level3.teladi", "level3.teladi.ore", "level3.teladi.silicon"},
    {"level3.extra1", "level3.extra1.ore", "level3.extra1.silicon"},
    {"level3.extra2", "level3.extra2.ore", "level3.extra2.silicon"},
    {"level3.extra3", "level3.extra3.ore", "level3.extra3.silicon"},
    {"level3.extra4", "level3.extra4.ore", "level3.extra4.silicon"},
    {"level3.extra5", "level3.extra5.ore", "level3.extra5.silicon"},
};

}  // namespace wvp::group

#endif  // WERKSVERBUNDPLAN_RUN_GROUP_IDS_H_

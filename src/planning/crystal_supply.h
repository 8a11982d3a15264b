// The crystal factories that the final solar plants need, under the chosen race.
#ifndef WERKSVERBUNDPLAN_PLANNING_CRYSTAL_SUPPLY_H_
#define WERKSVERBUNDPLAN_PLANNING_CRYSTAL_SUPPLY_H_

#include <cstdint>
#include <string>

#include "run/run_state.h"

namespace wvp {

// The console lines of the crystal supply.
std::string crystalSupplyConsoleText(const RunOptions& options, const PlanState& plan);

// The same lines as they continue the result file's first record.
std::string crystalSupplyFileText(const RunOptions& options, const PlanState& plan);

// The food units that the crystal factories draw.
int32_t crystalFoodUnits(const RunOptions& options, const PlanState& plan);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_CRYSTAL_SUPPLY_H_

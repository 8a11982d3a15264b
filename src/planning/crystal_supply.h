// The crystal factories that the final solar plants need, under the chosen race.
#ifndef WERKSVERBUNDPLAN_PLANNING_CRYSTAL_SUPPLY_H_
#define WERKSVERBUNDPLAN_PLANNING_CRYSTAL_SUPPLY_H_

#include <cstdint>

#include "run/console.h"
#include "run/files.h"
#include "run/run_state.h"

namespace wvp {

// The console lines of the crystal supply.
void printCrystalSupply(const RunOptions& options, const PlanState& plan, Console& console);

// The same lines as they continue the result file's first record.
void addCrystalSupply(const RunOptions& options, const PlanState& plan, Record& record);

// The food units that the crystal factories draw.
int32_t crystalFoodUnits(const RunOptions& options, const PlanState& plan);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_CRYSTAL_SUPPLY_H_

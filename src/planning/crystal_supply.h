// The crystal factories that the final solar plants need, under the chosen race.
#ifndef WERKSVERBUNDPLAN_PLANNING_CRYSTAL_SUPPLY_H_
#define WERKSVERBUNDPLAN_PLANNING_CRYSTAL_SUPPLY_H_

#include <cstdint>

#include "planning/flow_sink.h"
#include "run/result.h"
#include "run/run_state.h"

namespace wvp {

// The lines of the crystal supply; they continue the solar plants' result.
void addCrystalSupply(const RunOptions& options, const PlanState& plan, Result& result);
// The same, handing the link of the crystal factories to the solar plants (and, with race u, of
// the L2 + L1 line to the crystal factories) to `flows`.
template <typename Flows>
void addCrystalSupply(const RunOptions& options, const PlanState& plan, Result& result,
                      Flows& flows);

// The food units that the crystal factories draw.
int32_t crystalFoodUnits(const RunOptions& options, const PlanState& plan);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_CRYSTAL_SUPPLY_H_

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

// The counts of those lines without -xl (with it they are the solar plants' own): the M crystal
// factories, and the L2 + L1 line's L and M of race u.
struct CrystalCounts {
  int32_t mediumFabs = 0;
  int32_t foodL = 0;
  int32_t foodM = 0;
};

// Counts them, handing the link of the crystal factories to the solar plants (and, with race u,
// of the L2 + L1 line to the crystal factories) to `flows`.
template <typename Flows>
CrystalCounts countCrystalSupply(const RunOptions& options, const PlanState& plan, Flows& flows);

// The lines of these counts.
void addCrystalSupply(const RunOptions& options, const PlanState& plan, const CrystalCounts& counts,
                      Result& result);

// The food units that the crystal factories draw.
int32_t crystalFoodUnits(const RunOptions& options, const PlanState& plan);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_CRYSTAL_SUPPLY_H_

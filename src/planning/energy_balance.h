// The energy-cell demand of the complex and the solar plants that cover it.
#ifndef WERKSVERBUNDPLAN_PLANNING_ENERGY_BALANCE_H_
#define WERKSVERBUNDPLAN_PLANNING_ENERGY_BALANCE_H_

#include <cstdint>

#include "run/run_state.h"

namespace wvp {

// Energy cells that mines, factories and level-3 factories consume, truncated to an integer.
int32_t energyCellDemand(const PlanState& plan);

// Adds XL, L and M plants while the remaining demand is above 33740, 9640 and 0; the demand is
// left at 0 or below, its negative being the surplus.
void sizeSolarPlants(int32_t& demand, SizeTriple& plants);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_ENERGY_BALANCE_H_

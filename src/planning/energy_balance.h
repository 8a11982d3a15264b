// The energy-cell demand of the complex and the solar plants that cover it.
#ifndef WERKSVERBUNDPLAN_PLANNING_ENERGY_BALANCE_H_
#define WERKSVERBUNDPLAN_PLANNING_ENERGY_BALANCE_H_

#include <cstdint>

#include "run/channels.h"
#include "run/run_state.h"

namespace wvp {

// Energy cells that mines, factories and level-3 factories consume, truncated to an integer.
int32_t energyCellDemand(const PlanState& plan);

// Adds XL, L and M plants while the remaining demand is above 33740, 9640 and 0; the demand is
// left at 0 or below, its negative being the surplus.
void sizeSolarPlants(int32_t& demand, SizeTriple& plants);

// Sizes the solar plants (asking for the manual values with -m), shows them with the crystal
// supply and writes them as the result file's first record.
void planSolarPlants(const RunOptions& options, PlanState& plan, Channels& channels);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_ENERGY_BALANCE_H_

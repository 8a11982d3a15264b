// The ore and silicon that the complex consumes, and the mine yields that cover it.
#ifndef WERKSVERBUNDPLAN_PLANNING_MINE_REQUIREMENTS_H_
#define WERKSVERBUNDPLAN_PLANNING_MINE_REQUIREMENTS_H_

#include "run/channels.h"
#include "run/run_state.h"

namespace wvp {

// Works out the ore and silicon demand (asking for the manual values with -m) and shows the
// mine yields that cover it.
void planMineRequirements(const RunOptions& options, PlanState& plan, Channels& channels);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_MINE_REQUIREMENTS_H_

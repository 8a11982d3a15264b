// The second half of the dialogue: special factories, level-3 factories per race, crystal race.
#ifndef WERKSVERBUNDPLAN_DIALOGUE_LEVEL3_INPUTS_H_
#define WERKSVERBUNDPLAN_DIALOGUE_LEVEL3_INPUTS_H_

#include "run/channels.h"
#include "run/run_state.h"

namespace wvp {

// Asks for them, works out each race's total and surplus units, and writes them to the
// transcript and the dump.
void askLevel3Inputs(const RunOptions& options, PlanState& plan, Channels& channels);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_DIALOGUE_LEVEL3_INPUTS_H_

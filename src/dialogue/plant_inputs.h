// The first half of the dialogue: solar plants, mine yields, level-1 and level-2 factories.
#ifndef WERKSVERBUNDPLAN_DIALOGUE_PLANT_INPUTS_H_
#define WERKSVERBUNDPLAN_DIALOGUE_PLANT_INPUTS_H_

#include "run/channels.h"
#include "run/run_state.h"

namespace wvp {

// Asks for them, weighs them into units and writes them to the transcript and the dump.
void askPlantAndMineInputs(const RunOptions& options, PlanState& plan, Channels& channels);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_DIALOGUE_PLANT_INPUTS_H_

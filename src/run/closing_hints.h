// The hint to a switch not yet used, and the closing credit line.
#ifndef WERKSVERBUNDPLAN_RUN_CLOSING_HINTS_H_
#define WERKSVERBUNDPLAN_RUN_CLOSING_HINTS_H_

#include "run/console.h"
#include "run/run_state.h"

namespace wvp {

void printClosingHints(const RunOptions& options, const PlanState& plan, Console& console);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_CLOSING_HINTS_H_

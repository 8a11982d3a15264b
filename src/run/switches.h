// The command-line switches and the two questions that -or and -d ask.
#ifndef WERKSVERBUNDPLAN_RUN_SWITCHES_H_
#define WERKSVERBUNDPLAN_RUN_SWITCHES_H_

#include <span>
#include <string>

#include "run/channels.h"
#include "run/run_state.h"

namespace wvp {

// Sets the options that the arguments select, in their order; -h writes the readme at once.
void evaluateSwitches(std::span<const std::string> args, RunOptions& options, Channels& channels);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_SWITCHES_H_

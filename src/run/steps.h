// The steps of one run, in the order the run takes them. Each receives the run's records and
// the channels, and leaves its results in the records, on the console and in the files.
#ifndef WERKSVERBUNDPLAN_RUN_STEPS_H_
#define WERKSVERBUNDPLAN_RUN_STEPS_H_

#include <span>

#include "run/channels.h"
#include "run/run_state.h"

namespace wvp {

void printBanner(Channels& channels);
void evaluateSwitches(std::span<const char* const> args, RunOptions& options, Channels& channels);
void writeReadme(Channels& channels);
void writeDumpHeader(const RunOptions& options, Channels& channels);
void askPlantAndMineInputs(const RunOptions& options, PlanState& plan, Channels& channels);
void askLevel3Inputs(const RunOptions& options, PlanState& plan, Channels& channels);
// Also prints the crystal supply, whose lines share the result file's first record.
void planSolarPlants(const RunOptions& options, PlanState& plan, Channels& channels);
void planFoodChains(const RunOptions& options, PlanState& plan, Channels& channels);
void planMineRequirements(const RunOptions& options, PlanState& plan, Channels& channels);
void writeLegend(const RunOptions& options, Channels& channels);
void printClosingHints(const RunOptions& options, const PlanState& plan, Channels& channels);
void awaitClosing(Channels& channels);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_STEPS_H_

// The food chains: one level-2 food factory with its level-1 supplier per group of consumers.
#ifndef WERKSVERBUNDPLAN_PLANNING_FOOD_CHAINS_H_
#define WERKSVERBUNDPLAN_PLANNING_FOOD_CHAINS_H_

#include <cstdint>
#include <span>

#include "run/channels.h"
#include "run/format.h"
#include "run/run_state.h"

namespace wvp {

enum class ChainKind { Special, MainRace, ExtraRace };

// The fixed description of one chain.
struct FoodChain {
  ChainKind kind;
  // Special kinds count and store through these; races through `race`.
  int32_t PlanState::*fabs;
  int32_t PlanState::*surplus;
  int race;
  char crystalLetter;  // the crystal race answer that makes this chain feed the crystal factories
  FormatString<int32_t> unitsDump;
  FormatString<int32_t> surplusDump;  // main races only
  const char* consoleLabel;
  const char* fileLabel;
  const char* numberedConsoleLabel;  // extra races only, for the answer n to the -or question
  const char* numberedFileLabel;
  const char* errorSubject;
  const char* fileErrorSubject;
};

// The 13 chains in output order: three special kinds, five main races, five extra races.
std::span<const FoodChain> foodChains();

void sizeFoodChain(const FoodChain& chain, const RunOptions& options, PlanState& plan,
                   Channels& channels);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_FOOD_CHAINS_H_

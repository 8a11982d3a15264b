// The food chains: one level-2 food factory with its level-1 supplier per group of consumers.
#ifndef WERKSVERBUNDPLAN_PLANNING_FOOD_CHAINS_H_
#define WERKSVERBUNDPLAN_PLANNING_FOOD_CHAINS_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "run/channels.h"
#include "run/io/format.h"
#include "run/run_state.h"

namespace wvp {

enum class ChainKind { Special, MainRace, ExtraRace };

// The fixed description of one chain.
struct FoodChain {
  std::string_view id;       // of its result line and its group in the flows
  std::string_view errorId;  // of its error line
  std::string_view fed;      // the group it feeds: a special kind, or the race's level 3
  ChainKind kind = ChainKind::Special;
  // Special kinds count and store through these; races through `race`.
  int32_t PlanState::*fabs = nullptr;
  int32_t PlanState::*surplus = nullptr;
  int race = -1;
  char crystalLetter = '\0';  // the crystal race answer that makes this chain feed the crystals
  Text unitsLabel = "";       // in the dump, before the units
  Text surplusLabel = "";     // in the dump, before the surplus; main races only
  Text consoleLabel = "";
  Text fileLabel = "";
  Text numberedConsoleLabel = "";  // extra races only, for the answer n to -or's question
  Text numberedFileLabel = "";
  Text errorSubject = "";
  Text fileErrorSubject = "";
};

// The 13 chains in output order: three special kinds, five main races, five extra races.
std::span<const FoodChain> foodChains();

// Sizes one chain, shows its line, writes it to the result file and, with -br, its figures to
// the dump; a chain that does not split without a rest is reported as an error of the
// calculation.
void sizeAndShowFoodChain(const FoodChain& chain, const RunOptions& options, PlanState& plan,
                          Channels& channels);

// Every chain that the plan has, in output order.
void planFoodChains(const RunOptions& options, PlanState& plan, Channels& channels);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_FOOD_CHAINS_H_

// The food chains: one level-2 food factory with its level-1 supplier per group of consumers.
#ifndef WERKSVERBUNDPLAN_PLANNING_FOOD_CHAINS_H_
#define WERKSVERBUNDPLAN_PLANNING_FOOD_CHAINS_H_

#include <cstdint>
#include <span>

#include "run/channels.h"
#include "run/files.h"
#include "run/run_state.h"

namespace wvp {

enum class ChainKind { Special, MainRace, ExtraRace };

// The fixed description of one chain.
struct FoodChain {
  ChainKind kind = ChainKind::Special;
  // Special kinds count and store through these; races through `race`.
  int32_t PlanState::*fabs = nullptr;
  int32_t PlanState::*surplus = nullptr;
  int race = -1;
  char crystalLetter = '\0';  // the crystal race answer that makes this chain feed the crystals
  FileText unitsLabel{};      // in the dump, before the units
  FileText surplusLabel{};    // in the dump, before the surplus; main races only
  std::string_view consoleLabel{};
  FileText fileLabel{};
  std::string_view numberedConsoleLabel{};  // extra races only, for the answer n to -or's question
  FileText numberedFileLabel{};
  std::string_view errorSubject{};
  FileText fileErrorSubject{};
};

// The 13 chains in output order: three special kinds, five main races, five extra races.
std::span<const FoodChain> foodChains();

void sizeFoodChain(const FoodChain& chain, const RunOptions& options, PlanState& plan,
                   Channels& channels);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_FOOD_CHAINS_H_

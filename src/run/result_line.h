// A result line as data, beside its console and file texts: what a front end needs to show the
// results as a table without reading the console text.
#ifndef WERKSVERBUNDPLAN_RUN_RESULT_LINE_H_
#define WERKSVERBUNDPLAN_RUN_RESULT_LINE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/flow.h"

namespace wvp {

enum class ResultSection { SolarPlants, CrystalFactories, FoodChains, Mines };

enum class ResultKind {
  Plants,       // a row of sizes: solar plants, crystal factories, a food chain
  SpareEnergy,  // the energy the entered solar plants leave unused (-es)
  Error,        // a food chain that does not split without a rest
  Yields,       // the yields a kind of mine needs
  NoDemand,     // a kind of mine that is not needed
};

struct ResultLine {
  // What the line is, the same in every run whatever the options and labels: "solar",
  // "chains.argon", "mines.ore", ... A literal, so that the console run pays nothing for it.
  std::string_view id;
  ResultSection section = ResultSection::SolarPlants;
  ResultKind kind = ResultKind::Plants;
  std::string label;  // as the result file names it, umlauts and all
  std::optional<int32_t> xl;
  std::optional<int32_t> l;
  std::optional<int32_t> m;
  char surplus = '\0';                 // the surplus letter - S M F, where the line has one
  std::optional<int32_t> energyUnits;  // EZ-Überschuss, or the unused energy of -es
  // The mine yields, as the result shows them (whole numbers, "-0", "inf", "nan" alike).
  std::string critical;
  std::string sufficient;
  std::string recommended;
  std::string text;  // the line's own text where it is one (the error)
};

inline ResultLine resultLine(std::string_view id, ResultSection section, ResultKind kind,
                             std::string label) {
  ResultLine line;
  line.id = id;
  line.section = section;
  line.kind = kind;
  line.label = std::move(label);
  return line;
}

// What a run reports beside its console and files, for a front end that shows the results as
// data. The console program asks for none of it.
struct RunReport {
  std::vector<ResultLine> lines;
  std::vector<Flow> flows;
  // In the order asked: the ore and silicon yields, the standing solar plants; a group that the
  // run did not reach is empty. Held in place: there are never more.
  std::array<EnteredCounts, 3> entered{};
  int64_t wraps = 0;  // 32-bit operations that wrapped or saturated
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_RESULT_LINE_H_

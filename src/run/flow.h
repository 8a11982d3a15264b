// A link of the plan's chain as data: which group supplies which, with what good and how much,
// in the calculation's own units and taken from the very values it computed. Only a front end
// asks for them; the console program builds none.
#ifndef WERKSVERBUNDPLAN_RUN_FLOW_H_
#define WERKSVERBUNDPLAN_RUN_FLOW_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wvp {

enum class Good { EnergyCells, Crystals, Food, Ore, Silicon };

// The type the calculation holds the amount in; a Double or Float amount is held here exactly.
enum class Held { Int32, Double, Float };

// How the amount comes from its terms.
enum class Made {
  Value,    // as it is; no terms
  Product,  // the sum of the terms' values times `factor`
  Sum,      // the sum of the terms' values
  Sizes,    // XL, L and M side by side, not added: the flow has no amount
};

// One term of a flow: the group (or, in a sum of flows, the flow) it counts and its value as the
// calculation holds it.
struct FlowTerm {
  std::string of;
  double value = 0;
};

struct Flow {
  std::string id;  // "<source>><target>", each named as its result line is where it has one
  std::string source;
  std::string target;
  Good good = Good::EnergyCells;
  Held held = Held::Int32;
  std::optional<double> amount;
  Made made = Made::Value;
  double factor = 1;
  std::vector<FlowTerm> terms;
  bool wrapped = false;  // a 32-bit operation that makes the amount wrapped or saturated
  bool manual = false;   // the amount was entered with -m; the terms are what was computed
  bool rounded = false;  // truncated or rounded once, so terms rounded one by one need not add up
};

inline std::string flowId(std::string_view source, std::string_view target) {
  std::string id(source);
  id += '>';
  id += target;
  return id;
}

inline Flow flow(std::string_view source, std::string_view target, Good good) {
  Flow made;
  made.id = flowId(source, target);
  made.source = source;
  made.target = target;
  made.good = good;
  return made;
}

// Counts the user entered per size, for setting results against them: the mine yields per type
// and the solar plants that stand already.
struct EnteredCounts {
  std::string group;  // "mines.ore", "mines.silicon" or "solar"
  std::optional<int32_t> m;
  std::optional<int32_t> l;
  std::optional<int32_t> xl;  // the mines' only with -xl
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_FLOW_H_

// A link of the plan's chain as data: which group supplies which, with what good and how much,
// in the calculation's own units and taken from the very values it computed. Only a front end
// asks for them; the console program builds none.
#ifndef WERKSVERBUNDPLAN_RUN_FLOW_H_
#define WERKSVERBUNDPLAN_RUN_FLOW_H_

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "run/run_state.h"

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
// calculation holds it. Names are literals of the core.
struct FlowTerm {
  std::string_view of;
  double value = 0;
};

// The terms in place, so that a flow is a plain value: at most as many as N of the energy
// balance and S of the silicon mines have, three kinds besides every race's factories.
class FlowTerms {
 public:
  FlowTerms() = default;
  FlowTerms(std::initializer_list<FlowTerm> terms) {
    for (const FlowTerm& term : terms) push_back(term);
  }
  void push_back(FlowTerm term) {
    assert(size_ < terms_.size() && "a flow with more terms than any calculation forms");
    if (size_ < terms_.size()) terms_[size_++] = term;
  }
  const FlowTerm* begin() const { return terms_.data(); }
  const FlowTerm* end() const { return terms_.data() + size_; }
  std::size_t size() const { return size_; }

 private:
  std::array<FlowTerm, 3 + kAllRaces> terms_{};
  std::size_t size_ = 0;
};

// Named by its source and target (see flowId), each as its result line is where it has one.
struct Flow {
  std::string_view source;
  std::string_view target;
  Good good = Good::EnergyCells;
  Held held = Held::Int32;
  std::optional<double> amount;
  Made made = Made::Value;
  double factor = 1;
  FlowTerms terms;
  bool wrapped = false;  // a 32-bit operation that makes the amount wrapped or saturated
  bool manual = false;   // the amount was entered with -m; the terms are what was computed
  bool rounded = false;  // truncated or rounded once, so terms rounded one by one need not add up
};

// "<source>><target>": the flow's id, the same in every run.
std::string flowId(const Flow& flow);

// Names the flow's source, target and good.
void route(Flow& flow, std::string_view source, std::string_view target, Good good);

// Counts the user entered per size, for setting results against them: the mine yields per type
// and the solar plants that stand already.
struct EnteredCounts {
  std::string_view group;  // "mines.ore", "mines.silicon" or "solar"
  std::optional<int32_t> m;
  std::optional<int32_t> l;
  std::optional<int32_t> xl;  // the mines' only with -xl
};

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_RUN_FLOW_H_

// Where a calculation hands the flows it computes. The arithmetic of each step is written once,
// as a template over its sink, and the step picks the sink with one test: the console run's
// NoFlows compiles to nothing, the report's ReportFlows keeps the flows, so both runs share every
// operation of the arithmetic.
#ifndef WERKSVERBUNDPLAN_PLANNING_FLOW_SINK_H_
#define WERKSVERBUNDPLAN_PLANNING_FLOW_SINK_H_

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "planning/int32.h"
#include "run/flow.h"
#include "run/result_line.h"

namespace wvp {

struct NoFlows {
  static constexpr bool kWanted = false;
  int64_t watch() const { return 0; }
  template <typename Fill>
  void add(int64_t, Fill&&) {}
};

class ReportFlows {
 public:
  static constexpr bool kWanted = true;
  explicit ReportFlows(std::vector<Flow>& flows) : flows_(flows) {}
  // Taken before the operations of a flow's amount, given back with the flow.
  int64_t watch() const { return i32::WrapCount::noted(); }
  // `fill` writes the flow in its place in the report; it runs only here, after the amount is
  // computed.
  template <typename Fill>
  void add(int64_t watched, Fill&& fill) {
    Flow& made = next();
    std::forward<Fill>(fill)(made);
    mark(made, watched);
  }

 private:
  Flow& next();
  static void mark(Flow& made, int64_t watched);

  std::vector<Flow>& flows_;
};

// Keeps counts as the user entered them, for the report.
void keepEntered(std::string_view group, int32_t m, int32_t l, std::optional<int32_t> xl,
                 RunReport& report);

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_PLANNING_FLOW_SINK_H_

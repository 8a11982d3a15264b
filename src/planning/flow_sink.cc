/*
 * Appends flows to a report, flagging those whose amount was computed while the wrap count moved,
 * and stores entered counts in the first slot whose group is empty.
 */
#include "planning/flow_sink.h"

#include <cassert>

namespace wvp {

Flow& ReportFlows::next() { return flows_.emplace_back(); }

void ReportFlows::mark(Flow& made, int64_t watched) {
  made.wrapped = made.wrapped || i32::WrapCount::noted() != watched;
}

void keepEntered(std::string_view group, int32_t m, int32_t l, std::optional<int32_t> xl,
                 RunReport& report) {
  for (EnteredCounts& counts : report.entered) {
    if (!counts.group.empty()) continue;
    counts = {group, m, l, xl};
    return;
  }
  assert(false && "more entered groups than the report keeps");
}

}  // namespace wvp

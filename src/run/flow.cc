/*
 * Joins the two names that route sets into an id.
 */
#include "run/flow.h"

namespace wvp {

std::string flowId(const Flow& flow) {
  std::string id(flow.source);
  id += '>';
  id += flow.target;
  return id;
}

void route(Flow& flow, std::string_view source, std::string_view target, Good good) {
  // Stores views only, so the text must outlive the flow.
  flow.source = source;
  flow.target = target;
  flow.good = good;
}

}  // namespace wvp

#include "run/flow.h"

namespace wvp {

std::string flowId(const Flow& flow) {
  std::string id(flow.source);
  id += '>';
  id += flow.target;
  return id;
}

Flow flow(std::string_view source, std::string_view target, Good good) {
  Flow made;
  made.source = source;
  made.target = target;
  made.good = good;
  return made;
}

}  // namespace wvp

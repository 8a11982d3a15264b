// The input layout the whole-run targets share: the bytes before the first NUL are the
// arguments, each ended by a line feed (a last one may lack it); everything after the NUL is
// console input. Without a NUL there are no arguments and the whole input is console input, so a
// plain answers file is a valid input too.
#ifndef WERKSVERBUNDPLAN_FUZZ_FUZZ_PLAN_H_
#define WERKSVERBUNDPLAN_FUZZ_FUZZ_PLAN_H_

#include <string>
#include <string_view>
#include <vector>

namespace wvp {

struct FuzzPlan {
  std::vector<std::string> args;
  std::string_view input;
};

inline FuzzPlan splitPlan(std::string_view bytes) {
  FuzzPlan plan{{}, bytes};
  const std::size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos) return plan;
  std::string_view list = bytes.substr(0, nul);
  plan.input = bytes.substr(nul + 1);
  while (!list.empty()) {
    const std::size_t end = list.find('\n');
    plan.args.emplace_back(list.substr(0, end));
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
  }
  return plan;
}

}  // namespace wvp

#endif  // WERKSVERBUNDPLAN_FUZZ_FUZZ_PLAN_H_

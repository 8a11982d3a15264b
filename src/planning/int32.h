// 32-bit signed arithmetic that wraps modulo 2^32 instead of overflowing, so no entered count,
// however large, can make a sum or product undefined. A run that wants to know whether its
// figures still mean anything holds a WrapCount while it computes.
#ifndef WERKSVERBUNDPLAN_PLANNING_INT32_H_
#define WERKSVERBUNDPLAN_PLANNING_INT32_H_

#include <cmath>
#include <cstdint>
#include <limits>

namespace wvp::i32 {

// Counts the operations of this thread that wrapped or saturated while it lives. The count
// belongs to the one run that holds it; counts nest, the innermost one counting.
class WrapCount {
 public:
  WrapCount() : outer_(current()) { current() = this; }
  ~WrapCount() { current() = outer_; }
  WrapCount(const WrapCount&) = delete;
  WrapCount& operator=(const WrapCount&) = delete;

  int64_t count() const { return count_; }

  static void note() {
    if (current() != nullptr) ++current()->count_;
  }

  // The count of the innermost WrapCount (0 without one): two readings tell whether the
  // operations between them wrapped.
  static int64_t noted() { return current() == nullptr ? 0 : current()->count_; }

 private:
  static WrapCount*& current() {
    thread_local WrapCount* counting = nullptr;
    return counting;
  }

  WrapCount* outer_;
  int64_t count_ = 0;
};

// The exact value taken modulo 2^32 into the 32-bit range, noting when that changed it.
inline int32_t narrow(int64_t exact) {
  const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(exact));
  if (wrapped != exact) WrapCount::note();
  return wrapped;
}

inline int32_t add(int32_t a, int32_t b) { return narrow(int64_t{a} + b); }

inline int32_t sub(int32_t a, int32_t b) { return narrow(int64_t{a} - b); }

inline int32_t mul(int32_t a, int32_t b) { return narrow(int64_t{a} * b); }

inline int32_t neg(int32_t a) { return sub(0, a); }

template <typename... Rest>
int32_t sum(int32_t first, Rest... rest) {
  ((first = add(first, rest)), ...);
  return first;
}

// Truncates toward zero and saturates at the bounds (noted as a wrap); NaN becomes 0.
inline int32_t truncate(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -2147483649.0 || value >= 2147483648.0) WrapCount::note();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace wvp::i32

#endif  // WERKSVERBUNDPLAN_PLANNING_INT32_H_

// 32-bit signed arithmetic that wraps modulo 2^32 instead of overflowing, so no entered count,
// however large, can make a sum or product undefined.
#ifndef WERKSVERBUNDPLAN_PLANNING_INT32_H_
#define WERKSVERBUNDPLAN_PLANNING_INT32_H_

#include <cmath>
#include <cstdint>
#include <limits>

namespace wvp::i32 {

constexpr int32_t add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

constexpr int32_t neg(int32_t a) { return sub(0, a); }

template <typename... Rest>
constexpr int32_t sum(int32_t first, Rest... rest) {
  ((first = add(first, rest)), ...);
  return first;
}

// Truncates toward zero and saturates at the bounds; NaN becomes 0.
inline int32_t truncate(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace wvp::i32

#endif  // WERKSVERBUNDPLAN_PLANNING_INT32_H_

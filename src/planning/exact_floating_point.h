// The results depend on every double and float operation rounding once, to its own type, as
// the program's reference results were computed.
#ifndef WERKSVERBUNDPLAN_PLANNING_EXACT_FLOATING_POINT_H_
#define WERKSVERBUNDPLAN_PLANNING_EXACT_FLOATING_POINT_H_

#include <cfloat>

// Excess precision (32-bit x87) rounds intermediate results differently: 10 L ore mines would
// need 1712 instead of 1713.
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "floating point must be evaluated in the precision of each type (FLT_EVAL_METHOD 0)"
#endif

// A fused multiply-add rounds once where the program rounds twice; the build turns contraction
// off with -ffp-contract=off, which the golden scenario of a plan with 5 ore and 1 silicon yield
// units checks on processors that have the instruction.

#endif  // WERKSVERBUNDPLAN_PLANNING_EXACT_FLOATING_POINT_H_

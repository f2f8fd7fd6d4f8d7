#pragma once

#include "core/expr/expression.h"
#include "core/signals/variabletable.h"
#include "runtime/blockoptions.h"

namespace zol {

// The three cycle counters i51..i53: each step adds its increment (a property value over the
// signal table) and resets a counter to 0 once it is strictly above its limit or not a number.
class TCycleCounters {
 public:
  static constexpr int Count = CounterCount;
  using TExprs = TCounterArray<QString>;
  using TLimits = TCounterArray<long double>;

  // Counter c = 1, 2, 3 in this order; counter c sees the lower counters' new values.
  void Advance(VariableTable& Variables, const TExprs& Exprs, const TLimits& Limits);
  static void Reset(VariableTable& Variables);

 private:
  // Compiled increments, [1..3]; recompiled when the block's text changes.
  TCounterArray<TExpression> Increments;
};

}  // namespace zol

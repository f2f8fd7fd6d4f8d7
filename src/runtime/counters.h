#pragma once

#include <QString>
#include <array>

#include "core/expr/expression.h"
#include "core/signals/variabletable.h"

namespace zol {

// The three cycle counters i51..i53: each step adds its increment (a property value over the
// signal table) and resets a counter to 0 once it is strictly above its limit or not a number.
class TCycleCounters {
 public:
  static constexpr int Count = 3;
  using TExprs = std::array<QString, Count + 1>;       // [1..3]
  using TLimits = std::array<long double, Count + 1>;  // [1..3]

  // Counter c = 1, 2, 3 in this order; counter c sees the lower counters' new values.
  void Advance(VariableTable& Variables, const TExprs& Exprs, const TLimits& Limits);
  static void Reset(VariableTable& Variables);

 private:
  // Compiled increments, [1..3]; recompiled when the block's text changes.
  std::array<TExpression, Count + 1> Increments;
};

}  // namespace zol

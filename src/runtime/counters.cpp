#include "runtime/counters.h"

#include <cmath>

namespace zol {

void TCycleCounters::Advance(VariableTable& Variables, const TExprs& Exprs, const TLimits& Limits) {
  for (int C = 1; C <= Count; ++C) {
    TExpression& Increment = Increments[static_cast<std::size_t>(C)];
    if (Increment.Text() != Exprs[static_cast<std::size_t>(C)]) Increment.SetText(Exprs[static_cast<std::size_t>(C)]);
    long double& Counter = Variables[VariableTable::Counter1 + C - 1];
    // Text that is no valid expression adds the evaluator's 0.
    Counter += Increment.Evaluate(Variables);
    // Strict: a counter equal to its limit keeps its value.
    const long double Limit = Limits[static_cast<std::size_t>(C)];
    if (Counter > Limit || std::isnan(Counter) || std::isnan(Limit)) Counter = 0.0L;
  }
}

void TCycleCounters::Reset(VariableTable& Variables) {
  for (int C = 1; C <= Count; ++C) Variables[VariableTable::Counter1 + C - 1] = 0.0L;
}

}  // namespace zol

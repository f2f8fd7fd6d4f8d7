#include "runtime/counters.h"

#include <cmath>

#include "core/format/cnumeric.h"

namespace zol {

namespace {

// Not finished: increments are plain numbers until the expression language is merged; any other
// text counts as the evaluator's result for invalid text, 0.
long double EvaluateIncrement(const QString& Text) {
  const QByteArray Bytes = Text.trimmed().toLatin1();
  long double Value = 0.0L;
  if (Bytes.isEmpty() || ParseLongDoubleC(Bytes.constData(), Value) != static_cast<std::size_t>(Bytes.size()))
    return 0.0L;
  return Value;
}

}  // namespace

void TCycleCounters::Advance(VariableTable& Variables, const TExprs& Exprs, const TLimits& Limits) {
  for (int C = 1; C <= Count; ++C) {
    long double& Counter = Variables[VariableTable::Counter1 + C - 1];
    Counter += EvaluateIncrement(Exprs[C]);
    // Strict: a counter equal to its limit keeps its value.
    if (Counter > Limits[C] || std::isnan(Counter) || std::isnan(Limits[C])) Counter = 0.0L;
  }
}

void TCycleCounters::Reset(VariableTable& Variables) {
  for (int C = 1; C <= Count; ++C) Variables[VariableTable::Counter1 + C - 1] = 0.0L;
}

}  // namespace zol

#include "runtime/blockstate.h"

#include <cmath>

namespace zol {

int OutputReferenceIndex(long double Value) {
  // NaN and infinities are no number >= 100, so they fall to o1 like every other stray value;
  // a huge positive value is above 300 and has no target.
  if (std::isnan(Value)) return VariableTable::Output1;
  if (Value >= 1.0e9L) return 0;
  if (Value <= -1.0e9L) return VariableTable::Output1;
  const long long N = std::llrintl(Value);  // the default rounding mode: halves to even
  if (N >= 100) return (N == 100 || N > 300) ? 0 : static_cast<int>(N) + 26;
  if (N >= 1 && N <= MaxSignals) return static_cast<int>(N) + 56;
  return VariableTable::Output1;
}

}  // namespace zol

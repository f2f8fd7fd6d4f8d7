#include "runtime/blockstate.h"

namespace zol {

TBlockState::TBlockState() {
  for (int K = 1; K <= MaxSignals; ++K) {
    InNames[K] = QStringLiteral("I%1").arg(K);
    OutNames[K] = QStringLiteral("O%1").arg(K);
    Factor[K] = 1.0L;
    Offset[K] = 0.0L;
    MinValue[K] = -1.0E30L;
    MaxValue[K] = 1.0E30L;
  }
  for (int C = 1; C <= CounterCount; ++C) {
    CounterExpr[C] = QStringLiteral("1");
    CounterLimit[C] = 10.0L;
  }
}

}  // namespace zol

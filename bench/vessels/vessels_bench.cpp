// Paint of the vessels and conveyors reference panels repeated to 500 elements at 640 x 480,
// during a run, the part of it spent evaluating properties, and a flowing pipe against filled
// rectangles.
#include "panelbench.h"

namespace {

using namespace zol::bench;

void BM_PaintVesselsPanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("vessels.zol"));
  PaintFrames(State, Panel);
}

void BM_EvaluateVesselsPanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("vessels.zol"));
  EvaluateFrames(State, Panel, Numbers | Inputs | Colours);
}

void BM_PaintConveyorsPanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("conveyors.zol"));
  PaintFrames(State, Panel);
}

void BM_EvaluateConveyorsPanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("conveyors.zol"));
  EvaluateFrames(State, Panel, Numbers | Inputs | Colours);
}

// 500 pipes of 120 x 9 with a moving pattern, stepping at every frame, against 500 filled
// rectangles of the same size: the pattern brush should cost no more than a few rectangles.
void BM_Paint500FlowingPipes(benchmark::State& State) {
  TRepeatedPanel Panel(
      {QStringLiteral("HPIPE\t0\t16760445\t1\t-1\t0\t0\t\t20\t100\t120\t9\t-1\t0\t0\t1\t1\t0\t16760445"),
       QStringLiteral("HPIPE\t0\t16760445\t1\t-1\t0\t0\t\t300\t300\t120\t9\t-1\t1\t3\t4\t5\t0\t16760445")});
  PaintFrames(State, Panel);
}

void BM_Paint500FilledRectangles(benchmark::State& State) {
  TRepeatedPanel Panel({QStringLiteral("RECT\t0\t16760445\t1\t-1\t0\t0\t\t20\t100\t120\t9\t0"),
                        QStringLiteral("RECT\t0\t16760445\t1\t-1\t0\t0\t\t300\t300\t120\t9\t0")});
  PaintFrames(State, Panel);
}

// The empty window alone: what every frame costs before the first element.
void BM_PaintEmptyWindow(benchmark::State& State) {
  TRepeatedPanel Panel({QStringLiteral("SEPARATOR\t255\t16777215\t1\t-1\t0\t0\t===")});
  PaintFrames(State, Panel);
}

BENCHMARK(BM_PaintVesselsPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateVesselsPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintConveyorsPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateConveyorsPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint500FlowingPipes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint500FilledRectangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintEmptyWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

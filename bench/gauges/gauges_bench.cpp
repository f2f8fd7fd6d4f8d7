// Paint of the gauges reference panel repeated to 500 elements in the window the file sets (760 x
// 760), during a run, and the part of it spent evaluating the elements' properties.
#include "panelbench.h"

namespace {

using namespace zol::bench;

const QSize GaugesWindow(760, 760);

void BM_PaintReferencePanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("gauges.zol"), GaugesWindow);
  PaintFrames(State, Panel);
}

// Every colour, every number-or-expression property and every input reference of the same 500
// elements once per frame.
void BM_EvaluateReferencePanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("gauges.zol"), GaugesWindow);
  EvaluateFrames(State, Panel, Numbers | Inputs | Colours);
}

BENCHMARK(BM_PaintReferencePanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateReferencePanel500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

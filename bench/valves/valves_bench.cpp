// Paint of the valves reference panel (valves, three-way valves, pumps, heating coils, cylinders,
// pneumatic directional valves) repeated to 500 elements at 720 x 820 during a run, the part of
// it spent evaluating properties, and 500 directional valves alone (library pictures).
#include "panelbench.h"

namespace {

using namespace zol::bench;

const QSize ValvesWindow(720, 820);

void BM_PaintValvesPanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("valves.zol"), ValvesWindow);
  PaintFrames(State, Panel);
}

void BM_EvaluateValvesPanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("valves.zol"), ValvesWindow);
  EvaluateFrames(State, Panel, Numbers | Inputs | Colours);
}

// 500 directional valves switching with the time: the pictures come from the library once and
// are drawn (transparent) at every frame.
void BM_Paint500DirectionalValves(benchmark::State& State) {
  TRepeatedPanel Panel(
      {QStringLiteral("3/2-VALVE\t0\t16777215\t1\t-1\t0\t0\t\t20\t100\t120\t27\t5.0\t5+5*SIN(I54)\t0"),
       QStringLiteral("5/2-VALVE\t0\t16777215\t1\t-1\t0\t0\t\t300\t300\t120\t27\t5.0\t5+5*COS(I54)\t1")},
      ValvesWindow);
  PaintFrames(State, Panel);
}

BENCHMARK(BM_PaintValvesPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateValvesPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint500DirectionalValves)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

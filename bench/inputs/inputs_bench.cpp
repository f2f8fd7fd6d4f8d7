// Paint of the input controls' reference panel repeated to 500 elements at 640 x 480 during a run
// (the controls rendered into the picture), the part of it spent evaluating properties, and the
// step's output pass that places, colours and reads every control.
#include "panelbench.h"

namespace {

using namespace zol::bench;

void BM_Paint(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("inputs.zol"));
  PaintFrames(State, Panel);
}

void BM_Evaluate(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("inputs.zol"));
  EvaluateFrames(State, Panel, Numbers);
}

void BM_OutputPass(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("inputs.zol"));
  for (auto _ : State) {
    Panel.Block.UpdateOutputsBeforeRepaint();
    benchmark::DoNotOptimize(Panel.Block.Variables[zol::VariableTable::Output1]);
  }
}

BENCHMARK(BM_Paint)->Name("BM_Paint/InputsPanel500")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Evaluate)->Name("BM_Evaluate/InputsPanel500")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutputPass)->Name("BM_OutputPass/InputsPanel500")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

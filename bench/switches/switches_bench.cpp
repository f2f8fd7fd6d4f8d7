// Paint of the switches and bitmap-switches reference panels repeated to 500 elements at 640 x 480
// during a run, the part of it spent evaluating properties, and the step's output pass.
#include "panelbench.h"

namespace {

using namespace zol::bench;

void BM_Paint(benchmark::State& State, const char* Panel) {
  TRepeatedPanel Block(ExampleLines(Panel));
  PaintFrames(State, Block);
}

// Every colour and every number-or-expression property of the same 500 elements once per frame.
void BM_Evaluate(benchmark::State& State, const char* Panel) {
  TRepeatedPanel Block(ExampleLines(Panel));
  EvaluateFrames(State, Block, Numbers);
}

// The step's output pass: every element writes its output (as SimulateDLL runs it).
void BM_OutputPass(benchmark::State& State, const char* Panel) {
  TRepeatedPanel Block(ExampleLines(Panel));
  for (auto _ : State) {
    Block.Block.UpdateOutputsBeforeRepaint();
    benchmark::DoNotOptimize(Block.Block.Variables[zol::VariableTable::Output1]);
  }
}

BENCHMARK_CAPTURE(BM_Paint, SwitchesPanel500, "switches.zol")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, SwitchesPanel500, "switches.zol")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OutputPass, SwitchesPanel500, "switches.zol")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, BmpSwitchesPanel500, "bmpswitches.zol")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, BmpSwitchesPanel500, "bmpswitches.zol")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OutputPass, BmpSwitchesPanel500, "bmpswitches.zol")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

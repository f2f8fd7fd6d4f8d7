// Paint of the shapes reference panel repeated to 500 elements at 640 x 480, during a run, and
// the part of it spent evaluating the elements' properties.
#include "panelbench.h"

namespace {

using namespace zol::bench;

void BM_PaintReferencePanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("shapes-reference.zol"));
  PaintFrames(State, Panel);
}

// Every colour and every number-or-expression property of the same 500 elements once per frame.
void BM_EvaluateReferencePanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("shapes-reference.zol"));
  EvaluateFrames(State, Panel, Numbers);
}

BENCHMARK(BM_PaintReferencePanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateReferencePanel500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

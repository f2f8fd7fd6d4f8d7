// The step of a block with 50 inputs, no elements and the default counters, through the
// exported SimulateDLL, and the share of it spent in the cycle counters.
#define ZOL_PLUGIN_DIAGNOSTICS
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <memory>

#include "runtime/form1.h"
#include "zol/plugin.h"

namespace {

struct THost {
  std::array<unsigned char, ZOL_HOSTBLOCK_SAMPLE_SIZE> Block{};
  std::array<unsigned char, ZOL_MAX_SIGNALS * ZOL_EXTENDED_SIZE> Inputs{};
  std::array<unsigned char, ZOL_MAX_SIGNALS * ZOL_EXTENDED_SIZE> Outputs{};
};

void BM_SimulateDLL_50Inputs(benchmark::State& State) {
  THost Host;
  InitUserDLL(Host.Block.data());
  ZOLDiagSetProperty(Host.Block.data(), "NumInputs", "50");
  ZOLDiagSetProperty(Host.Block.data(), "NumOutputs", "50");
  for (int K = 0; K < ZOL_MAX_SIGNALS; ++K) ZOLWriteExtended(Host.Inputs.data(), K, 0.5L * K);
  auto* Form = static_cast<void*>(Host.Block.data());
  InitSimulationDLL2(0.01L, Form, Host.Inputs.data(), Host.Outputs.data());
  long double T = 0;
  for (auto _ : State) {
    T += 0.01L;
    SimulateDLL(T, Form, Host.Inputs.data(), Host.Outputs.data());
    benchmark::DoNotOptimize(Host.Outputs);
  }
  EndSimulationDLL2(Form);
  DisposeUserDLL(Host.Block.data());
}

// The same step on the block object itself, 50 inputs and 50 outputs configured.
void BM_BlockStep_50Inputs(benchmark::State& State) {
  zol::TForm1 Block;
  Block.NumInputs = 50;
  Block.NumOutputs = 50;
  THost Host;
  Block.InitSimulationDLL2(0.01L, Host.Inputs.data(), Host.Outputs.data());
  long double T = 0;
  for (auto _ : State) {
    T += 0.01L;
    Block.SimulateDLL(T, Host.Inputs.data(), Host.Outputs.data());
    benchmark::DoNotOptimize(Host.Outputs);
  }
}

// The three default counters alone ("1", limit 10).
void BM_AdvanceCounters(benchmark::State& State) {
  zol::TForm1 Block;
  for (auto _ : State) {
    Block.AdvanceCounters();
    benchmark::DoNotOptimize(Block.Variables[51]);
  }
}

BENCHMARK(BM_SimulateDLL_50Inputs);
BENCHMARK(BM_BlockStep_50Inputs);
BENCHMARK(BM_AdvanceCounters);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

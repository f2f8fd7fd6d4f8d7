// Paint of the input-controls reference panel repeated to 500 elements at 640 x 480 during a
// run (the controls rendered into the window's picture), the part of it spent evaluating the
// elements' properties, and the step's output pass that keeps the 500 controls in step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "platform/bmplibrary.h"
#include "platform/dialogs.h"
#include "runtime/form1.h"

namespace {

constexpr int ElementCount = 500;

// The reference panel's elements repeated in order until there are 500, the window sized
// 640 x 480, a run started and the controls placed by its first step.
struct TReferencePanel {
  zol::TForm1 Block;
  std::array<unsigned char, 500> Inputs{};
  std::array<unsigned char, 500> Outputs{};

  TReferencePanel() {
    zol::TBlockSettings Settings = zol::BlockSettingsOf(Block);
    zol::TElementList Loaded;
    if (!zol::LoadZolFile(QStringLiteral(ZOL_EXAMPLES_DIR "/inputs.zol"), Settings, Loaded, &Block, &Block.Variables) ||
        Loaded.empty()) {
      throw std::runtime_error("reference panel does not load");
    }
    zol::ApplyBlockSettings(Block, Settings, zol::TSettingsSource::ZolFile);
    for (std::size_t K = 0; Block.Elements.size() < ElementCount; ++K) {
      zol::CreateElementFromLine(Loaded[K % Loaded.size()]->GetLineForm(), Block.Elements, &Block, &Block.Variables);
    }
    Block.Window()->resize(640, 480);
    Block.InitSimulationDLL2(0.05L, Inputs.data(), Outputs.data());
  }
};

void BM_Paint(benchmark::State& State) {
  TReferencePanel Panel;
  long double T = 0;
  for (auto _ : State) {
    T += 0.05L;
    Panel.Block.Variables[zol::VariableTable::Time] = T;
    benchmark::DoNotOptimize(Panel.Block.RenderOffscreen().constBits());
  }
  State.counters["elements"] = static_cast<double>(Panel.Block.Elements.size());
}

// What a paint and an output pass evaluate, alone: every colour and every number-or-expression
// property of the same 500 elements once.
void BM_Evaluate(benchmark::State& State) {
  TReferencePanel Panel;
  std::vector<std::pair<const zol::TGraph*, int>> Evaluated;
  for (const auto& Element : Panel.Block.Elements) {
    Evaluated.emplace_back(Element.get(), zol::PropRGBStroke);
    Evaluated.emplace_back(Element.get(), zol::PropRGBFill);
    const auto& Own = Element->TypeInfo().Own;
    for (std::size_t I = 0; I < Own.size(); ++I) {
      if (Own[I].Kind == zol::TPropKind::IE || Own[I].Kind == zol::TPropKind::E) {
        Evaluated.emplace_back(Element.get(), zol::CommonPropCount + static_cast<int>(I));
      }
    }
  }
  long double T = 0;
  for (auto _ : State) {
    T += 0.05L;
    Panel.Block.Variables[zol::VariableTable::Time] = T;
    long double Sum = 0;
    for (const auto& [Element, Index] : Evaluated) Sum += Element->Evaluate(Index);
    benchmark::DoNotOptimize(Sum);
  }
  State.counters["properties"] = static_cast<double>(Evaluated.size());
}

// The step's output pass: every control placed, coloured and read, its output written.
void BM_OutputPass(benchmark::State& State) {
  TReferencePanel Panel;
  for (auto _ : State) {
    Panel.Block.RepaintFromOutput = false;
    Panel.Block.UpdateOutputs();
    Panel.Block.RepaintFromOutput = true;
    benchmark::DoNotOptimize(Panel.Block.Variables[zol::VariableTable::Output1]);
  }
}

BENCHMARK(BM_Paint)->Name("BM_Paint/InputsPanel500")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Evaluate)->Name("BM_Evaluate/InputsPanel500")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutputPass)->Name("BM_OutputPass/InputsPanel500")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  zol::SetBitmapLibraryFolder(QStringLiteral(ZOL_BIN_DIR));
  // A message would wait for an answer nobody gives: a panel that reports anything is a fault here.
  zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) -> int {
    std::fprintf(stderr, "inputs_bench: unexpected message: %s\n", qPrintable(Text));
    std::exit(1);
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

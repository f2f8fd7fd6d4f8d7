// Paint of the gauges reference panel repeated to 500 elements in the window the file sets (760 x
// 760), during a run, and the part of it spent evaluating the elements' properties.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "platform/bmplibrary.h"
#include "platform/dialogs.h"
#include "runtime/form1.h"

namespace {

constexpr int ElementCount = 500;

// A block holding the reference panel's elements, repeated in order until there are 500, its
// window sized as the file asks and a run started (so pictures are read once, as in a run).
struct TReferencePanel {
  zol::TForm1 Block;
  std::array<unsigned char, 500> Inputs{};
  std::array<unsigned char, 500> Outputs{};

  TReferencePanel() {
    zol::TBlockSettings Settings = zol::BlockSettingsOf(Block);
    zol::TElementList Loaded;
    if (!zol::LoadZolFile(QStringLiteral(ZOL_EXAMPLES_DIR "/gauges.zol"), Settings, Loaded, &Block, &Block.Variables) ||
        Loaded.empty()) {
      throw std::runtime_error("gauges.zol does not load");
    }
    zol::ApplyBlockSettings(Block, Settings, zol::TSettingsSource::ZolFile);
    for (std::size_t K = 0; Block.Elements.size() < ElementCount; ++K) {
      zol::CreateElementFromLine(Loaded[K % Loaded.size()]->GetLineForm(), Block.Elements, &Block, &Block.Variables);
    }
    Block.InitSimulationDLL2(0.05L, Inputs.data(), Outputs.data());
  }
};

void BM_PaintReferencePanel500(benchmark::State& State) {
  TReferencePanel Panel;
  long double T = 0;
  for (auto _ : State) {
    T += 0.05L;
    Panel.Block.Variables[zol::VariableTable::Time] = T;
    benchmark::DoNotOptimize(Panel.Block.RenderOffscreen().constBits());
  }
  State.counters["elements"] = static_cast<double>(Panel.Block.Elements.size());
}

// What a paint evaluates, alone: every colour, every number-or-expression property and every
// input reference of the same 500 elements once per frame.
void BM_EvaluateReferencePanel500(benchmark::State& State) {
  TReferencePanel Panel;
  std::vector<std::pair<const zol::TGraph*, int>> Evaluated;
  for (const auto& Element : Panel.Block.Elements) {
    Evaluated.emplace_back(Element.get(), zol::PropRGBStroke);
    Evaluated.emplace_back(Element.get(), zol::PropRGBFill);
    const auto& Own = Element->TypeInfo().Own;
    for (std::size_t I = 0; I < Own.size(); ++I) {
      const zol::TPropKind K = Own[I].Kind;
      if (K == zol::TPropKind::IE || K == zol::TPropKind::E || K == zol::TPropKind::IN || K == zol::TPropKind::C) {
        Evaluated.emplace_back(Element.get(), zol::CommonPropCount + static_cast<int>(I));
      }
    }
  }
  long double T = 0;
  for (auto _ : State) {
    T += 0.05L;
    Panel.Block.Variables[zol::VariableTable::Time] = T;
    long double Sum = 0;
    for (const auto& [Element, Index] : Evaluated) {
      // An input reference that is a signal number is read directly, as the paint does.
      int Signal = 0;
      Sum += zol::TryToInt(Element->PropText(Index), Signal) ? Element->GetValue(Element->PropText(Index))
                                                             : Element->Evaluate(Index);
    }
    benchmark::DoNotOptimize(Sum);
  }
  State.counters["properties"] = static_cast<double>(Evaluated.size());
}

BENCHMARK(BM_PaintReferencePanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateReferencePanel500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  zol::SetBitmapLibraryFolder(QStringLiteral(ZOL_BIN_DIR));
  // A message would wait for an answer nobody gives: a panel that reports anything is a fault here.
  zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) -> int {
    std::fprintf(stderr, "gauges_bench: unexpected message: %s\n", qPrintable(Text));
    std::exit(1);
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

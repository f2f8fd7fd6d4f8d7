// Paint of the displays reference panel repeated to 500 elements at 640 x 480, during a run, the
// part of it spent evaluating the elements' properties, and a panel of 500 LCD and 7SEG displays
// whose glyph copies must not be rebuilt while their colour stays.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "elements/displays.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "platform/bmplibrary.h"
#include "platform/dialogs.h"
#include "runtime/form1.h"

namespace {

constexpr int ElementCount = 500;

// A block holding the panel's elements (all of them, or only those of Keywords), repeated in
// order until there are 500, its window 640 x 480 and a run started.
struct TDisplayPanel {
  zol::TForm1 Block;
  std::array<unsigned char, 500> Inputs{};
  std::array<unsigned char, 500> Outputs{};

  explicit TDisplayPanel(const QStringList& Keywords = {}) {
    zol::TBlockSettings Settings = zol::BlockSettingsOf(Block);
    zol::TElementList Loaded;
    if (!zol::LoadZolFile(QStringLiteral(ZOL_EXAMPLES_DIR "/displays.zol"), Settings, Loaded, &Block,
                          &Block.Variables)) {
      throw std::runtime_error("displays.zol does not load");
    }
    zol::ApplyBlockSettings(Block, Settings, zol::TSettingsSource::ZolFile);
    std::vector<QString> Lines;
    for (const auto& E : Loaded) {
      if (Keywords.isEmpty() || Keywords.contains(E->Keyword())) Lines.push_back(E->GetLineForm());
    }
    if (Lines.empty()) throw std::runtime_error("no elements of that kind");
    for (std::size_t K = 0; Block.Elements.size() < ElementCount; ++K) {
      zol::CreateElementFromLine(Lines[K % Lines.size()], Block.Elements, &Block, &Block.Variables);
    }
    Block.Window()->resize(640, 480);
    Block.InitSimulationDLL2(0.05L, Inputs.data(), Outputs.data());
  }
};

void PaintFrames(benchmark::State& State, TDisplayPanel& Panel) {
  long double T = 0;
  for (auto _ : State) {
    T += 0.05L;
    Panel.Block.Variables[zol::VariableTable::Time] = T;
    benchmark::DoNotOptimize(Panel.Block.RenderOffscreen().constBits());
  }
  State.counters["elements"] = static_cast<double>(Panel.Block.Elements.size());
}

void BM_PaintDisplayPanel500(benchmark::State& State) {
  TDisplayPanel Panel;
  PaintFrames(State, Panel);
}

// What a paint evaluates, alone: every colour and every number-or-expression property (inputs
// included) of the same 500 elements once per frame.
void BM_EvaluateDisplayPanel500(benchmark::State& State) {
  TDisplayPanel Panel;
  std::vector<std::pair<const zol::TGraph*, int>> Evaluated;  // properties
  std::vector<std::pair<const zol::TGraph*, int>> Inputs;     // input references
  for (const auto& Element : Panel.Block.Elements) {
    Evaluated.emplace_back(Element.get(), zol::PropRGBStroke);
    Evaluated.emplace_back(Element.get(), zol::PropRGBFill);
    const auto& Own = Element->TypeInfo().Own;
    for (std::size_t I = 0; I < Own.size(); ++I) {
      const zol::TPropKind Kind = Own[I].Kind;
      const int Index = zol::CommonPropCount + static_cast<int>(I);
      if (Kind == zol::TPropKind::IE || Kind == zol::TPropKind::E) Evaluated.emplace_back(Element.get(), Index);
      if (Kind == zol::TPropKind::IN) Inputs.emplace_back(Element.get(), Index);
    }
  }
  long double T = 0;
  for (auto _ : State) {
    T += 0.05L;
    Panel.Block.Variables[zol::VariableTable::Time] = T;
    long double Sum = 0;
    for (const auto& [Element, Index] : Evaluated) Sum += Element->Evaluate(Index);
    for (const auto& [Element, Index] : Inputs) {
      int Signal = 0;
      Sum += zol::TryToInt(Element->PropText(Index), Signal) ? Element->GetValue(Element->PropText(Index))
                                                             : Element->Evaluate(Index);
    }
    benchmark::DoNotOptimize(Sum);
  }
  State.counters["properties"] = static_cast<double>(Evaluated.size() + Inputs.size());
}

// Only the glyph displays; afterwards every one of them has recoloured its copies at most once.
void BM_PaintGlyphDisplays500(benchmark::State& State) {
  TDisplayPanel Panel({QStringLiteral("LCD"), QStringLiteral("7SEG")});
  PaintFrames(State, Panel);
  int Recolourings = 0;
  for (const auto& E : Panel.Block.Elements) {
    if (const auto* Lcd = dynamic_cast<const zol::TLCDGraph*>(E.get())) Recolourings += Lcd->Recolourings();
    if (const auto* Seg = dynamic_cast<const zol::TSeg7Graph*>(E.get())) Recolourings += Seg->Recolourings();
  }
  if (Recolourings > ElementCount) State.SkipWithError("glyphs recoloured while the colour stayed");
  State.counters["recolourings"] = Recolourings;
}

BENCHMARK(BM_PaintDisplayPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateDisplayPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintGlyphDisplays500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  zol::SetBitmapLibraryFolder(QStringLiteral(ZOL_BIN_DIR));
  zol::SetWallClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4)); });
  // A message would wait for an answer nobody gives: a panel that reports anything is a fault here.
  zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) -> int {
    std::fprintf(stderr, "displays_bench: unexpected message: %s\n", qPrintable(Text));
    std::exit(1);
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Paint of the valves reference panel (valves, three-way valves, pumps, heating coils, cylinders,
// pneumatic directional valves) repeated to 500 elements at 720 x 820 during a run, the part of
// it spent evaluating properties, and 500 directional valves alone (library pictures).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QStringList>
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

// A block whose window holds Lines repeated in order until there are 500 elements, with a run
// started.
struct TPanel {
  zol::TForm1 Block;
  std::array<unsigned char, 500> Inputs{};
  std::array<unsigned char, 500> Outputs{};

  explicit TPanel(const QStringList& Lines) {
    for (int K = 0; Block.Elements.size() < ElementCount; ++K) {
      zol::CreateElementFromLine(Lines[K % Lines.size()], Block.Elements, &Block, &Block.Variables);
    }
    Block.Window()->resize(720, 820);
    Block.InitSimulationDLL2(0.05L, Inputs.data(), Outputs.data());
  }
};

// The element lines of the reference panel.
QStringList PanelLines() {
  zol::TForm1 Reader;
  zol::TBlockSettings Settings = zol::BlockSettingsOf(Reader);
  zol::TElementList Loaded;
  const QString File = QStringLiteral(ZOL_EXAMPLES_DIR "/valves.zol");
  if (!zol::LoadZolFile(File, Settings, Loaded, &Reader, &Reader.Variables) || Loaded.empty()) {
    throw std::runtime_error("the reference panel does not load");
  }
  QStringList Lines;
  for (const auto& Element : Loaded) Lines << Element->GetLineForm();
  return Lines;
}

void PaintFrames(benchmark::State& State, TPanel& Panel) {
  long double T = 0;
  for (auto _ : State) {
    T += 0.05L;
    Panel.Block.Variables[zol::VariableTable::Time] = T;
    benchmark::DoNotOptimize(Panel.Block.RenderOffscreen().constBits());
  }
  State.counters["elements"] = static_cast<double>(Panel.Block.Elements.size());
}

// Every colour and number-or-expression property of the panel's elements once, as a frame
// evaluates them.
void EvaluateFrames(benchmark::State& State, TPanel& Panel) {
  std::vector<std::pair<const zol::TGraph*, int>> Evaluated;
  for (const auto& Element : Panel.Block.Elements) {
    Evaluated.emplace_back(Element.get(), zol::PropRGBStroke);
    Evaluated.emplace_back(Element.get(), zol::PropRGBFill);
    const auto& Own = Element->TypeInfo().Own;
    for (std::size_t I = 0; I < Own.size(); ++I) {
      const zol::TPropKind Kind = Own[I].Kind;
      if (Kind == zol::TPropKind::IE || Kind == zol::TPropKind::E || Kind == zol::TPropKind::IN ||
          Kind == zol::TPropKind::C || (Kind == zol::TPropKind::T && Own[I].Button == zol::TValueButton::Color)) {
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

void BM_PaintValvesPanel500(benchmark::State& State) {
  TPanel Panel(PanelLines());
  PaintFrames(State, Panel);
}

void BM_EvaluateValvesPanel500(benchmark::State& State) {
  TPanel Panel(PanelLines());
  EvaluateFrames(State, Panel);
}

// 500 directional valves switching with the time: the pictures come from the library once and
// are drawn (transparent) at every frame.
void BM_Paint500DirectionalValves(benchmark::State& State) {
  TPanel Panel({QStringLiteral("3/2-VALVE\t0\t16777215\t1\t-1\t0\t0\t\t20\t100\t120\t27\t5.0\t5+5*SIN(I54)\t0"),
                QStringLiteral("5/2-VALVE\t0\t16777215\t1\t-1\t0\t0\t\t300\t300\t120\t27\t5.0\t5+5*COS(I54)\t1")});
  PaintFrames(State, Panel);
}

BENCHMARK(BM_PaintValvesPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateValvesPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint500DirectionalValves)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  zol::SetBitmapLibraryFolder(QStringLiteral(ZOL_BIN_DIR));
  // A message would wait for an answer nobody gives: a panel that reports anything is a fault here.
  zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) -> int {
    std::fprintf(stderr, "valves_bench: unexpected message: %s\n", qPrintable(Text));
    std::exit(1);
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Paint of the process-symbol reference panels (vessels and pipes; conveyors, drives and
// instrument tags) repeated to 500 elements at 640 x 480 during a run, the part of it spent
// evaluating properties, and a flowing pipe against filled rectangles.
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

// A block whose window holds Lines repeated in order until there are 500 elements, 640 x 480,
// with a run started so that the moving symbols step at every paint they are due.
struct TPanel {
  zol::TForm1 Block;
  std::array<unsigned char, 500> Inputs{};
  std::array<unsigned char, 500> Outputs{};

  explicit TPanel(const QStringList& Lines) {
    for (int K = 0; Block.Elements.size() < ElementCount; ++K) {
      zol::CreateElementFromLine(Lines[K % Lines.size()], Block.Elements, &Block, &Block.Variables);
    }
    Block.Window()->resize(640, 480);
    Block.InitSimulationDLL2(0.05L, Inputs.data(), Outputs.data());
  }
};

// The element lines of an example panel.
QStringList PanelLines(const char* Name) {
  zol::TForm1 Reader;
  zol::TBlockSettings Settings = zol::BlockSettingsOf(Reader);
  zol::TElementList Loaded;
  const QString File = QStringLiteral(ZOL_EXAMPLES_DIR "/") + QString::fromLatin1(Name);
  if (!zol::LoadZolFile(File, Settings, Loaded, &Reader, &Reader.Variables) || Loaded.empty()) {
    throw std::runtime_error("an example panel does not load");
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

void BM_PaintVesselsPanel500(benchmark::State& State) {
  TPanel Panel(PanelLines("vessels.zol"));
  PaintFrames(State, Panel);
}

void BM_EvaluateVesselsPanel500(benchmark::State& State) {
  TPanel Panel(PanelLines("vessels.zol"));
  EvaluateFrames(State, Panel);
}

void BM_PaintConveyorsPanel500(benchmark::State& State) {
  TPanel Panel(PanelLines("conveyors.zol"));
  PaintFrames(State, Panel);
}

void BM_EvaluateConveyorsPanel500(benchmark::State& State) {
  TPanel Panel(PanelLines("conveyors.zol"));
  EvaluateFrames(State, Panel);
}

// 500 pipes of 120 x 9 with a moving pattern, stepping at every frame, against 500 filled
// rectangles of the same size: the pattern brush should cost no more than a few rectangles.
void BM_Paint500FlowingPipes(benchmark::State& State) {
  TPanel Panel({QStringLiteral("HPIPE\t0\t16760445\t1\t-1\t0\t0\t\t20\t100\t120\t9\t-1\t0\t0\t1\t1\t0\t16760445"),
                QStringLiteral("HPIPE\t0\t16760445\t1\t-1\t0\t0\t\t300\t300\t120\t9\t-1\t1\t3\t4\t5\t0\t16760445")});
  PaintFrames(State, Panel);
}

void BM_Paint500FilledRectangles(benchmark::State& State) {
  TPanel Panel({QStringLiteral("RECT\t0\t16760445\t1\t-1\t0\t0\t\t20\t100\t120\t9\t0"),
                QStringLiteral("RECT\t0\t16760445\t1\t-1\t0\t0\t\t300\t300\t120\t9\t0")});
  PaintFrames(State, Panel);
}

// The empty window alone: what every frame costs before the first element.
void BM_PaintEmptyWindow(benchmark::State& State) {
  TPanel Panel({QStringLiteral("SEPARATOR\t255\t16777215\t1\t-1\t0\t0\t===")});
  PaintFrames(State, Panel);
}

BENCHMARK(BM_PaintVesselsPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateVesselsPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintConveyorsPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateConveyorsPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint500FlowingPipes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint500FilledRectangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintEmptyWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  zol::SetBitmapLibraryFolder(QStringLiteral(ZOL_BIN_DIR));
  // A message would wait for an answer nobody gives: a panel that reports anything is a fault here.
  zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) -> int {
    std::fprintf(stderr, "vessels_bench: unexpected message: %s\n", qPrintable(Text));
    std::exit(1);
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

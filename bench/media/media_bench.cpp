// Paint of the media reference panel (the 21 ready-made animations, pictures chosen by signals,
// colour fills, two clips and a sound) repeated to 500 elements at 640 x 480 during a run, the
// part of it spent evaluating properties, 500 running animations, and a clip's frames chosen
// by a signal out of order.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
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
#include "platform/soundoutput.h"
#include "platform/videoclip.h"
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
  // The first paints load each slot's picture once; a run keeps them.
  for (int I = 0; I < 12; ++I) Panel.Block.RenderOffscreen();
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

void BM_PaintMediaPanel500(benchmark::State& State) {
  TPanel Panel(PanelLines("media.zol"));
  PaintFrames(State, Panel);
}

void BM_EvaluateMediaPanel500(benchmark::State& State) {
  TPanel Panel(PanelLines("media.zol"));
  EvaluateFrames(State, Panel);
}

// 500 agitators with motor stepping at every paint (no delay): a library picture per slot, kept
// while the names stay.
void BM_Paint500RunningAnimations(benchmark::State& State) {
  TPanel Panel(
      {QStringLiteral("BMPSEQ\t0\t16777215\t1\t-1\t0\t0\t\t40\t102\t27\t92\t0\t8\t100\t101\t102\t103\t104"
                      "\t105\t106\t107\t*.BMP\t*.BMP\t1\t0\t1\t0")});
  PaintFrames(State, Panel);
}

// A 40 x 40 clip of 8 frames, its frame chosen out of order at every call (cached after the first
// pass), and the same clip opened anew (header, index and first frame) at every call.
void BM_ClipFrameByIndex(benchmark::State& State) {
  zol::TVideoClip Clip;
  if (!Clip.OpenFile(QStringLiteral(ZOL_EXAMPLES_DIR "/media/fan.avi"))) throw std::runtime_error("no clip");
  int K = 0;
  for (auto _ : State) {
    K = (K + 5) % 8;
    benchmark::DoNotOptimize(Clip.Frame(K).constBits());
  }
}

void BM_ClipOpen(benchmark::State& State) {
  for (auto _ : State) {
    zol::TVideoClip Clip;
    benchmark::DoNotOptimize(Clip.OpenFile(QStringLiteral(ZOL_EXAMPLES_DIR "/media/fan.avi")));
  }
}

// No audio device is needed to measure painting: the sound output only records.
class TSilentOutput : public zol::TSoundOutput {
 public:
  bool IsPlaying() const override { return false; }
  bool Play(const QString&, std::uint64_t) override { return true; }
  void Stop(std::uint64_t) override {}
};

BENCHMARK(BM_PaintMediaPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateMediaPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint500RunningAnimations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipFrameByIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  // The panel names its clip and sound relative to the source tree.
  QDir::setCurrent(QStringLiteral(ZOL_SOURCE_DIR));
  zol::SetBitmapLibraryFolder(QStringLiteral(ZOL_BIN_DIR));
  static TSilentOutput Silent;
  zol::SetSoundOutput(&Silent);
  // A message would wait for an answer nobody gives: a panel that reports anything is a fault here.
  zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) -> int {
    std::fprintf(stderr, "media_bench: unexpected message: %s\n", qPrintable(Text));
    std::exit(1);
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

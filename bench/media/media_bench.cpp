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

#include "panelbench.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "platform/bmplibrary.h"
#include "platform/dialogs.h"
#include "platform/soundoutput.h"
#include "platform/videoclip.h"
#include "runtime/form1.h"

namespace {

using namespace zol::bench;

// The first paints load each slot's picture once; a run keeps them.
void WarmUp(TRepeatedPanel& Panel) {
  for (int I = 0; I < 12; ++I) Panel.Block.RenderOffscreen();
}

void BM_PaintMediaPanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("media.zol"));
  WarmUp(Panel);
  PaintFrames(State, Panel);
}

void BM_EvaluateMediaPanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("media.zol"));
  EvaluateFrames(State, Panel, Numbers | Inputs | Colours);
}

// 500 agitators with motor stepping at every paint (no delay): a library picture per slot, kept
// while the names stay.
void BM_Paint500RunningAnimations(benchmark::State& State) {
  TRepeatedPanel Panel(
      {QStringLiteral("BMPSEQ\t0\t16777215\t1\t-1\t0\t0\t\t40\t102\t27\t92\t0\t8\t100\t101\t102\t103\t104"
                      "\t105\t106\t107\t*.BMP\t*.BMP\t1\t0\t1\t0")});
  WarmUp(Panel);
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
  return RunBenchmarks(argc, argv, [] {
    // The panel names its clip and sound relative to the source tree.
    QDir::setCurrent(QStringLiteral(ZOL_SOURCE_DIR));
    static TSilentOutput Silent;
    zol::SetSoundOutput(&Silent);
  });
}

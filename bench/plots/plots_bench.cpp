// Plots: the reference panel repeated to 500 elements (paint per frame and the part of it spent
// evaluating properties), the paint of one plot holding 1 000 against 1 000 000 points, the cost
// of recording a point, and the memory a 10 000 000-step run of one plot holds.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "elements/plots.h"
#include "panelbench.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "platform/bmplibrary.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "runtime/form1.h"

namespace {

constexpr int ElementCount = 500;
constexpr int Own = zol::CommonPropCount;

// A block holding the reference panel's elements, repeated in order until there are 500, its
// window sized as the file asks, and a run of 200 steps behind it (so every plot holds points).
struct TReferencePanel {
  zol::TForm1 Block;
  std::array<unsigned char, 500> Inputs{};
  std::array<unsigned char, 500> Outputs{};

  TReferencePanel() {
    zol::TBlockSettings Settings = zol::BlockSettingsOf(Block);
    zol::TElementList Loaded;
    if (!zol::LoadZolFile(QStringLiteral(ZOL_EXAMPLES_DIR "/plots.zol"), Settings, Loaded, &Block, &Block.Variables) ||
        Loaded.empty()) {
      throw std::runtime_error("plots.zol does not load");
    }
    zol::ApplyBlockSettings(Block, Settings, zol::TSettingsSource::ZolFile);
    for (std::size_t K = 0; Block.Elements.size() < ElementCount; ++K) {
      zol::CreateElementFromLine(Loaded[K % Loaded.size()]->GetLineForm(), Block.Elements, &Block, &Block.Variables);
    }
    Block.InitSimulationDLL2(1.0L, Inputs.data(), Outputs.data());
    for (int Step = 1; Step <= 200; ++Step) Block.SimulateDLL(Step, Inputs.data(), Outputs.data());
  }
};

void BM_PaintReferencePanel500(benchmark::State& State) {
  TReferencePanel Panel;
  for (auto _ : State) benchmark::DoNotOptimize(Panel.Block.RenderOffscreen().constBits());
  State.counters["elements"] = static_cast<double>(Panel.Block.Elements.size());
}

// What a paint evaluates, alone: every colour and every number-or-expression property of the
// same 500 elements once per frame.
void BM_EvaluateReferencePanel500(benchmark::State& State) {
  TReferencePanel Panel;
  zol::bench::EvaluateFrames(State, Panel.Block, zol::bench::Numbers);
}

// One plot of 600 × 400 pixels (linear or logarithmic amplitude) in a 750 × 500 window holding N points of a noisy
// signal; the paint is the whole diagram (axes, grid, curve, frame) as the window draws it.
void BM_PaintPlot(benchmark::State& State) {
  zol::TForm1 Block;
  zol::VariableTable& Vars = Block.Variables;
  zol::TYTPlotGraph Plot(&Block, &Vars);
  for (const auto& [Index, Text] : std::initializer_list<std::pair<int, const char*>>{
           {Own + 0, "0"}, {Own + 1, "500"}, {Own + 2, "750"}, {Own + 3, "500"}, {Own + 17, "1"}}) {
    Plot.SetPropText(Index, QString::fromLatin1(Text));
  }
  const auto N = static_cast<std::size_t>(State.range(0));
  const bool Log = State.range(1) == 1;
  if (Log) Plot.SetPropText(Own + 9, QStringLiteral("1"));
  for (std::size_t I = 0; I < N; ++I) {
    const double T = 10.0 * I / (N - 1);
    const double Y = std::sin(T * 3) + 0.3 * std::sin(T * 517.0) + 0.05 * std::sin(T * 99991.0);
    Vars[1] = Log ? std::pow(10.0, 2 * Y) : Y;
    Plot.UpdateInput(T);
  }
  QImage Image(750, 500, QImage::Format_RGB32);
  // Third argument 1: the diagram's width changes before every paint, so nothing drawn before can
  // be reused (the paint after a range change).
  const bool Cold = State.range(2) == 1;
  bool Narrow = false;
  for (auto _ : State) {
    if (Cold) Plot.SetPropText(Own + 2, (Narrow = !Narrow) ? QStringLiteral("749") : QStringLiteral("750"));
    Image.fill(Qt::white);
    zol::TCanvas Canvas(&Image);
    Plot.DrawElement(Canvas);
    benchmark::ClobberMemory();
  }
  State.counters["points"] = static_cast<double>(Plot.Recording().Size());
}

// Recording one point: the input read, the two stores, the running extremes.
void BM_RecordPoint(benchmark::State& State) {
  zol::VariableTable Vars;
  zol::TYTPlotGraph Plot(nullptr, &Vars);
  long double T = 0;
  for (auto _ : State) {
    if (Plot.Recording().Size() >= 50000000) {
      State.PauseTiming();
      Plot.ResetData();
      State.ResumeTiming();
    }
    T += 0.001L;
    Vars[1] = T;
    Plot.UpdateInput(T);
  }
  State.SetItemsProcessed(State.iterations());
}

// Writing a recording of a million points in the text form and as CSV.
void BM_WriteRecording(benchmark::State& State) {
  zol::TForm1 Block;
  zol::TYTPlotGraph Plot(&Block, &Block.Variables);
  for (int I = 0; I < 1000000; ++I) {
    Block.Variables[1] = std::sin(I * 1e-3);
    Plot.UpdateInput(I * 1e-3L);
  }
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("lauf"));
  for (auto _ : State) {
    if (!Plot.WriteRecording(File, State.range(0) == 1)) State.SkipWithError("cannot write");
  }
  State.SetItemsProcessed(State.iterations() * 1000000);
}

BENCHMARK(BM_PaintReferencePanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateReferencePanel500)->Unit(benchmark::kMicrosecond);
// Arguments: points, logarithmic amplitude axis, a new mapping at every paint.
BENCHMARK(BM_PaintPlot)
    ->Args({1000, 0, 0})
    ->Args({1000000, 0, 0})
    ->Args({1000000, 0, 1})
    ->Args({1000, 1, 0})
    ->Args({1000000, 1, 0})
    ->Args({1000000, 1, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordPoint);
BENCHMARK(BM_WriteRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

long PeakRssKiB() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return Usage.ru_maxrss;
}

// A run of 10 000 000 steps of one plot, before any benchmark has grown the process: how much the
// peak resident memory grows per recorded point.
void ReportMemoryOfALongRun() {
  constexpr long Steps = 10000000;
  const long Before = PeakRssKiB();
  zol::VariableTable Vars;
  zol::TYTPlotGraph Plot(nullptr, &Vars);
  for (long Step = 0; Step < Steps; ++Step) {
    Vars[1] = std::sin(Step * 1e-3);
    Plot.UpdateInput(Step * 1e-3L);
  }
  const long After = PeakRssKiB();
  std::printf(
      "10 000 000-step run of one YTPLOT: %zu points, peak RSS +%ld KiB = %.2f bytes per point "
      "(blocks hold %.2f bytes per point)\n",
      Plot.Recording().Size(), After - Before, (After - Before) * 1024.0 / Steps,
      static_cast<double>(Plot.Recording().MemoryBytes()) / Steps);
}

}  // namespace

int main(int argc, char** argv) { return zol::bench::RunBenchmarks(argc, argv, ReportMemoryOfALongRun); }

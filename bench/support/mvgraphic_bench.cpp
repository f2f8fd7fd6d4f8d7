// Cost of large curves: a 1 000 000-point curve into a 600-pixel-wide plot against a 1 000-point
// curve (the reduction per pixel column should keep the ratio small), and the full diagram.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "support/mvgraphic.h"

namespace {

// Builds a noisy test signal as float time and value arrays and times drawing it through
// TMVGraphic onto a 750 x 500 bitmap. CurveOnly sets the plot area and ranges once, then repeats
// only DrawCurve. WholeDiagram rebuilds the graphic on every iteration and runs the full sequence
// of setup, axes, grid, curve and frame. Each benchmark builds its signal once before timing and
// only reads it afterwards.
struct TSignal {
  std::vector<float> T, Y;
};

TSignal MakeSignal(std::size_t N) {
  TSignal S;
  S.T.resize(N), S.Y.resize(N);
  for (std::size_t I = 0; I < N; ++I) {
    // Times are spread evenly from 0 to exactly 10; with N = 1000 the samples sit 10/999 apart.
    const double T = 10.0 * I / (N - 1);
    S.T[I] = static_cast<float>(T);
    S.Y[I] = static_cast<float>(std::sin(T * 3) + 0.3 * std::sin(T * 517.0) + 0.05 * std::sin(T * 99991.0));
  }
  return S;
}

void CurveOnly(benchmark::State& State) {
  const TSignal S = MakeSignal(static_cast<std::size_t>(State.range(0)));
  zol::TBitmap Image(750, 500);
  zol::TCanvas& Canvas = Image.Canvas();
  zol::TMVGraphic G(Canvas, QRect(0, 0, 750, 500));
  G.SetPlotArea(0.15, 0.2, 0.8, 0.75, true);  // 600 pixels wide
  G.NiceRangeX(0, 10);
  G.NiceRangeY(-1.5, 1.5);
  for (auto _ : State) {
    G.DrawCurve(std::span<const float>(S.T), std::span<const float>(S.Y));
    benchmark::ClobberMemory();
  }
  // Items are points, so the rates of the 1 000 and 1 000 000 runs compare per point.
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(CurveOnly)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void WholeDiagram(benchmark::State& State) {
  const TSignal S = MakeSignal(static_cast<std::size_t>(State.range(0)));
  zol::TBitmap Image(750, 500);
  zol::TCanvas& Canvas = Image.Canvas();
  for (auto _ : State) {
    // The graphic is built inside the loop, so each iteration times its construction and range
    // setup along with the drawing.
    zol::TMVGraphic G(Canvas, QRect(0, 0, 750, 500));
    G.SetMinFont(7);
    G.SetPlotArea(0.15, 0.2, 0.8, 0.75, true);
    G.RangeFromDataX(std::span<const float>(S.T));
    G.NiceRangeY(-1.5, 1.5);
    G.DrawXAxis(QStringLiteral("t"));
    G.DrawYAxis(QStringLiteral("y"));
    G.DrawGrid();
    G.DrawCurve(std::span<const float>(S.T), std::span<const float>(S.Y));
    G.DrawPlotFrame(1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(WholeDiagram)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The platform must be set before QApplication is constructed, so no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

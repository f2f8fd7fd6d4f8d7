// 10 000 mixed primitives on an 800 × 600 image, once through TCanvas and once as the same
// drawing with bare QPainter calls; the ratio of the two is the canvas layer's own overhead.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace {

using zol::TCanvas;
using zol::TColorRef;

// The kinds a primitive can be; both benchmarks switch over all nine, so a new kind needs a case
// in each of them.
enum class TKind { Rectangle, FillRect, Ellipse, Line, Polyline, Polygon, Text, Pie, RoundRect };

// One drawing call's inputs: X, Y, W, H give the bounding box, and Points gives the four corners
// that Polyline and Polygon use.
struct TPrimitive {
  TKind Kind;
  int X, Y, W, H;
  TColorRef PenColor, BrushColor;
  std::array<QPoint, 4> Points;
};

// The mix an animation window paints: mostly boxes and lines, some text, a few round shapes.
const std::vector<TPrimitive>& Primitives() {
  // Built once on first use from a fixed seed, so every iteration of both benchmarks draws the
  // identical 10 000 primitives.
  static const std::vector<TPrimitive> List = [] {
    std::mt19937 Random(435);
    // Duplicates in the mix weight a uniform pick: Rectangle, Line and Text each get 2 of 12
    // draws, the other kinds 1 of 12.
    const TKind Mix[] = {TKind::Rectangle, TKind::Rectangle, TKind::FillRect, TKind::Ellipse,
                         TKind::Line,      TKind::Line,      TKind::Polyline, TKind::Polygon,
                         TKind::Text,      TKind::Text,      TKind::Pie,      TKind::RoundRect};
    const TColorRef Colours[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0xC0C0C0, 0xFFBE7D, 0x00A000};
    std::vector<TPrimitive> L;
    for (int I = 0; I < 10000; ++I) {
      TPrimitive P{};
      P.Kind = Mix[Random() % std::size(Mix)];
      // X below 740 plus W of at most 59 reaches at most 798 of the 800 columns; Y below 540 plus
      // H of at most 59 reaches at most 598 of the 600 rows.
      P.X = static_cast<int>(Random() % 740);
      P.Y = static_cast<int>(Random() % 540);
      P.W = 5 + static_cast<int>(Random() % 55);
      P.H = 5 + static_cast<int>(Random() % 55);
      P.PenColor = Colours[Random() % std::size(Colours)];
      P.BrushColor = Colours[Random() % std::size(Colours)];
      // Each corner lies 0 to 59 pixels right of and below (X, Y).
      for (QPoint& Q : P.Points)
        Q = QPoint(P.X + static_cast<int>(Random() % 60), P.Y + static_cast<int>(Random() % 60));
      L.push_back(P);
    }
    return L;
  }();
  return List;
}

QColor Rgb(TColorRef C) { return zol::ColorRefToQColor(C); }

void BM_TCanvas(benchmark::State& State) {
  QImage Image(800, 600, QImage::Format_RGB32);
  const QString Caption = QStringLiteral("Tank 1: 42.5");
  for (auto _ : State) {
    // Clearing first makes every pass start from the same white image.
    Image.fill(Qt::white);
    // The canvas is built inside the loop, so its setup is timed, just as the QPainter is in the
    // bare benchmark.
    TCanvas C(&Image);
    C.Font.Name = "Arial";
    C.Font.Size = 10;
    C.BkMode = zol::bkTransparent;
    for (const TPrimitive& P : Primitives()) {
      C.Pen.Color = P.PenColor;
      C.Brush.Color = P.BrushColor;
      switch (P.Kind) {
        case TKind::Rectangle:
          C.Rectangle(P.X, P.Y, P.X + P.W, P.Y + P.H);
          break;
        case TKind::FillRect:
          C.FillRect(zol::Rect(P.X, P.Y, P.X + P.W, P.Y + P.H));
          break;
        case TKind::Ellipse:
          C.Ellipse(P.X, P.Y, P.X + P.W, P.Y + P.H);
          break;
        case TKind::Line:
          C.MoveTo(P.X, P.Y);
          C.LineTo(P.X + P.W, P.Y + P.H);
          break;
        case TKind::Polyline:
          C.Polyline(P.Points);
          break;
        case TKind::Polygon:
          C.Polygon(P.Points);
          break;
        case TKind::Text:
          C.Font.Color = P.PenColor;
          C.TextOut(P.X, P.Y, Caption);
          break;
        case TKind::Pie:
          C.Pie(P.X, P.Y, P.X + P.W, P.Y + P.H, P.X + P.W, P.Y, P.X, P.Y);
          break;
        case TKind::RoundRect:
          C.RoundRect(P.X, P.Y, P.X + P.W, P.Y + P.H, 20, 20);
          break;
      }
    }
    // Drawing ends here, before the image's bits are handed over, mirroring Qp.end() in the bare
    // benchmark.
    C.Release();
    benchmark::DoNotOptimize(Image.constBits());
  }
  // Items are primitives, so the reported rate is primitives per second.
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(Primitives().size()));
}

void BM_BareQPainter(benchmark::State& State) {
  QImage Image(800, 600, QImage::Format_RGB32);
  const QString Caption = QStringLiteral("Tank 1: 42.5");
  // The font is prepared once outside the loop, so only the drawing is timed.
  QFont Font("Arial");
  Font.setPixelSize(13);
  Font.setStyleStrategy(QFont::NoAntialias);
  Font.setKerning(false);
  Font.setHintingPreference(QFont::PreferFullHinting);
  // drawText takes a baseline point, so adding the ascent places the text's top at P.Y.
  const int Ascent = QFontMetrics(Font).ascent();
  for (auto _ : State) {
    Image.fill(Qt::white);
    QPainter Qp(&Image);
    Qp.setFont(Font);
    for (const TPrimitive& P : Primitives()) {
      switch (P.Kind) {
        case TKind::Rectangle:
          Qp.setPen(Rgb(P.PenColor));
          Qp.setBrush(Rgb(P.BrushColor));
          // With a one-pixel pen, drawRect covers one more pixel than the rectangle's width: W 10
          // becomes width 9, and the outline spans columns X to X+9, ten pixels.
          Qp.drawRect(QRect(P.X, P.Y, P.W - 1, P.H - 1));
          break;
        case TKind::FillRect:
          // fillRect covers exactly W by H pixels, so nothing is subtracted here.
          Qp.fillRect(QRect(P.X, P.Y, P.W, P.H), Rgb(P.BrushColor));
          break;
        case TKind::Ellipse:
          Qp.setPen(Rgb(P.PenColor));
          Qp.setBrush(Rgb(P.BrushColor));
          Qp.drawEllipse(QRectF(P.X, P.Y, P.W - 1, P.H - 1));
          break;
        case TKind::Line:
          Qp.setPen(Rgb(P.PenColor));
          Qp.drawLine(QPoint(P.X, P.Y), QPoint(P.X + P.W, P.Y + P.H));
          break;
        case TKind::Polyline:
          Qp.setPen(Rgb(P.PenColor));
          Qp.drawPolyline(P.Points.data(), 4);
          break;
        case TKind::Polygon:
          Qp.setPen(Rgb(P.PenColor));
          Qp.setBrush(Rgb(P.BrushColor));
          Qp.drawPolygon(P.Points.data(), 4, Qt::OddEvenFill);
          break;
        case TKind::Text:
          Qp.setPen(Rgb(P.PenColor));
          Qp.drawText(QPoint(P.X, P.Y + Ascent), Caption);
          break;
        case TKind::Pie:
          Qp.setPen(Rgb(P.PenColor));
          Qp.setBrush(Rgb(P.BrushColor));
          // Angles are in sixteenths of a degree: 180 * 16 is a half turn, counter-clockwise from
          // the 3 o'clock direction to 9 o'clock.
          Qp.drawPie(QRectF(P.X, P.Y, P.W - 1, P.H - 1), 0, 180 * 16);
          break;
        case TKind::RoundRect:
          Qp.setPen(Rgb(P.PenColor));
          Qp.setBrush(Rgb(P.BrushColor));
          // Radii of 10 pixels, half of the 20 passed to the canvas RoundRect call.
          Qp.drawRoundedRect(QRectF(P.X, P.Y, P.W - 1, P.H - 1), 10, 10);
          break;
      }
    }
    Qp.end();
    benchmark::DoNotOptimize(Image.constBits());
  }
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(Primitives().size()));
}

// MinTime(2.0) runs each benchmark for at least two seconds and appends "/min_time:2.000" to its
// name, which Finalize looks up.
BENCHMARK(BM_TCanvas)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareQPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the usual table, then the CPU time per primitive of each run and the ratio (CPU time,
// because the machine may be shared and wall time then counts other programs too).
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  // Only RT_Iteration runs are recorded, so aggregates are skipped. The adjusted CPU time is in
  // milliseconds, the unit set at registration: 20 ms × 1e6 / 10 000 primitives gives 2000 ns.
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs)
      if (R.run_type == Run::RT_Iteration)
        NsPerPrimitive[R.benchmark_name()] =
            R.GetAdjustedCPUTime() * 1e6 / static_cast<double>(Primitives().size());  // ms → ns
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // These lookups must match the registered names exactly. If either name is missing, or the
    // bare time is zero, no ratio is printed.
    const auto Canvas = NsPerPrimitive.find("BM_TCanvas/min_time:2.000");
    const auto Bare = NsPerPrimitive.find("BM_BareQPainter/min_time:2.000");
    for (const auto& [Name, Ns] : NsPerPrimitive) std::printf("%-36s %8.1f ns per primitive (CPU)\n", Name.c_str(), Ns);
    if (Canvas != NsPerPrimitive.end() && Bare != NsPerPrimitive.end() && Bare->second > 0)
      std::printf("TCanvas / bare QPainter: %.2f (goal: at most 1.30)\n", Canvas->second / Bare->second);
  }

 private:
  std::map<std::string, double> NsPerPrimitive;
};

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform is set before QGuiApplication is constructed, so no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  // The custom reporter takes the place of the default console output.
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return 0;
}

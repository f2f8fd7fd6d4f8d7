#include "support/mvgraphic.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <random>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace zol {
namespace {

constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Black = 0;
constexpr TColorRef Red = RGBToColorRef(255, 0, 0);

// A white picture with a helper mapped onto all of it.
class DiagramTest : public ::testing::Test {
 protected:
  explicit DiagramTest(int W = 600, int H = 400) : Picture(W, H), G(Picture.Canvas(), QRect(0, 0, W, H)) {}

  TCanvas& Canvas() { return Picture.Canvas(); }
  TColorRef Pixel(int X, int Y) { return Canvas().GetPixel(X, Y); }
  // Pixels of a colour inside a rectangle (edges included).
  int Count(const TPixelRect& R, TColorRef C) {
    int N = 0;
    for (int Y = R.Top; Y <= R.Bottom; ++Y)
      for (int X = R.Left; X <= R.Right; ++X) N += Pixel(X, Y) == C;
    return N;
  }
  int CountNot(const TPixelRect& R, TColorRef C) {
    return (R.Right - R.Left + 1) * (R.Bottom - R.Top + 1) - Count(R, C);
  }

  TBitmap Picture;
  TMVGraphic G;
};

// Writes a sample diagram for a look by eye when ZOL_PLOT_PNG names a file.
TEST_F(DiagramTest, SampleDiagram) {
  const QByteArray Target = qgetenv("ZOL_PLOT_PNG");
  G.SetMinFont(7);
  G.SetPlotArea(0.15, 0.2, 0.8, 0.75, true);
  std::vector<float> T, Y, Y2;
  for (int I = 0; I <= 2000; ++I) {
    T.push_back(I * 0.01f);
    Y.push_back(static_cast<float>(1.5 * std::sin(I * 0.01 * 1.3) * std::exp(-I * 0.0004) + 0.2));
    Y2.push_back(static_cast<float>(0.8 * std::cos(I * 0.01 * 0.7)));
  }
  G.RangeFromDataX(std::span<const float>(T));
  G.NiceRangeY(-1.35, 1.7);
  G.DrawXAxis(QStringLiteral("t [s]"));
  G.DrawYAxis(QStringLiteral("y"));
  G.DrawGrid();
  Canvas().Pen.Color = Red;
  G.DrawCurve(std::span<const float>(T), std::span<const float>(Y));
  Canvas().Pen.Color = RGBToColorRef(0, 0, 160);
  G.DashPattern = 2;
  G.DrawCurve(std::span<const float>(T), std::span<const float>(Y2));
  G.DashPattern = 0;
  G.DrawPlotFrame(1);
  EXPECT_EQ(Canvas().Pen.Color, RGBToColorRef(0, 0, 160));  // the helper leaves the pen as it was
  if (!Target.isEmpty()) {
    EXPECT_TRUE(Picture.Image().save(QString::fromLocal8Bit(Target)));
  }
}

// More looks by eye (ZOL_PLOT_PNG set): large numbers with a grid of crosses, a logarithmic axis
// with dots, a fixed range and small values with their exponent factors.
TEST(DiagramSamples, ExponentLogAndFixedRanges) {
  const QString Target = QString::fromLocal8Bit(qgetenv("ZOL_PLOT_PNG"));
  TBitmap Picture(1200, 800);
  TCanvas& C = Picture.Canvas();
  std::vector<double> T, Y;
  for (int I = 0; I <= 400; ++I) T.push_back(I * 50.0), Y.push_back(1e-4 * (1.5 + std::sin(I * 0.05)));
  std::vector<double> F, A;
  for (int I = 0; I <= 400; ++I)
    F.push_back(std::pow(10.0, -1 + I * 0.01)), A.push_back(1 / std::sqrt(1 + std::pow(F.back(), 4)));
  struct Panel {
    QRect Area;
    int Grid;
    bool Log;
  };
  for (const Panel& P : {Panel{QRect(0, 0, 600, 400), 2, false}, Panel{QRect(600, 0, 600, 400), 4, true},
                         Panel{QRect(0, 400, 600, 400), 3, false}, Panel{QRect(600, 400, 600, 400), 0, false}}) {
    TMVGraphic G(C, P.Area);
    G.SetMinFont(7);
    G.SetPlotArea(0.15, 0.2, 0.8, 0.75, true);
    G.GridMode = static_cast<std::uint8_t>(P.Grid);
    C.Pen.Color = Red;
    if (P.Log) {
      G.LogX = G.LogY = true;
      G.RangeFromDataX(std::span<const double>(F));
      G.NiceRangeY(1e-4, 1.2);
      G.DrawXAxis(QStringLiteral("f [Hz]"));
      G.DrawYAxis(QStringLiteral("|H|"));
      G.DrawGrid();
      G.DrawCurve(std::span<const double>(F), std::span<const double>(A));
    } else if (P.Area.top() == 0) {
      G.RangeFromDataX(std::span<const double>(T));
      G.NiceRangeY(0, 3e-4);
      G.DrawXAxis(QStringLiteral("t [ms]"));
      G.DrawYAxis(QStringLiteral("p"));
      G.DrawGrid();
      G.DrawCurve(std::span<const double>(T), std::span<const double>(Y));
    } else if (P.Grid == 3) {
      G.FixedRangeX(0, 5, 0, 1, 4, false);
      G.FixedRangeY(-1, 1, 0, 0, 4, false);
      G.DrawXAxis(QStringLiteral("x"));
      G.DrawYAxis(QStringLiteral("y"), TMVGraphic::YAxisLeft, 2);
      G.DrawGrid();
    } else {
      G.NiceRangeX(1000, 1001);
      G.NiceRangeY(-2.5e6, 7e6);
      G.DrawXAxis(QStringLiteral("n"));
      G.DrawYAxis(QStringLiteral("Energie"), TMVGraphic::YAxisLeft, 0);
      G.DrawGrid();
    }
    G.DrawPlotFrame(1);
  }
  if (!Target.isEmpty()) {
    EXPECT_TRUE(Picture.Image().save(Target.left(Target.size() - 4) + QStringLiteral("-more.png")));
  }
}

TEST_F(DiagramTest, MapsUnitsToPixels) {
  EXPECT_EQ(G.PixW(), 600);
  EXPECT_EQ(G.PixH(), 400);
  EXPECT_EQ(G.UnitToPixelX(0.5), 300);
  EXPECT_EQ(G.UnitToPixelY(0.25), 300);
  EXPECT_EQ(G.UnitToPixelY(0), 400);
  EXPECT_EQ(G.UnitToPixelX(1e12), 20 * 600);  // clamped to 20 units
  EXPECT_EQ(G.UnitToPixelY(-1e12), 400 + 20 * 400);
  EXPECT_EQ(G.UnitToPixelX(std::nan("")), -20 * 600);
  EXPECT_DOUBLE_EQ(G.PixelToUnitX(150), 0.25);
  EXPECT_DOUBLE_EQ(G.PixelToUnitY(100), 0.75);
  EXPECT_FALSE(G.OnPrinter());
  EXPECT_FALSE(G.ClipOn);
  EXPECT_EQ(G.ClipRect.Right, 599);

  // Data through the axis scales: the plotting area holds the axis range.
  G.SetPlotArea(0.1, 0.2, 0.8, 0.5, false);
  G.FixedRangeX(-10, 10);
  G.FixedRangeY(0, 100);
  EXPECT_DOUBLE_EQ(G.DataToUnitX(-10), 0.1);
  EXPECT_DOUBLE_EQ(G.DataToUnitX(10), 0.9);
  EXPECT_DOUBLE_EQ(G.DataToUnitY(50), 0.45);
  EXPECT_NEAR(G.UnitToDataY(0.45), 50, 1e-12);
  EXPECT_EQ(G.DataToPixelX(0), 300);
  EXPECT_EQ(G.DataToPixelY(100), 400 - 280);
  EXPECT_NEAR(G.PixelToDataX(300), 0, 1e-12);

  // An area away from the canvas origin moves everything with it.
  G.MapToCanvas(Canvas(), QRect(100, 50, 200, 100));
  EXPECT_EQ(G.UnitToPixelX(0), 100);
  EXPECT_EQ(G.UnitToPixelY(0), 150);
  EXPECT_EQ(G.UnitToPixelX(1), 300);
}

TEST_F(DiagramTest, FontsFollowThePlottingWidth) {
  G.SetPlotArea(0.15, 0.2, 0.8, 0.75, true);
  // Ten digits span about a seventh of the plotting width.
  const double Digits = G.TextWidth(G.NumberFont, QStringLiteral("1234567890"));
  EXPECT_NEAR(Digits, 0.8 / 7, 0.8 / 7 * 0.15);
  EXPECT_LT(G.ExponentFont, G.NumberFont);
  EXPECT_GT(G.TitleFont, G.NumberFont);
  // A small plot: fonts shrink, down to the minimum when one is set.
  G.SetPlotArea(0.15, 0.2, 0.1, 0.1, true);
  EXPECT_LT(G.NumberFont, 7);
  G.SetMinFont(7);
  G.SetPlotArea(0.15, 0.2, 0.1, 0.1, true);
  EXPECT_EQ(G.NumberFont, 7);
  EXPECT_EQ(G.ExponentFont, 7);
  EXPECT_EQ(G.TitleFont, 7);
}

TEST_F(DiagramTest, RangesThroughTheHelper) {
  G.SetPlotArea(0.15, 0.2, 0.8, 0.75, true);
  // 300 pixels high, labels about 15 pixels: 3 label heights per interval give 7 intervals.
  G.NiceRangeY(0, 1);
  EXPECT_NEAR(G.YScale.Step, 0.2, 1e-12);
  G.MaxIntervalsY = 4;
  G.NiceRangeY(0, 1);
  EXPECT_NEAR(G.YScale.Step, 0.5, 1e-12);
  G.LogY = true;
  G.NiceRangeY(0.5, 2);  // less than a decade: linear
  EXPECT_FALSE(G.YScale.IsLog);
  G.FixedRangeY(1, 1000);  // fixed acts as nice on a log axis
  EXPECT_TRUE(G.YScale.IsLog);
  EXPECT_EQ(G.YScale.AxisMax, 3);
  EXPECT_EQ(G.DataToPixelY(100), G.UnitToPixelY(0.2 + 0.75 * 2 / 3));
  EXPECT_EQ(G.DataToPixelY(-5), G.UnitToPixelY(-100));  // far below, clamped
  const std::vector<float> Identical = {5, 5, 5};
  G.RangeFromDataX(std::span<const float>(Identical));
  EXPECT_EQ(G.XScale.DataMin, 4.75);
  EXPECT_EQ(G.XScale.DataMax, 5.25);
}

// The pixels of the x axis of 0 … Max, bottom placement.
TEST_F(DiagramTest, XAxisTicksLabelsAndExponentFactor) {
  G.SetPlotArea(0.15, 0.2, 0.8, 0.75, true);
  G.NiceRangeY(0, 1);
  auto Draw = [&](double Max) {
    Canvas().Brush.Color = White;
    Canvas().FillRect({0, 0, 600, 400});
    G.NiceRangeX(0, Max);
    G.DrawXAxis(QStringLiteral("t"));
  };
  const TPixelRect P = G.PlotPixels();
  EXPECT_EQ(P.Left, 90);
  EXPECT_EQ(P.Right, 570);
  EXPECT_EQ(P.Bottom, 320);
  Draw(20000);
  EXPECT_EQ(G.XScale.AxisMax, 20000);
  // Axis line over the whole width; a major tick at 10000 of 0.75 · 0.024 units (7.2 px).
  EXPECT_EQ(Count({P.Left, P.Bottom, P.Right, P.Bottom}, Black), P.Right - P.Left + 1);
  const int X10000 = G.DataToPixelX(10000);
  EXPECT_EQ(Pixel(X10000, P.Bottom + 6), Black);
  EXPECT_EQ(Pixel(X10000, P.Bottom + 8), White);
  // The exponent factor " * 10" with a raised 3 fills the corner below the axis end.
  const TPixelRect Corner{P.Right - 25, P.Bottom + 20, P.Right, 399};
  EXPECT_GT(CountNot(Corner, White), 10);
  Draw(20);
  EXPECT_EQ(CountNot(Corner, White), 0);
  // Labels centred under the major ticks: "10" around the tick at 10.
  const int X10 = G.DataToPixelX(10);
  EXPECT_GT(CountNot({X10 - 8, P.Bottom + 9, X10 + 8, P.Bottom + 25}, White), 10);
  EXPECT_EQ(CountNot({X10 - 30, P.Bottom + 9, X10 - 14, P.Bottom + 25}, White), 0);
  // The canvas keeps its own pen, brush and font.
  EXPECT_EQ(Canvas().Pen, TPen());
  EXPECT_EQ(Canvas().Font, TFont());
}

TEST_F(DiagramTest, YAxisLabelsRightAlignedAndTitleBesideTheTopLabel) {
  G.SetPlotArea(0.15, 0.2, 0.8, 0.75, true);
  G.NiceRangeX(0, 1);
  G.NiceRangeY(-0.35, 0.8);
  G.DrawYAxis(QStringLiteral("Amplitude"));
  const TPixelRect P = G.PlotPixels();
  EXPECT_EQ(Count({P.Left, P.Top, P.Left, P.Bottom}, Black), P.Bottom - P.Top + 1);
  // Major ticks point left, 4 · 0.004 · 0.8 units = 7.68 px.
  const int Y0 = G.DataToPixelY(0);
  EXPECT_EQ(Pixel(P.Left - 7, Y0), Black);
  EXPECT_EQ(Pixel(P.Left - 9, Y0), White);
  // Labels end 1.2 major tick lengths (9 px) left of the axis: beside the "0" only its tick.
  EXPECT_EQ(CountNot({P.Left - 8, Y0 - 6, P.Left - 6, Y0 - 1}, White), 0);
  EXPECT_EQ(CountNot({P.Left - 8, Y0 + 1, P.Left - 6, Y0 + 6}, White), 0);
  EXPECT_GT(CountNot({P.Left - 30, Y0 - 6, P.Left - 10, Y0 + 6}, White), 5);
  // The title does not fit left of the labels: it starts 2 pixels from the area's left edge at
  // the height of the top label.
  const int YTop = G.DataToPixelY(G.YScale.LastTick);
  EXPECT_GT(CountNot({2, YTop - 8, 20, YTop + 8}, White), 5);
  EXPECT_EQ(CountNot({0, 0, 1, 399}, White), 0);
}

TEST_F(DiagramTest, GridModes) {
  G.SetPlotArea(0.15, 0.2, 0.8, 0.75, true);
  G.NiceRangeX(0, 10);
  G.NiceRangeY(0, 1);
  G.GridColor = Red;
  const TPixelRect P = G.PlotPixels();
  // x: majors at whole numbers, minor ticks at fifths; y: majors every 0.2, medium ticks halfway,
  // minor ticks every 0.02.
  ASSERT_EQ(G.XScale.Step, 1);
  ASSERT_EQ(G.XScale.Ticks, 5 * 256);
  ASSERT_NEAR(G.YScale.Step, 0.2, 1e-12);
  ASSERT_EQ(G.YScale.Ticks, 10 * 256 + 5);
  const int X5 = G.DataToPixelX(5), Y5 = G.DataToPixelY(0.4), Y55 = G.DataToPixelY(0.5);
  auto Draw = [&](int Mode) {
    Canvas().Brush.Color = White;
    Canvas().FillRect({0, 0, 600, 400});
    G.GridMode = static_cast<std::uint8_t>(Mode);
    G.DrawGrid();
    return Count({0, 0, 599, 399}, Red);
  };
  EXPECT_EQ(Draw(5), 0);
  EXPECT_EQ(Draw(7), 0);
  // 0: solid lines through the inner major ticks, never on the edges.
  EXPECT_GT(Draw(0), 0);
  EXPECT_EQ(Pixel(X5, (P.Top + P.Bottom) / 2), Red);
  EXPECT_EQ(Count({P.Left, P.Top, P.Left, P.Bottom}, Red), 0);
  EXPECT_EQ(Count({P.Left, P.Bottom, P.Right, P.Bottom}, Red), 0);
  EXPECT_EQ(Count({X5, P.Top + 1, X5, P.Bottom - 1}, Red), P.Bottom - P.Top - 1);
  // 1: the same lines dashed, 10 on and 10 off.
  Draw(1);
  EXPECT_EQ(Pixel(P.Left + 5, Y5), Red);
  EXPECT_EQ(Pixel(P.Left + 15, Y5), White);
  EXPECT_EQ(Pixel(P.Left + 25, Y5), Red);
  // 2: crosses at major intersections, dots where medium ticks meet major or medium ones.
  Draw(2);
  EXPECT_EQ(Pixel(X5 - 2, Y5), Red);
  EXPECT_EQ(Pixel(X5 + 2, Y5), Red);
  EXPECT_EQ(Pixel(X5, Y5 - 2), Red);
  EXPECT_EQ(Pixel(X5 - 3, Y5), White);
  EXPECT_EQ(Pixel(X5, Y55), Red);
  EXPECT_EQ(Pixel(X5 + 1, Y55), White);
  EXPECT_EQ(Pixel(X5, G.DataToPixelY(0.42)), White);  // minor: no dot
  EXPECT_EQ(Pixel(G.DataToPixelX(5.2), Y5), White);
  // 3: crosses only.
  Draw(3);
  EXPECT_EQ(Pixel(X5 - 2, Y5), Red);
  EXPECT_EQ(Pixel(X5, Y55), White);
  // 4: a dot at every intersection, minor ones included.
  Draw(4);
  EXPECT_EQ(Pixel(X5, G.DataToPixelY(0.42)), Red);
  EXPECT_EQ(Pixel(G.DataToPixelX(5.2), Y5), Red);
  EXPECT_EQ(Pixel(X5 - 2, Y5), White);
  // Wider grid pens draw dots as filled circles.
  G.GridWidth = 3;
  Draw(4);
  EXPECT_EQ(Pixel(X5 + 1, Y5), Red);
}

TEST_F(DiagramTest, FrameAlongThePlottingArea) {
  G.SetPlotArea(0.15, 0.2, 0.8, 0.75, false);
  G.DrawPlotFrame(1);
  const TPixelRect P = G.PlotPixels();
  EXPECT_EQ(Count({P.Left, P.Top, P.Left, P.Bottom}, Black), P.Bottom - P.Top + 1);
  EXPECT_EQ(Count({P.Right + 1, P.Top, P.Right + 1, P.Bottom}, Black), P.Bottom - P.Top + 1);
  EXPECT_EQ(Count({P.Left, P.Top, P.Right + 1, P.Top}, Black), P.Right - P.Left + 2);
  EXPECT_EQ(Count({P.Left, P.Bottom, P.Right + 1, P.Bottom}, Black), P.Right - P.Left + 2);
  EXPECT_EQ(Count({P.Right, P.Top + 1, P.Right, P.Bottom - 1}, Black), 0);
  EXPECT_EQ(CountNot({0, 0, 599, 399}, White), 2 * (P.Bottom - P.Top + 1) + 2 * (P.Right - P.Left));
}

class CurveTest : public DiagramTest {
 protected:
  CurveTest() : DiagramTest(400, 400) {
    G.SetPlotArea(0.1, 0.1, 0.8, 0.8, false);
    G.FixedRangeX(0, 1);
    G.FixedRangeY(0, 1);
    Canvas().Pen.Color = Red;
  }
  void Curve(std::vector<double> X, std::vector<double> Y) {
    G.DrawCurve(std::span<const double>(X), std::span<const double>(Y));
  }
};

TEST_F(CurveTest, OnePointDrawsNothing) {
  Curve({0.5}, {0.5});
  Curve({0.5, 0.6}, {0.5});
  EXPECT_EQ(Count({0, 0, 399, 399}, Red), 0);
  Curve({0.5, 0.6}, {0.5, 0.5});
  EXPECT_GT(Count({0, 0, 399, 399}, Red), 0);
}

TEST_F(CurveTest, SegmentsAreClippedToThePlottingArea) {
  const TPixelRect P = G.PlotPixels();  // 40 … 360
  ASSERT_EQ(P.Left, 40);
  ASSERT_EQ(P.Right, 360);
  // Across the whole area, beyond both sides.
  Curve({-1, 2}, {0.5, 0.5});
  const int Y = G.DataToPixelY(0.5);
  EXPECT_EQ(Count({0, Y, 399, Y}, Red), P.Right - P.Left);  // 40 … 359: the cut end pixel is left out
  EXPECT_EQ(Pixel(P.Left, Y), Red);
  EXPECT_EQ(Pixel(P.Left - 1, Y), White);
  EXPECT_EQ(Pixel(P.Right + 1, Y), White);
  // A diagonal leaving through the top edge stops there.
  Curve({0.5, 0.8}, {0.8, 1.4});
  EXPECT_EQ(Count({0, 0, 399, P.Top - 1}, Red), 0);
  EXPECT_GT(Count({G.DataToPixelX(0.5), P.Top, G.DataToPixelX(0.8), G.DataToPixelY(0.8)}, Red), 40);
  // Wholly outside: nothing.
  const int Before = Count({0, 0, 399, 399}, Red);
  Curve({1.2, 1.5}, {0.1, 0.9});
  EXPECT_EQ(Count({0, 0, 399, 399}, Red), Before);
  // The clip rectangle is the whole area again afterwards.
  EXPECT_FALSE(G.ClipOn);
  EXPECT_EQ(G.ClipRect.Right, 399);
}

TEST_F(CurveTest, DashPatternPixels) {
  // Square mapping (400 × 400): a horizontal curve, pattern 1: 10 on, 10 off.
  G.DashPattern = 1;
  Curve({0.1, 0.5, 0.9}, {0.5, 0.5, 0.5});
  const int Y = G.DataToPixelY(0.5), X0 = G.DataToPixelX(0.1);
  for (int I = 0; I < 60; ++I) EXPECT_EQ(Pixel(X0 + I, Y), (I / 10) % 2 == 0 ? Red : White) << I;
  // Pattern 2 (25 on, 10 off, 1 on, 10 off) continues across the curve's points.
  G.DashPattern = 2;
  const int Y2 = G.DataToPixelY(0.3);
  Curve({0.1, 0.1 + 30.0 / 320, 0.9}, {0.3, 0.3, 0.3});
  std::string Row;
  for (int I = 0; I < 50; ++I) Row += Pixel(X0 + I, Y2) == Red ? '#' : '.';
  EXPECT_EQ(Row, std::string(25, '#') + std::string(10, '.') + "#" + std::string(10, '.') + "####");
}

// The reduction per pixel column against drawing every segment, on 100 000 points: a noisy
// time signal that leaves the plotting area at top and bottom and from the sides (time-ordered:
// the quick column search; on a log axis: the point-by-point reducer), the same with gaps (values
// that are not numbers), and an x-y figure whose x runs back and forth.
TEST(CurveReductionTest, SamePixelsAsEverySegmentOn100000Points) {
  std::mt19937 Random(11);
  std::normal_distribution<double> Noise(0, 0.08);
  std::vector<float> T, Y, Gappy, Lx, Ly;
  for (int I = 0; I < 100000; ++I) {
    const double X = -0.5 + 11.0 * I / 100000;
    T.push_back(static_cast<float>(X));
    Y.push_back(static_cast<float>(std::sin(X * 2.1) * 1.15 + Noise(Random) + (I % 1013 == 0 ? 3 : 0)));
    Gappy.push_back(I % 777 < 3 ? std::nanf("") : Y.back());
    Lx.push_back(static_cast<float>(5 + 5.5 * std::sin(I * 0.0031)));
    Ly.push_back(static_cast<float>(1.2 * std::sin(I * 0.0047) + Noise(Random)));
  }
  struct Case {
    const char* Name;
    const std::vector<float>* X;
    const std::vector<float>* Y;
    bool Log;
  };
  const Case Cases[] = {{"time signal", &T, &Y, false},
                        {"time signal, log axis", &T, &Y, true},
                        {"time signal with gaps", &T, &Gappy, false},
                        {"x-y figure", &Lx, &Ly, false}};
  for (const Case& K : Cases) {
    for (int Width : {1, 2, 3}) {
      auto Render = [&](bool Reduce) {
        auto Picture = std::make_unique<TBitmap>(750, 500);
        TMVGraphic G(Picture->Canvas(), QRect(0, 0, 750, 500));
        G.SetPlotArea(0.15, 0.2, 0.8, 0.75, false);  // 600 pixels wide
        G.LogY = K.Log;
        G.FixedRangeX(0, 10);
        G.FixedRangeY(K.Log ? 0.01 : -1, K.Log ? 10 : 1);
        G.ReduceCurves = Reduce;
        Picture->Canvas().Pen.Color = Red;
        Picture->Canvas().Pen.Width = Width;
        G.DrawCurve(std::span<const float>(*K.X), std::span<const float>(*K.Y));
        return Picture->Image().copy();
      };
      const QImage Full = Render(false), Reduced = Render(true);
      int Differ = 0, Drawn = 0;
      for (int Py = 0; Py < Full.height(); ++Py) {
        for (int Px = 0; Px < Full.width(); ++Px) {
          Differ += Full.pixel(Px, Py) != Reduced.pixel(Px, Py);
          Drawn += Full.pixel(Px, Py) != qRgb(255, 255, 255);
        }
      }
      EXPECT_EQ(Differ, 0) << K.Name << ", pen width " << Width;
      EXPECT_GT(Drawn, 10000) << K.Name;
    }
  }
}

TEST(PrinterMappingTest, PortraitPagesKeepLandscapeProportions) {
  QTemporaryDir Dir;
  QPdfWriter Pdf(Dir.filePath(QStringLiteral("page.pdf")));
  Pdf.setResolution(300);
  Pdf.setPageSize(QPageSize(QPageSize::A4));
  Pdf.setPageOrientation(QPageLayout::Portrait);
  TCanvas Canvas(&Pdf);
  TMVGraphic G(Canvas, QRect(0, 0, 10, 10));  // the area plays no part on paper
  ASSERT_TRUE(G.OnPrinter());
  const int W = Canvas.Width(), H = Canvas.Height();
  ASSERT_GT(H, W);
  EXPECT_EQ(G.PixW(), W);
  EXPECT_EQ(G.PixH(), static_cast<int>(std::nearbyint(static_cast<double>(W) * W / H)));
  G.FitPortrait = false;
  G.MapToCanvas(Canvas, QRect());
  EXPECT_EQ(G.PixH(), H);
  // A canvas on a widget (the analysis dialog's paint box) is a screen: its area counts.
  QWidget Box;
  Box.resize(300, 200);
  TCanvas BoxCanvas(&Box);
  TMVGraphic OnBox(BoxCanvas, QRect(0, 0, 300, 200));
  EXPECT_FALSE(OnBox.OnPrinter());
  EXPECT_EQ(OnBox.PixW(), 300);
  // A diagram prints without complaint.
  G.SetPlotArea(0.15, 0.15, 0.8, 0.8, true);
  G.NiceRangeX(0, 10);
  G.NiceRangeY(0, 1);
  G.DrawXAxis(QStringLiteral("t"));
  G.DrawYAxis(QStringLiteral("y"), TMVGraphic::YAxisLeft, 2);
  G.DrawPlotFrame(1);
  Canvas.Release();
}

}  // namespace
}  // namespace zol

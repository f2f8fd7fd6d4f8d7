#include "support/mvcurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace zol {
namespace {

TEST(ClipSegmentTest, CutsAtTheEdges) {
  const TPixelRect R{10, 20, 110, 120};
  struct Row {
    double X0, Y0, X1, Y1;
    bool Visible;
    double Cx0, Cy0, Cx1, Cy1;
  };
  const Row Rows[] = {
      {0, 50, 200, 50, true, 10, 50, 110, 50},    // across, horizontal
      {60, 0, 60, 500, true, 60, 20, 60, 120},    // across, vertical
      {0, 0, 5, 500, false, 0, 0, 0, 0},          // wholly left
      {0, 0, 200, 10, false, 0, 0, 0, 0},         // above, crossing no edge inside
      {50, 50, 70, 60, true, 50, 50, 70, 60},     // wholly inside
      {0, 10, 120, 130, true, 10, 20, 110, 120},  // diagonal through two corners
      {60, 70, 260, 170, true, 60, 70, 110, 95},  // leaves on the right
  };
  for (const Row& W : Rows) {
    double X0 = W.X0, Y0 = W.Y0, X1 = W.X1, Y1 = W.Y1;
    ASSERT_EQ(ClipSegment(X0, Y0, X1, Y1, R), W.Visible) << W.X0 << "," << W.Y0 << " " << W.X1 << "," << W.Y1;
    if (!W.Visible) continue;
    EXPECT_NEAR(X0, W.Cx0, 1e-9);
    EXPECT_NEAR(Y0, W.Cy0, 1e-9);
    EXPECT_NEAR(X1, W.Cx1, 1e-9);
    EXPECT_NEAR(Y1, W.Cy1, 1e-9);
  }
}

TEST(DashWalkerTest, PatternsAndContinuationAcrossSegments) {
  auto Pieces = [](TDashWalker& W, double Length) {
    std::vector<std::pair<double, double>> Out;
    W.Walk(Length, [&](double T0, double T1) { Out.emplace_back(T0 * Length, T1 * Length); });
    return Out;
  };
  using P = std::vector<std::pair<double, double>>;
  TDashWalker One(1);
  EXPECT_EQ(Pieces(One, 50), (P{{0, 10}, {20, 30}, {40, 50}}));
  TDashWalker Two(2);  // 25 on, 10 off, 1 on, 10 off
  EXPECT_EQ(Pieces(Two, 60), (P{{0, 25}, {35, 36}, {46, 60}}));
  TDashWalker Five(5);
  EXPECT_EQ(Pieces(Five, 23), (P{{0, 1}, {11, 12}, {22, 23}}));
  TDashWalker Many(9);  // beyond 6: 10 on, 5 off
  EXPECT_EQ(Pieces(Many, 30), (P{{0, 10}, {15, 25}}));
  // The pattern runs on over the points of a curve.
  TDashWalker Cont(1);
  EXPECT_EQ(Pieces(Cont, 15), (P{{0, 10}}));
  EXPECT_EQ(Pieces(Cont, 15), (P{{5, 15}}));
  EXPECT_TRUE(TDashWalker(0).Solid());
  EXPECT_FALSE(TDashWalker(3).Solid());
}

// A minimal raster: lines without their end pixel (as the canvas draws them), clipped first.
class MiniRaster {
 public:
  MiniRaster(int W, int H, TPixelRect Clip) : W(W), H(H), Clip(Clip), Pixels(W * H, 0) {}

  void Segment(int X0, int Y0, int X1, int Y1) {
    double A = X0, B = Y0, C = X1, D = Y1;
    if (!ClipSegment(A, B, C, D, Clip)) return;
    Line(static_cast<int>(std::nearbyint(A)), static_cast<int>(std::nearbyint(B)), static_cast<int>(std::nearbyint(C)),
         static_cast<int>(std::nearbyint(D)));
  }
  void Stroke(int X, int Top, int Bottom) {
    for (int Y = Top; Y <= Bottom; ++Y) Set(X, Y);
  }

  const std::vector<unsigned char>& Image() const { return Pixels; }
  int Lines = 0;

 private:
  void Line(int X0, int Y0, int X1, int Y1) {
    ++Lines;
    const int Dx = std::abs(X1 - X0), Dy = -std::abs(Y1 - Y0), Sx = X0 < X1 ? 1 : -1, Sy = Y0 < Y1 ? 1 : -1;
    int Err = Dx + Dy;
    while (X0 != X1 || Y0 != Y1) {
      Set(X0, Y0);
      const int E2 = 2 * Err;
      if (E2 >= Dy) Err += Dy, X0 += Sx;
      if (E2 <= Dx) Err += Dx, Y0 += Sy;
    }
  }
  void Set(int X, int Y) {
    ASSERT_TRUE(X >= 0 && X < W && Y >= 0 && Y < H);
    Pixels[Y * W + X] = 1;
  }

  int W, H;
  TPixelRect Clip;
  std::vector<unsigned char> Pixels;
};

// Runs the points through the reducer into a raster.
MiniRaster Render(const std::vector<std::pair<int, int>>& Points, const TPixelRect& Clip, bool Reduce) {
  MiniRaster Raster(700, 400, Clip);
  TCurveReducer Reducer(Clip, Reduce);
  auto Seg = [&](int X0, int Y0, int X1, int Y1) { Raster.Segment(X0, Y0, X1, Y1); };
  auto Str = [&](int X, int T, int B) { Raster.Stroke(X, T, B); };
  for (const auto& [X, Y] : Points) Reducer.Add(X, Y, Seg, Str);
  Reducer.Finish(Str);
  return Raster;
}

TEST(CurveReducerTest, SamePixelsAsEverySegment) {
  // A noisy signal of 100 000 points over 600 columns that leaves the clip rectangle at the top
  // and bottom, plus columns left and right of it.
  const TPixelRect Clip{40, 50, 640, 350};
  std::mt19937 Random(7);
  std::normal_distribution<double> Noise(0, 25);
  std::vector<std::pair<int, int>> Points;
  for (int I = 0; I < 100000; ++I) {
    const double T = I / 100000.0;
    const int X = 20 + static_cast<int>(std::floor(T * 640));
    const double Y = 200 + 170 * std::sin(T * 40) + Noise(Random) + (I % 997 == 0 ? 400 : 0);
    Points.emplace_back(X, static_cast<int>(std::nearbyint(Y)));
  }
  const MiniRaster Full = Render(Points, Clip, false);
  const MiniRaster Reduced = Render(Points, Clip, true);
  EXPECT_EQ(Full.Image(), Reduced.Image());
  EXPECT_LT(Reduced.Lines, 2 * 640);
  EXPECT_GT(Full.Lines, 50000);
}

// The column search for time-ordered data gives the reducer's strokes and segments exactly.
TEST(CurveReducerTest, MonotoneColumnsMatchThePointByPointReducer) {
  const TPixelRect Clip{40, 50, 640, 350};
  std::mt19937 Random(3);
  std::normal_distribution<double> Noise(0, 0.1);
  std::vector<double> X, Y;
  for (int I = 0; I < 50000; ++I) {
    X.push_back(-0.05 + 1.1 * I / 50000);
    Y.push_back(std::sin(I * 0.0007) * 1.1 + Noise(Random) + (I % 997 == 0 ? 2 : 0));
    if (I % 1500 < 2) Y.back() = std::nan("");
  }
  // Increasing data to pixels; y that is not a number lands far below, as −∞ does.
  auto PxOf = [](double V) { return 20 + static_cast<int>(std::nearbyint(V * 620)); };
  auto PyOf = [](double V) {
    return V == V ? 200 - static_cast<int>(std::nearbyint(std::clamp(V, -5.0, 5.0) * 150)) : 950;
  };
  for (bool EndPixels : {false, true}) {
    std::vector<std::array<int, 5>> Reduced, Quick;
    auto Into = [](std::vector<std::array<int, 5>>& Out) {
      return std::make_pair(
          [&Out](int X0, int Y0, int X1, int Y1) {
            Out.push_back({0, X0, Y0, X1, Y1});
          },
          [&Out](int X, int T, int B) {
            Out.push_back({1, X, T, B, 0});
          });
    };
    auto [Seg, Str] = Into(Reduced);
    TCurveReducer R(Clip, true, EndPixels);
    for (std::size_t I = 0; I < X.size(); ++I) R.Add(PxOf(X[I]), PyOf(Y[I]), Seg, Str);
    R.Finish(Str);
    auto [Seg2, Str2] = Into(Quick);
    ReduceMonotoneColumns(X.data(), Y.data(), 0, X.size() - 1, PxOf, PyOf, Clip, EndPixels, Seg2, Str2);
    // Same operations; only the order of a column's stroke and the following segment may differ.
    std::sort(Reduced.begin(), Reduced.end());
    std::sort(Quick.begin(), Quick.end());
    EXPECT_EQ(Reduced, Quick) << "end pixels " << EndPixels;
    EXPECT_LT(Quick.size(), 2000u);
  }
}

TEST(CurveReducerTest, BoundaryPixelsOfExcursionsMatch) {
  // Within one column: back in from above, then out again (the top edge row is drawn only by
  // the re-entering segment); a single-point column; a column outside the clip rectangle.
  const TPixelRect Clip{10, 10, 100, 100};
  const std::vector<std::vector<std::pair<int, int>>> Cases = {
      {{50, 50}, {50, 60}, {50, -100}, {50, 30}, {50, -50}, {51, 40}},
      {{50, 50}, {50, 60}, {50, -100}, {50, -50}, {51, 40}},
      {{50, 50}, {50, 300}, {50, 20}, {50, 200}, {52, 90}},
      {{5, 50}, {5, 60}, {5, 20}, {12, 40}, {12, 45}},
      {{30, 30}, {31, 30}, {31, 30}, {32, 80}},
  };
  for (const auto& Points : Cases) {
    EXPECT_EQ(Render(Points, Clip, false).Image(), Render(Points, Clip, true).Image());
  }
}

}  // namespace
}  // namespace zol

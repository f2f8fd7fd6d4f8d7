#include "support/mvscale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zol {
namespace {

TAxisRoom VerticalRoom(int MaxIntervals) {
  TAxisRoom R;
  R.Length = 100, R.PixelsPerUnit = 10, R.Vertical = true, R.TextHeight = 1, R.MaxIntervals = MaxIntervals;
  return R;
}

TEST(NiceRangeTest, RoundsOutwardToNiceSteps) {
  struct Row {
    double Min, Max;
    int N;
    double Step, AxisMin, AxisMax;
  };
  const Row Rows[] = {
      {0, 1, 10, 0.1, 0, 1},          {0.3, 1.05, 10, 0.1, 0.3, 1.1}, {-0.35, 0.8, 5, 0.5, -0.5, 1.0},
      {1.05, 0.3, 10, 0.1, 0.3, 1.1}, {-7, -2, 10, 0.5, -7, -2},      {0, 20000, 10, 2000, 0, 20000},
      {-1, 1, 1, 1, -1, 1},  // a crossing range gets at least two intervals
  };
  for (const Row& R : Rows) {
    const TAxisScale S = NiceLinearRange(R.Min, R.Max, VerticalRoom(R.N));
    SCOPED_TRACE(testing::Message() << R.Min << " … " << R.Max);
    EXPECT_NEAR(S.Step, R.Step, 1e-12);
    EXPECT_NEAR(S.AxisMin, R.AxisMin, 1e-12);
    EXPECT_NEAR(S.AxisMax, R.AxisMax, 1e-12);
    EXPECT_EQ(S.FirstTick, S.AxisMin);
    EXPECT_EQ(S.LastTick, S.AxisMax);
    EXPECT_NEAR(S.Scale * (S.AxisMax - S.AxisMin), 100, 1e-9);
  }
}

TEST(NiceRangeTest, IntervalsFollowTheLabelRoom) {
  // Horizontal: (digits + 2) digit widths per interval; 3 digits for a range from zero.
  TAxisRoom R;
  R.Length = 1, R.DigitWidth = 0.02, R.MaxIntervals = 10;  // room for 10 intervals of 5 digits
  EXPECT_NEAR(NiceLinearRange(0, 1, R).Step, 0.1, 1e-12);
  R.DigitWidth = 0.05;  // 4 intervals: raw step 0.25 → 0.5
  EXPECT_NEAR(NiceLinearRange(0, 1, R).Step, 0.5, 1e-12);
  // A narrow range far from zero needs more digits per label: fewer intervals.
  // 1000 … 1001 counts 5 digits per label: 7 intervals of 7 digit widths, step 0.2.
  R.DigitWidth = 0.02;
  const TAxisScale Narrow = NiceLinearRange(1000, 1001, R);
  EXPECT_NEAR(Narrow.Step, 0.2, 1e-12);
  EXPECT_NEAR(Narrow.AxisMin, 1000, 1e-9);
  EXPECT_NEAR(Narrow.AxisMax, 1001, 1e-9);
  R.DigitWidth = 0.01;
  EXPECT_NEAR(NiceLinearRange(1000, 1001, R).Step, 0.1, 1e-12);
}

TEST(NiceRangeTest, DegenerateDataAreWidened) {
  double Values[] = {5, 5};
  double Min = 0, Max = 0;
  ListExtent(Values, 2, Min, Max);
  EXPECT_DOUBLE_EQ(Min, 4.75);
  EXPECT_DOUBLE_EQ(Max, 5.25);
  double Zeros[] = {0, 0, 0};
  ListExtent(Zeros, 3, Min, Max);
  EXPECT_EQ(Min, -1);
  EXPECT_EQ(Max, 1);
  const double Inf = std::numeric_limits<double>::infinity();
  double Gaps[] = {std::nan(""), 3, Inf, -1, -Inf, std::nan("")};
  ListExtent(Gaps, 6, Min, Max);
  EXPECT_EQ(Min, -1);
  EXPECT_EQ(Max, 3);
  float Floats[] = {2, std::nanf(""), 4, 1, 9, 0.5f, 7, 3, 2, 8, 6};  // long enough for the vector scan
  ListExtent(Floats, 11, Min, Max);
  EXPECT_EQ(Min, 0.5);
  EXPECT_EQ(Max, 9);
  EXPECT_TRUE(std::isfinite(NiceLinearRange(0, Inf, VerticalRoom(10)).Scale));
  double Negative[] = {-2, -2};
  ListExtent(Negative, 2, Min, Max);
  EXPECT_DOUBLE_EQ(Min, -2.1);
  EXPECT_DOUBLE_EQ(Max, -1.9);
  // Two equal values given directly: ±5 % as well, never a zero-length axis.
  const TAxisScale S = NiceLinearRange(5, 5, VerticalRoom(10));
  EXPECT_EQ(S.DataMin, 4.75);
  EXPECT_EQ(S.DataMax, 5.25);
  EXPECT_LT(S.AxisMin, 4.76);
  EXPECT_GT(S.AxisMax, 5.24);
  const TAxisScale Z = NiceLinearRange(0, 0, VerticalRoom(10));
  EXPECT_GT(Z.AxisMax - Z.AxisMin, 0);
  EXPECT_TRUE(std::isfinite(Z.Scale));
}

TEST(NiceRangeTest, MinorTicksAsManyAsFit) {
  struct Row {
    double Max;
    double PixelsPerUnit;
    bool Vertical;
    int Ticks;
  };
  // Step 0.1 (digit 1) or 0.2 (digit 2) or 0.5 (digit 5) on an axis of 100 units.
  const Row Rows[] = {
      {1, 10, true, 10 * 256 + 5},  // 100 px per step: 10 subdivisions, medium at 5
      {1, 3, true, 5 * 256 + 0},    // 30 px: 5 × 5 px fits, 10 × 5 does not
      {1, 1.2, true, 2 * 256 + 1},  // 12 px: halves only
      {1, 0.5, true, 1 * 256 + 0},  // 5 px: none
      {1, 3, false, 2 * 256 + 1},   // horizontal axes need 8 px per subdivision
      {2, 10, true, 10 * 256 + 5},  // step 0.2: 200 px
      {2, 3, true, 4 * 256 + 2},    // 30 px: quarters, medium at the middle
      {2, 1.5, true, 2 * 256 + 1},  // 15 px: halves
      {5, 6, true, 10 * 256 + 2},   // step 0.5: 60 px, medium at every second
      {5, 3, true, 5 * 256 + 0},    // 30 px
      {5, 2, true, 1 * 256 + 0},    // 20 px: none
  };
  for (const Row& R : Rows) {
    TAxisRoom Room = VerticalRoom(10);
    Room.Vertical = R.Vertical;
    Room.DigitWidth = 2;  // 10 intervals horizontally as well
    Room.PixelsPerUnit = R.PixelsPerUnit;
    EXPECT_EQ(NiceLinearRange(0, R.Max, Room).Ticks, R.Ticks) << R.Max << " " << R.PixelsPerUnit;
  }
}

TEST(FixedRangeTest, KeepsTheRangeAndDividesItEvenly) {
  TAxisRoom Room = VerticalRoom(10);
  const TAxisScale S = FixedLinearRange(0, 5, false, 4, 0, Room);
  EXPECT_EQ(S.AxisMin, 0);
  EXPECT_EQ(S.AxisMax, 5);
  EXPECT_EQ(S.Step, 1.25);
  EXPECT_EQ(S.Ticks, 257);
  std::vector<double> Values;
  for (const TTick& T : AxisTicks(S, 10)) Values.push_back(T.Value);
  EXPECT_EQ(LabelTexts(Values, 0, false), (std::vector<QString>{"0.00", "1.25", "2.50", "3.75", "5.00"}));
  // Automatic intervals: one per three label heights, at most MaxIntervals, two across zero.
  Room.TextHeight = 10;
  EXPECT_NEAR(FixedLinearRange(0, 1, true, 0, 0, Room).Step, 1.0 / 3, 1e-12);
  Room.TextHeight = 100;
  EXPECT_NEAR(FixedLinearRange(-1, 1, true, 0, 0, Room).Step, 1.0, 1e-12);
  // Minor ticks: Minor per interval, each a medium tick.
  const TAxisScale M = FixedLinearRange(0, 1, false, 2, 3, Room);
  EXPECT_EQ(M.Subdivisions(), 4);
  int Minor = 0;
  for (const TTick& T : AxisTicks(M, 10)) Minor += T.Kind == TickMedium;
  EXPECT_EQ(Minor, 6);
}

TEST(AxisTicksTest, MajorMinorAndMediumPositions) {
  TAxisScale S = NiceLinearRange(0, 1, VerticalRoom(10));
  S.Ticks = 10 * 256 + 5;
  const auto Ticks = AxisTicks(S, 10);
  int Major = 0, Medium = 0, Minor = 0;
  for (const TTick& T : Ticks) {
    Major += T.Kind == TickMajor, Medium += T.Kind == TickMedium, Minor += T.Kind == TickMinor;
    EXPECT_EQ(T.Labelled, T.Kind == TickMajor);
  }
  EXPECT_EQ(Major, 11);
  EXPECT_EQ(Medium, 10);
  EXPECT_EQ(Minor, 80);
  EXPECT_NEAR(Ticks[5].Position, 0.05, 1e-12);
  EXPECT_EQ(Ticks[5].Kind, TickMedium);
  for (std::size_t I = 1; I < Ticks.size(); ++I) EXPECT_LT(Ticks[I - 1].Position, Ticks[I].Position);
}

TEST(LabelTest, ExponentFactorAndDecimals) {
  EXPECT_EQ(ExponentFactor(0, 1), 0);
  EXPECT_EQ(ExponentFactor(0, 20000), 3);
  EXPECT_EQ(ExponentFactor(-2e7, 1e7), 6);
  EXPECT_EQ(ExponentFactor(0, 0.0005), -3);
  EXPECT_EQ(ExponentFactor(0.001, 0.002), 0);
  EXPECT_EQ(ExponentFactor(-1e-29, 1e-29), -27);
  EXPECT_EQ(ExponentFactor(0, 0), 0);

  std::vector<double> Values;
  for (int K = 0; K <= 4; ++K) Values.push_back(K * 5000.0);
  EXPECT_EQ(LabelTexts(Values, 3, false), (std::vector<QString>{"0", "5", "10", "15", "20"}));

  const std::pair<double, int> Decimals[] = {{0.5, 1},   {0.25, 2}, {1, 0},        {0.1 + 0.2, 1},
                                             {-0.35, 2}, {12.5, 1}, {0.000001, 6}, {1234.5, 1}};
  for (const auto& [V, D] : Decimals) EXPECT_EQ(LabelDecimals(V), D) << V;

  // Accumulated rounding never shows as "-0.0".
  EXPECT_EQ(LabelTexts({-0.5, -0.5 + 5 * 0.1 - 1e-17, 0.5}, 0, false), (std::vector<QString>{"-0.5", "0.0", "0.5"}));
  EXPECT_EQ(LabelTexts({0.01, 1, 100}, 0, true), (std::vector<QString>{"0.01", "1", "100"}));
}

TEST(LogRangeTest, WholeDecadesOrLinearFallback) {
  TAxisScale S;
  TAxisRoom Room = VerticalRoom(10);
  EXPECT_FALSE(LogRange(0.5, 2, Room, S));  // less than a decade
  EXPECT_FALSE(LogRange(0, 100, Room, S));  // not all positive
  EXPECT_FALSE(LogRange(-1, 100, Room, S));
  ASSERT_TRUE(LogRange(0.5, 5, Room, S));  // ratio 10
  EXPECT_EQ(S.AxisMin, -1);
  EXPECT_EQ(S.AxisMax, 1);
  ASSERT_TRUE(LogRange(1, 1000, Room, S));
  EXPECT_EQ(S.AxisMin, 0);
  EXPECT_EQ(S.AxisMax, 3);
  EXPECT_NEAR(S.Scale, 100.0 / 3, 1e-12);
  EXPECT_EQ(S.Position(100), 2);
  EXPECT_EQ(S.Position(0), -100);
  EXPECT_NEAR(S.ValueAt(2.5), std::pow(10, 2.5), 1e-9);

  // Label and tick density from the decade length D (33.3 units) and the label height h.
  struct Row {
    double H;
    int Labels, Ticks;
  };
  const Row Rows[] = {{0.5, 2, 2}, {2, 1, 2}, {3, 1, 2}, {5, 0, 1}, {10, 0, 1}, {30, 0, 0}};
  for (const Row& R : Rows) {
    Room.TextHeight = R.H;
    ASSERT_TRUE(LogRange(1, 1000, Room, S));
    EXPECT_EQ(S.LogLabels, R.Labels) << R.H;
    EXPECT_EQ(S.LogTicks, R.Ticks) << R.H;
  }
}

TEST(LogRangeTest, TicksAtDecadesIntermediatesAndTenths) {
  TAxisRoom Room = VerticalRoom(10);
  Room.TextHeight = 2;  // labels at 2 and 5, ticks at 2 … 9
  TAxisScale S;
  ASSERT_TRUE(LogRange(1, 100, Room, S));
  int Labelled = 0, Medium = 0, Minor = 0;
  for (const TTick& T : AxisTicks(S, Room.PixelsPerUnit)) {
    Labelled += T.Labelled, Medium += T.Kind == TickMedium, Minor += T.Kind == TickMinor;
  }
  EXPECT_EQ(Labelled, 3 + 4);  // 1, 10, 100 and 2, 5, 20, 50
  EXPECT_EQ(Medium, 16);
  EXPECT_EQ(Minor, 0);

  Room.TextHeight = 0.5;  // every value labelled; tenths where 4 pixels remain between them
  ASSERT_TRUE(LogRange(1, 100, Room, S));
  Room.PixelsPerUnit = 1;  // a decade of 50 px: no room for tenths
  int Tenths = 0;
  for (const TTick& T : AxisTicks(S, Room.PixelsPerUnit)) Tenths += T.Kind == TickMinor;
  EXPECT_EQ(Tenths, 0);
  Room.PixelsPerUnit = 40;  // 2000 px per decade: 9.9 … 10 is 8.7 px wide
  Tenths = 0;
  for (const TTick& T : AxisTicks(S, Room.PixelsPerUnit)) Tenths += T.Kind == TickMinor;
  EXPECT_EQ(Tenths, 2 * 9 * 8);
}

}  // namespace
}  // namespace zol

// Drawing of the bar graphs, scales, needle meter, thermometer and progress bar: named pixels.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cmath>
#include <limits>

#include "elements/drawing.h"
#include "elements/gauges.h"
#include "elements/registry.h"
#include "fakes.h"
#include "testkit.h"

namespace zol {
namespace {

constexpr TColorRef WhitePx = 0xFFFFFF;
constexpr TColorRef BlackPx = 0x000000;
constexpr TColorRef SilverPx = 0xC0C0C0;
constexpr TColorRef GrayPx = 0x808080;
constexpr TColorRef LimePx = 0x00FF00;
constexpr TColorRef YellowPx = 0x00FFFF;
constexpr TColorRef RedPx = 0x0000FF;
constexpr TColorRef TealPx = 0x808000;
constexpr int Own = CommonPropCount;

class GaugesDrawTest : public TElementDrawTest<TFakeOwner, 320, 320> {
 protected:
  // Pixels of Color inside the rectangle (right and bottom outside).
  int Count(const TRect& R, TColorRef Color) {
    int N = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
      for (int X = R.Left; X < R.Right; ++X) N += At(X, Y) == Color;
    }
    return N;
  }
  // Pixels that are not white inside the rectangle.
  int Inked(const TRect& R) {
    int N = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
      for (int X = R.Left; X < R.Right; ++X) N += At(X, Y) != WhitePx;
    }
    return N;
  }
};

struct TProbe {
  int X, Y;
  TColorRef Color;
};

// --- HBAR, VBAR ------------------------------------------------------------------------------------

TEST_F(GaugesDrawTest, SimpleBarsFillTheSunkenFrameFromMin) {
  // HBAR x 20, y 60, w 100, h 16: body 20..119 × 44..59; VBAR x 20, y 200, w 16, h 100.
  const struct {
    const char* Name;
    TFactory Create;
    const char* Value;
    const char* Back;
    std::vector<TProbe> Probes;
  } Cases[] = {
      // n = round(100 · 0.5) − 3 = 47: columns 22..67, rows 46..57 (y − 1 and the clear pen)
      {"HBAR half",
       &Make<THBarGraph>,
       "0.5",
       "16777215",
       {{20, 44, BlackPx},
        {119, 59, BlackPx},
        {50, 45, GrayPx},    // dark line along the top
        {21, 50, GrayPx},    // and the left
        {50, 58, SilverPx},  // light line along the bottom
        {118, 50, SilverPx},
        {22, 46, TealPx},
        {67, 57, TealPx},
        {68, 50, WhitePx},
        {30, 58, SilverPx}}},
      // on silver the light lines are white; above Max the bar stops at w − 3
      {"HBAR above Max on silver",
       &Make<THBarGraph>,
       "7.5",
       "12632256",
       {{50, 58, WhitePx}, {118, 50, WhitePx}, {117, 50, TealPx}, {22, 57, TealPx}, {50, 45, GrayPx}}},
      // no input is shown as Min: an empty trough
      {"HBAR no input", &Make<THBarGraph>, "-1", "16777215", {{22, 50, WhitePx}, {60, 50, WhitePx}}},
      // n = round(100 · 0.5) − 4 = 46: rows 152..197, columns 22..33
      {"VBAR half",
       &Make<TVBarGraph>,
       "0.5",
       "16777215",
       {{22, 152, TealPx},
        {33, 197, TealPx},
        {28, 151, WhitePx},
        {34, 170, SilverPx},
        {28, 198, SilverPx},
        {21, 170, GrayPx},
        {20, 100, BlackPx}}},
      {"VBAR above Max", &Make<TVBarGraph>, "1.5", "16777215", {{28, 102, TealPx}, {28, 101, GrayPx}}},
  };
  for (const auto& C : Cases) {
    auto E = C.Create(&Owner, &Vars);
    const bool Horizontal = E->Keyword() == QLatin1String("HBAR");
    Set(*E, {{PropRGBStroke, C.Back}, {Own + 0, "20"}, {Own + 1, Horizontal ? "60" : "200"}, {Own + 6, C.Value}});
    Set(*E, {{Own + 2, Horizontal ? "100" : "16"}, {Own + 3, Horizontal ? "16" : "100"}});
    Draw(*E);
    for (const TProbe& P : C.Probes) EXPECT_EQ(At(P.X, P.Y), P.Color) << C.Name << " at " << P.X << "," << P.Y;
  }
}

// --- VBARGRAPH -------------------------------------------------------------------------------------

class VBarGraphTest : public GaugesDrawTest {
 protected:
  // x 40, y 240, w 20, h 102: usable height R = 100; the inside spans columns 42..57.
  void SetUp() override {
    GaugesDrawTest::SetUp();
    Set(Bar, {{Own + 0, "40"}, {Own + 1, "240"}, {Own + 2, "20"}, {Own + 3, "102"}});
  }
  // The colour of each row at column 50 from First to Last, as a string of letters.
  std::string Column(int First, int Last) {
    std::string S;
    for (int Y = First; Y <= Last; ++Y) {
      const TColorRef C = At(50, Y);
      S += C == LimePx ? 'G' : C == YellowPx ? 'Y' : C == RedPx ? 'R' : C == WhitePx ? '.' : '?';
    }
    return S;
  }
  TVExtBarGraphGraph Bar{&Owner, &Vars};
};

TEST_F(VBarGraphTest, SymmetricModeOneGrowsDownWithMirroredThresholds) {
  // Min −1, Max 1: the zero line at z = round(100 · −1 / 2) + 239 = 189, 3 pixels in RGBFill.
  // Thresholds 0.5 and 0.625, v = −0.875: from z + 2 RGBFill to −0.5 (rows 191..212), RGBFill2
  // to −0.625 (6.25: 6 rows), RGBFill3 to −0.875 (12.5: 12 rows, the half rounded to even).
  Set(Bar, {{Own + 4, "-1"}, {Own + 5, "1"}, {Own + 6, "1"}, {Own + 7, "-0.875"}, {Own + 11, "0.625"}});
  Draw(Bar);
  EXPECT_EQ(Column(185, 232), "..." + std::string(25, 'G') + std::string(6, 'Y') + std::string(12, 'R') + "..");
  EXPECT_EQ(At(42, 200), LimePx);
  EXPECT_EQ(At(57, 200), LimePx);
  EXPECT_EQ(At(58, 200), SilverPx);  // the light line stays

  // Mode 0: one RGBFill bar from Min, its level 6 rows up (6.25); the bar covers the rows from
  // there down to b − 3, above the light line.
  Set(Bar, {{Own + 6, "0"}});
  Draw(Bar);
  EXPECT_EQ(Column(228, 239), ".....GGGGG??");
  EXPECT_EQ(Count({42, 140, 58, 238}, YellowPx), 0);
}

TEST_F(VBarGraphTest, ModeOneWithMinZeroIsModeZero) {
  Set(Bar, {{Own + 4, "0"}, {Own + 5, "1"}, {Own + 7, "0.9"}});
  Draw(Bar);
  const QImage ModeZero = Image.copy();
  Set(Bar, {{Own + 6, "1"}});
  Draw(Bar);
  EXPECT_EQ(Image, ModeZero);
  // From the bottom (D = 1): RGBFill to 0.5 (50 rows), RGBFill2 to 0.75 (25), RGBFill3 to 0.9 (15).
  EXPECT_EQ(At(50, 237), LimePx);
  EXPECT_EQ(At(50, 189), LimePx);
  EXPECT_EQ(At(50, 188), YellowPx);
  EXPECT_EQ(At(50, 164), YellowPx);
  EXPECT_EQ(At(50, 163), RedPx);
  EXPECT_EQ(At(50, 149), RedPx);
  EXPECT_EQ(At(50, 148), WhitePx);
}

TEST_F(VBarGraphTest, ModeTwoDrawsBelowZeroInFillTwoAndItsZeroLineOnlyWhenAsked) {
  Set(Bar, {{Own + 4, "-1"}, {Own + 5, "1"}, {Own + 6, "2"}, {Own + 7, "-0.5"}});
  Draw(Bar);
  // One RGBFill2 segment from z + 1 = 190 to −0.5 (rows 190..212); no zero line, no thresholds.
  EXPECT_EQ(Column(187, 214), "...YYYYYYYYYYYYYYYYYYYYYYY..");
  Set(Bar, {{Own + 16, "1"}});
  Draw(Bar);
  EXPECT_EQ(Column(187, 214), "..GYYYYYYYYYYYYYYYYYYYYYYY..");

  // Upward in mode 2: RGBFill only, past both thresholds, one row lower than the other modes
  // (down to z − 1).
  Set(Bar, {{Own + 7, "0.9"}, {Own + 16, "0"}});
  Draw(Bar);
  EXPECT_EQ(Count({42, 140, 58, 238}, YellowPx) + Count({42, 140, 58, 238}, RedPx), 0);
  EXPECT_EQ(At(50, 188), LimePx);
  EXPECT_EQ(At(50, 189), WhitePx);
  EXPECT_EQ(At(50, 144), LimePx);
  EXPECT_EQ(At(50, 143), WhitePx);
}

TEST_F(VBarGraphTest, AValueAboveMaxStopsAtTheTopInset) {
  Set(Bar, {{Own + 7, "5.0"}});
  Draw(Bar);
  EXPECT_EQ(At(50, 140), RedPx);  // b − h + 2
  EXPECT_EQ(At(50, 139), GrayPx);
  EXPECT_EQ(At(50, 138), BlackPx);
}

TEST_F(VBarGraphTest, TicksCaptionAndLabels) {
  // Six ticks every 19.8 rows, w/6 = 3 pixels beyond the body on either side.
  Set(Bar, {{Own + 7, "0.3"}, {Own + 15, "Wert %4.2f"}});
  Draw(Bar);
  for (const int Y : {238, 218, 198, 179, 159, 139}) {
    EXPECT_EQ(At(37, Y), BlackPx) << Y;
    EXPECT_EQ(At(62, Y), BlackPx) << Y;
    EXPECT_EQ(At(63, Y), WhitePx) << Y;
  }
  // The caption above, labels to the left (ScaleAlign 1), nothing to the right.
  EXPECT_GT(Inked({20, 110, 80, 137}), 20);
  EXPECT_GT(Inked({0, 130, 35, 245}), 40);
  EXPECT_EQ(Inked({64, 130, 120, 245}), 0);
  Set(Bar, {{Own + 14, "2"}});
  Draw(Bar);
  EXPECT_EQ(Inked({0, 130, 35, 245}), 0);
  EXPECT_GT(Inked({64, 130, 120, 245}), 40);
  Set(Bar, {{Own + 14, "0"}});
  Draw(Bar);
  EXPECT_EQ(Inked({0, 130, 35, 245}) + Inked({64, 130, 120, 245}), 0);
}

TEST_F(VBarGraphTest, PlainCaptionShowsAsItIsAndABadFormatEndsThePaintThere) {
  Set(Bar, {{Own + 7, "0.3"}, {Own + 15, "Caption"}});
  Draw(Bar);
  EXPECT_GT(Inked({20, 110, 80, 137}), 20);
  EXPECT_GT(Inked({0, 130, 35, 245}), 40);
  for (const char* Bad : {"%d", "%s", "%5.1f %f", "100 %"}) {
    Set(Bar, {{Own + 15, Bad}});
    Image.fill(Qt::white);
    EXPECT_THROW(Bar.DrawElement(Canvas), EDrawError) << Bad;
    EXPECT_EQ(At(50, 237), LimePx) << Bad;           // the bar is drawn
    EXPECT_EQ(Inked({20, 110, 80, 137}), 0) << Bad;  // no caption
    EXPECT_EQ(Inked({0, 130, 35, 245}), 0) << Bad;   // and no labels after it
  }
}

TEST_F(VBarGraphTest, UnusableRangeOrValueEndsThePaintAfterTheBody) {
  const long double Nan = std::numeric_limits<long double>::quiet_NaN();
  const long double Inf = std::numeric_limits<long double>::infinity();
  const struct {
    const char* Name;
    const char* Min;
    const char* Max;
    long double I1;
  } Cases[] = {{"Max = Min", "0.5", "0.5", 0.3L},
               {"NaN input", "0", "1", Nan},
               {"infinite input", "0", "1", Inf},
               {"-infinite input", "0", "1", -Inf}};
  for (const auto& C : Cases) {
    Set(Bar, {{Own + 4, C.Min}, {Own + 5, C.Max}, {Own + 7, "1"}});
    Vars[1] = C.I1;
    Image.fill(Qt::white);
    EXPECT_THROW(Bar.DrawElement(Canvas), EDrawError) << C.Name;
    EXPECT_EQ(At(40, 200), BlackPx) << C.Name;  // body
    EXPECT_EQ(At(37, 238), BlackPx) << C.Name;  // ticks
    EXPECT_EQ(Count({42, 140, 58, 238}, LimePx), 0) << C.Name;
    EXPECT_EQ(Inked({0, 100, 35, 245}), 0) << C.Name;  // no labels (the ticks end at 37)
  }
}

TEST_F(VBarGraphTest, ExtremeRangesAndHostileCountsPaintInBoundedWork) {
  // A range of 1e-300 … 1e300 and two billion ticks: labels and ticks are drawn, the ticks cut to
  // a bounded count.
  Set(Bar, {{Own + 4, "1e-300"}, {Own + 5, "1e300"}, {Own + 7, "5e299"}, {Own + 10, "1e300"}, {Own + 11, "1e300"}});
  Set(Bar, {{Own + 12, "2000000000"}});
  Draw(Bar);
  EXPECT_EQ(At(50, 190), LimePx);  // level of 0.5 · Max
  EXPECT_GT(Inked({0, 100, 35, 245}), 100);
  // A huge font size is cut too.
  Set(Bar, {{Own + 12, "6"}, {Own + 13, "2000000000"}});
  Draw(Bar);
  EXPECT_EQ(At(50, 190), LimePx);
}

// --- HBARGRAPH -------------------------------------------------------------------------------------

class HBarGraphTest : public GaugesDrawTest {
 protected:
  // x 20, y 100, w 102, h 16: usable length L = 100; bar rows 86..97.
  void SetUp() override {
    GaugesDrawTest::SetUp();
    Set(Bar, {{Own + 0, "20"}, {Own + 1, "100"}, {Own + 2, "102"}, {Own + 3, "16"}});
  }
  std::string Row(int First, int Last) {
    std::string S;
    for (int X = First; X <= Last; ++X) {
      const TColorRef C = At(X, 92);
      S += C == LimePx ? 'G' : C == YellowPx ? 'Y' : C == RedPx ? 'R' : C == WhitePx ? '.' : '?';
    }
    return S;
  }
  THExtBarGraphGraph Bar{&Owner, &Vars};
};

TEST_F(HBarGraphTest, ModeZeroGrowsRightThroughTheThresholdColours) {
  Set(Bar, {{Own + 7, "0.9"}});
  Draw(Bar);
  // RGBFill 22..70, RGBFill2 71..96, RGBFill3 97..112.
  EXPECT_EQ(Row(68, 115), "GGGYYYYYYYYYYYYYYYYYYYYYYYYYYRRRRRRRRRRRRRRRR...");
  EXPECT_EQ(At(22, 86), LimePx);
  EXPECT_EQ(At(22, 97), LimePx);
  EXPECT_EQ(At(22, 98), SilverPx);
  // Ticks below the body at x + 1 + round((i − 1) · 99 / 5), h/4 = 4 rows long; labels below them.
  for (const int X : {21, 41, 61, 80, 100, 120}) {
    EXPECT_EQ(At(X, 100), BlackPx) << X;
    EXPECT_EQ(At(X, 103), BlackPx) << X;
  }
  EXPECT_EQ(At(31, 101), WhitePx);
  EXPECT_GT(Inked({10, 104, 135, 125}), 40);
  Set(Bar, {{Own + 14, "0"}});  // ShowScale 0
  Draw(Bar);
  EXPECT_EQ(Inked({10, 104, 135, 125}), 0);
}

TEST_F(HBarGraphTest, ModeOneGrowsLeftFromZeroWithMirroredThresholds) {
  // E = 23 + 50 = 73, zero column 71 (3 pixels, 70..72). Thresholds 0.5 and 0.625, v = −0.875:
  // RGBFill 46..69, RGBFill2 40..45 (6.25), RGBFill3 28..39 (12.5, the half rounded to even).
  Set(Bar, {{Own + 4, "-1"}, {Own + 5, "1"}, {Own + 6, "1"}, {Own + 7, "-0.875"}, {Own + 11, "0.625"}});
  Draw(Bar);
  EXPECT_EQ(Row(26, 74), ".." + std::string(12, 'R') + std::string(6, 'Y') + std::string(27, 'G') + "..");
  // Positive values grow right from E: 10 columns, of which the clear pen leaves 9 (73..81).
  Set(Bar, {{Own + 7, "0.2"}});
  Draw(Bar);
  EXPECT_EQ(Row(68, 86), ".." + std::string(12, 'G') + ".....");
}

TEST_F(HBarGraphTest, ModeTwoUsesFillTwoLeftOfZero) {
  Set(Bar, {{Own + 4, "-1"}, {Own + 5, "1"}, {Own + 6, "2"}, {Own + 7, "-0.8"}, {Own + 16, "1"}});
  Draw(Bar);
  // From E − 1 = 72 left to (E − 2) − 40 = 31: columns 31..70, then the zero line at 71.
  EXPECT_EQ(Row(29, 73), "..YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYG..");
}

// --- VSCALE, HSCALE --------------------------------------------------------------------------------

TEST_F(GaugesDrawTest, VerticalScaleTicksAndLabelSides) {
  // x 50, y 150, w 10, h 103: major ticks every 20 rows from 148 up, minor ticks 4 rows apart.
  TVScaleGraph Scale(&Owner, &Vars);
  Set(Scale, {{PropRGBStroke, "255"}, {Own + 0, "50"}, {Own + 1, "150"}, {Own + 2, "10"}, {Own + 3, "103"}});
  const struct {
    const char* Align;
    std::vector<TProbe> Probes;
    bool LabelsLeft, LabelsRight;
  } Cases[] = {
      // main line on the right (x + w − 1 + 1), minor ticks hanging from x + w
      {"0",
       {{50, 148, RedPx},
        {59, 48, RedPx},
        {60, 100, RedPx},
        {61, 100, WhitePx},
        {56, 144, RedPx},
        {55, 144, WhitePx},
        {50, 144, WhitePx}},
       true,
       false},
      // main line at x, minor ticks from x to x + w/2
      {"1",
       {{50, 148, RedPx}, {59, 128, RedPx}, {49, 100, RedPx}, {54, 144, RedPx}, {55, 144, WhitePx}, {60, 144, WhitePx}},
       false,
       true},
      {"2", {{60, 100, RedPx}, {56, 132, RedPx}}, false, false},
      {"3", {{49, 100, RedPx}, {54, 132, RedPx}}, false, false},
  };
  for (const auto& C : Cases) {
    Set(Scale, {{Own + 9, C.Align}});
    Draw(Scale);
    for (const TProbe& P : C.Probes) EXPECT_EQ(At(P.X, P.Y), P.Color) << C.Align << " at " << P.X << "," << P.Y;
    EXPECT_EQ(Count({0, 30, 45, 160}, RedPx) > 0, C.LabelsLeft) << C.Align;
    EXPECT_EQ(Count({64, 30, 120, 160}, RedPx) > 0, C.LabelsRight) << C.Align;
    EXPECT_EQ(Inked({0, 0, 320, 320}), Count({0, 0, 320, 320}, RedPx)) << "labels take the pen colour";
  }
}

TEST_F(GaugesDrawTest, HorizontalScaleTicksAndLabelSides) {
  // x 20, y 100, w 103, h 10: major ticks at 22, 42, …, 122; minor ticks 4 columns apart.
  THScaleGraph Scale(&Owner, &Vars);
  Set(Scale, {{Own + 0, "20"}, {Own + 1, "100"}, {Own + 2, "103"}, {Own + 3, "10"}});
  Set(Scale, {{Own + 9, "1"}});  // main line at the bottom, labels above
  Draw(Scale);
  EXPECT_EQ(At(22, 90), BlackPx);
  EXPECT_EQ(At(122, 99), BlackPx);
  EXPECT_EQ(At(23, 95), WhitePx);
  EXPECT_EQ(At(60, 100), BlackPx);  // main line
  EXPECT_EQ(At(26, 96), BlackPx);   // minor tick from the line up h/2
  EXPECT_EQ(At(26, 94), WhitePx);
  EXPECT_GT(Inked({0, 60, 140, 89}), 20);
  EXPECT_EQ(Inked({0, 102, 140, 130}), 0);

  Set(Scale, {{Own + 9, "0"}});  // main line at the top, labels below
  Draw(Scale);
  EXPECT_EQ(At(60, 90), BlackPx);
  EXPECT_EQ(At(26, 90), BlackPx);
  EXPECT_EQ(At(26, 94), BlackPx);
  EXPECT_EQ(At(26, 96), WhitePx);
  EXPECT_EQ(Inked({0, 60, 140, 88}), 0);
  EXPECT_GT(Inked({0, 102, 140, 130}), 20);
}

TEST_F(GaugesDrawTest, ScalesWithEqualOrExtremeLimits) {
  TVScaleGraph Scale(&Owner, &Vars);
  Set(Scale, {{Own + 0, "50"}, {Own + 1, "150"}, {Own + 2, "10"}, {Own + 3, "103"}, {Own + 9, "1"}});
  // Equal limits: the ticks are drawn, the labels would all be one value: the paint ends.
  Set(Scale, {{Own + 4, "5"}, {Own + 5, "5"}});
  Image.fill(Qt::white);
  EXPECT_THROW(Scale.DrawElement(Canvas), EDrawError);
  EXPECT_EQ(At(59, 148), BlackPx);
  EXPECT_EQ(Inked({64, 30, 120, 160}), 0);
  // Without labels nothing needs the range.
  Set(Scale, {{Own + 9, "3"}});
  Draw(Scale);
  EXPECT_EQ(At(59, 148), BlackPx);

  // 1e-300 … 1e300 with two billion ticks and minor ticks: bounded, labelled.
  Set(Scale,
      {{Own + 4, "1e-300"}, {Own + 5, "1e300"}, {Own + 6, "2000000000"}, {Own + 7, "2000000000"}, {Own + 9, "1"}});
  Draw(Scale);
  EXPECT_GT(Inked({64, 30, 120, 160}), 40);
  THScaleGraph H(&Owner, &Vars);
  Set(H, {{Own + 4, "-1e300"}, {Own + 5, "1e300"}, {Own + 6, "2000000000"}, {Own + 7, "2000000000"}});
  Draw(H);
  EXPECT_EQ(At(60, 134), BlackPx);  // main line at y − h (ScaleAlign 0)
  EXPECT_GT(Inked({30, 140, 150, 160}), 20);
}

// --- ANADISP ---------------------------------------------------------------------------------------

class AnaDispTest : public GaugesDrawTest {
 protected:
  // x 20, y 150, w 200, h 100: pivot (120, 150), r = 60, needle 63, f = 75, α = atan(2f / w).
  void SetUp() override {
    GaugesDrawTest::SetUp();
    Set(Meter, {{Own + 0, "20"}, {Own + 1, "150"}, {Own + 2, "200"}, {Own + 3, "100"}, {Own + 10, "0"}});
  }
  // The point at Angle (counter-clockwise from the left horizontal) and radius Rho from the pivot.
  static QPoint Polar(long double Angle, long double Rho, int Cx = 120, int Y = 150) {
    return {Cx - static_cast<int>(std::lround(std::cos(Angle) * Rho)),
            Y - static_cast<int>(std::lround(std::sin(Angle) * Rho))};
  }
  TColorRef Px(QPoint P) { return At(P.x(), P.y()); }
  // Whether Color is at P or one of its eight neighbours (arcs of the desktop's rules lie within
  // half a pixel of the ideal circle).
  bool Near(QPoint P, TColorRef Color) { return Count({P.x() - 1, P.y() - 1, P.x() + 2, P.y() + 2}, Color) > 0; }
  // The point at T (0 … 1) along the needle, which runs from (120, 145) to the radius 63.
  static QPoint OnNeedle(long double Angle, long double T) {
    const QPoint Tip = Polar(Angle, 63);
    return {120 + static_cast<int>(std::lround(T * (Tip.x() - 120))),
            145 + static_cast<int>(std::lround(T * (Tip.y() - 145)))};
  }
  const long double Alpha = std::atan(0.75L);
  TAnaDispGraph Meter{&Owner, &Vars};
};

TEST_F(AnaDispTest, NeedleFollowsTheValueAndPassesTheEndsByATenthRadian) {
  const long double Span = Pi - 2 * Alpha;
  const struct {
    const char* Value;
    long double Angle;
  } Cases[] = {{"-1.0", Alpha},     {"0.0", Pi / 2},        {"0.5", Alpha + 0.75L * Span},
               {"1.0", Pi - Alpha}, {"-3.0", Alpha - 0.1L}, {"3.0", Pi - Alpha + 0.1L},
               {"-1", Alpha} /* no input: MinValue */};
  for (const auto& C : Cases) {
    Set(Meter, {{Own + 4, C.Value}});
    Draw(Meter);
    EXPECT_TRUE(Near(OnNeedle(C.Angle, 0.5L), BlackPx)) << C.Value;
    EXPECT_TRUE(Near(OnNeedle(C.Angle, 0.9L), BlackPx)) << C.Value;
    EXPECT_NE(Px(OnNeedle(C.Angle + 0.08L, 0.9L)), BlackPx) << C.Value;
    EXPECT_NE(Px(OnNeedle(C.Angle - 0.08L, 0.9L)), BlackPx) << C.Value;
  }
}

TEST_F(AnaDispTest, RedZoneRunsFromRedValueToTheRightEnd) {
  Set(Meter, {{Own + 4, "-1"}});
  Draw(Meter);
  EXPECT_EQ(Count({0, 0, 320, 320}, RedPx), 0);  // RedValue −10000: none

  Set(Meter, {{Own + 7, "0.5"}});
  Draw(Meter);
  const long double Span = Pi - 2 * Alpha;
  // The arcs at 59 and 61 (m = 1 for h 51..150) are red beyond φ(0.5), in RGBStroke before it,
  // with the gap between them.
  for (const int Rho : {59, 61}) {
    EXPECT_TRUE(Near(Polar(Alpha + 0.9L * Span, Rho), RedPx)) << Rho;
    EXPECT_TRUE(Near(Polar(Alpha + 0.8L * Span, Rho), RedPx)) << Rho;
    EXPECT_FALSE(Near(Polar(Alpha + 0.6L * Span, Rho), RedPx)) << Rho;
    EXPECT_TRUE(Near(Polar(Alpha + 0.6L * Span, Rho), 0x500000)) << Rho;
  }
  EXPECT_EQ(Count({0, 0, 120, 320}, RedPx), 0);  // nothing left of the middle
  for (const char* Outside : {"1", "-1", "7"}) {
    Set(Meter, {{Own + 7, Outside}});
    Draw(Meter);
    EXPECT_EQ(Count({0, 0, 320, 320}, RedPx), 0) << Outside;
  }
}

TEST_F(AnaDispTest, LowMetersLabelOnlyTheEndsAndTheMiddle) {
  // h 40: r = 24, tick ends at 26. Labels stand right above their outer tick ends.
  for (const int H : {40, 50}) {
    Set(Meter, {{Own + 3, QByteArray::number(H).constData()}, {Own + 4, "-1"}});
    const int R = static_cast<int>(std::lround(0.6 * H));
    const long double F = std::round(0.75L * H);
    const long double A = std::atan(2 * F / 200);
    Draw(Meter);
    for (int I = 1; I <= 5; ++I) {
      const QPoint Outer = Polar(A + (Pi - 2 * A) * (I - 1) / 4, R + R / 10);
      const bool Expected = I % 2 == 1 || H > 49;
      EXPECT_EQ(Inked({Outer.x() - 2, Outer.y() - 8, Outer.x() + 3, Outer.y() - 1}) > 0, Expected)
          << "h " << H << " label " << I;
    }
  }
}

TEST_F(AnaDispTest, DialFaces) {
  Set(Meter, {{Own + 4, "1.0"}});  // needle to the right, away from the probes
  Set(Meter, {{Own + 10, "1"}});
  Draw(Meter);
  EXPECT_EQ(At(20, 50), BlackPx);    // outline
  EXPECT_EQ(At(30, 60), 0xC0FFFFu);  // the face in RGBFill
  EXPECT_EQ(At(100, 148), BlackPx);  // pivot housing 100..139 × 140..149
  EXPECT_EQ(At(99, 148), 0xC0FFFFu);
  EXPECT_EQ(At(100, 139), 0xC0FFFFu);
  Set(Meter, {{Own + 10, "2"}});
  Draw(Meter);
  EXPECT_EQ(At(40, 148), SilverPx);  // sunken edge: light along the bottom …
  EXPECT_EQ(At(40, 52), GrayPx);     // … dark along the top
  Set(Meter, {{Own + 10, "3"}});
  Draw(Meter);
  EXPECT_EQ(At(21, 51), WhitePx);    // outside the ellipse
  EXPECT_EQ(At(120, 148), BlackPx);  // the black chord at the bottom
  EXPECT_EQ(At(120, 60), 0xC0FFFFu);
  EXPECT_EQ(Count({0, 0, 320, 320}, SilverPx), 0);
  Set(Meter, {{Own + 10, "4"}});
  Draw(Meter);
  EXPECT_GT(Count({120, 100, 220, 150}, SilverPx), 20);  // light rim in the lower right half
  EXPECT_GT(Count({20, 50, 120, 100}, GrayPx), 20);      // dark rim in the upper left half
  EXPECT_EQ(Count({20, 50, 120, 100}, SilverPx), 0);
}

TEST_F(AnaDispTest, EqualLimitsEndThePaintBeforeTheNeedle) {
  Set(Meter, {{Own + 5, "1"}, {Own + 6, "1"}, {Own + 4, "5.0"}, {Own + 10, "2"}});
  Image.fill(Qt::white);
  EXPECT_THROW(Meter.DrawElement(Canvas), EDrawError);
  EXPECT_EQ(At(110, 143), BlackPx);                     // the dial is there (pivot housing)
  EXPECT_GT(Count({20, 50, 220, 150}, 0x500000), 100);  // with its scale
  for (const long double T : {0.5L, 0.7L, 0.9L}) {
    EXPECT_EQ(Px(OnNeedle(Pi - Alpha + 0.1L, T)), 0xC0FFFFu) << "no needle at " << static_cast<double>(T);
  }
}

// --- THMETER ---------------------------------------------------------------------------------------

class ThMeterTest : public GaugesDrawTest {
 protected:
  // x 40, y 200, w 20, h 100: t = 10, scale length 70; bulb 40..59 × 180..199.
  void SetUp() override {
    GaugesDrawTest::SetUp();
    Set(Meter, {{Own + 0, "40"}, {Own + 1, "200"}, {Own + 2, "20"}, {Own + 3, "100"}, {Own + 6, "50.0"}});
  }
  TThMeterGraph Meter{&Owner, &Vars};
};

TEST_F(ThMeterTest, ColumnRisesFromTheBulbToTheValue) {
  // n = round(70 · 0.5) = 35: rows 145..188; columns 47..52 with shading (46..53 without).
  Draw(Meter);
  EXPECT_EQ(At(50, 145), 0xFF0000u);
  EXPECT_EQ(At(47, 160), 0xFF0000u);
  EXPECT_EQ(At(52, 160), 0xFF0000u);
  EXPECT_EQ(At(46, 160), WhitePx);  // the tube's inside, RGBBack
  EXPECT_EQ(At(50, 144), WhitePx);
  EXPECT_EQ(At(45, 160), BlackPx);  // tube outline at x + w/4
  EXPECT_EQ(At(54, 160), BlackPx);  // and x + 3w/4 − 1
  Set(Meter, {{Own + 7, "0"}});
  Draw(Meter);
  EXPECT_EQ(At(46, 160), 0xFF0000u);
  EXPECT_EQ(At(53, 160), 0xFF0000u);
  // Above Max the column fills the tube up to its top inset; no input shows Min.
  Set(Meter, {{Own + 6, "500.0"}});
  Draw(Meter);
  EXPECT_EQ(At(50, 101), 0xFF0000u);
  EXPECT_EQ(At(50, 100), BlackPx);
  Set(Meter, {{Own + 6, "-1"}});
  Draw(Meter);
  EXPECT_EQ(At(50, 178), WhitePx);
  EXPECT_EQ(At(50, 181), 0xFF0000u);  // the neck
  // Ticks across the tube every 14 rows from y − w, w/8 = 2 pixels in from the sides.
  for (const int Y : {180, 166, 152, 138, 124, 110}) {
    EXPECT_EQ(At(42, Y), BlackPx) << Y;
    EXPECT_EQ(At(41, Y), WhitePx) << Y;
  }
}

TEST_F(ThMeterTest, ShadingRingIsComputedOncePerGeometry) {
  Draw(Meter);
  EXPECT_EQ(Meter.ShadingComputations(), 1);
  const TThMeterGraph::TShading Ring = Meter.Shading();
  ASSERT_FALSE(Ring.Lit.empty());
  ASSERT_FALSE(Ring.Shaded.empty());
  // Shadow 1 on white: the lit side light grey, the other dark grey, just inside the outline.
  for (const QPoint& P : Ring.Lit) EXPECT_EQ(At(P.x(), P.y()), SilverPx) << P.x() << "," << P.y();
  for (const QPoint& P : Ring.Shaded) EXPECT_EQ(At(P.x(), P.y()), GrayPx) << P.x() << "," << P.y();
  for (const QPoint& P : Ring.Shaded) {
    for (const QPoint& Q : Ring.Lit) EXPECT_NE(P, Q);
  }
  // The middle row: the lit pixel is the last one before the right outline, the shaded one the
  // last before the left outline.
  EXPECT_EQ(At(58, 190), SilverPx);
  EXPECT_EQ(At(59, 190), BlackPx);
  EXPECT_EQ(At(41, 190), GrayPx);
  EXPECT_EQ(At(40, 190), BlackPx);
  EXPECT_EQ(At(50, 198), SilverPx);  // bottom of the middle column

  Draw(Meter);
  Set(Meter, {{Own + 6, "80.0"}, {PropRGBStroke, "12632256"}});
  Draw(Meter);
  EXPECT_EQ(Meter.ShadingComputations(), 1);  // value and colours do not change the ring
  EXPECT_EQ(At(58, 190), WhitePx);            // on silver the light colour is white

  Set(Meter, {{Own + 7, "2"}});  // swapped colours
  Draw(Meter);
  EXPECT_EQ(At(58, 190), GrayPx);
  EXPECT_EQ(At(41, 190), WhitePx);
  EXPECT_EQ(Meter.ShadingComputations(), 1);

  Set(Meter, {{Own + 0, "41"}});
  Draw(Meter);
  EXPECT_EQ(Meter.ShadingComputations(), 2);
  EXPECT_EQ(At(59, 190), GrayPx);
}

TEST_F(ThMeterTest, NoShadingPartlyOutsideTheWindowOrWhenOff) {
  Set(Meter, {{Own + 0, "-5"}});
  Draw(Meter);
  EXPECT_EQ(Meter.ShadingComputations(), 0);
  EXPECT_EQ(Count({0, 0, 320, 320}, SilverPx) + Count({0, 0, 320, 320}, GrayPx), 0);
  Set(Meter, {{Own + 0, "40"}, {Own + 1, "330"}});  // below the window's bottom
  Draw(Meter);
  EXPECT_EQ(Meter.ShadingComputations(), 0);
  Set(Meter, {{Own + 1, "200"}, {Own + 7, "0"}});
  Draw(Meter);
  EXPECT_EQ(Meter.ShadingComputations(), 0);
  EXPECT_EQ(Count({0, 0, 320, 320}, SilverPx) + Count({0, 0, 320, 320}, GrayPx), 0);
}

TEST_F(ThMeterTest, CaptionAndLabels) {
  Set(Meter, {{Own + 11, "%3.0f C"}});
  Draw(Meter);
  EXPECT_GT(Inked({20, 70, 80, 99}), 20);   // caption above the tube
  EXPECT_GT(Inked({0, 100, 39, 205}), 30);  // ScaleAlign 1: labels left of x
  EXPECT_EQ(Inked({61, 100, 120, 205}), 0);
  Set(Meter, {{Own + 10, "2"}});
  Draw(Meter);
  EXPECT_EQ(Inked({0, 100, 39, 205}), 0);
  EXPECT_GT(Inked({61, 100, 120, 205}), 30);
  Set(Meter, {{Own + 11, "%i"}});
  Image.fill(Qt::white);
  EXPECT_THROW(Meter.DrawElement(Canvas), EDrawError);
  EXPECT_EQ(Inked({61, 100, 120, 205}), 0);
}

// --- PROGRESSBAR -----------------------------------------------------------------------------------

TEST_F(GaugesDrawTest, ProgressBarPositionRoundsHalvesToEven) {
  TProgressBarGraph Bar(&Owner, &Vars);
  Set(Bar, {{Own + 0, "20"}, {Own + 1, "100"}, {Own + 2, "200"}, {Own + 3, "20"}, {Own + 4, "0"}, {Own + 5, "200"}});
  const struct {
    const char* Value;
    int Position;
  } Cases[] = {{"51.0", 26}, {"49.0", 24},   {"0.0", 0}, {"200.0", 100},
               {"-50.0", 0}, {"900.0", 100}, {"-1", 0},  {"100.0", 50}};
  for (const auto& C : Cases) {
    Set(Bar, {{Own + 6, C.Value}});
    Draw(Bar);
    EXPECT_EQ(Bar.Position(), C.Position) << C.Value;
  }
  // Max = Min keeps the last position.
  Set(Bar, {{Own + 5, "0"}});
  Draw(Bar);
  EXPECT_EQ(Bar.Position(), 50);
}

TEST_F(GaugesDrawTest, ProgressBarIsDrawnInTheBodyWithItsFilledPart) {
  TProgressBarGraph Bar(&Owner, &Vars);
  Set(Bar, {{Own + 0, "20"}, {Own + 1, "100"}, {Own + 2, "200"}, {Own + 3, "20"}, {Own + 6, "0.5"}});
  Draw(Bar);
  // The highlight is bluish, the empty groove a light grey.
  const auto Bluish = [](TColorRef C) { return ((C >> 16) & 0xFF) > (C & 0xFF) + 60; };
  EXPECT_TRUE(Bluish(At(40, 90)));
  EXPECT_TRUE(Bluish(At(110, 90)));
  EXPECT_FALSE(Bluish(At(130, 90)));
  EXPECT_FALSE(Bluish(At(210, 90)));
  EXPECT_GT(Inked({120, 80, 220, 100}), 100);  // the groove is painted
  EXPECT_EQ(At(19, 90), WhitePx);              // nothing outside the body
  EXPECT_EQ(At(220, 90), WhitePx);
  EXPECT_EQ(At(100, 79), WhitePx);
  EXPECT_EQ(At(100, 100), WhitePx);
  // Hidden by its condition: nothing at all.
  Set(Bar, {{PropCIn, "3"}, {PropCInMin, "1"}, {PropCInMax, "2"}});
  Draw(Bar);
  EXPECT_EQ(Inked({0, 0, 320, 320}), 0);
}

// --- bounds, moves, the reference panel -------------------------------------------------------------

TEST_F(GaugesDrawTest, BoundsAreTheBodyWithTheirMargins) {
  const struct {
    TFactory Create;
    TRect Bounds;  // for x 10, y 100, w 50, h 40
  } Cases[] = {
      {&Make<THBarGraph>, {7, 57, 63, 103}},         {&Make<TVBarGraph>, {7, 57, 63, 103}},
      {&Make<TVExtBarGraphGraph>, {7, 57, 63, 103}}, {&Make<THExtBarGraphGraph>, {7, 57, 63, 103}},
      {&Make<TVScaleGraph>, {7, 57, 63, 103}},       {&Make<THScaleGraph>, {7, 57, 63, 103}},
      {&Make<TThMeterGraph>, {7, 57, 63, 103}},      {&Make<TProgressBarGraph>, {5, 55, 65, 105}},
      {&Make<TAnaDispGraph>, {10, 60, 60, 100}},
  };
  for (const auto& C : Cases) {
    auto E = C.Create(&Owner, &Vars);
    Set(*E, {{Own + 0, "10"}, {Own + 1, "100"}, {Own + 2, "50"}, {Own + 3, "40"}});
    EXPECT_EQ(E->GetBounds(), C.Bounds) << E->Keyword().toStdString();
    EXPECT_TRUE(E->IsMovable()) << E->Keyword().toStdString();
    E->MoveToBounds(C.Bounds.Offset(5, -7));
    EXPECT_EQ(E->PropText(Own + 0), QStringLiteral("15")) << E->Keyword().toStdString();
    EXPECT_EQ(E->PropText(Own + 1), QStringLiteral("93")) << E->Keyword().toStdString();
    Set(*E, {{Own + 0, "10+I1"}});
    EXPECT_FALSE(E->IsMovable()) << E->Keyword().toStdString();
    Set(*E, {{Own + 0, "1e30"}});
    EXPECT_EQ(E->GetBounds(), NoBounds) << E->Keyword().toStdString();
  }
}

TEST_F(GaugesDrawTest, HiddenElementsDrawNothingButTheirSelectionInDesignMode) {
  for (const TFactory Create :
       {&Make<THBarGraph>, &Make<TVBarGraph>, &Make<TVExtBarGraphGraph>, &Make<THExtBarGraphGraph>, &Make<TVScaleGraph>,
        &Make<THScaleGraph>, &Make<TAnaDispGraph>, &Make<TThMeterGraph>, &Make<TProgressBarGraph>}) {
    auto E = Create(&Owner, &Vars);
    const std::string Name = E->Keyword().toStdString();
    Set(*E, {{PropCIn, "3"}, {PropCInMin, "1"}, {PropCInMax, "2"}});
    Draw(*E);
    EXPECT_EQ(Inked({0, 0, 320, 320}), 0) << Name;
    Vars[3] = 1.5L;
    Draw(*E);
    EXPECT_GT(Inked({0, 0, 320, 320}), 0) << Name;
    // In design mode a hidden but selected element shows its selection frame only.
    Vars[3] = 0;
    Owner.Design = true;
    E->Selected = true;
    Draw(*E);
    const int Frame = Inked({0, 0, 320, 320});
    EXPECT_GT(Frame, 0) << Name;
    EXPECT_LT(Frame, 400) << Name;
    Owner.Design = false;
  }
}

// Every line of the reference panel reads without a message and is written back unchanged.
TEST_F(GaugesDrawTest, ReferencePanelLinesRoundTrip) {
  QFile F(QStringLiteral(ZOL_FIXTURE_DIR "/../../examples/gauges.zol"));
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QStringList Lines = QString::fromLatin1(F.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_GT(Lines.size(), 3);
  SetFileVersion(Lines[0].toInt());
  const int N = Lines[2].toInt();
  int Gauges = 0;
  for (int I = 3; I < 3 + N; ++I) {
    const QString Keyword = Lines[I].section(QLatin1Char('\t'), 0, 0);
    TElementList List;
    TGraph* E = CreateElementByKeyword(List, &Owner, &Vars, Keyword);
    ASSERT_TRUE(E) << Keyword.toStdString();
    QString Fields = Lines[I].section(QLatin1Char('\t'), 1);
    E->SetLineForm(Fields);
    EXPECT_EQ(E->GetLineForm(), Lines[I]) << "line " << I + 1;
    Image.fill(Qt::white);
    try {
      E->DrawElement(Canvas);
    } catch (const EDrawError&) {
      ADD_FAILURE() << "line " << I + 1 << " does not paint";
    }
    Gauges += Keyword != QLatin1String("LABEL") && Keyword != QLatin1String("SEPARATOR");
  }
  EXPECT_GE(Gauges, 30);
}

}  // namespace
}  // namespace zol

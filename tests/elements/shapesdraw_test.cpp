#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "elements/drawing.h"
#include "elements/shapes.h"
#include "fakes.h"
#include "platform/bitmap.h"

namespace zol {
namespace {

constexpr TColorRef WhitePx = 0xFFFFFF;
constexpr TColorRef BlackPx = 0;
constexpr TColorRef RedPx = 0x0000FF;
constexpr TColorRef YellowPx = 0x00FFFF;
constexpr int Own = CommonPropCount;

// A window whose library holds picture 7, a 2 × 2 blue square.
class TLibraryOwner : public TFakeOwner {
 public:
  bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) override {
    if (Number != 7) return false;
    if (Bitmap) {
      QImage Blue(2, 2, QImage::Format_RGB32);
      Blue.fill(QColor(0, 0, 255));
      Bitmap->Assign(Blue);
    }
    return true;
  }
};

class ShapesDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    Owner.Design = false;
    Image.fill(Qt::white);
  }
  // Sets the properties given as {index, text} pairs.
  static void Set(TGraph& E, std::initializer_list<std::pair<int, const char*>> Props) {
    for (const auto& [Index, Text] : Props) E.SetPropText(Index, QString::fromUtf8(Text));
  }
  TColorRef At(int X, int Y) { return Canvas.GetPixel(X, Y); }
  void Draw(TGraph& E) { E.DrawElement(Canvas); }

  VariableTable Vars;
  TLibraryOwner Owner;
  QImage Image{240, 240, QImage::Format_RGB32};
  TCanvas Canvas{&Image};
};

// --- rectangles, circle, triangle, parallelogram, arc ------------------------------------------

TEST_F(ShapesDrawTest, FilledShapesKeyPixels) {
  struct TProbe {
    int X, Y;
    TColorRef Color;
  };
  const struct TCase {
    const char* Name;
    TFactory Create;
    std::vector<std::pair<int, const char*>> Props;
    std::vector<TProbe> Probes;
  } Cases[] = {
      // y 60, h 30: rows 30..59, columns 40..89 (right and bottom just outside)
      {"RECT",
       &Make<TRectGraph>,
       {},
       {{40, 30, RedPx}, {89, 59, RedPx}, {40, 29, WhitePx}, {90, 59, WhitePx}, {89, 60, WhitePx}, {60, 45, YellowPx}}},
      // the corner ellipse of 20 × 20 leaves the corners out
      {"RRECT", &Make<TRoundRectGraph>, {}, {{40, 30, WhitePx}, {65, 30, RedPx}, {40, 45, RedPx}, {60, 45, YellowPx}}},
      {"ELLIPSE", &Make<TEllipseGraph>, {}, {{40, 30, WhitePx}, {65, 30, RedPx}, {40, 45, RedPx}, {65, 45, YellowPx}}},
      {"CIRCLE",
       &Make<TCircleGraph>,
       {{Own + 0, "100"}, {Own + 1, "100"}, {Own + 2, "20"}},
       {{80, 100, RedPx},
        {119, 100, RedPx},
        {100, 80, RedPx},
        {100, 119, RedPx},
        {100, 100, YellowPx},
        {82, 82, WhitePx}}},
      {"TRIANG",
       &Make<TTriangleGraph>,
       {{Own + 0, "20"}, {Own + 1, "100"}, {Own + 2, "100"}, {Own + 3, "100"}, {Own + 4, "20"}, {Own + 5, "20"}},
       {{20, 100, RedPx}, {100, 100, RedPx}, {20, 20, RedPx}, {40, 80, YellowPx}, {90, 30, WhitePx}}},
      // the defaults: an upright 50 × 30 box with its lower-left corner at (40, 60)
      {"PARALL",
       &Make<TParallGraph>,
       {},
       {{40, 60, RedPx}, {90, 60, RedPx}, {90, 30, RedPx}, {40, 30, RedPx}, {65, 45, YellowPx}}},
      // Alpha π/2 turns it counter-clockwise: the w side points straight up, the h side to the left
      {"PARALL turned",
       &Make<TParallGraph>,
       {{Own + 0, "100"}, {Own + 1, "100"}, {Own + 4, "Pi/2"}},
       {{100, 50, RedPx}, {70, 100, RedPx}, {70, 50, RedPx}, {85, 75, YellowPx}, {110, 75, WhitePx}}},
      // the sector from 0 to π/2 opens up and to the right of the centre
      {"ARC",
       &Make<TArcGraph>,
       {{Own + 0, "100"}, {Own + 1, "100"}, {Own + 2, "20"}, {Own + 3, "40"}, {Own + 5, "Pi/2"}},
       {{118, 82, YellowPx},
        {130, 100, RedPx},
        {100, 70, RedPx},
        {82, 118, WhitePx},
        {118, 118, WhitePx},
        {82, 82, WhitePx},
        {105, 95, WhitePx}}},
  };
  for (const TCase& C : Cases) {
    Image.fill(Qt::white);
    auto E = C.Create(&Owner, &Vars);
    Set(*E, {{PropRGBStroke, "255"}, {PropRGBFill, "65535"}});
    for (const auto& [Index, Text] : C.Props) E->SetPropText(Index, QString::fromUtf8(Text));
    Draw(*E);
    for (const TProbe& P : C.Probes) EXPECT_EQ(At(P.X, P.Y), P.Color) << C.Name << " at " << P.X << "," << P.Y;
  }
}

TEST_F(ShapesDrawTest, FillPatternIsASecondPassFromTheReferencePoint) {
  TRectGraph Rect(&Owner, &Vars);
  // x 40, y 60: the upward hatch runs through (40, 60), so through (50, 50) and (54, 46)
  Set(Rect, {{PropRGBStroke, "255"}, {PropRGBFill, "65535"}, {Own + 4, "1"}});
  Draw(Rect);
  EXPECT_EQ(At(50, 50), RedPx);
  EXPECT_EQ(At(54, 46), RedPx);
  EXPECT_EQ(At(58, 50), RedPx);  // next line, 8 pixels on
  EXPECT_EQ(At(51, 50), YellowPx);
  EXPECT_EQ(At(49, 49), YellowPx);
  EXPECT_EQ(At(95, 40), WhitePx);  // nothing outside the shape

  // Moving the reference point moves the hatch with it.
  Image.fill(Qt::white);
  Set(Rect, {{Own + 0, "41"}});
  Draw(Rect);
  EXPECT_EQ(At(51, 50), RedPx);
  EXPECT_EQ(At(50, 50), YellowPx);

  for (const char* None : {"0", "7", "-1"}) {
    Image.fill(Qt::white);
    Set(Rect, {{Own + 4, None}});
    Draw(Rect);
    for (int X = 42; X < 90; ++X) ASSERT_EQ(At(X, 45), YellowPx) << None << " at " << X;
  }

  // 3: a square cross-hatch in the outline colour on top of the interior
  Image.fill(Qt::white);
  Set(Rect, {{Own + 0, "40"}, {Own + 4, "3"}});
  Draw(Rect);
  EXPECT_EQ(At(48, 45), RedPx);  // column x ≡ 40
  EXPECT_EQ(At(45, 52), RedPx);  // row y ≡ 60
  EXPECT_EQ(At(45, 45), YellowPx);

  // The circle's hatch starts from its centre, also with no interior.
  TCircleGraph Circle(&Owner, &Vars);
  Image.fill(Qt::white);
  Set(Circle, {{PropRGBStroke, "255"}, {PropRGBFill, "-1"}, {Own + 0, "101"}, {Own + 1, "100"}, {Own + 3, "6"}});
  Draw(Circle);
  EXPECT_EQ(At(101, 100), RedPx);  // vertical lines through x = 101
  EXPECT_EQ(At(109, 95), RedPx);
  EXPECT_EQ(At(100, 100), WhitePx);
}

// The arc's points are those of the long-double sine and cosine, also where a coordinate lies next
// to a half-integer: odd radii at multiples of π/3 and π/6, where the double functions alone would
// round a point to the other pixel (the table is checked to hold such points).
TEST_F(ShapesDrawTest, ArcPointsAreThoseOfTheLongDoubleFunctions) {
  const struct {
    const char *Alpha, *Beta;
  } Angles[] = {{"Pi/3", "Pi*2/3"}, {"Pi/6", "Pi/6+Pi"}, {"-Pi/3", "Pi/3"}, {"0.3", "5.9"}};
  const int Radii[][2] = {{1, 3}, {5, 7}, {9, 11}, {13, 41}, {39, 17}};
  int DoubleWouldDiffer = 0;
  for (const auto& A : Angles) {
    for (const auto& R : Radii) {
      TArcGraph Arc(&Owner, &Vars);
      const QString R1 = QString::number(R[0]), R2 = QString::number(R[1]);
      Set(Arc, {{PropRGBStroke, "0"},
                {PropRGBFill, "65535"},
                {Own + 0, "120"},
                {Own + 1, "120"},
                {Own + 4, A.Alpha},
                {Own + 5, A.Beta}});
      Arc.SetPropText(Own + 2, R1);
      Arc.SetPropText(Own + 3, R2);
      Image.fill(Qt::white);
      Draw(Arc);
      Canvas.Release();

      const long double From = Arc.Evaluate(Own + 4), To = Arc.Evaluate(Own + 5);
      std::vector<QPoint> Points;
      const auto Add = [&](int Radius, long double Angle) {
        const long double X = Radius * std::cos(Angle), Y = Radius * std::sin(Angle);
        Points.emplace_back(120 + ToPixel(X), 120 - ToPixel(Y));
        const double Dx = Radius * std::cos(static_cast<double>(Angle));
        const double Dy = Radius * std::sin(static_cast<double>(Angle));
        DoubleWouldDiffer += (std::lround(Dx) != ToPixel(X)) + (std::lround(Dy) != ToPixel(Y));
      };
      Add(R[0], From);
      for (int I = 1; I <= 100; ++I) Add(R[0], From + I * (To - From) * 0.01L);
      Add(R[0], To);
      Add(R[1], To);
      for (int I = 1; I <= 100; ++I) Add(R[1], To - I * (To - From) * 0.01L);
      Add(R[1], From);
      QImage Expected(Image.size(), Image.format());
      Expected.fill(Qt::white);
      {
        TCanvas C(&Expected);
        C.Brush.Color = YellowPx;
        C.Polygon(Points);
      }
      EXPECT_TRUE(Image == Expected) << A.Alpha << " .. " << A.Beta << ", radii " << R[0] << ", " << R[1];
    }
  }
  EXPECT_GT(DoubleWouldDiffer, 20);
}

TEST_F(ShapesDrawTest, ShadowRectangleBevel) {
  TShadowRectGraph Shad(&Owner, &Vars);
  const struct {
    const char* Fill;
    TColorRef Light;
  } Cases[] = {{"12632256", 0xFFFFFF}, {"65535", 0xC0C0C0}};
  for (const auto& C : Cases) {
    Image.fill(Qt::black);
    Set(Shad, {{PropRGBFill, C.Fill}});
    Draw(Shad);
    // box 40..90 × 30..60; the bevel runs 2 pixels inside the box
    EXPECT_EQ(At(65, 58), C.Light) << C.Fill;   // bottom edge
    EXPECT_EQ(At(88, 45), C.Light) << C.Fill;   // right edge
    EXPECT_EQ(At(65, 32), 0x808080) << C.Fill;  // top edge
    EXPECT_EQ(At(42, 45), 0x808080) << C.Fill;  // left edge
    EXPECT_EQ(At(40, 30), BlackPx) << C.Fill;   // the outline
  }
}

// --- lines ------------------------------------------------------------------------------------

TEST_F(ShapesDrawTest, LineTurnsClockwiseAndCarriesArrowHeads) {
  TLineGraph Line(&Owner, &Vars);
  Set(Line, {{PropRGBStroke, "255"}, {Own + 0, "100"}, {Own + 1, "100"}, {Own + 2, "50"}});
  Draw(Line);
  EXPECT_EQ(At(100, 100), RedPx);
  EXPECT_EQ(At(149, 100), RedPx);
  EXPECT_EQ(At(150, 100), WhitePx);  // the end pixel stays out

  Image.fill(Qt::white);
  Set(Line, {{Own + 3, "Pi/2"}});  // straight down
  Draw(Line);
  EXPECT_EQ(At(100, 149), RedPx);
  EXPECT_EQ(At(100, 60), WhitePx);

  // RightArrow 2: a black head 18 pixels long and 12 wide with its tip on the end point
  Image.fill(Qt::white);
  Set(Line, {{Own + 3, "0"}, {Own + 5, "2"}});
  Draw(Line);
  EXPECT_EQ(At(150, 100), BlackPx);  // tip
  EXPECT_EQ(At(132, 94), BlackPx);   // corners at 18 back, 6 to each side
  EXPECT_EQ(At(132, 106), BlackPx);
  EXPECT_EQ(At(132, 92), WhitePx);
  EXPECT_EQ(At(132, 108), WhitePx);
  EXPECT_EQ(At(131, 100), RedPx);  // the line behind the head
  EXPECT_EQ(At(151, 100), WhitePx);

  // LeftArrow: the same head reversed at the start
  Image.fill(Qt::white);
  Set(Line, {{Own + 4, "1"}, {Own + 5, "0"}});
  Draw(Line);
  EXPECT_EQ(At(100, 100), BlackPx);
  EXPECT_EQ(At(108, 98), BlackPx);
  EXPECT_EQ(At(108, 102), BlackPx);
  EXPECT_EQ(At(99, 100), WhitePx);
  EXPECT_EQ(At(110, 97), WhitePx);
}

TEST_F(ShapesDrawTest, Line2ArrowDirectionFromTheRoundedPoints) {
  TLine2Graph Line(&Owner, &Vars);
  // Both ends equal: the head points straight up from the point.
  Set(Line, {{Own + 0, "100"}, {Own + 1, "100"}, {Own + 2, "100"}, {Own + 3, "100"}, {Own + 5, "1"}});
  Draw(Line);
  EXPECT_EQ(At(100, 100), BlackPx);
  EXPECT_EQ(At(100, 107), BlackPx);
  EXPECT_EQ(At(97, 109), BlackPx);
  EXPECT_EQ(At(100, 95), WhitePx);

  // Right to left: the head at (50, 100) points left.
  Image.fill(Qt::white);
  Set(Line, {{Own + 2, "50"}});
  Draw(Line);
  EXPECT_EQ(At(50, 100), BlackPx);
  EXPECT_EQ(At(59, 97), BlackPx);
  EXPECT_EQ(At(49, 100), WhitePx);
}

TEST_F(ShapesDrawTest, DynLineOnOffAnd3DBar) {
  TDynLineGraph Dyn(&Owner, &Vars);  // vertical 100,100 → 100,200; type 5 on and off; 3-D
  const struct {
    const char* Input;
    long double Value;
    TColorRef Core, Light, Dark;
  } Cases[] = {
      {"-1", 9, 0x808080, 0xB3B3B3, 0x5B5B5B},  // "-1" is always off
      {"1", 4.9L, 0x808080, 0xB3B3B3, 0x5B5B5B},
      {"1", 5, 0xA00000, 0xE00000, 0x720000},  // exactly OnValue: on
  };
  for (const auto& C : Cases) {
    Image.fill(Qt::white);
    Vars[1] = C.Value;
    Set(Dyn, {{Own + 4, C.Input}});
    Draw(Dyn);
    // t 5: band 1, core 3 (shifts −1..1), light at −2, dark at +2
    EXPECT_EQ(At(97, 150), WhitePx) << C.Input << C.Value;
    EXPECT_EQ(At(98, 150), C.Light) << C.Input << C.Value;
    for (int X = 99; X <= 101; ++X) EXPECT_EQ(At(X, 150), C.Core) << C.Input << C.Value;
    EXPECT_EQ(At(102, 150), C.Dark) << C.Input << C.Value;
    EXPECT_EQ(At(103, 150), WhitePx) << C.Input << C.Value;
  }

  // Type 3 on a horizontal line: one light line above, the core, one dark line below. White
  // stays white in the light edge.
  Image.fill(Qt::white);
  Image.fill(Qt::black);
  Set(Dyn,
      {{Own + 4, "-1"}, {PropRGBFill, "16777215"}, {Own + 6, "3"}, {Own + 1, "50"}, {Own + 2, "150"}, {Own + 3, "50"}});
  Draw(Dyn);
  EXPECT_EQ(At(120, 49), 0xFFFFFF);
  EXPECT_EQ(At(120, 50), 0xFFFFFF);
  EXPECT_EQ(At(120, 51), 0xB6B6B6);
  EXPECT_EQ(At(120, 52), BlackPx);
  EXPECT_EQ(At(120, 48), BlackPx);

  // Widths 6 and 10 get bands of 2 and 3 pixels.
  Image.fill(Qt::black);
  Set(Dyn, {{Own + 6, "10"}});  // band 3, core 4, k 2: light −5..−3, core −2..1, dark 2..4
  Draw(Dyn);
  EXPECT_EQ(At(120, 44), BlackPx);
  EXPECT_EQ(At(120, 45), 0xFFFFFF);
  EXPECT_EQ(At(120, 47), 0xFFFFFF);
  EXPECT_EQ(At(120, 52), 0xB6B6B6);
  EXPECT_EQ(At(120, 54), 0xB6B6B6);
  EXPECT_EQ(At(120, 55), BlackPx);

  // A diagonal line draws plain, 3 pixels wide.
  Image.fill(Qt::black);
  Set(Dyn, {{Own + 6, "3"}, {Own + 3, "150"}});
  Draw(Dyn);
  EXPECT_EQ(At(125, 100), 0xFFFFFF);  // (100, 50) → (150, 150)
  EXPECT_EQ(At(126, 100), 0xFFFFFF);  // the width reaches the neighbour pixel
  EXPECT_EQ(At(120, 100), BlackPx);
  EXPECT_EQ(At(125, 99), 0xFFFFFF);
}

TEST_F(ShapesDrawTest, PolylineIsOpenAndUnfilled) {
  TPolyLineGraph Poly(&Owner, &Vars);
  Set(Poly, {{PropRGBStroke, "255"},
             {PropRGBFill, "0"},
             {Own + 0, "20"},
             {Own + 1, "100"},
             {Own + 2, "100"},
             {Own + 3, "100"},
             {Own + 4, "20"},
             {Own + 5, "20"},
             {Own + 6, "1"}});
  Draw(Poly);
  EXPECT_EQ(At(60, 100), RedPx);
  EXPECT_EQ(At(60, 60), RedPx);    // the second leg
  EXPECT_EQ(At(20, 60), WhitePx);  // not closed
  EXPECT_EQ(At(60, 90), WhitePx);  // no interior, no pattern
}

// --- label ------------------------------------------------------------------------------------

TEST_F(ShapesDrawTest, LabelTextBoxAndBorders) {
  TLabelGraph Label(&Owner, &Vars);
  Set(Label, {{PropRGBStroke, "255"},
              {PropRGBFill, "65535"},
              {Own + 0, "80"},
              {Own + 1, "100"},
              {Own + 2, "12"},
              {Own + 4, "Hello"}});
  TCanvas Measure(&Image);
  Measure.Font.Name = QStringLiteral("ARIAL");
  Measure.Font.Size = 12;
  const int W = Measure.TextWidth(QStringLiteral("Hello")), H = Measure.TextHeight(QStringLiteral("Hello"));
  Measure.Release();
  const TRect Text{80, 100 - H, 80 + W, 100};

  // The bounds: the text box widened by 2·(BorderWidth−1), or 2·BorderWidth+2 for types 3 and 4.
  EXPECT_EQ(Label.GetBounds(), Text);
  Set(Label, {{Own + 6, "2"}});
  EXPECT_EQ(Label.GetBounds(), Text.Inflated(2, 2));
  Set(Label, {{Own + 5, "3"}, {Own + 6, "1"}});
  EXPECT_EQ(Label.GetBounds(), Text.Inflated(4, 4));

  struct TProbe {
    int X, Y;
    TColorRef Color;
  };
  const struct {
    const char* Type;
    std::vector<TProbe> Probes;
  } Cases[] = {
      // 1: an outline in the text colour 4 pixels outside, no fill
      {"1", {{Text.Left - 4, Text.Top + 2, RedPx}, {Text.Left - 2, Text.Top + 2, WhitePx}}},
      // 2: filled with RGBFill
      {"2", {{Text.Left - 4, Text.Top + 2, RedPx}, {Text.Left - 2, Text.Top + 2, YellowPx}}},
      // 3: a black frame 6 pixels outside, a sunken bevel inside it, no fill
      {"3",
       {{Text.Left - 6, Text.Top + 2, BlackPx},
        {Text.Right + 5, Text.Top + 2, BlackPx},
        {Text.Left - 4, Text.Top + 2, 0x808080},
        {Text.Left - 5, Text.Top - 4, 0x808080},
        {Text.Right + 3, Text.Top + 2, 0xC0C0C0},
        {Text.Left + 2, Text.Bottom + 4, 0xC0C0C0},
        {Text.Left - 3, Text.Top + 2, WhitePx}}},
      // 4: the same frame filled with RGBFill
      {"4", {{Text.Left - 6, Text.Top + 2, BlackPx}, {Text.Left - 1, Text.Top + 2, YellowPx}}},
      {"0", {{Text.Left - 4, Text.Top + 2, WhitePx}, {Text.Left - 6, Text.Top + 2, WhitePx}}},
  };
  for (const auto& C : Cases) {
    Image.fill(Qt::white);
    Set(Label, {{Own + 5, C.Type}});
    Draw(Label);
    for (const TProbe& P : C.Probes)
      EXPECT_EQ(At(P.X, P.Y), P.Color) << "type " << C.Type << " at " << P.X << "," << P.Y;
    // the caption is drawn in the text colour inside the text box, nowhere below it
    int Red = 0, Below = 0;
    for (int Y = Text.Top; Y < Text.Bottom; ++Y)
      for (int X = Text.Left; X < Text.Right; ++X) Red += At(X, Y) == RedPx;
    for (int X = Text.Left; X < Text.Right; ++X) Below += At(X, Text.Bottom + 1) == RedPx;
    EXPECT_GT(Red, 10) << C.Type;
    EXPECT_EQ(Below, 0) << C.Type;
  }
}

// --- bitmap ------------------------------------------------------------------------------------

class BitmapDrawTest : public ShapesDrawTest {
 protected:
  void SetUp() override {
    ShapesDrawTest::SetUp();
    // 4 × 3, red with a green bottom-left pixel
    QImage Picture(4, 3, QImage::Format_RGB32);
    Picture.fill(QColor(255, 0, 0));
    Picture.setPixelColor(0, 2, QColor(0, 255, 0));
    Path = Dir.filePath(QStringLiteral("pic.bmp"));
    TBitmap B;
    B.Assign(Picture);
    ASSERT_TRUE(B.SaveToFile(Path));
  }
  QTemporaryDir Dir;
  QString Path;
};

TEST_F(BitmapDrawTest, FileUnscaledStretchedAndTransparent) {
  TBitmapGraph Bitmap(&Owner, &Vars);
  Set(Bitmap, {{Own + 0, "10"}, {Own + 1, "20"}, {Own + 2, "4"}, {Own + 3, "3"}});
  Bitmap.SetPropText(Own + 5, Path);
  Image.fill(Qt::white);
  Draw(Bitmap);
  EXPECT_EQ(At(10, 17), RedPx);  // top-left of the box (10, 17)..(14, 20)
  EXPECT_EQ(At(13, 19), RedPx);
  EXPECT_EQ(At(10, 19), 0x00FF00);
  EXPECT_EQ(At(14, 19), WhitePx);
  EXPECT_EQ(Bitmap.LoadedName(), Path);

  // Transparent: the bottom-left pixel's colour is left out.
  Image.fill(Qt::white);
  Set(Bitmap, {{PropLType, "1"}});
  Draw(Bitmap);
  EXPECT_EQ(At(10, 19), WhitePx);
  EXPECT_EQ(At(11, 19), RedPx);

  // One pixel off in width: stretched over the box.
  Image.fill(Qt::white);
  Set(Bitmap, {{PropLType, "0"}, {Own + 2, "8"}, {Own + 3, "6"}, {Own + 1, "30"}});
  Draw(Bitmap);
  EXPECT_EQ(At(17, 24), RedPx);
  EXPECT_EQ(At(11, 29), 0x00FF00);
  EXPECT_EQ(At(18, 24), WhitePx);
}

TEST_F(BitmapDrawTest, ReadOnceWhileTheSimulationRuns) {
  TBitmapGraph Bitmap(&Owner, &Vars);
  Set(Bitmap, {{Own + 0, "10"}, {Own + 1, "20"}, {Own + 2, "4"}, {Own + 3, "3"}});
  Bitmap.SetPropText(Own + 5, Path);
  Owner.Running = true;
  Draw(Bitmap);
  ASSERT_EQ(At(10, 17), RedPx);
  ASSERT_TRUE(QFile::remove(Path));
  Image.fill(Qt::white);
  Draw(Bitmap);  // the picture in memory, not the file
  EXPECT_EQ(At(10, 17), RedPx);
  Owner.Running = false;  // stopped: read at every paint, so the missing file shows
  Image.fill(Qt::white);
  Draw(Bitmap);
  EXPECT_NE(At(12, 18), RedPx);
}

TEST_F(BitmapDrawTest, PlaceholderAndLibraryPicture) {
  TBitmapGraph Bitmap(&Owner, &Vars);
  Set(Bitmap, {{PropRGBStroke, "255"}, {Own + 0, "40"}, {Own + 1, "60"}, {Own + 2, "40"}, {Own + 3, "40"}});
  // The placeholder's pen comes from Transp (LType): opaque 0 is the invisible pen, so only
  // transparent bitmaps get the black outline.
  for (const char* Transp : {"0", "1"}) {
    for (const char* Name : {"*.BMP", "missing.bmp", "8"}) {
      Image.fill(Qt::white);
      Set(Bitmap, {{Own + 5, Name}, {PropLType, Transp}});
      Draw(Bitmap);
      // a black diagonal cross-hatch over the box (40, 20)..(80, 60)
      int Black = 0, White = 0;
      for (int Y = 22; Y < 58; ++Y)
        for (int X = 42; X < 78; ++X) (At(X, Y) == BlackPx ? Black : White) += 1;
      EXPECT_GT(Black, 36 * 36 / 6) << Name;
      EXPECT_GT(White, 36 * 36 * 2 / 3) << Name;
      EXPECT_EQ(At(79, 59), *Transp == '1' ? BlackPx : WhitePx) << Name;
      EXPECT_EQ(At(80, 40), WhitePx) << Name;
    }
  }
  Set(Bitmap, {{PropLType, "0"}});

  // Library picture 7 (2 × 2 blue), stretched into the box.
  Image.fill(Qt::white);
  Set(Bitmap, {{Own + 5, "7"}});
  Draw(Bitmap);
  for (const QPoint P : {QPoint(40, 20), QPoint(60, 40), QPoint(79, 59)}) EXPECT_EQ(At(P.x(), P.y()), 0xFF0000);
  EXPECT_EQ(Bitmap.LoadedName(), QStringLiteral("7"));
}

TEST_F(ShapesDrawTest, DefaultMetafileShowsThePlaceholder) {
  TWMFGraph Wmf(&Owner, &Vars);
  Draw(Wmf);
  EXPECT_EQ(At(40, 30), BlackPx);
  EXPECT_EQ(At(89, 59), BlackPx);
}

// --- visibility and SetupCanvas order --------------------------------------------------------

TEST_F(ShapesDrawTest, HiddenElementsAndTheirSelectionFrame) {
  Owner.Design = true;
  Vars[1] = 5;  // outside CInMin..CInMax = 0..1: hidden
  const struct {
    const char* Name;
    TFactory Create;
    bool FrameWhenHidden;  // SetupCanvas (which draws the frame) runs before the visibility test
  } Cases[] = {
      {"RECT", &Make<TRectGraph>, true},
      {"CIRCLE", &Make<TCircleGraph>, true},
      {"TRIANG", &Make<TTriangleGraph>, true},
      {"PARALL", &Make<TParallGraph>, true},
      {"ARC", &Make<TArcGraph>, true},
      {"LINE", &Make<TLineGraph>, true},
      {"LINE2", &Make<TLine2Graph>, true},
      {"DYNLINE", &Make<TDynLineGraph>, true},
      {"LABEL", &Make<TLabelGraph>, true},
      {"RRECT", &Make<TRoundRectGraph>, false},
      {"SHADRECT", &Make<TShadowRectGraph>, false},
      {"ELLIPSE", &Make<TEllipseGraph>, false},
      {"POLYLINE", &Make<TPolyLineGraph>, false},
      {"BITMAP", &Make<TBitmapGraph>, false},
      {"WMF", &Make<TWMFGraph>, false},
  };
  const auto Changed = [&] {
    int N = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X) N += At(X, Y) != WhitePx;
    return N;
  };
  for (const auto& C : Cases) {
    auto E = C.Create(&Owner, &Vars);
    E->Selected = true;
    Set(*E, {{PropCIn, "1"}, {PropCInMin, "0"}, {PropCInMax, "1"}, {PropRGBStroke, "255"}});
    Image.fill(Qt::white);
    Draw(*E);
    const TRect Frame = E->GetBounds().Normalized();
    int Red = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X) Red += At(X, Y) == RedPx;
    EXPECT_EQ(Red, 0) << C.Name << ": hidden, nothing of its own";
    EXPECT_EQ(Changed() > 0, C.FrameWhenHidden) << C.Name;
    const int Inner = std::string(C.Name).starts_with("LINE") || std::string(C.Name) == "DYNLINE" ? 3 : 0;
    if (C.FrameWhenHidden) {
      EXPECT_NE(At(Frame.Left + Inner - 6, Frame.Top + Inner - 6), WhitePx) << C.Name;
    }

    // Visible: drawn, and the frame shows for every type.
    Vars[1] = 1;
    Image.fill(Qt::white);
    Draw(*E);
    const TRect F = E->GetBounds().Normalized();
    EXPECT_NE(At(F.Left + Inner - 6, F.Top + Inner - 6), WhitePx) << C.Name;
    Vars[1] = 5;
  }
}

// --- bounds, movability, moves ---------------------------------------------------------------

TEST_F(ShapesDrawTest, BoundsOfEachType) {
  const struct {
    const char* Name;
    TFactory Create;
    std::vector<std::pair<int, const char*>> Props;
    TBounds Expected;
  } Cases[] = {
      {"LINE", &Make<TLineGraph>, {}, {27, 27, 83, 33}},
      {"LINE type 4", &Make<TLineGraph>, {{PropLType, "4"}}, {25, 25, 85, 35}},
      {"LINE down", &Make<TLineGraph>, {{Own + 3, "Pi/2"}}, {27, 27, 33, 83}},
      {"LINE2 reversed", &Make<TLine2Graph>, {{Own + 0, "90"}, {Own + 3, "10"}}, {47, 7, 93, 33}},
      {"DYNLINE before paint: LTypeOn", &Make<TDynLineGraph>, {}, {95, 95, 105, 205}},
      {"RECT", &Make<TRectGraph>, {}, {40, 30, 90, 60}},
      {"RECT rounded sums", &Make<TRectGraph>, {{Own + 0, "10.4"}, {Own + 2, "0.2"}}, {10, 30, 11, 60}},
      {"SHADRECT", &Make<TShadowRectGraph>, {}, {40, 30, 90, 60}},
      {"BITMAP", &Make<TBitmapGraph>, {}, {40, 30, 90, 60}},
      {"WMF", &Make<TWMFGraph>, {}, {40, 30, 90, 60}},
      {"CIRCLE", &Make<TCircleGraph>, {}, {30, 30, 70, 70}},
      {"TRIANG", &Make<TTriangleGraph>, {}, {30, 30, 40, 40}},
      {"POLYLINE", &Make<TPolyLineGraph>, {{Own + 5, "10"}}, {30, 10, 40, 30}},
      {"PARALL", &Make<TParallGraph>, {}, {40, 30, 90, 60}},
      {"PARALL turned", &Make<TParallGraph>, {{Own + 4, "Pi/2"}}, {10, 10, 40, 60}},
      {"ARC", &Make<TArcGraph>, {}, {10, 30, 70, 90}},
      // An expression that fails counts as 0; only a value without a pixel leaves no bounds.
      {"RECT x fails", &Make<TRectGraph>, {{Own + 0, "1/0"}}, {0, 30, 50, 60}},
      {"CIRCLE r fails", &Make<TCircleGraph>, {{Own + 2, "LN(0-1)"}}, {50, 50, 50, 50}},
      {"LINE angle fails", &Make<TLineGraph>, {{Own + 3, "1/0"}}, {27, 27, 83, 33}},
      {"RECT x without pixel", &Make<TRectGraph>, {{Own + 0, "1E30"}}, NoBounds},
      {"CIRCLE r without pixel", &Make<TCircleGraph>, {{Own + 2, "1E30"}}, NoBounds},
      {"LINE length without pixel", &Make<TLineGraph>, {{Own + 2, "-1E30"}}, NoBounds},
  };
  for (const auto& C : Cases) {
    auto E = C.Create(&Owner, &Vars);
    for (const auto& [Index, Text] : C.Props) E->SetPropText(Index, QString::fromUtf8(Text));
    EXPECT_EQ(E->GetBounds(), C.Expected) << C.Name;
    EXPECT_EQ(E->LastBounds, C.Expected) << C.Name;
  }

  // DYNLINE's bounds follow the line type it drew last: "off" is type 9 here.
  TDynLineGraph Dyn(&Owner, &Vars);
  Set(Dyn, {{Own + 4, "-1"}, {Own + 6, "9"}});
  Draw(Dyn);
  EXPECT_EQ(Dyn.GetBounds(), (TBounds{93, 93, 107, 207}));

  // ARC, PARALL and LABEL pass a value without a pixel on to their caller.
  TArcGraph Arc(&Owner, &Vars);
  Set(Arc, {{Own + 3, "1E30"}});
  EXPECT_THROW(Arc.GetBounds(), EDrawError);
  TParallGraph Par(&Owner, &Vars);
  Set(Par, {{Own + 2, "1E30"}});
  EXPECT_THROW(Par.GetBounds(), EDrawError);
  TLabelGraph Label(&Owner, &Vars);
  Set(Label, {{Own + 0, "1E30"}});
  EXPECT_THROW(Label.GetBounds(), EDrawError);
}

// An expression that fails is 0: the rectangle is drawn with 0 there, not left out.
TEST_F(ShapesDrawTest, FailedExpressionsDrawAsZero) {
  Vars[1] = 0;
  TRectGraph Rect(&Owner, &Vars);
  Set(Rect, {{Own + 0, "100/I1"}, {PropRGBFill, "0"}});
  Draw(Rect);
  EXPECT_EQ(At(0, 59), BlackPx);   // x = 0: left edge at the window's border
  EXPECT_EQ(At(25, 45), BlackPx);  // interior, 50 wide from 0
  EXPECT_EQ(At(50, 45), WhitePx);
  EXPECT_EQ(At(40, 59), BlackPx);
  // A pattern that does not compile is pattern 0: no hatch inside the outline.
  Image.fill(Qt::white);
  Set(Rect, {{Own + 0, "40"}, {Own + 4, "2*-3"}, {PropRGBFill, "16777215"}});
  Draw(Rect);
  int Hatched = 0;
  for (int Y = 31; Y < 59; ++Y)
    for (int X = 41; X < 89; ++X) Hatched += At(X, Y) != WhitePx;
  EXPECT_EQ(Hatched, 0);
  EXPECT_EQ(At(40, 45), BlackPx);
}

// A value that cannot become a pixel ends the element's drawing where it is met; the window
// catches it.
TEST_F(ShapesDrawTest, ValueWithoutPixelEndsTheDrawing) {
  TRectGraph Rect(&Owner, &Vars);
  Set(Rect, {{Own + 3, "1E30"}});
  EXPECT_THROW(Draw(Rect), EDrawError);
  EXPECT_EQ(At(40, 59), WhitePx);
  Set(Rect, {{Own + 3, "30"}, {Own + 4, "-1E30"}});  // the pattern pass fails after the rectangle
  EXPECT_THROW(Draw(Rect), EDrawError);
  EXPECT_EQ(At(40, 59), BlackPx);
}

TEST_F(ShapesDrawTest, MovableOnlyWithPlainPositionsAndMovesAddTheOffset) {
  Vars[1] = 3;
  TCircleGraph Circle(&Owner, &Vars);
  Set(Circle, {{Own + 0, "I1*10"}});
  EXPECT_FALSE(Circle.IsMovable());
  Set(Circle, {{Own + 0, "120"}});
  ASSERT_TRUE(Circle.IsMovable());
  Circle.MoveToBounds(Circle.GetBounds().Offset(5, -7));
  EXPECT_EQ(Circle.PropText(Own + 0), QStringLiteral("125"));
  EXPECT_EQ(Circle.PropText(Own + 1), QStringLiteral("43"));
  EXPECT_EQ(Circle.PropText(Own + 2), QStringLiteral("20"));  // the radius stays
  EXPECT_EQ(Owner.Repaints, 1);

  TLine2Graph Line(&Owner, &Vars);
  Line.MoveToBounds(Line.GetBounds().Offset(-4, 2));
  EXPECT_EQ(Line.GetLineForm().section(QLatin1Char('\t'), 8, 11), QStringLiteral("26\t32\t46\t32"));

  TTriangleGraph Tri(&Owner, &Vars);
  Tri.MoveToBounds(Tri.GetBounds().Offset(1, 1));
  EXPECT_EQ(Tri.GetLineForm().section(QLatin1Char('\t'), 8, 13), QStringLiteral("31\t31\t41\t31\t36\t41"));

  TLabelGraph Label(&Owner, &Vars);
  Label.MoveToBounds(Label.GetBounds().Offset(10, 0));
  EXPECT_EQ(Label.PropText(Own + 0), QStringLiteral("50"));

  TArcGraph Arc(&Owner, &Vars);
  Set(Arc, {{Own + 1, "60+I1"}});
  EXPECT_FALSE(Arc.IsMovable());
  Set(Arc, {{Own + 1, "60"}, {Own + 2, "I1"}});  // a non-position expression does not matter
  EXPECT_TRUE(Arc.IsMovable());
}

// All shapes on one picture, for a look by eye: set ZOL_SHAPES_PNG to a file name.
TEST_F(ShapesDrawTest, AllShapesTogether) {
  QImage Big(480, 260, QImage::Format_RGB32);
  Big.fill(QColor(0xF0, 0xF0, 0xF0));
  TCanvas C(&Big);
  std::vector<std::unique_ptr<TGraph>> All;
  const auto Add = [&](TFactory F, std::initializer_list<std::pair<int, const char*>> Props) {
    All.push_back(F(&Owner, &Vars));
    Set(*All.back(), Props);
  };
  Add(&Make<TLineGraph>,
      {{Own + 0, "20"}, {Own + 1, "20"}, {Own + 2, "80"}, {Own + 3, "0.3"}, {Own + 5, "1"}, {Own + 4, "2"}});
  Add(&Make<TLine2Graph>, {{Own + 0, "20"}, {Own + 1, "80"}, {Own + 2, "100"}, {Own + 3, "60"}, {Own + 5, "2"}});
  Add(&Make<TDynLineGraph>, {{Own + 0, "130"}, {Own + 1, "20"}, {Own + 2, "130"}, {Own + 3, "100"}, {PropLType, "12"}});
  Add(&Make<TDynLineGraph>, {{Own + 0, "150"}, {Own + 1, "40"}, {Own + 2, "230"}, {Own + 3, "40"}, {Own + 4, "-1"}});
  Add(&Make<TPolyLineGraph>, {{Own + 0, "150"},
                              {Own + 1, "100"},
                              {Own + 2, "190"},
                              {Own + 3, "60"},
                              {Own + 4, "230"},
                              {Own + 5, "100"},
                              {PropLType, "2"}});
  Add(&Make<TRectGraph>,
      {{Own + 0, "250"}, {Own + 1, "100"}, {Own + 2, "60"}, {Own + 3, "80"}, {Own + 4, "1"}, {PropRGBFill, "65535"}});
  Add(&Make<TRoundRectGraph>, {{Own + 0, "320"},
                               {Own + 1, "100"},
                               {Own + 2, "60"},
                               {Own + 3, "80"},
                               {Own + 4, "4"},
                               {PropRGBStroke, "8388608"}});
  Add(&Make<TShadowRectGraph>,
      {{Own + 0, "390"}, {Own + 1, "100"}, {Own + 2, "70"}, {Own + 3, "80"}, {PropRGBFill, "12632256"}});
  Add(&Make<TCircleGraph>,
      {{Own + 0, "50"}, {Own + 1, "170"}, {Own + 2, "35"}, {Own + 3, "3"}, {PropRGBFill, "16760445"}});
  Add(&Make<TEllipseGraph>,
      {{Own + 0, "100"}, {Own + 1, "200"}, {Own + 2, "80"}, {Own + 3, "50"}, {Own + 4, "5"}, {PropRGBStroke, "32768"}});
  Add(&Make<TTriangleGraph>, {{Own + 0, "190"},
                              {Own + 1, "200"},
                              {Own + 2, "250"},
                              {Own + 3, "200"},
                              {Own + 4, "220"},
                              {Own + 5, "140"},
                              {Own + 6, "2"},
                              {PropRGBFill, "8454143"}});
  Add(&Make<TParallGraph>, {{Own + 0, "270"},
                            {Own + 1, "200"},
                            {Own + 2, "60"},
                            {Own + 3, "40"},
                            {Own + 4, "0.3"},
                            {Own + 5, "1.2"},
                            {Own + 6, "6"},
                            {PropRGBFill, "16744703"}});
  Add(&Make<TArcGraph>, {{Own + 0, "380"},
                         {Own + 1, "200"},
                         {Own + 2, "25"},
                         {Own + 3, "55"},
                         {Own + 4, "0.2"},
                         {Own + 5, "2.6"},
                         {Own + 6, "1"},
                         {PropRGBFill, "65280"}});
  Add(&Make<TLabelGraph>, {{Own + 0, "30"}, {Own + 1, "245"}, {Own + 4, "Sunken"}, {Own + 5, "3"}});
  Add(&Make<TLabelGraph>,
      {{Own + 0, "120"}, {Own + 1, "245"}, {Own + 4, "Panel"}, {Own + 5, "4"}, {PropRGBFill, "12632256"}});
  Add(&Make<TLabelGraph>, {{Own + 0, "200"},
                           {Own + 1, "245"},
                           {Own + 4, "Filled"},
                           {Own + 5, "2"},
                           {Own + 6, "2"},
                           {PropRGBFill, "65535"},
                           {PropRGBStroke, "128"}});
  Add(&Make<TBitmapGraph>, {{Own + 0, "300"}, {Own + 1, "250"}, {Own + 2, "40"}, {Own + 3, "30"}});
  Add(&Make<TBitmapGraph>, {{Own + 0, "350"}, {Own + 1, "250"}, {Own + 2, "40"}, {Own + 3, "30"}, {Own + 5, "7"}});
  All[5]->Selected = true;
  Owner.Design = true;
  for (auto& E : All) E->DrawElement(C);
  C.Release();
  // A few pixels of the whole: the rectangle's hatch, the arc's interior, the bitmap in blue.
  EXPECT_EQ(Big.pixelColor(250, 20), QColor(0, 0, 0));
  EXPECT_EQ(Big.pixelColor(250 + 20, 100 - 20), QColor(0, 0, 0));
  EXPECT_EQ(Big.pixelColor(360, 230), QColor(0, 0, 255));
  if (const QByteArray Out = qgetenv("ZOL_SHAPES_PNG"); !Out.isEmpty()) Big.save(QString::fromLocal8Bit(Out));
}

}  // namespace
}  // namespace zol

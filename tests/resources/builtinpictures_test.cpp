// The built-in pictures, probed at named pixels: glyph dots and segments, the liquid patterns
// bit for bit, the lamps' transparency and body, the hatch.
#include "resources/builtin/builtinpictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <array>
#include <queue>
#include <set>
#include <vector>

namespace zol {
namespace {

const QRgb Lit = qRgb(0, 255, 255);
const QRgb Unlit = qRgb(0, 128, 128);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

QImage Load(const QString& Name) {
  QImage Image = BuiltinImage(Name);
  EXPECT_FALSE(Image.isNull()) << Name.toStdString();
  return Image;
}

QRgb Pixel(const QImage& Image, int X, int Y) { return Image.pixel(X, Y) | 0xFF000000u; }

TEST(BuiltinPicturesTest, EveryPictureHasItsSize) {
  struct TSet {
    const char* Prefix;
    int Count, Width, Height;
  };
  const TSet Sets[] = {{"NORMAL_", 16, 16, 22}, {"SMALL_", 16, 11, 15},     {"NORMAL7_", 16, 16, 22},
                       {"BIG_", 16, 32, 44},    {"HFLOAT_BITMAP", 5, 8, 8}, {"VFLOAT_BITMAP", 5, 8, 8}};
  for (const TSet& Set : Sets) {
    const auto Glyphs = LoadGlyphSet(Set.Prefix, Set.Count);
    ASSERT_EQ(Glyphs.size(), size_t(Set.Count)) << Set.Prefix;
    for (const auto& Glyph : Glyphs) {
      EXPECT_EQ(Glyph->Width(), Set.Width) << Set.Prefix;
      EXPECT_EQ(Glyph->Height(), Set.Height) << Set.Prefix;
    }
    EXPECT_TRUE(LoadGlyphSet(Set.Prefix, Set.Count + 1).empty()) << "no picture " << Set.Prefix << Set.Count;
  }
  for (const char* Name : {"LED", "RECTLED"}) EXPECT_EQ(Load(Name).size(), QSize(18, 18)) << Name;
  EXPECT_EQ(Load("DISABLE_BITMAP").size(), QSize(8, 8));
}

TEST(BuiltinPicturesTest, UnknownNamesLeaveTheBitmapUnchanged) {
  TBitmap Bitmap(3, 4);
  for (const char* Name : {"", "NORMAL_16", "LED ", "led", "../builtin/LED", "/zol/builtin/LED"})
    EXPECT_FALSE(LoadBuiltinBitmap(Name, Bitmap)) << Name;
  EXPECT_EQ(Bitmap.Width(), 3);
  EXPECT_EQ(Bitmap.Height(), 4);
  EXPECT_TRUE(BuiltinImage("NOPE").isNull());
  EXPECT_TRUE(LoadBuiltinBitmap("LED", Bitmap));
  EXPECT_EQ(Bitmap.Width(), 18);
}

// Dot (Col, Row) of a 5 × 7 glyph covers Dot × Dot pixels from (X0 + Col·Pitch, Y0 + Row·Pitch).
struct TDotGeometry {
  const char* Prefix;
  int Dot, Pitch, X0, Y0;
};
const TDotGeometry DotSets[] = {{"NORMAL_", 2, 3, 1, 1}, {"SMALL_", 1, 2, 1, 1}};

bool HasColor(const QImage& Image, QRgb Color);

QRgb DotColor(const QImage& Glyph, const TDotGeometry& G, int Col, int Row) {
  const int X = G.X0 + Col * G.Pitch, Y = G.Y0 + Row * G.Pitch;
  const QRgb Color = Pixel(Glyph, X, Y);
  for (int Dy = 0; Dy < G.Dot; ++Dy)
    for (int Dx = 0; Dx < G.Dot; ++Dx) EXPECT_EQ(Pixel(Glyph, X + Dx, Y + Dy), Color) << "dot is not uniform";
  return Color;
}

TEST(BuiltinPicturesTest, DotMatrixGlyphsShowLitAndUnlitDots) {
  for (const TDotGeometry& G : DotSets) {
    SCOPED_TRACE(G.Prefix);
    const QImage Eight = Load(QString(G.Prefix) + "8");
    const QImage One = Load(QString(G.Prefix) + "1");
    // "8": the top bar's middle dots lit, the corners unlit but visible; the middle row as well.
    EXPECT_EQ(DotColor(Eight, G, 1, 0), Lit);
    EXPECT_EQ(DotColor(Eight, G, 0, 0), Unlit);
    EXPECT_EQ(DotColor(Eight, G, 2, 3), Lit);
    EXPECT_EQ(DotColor(Eight, G, 0, 3), Unlit);
    // "1": the middle column lit top to bottom, the left column unlit.
    for (int Row = 0; Row < 7; ++Row) {
      EXPECT_EQ(DotColor(One, G, 2, Row), Lit) << "row " << Row;
      EXPECT_EQ(DotColor(One, G, 0, Row), Unlit) << "row " << Row;
    }
    // Between the dots the background stays black.
    EXPECT_EQ(Pixel(Eight, G.X0 + G.Dot, G.Y0), Black);
    EXPECT_EQ(Pixel(Eight, G.X0, G.Y0 + G.Dot), Black);
    EXPECT_EQ(Pixel(Eight, 0, 0), Black);
  }
  // The number displays take their lit colour from this pixel of glyph "0".
  EXPECT_EQ(Pixel(Load("NORMAL_0"), 11, 8), Lit);
}

TEST(BuiltinPicturesTest, TextFontCoversItsCharacterCodes) {
  std::vector<int> Codes;
  for (int Code = 32; Code <= 126; ++Code)
    if (Code != 36 && Code != 64 && Code != 92 && Code != 96 && Code != 123 && Code != 125) Codes.push_back(Code);
  for (int Code : {176, 181, 196, 214, 220, 228, 246, 252}) Codes.push_back(Code);
  ASSERT_EQ(Codes.size(), 97u);
  for (int Code : Codes) {
    EXPECT_EQ(BuiltinImage(QString("NORMAL_%1").arg(Code)).size(), QSize(16, 22)) << Code;
    EXPECT_EQ(BuiltinImage(QString("SMALL_%1").arg(Code)).size(), QSize(11, 15)) << Code;
  }
  for (int Code : {36, 64, 92, 96, 123, 125, 127, 128, 255})
    EXPECT_TRUE(BuiltinImage(QString("NORMAL_%1").arg(Code)).isNull()) << Code;
}

TEST(BuiltinPicturesTest, TextFontGlyphsShowTheirCharacters) {
  for (const TDotGeometry& G : DotSets) {
    SCOPED_TRACE(G.Prefix);
    auto Glyph = [&](int Code) { return Load(QString("%1%2").arg(G.Prefix).arg(Code)); };
    // "H": both sides lit, the bar in the middle row only.
    const QImage H = Glyph('H');
    for (int Row = 0; Row < 7; ++Row) {
      EXPECT_EQ(DotColor(H, G, 0, Row), Lit) << Row;
      EXPECT_EQ(DotColor(H, G, 4, Row), Lit) << Row;
      EXPECT_EQ(DotColor(H, G, 2, Row), Row == 3 ? Lit : Unlit) << Row;
    }
    // "Ä" is "A" with two dots above it.
    const QImage A = Glyph('A'), Umlaut = Glyph(196);
    EXPECT_EQ(DotColor(A, G, 0, 0), Unlit);
    EXPECT_EQ(DotColor(Umlaut, G, 0, 0), Lit);
    EXPECT_EQ(DotColor(Umlaut, G, 4, 0), Lit);
    EXPECT_EQ(DotColor(Umlaut, G, 2, 0), Unlit);
    // The digits of the text font are the number glyphs; the space is all unlit.
    for (int Digit = 0; Digit <= 9; ++Digit) EXPECT_EQ(Glyph('0' + Digit), Glyph(Digit)) << Digit;
    EXPECT_FALSE(HasColor(Glyph(' '), Lit));
  }
}

bool HasColor(const QImage& Image, QRgb Color) {
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (Pixel(Image, X, Y) == Color) return true;
  return false;
}

TEST(BuiltinPicturesTest, BlankGlyphHasNoLitPixel) {
  for (const char* Prefix : {"NORMAL_", "SMALL_", "NORMAL7_", "BIG_"}) {
    const QImage Blank = Load(QString(Prefix) + "15");
    EXPECT_FALSE(HasColor(Blank, Lit)) << Prefix;
    EXPECT_TRUE(HasColor(Blank, Unlit)) << Prefix;
  }
}

// One pixel inside each shape: segments a–g and the decimal point, in the 16 × 22 set and in
// the 32 × 44 set.
constexpr std::array<QPoint, 8> NormalSegmentPixels = {
    {{8, 1}, {11, 4}, {9, 16}, {7, 20}, {3, 16}, {5, 4}, {8, 10}, {13, 20}}};
constexpr std::array<QPoint, 8> BigSegmentPixels = {
    {{17, 3}, {23, 9}, {19, 33}, {15, 41}, {7, 33}, {11, 9}, {17, 21}, {27, 41}}};

TEST(BuiltinPicturesTest, SevenSegmentGlyphsLightTheirSegments) {
  struct TCase {
    int Glyph;
    const char* LitShapes;  // a–g, p the decimal point
  };
  const TCase Cases[] = {{8, "abcdefg"}, {11, "g"},     {13, "p"},  {1, "bc"},
                         {0, "abcdef"},  {10, "adefg"}, {7, "abc"}, {15, ""}};
  const struct {
    const char* Prefix;
    const std::array<QPoint, 8>& Pixels;
  } Sets[] = {{"NORMAL7_", NormalSegmentPixels}, {"BIG_", BigSegmentPixels}};
  for (const auto& Set : Sets)
    for (const TCase& Case : Cases) {
      const QImage Glyph = Load(QString(Set.Prefix) + QString::number(Case.Glyph));
      for (int Shape = 0; Shape < 8; ++Shape) {
        const char Letter = "abcdefgp"[Shape];
        const bool On = std::string(Case.LitShapes).find(Letter) != std::string::npos;
        EXPECT_EQ(Pixel(Glyph, Set.Pixels[Shape].x(), Set.Pixels[Shape].y()), On ? Lit : Unlit)
            << Set.Prefix << Case.Glyph << " segment " << Letter;
      }
    }
  // The number displays take their lit colour from this pixel of glyph "0".
  EXPECT_EQ(Pixel(Load("NORMAL7_0"), 9, 1), Lit);
  // The plus sign adds a vertical bar that no other glyph shows.
  EXPECT_EQ(Pixel(Load("NORMAL7_12"), 7, 7), Lit);
  EXPECT_EQ(Pixel(Load("NORMAL7_8"), 7, 7), Black);
}

using TRows = std::array<const char*, 8>;

TEST(BuiltinPicturesTest, LiquidPatternsFollowTheirBitRows) {
  const std::array<TRows, 5> H = {{
      {".....x..", "........", ".x......", "........", ".....x..", "........", ".x......", "........"},
      {"........", "........", "........", "........", "x...x...", "........", "........", "........"},
      {"x...x...", "..x...x.", "x...x...", "..x...x.", "x...x...", "..x...x.", "x...x...", "..x...x."},
      {"........", ".x..x...", "........", "..x...x.", "........", "...x....", "x....x..", "........"},
      {"........", "........", "..xx.xx.", ".x..x..x", "x.......", "........", "........", "........"},
  }};
  const std::array<TRows, 5> V = {{
      {"..x...x.", "........", "........", "........", "....x...", "........", "........", "........"},
      H[1],
      {"..x...x.", "........", "x...x...", "........", "..x...x.", "........", "x...x...", "........"},
      {"....x...", "x.....x.", "........", "..x.....", ".....x..", "........", ".x.....x", "...x...."},
      {".x...x..", "...x...x", ".x...x..", "...x...x", ".x...x..", "...x...x", ".x...x..", "...x...x"},
  }};
  for (int N = 0; N < 5; ++N)
    for (const auto& [Name, Rows] :
         {std::pair{QString("HFLOAT_BITMAP%1").arg(N), H[N]}, std::pair{QString("VFLOAT_BITMAP%1").arg(N), V[N]}}) {
      const QImage Pattern = Load(Name);
      ASSERT_EQ(Pattern.size(), QSize(8, 8));
      for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
          ASSERT_EQ(Pixel(Pattern, X, Y), Rows[Y][X] == 'x' ? Black : White)
              << Name.toStdString() << " at " << X << "," << Y;
    }
}

// Pixels of the seed's colour reachable from Seed through 4-neighbours.
int FloodCount(const QImage& Image, QPoint Seed) {
  const QRgb Color = Pixel(Image, Seed.x(), Seed.y());
  std::set<std::pair<int, int>> Seen{{Seed.x(), Seed.y()}};
  std::queue<QPoint> Open;
  Open.push(Seed);
  while (!Open.empty()) {
    const QPoint P = Open.front();
    Open.pop();
    for (const QPoint D : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
      const QPoint N = P + D;
      if (!Image.rect().contains(N) || Pixel(Image, N.x(), N.y()) != Color) continue;
      if (Seen.insert({N.x(), N.y()}).second) Open.push(N);
    }
  }
  return int(Seen.size());
}

int CountColor(const QImage& Image, QRgb Color) {
  int Count = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) Count += Pixel(Image, X, Y) == Color;
  return Count;
}

TEST(BuiltinPicturesTest, LampsAreTransparentAroundARedBodyTheLampFloodFills) {
  const struct {
    const char* Name;
    QPoint Seed;  // where the lamp element starts its flood fill
  } Lamps[] = {{"LED", {5, 13}}, {"RECTLED", {3, 11}}};
  for (const auto& Lamp : Lamps) {
    SCOPED_TRACE(Lamp.Name);
    TBitmap Bitmap;
    ASSERT_TRUE(LoadBuiltinBitmap(Lamp.Name, Bitmap));
    Bitmap.Transparent = true;
    const QImage Image = Bitmap.Image();
    const QRgb Background = Pixel(Image, 0, 17);
    EXPECT_EQ(ColorRefToQColor(Bitmap.TransparentColor()).rgb(), Background);
    // The background colour is nowhere inside the lamp, so drawing leaves out only the corners.
    EXPECT_EQ(Pixel(Image, 0, 0), Background);
    EXPECT_NE(Pixel(Image, 9, 9), Background);
    EXPECT_EQ(FloodCount(Image, {0, 17}), CountColor(Image, Background) / 4) << "one corner of four";
    EXPECT_EQ(qAlpha(Bitmap.DrawImage().pixel(0, 17)), 0);
    EXPECT_EQ(qAlpha(Bitmap.DrawImage().pixel(Lamp.Seed)), 255);
    // Red body, reached in one piece from the seed; black outline; white highlight.
    const QRgb Red = qRgb(255, 0, 0);
    EXPECT_EQ(Pixel(Image, Lamp.Seed.x(), Lamp.Seed.y()), Red);
    EXPECT_EQ(FloodCount(Image, Lamp.Seed), CountColor(Image, Red));
    EXPECT_GT(CountColor(Image, Red), 150);
    EXPECT_GT(CountColor(Image, Black), 30);
    EXPECT_GT(CountColor(Image, White), 3);
    EXPECT_EQ(Pixel(Image, 9, 17), Black);
    EXPECT_EQ(Pixel(Image, 0, 9), Black);
  }
}

TEST(BuiltinPicturesTest, DisabledHatchIsAnEightByEightCheckerboard) {
  const QImage Hatch = Load("DISABLE_BITMAP");
  ASSERT_EQ(Hatch.size(), QSize(8, 8));
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) EXPECT_EQ(Pixel(Hatch, X, Y), (X + Y) % 2 == 0 ? White : Black) << X << "," << Y;
}

}  // namespace
}  // namespace zol

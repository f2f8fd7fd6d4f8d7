// Draws the program's built-in pictures from the tables below and writes the resource list that
// compiles them into the program: zolbuiltingen OUTDIR → OUTDIR/<NAME>.png and OUTDIR/builtin.qrc.
// Runs at build time; every picture is ours, drawn pixel by pixel so the result never depends on
// fonts, antialiasing or the Qt version.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Lit = qRgb(0, 255, 255);
const QRgb Unlit = qRgb(0, 128, 128);
// Background of the lamp pictures; a colour that appears nowhere else in them, so drawing them
// transparently (bottom-left pixel) leaves out exactly the background.
const QRgb LampBackground = qRgb(255, 0, 255);
const QRgb LampBody = qRgb(255, 0, 0);

// ---------------------------------------------------------------------------------------------
// 5 × 7 dot matrix, one string of five characters per row, "X" a lit dot.

using TDotRows = std::array<const char*, 7>;

// The number glyphs in the order of the glyph alphabet "0123456789E-+.* ".
const std::array<TDotRows, 16> NumberDots = {{
    {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."},  // 0
    {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."},  // 1
    {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"},  // 2
    {"XXXXX", "...X.", "..X..", "...X.", "....X", "X...X", ".XXX."},  // 3
    {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."},  // 4
    {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."},  // 5
    {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."},  // 6
    {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."},  // 7
    {".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."},  // 8
    {".XXX.", "X...X", "X...X", ".XXXX", "....X", "...X.", ".XX.."},  // 9
    {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"},  // E
    {".....", ".....", ".....", "XXXXX", ".....", ".....", "....."},  // -
    {".....", "..X..", "..X..", "XXXXX", "..X..", "..X..", "....."},  // +
    {".....", ".....", ".....", ".....", ".....", ".XX..", ".XX.."},  // .
    {".....", "..X..", "X.X.X", ".XXX.", "X.X.X", "..X..", "....."},  // *
    {".....", ".....", ".....", ".....", ".....", ".....", "....."},  // blank
}};

// The dot-matrix text font of the LCD text display: Windows-1252 code and its 5 × 7 dots.
struct TTextGlyph {
  int Code;
  TDotRows Rows;
};

const TTextGlyph TextDots[] = {
    {32, {".....", ".....", ".....", ".....", ".....", ".....", "....."}},   // space
    {33, {"..X..", "..X..", "..X..", "..X..", "..X..", ".....", "..X.."}},   // !
    {34, {".X.X.", ".X.X.", ".....", ".....", ".....", ".....", "....."}},   // "
    {35, {".X.X.", ".X.X.", "XXXXX", ".X.X.", "XXXXX", ".X.X.", ".X.X."}},   // #
    {37, {"XX...", "XX..X", "...X.", "..X..", ".X...", "X..XX", "...XX"}},   // %
    {38, {".XX..", "X..X.", "X.X..", ".X...", "X.X.X", "X..X.", ".XX.X"}},   // &
    {39, {"..X..", "..X..", ".X...", ".....", ".....", ".....", "....."}},   // '
    {40, {"...X.", "..X..", ".X...", ".X...", ".X...", "..X..", "...X."}},   // (
    {41, {".X...", "..X..", "...X.", "...X.", "...X.", "..X..", ".X..."}},   // )
    {42, {".....", "..X..", "X.X.X", ".XXX.", "X.X.X", "..X..", "....."}},   // *
    {43, {".....", "..X..", "..X..", "XXXXX", "..X..", "..X..", "....."}},   // +
    {44, {".....", ".....", ".....", ".....", ".XX..", "..X..", ".X..."}},   // ,
    {45, {".....", ".....", ".....", "XXXXX", ".....", ".....", "....."}},   // -
    {46, {".....", ".....", ".....", ".....", ".....", ".XX..", ".XX.."}},   // .
    {47, {".....", "....X", "...X.", "..X..", ".X...", "X....", "....."}},   // /
    {48, {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."}},   // 0
    {49, {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},   // 1
    {50, {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"}},   // 2
    {51, {"XXXXX", "...X.", "..X..", "...X.", "....X", "X...X", ".XXX."}},   // 3
    {52, {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."}},   // 4
    {53, {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."}},   // 5
    {54, {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."}},   // 6
    {55, {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."}},   // 7
    {56, {".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."}},   // 8
    {57, {".XXX.", "X...X", "X...X", ".XXXX", "....X", "...X.", ".XX.."}},   // 9
    {58, {".....", ".XX..", ".XX..", ".....", ".XX..", ".XX..", "....."}},   // :
    {59, {".....", ".XX..", ".XX..", ".....", ".XX..", "..X..", ".X..."}},   // ;
    {60, {"...X.", "..X..", ".X...", "X....", ".X...", "..X..", "...X."}},   // <
    {61, {".....", ".....", "XXXXX", ".....", "XXXXX", ".....", "....."}},   // =
    {62, {".X...", "..X..", "...X.", "....X", "...X.", "..X..", ".X..."}},   // >
    {63, {".XXX.", "X...X", "....X", "...X.", "..X..", ".....", "..X.."}},   // ?
    {65, {".XXX.", "X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X"}},   // A
    {66, {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."}},   // B
    {67, {".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."}},   // C
    {68, {"XXX..", "X..X.", "X...X", "X...X", "X...X", "X..X.", "XXX.."}},   // D
    {69, {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},   // E
    {70, {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."}},   // F
    {71, {".XXX.", "X...X", "X....", "X.XXX", "X...X", "X...X", ".XXXX"}},   // G
    {72, {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},   // H
    {73, {".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},   // I
    {74, {"..XXX", "...X.", "...X.", "...X.", "...X.", "X..X.", ".XX.."}},   // J
    {75, {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"}},   // K
    {76, {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},   // L
    {77, {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},   // M
    {78, {"X...X", "X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X"}},   // N
    {79, {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},   // O
    {80, {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."}},   // P
    {81, {".XXX.", "X...X", "X...X", "X...X", "X.X.X", "X..X.", ".XX.X"}},   // Q
    {82, {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},   // R
    {83, {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."}},   // S
    {84, {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},   // T
    {85, {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},   // U
    {86, {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},   // V
    {87, {"X...X", "X...X", "X...X", "X.X.X", "X.X.X", "X.X.X", ".X.X."}},   // W
    {88, {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"}},   // X
    {89, {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."}},   // Y
    {90, {"XXXXX", "....X", "...X.", "..X..", ".X...", "X....", "XXXXX"}},   // Z
    {91, {".XXX.", ".X...", ".X...", ".X...", ".X...", ".X...", ".XXX."}},   // [
    {93, {".XXX.", "...X.", "...X.", "...X.", "...X.", "...X.", ".XXX."}},   // ]
    {94, {"..X..", ".X.X.", "X...X", ".....", ".....", ".....", "....."}},   // ^
    {95, {".....", ".....", ".....", ".....", ".....", ".....", "XXXXX"}},   // _
    {97, {".....", ".....", ".XXX.", "....X", ".XXXX", "X...X", ".XXXX"}},   // a
    {98, {"X....", "X....", "X.XX.", "XX..X", "X...X", "X...X", "XXXX."}},   // b
    {99, {".....", ".....", ".XXX.", "X....", "X....", "X...X", ".XXX."}},   // c
    {100, {"....X", "....X", ".XX.X", "X..XX", "X...X", "X...X", ".XXXX"}},  // d
    {101, {".....", ".....", ".XXX.", "X...X", "XXXXX", "X....", ".XXX."}},  // e
    {102, {"..XX.", ".X..X", ".X...", "XXX..", ".X...", ".X...", ".X..."}},  // f
    {103, {".....", ".XXXX", "X...X", "X...X", ".XXXX", "....X", ".XXX."}},  // g
    {104, {"X....", "X....", "X.XX.", "XX..X", "X...X", "X...X", "X...X"}},  // h
    {105, {"..X..", ".....", ".XX..", "..X..", "..X..", "..X..", ".XXX."}},  // i
    {106, {"...X.", ".....", "..XX.", "...X.", "...X.", "X..X.", ".XX.."}},  // j
    {107, {"X....", "X....", "X..X.", "X.X..", "XX...", "X.X..", "X..X."}},  // k
    {108, {".XX..", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},  // l
    {109, {".....", ".....", "XX.X.", "X.X.X", "X.X.X", "X...X", "X...X"}},  // m
    {110, {".....", ".....", "X.XX.", "XX..X", "X...X", "X...X", "X...X"}},  // n
    {111, {".....", ".....", ".XXX.", "X...X", "X...X", "X...X", ".XXX."}},  // o
    {112, {".....", ".....", "XXXX.", "X...X", "XXXX.", "X....", "X...."}},  // p
    {113, {".....", ".....", ".XX.X", "X..XX", ".XXXX", "....X", "....X"}},  // q
    {114, {".....", ".....", "X.XX.", "XX..X", "X....", "X....", "X...."}},  // r
    {115, {".....", ".....", ".XXX.", "X....", ".XXX.", "....X", "XXXX."}},  // s
    {116, {".X...", ".X...", "XXX..", ".X...", ".X...", ".X..X", "..XX."}},  // t
    {117, {".....", ".....", "X...X", "X...X", "X...X", "X..XX", ".XX.X"}},  // u
    {118, {".....", ".....", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},  // v
    {119, {".....", ".....", "X...X", "X...X", "X.X.X", "X.X.X", ".X.X."}},  // w
    {120, {".....", ".....", "X...X", ".X.X.", "..X..", ".X.X.", "X...X"}},  // x
    {121, {".....", ".....", "X...X", "X...X", ".XXXX", "....X", ".XXX."}},  // y
    {122, {".....", ".....", "XXXXX", "...X.", "..X..", ".X...", "XXXXX"}},  // z
    {124, {"..X..", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},  // |
    {126, {".....", ".....", ".X...", "X.X.X", "...X.", ".....", "....."}},  // ~
    {176, {".XX..", "X..X.", "X..X.", ".XX..", ".....", ".....", "....."}},  // °
    {181, {".....", ".....", "X...X", "X...X", "X..XX", "XX.X.", "X...."}},  // µ
    {196, {"X...X", ".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X"}},  // Ä
    {214, {"X...X", ".XXX.", "X...X", "X...X", "X...X", "X...X", ".XXX."}},  // Ö
    {220, {"X...X", ".....", "X...X", "X...X", "X...X", "X...X", ".XXX."}},  // Ü
    {228, {".X.X.", ".....", ".XXX.", "....X", ".XXXX", "X...X", ".XXXX"}},  // ä
    {246, {".X.X.", ".....", ".XXX.", "X...X", "X...X", "X...X", ".XXX."}},  // ö
    {252, {".X.X.", ".....", "X...X", "X...X", "X...X", "X..XX", ".XX.X"}},  // ü
};

struct TDotLayout {
  int Width, Height;  // picture size
  int Dot;            // side of one dot in pixels
  int Pitch;          // distance between dot origins
  int X0, Y0;         // top-left pixel of the first dot
};
const TDotLayout NormalDots = {16, 22, 2, 3, 1, 1};
const TDotLayout SmallDots = {11, 15, 1, 2, 1, 1};

QImage DrawDotGlyph(const TDotRows& Rows, const TDotLayout& L) {
  QImage Image(L.Width, L.Height, QImage::Format_RGB32);
  Image.fill(Black);
  for (int Row = 0; Row < 7; ++Row)
    for (int Col = 0; Col < 5; ++Col) {
      const QRgb Color = Rows[Row][Col] == 'X' ? Lit : Unlit;
      for (int Dy = 0; Dy < L.Dot; ++Dy)
        for (int Dx = 0; Dx < L.Dot; ++Dx) Image.setPixel(L.X0 + Col * L.Pitch + Dx, L.Y0 + Row * L.Pitch + Dy, Color);
    }
  return Image;
}

// ---------------------------------------------------------------------------------------------
// Slanted seven-segment glyphs. Segment outlines in the 16 × 22 frame before slanting (y down);
// the big set scales them by 2. Slanting moves a point right by Slant · (SlantCentre − y).

struct TPoint {
  double X, Y;
};
using TPolygon = std::vector<TPoint>;  // convex, in drawing order

constexpr double Slant = 0.12;
constexpr double SlantCentre = 11.0;

enum TSegment { SegA, SegB, SegC, SegD, SegE, SegF, SegG, SegPoint, SegPlusBar, SegCount };

const std::array<TPolygon, SegCount> SegmentOutlines = {{
    {{3.5, 1}, {11.5, 1}, {9.5, 3}, {5.5, 3}},                              // a: top
    {{12, 1.5}, {12, 10.5}, {10, 9.5}, {10, 3.5}},                          // b: upper right
    {{12, 11.5}, {12, 20.5}, {10, 18.5}, {10, 12.5}},                       // c: lower right
    {{5.5, 19}, {9.5, 19}, {11.5, 21}, {3.5, 21}},                          // d: bottom
    {{3, 11.5}, {5, 12.5}, {5, 18.5}, {3, 20.5}},                           // e: lower left
    {{3, 1.5}, {5, 3.5}, {5, 9.5}, {3, 10.5}},                              // f: upper left
    {{4.5, 10}, {10.5, 10}, {11.5, 11}, {10.5, 12}, {4.5, 12}, {3.5, 11}},  // g: middle
    {{13, 19}, {15, 19}, {15, 21}, {13, 21}},                               // decimal point (upright)
    {{6.5, 6}, {8.5, 6}, {8.5, 16}, {6.5, 16}},                             // vertical bar of "+"
}};

// Lit segments of each glyph of the alphabet "0123456789E-+.* ", as a string of segment letters
// ("p" the decimal point, "|" the bar of the plus sign). The "*" shows the upper square.
const std::array<const char*, 16> SegmentsLit = {
    "abcdef",  "bc",     "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc",
    "abcdefg", "abcdfg", "adefg", "g",     "g|",   "p",     "abfg",   "",
};

bool InsideConvex(const TPolygon& Polygon, double X, double Y) {
  // Inside when the point lies on the same side of every edge (either orientation).
  int Sign = 0;
  for (size_t I = 0; I < Polygon.size(); ++I) {
    const TPoint& A = Polygon[I];
    const TPoint& B = Polygon[(I + 1) % Polygon.size()];
    const double Cross = (B.X - A.X) * (Y - A.Y) - (B.Y - A.Y) * (X - A.X);
    if (Cross == 0) continue;
    const int S = Cross > 0 ? 1 : -1;
    if (Sign == 0) Sign = S;
    if (S != Sign) return false;
  }
  return true;
}

QImage DrawSegmentGlyph(const char* LitSegments, int Scale) {
  QImage Image(16 * Scale, 22 * Scale, QImage::Format_RGB32);
  Image.fill(Black);
  const QString LitSet = QString::fromLatin1(LitSegments);
  const char Letters[SegCount + 1] = "abcdefgp|";
  for (int Seg = 0; Seg < SegCount; ++Seg) {
    const bool On = LitSet.contains(QChar::fromLatin1(Letters[Seg]));
    if (Seg == SegPlusBar && !On) continue;  // only the plus sign has this shape
    const bool Upright = Seg == SegPoint;
    for (int Py = 0; Py < Image.height(); ++Py)
      for (int Px = 0; Px < Image.width(); ++Px) {
        // Pixel centre in the 16 × 22 frame, slant undone.
        const double Y = (Py + 0.5) / Scale;
        const double X = (Px + 0.5) / Scale - (Upright ? 0.0 : Slant * (SlantCentre - Y));
        if (InsideConvex(SegmentOutlines[Seg], X, Y)) Image.setPixel(Px, Py, On ? Lit : Unlit);
      }
  }
  return Image;
}

// ---------------------------------------------------------------------------------------------
// Liquid patterns: 8 × 8, rows top to bottom, "x" black, "." white.

using TPatternRows = std::array<const char*, 8>;

const std::array<TPatternRows, 5> HFloatRows = {{
    {".....x..", "........", ".x......", "........", ".....x..", "........", ".x......", "........"},
    {"........", "........", "........", "........", "x...x...", "........", "........", "........"},
    {"x...x...", "..x...x.", "x...x...", "..x...x.", "x...x...", "..x...x.", "x...x...", "..x...x."},
    {"........", ".x..x...", "........", "..x...x.", "........", "...x....", "x....x..", "........"},
    {"........", "........", "..xx.xx.", ".x..x..x", "x.......", "........", "........", "........"},
}};

const std::array<TPatternRows, 5> VFloatRows = {{
    {"..x...x.", "........", "........", "........", "....x...", "........", "........", "........"},
    {"........", "........", "........", "........", "x...x...", "........", "........", "........"},
    {"..x...x.", "........", "x...x...", "........", "..x...x.", "........", "x...x...", "........"},
    {"....x...", "x.....x.", "........", "..x.....", ".....x..", "........", ".x.....x", "...x...."},
    {".x...x..", "...x...x", ".x...x..", "...x...x", ".x...x..", "...x...x", ".x...x..", "...x...x"},
}};

QImage DrawPattern(const TPatternRows& Rows) {
  QImage Image(8, 8, QImage::Format_RGB32);
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) Image.setPixel(X, Y, Rows[Y][X] == 'x' ? Black : White);
  return Image;
}

// Hatch for disabled controls: a checkerboard, white where x + y is even, so a pattern-invert
// through it inverts every second pixel.
QImage DrawDisabledHatch() {
  QImage Image(8, 8, QImage::Format_RGB32);
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) Image.setPixel(X, Y, (X + Y) % 2 == 0 ? White : Black);
  return Image;
}

// ---------------------------------------------------------------------------------------------
// Lamps, 18 × 18: a shape given by its inside test at pixel centres; the inside pixels with an
// outside 4-neighbour form the black outline, the rest is the red body with a white highlight.

QImage DrawLamp(const std::function<bool(double, double)>& Inside,
                const std::function<bool(double, double)>& Highlight) {
  constexpr int Size = 18;
  auto In = [&](int X, int Y) { return X >= 0 && Y >= 0 && X < Size && Y < Size && Inside(X + 0.5, Y + 0.5); };
  QImage Image(Size, Size, QImage::Format_RGB32);
  for (int Y = 0; Y < Size; ++Y)
    for (int X = 0; X < Size; ++X) {
      QRgb Color = LampBackground;
      if (In(X, Y)) {
        const bool Edge = !In(X - 1, Y) || !In(X + 1, Y) || !In(X, Y - 1) || !In(X, Y + 1);
        Color = Edge ? Black : Highlight(X + 0.5, Y + 0.5) ? White : LampBody;
      }
      Image.setPixel(X, Y, Color);
    }
  return Image;
}

QImage DrawRoundLamp() {
  return DrawLamp([](double X, double Y) { return std::hypot(X - 9, Y - 9) <= 8.7; },
                  [](double X, double Y) { return std::hypot(X - 6.5, Y - 6) <= 1.6; });
}

QImage DrawRectLamp() {
  // Rounded corners of radius 3.5 make the rectangle look like a lit plate.
  static constexpr double R = 3.5;
  return DrawLamp(
      [](double X, double Y) {
        const double Cx = std::clamp(X, R, 18 - R);
        const double Cy = std::clamp(Y, R, 18 - R);
        return std::hypot(X - Cx, Y - Cy) <= R;
      },
      [](double X, double Y) { return X > 3 && X < 8 && Y > 3 && Y < 5; });
}

// ---------------------------------------------------------------------------------------------

// The tables are typed by hand: a row of the wrong length would read past its text.
bool TablesAreWellFormed() {
  auto Rows = [](const auto& Table, size_t Length) {
    for (const char* Row : Table)
      if (std::strlen(Row) != Length) return false;
    return true;
  };
  for (const TDotRows& Glyph : NumberDots)
    if (!Rows(Glyph, 5)) return false;
  for (const TTextGlyph& Glyph : TextDots)
    if (!Rows(Glyph.Rows, 5)) return false;
  for (const auto* Patterns : {&HFloatRows, &VFloatRows})
    for (const TPatternRows& Pattern : *Patterns)
      if (!Rows(Pattern, 8)) return false;
  return true;
}

struct TWriter {
  QDir Folder;
  QStringList Names;
  bool Ok = true;

  void Add(const QString& Name, const QImage& Image) {
    if (!Image.save(Folder.filePath(Name + ".png"), "PNG")) {
      std::fprintf(stderr, "zolbuiltingen: cannot write %s\n", qPrintable(Name));
      Ok = false;
    }
    Names << Name;
  }

  bool WriteList() {
    QFile List(Folder.filePath("builtin.qrc"));
    if (!List.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray Text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/zol/builtin\">\n";
    for (const QString& Name : Names)
      Text += "  <file alias=\"" + Name.toLatin1() + "\">" + Name.toLatin1() + ".png</file>\n";
    Text += "</qresource>\n</RCC>\n";
    return List.write(Text) == Text.size() && Ok;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zolbuiltingen OUTDIR\n");
    return 2;
  }
  if (!TablesAreWellFormed()) {
    std::fprintf(stderr, "zolbuiltingen: a dot or pattern row has the wrong length\n");
    return 1;
  }
  TWriter Out;
  Out.Folder = QDir(QString::fromLocal8Bit(argv[1]));
  if (!Out.Folder.mkpath(".")) {
    std::fprintf(stderr, "zolbuiltingen: cannot create %s\n", argv[1]);
    return 1;
  }
  for (int I = 0; I < 16; ++I) {
    Out.Add(QString("NORMAL_%1").arg(I), DrawDotGlyph(NumberDots[I], NormalDots));
    Out.Add(QString("SMALL_%1").arg(I), DrawDotGlyph(NumberDots[I], SmallDots));
    Out.Add(QString("NORMAL7_%1").arg(I), DrawSegmentGlyph(SegmentsLit[I], 1));
    Out.Add(QString("BIG_%1").arg(I), DrawSegmentGlyph(SegmentsLit[I], 2));
  }
  for (int I = 0; I < 5; ++I) {
    Out.Add(QString("HFLOAT_BITMAP%1").arg(I), DrawPattern(HFloatRows[I]));
    Out.Add(QString("VFLOAT_BITMAP%1").arg(I), DrawPattern(VFloatRows[I]));
  }
  for (const TTextGlyph& Glyph : TextDots) {
    Out.Add(QString("NORMAL_%1").arg(Glyph.Code), DrawDotGlyph(Glyph.Rows, NormalDots));
    Out.Add(QString("SMALL_%1").arg(Glyph.Code), DrawDotGlyph(Glyph.Rows, SmallDots));
  }
  Out.Add("LED", DrawRoundLamp());
  Out.Add("RECTLED", DrawRectLamp());
  Out.Add("DISABLE_BITMAP", DrawDisabledHatch());
  if (!Out.WriteList()) {
    std::fprintf(stderr, "zolbuiltingen: cannot write the resource list\n");
    return 1;
  }
  return 0;
}

// Pixel probes of the canvas conventions: each case names pixels that must and must not be set.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "ropformulas.h"

namespace zol {
namespace {

// TColorRef values are 0x00BBGGRR, so Red has its bits in the low byte and Blue in the high one.
constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Black = 0x000000;
constexpr TColorRef Red = 0x0000FF;
constexpr TColorRef Green = 0x00FF00;
constexpr TColorRef Blue = 0xFF0000;

// A white 40 × 40 picture with its canvas.
struct TSurface {
  // Image is declared before Canvas, so it is built first. Members are initialised in declaration
  // order, and Canvas takes its address.
  QImage Image{40, 40, QImage::Format_RGB32};
  TCanvas Canvas{&Image};
  TSurface() { Image.fill(Qt::white); }

  // The picture as rows of characters (. white, # black, r g b, ? other), for failure messages.
  std::string Dump(int Width = 24, int Height = 24) {
    // The canvas is released before the scan, as the tests also do before comparing Image
    // directly.
    Canvas.Release();
    std::string Out = "\n";
    for (int Y = 0; Y < Height; ++Y) {
      for (int X = 0; X < Width; ++X) {
        const TColorRef C = Canvas.GetPixel(X, Y);
        // Any colour besides the five named ones prints as '?', so a blended or stray pixel shows
        // up in the dump.
        Out += C == White ? '.' : C == Black ? '#' : C == Red ? 'r' : C == Green ? 'g' : C == Blue ? 'b' : '?';
      }
      Out += '\n';
    }
    return Out;
  }
};

struct TProbe {
  int X, Y;
  // Expected is compared with GetPixel as an exact TColorRef. No tolerance is allowed.
  TColorRef Expected;
};

struct TPrimitiveCase {
  const char* Name;
  // Draw receives a fresh canvas on a white surface, so the probes only see what this one case
  // painted.
  std::function<void(TCanvas&)> Draw;
  std::vector<TProbe> Probes;
};

TEST(CanvasTest, PrimitivesCoverTheDesktopPixels) {
  // A black pen and a red brush let each probe tell outline (Black), fill (Red) and untouched
  // (White) apart.
  const auto Figure = [](TCanvas& C) {
    C.Pen.Color = Black;
    C.Brush.Color = Red;
  };
  const TPrimitiveCase Cases[] = {
      {"rectangle edges: right and bottom excluded",
       [&](TCanvas& C) {
         Figure(C);
         // The outline takes the columns 2–7 and the rows 2–5. Column 8 and row 6 stay white.
         C.Rectangle(2, 2, 8, 6);
       },
       {{2, 2, Black},
        {7, 2, Black},
        {7, 5, Black},
        {2, 5, Black},
        {3, 3, Red},
        {6, 4, Red},
        {8, 3, White},
        {3, 6, White},
        {1, 1, White}}},
      {"reversed rectangle is normalised",
       [&](TCanvas& C) {
         Figure(C);
         C.Rectangle(8, 6, 2, 2);
       },
       {{2, 2, Black}, {7, 5, Black}, {3, 3, Red}, {8, 6, White}}},
      {"clear pen shrinks the rectangle by one pixel",
       [&](TCanvas& C) {
         Figure(C);
         // With no pen, the fill covers the columns 2–6 and the rows 2–4. Column 7 and row 5 are
         // left white.
         C.Pen.Style = psClear;
         C.Rectangle(2, 2, 8, 6);
       },
       {{2, 2, Red}, {6, 4, Red}, {7, 4, White}, {4, 5, White}}},
      {"wide pen is centred on the edge",
       [&](TCanvas& C) {
         Figure(C);
         // A 3-pixel pen on the left edge x = 10 covers 9–11. The right edge is pixel 29 (30 is
         // excluded), so the pen covers 28–30 and 31 stays white.
         C.Pen.Width = 3;
         C.Rectangle(10, 10, 30, 30);
       },
       {{9, 20, Black},
        {10, 20, Black},
        {11, 20, Black},
        {8, 20, White},
        {12, 20, Red},
        {30, 20, Black},
        {31, 20, White},
        {20, 9, Black},
        {20, 31, White}}},
      {"line stops before its end pixel",
       [&](TCanvas& C) {
         C.MoveTo(1, 1);
         // The line covers x = 1 to 5. Pixel 6 is its end and is not drawn.
         C.LineTo(6, 1);
         C.MoveTo(1, 3);
         // The diagonal from (1, 3) covers (1, 3) to (4, 6) and stops before (5, 7).
         C.LineTo(5, 7);
       },
       {{1, 1, Black}, {5, 1, Black}, {6, 1, White}, {1, 3, Black}, {4, 6, Black}, {5, 7, White}}},
      {"reversed lines stop before their end pixel too",
       [&](TCanvas& C) {
         C.MoveTo(6, 1);
         C.LineTo(1, 1);
         C.MoveTo(5, 7);
         C.LineTo(1, 3);
         C.MoveTo(10, 10);
         // A one-step diagonal draws only its start pixel (10, 10).
         C.LineTo(11, 9);
       },
       {{6, 1, Black},
        {2, 1, Black},
        {1, 1, White},
        {5, 7, Black},
        {2, 4, Black},
        {1, 3, White},
        {10, 10, Black},
        {11, 9, White}}},
      {"polyline draws its corners but not its last point",
       [&](TCanvas& C) {
         // Each segment stops before its end, but the next segment starts there, so the corners
         // are drawn. Only the final point (2, 6) is left out.
         C.Polyline({{1, 1}, {6, 1}, {6, 6}, {2, 6}});
       },
       {{1, 1, Black}, {6, 1, Black}, {6, 6, Black}, {3, 6, Black}, {2, 6, White}}},
      {"ellipse inscribed in the box",
       [&](TCanvas& C) {
         Figure(C);
         // The bounding box takes the pixels 0–10 in both directions, with the centre at 5. Pixel
         // 11 lies outside.
         C.Ellipse(0, 0, 11, 11);
       },
       {{5, 0, Black},
        {0, 5, Black},
        {10, 5, Black},
        {5, 10, Black},
        {11, 5, White},
        {5, 11, White},
        {5, 5, Red},
        {0, 0, White},
        {10, 10, White}}},
      {"ellipse with clear pen is one pixel smaller",
       [&](TCanvas& C) {
         Figure(C);
         C.Pen.Style = psClear;
         C.Ellipse(0, 0, 11, 11);
       },
       {{5, 5, Red}, {5, 1, Red}, {10, 5, White}, {5, 10, White}}},
      {"round rectangle cuts its corners",
       [&](TCanvas& C) {
         Figure(C);
         // The 10 × 10 corner ellipses round off the corners, so (0, 0) and (20, 20) stay white
         // while the edge midpoints are drawn.
         C.RoundRect(0, 0, 21, 21, 10, 10);
       },
       {{0, 0, White},
        {20, 20, White},
        {10, 0, Black},
        {0, 10, Black},
        {20, 10, Black},
        {10, 20, Black},
        {10, 10, Red},
        {21, 10, White}}},
      {"arc from 0 to 90 degrees runs counter-clockwise",
       [&](TCanvas& C) { C.Arc(0, 0, 21, 21, 30, 10, 10, -5); },
       {{10, 0, Black},
        {16, 2, Black},
        {19, 7, Black},
        {0, 10, White},
        {10, 20, White},
        {3, 3, White},
        {1, 7, White},
        {17, 17, White},
        {10, 10, White}}},
      {"arc with equal radials is the whole ellipse",
       [&](TCanvas& C) { C.Arc(0, 0, 21, 21, 30, 10, 30, 10); },
       {{10, 0, Black}, {20, 10, Black}, {0, 10, Black}, {10, 20, Black}}},
      {"chord fills the upper half",
       [&](TCanvas& C) {
         Figure(C);
         // The sweep runs counter-clockwise from due right to due left, over the top. A straight
         // chord closes it along y ≈ 10, so the lower half stays white.
         C.Chord(0, 0, 21, 21, 30, 10, -5, 10);
       },
       {{10, 0, Black}, {10, 5, Red}, {3, 8, Red}, {10, 15, White}, {10, 20, White}}},
      {"pie fills the upper right quarter",
       [&](TCanvas& C) {
         Figure(C);
         // This is the same quarter as the arc, closed by two lines to the centre. Only the
         // upper-right interior gets the red fill.
         C.Pie(0, 0, 21, 21, 30, 10, 10, -5);
       },
       {{14, 6, Red}, {6, 6, White}, {14, 14, White}, {6, 14, White}, {10, 0, Black}}},
      {"polygon fills alternately",
       [&](TCanvas& C) {
         Figure(C);
         C.Pen.Style = psClear;
         // two overlapping squares as one outline: the overlap is outside under even-odd filling
         C.Polygon({{0, 0}, {20, 0}, {20, 20}, {10, 20}, {10, 10}, {30, 10}, {30, 30}, {0, 30}});
       },
       {{5, 5, Red}, {15, 15, White}, {25, 25, Red}, {15, 5, Red}}},
      {"fill and frame rectangles use the brush only",
       [&](TCanvas& C) {
         C.Brush.Color = Red;
         C.FillRect(Rect(2, 2, 6, 6));
         C.Brush.Color = Blue;
         // FrameRect draws a one-pixel frame over the columns 10–15 and the rows 10–13 and leaves
         // the inside, such as (12, 12), unfilled.
         C.FrameRect(Rect(10, 10, 16, 14));
         // The right edge, 25, is less than the left, 30, so nothing is filled at (27, 32).
         C.FillRect(Rect(30, 30, 25, 35));  // inverted: nothing
       },
       {{2, 2, Red},
        {5, 5, Red},
        {6, 5, White},
        {10, 10, Blue},
        {15, 13, Blue},
        {12, 12, White},
        {16, 13, White},
        {27, 32, White}}},
      {"dashed pen: 18 on, 6 off; gaps in the brush colour while opaque",
       [&](TCanvas& C) {
         // With psDash, the pixels 0–17 are drawn, 18–23 are a gap, and the pattern restarts at
         // 24.
         C.Pen.Style = psDash;
         C.Brush.Color = Green;
         C.MoveTo(0, 1);
         C.LineTo(30, 1);
         // A clear brush leaves the dash gaps transparent, so (18, 3) keeps the white below.
         C.Brush.Style = bsClear;
         C.MoveTo(0, 3);
         C.LineTo(30, 3);
       },
       {{0, 1, Black},
        {17, 1, Black},
        {18, 1, Green},
        {23, 1, Green},
        {24, 1, Black},
        {17, 3, Black},
        {18, 3, White},
        {24, 3, Black}}},
      {"clip rectangle limits drawing",
       [&](TCanvas& C) {
         // The clip takes the pixels 5–9, so only that square of the 20 × 20 fill lands.
         C.SetClipRect(Rect(5, 5, 10, 10));
         C.Brush.Color = Red;
         C.FillRect(Rect(0, 0, 20, 20));
         C.ResetClipRect();
         C.Brush.Color = Blue;
         // After the clip is reset, drawing outside the old clip works again.
         C.FillRect(Rect(20, 20, 22, 22));
       },
       {{4, 4, White}, {5, 5, Red}, {9, 9, Red}, {10, 10, White}, {21, 21, Blue}}},
  };
  for (const TPrimitiveCase& Case : Cases) {
    TSurface S;
    Case.Draw(S.Canvas);
    for (const TProbe& P : Case.Probes)
      EXPECT_EQ(S.Canvas.GetPixel(P.X, P.Y), P.Expected)
          << Case.Name << " at (" << P.X << ", " << P.Y << ")" << S.Dump(32, 32);
  }
}

// Hatches repeat every 8 pixels from BrushOrigin (3, 5). Horizontal lines fall on y = 5 and 13,
// vertical ones on x = 3 and 11. The BDiagonal ones fall where x + y is a multiple of 8, such as
// (4, 4) and (11, 5). The FDiagonal ones fall where x − y ≡ 6 mod 8, such as (2, 4) and (11, 5).
TEST(CanvasTest, HatchLinesFollowTheBrushOrigin) {
  struct {
    TBrushStyle Style;
    std::vector<QPoint> On, Off;
  } const Cases[] = {
      {bsHorizontal, {{0, 5}, {9, 13}}, {{0, 6}, {4, 4}}},
      {bsVertical, {{3, 0}, {11, 9}}, {{4, 0}, {2, 9}}},
      {bsBDiagonal, {{3, 5}, {4, 4}, {2, 6}, {11, 5}}, {{4, 6}, {3, 6}}},
      {bsFDiagonal, {{3, 5}, {4, 6}, {2, 4}, {11, 5}}, {{4, 4}, {3, 6}}},
      {bsCross, {{3, 0}, {0, 5}, {11, 13}}, {{4, 4}}},
      {bsDiagCross, {{3, 5}, {4, 4}, {4, 6}}, {{3, 6}, {5, 5}}},
  };
  for (const auto& Case : Cases) {
    TSurface S;
    S.Canvas.Brush.Color = Red;
    // The red underlay is there so the test can see whether the hatch gaps were painted or left
    // transparent.
    S.Canvas.FillRect(Rect(0, 0, 20, 20));
    S.Canvas.BrushOrigin = QPoint(3, 5);
    S.Canvas.Brush.Color = Blue;
    S.Canvas.Brush.Style = Case.Style;
    S.Canvas.FillRect(Rect(0, 0, 20, 20));
    for (const QPoint& P : Case.On) EXPECT_EQ(S.Canvas.GetPixel(P.x(), P.y()), Blue) << Case.Style << S.Dump(20, 20);
    // The gaps stay transparent: the red below shows through.
    for (const QPoint& P : Case.Off) EXPECT_EQ(S.Canvas.GetPixel(P.x(), P.y()), Red) << Case.Style << S.Dump(20, 20);
  }
  TSurface S;
  S.Canvas.Brush.Color = Blue;
  S.Canvas.Brush.Style = bsHorizontal;
  // HatchBackground makes the gaps opaque green. With the clear pen the rectangle covers only 0–8,
  // so column 9 stays white. With origin (0, 0), rows 0 and 8 get the blue lines.
  S.Canvas.Brush.HatchBackground = Green;
  S.Canvas.Pen.Style = psClear;
  S.Canvas.Rectangle(0, 0, 10, 10);
  EXPECT_EQ(S.Canvas.GetPixel(4, 0), Blue) << S.Dump(12, 12);
  EXPECT_EQ(S.Canvas.GetPixel(4, 1), Green);
  EXPECT_EQ(S.Canvas.GetPixel(4, 8), Blue);
  EXPECT_EQ(S.Canvas.GetPixel(9, 4), White);
}

TEST(CanvasTest, FloodFillStopsAtTheBorder) {
  // fsSurface fills while pixels equal the given colour (white). fsBorder fills until it meets the
  // given colour (black). Both must stop at the same frame.
  for (const TFillStyle Style : {fsSurface, fsBorder}) {
    TSurface S;
    S.Canvas.Brush.Style = bsClear;
    // With a clear brush only the outline is drawn, at 5–15. The inside stays white for the fill.
    S.Canvas.Rectangle(5, 5, 16, 16);  // black frame 5..15
    S.Canvas.Brush.Style = bsSolid;
    S.Canvas.Brush.Color = Red;
    S.Canvas.FloodFill(10, 10, Style == fsSurface ? White : Black, Style);
    EXPECT_EQ(S.Canvas.GetPixel(10, 10), Red) << Style << S.Dump();
    EXPECT_EQ(S.Canvas.GetPixel(6, 6), Red) << Style;
    EXPECT_EQ(S.Canvas.GetPixel(14, 14), Red) << Style;
    EXPECT_EQ(S.Canvas.GetPixel(5, 5), Black) << Style;
    EXPECT_EQ(S.Canvas.GetPixel(15, 10), Black) << Style;
    EXPECT_EQ(S.Canvas.GetPixel(16, 10), White) << Style;
    EXPECT_EQ(S.Canvas.GetPixel(2, 2), White) << Style;
  }
  // A surface fill from a pixel of another colour does nothing.
  TSurface S;
  S.Canvas.Brush.Color = Red;
  // The seed pixel is white, not the named black, so a surface fill does nothing.
  S.Canvas.FloodFill(3, 3, Black, fsSurface);
  EXPECT_EQ(S.Canvas.GetPixel(3, 3), White);
}

TEST(CanvasTest, TransparentDrawLeavesOutTheBottomLeftColour) {
  TBitmap Picture(3, 2);
  TCanvas& P = Picture.Canvas();
  P.Pixels(0, 0) = Blue;
  P.Pixels(1, 0) = 0xFF00FF;
  P.Pixels(2, 0) = Blue;
  P.Pixels(0, 1) = 0xFF00FF;  // bottom-left: the transparent colour
  P.Pixels(1, 1) = Blue;
  P.Pixels(2, 1) = 0xFF00FF;
  // The transparent colour is that of pixel (0, 1), the bottom-left one, magenta here.
  EXPECT_EQ(Picture.TransparentColor(), 0xFF00FF);

  TSurface S;
  S.Canvas.Brush.Color = Green;
  S.Canvas.FillRect(Rect(0, 0, 20, 20));
  Picture.Transparent = true;
  // The picture lands at (4, 4). Its magenta pixels (1, 0) and (0, 1) let the green show through
  // at (5, 4) and (4, 5).
  S.Canvas.Draw(4, 4, Picture);
  EXPECT_EQ(S.Canvas.GetPixel(4, 4), Blue);
  EXPECT_EQ(S.Canvas.GetPixel(5, 4), Green);
  EXPECT_EQ(S.Canvas.GetPixel(4, 5), Green);
  EXPECT_EQ(S.Canvas.GetPixel(5, 5), Blue);
  Picture.Transparent = false;
  S.Canvas.Draw(10, 10, Picture);
  // Without Transparent, picture pixel (1, 0) is copied as magenta to (11, 10).
  EXPECT_EQ(S.Canvas.GetPixel(11, 10), 0xFF00FF);
  // Stretched to double size: each picture pixel becomes 2 × 2.
  S.Canvas.StretchDraw(Rect(20, 20, 26, 24), Picture);
  EXPECT_EQ(S.Canvas.GetPixel(21, 21), Blue);
  EXPECT_EQ(S.Canvas.GetPixel(23, 21), 0xFF00FF);
  EXPECT_EQ(S.Canvas.GetPixel(25, 23), 0xFF00FF);
  EXPECT_EQ(S.Canvas.GetPixel(26, 23), White);
}

TEST(CanvasTest, XorOperationsDrawnTwiceLeaveNoTrace) {
  TSurface S;
  S.Canvas.Brush.Color = 0x336699;
  S.Canvas.FillRect(Rect(0, 0, 20, 20));
  S.Canvas.Release();
  // The canvas is released before the copy, so the snapshot holds the filled background that later
  // comparisons rely on.
  const QImage Before = S.Image.copy();

  // The dotted frame inverts only the frame pixels where x + y is even. Drawing it a second time
  // inverts them back.
  S.Canvas.DrawFocusRect(Rect(2, 3, 12, 9));
  EXPECT_EQ(S.Canvas.GetPixel(3, 3), 0x336699 ^ 0xFFFFFF);  // x + y even: inverted
  EXPECT_EQ(S.Canvas.GetPixel(4, 3), 0x336699);
  // 11 + 5 = 16 is even, and x = 11 is the last column of a right edge at 12.
  EXPECT_EQ(S.Canvas.GetPixel(11, 5), 0x336699 ^ 0xFFFFFF);
  EXPECT_EQ(S.Canvas.GetPixel(5, 5), 0x336699);   // inside
  EXPECT_EQ(S.Canvas.GetPixel(12, 5), 0x336699);  // right edge excluded
  S.Canvas.DrawFocusRect(Rect(2, 3, 12, 9));
  S.Canvas.Release();
  EXPECT_EQ(S.Image, Before);

  // Pattern invert through an 8 × 8 picture: its white pixels invert, its black ones keep.
  TBitmap Pattern(8, 8);
  Pattern.Canvas().Brush.Color = Black;
  Pattern.Canvas().FillRect(Rect(0, 0, 8, 8));
  // The one white pattern pixel, (1, 0), meets origin (2, 0). Screen pixels with x ≡ 3 and y ≡ 0
  // mod 8, such as (3, 0) and (11, 8), get inverted.
  Pattern.Canvas().Pixels(1, 0) = White;
  S.Canvas.Brush.Bitmap = &Pattern;
  S.Canvas.BrushOrigin = QPoint(2, 0);
  S.Canvas.PatInvert(Rect(0, 0, 20, 20));
  S.Canvas.Brush.Bitmap = nullptr;
  EXPECT_EQ(S.Canvas.GetPixel(3, 0), 0x336699 ^ 0xFFFFFF);
  EXPECT_EQ(S.Canvas.GetPixel(11, 8), 0x336699 ^ 0xFFFFFF);
  EXPECT_EQ(S.Canvas.GetPixel(2, 0), 0x336699);
  EXPECT_EQ(S.Canvas.GetPixel(3, 1), 0x336699);
  S.Canvas.Brush.Bitmap = &Pattern;
  S.Canvas.PatInvert(Rect(0, 0, 20, 20));
  S.Canvas.Release();
  EXPECT_EQ(S.Image, Before);

  // A pen in XOR mode.
  S.Canvas.Pen.Mode = pmXor;
  S.Canvas.Pen.Color = 0xFFFFFF;
  S.Canvas.MoveTo(0, 10);
  S.Canvas.LineTo(15, 10);
  EXPECT_EQ(S.Canvas.GetPixel(5, 10), 0x336699 ^ 0xFFFFFF);
  S.Canvas.MoveTo(0, 10);
  S.Canvas.LineTo(15, 10);
  S.Canvas.Release();
  EXPECT_EQ(S.Image, Before);
}

TEST(CanvasTest, RasterPenModesTouchEachPixelOnce) {
  TSurface S;
  S.Canvas.Brush.Color = 0x336699;
  S.Canvas.FillRect(Rect(0, 0, 30, 30));
  S.Canvas.Release();
  const QImage Before = S.Image.copy();
  // If a pixel received both pen and brush, the two XORs would mix. Each check below expects
  // exactly one of them.
  S.Canvas.Pen.Mode = pmXor;
  S.Canvas.Pen.Color = 0x0F0F0F;
  S.Canvas.Brush.Color = 0xF0F0F0;
  S.Canvas.Rectangle(2, 2, 12, 12);
  EXPECT_EQ(S.Canvas.GetPixel(2, 2), 0x336699 ^ 0x0F0F0F);  // edge: pen only
  EXPECT_EQ(S.Canvas.GetPixel(2, 7), 0x336699 ^ 0x0F0F0F);
  EXPECT_EQ(S.Canvas.GetPixel(11, 11), 0x336699 ^ 0x0F0F0F);
  EXPECT_EQ(S.Canvas.GetPixel(3, 3), 0x336699 ^ 0xF0F0F0);  // inside: brush only
  // (12, 12) lies outside the rectangle, whose right and bottom edges are excluded, so it is
  // untouched.
  EXPECT_EQ(S.Canvas.GetPixel(12, 12), 0x336699);
  // Repeating each figure XORs the same pixels again and undoes it, which the final image
  // comparison depends on.
  S.Canvas.Rectangle(2, 2, 12, 12);
  S.Canvas.Ellipse(14, 0, 30, 12);
  EXPECT_EQ(S.Canvas.GetPixel(14, 6), 0x336699 ^ 0x0F0F0F);
  EXPECT_EQ(S.Canvas.GetPixel(22, 6), 0x336699 ^ 0xF0F0F0);
  S.Canvas.Ellipse(14, 0, 30, 12);
  // A hatch in XOR mode keeps its raster at the brush origin and leaves its gaps alone.
  S.Canvas.Brush.Style = bsVertical;
  S.Canvas.BrushOrigin = QPoint(3, 0);
  S.Canvas.Pen.Style = psClear;
  S.Canvas.Rectangle(0, 14, 14, 30);
  // The vertical hatch with origin x = 3 inverts the columns 3 and 11. Column 4 is a gap and stays
  // as it was.
  EXPECT_EQ(S.Canvas.GetPixel(3, 20), 0x336699 ^ 0xF0F0F0);
  EXPECT_EQ(S.Canvas.GetPixel(11, 20), 0x336699 ^ 0xF0F0F0);
  EXPECT_EQ(S.Canvas.GetPixel(4, 20), 0x336699);
  S.Canvas.Rectangle(0, 14, 14, 30);
  S.Canvas.Pen.Style = psSolid;
  // The corner (25, 15) belongs to one segment only. If it were drawn twice in one call, it would
  // cancel within that call, and the pair of calls would not restore the image.
  S.Canvas.Polyline({{15, 15}, {25, 15}, {25, 25}});
  S.Canvas.Polyline({{15, 15}, {25, 15}, {25, 25}});
  S.Canvas.Release();
  EXPECT_EQ(S.Image, Before);

  // pmNot inverts the destination whatever the pen colour. The line's end pixel (10, 20) stays
  // untouched.
  S.Canvas.Pen.Mode = pmNot;
  S.Canvas.MoveTo(0, 20);
  S.Canvas.LineTo(10, 20);
  EXPECT_EQ(S.Canvas.GetPixel(3, 20), 0x336699 ^ 0xFFFFFF);
  EXPECT_EQ(S.Canvas.GetPixel(10, 20), 0x336699);
}

TEST(CanvasTest, RotatedAndClippedText) {
  TSurface S;
  S.Canvas.Font.Size = 10;
  S.Canvas.BkMode = bkTransparent;
  // The orientation is in tenths of a degree, so 900 is 90°. The text runs upward from (10, 35):
  // its height lies along x and its width along y, which gives the bounds checked below.
  S.Canvas.Font.Orientation = 900;  // upwards
  const int W = S.Canvas.TextWidth("Hi");
  const int H = S.Canvas.TextHeight("Hi");
  S.Canvas.TextOut(10, 35, "Hi");
  int Ink = 0;
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 0; X < 40; ++X)
      if (S.Canvas.GetPixel(X, Y) != White) {
        ++Ink;
        EXPECT_TRUE(X >= 10 && X < 10 + H && Y > 35 - W && Y <= 35) << X << ", " << Y << S.Dump(40, 40);
      }
  // At least some ink is required, so an empty drawing cannot pass the bounds check.
  EXPECT_GT(Ink, 10);

  TSurface T;
  T.Canvas.Font.Size = 10;
  T.Canvas.Brush.Color = Green;
  // The rectangle spans the columns 5–11, narrower than "WWWW". Everything from column 12 on must
  // stay white, which proves the text is clipped.
  T.Canvas.TextRect(Rect(5, 5, 12, 30), 5, 5, "WWWW");
  EXPECT_EQ(T.Canvas.GetPixel(11, 25), Green);  // the rectangle is filled
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 12; X < 40; ++X) EXPECT_EQ(T.Canvas.GetPixel(X, Y), White) << X << ", " << Y;
}

TEST(CanvasTest, TextCellTopLeftAtThePoint) {
  TSurface S;
  S.Canvas.Font.Name = "Arial";
  S.Canvas.Font.Size = 10;
  // This relies on the test machine's font substitution mapping Arial to Liberation Sans. The
  // pixel sizes below only hold for that face.
  EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans");
  // Liberation Sans at a 13-pixel em: ascent 12, descent 3.
  EXPECT_EQ(S.Canvas.TextHeight("X"), 15);
  EXPECT_EQ(S.Canvas.TextAscent(), 12);

  // Opaque text fills exactly its cell with the brush colour.
  S.Canvas.Brush.Color = Green;
  S.Canvas.TextOut(5, 7, "H");
  const int W = S.Canvas.TextWidth("H");
  const int H = S.Canvas.TextHeight("H");
  // TextOut advances PenPos by the text width and leaves y unchanged.
  EXPECT_EQ(S.Canvas.PenPos, QPoint(5 + W, 7));
  EXPECT_NE(S.Canvas.GetPixel(5, 7), White);
  EXPECT_NE(S.Canvas.GetPixel(5 + W - 1, 7 + H - 1), White);
  EXPECT_EQ(S.Canvas.GetPixel(4, 7), White);
  EXPECT_EQ(S.Canvas.GetPixel(5, 6), White);
  // The cell ends at 5 + W and 7 + H exclusive, so the pixels just past it stay white.
  EXPECT_EQ(S.Canvas.GetPixel(5 + W, 7), White);
  EXPECT_EQ(S.Canvas.GetPixel(5, 7 + H), White);

  // Transparent text: ink only inside the cell, the top of a capital H near the ascent line.
  TSurface T;
  T.Canvas.Font.Size = 10;
  T.Canvas.BkMode = bkTransparent;
  T.Canvas.TextOut(5, 7, "H");
  int Top = -1;
  int Left = -1;
  // Top is the first row with ink, scanning from the top. Left, below, is the first column with
  // ink, scanning from the left.
  for (int Y = 0; Y < 40 && Top < 0; ++Y)
    for (int X = 0; X < 40; ++X)
      if (T.Canvas.GetPixel(X, Y) != White) {
        Top = Y;
        break;
      }
  for (int X = 0; X < 40 && Left < 0; ++X)
    for (int Y = 0; Y < 40; ++Y)
      if (T.Canvas.GetPixel(X, Y) != White) {
        Left = X;
        break;
      }
  const int Ascent = T.Canvas.TextAscent();
  EXPECT_GE(Top, 7 + 1) << T.Dump();
  EXPECT_LE(Top, 7 + Ascent - 8) << T.Dump();  // a 13-pixel font's capital is at least 8 pixels high
  EXPECT_GE(Left, 5) << T.Dump();
  // Up to two pixels of left side bearing are allowed before the H's stem starts.
  EXPECT_LE(Left, 7) << T.Dump();
}

TEST(CanvasTest, TextRectAlignsInTheRectangle) {
  TSurface S;
  S.Canvas.Font.Size = 10;
  S.Canvas.BkMode = bkTransparent;
  const int W = S.Canvas.TextWidth("ab");
  const int H = S.Canvas.TextHeight("ab");
  TRect Box = Rect(0, 0, 40, 30);
  TRect Measure = Box;
  // With tfCalcRect nothing is drawn. The height is returned and Measure is shrunk to the text's W
  // × H at its top-left.
  EXPECT_EQ(S.Canvas.TextRect(Measure, "ab", tfCalcRect | tfSingleLine), H);
  EXPECT_EQ(Measure, Rect(0, 0, W, H));
  // Right and bottom alignment puts the text cell at (40 − W, 30 − H) to (40, 30).
  S.Canvas.TextRect(Box, "ab", tfRight | tfBottom | tfSingleLine);
  // Ink only in the bottom-right cell.
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 0; X < 40; ++X)
      if (S.Canvas.GetPixel(X, Y) != White) {
        EXPECT_GE(X, 40 - W) << S.Dump(40, 40);
        EXPECT_GE(Y, 30 - H) << S.Dump(40, 40);
        EXPECT_LT(Y, 30) << S.Dump(40, 40);
      }
}

TEST(CanvasTest, CopyRectAndPixels) {
  TSurface S;
  S.Canvas.Pixels(1, 1) = Red;
  S.Canvas.Pixels(2, 1) = Blue;
  EXPECT_EQ(static_cast<TColorRef>(S.Canvas.Pixels(1, 1)), Red);
  // Reads outside the surface, on either side, give clInvalid rather than a colour.
  EXPECT_EQ(S.Canvas.GetPixel(-1, 0), clInvalid);
  EXPECT_EQ(S.Canvas.GetPixel(40, 0), clInvalid);
  S.Canvas.CopyRect(Rect(10, 10, 13, 13), S.Canvas, Rect(0, 0, 3, 3));
  EXPECT_EQ(S.Canvas.GetPixel(11, 11), Red);
  EXPECT_EQ(S.Canvas.GetPixel(12, 11), Blue);
  // The 3 × 3 source is stretched to 6 × 6. Source pixel (1, 1) becomes 22–23 × 22–23, and (2, 1)
  // starts at x = 24.
  S.Canvas.CopyRect(Rect(20, 20, 26, 26), S.Canvas, Rect(0, 0, 3, 3));  // doubled
  EXPECT_EQ(S.Canvas.GetPixel(22, 22), Red);
  EXPECT_EQ(S.Canvas.GetPixel(23, 23), Red);
  EXPECT_EQ(S.Canvas.GetPixel(24, 22), Blue);
}

// Every named raster operation on a 2 × 2 source, pattern and destination, against the
// operation's boolean formula. The colours mix their bits so that each channel meets many of the
// eight (pattern, source, destination) combinations.
TEST(CanvasTest, TernaryRasterOperationsFollowTheirFormulas) {
  // Colours (0x00BBGGRR) of the pixels (0, 0), (1, 0), (0, 1), (1, 1).
  const TColorRef Source[4] = {0x12CC34, 0xF05A0F, 0x3366FF, 0x00FF80};
  const TColorRef Pattern[4] = {0xF0F0AA, 0x0FCC33, 0xAA00FF, 0x5599CC};
  const TColorRef Destination[4] = {0xAACCF0, 0x3C3C3C, 0xFF00AA, 0x0F0F0F};

  QImage SourceImage(2, 2, QImage::Format_RGB32);
  TBitmap PatternBitmap(2, 2);
  for (int I = 0; I < 4; ++I) {
    const auto C = static_cast<std::uint32_t>(Source[I]);
    // qRgb takes red, green, blue in that order, so the 0x00BBGGRR value is split low byte first.
    SourceImage.setPixel(I % 2, I / 2, qRgb(C & 0xFF, (C >> 8) & 0xFF, C >> 16));
    PatternBitmap.Canvas().Pixels(I % 2, I / 2) = Pattern[I];
  }
  for (const test::TRopFormula& Op : test::NamedRops) {
    for (const bool WithPatBlt : {false, true}) {
      // PatBlt is only tried for operations that need no source. An operation that needs a source
      // draws nothing through PatBlt, as shown in the next test.
      if (WithPatBlt && RopUsesSource(Op.Rop)) continue;
      TSurface S;
      // The 2 × 2 cell sits at (10, 20), and the pattern is anchored there too.
      for (int I = 0; I < 4; ++I) S.Canvas.Pixels(10 + I % 2, 20 + I / 2) = Destination[I];
      S.Canvas.Brush.Bitmap = &PatternBitmap;
      S.Canvas.BrushOrigin = QPoint(10, 20);
      if (WithPatBlt)
        S.Canvas.PatBlt(Rect(10, 20, 12, 22), Op.Rop);
      else
        S.Canvas.StretchBlt(Rect(10, 20, 12, 22), SourceImage, Op.Rop);
      for (int I = 0; I < 4; ++I) {
        // The formula works on the full 32 bits, so operations with NOT also set the top byte. The
        // mask keeps only the 24 colour bits that GetPixel returns.
        const auto Expected = static_cast<TColorRef>(Op.Formula(static_cast<std::uint32_t>(Pattern[I]),
                                                                static_cast<std::uint32_t>(Source[I]),
                                                                static_cast<std::uint32_t>(Destination[I])) &
                                                     0xFFFFFF);
        EXPECT_EQ(S.Canvas.GetPixel(10 + I % 2, 20 + I / 2), Expected)
            << Op.Name << (WithPatBlt ? " by PatBlt" : " by StretchBlt") << ", pixel " << I;
      }
      // The two probes outside the 2 × 2 cell catch an operation that spills past the destination
      // rectangle.
      EXPECT_EQ(S.Canvas.GetPixel(12, 20), White) << Op.Name;  // right of the cell
      EXPECT_EQ(S.Canvas.GetPixel(10, 22), White) << Op.Name;  // below it
    }
  }
}

TEST(CanvasTest, RasterOperationsScaleTheSourceAndRespectTheBrush) {
  TSurface S;
  QImage Source(2, 2, QImage::Format_RGB32);
  Source.setPixel(0, 0, qRgb(255, 0, 0));
  Source.setPixel(1, 0, qRgb(0, 255, 0));
  Source.setPixel(0, 1, qRgb(0, 0, 255));
  Source.setPixel(1, 1, qRgb(0, 0, 0));
  // Nearest pixel into 6 × 4, given right to left (the box is normalised, not mirrored).
  S.Canvas.StretchBlt(Rect(6, 0, 0, 4), Source, cmSrcCopy);
  for (const auto& [X, Y, C] : {std::tuple{0, 0, Red},
                                {2, 1, Red},
                                {3, 0, Green},
                                {5, 1, Green},
                                {0, 2, Blue},
                                {2, 3, Blue},
                                {3, 2, Black},
                                {5, 3, Black},
                                {6, 0, White},
                                {0, 4, White}})
    EXPECT_EQ(S.Canvas.GetPixel(X, Y), C) << X << "," << Y;

  // A clear brush has no pattern: PATCOPY leaves the destination, SRCCOPY still copies.
  S.Canvas.Brush.Style = bsClear;
  // A clear brush gives PATCOPY no pattern, so the red copied above stays.
  S.Canvas.PatBlt(Rect(0, 0, 6, 4), cmPatCopy);
  EXPECT_EQ(S.Canvas.GetPixel(0, 0), Red);
  S.Canvas.StretchBlt(Rect(10, 0, 12, 2), Source, cmSrcCopy);
  EXPECT_EQ(S.Canvas.GetPixel(11, 0), Green);
  // The transparent gaps of a hatch leave the destination too; its lines invert it.
  S.Canvas.Brush = TBrush{.Color = Black, .Style = bsVertical};
  S.Canvas.BrushOrigin = QPoint(20, 0);
  S.Canvas.PatBlt(Rect(20, 0, 30, 5), cmPatCopy);
  // With origin x = 20 the vertical lines fall on x = 20 and 28. x = 21 lies in a gap.
  EXPECT_EQ(S.Canvas.GetPixel(20, 3), Black);
  EXPECT_EQ(S.Canvas.GetPixel(28, 3), Black);
  EXPECT_EQ(S.Canvas.GetPixel(21, 3), White);
  // Opaque gaps are part of the pattern.
  S.Canvas.Brush.HatchBackground = Blue;
  S.Canvas.PatBlt(Rect(20, 10, 30, 15), cmPatCopy);
  EXPECT_EQ(S.Canvas.GetPixel(20, 12), Black);
  EXPECT_EQ(S.Canvas.GetPixel(21, 12), Blue);
  // An operation that needs a source draws nothing through PatBlt.
  S.Canvas.PatBlt(Rect(0, 30, 10, 40), cmSrcCopy);
  S.Canvas.PatBlt(Rect(0, 30, 10, 40), cmNotSrcErase);
  EXPECT_EQ(S.Canvas.GetPixel(5, 35), White);

  // CopyRect combines by CopyMode: SRCINVERT twice restores the picture.
  S.Canvas.Release();
  const QImage Before = S.Image.copy();
  S.Canvas.CopyMode = cmSrcInvert;
  S.Canvas.CopyRect(Rect(0, 10, 6, 14), S.Canvas, Rect(0, 0, 6, 4));
  // 0x0000FF XOR 0xFFFFFF = 0xFFFF00, because in 0x00BBGGRR red sits in the low byte.
  EXPECT_EQ(S.Canvas.GetPixel(0, 10), 0xFFFF00);  // red XOR white: cyan
  EXPECT_EQ(S.Canvas.GetPixel(5, 13), White);     // black XOR white
  S.Canvas.CopyRect(Rect(0, 10, 6, 14), S.Canvas, Rect(0, 0, 6, 4));
  S.Canvas.Release();
  EXPECT_EQ(S.Image, Before);
}

TEST(CanvasTest, ClipRegionLimitsDrawingAndReadingPixels) {
  TSurface S;
  // A 20 × 20 square with a 6 × 6 hole.
  const QRegion Frame = QRegion(0, 0, 20, 20) - QRegion(7, 7, 6, 6);
  S.Canvas.SetClipRegion(Frame);
  ASSERT_TRUE(S.Canvas.ClipRect().has_value());
  // ClipRect reports the region's bounding rectangle, so the hole does not show in it.
  EXPECT_EQ(*S.Canvas.ClipRect(), Rect(0, 0, 20, 20));
  S.Canvas.Brush.Color = Red;
  S.Canvas.FillRect(Rect(0, 0, 40, 40));
  S.Canvas.PatBlt(Rect(0, 0, 40, 40), cmDstInvert);  // red → cyan, through the same clip
  // GetPixel follows the clip as well, giving clInvalid in the hole and outside the region.
  EXPECT_EQ(S.Canvas.GetPixel(9, 9), clInvalid);     // in the hole
  EXPECT_EQ(S.Canvas.GetPixel(25, 5), clInvalid);    // outside
  S.Canvas.ResetClipRect();
  for (const auto& [X, Y, C] : {std::tuple{0, 0, 0xFFFF00},
                                {6, 9, 0xFFFF00},
                                {7, 7, White},
                                {12, 12, White},
                                {13, 9, 0xFFFF00},
                                {19, 19, 0xFFFF00},
                                {20, 5, White}})
    EXPECT_EQ(S.Canvas.GetPixel(X, Y), C) << X << "," << Y;

  // A flood fill does not pour into the hole.
  S.Canvas.SetClipRegion(Frame);
  S.Canvas.Brush.Color = Green;
  // The seed (8, 8) lies in the hole and fills nothing. The seed (1, 1) fills the cyan frame only.
  S.Canvas.FloodFill(8, 8, White, fsSurface);
  S.Canvas.FloodFill(1, 1, 0xFFFF00, fsSurface);
  S.Canvas.ResetClipRect();
  EXPECT_EQ(S.Canvas.GetPixel(8, 8), White);
  EXPECT_EQ(S.Canvas.GetPixel(1, 1), Green);
}

TEST(CanvasTest, SavedStatesComeBackByLevel) {
  TSurface S;
  S.Canvas.Pen.Color = Red;
  S.Canvas.SetClipRect(Rect(0, 0, 10, 10));
  // SaveDC returns the new depth, starting at 1.
  EXPECT_EQ(S.Canvas.SaveDC(), 1);
  S.Canvas.Pen.Color = Green;
  S.Canvas.Brush.Style = bsCross;
  S.Canvas.BkMode = bkTransparent;
  S.Canvas.CopyMode = cmSrcAnd;
  S.Canvas.SetClipRegion(QRegion(5, 5, 30, 30));
  EXPECT_EQ(S.Canvas.SaveDC(), 2);
  S.Canvas.Pen.Color = Blue;
  S.Canvas.ResetClipRect();
  EXPECT_EQ(S.Canvas.SaveDC(), 3);

  // Level 0, a level above the current depth of 3, and a relative step deeper than 3 are all
  // refused. The state is left as it was.
  EXPECT_FALSE(S.Canvas.RestoreDC(0));
  EXPECT_FALSE(S.Canvas.RestoreDC(4));
  EXPECT_FALSE(S.Canvas.RestoreDC(-4));
  // A negative level counts back from the top. From depth 3, −2 goes to the state saved by the
  // second SaveDC.
  EXPECT_TRUE(S.Canvas.RestoreDC(-2));  // the second: pen green, clip the region
  EXPECT_EQ(S.Canvas.Pen.Color, Green);
  EXPECT_EQ(S.Canvas.Brush.Style, bsCross);
  EXPECT_EQ(S.Canvas.BkMode, bkTransparent);
  EXPECT_EQ(S.Canvas.CopyMode, cmSrcAnd);
  ASSERT_TRUE(S.Canvas.ClipRect().has_value());
  // QRegion takes position and size, so (5, 5, 30, 30) becomes Rect(5, 5, 35, 35) in left, top,
  // right, bottom form.
  EXPECT_EQ(*S.Canvas.ClipRect(), Rect(5, 5, 35, 35));
  // The restored clip is the painter's clip as well.
  S.Canvas.Brush = TBrush{.Color = Blue, .Style = bsSolid};
  S.Canvas.FillRect(Rect(0, 0, 40, 40));
  EXPECT_EQ(S.Canvas.GetPixel(5, 5), Blue);
  // Restoring to level 2 consumed it, so only level 1 remains.
  EXPECT_FALSE(S.Canvas.RestoreDC(2));  // dropped with the restore
  EXPECT_TRUE(S.Canvas.RestoreDC(1));
  EXPECT_EQ(S.Canvas.Pen.Color, Red);
  EXPECT_EQ(S.Canvas.Brush.Style, bsSolid);
  EXPECT_EQ(*S.Canvas.ClipRect(), Rect(0, 0, 10, 10));
  S.Canvas.Brush.Color = Green;
  S.Canvas.FillRect(Rect(0, 0, 40, 40));
  EXPECT_EQ(S.Canvas.GetPixel(9, 9), Green);
  S.Canvas.ResetClipRect();
  EXPECT_EQ(S.Canvas.GetPixel(10, 10), Blue);
  // Restoring level 1 emptied the stack, so the next SaveDC starts again at 1.
  EXPECT_EQ(S.Canvas.SaveDC(), 1);
}

TEST(CanvasTest, DrawsOnAPdfPrinter) {
  QTemporaryDir Dir;
  const QString File = Dir.filePath("page.pdf");
  {
    QPdfWriter Writer(File);
    // The canvas works on a paint device without pixels, so pixel reads and pixel-based fills must
    // not be relied on here.
    TCanvas C(&Writer);
    EXPECT_FALSE(C.HasPixels());
    EXPECT_GT(C.PixelsPerInch(), 96);
    EXPECT_EQ(C.PixelsPerInchX(), C.PixelsPerInch());
    EXPECT_GT(C.Width(), 7 * C.PixelsPerInchX());  // the printable width of an A4 or letter page
    C.Font.Size = 10;
    // Text scales with the device resolution: 10 points are about 0.14 inch.
    EXPECT_NEAR(C.TextHeight("X"), C.PixelsPerInch() * 10 * 1.15 / 72, C.PixelsPerInch() / 20.0);
    C.Rectangle(100, 100, 2000, 1000);
    C.Pen.Mode = pmXor;  // draws as copy on paper
    C.MoveTo(0, 0);
    C.LineTo(1000, 1000);
    C.TextOut(200, 200, "Druck");
    // GetPixel on paper gives clInvalid. FloodFill and DrawFocusRect are still called so that
    // their paths for devices without pixels are run.
    EXPECT_EQ(C.GetPixel(150, 150), clInvalid);
    C.FloodFill(150, 150, White, fsSurface);
    C.DrawFocusRect(Rect(0, 0, 100, 100));
  }
  // The writer is destroyed at the closing brace, which finishes the PDF. Only then is the file
  // size meaningful.
  EXPECT_GT(QFileInfo(File).size(), 500);
}

}  // namespace
}  // namespace zol

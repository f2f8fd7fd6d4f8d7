/*
 * Implements the shared drawing helpers. Property reads go through RealValue and, for pixels,
 * through ToPixel, which throws EDrawError for values with no 32-bit integer. The pen, brush,
 * placeholder, bevel and arrow-head routines change only the canvas state they set.
 */
#include "elements/drawing.h"

#include <cmath>

namespace zol {

long double RealValue(const TGraph& G, int Index) { return G.Evaluate(Index); }

int ToPixel(long double V) {
  // Inside these bounds RoundToInt gives the same integer, in one conversion during a paint.
  if (V > -2147483648.5L && V < 2147483647.5L) return RoundToInt(V);
  // Outside the fast range, the value is first rounded half to even and then range-checked. NaN
  // fails both comparisons, and 1e30 stays above 2147483647, so both throw.
  const long double R = RoundHalfEven(V);
  if (!(R >= -2147483648.0L && R <= 2147483647.0L)) throw EDrawError("value has no pixel");
  return static_cast<int>(R);
}

int IntValue(const TGraph& G, int Index) { return ToPixel(RealValue(G, Index)); }

void ApplyLineType(TCanvas& C, int LineType) {
  switch (LineType) {
    case 0:
      C.Pen.Style = psClear;
      break;
    case -1:
      C.Pen.Style = psDash;
      break;
    case -2:
      C.Pen.Style = psDot;
      break;
    case -3:
      C.Pen.Style = psDashDot;
      break;
    case -4:
      C.Pen.Style = psDashDotDot;
      break;
    // Any value other than 0 to -4 only sets the width and leaves the pen style as it was. For
    // example, LineType 3 gives width 3.
    default:
      C.Pen.Width = LineType;
      break;
  }
}

std::optional<TBrushStyle> HatchOfPattern(int Pattern) {
  switch (Pattern) {
    case 1:
      return bsBDiagonal;
    case 2:
      return bsFDiagonal;
    case 3:
      return bsCross;
    case 4:
      return bsDiagCross;
    case 5:
      return bsHorizontal;
    case 6:
      return bsVertical;
    default:
      return std::nullopt;
  }
}

TRect RoundedBox(const TGraph& G, int Index) {
  const int X = IntValue(G, Index), Y = IntValue(G, Index + 1), W = IntValue(G, Index + 2), H = IntValue(G, Index + 3);
  // For example, x=10, y=50, w=20, h=30 gives (10, 20, 30, 50).
  return {X, Y - H, X + W, Y};
}

TRect SummedBox(const TGraph& G, int Index) {
  const long double X = RealValue(G, Index), Y = RealValue(G, Index + 1), W = RealValue(G, Index + 2),
                    H = RealValue(G, Index + 3);
  // The sums are taken before rounding. With x=0.5 and w=0.5, Right is ToPixel(1.0)=1, while
  // RoundedBox gives 0+0=0.
  return {ToPixel(X), ToPixel(Y - H), ToPixel(X + W), ToPixel(Y)};
}

void DrawPlaceholder(TCanvas& C, const TRect& Box) {
  C.Pen.Color = clBlack;
  C.Brush.Color = clBlack;
  C.Brush.Style = bsDiagCross;
  C.Brush.HatchBackground = -1;
  C.Rectangle(Box);
  C.Brush.Style = bsSolid;
}

void DrawBevel(TCanvas& C, const TRect& Box, TColorRef Light) {
  C.Pen.Style = psSolid;
  C.Pen.Width = 2;
  C.Pen.Color = Light;
  C.MoveTo(Box.Left + 2, Box.Bottom - 2);
  C.LineTo(Box.Right - 2, Box.Bottom - 2);
  C.LineTo(Box.Right - 2, Box.Top + 2);
  C.Pen.Color = clGray;
  C.LineTo(Box.Left + 2, Box.Top + 2);
  C.LineTo(Box.Left + 2, Box.Bottom - 2);
}

void DrawArrowHead(TCanvas& C, QPoint Tip, long double Angle, int N) {
  const long double Ux = std::cos(Angle), Uy = std::sin(Angle);
  const long double Vx = -Uy, Vy = Ux;
  // A and B lie L back from Tip along the direction and ±Hw across it. With Angle 0 and N=1, they
  // are (Tip.x−9, Tip.y+3) and (Tip.x−9, Tip.y−3).
  const long double L = 9.0L * N, Hw = 3.0L * N;
  const QPoint A(Tip.x() + ToPixel(-L * Ux + Hw * Vx), Tip.y() + ToPixel(-L * Uy + Hw * Vy));
  const QPoint B(Tip.x() + ToPixel(-L * Ux - Hw * Vx), Tip.y() + ToPixel(-L * Uy - Hw * Vy));
  C.Polygon({Tip, A, B});
}

void FrameBox(TGraph& G, TCanvas& C, const TRect& Box) {
  G.FrameRect = Box;
  G.PaintFrame(C);
}

}  // namespace zol

#pragma once

#include <QPoint>
#include <optional>
#include <stdexcept>

#include "elements/graph.h"
#include "platform/canvas.h"

// Drawing helpers every element family shares: property values as pixels, the line-type rule,
// the fill-pattern pass, the bottom-left reference box, the picture placeholder, bevels, arrow
// heads and the selection frame.
//
// How a failed evaluation looks on the window: a property whose expression does not compile or
// cannot be evaluated counts as 0 (RealValue, IntValue), so the element is drawn with 0 there —
// a RECT whose x is 1/0 stands at x = 0. Only what is left after that ends an element's paint:
// a value that cannot become a pixel (1e30, an overflow), a failed format, a missing picture
// where the type says so, a scale whose Max equals its Min. Those throw EDrawError; the window
// catches it for the element being painted, and GetBounds answers NoBounds for it.
namespace zol {

// Ends the drawing of one element silently (see above).
class EDrawError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr long double Pi = 3.14159265358979323846264338327950288L;

// Colours the families draw their chrome with (COLORREF).
inline constexpr TColorRef clBlack = 0x000000;
inline constexpr TColorRef clWhite = 0xFFFFFF;
inline constexpr TColorRef clSilver = 0xC0C0C0;
inline constexpr TColorRef clGray = 0x808080;

// The value of property Index: 0 when its expression does not compile or fails to evaluate.
long double RealValue(const TGraph& G, int Index);
// V rounded to the nearest integer, halves to even; EDrawError when it has none in the 32-bit
// range (NaN, infinity, 1e30).
int ToPixel(long double V);
// RealValue rounded with ToPixel: coordinates, sizes, colours and switches held as numbers.
int IntValue(const TGraph& G, int Index);

// The pen for a line type (LType rule): 0 no line, -1 dash, -2 dot, -3 dash-dot, -4
// dash-dot-dot, any other value a solid line of that width. Only style and width change.
void ApplyLineType(TCanvas& C, int LineType);

// The hatch of a FillPattern value: 1 "/", 2 "\", 3 cross, 4 diagonal cross, 5 horizontal, 6
// vertical lines; none for any other value.
std::optional<TBrushStyle> HatchOfPattern(int Pattern);

// The second pass of a filled figure: when property PatternProp names a hatch, the same figure
// (Draw) again with the hatch in the RGBStroke colour, anchored at Origin, gaps transparent. The
// brush is solid again afterwards.
template <typename DrawFn>
void PatternPass(TCanvas& C, const TGraph& G, int PatternProp, QPoint Origin, DrawFn&& Draw) {
  const std::optional<TBrushStyle> Hatch = HatchOfPattern(IntValue(G, PatternProp));
  if (!Hatch) return;
  C.BrushOrigin = Origin;
  C.Brush.Color = IntValue(G, PropRGBStroke);
  C.Brush.Style = *Hatch;
  C.Brush.HatchBackground = -1;
  Draw();
  C.Brush.Style = bsSolid;
}

// The box of the bottom-left reference from x, y, w, h at Index..Index+3, each rounded first:
// (x, y − h, x + w, y).
TRect RoundedBox(const TGraph& G, int Index);
// The same from the rounded sums (x, y − h and x + w rounded after adding), as bounds and
// pictures use it.
TRect SummedBox(const TGraph& G, int Index);

// The black diagonal cross-hatch that stands for a picture that cannot be shown, drawn with the
// pen as it is; the brush is solid again afterwards.
void DrawPlaceholder(TCanvas& C, const TRect& Box);
// A sunken bevel two pixels inside Box: Light along bottom and right, grey along top and left.
void DrawBevel(TCanvas& C, const TRect& Box, TColorRef Light);
// The filled arrow head with its tip at Tip, pointing along Angle (radians, clockwise on screen),
// N times the unit size (9 pixels long, 6 wide).
void DrawArrowHead(TCanvas& C, QPoint Tip, long double Angle, int N);

// The selection frame around Box (stored as the element's FrameRect).
void FrameBox(TGraph& G, TCanvas& C, const TRect& Box);

// GetBounds for the common case: the rectangle Compute() gives, stored as LastBounds, or
// NoBounds when it ends with EDrawError.
template <typename ComputeFn>
TBounds BoundsOrNone(TGraph& G, ComputeFn&& Compute) {
  try {
    return G.LastBounds = Compute();
  } catch (const EDrawError&) {
    return G.LastBounds = NoBounds;
  }
}

}  // namespace zol

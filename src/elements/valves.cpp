#include "elements/valves.h"

#include <QPoint>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "core/expr/expression.h"
#include "elements/drawing.h"
#include "elements/vessels.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

constexpr TPropertyDef HeatingProps[] = {
    {"x", K::IE, "100", nullptr, 0, X},
    {"y", K::IE, "100", nullptr, 0, Y},
    {"w", K::IE, "30"},
    {"h", K::IE, "70"},
    {"Input", K::IN, "-1"},
    {"OnValue", K::F, "5"},
    {"Orientation (0-3)", K::I, "0"},
};

constexpr TPropertyDef ValveProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "25"},
    {"Input", K::IN, "-1"},
    {"OnValue", K::F, "5"},
    {"RGBOpen", K::C, "0", nullptr, 0, PropNone, B::Color},
    {"RGBClosed", K::C, "16777215", nullptr, 0, PropNone, B::Color},
    {"Orientation", K::I, "0"},                // 0..11: flow direction and actuator
    {"DisplayMode", K::I, "0", nullptr, 350},  // 1 opens in proportion to the input
};

constexpr TPropertyDef Valve3Props[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "48"},
    {"h", K::IE, "48"},
    {"Input", K::IN, "-1"},
    {"OnValue", K::F, "5"},
    {"RGBOpen", K::C, "0", nullptr, 0, PropNone, B::Color},
    {"RGBClosed", K::C, "16777215", nullptr, 0, PropNone, B::Color},
    {"Orientation", K::I, "0"},  // 0..11: missing arm and actuator
    {"DisplayMode", K::I, "0", nullptr, 350},
    {"FixJunction", K::I, "1", nullptr, 353},  // ±1..±3: the port that stays open, sign the sense
};

constexpr TPropertyDef PumpProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},  // diameter
    {"Input", K::IN, "-1"},
    {"OnValue", K::F, "5"},
    {"RGBRunning", K::C, "12632256", nullptr, 0, PropNone, B::Color},
    {"RGBStopped", K::C, "12632256", nullptr, 0, PropNone, B::Color},
    {"Orientation", K::I, "0"},  // 0..3: delivery direction
};

constexpr TPropertyDef HydCylProps[] = {
    {"x", K::IE, "100", nullptr, 0, X},
    {"y", K::IE, "150", nullptr, 0, Y},
    {"w", K::IE, "30"},  // bore
    {"h", K::IE, "80"},  // stroke length
    {"SliderPos [%]", K::E, "50"},
    {"RGBBack", K::C, "8421504", nullptr, 0, PropNone, B::Color},  // cylinder body
    {"Orientation (0-3)", K::I, "0"},
    {"RGBSlider", K::C, "0", nullptr, 0, PropNone, B::Color},  // piston and rod
    {"SliderSize", K::I, "11"},                                // width of the rod's end plate
};

// 3/2-VALVE and 5/2-VALVE: row 3 is the input, read from the grid as a number or expression;
// LType keeps its value and is still written.
constexpr TPropertyDef WayValveProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "50", nullptr, 0, Y},
    {"w", K::IE, "120"},
    {"h", K::IE, "27"},
    {"OnValue", K::E, "5.0"},
    {"Input", K::E, "1", nullptr, 0, PropNone, B::None, GridRowLType},
    {"Mode (0/1)", K::I, "0"},
};

}  // namespace

const TTypeInfo THeatingGraph::Type{.Keyword = "HEATING",
                                    .Own = HeatingProps,
                                    .CommonLabels = {"RGBStrokeOn", "RGBStrokeOff"},
                                    .CommonInit = {"200", "5263440", "4"}};
// The fill is the colour shown without an input.
const TTypeInfo TValveGraph::Type{.Keyword = "VALVE", .Own = ValveProps, .CommonInit = {nullptr, "12632256"}};
const TTypeInfo TValve3Graph::Type{.Keyword = "VALVE3", .Own = Valve3Props, .CommonInit = {nullptr, "12632256"}};
const TTypeInfo TPumpGraph::Type{.Keyword = "PUMP", .Own = PumpProps, .CommonInit = {nullptr, "12632256"}};
// The fill is the pressure fluid.
const TTypeInfo THydCylGraph::Type{.Keyword = "HYDCYL", .Own = HydCylProps, .CommonInit = {nullptr, "8421376"}};
const TTypeInfo T32ValveGraph::Type{
    .Keyword = "3/2-VALVE", .Own = WayValveProps, .CommonGridDefaults = {nullptr, "12632256"}};
const TTypeInfo T52ValveGraph::Type{
    .Keyword = "5/2-VALVE", .Own = WayValveProps, .CommonGridDefaults = {nullptr, "12632256"}};

const int TValveGraph::PropOrientation = PropIndex(ValveProps, "Orientation");

void TValveGraph::SetLineForm(QString& Text) {
  TGraph::SetLineForm(Text);
  if (FileVersion() > 350) return;
  const long long Shifted = static_cast<long long>(PropNumber(PropOrientation)) + 4;
  SetPropText(PropOrientation, QString::number(std::min<long long>(Shifted, INT_MAX)));
}

// --- shared ----------------------------------------------------------------------------------

namespace {

// The box (x, y - h, x + w, y) as pixels: X, Y the bottom-left corner.
struct TBox {
  int X, Y, W, H;
  int CenterX() const { return X + W / 2; }
  int CenterY() const { return Y - H / 2; }
};

TBox PlantBox(const TGraph& G, int XIndex) {
  return {PlantPixel(G, XIndex), PlantPixel(G, XIndex + 1), PlantPixel(G, XIndex + 2), PlantPixel(G, XIndex + 3)};
}

// True when the Input property is the plain "-1": no input, the type shows its neutral colour.
bool HasNoInput(const TGraph& G, int InputIndex) {
  std::int32_t Code = 0;
  return TryToInt(G.PropText(InputIndex), Code) && Code == -1;
}

// Value / Limit * Span, within 0..Span and rounded; a zero or broken limit opens nothing.
int Proportion(long double Value, long double Limit, int Span) {
  Span = std::max(Span, 0);
  const long double Part = Value / Limit * Span;
  if (!(Part > 0)) return 0;
  return ToPixel(std::min<long double>(Part, Span));
}

// Edges of the box in the order of the orientation codes: 0 top, 1 right, 2 bottom, 3 left.
// The middle of edge Side and the half of it from one quarter to three quarters.
struct TEdge {
  QPoint Middle, From, To;
};

TEdge EdgeOf(const TBox& B, int Side) {
  switch (Side) {
    case 0:
      return {{B.CenterX(), B.Y - B.H}, {B.X + B.W / 4, B.Y - B.H}, {B.X + 3 * B.W / 4, B.Y - B.H}};
    case 1:
      return {{B.X + B.W, B.CenterY()}, {B.X + B.W, B.Y - 3 * B.H / 4}, {B.X + B.W, B.Y - B.H / 4}};
    case 2:
      return {{B.CenterX(), B.Y}, {B.X + B.W / 4, B.Y}, {B.X + 3 * B.W / 4, B.Y}};
    default:
      return {{B.X, B.CenterY()}, {B.X, B.Y - 3 * B.H / 4}, {B.X, B.Y - B.H / 4}};
  }
}

// The actuator of VALVE and VALVE3 with the pen as set: Orientation 4..7 a stem from the centre
// to the middle of one edge (top, right, bottom, left), 8..11 the stem and a handle bar on it.
void DrawActuator(TCanvas& C, const TBox& B, int Orientation) {
  const int Kind = Orientation / 4;
  if (Kind < 1 || Kind > 2) return;
  const TEdge Edge = EdgeOf(B, Orientation % 4);
  C.MoveTo(B.CenterX(), B.CenterY());
  C.LineTo(Edge.Middle.x(), Edge.Middle.y());
  if (Kind == 2) {
    C.MoveTo(Edge.From.x(), Edge.From.y());
    C.LineTo(Edge.To.x(), Edge.To.y());
  }
}

// The pen of the valve bodies: RGBStroke, solid, as wide as LType makes it.
void SolidPen(TCanvas& C) { C.Pen.Style = psSolid; }

QPoint Lerp(QPoint From, QPoint To, long double F) {
  return {ToPixel(From.x() + (To.x() - From.x()) * F), ToPixel(From.y() + (To.y() - From.y()) * F)};
}

}  // namespace

// --- VALVE -----------------------------------------------------------------------------------

namespace {

constexpr int ValveX = PropIndex(ValveProps, "x"), ValveInput = PropIndex(ValveProps, "Input"),
              ValveOnValue = PropIndex(ValveProps, "OnValue"), ValveOpen = PropIndex(ValveProps, "RGBOpen"),
              ValveClosed = PropIndex(ValveProps, "RGBClosed"), ValveMode = PropIndex(ValveProps, "DisplayMode");
static_assert(PropIndex(ValveProps, "h") == ValveX + 3);  // PlantBox and SummedBox read x, y, w, h

// The bow-tie of two triangles meeting in the centre, cut to the band within U of the centre
// across the flow (U = half the width, or half the height, gives the whole body). U > 0 comes
// from a box at least 2 pixels wide (high), so the diagonals have a slope.
std::vector<QPoint> ValveBody(const TBox& B, bool Vertical, int U) {
  const long double X = B.X, Y = B.Y, W = B.W, H = B.H;
  if (!Vertical) {
    // The diagonals from (X, Y) to (X + W, Y - H) and from (X, Y - H) to (X + W, Y).
    const auto Rising = [&](long double Px) { return ToPixel(Y - H * (Px - X) / W); };
    const auto Falling = [&](long double Px) { return ToPixel(Y - H + H * (Px - X) / W); };
    const int L = B.CenterX() - U, R = B.CenterX() + U;
    return {{L, Rising(L)}, {L, Falling(L)}, {R, Falling(R)}, {R, Rising(R)}};
  }
  const auto Rising = [&](long double Py) { return ToPixel(X + W * (Y - Py) / H); };
  const auto Falling = [&](long double Py) { return ToPixel(X + W - W * (Y - Py) / H); };
  const int Low = B.CenterY() + U, High = B.CenterY() - U;
  return {{Rising(Low), Low}, {Falling(Low), Low}, {Falling(High), High}, {Rising(High), High}};
}

}  // namespace

void TValveGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (!IsConditionMet()) return;
    const int Orientation = static_cast<int>(PropNumber(PropOrientation));
    if (Orientation < 0 || Orientation > 11) return;
    const bool NoInput = HasNoInput(*this, ValveInput);
    const long double Value = NoInput ? 0 : GetValue(PropText(ValveInput));
    const bool Proportional = PropNumber(ValveMode) == 1;
    TColorRef Fill = IntValue(*this, PropRGBFill);
    if (!NoInput) {
      Fill =
          Value < PropNumber(ValveOnValue) || Proportional ? IntValue(*this, ValveClosed) : IntValue(*this, ValveOpen);
    }
    const TBox B = PlantBox(*this, ValveX);
    const bool Vertical = Orientation % 2 == 1;
    const int Half = Vertical ? B.H / 2 : B.W / 2;
    SolidPen(Canvas);
    SetFillBrush(Canvas, Fill);
    // The whole body is the bow-tie of the box's corners.
    const std::vector<QPoint> Body =
        Vertical ? std::vector<QPoint>{{B.X, B.Y}, {B.X + B.W, B.Y}, {B.X, B.Y - B.H}, {B.X + B.W, B.Y - B.H}}
                 : std::vector<QPoint>{{B.X, B.Y}, {B.X, B.Y - B.H}, {B.X + B.W, B.Y}, {B.X + B.W, B.Y - B.H}};
    Canvas.Polygon(Body);
    if (Proportional && !NoInput) {
      const int U = Proportion(Value, PropNumber(ValveOnValue), Half);
      const TPen Outline = Canvas.Pen;
      Canvas.Pen.Style = psClear;
      SetFillBrush(Canvas, IntValue(*this, ValveOpen));
      if (U > 0) Canvas.Polygon(ValveBody(B, Vertical, U));
      Canvas.Pen = Outline;
      Canvas.Brush.Style = bsClear;
      Canvas.Polygon(Body);
    }
    DrawActuator(Canvas, B, Orientation);
  });
}

TBounds TValveGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, ValveX); });
}

void TValveGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- VALVE3 ----------------------------------------------------------------------------------

namespace {

constexpr int Valve3X = PropIndex(Valve3Props, "x"), Valve3Input = PropIndex(Valve3Props, "Input"),
              Valve3OnValue = PropIndex(Valve3Props, "OnValue"), Valve3Open = PropIndex(Valve3Props, "RGBOpen"),
              Valve3Closed = PropIndex(Valve3Props, "RGBClosed"),
              Valve3Orientation = PropIndex(Valve3Props, "Orientation"),
              Valve3Mode = PropIndex(Valve3Props, "DisplayMode"), Valve3Fix = PropIndex(Valve3Props, "FixJunction");
static_assert(PropIndex(Valve3Props, "h") == Valve3X + 3);

// Arms by the side their base lies on: 0 top, 1 right, 2 bottom, 3 left.
enum TSide { Top, Right, Bottom, Left };

// The fixed arm and the two switched ones P and Q, by Orientation mod 4 (the missing arm) and
// |FixJunction| 1..3.
struct TJunction {
  TSide Fixed, P, Q;
};
constexpr TJunction Junctions[4][3] = {
    {{Left, Right, Bottom}, {Right, Left, Bottom}, {Bottom, Left, Right}},  // top missing
    {{Top, Bottom, Left}, {Bottom, Top, Left}, {Left, Top, Bottom}},        // right missing
    {{Right, Left, Top}, {Left, Right, Top}, {Top, Right, Left}},           // bottom missing
    {{Bottom, Top, Right}, {Top, Bottom, Right}, {Right, Bottom, Top}},     // left missing
};

// An arm: its tip in the centre, its base the middle half of one edge.
struct TArm {
  QPoint Tip, From, To;
  // The part of the arm within Depth pixels of the tip, measured along the arm.
  std::vector<QPoint> Part(int Depth) const {
    const int Length = std::max(std::abs(From.x() - Tip.x()), std::abs(From.y() - Tip.y()));
    const long double F = Length > 0 ? std::min<long double>(1, static_cast<long double>(Depth) / Length) : 1;
    return {Tip, Lerp(Tip, From, F), Lerp(Tip, To, F)};
  }
};

TArm ArmOf(const TBox& B, int Side) {
  const TEdge Edge = EdgeOf(B, Side);
  return {{B.CenterX(), B.CenterY()}, Edge.From, Edge.To};
}

void DrawArm(TCanvas& C, const TArm& Arm) { C.Polygon({Arm.Tip, Arm.From, Arm.To}); }

}  // namespace

void TValve3Graph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (!IsConditionMet()) return;
    const int Orientation = static_cast<int>(PropNumber(Valve3Orientation));
    if (Orientation < 0 || Orientation > 11) return;
    const TBox B = PlantBox(*this, Valve3X);
    const int Missing = Orientation % 4;
    SolidPen(Canvas);
    if (HasNoInput(*this, Valve3Input)) {
      SetFillBrush(Canvas, IntValue(*this, PropRGBFill));
      for (int Side = 0; Side < 4; ++Side) {
        if (Side != Missing) DrawArm(Canvas, ArmOf(B, Side));
      }
      DrawActuator(Canvas, B, Orientation);
      return;
    }
    const long double Value = GetValue(PropText(Valve3Input));
    const long double OnValue = PropNumber(Valve3OnValue);
    // An I field: always a whole number.
    const int Fix = static_cast<int>(std::clamp<long double>(PropNumber(Valve3Fix), -4, 4));
    if (Fix == 0 || std::abs(Fix) > 3) {
      DrawActuator(Canvas, B, Orientation);
      return;
    }
    const TJunction& J = Junctions[Missing][std::abs(Fix) - 1];
    const TArm Fixed = ArmOf(B, J.Fixed), P = ArmOf(B, J.P), Q = ArmOf(B, J.Q);
    // The arm that opens at a high input and the one that opens at a low input.
    const bool Reversed = Fix < 0;
    const TArm& OpensHigh = Reversed ? P : Q;
    const TArm& OpensLow = Reversed ? Q : P;
    const TColorRef Open = IntValue(*this, Valve3Open), Closed = IntValue(*this, Valve3Closed);
    const bool High = Value >= OnValue;
    const bool Proportional = PropNumber(Valve3Mode) == 1;

    SetFillBrush(Canvas, Open);
    DrawArm(Canvas, Fixed);
    SetFillBrush(Canvas, !Proportional && High ? Open : Closed);
    DrawArm(Canvas, OpensHigh);
    SetFillBrush(Canvas, !Proportional && !High ? Open : Closed);
    DrawArm(Canvas, OpensLow);
    if (Proportional) {
      const int M = std::max(std::min(B.W, B.H) / 2, 0);
      const int A = Proportion(Value, OnValue, M);
      const TPen Outline = Canvas.Pen;
      Canvas.Pen.Style = psClear;
      SetFillBrush(Canvas, Open);
      if (A > 0) Canvas.Polygon(OpensHigh.Part(A));
      if (M - A > 0) Canvas.Polygon(OpensLow.Part(M - A));
      Canvas.Pen = Outline;
      Canvas.Brush.Style = bsClear;
      for (const TArm* Arm : {&Fixed, &P, &Q}) DrawArm(Canvas, *Arm);
    }
    DrawActuator(Canvas, B, Orientation);
  });
}

TBounds TValve3Graph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, Valve3X); });
}

void TValve3Graph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- PUMP ------------------------------------------------------------------------------------

namespace {

constexpr int PumpX = PropIndex(PumpProps, "x"), PumpY = PropIndex(PumpProps, "y"), PumpW = PropIndex(PumpProps, "w"),
              PumpInput = PropIndex(PumpProps, "Input"), PumpOnValue = PropIndex(PumpProps, "OnValue"),
              PumpRunning = PropIndex(PumpProps, "RGBRunning"), PumpStopped = PropIndex(PumpProps, "RGBStopped"),
              PumpOrientation = PropIndex(PumpProps, "Orientation");

// sqrt(3) / 4: half the chord at a quarter of the diameter, per unit of diameter.
constexpr long double ChordAtQuarter = 0.4330127018922193L;

// The open chevron whose tip touches the circle in the delivery direction.
void DrawDeliveryMark(TCanvas& C, int X, int Y, int D, int Orientation) {
  const int K = D / 2, Q = D / 4, Cy = Y - K, S = ToPixel(D * ChordAtQuarter);
  switch (Orientation) {
    case 0:
      C.Polyline({{X + Q, Cy + S - 1}, {X + D - 1, Cy}, {X + Q, Cy - S - 1}});
      break;
    case 1:
      C.Polyline({{X + K - S, Y - 3 * D / 4}, {X + K, Y - 1}, {X + K + S, Y - 3 * D / 4}});
      break;
    case 2:
      C.Polyline({{X + 3 * D / 4, Cy + S - 1}, {X, Cy}, {X + 3 * D / 4, Cy - S - 1}});
      break;
    case 3:
      C.Polyline({{X + K - S, Y - Q - 1}, {X + K, Y - D + 1}, {X + K + S, Y - Q - 1}});
      break;
    default:
      break;
  }
}

}  // namespace

void TPumpGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (!IsConditionMet()) return;
    const int Orientation = static_cast<int>(PropNumber(PumpOrientation));
    if (Orientation >= 4) return;
    TColorRef Fill = IntValue(*this, PropRGBFill);
    if (!HasNoInput(*this, PumpInput)) {
      const bool Running = GetValue(PropText(PumpInput)) >= PropNumber(PumpOnValue);
      Fill = IntValue(*this, Running ? PumpRunning : PumpStopped);
    }
    const int X = PlantPixel(*this, PumpX), Y = PlantPixel(*this, PumpY), D = PlantPixel(*this, PumpW);
    SetFillBrush(Canvas, Fill);
    Canvas.Ellipse(X, Y - D, X + D, Y);
    DrawDeliveryMark(Canvas, X, Y, D, Orientation);
  });
}

TBounds TPumpGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    const long double X = RealValue(*this, PumpX), Y = RealValue(*this, PumpY), W = RealValue(*this, PumpW);
    return TBounds{ToPixel(X), ToPixel(Y - W), ToPixel(X + W), ToPixel(Y)};
  });
}

void TPumpGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- HYDCYL ----------------------------------------------------------------------------------

namespace {

constexpr int CylX = PropIndex(HydCylProps, "x"), CylY = PropIndex(HydCylProps, "y"),
              CylW = PropIndex(HydCylProps, "w"), CylH = PropIndex(HydCylProps, "h"),
              CylPos = PropIndex(HydCylProps, "SliderPos [%]"), CylBack = PropIndex(HydCylProps, "RGBBack"),
              CylOrientation = PropIndex(HydCylProps, "Orientation (0-3)"),
              CylSlider = PropIndex(HydCylProps, "RGBSlider"), CylPlate = PropIndex(HydCylProps, "SliderSize");
static_assert(CylH == CylX + 3);

// The cylinder as drawn: A wide, B high, the fluid entering from the bottom (0), the left (1), the
// top (2) or the right (3).
struct TCylinder {
  int X, Y, A, B, Orientation;
  bool Upright() const { return Orientation == 0 || Orientation == 2; }
  // The travel of the piston: the height of an upright cylinder, else its width.
  int Travel() const { return Upright() ? B : A; }
};

void FillCylinderBody(TCanvas& C, const TCylinder& Z, TColorRef Back) {
  C.Pen.Style = psClear;
  SetFillBrush(C, Back);
  C.Rectangle(Z.X + 1, Z.Y + 1, Z.X + Z.A + 2, Z.Y - Z.B);
}

// The pressure fluid, F pixels deep from the end it enters at.
void FillCylinderFluid(TCanvas& C, const TCylinder& Z, int F, TColorRef Fluid) {
  const auto [X, Y, A, B, Orientation] = Z;
  C.Pen.Style = psClear;
  SetFillBrush(C, Fluid);
  switch (Orientation) {
    case 0:
      C.Rectangle(X + 1, Y + 1, X + A + 1, Y - F);
      break;
    case 1:
      C.Rectangle(X + 1, Y + 1, X + F + 1, Y - B);
      break;
    case 2:
      C.Rectangle(X + 1, Y - B, X + A + 1, Y - B + F + 1);
      break;
    default:
      C.Rectangle(X + A - F, Y + 1, X + A + 2, Y - B);
      break;
  }
}

// The four walls with the pen as set; a one-pixel pen is carried one pixel further so that it
// sets the last corner too.
void DrawCylinderWalls(TCanvas& C, const TCylinder& Z) {
  const auto [X, Y, A, B, Orientation] = Z;
  const int E = C.Pen.Width <= 1 ? 1 : 0;
  if (Z.Upright()) {
    C.Polyline({{X, Y - B}, {X, Y}, {X + A, Y}, {X + A, Y - B - E}, {X - E, Y - B - E}});
  } else {
    C.Polyline({{X, Y - B}, {X, Y}, {X + A + E, Y}, {X + A + E, Y - B}, {X - E, Y - B}});
  }
}

void Line(TCanvas& C, int X1, int Y1, int X2, int Y2) {
  C.MoveTo(X1, Y1);
  C.LineTo(X2, Y2);
}

// Piston, rod and the rod's end plate for the piston at Pos pixels from the fluid's end; P the
// wall pen's width, S the plate's width (drawn from 5 on).
void DrawPistonAndRod(TCanvas& C, const TCylinder& Z, int Pos, int P, int S, TColorRef Color) {
  const auto [X, Y, A, B, Orientation] = Z;
  const int T = P / 2, U = (P - 1) / 2, M = A / 2, N = B / 2;
  C.Pen.Style = psSolid;
  C.Pen.Color = Color;
  C.Pen.Width = 3;
  // The plate, drawn last with a narrower pen.
  QPoint PlateFrom, PlateTo;
  switch (Orientation) {
    case 0:
      Line(C, X + 2 + U, Y - Pos, X + A - 2 - T, Y - Pos);
      Line(C, X + M, Y - Pos, X + M, Y - Pos - B + P + 2);
      PlateFrom = {X + M - S / 2, Y - Pos - B + P + 2};
      PlateTo = {X + M + S / 2 + 1, Y - Pos - B + P + 2};
      break;
    case 1:
      Line(C, X + Pos, Y - 2 - T, X + Pos, Y - B + 2 + U);
      Line(C, X + Pos, Y - N - T, X + Pos + A - 3 - P, Y - N - T);
      PlateFrom = {X + Pos + A - 1 - P, Y - N + S / 2};
      PlateTo = {X + Pos + A - 1 - P, Y - N - S / 2 + 1};
      break;
    case 2:
      Line(C, X + 2 + U, Y - B + Pos - 1, X + A - 2 - T, Y - B + Pos - 1);
      Line(C, X + M, Y - B + Pos, X + M, Y + Pos - P - 3);
      PlateFrom = {X + M - S / 2, Y + Pos - P - 2};
      PlateTo = {X + M + S / 2 + 1, Y + Pos - P - 2};
      break;
    default:
      Line(C, X + A - Pos + 1 - T, Y - 2 - T, X + A - Pos + 1 - T, Y - B + 2 + U);
      Line(C, X + A - Pos, Y - N - T, X - Pos + P + 3, Y - N - T);
      PlateFrom = {X - Pos + P + 3, Y - N + S / 2};
      PlateTo = {X - Pos + P + 3, Y - N - S / 2 + 1};
      break;
  }
  if (S < 5) return;
  C.Pen.Width = 2;
  Line(C, PlateFrom.x(), PlateFrom.y(), PlateTo.x(), PlateTo.y());
}

}  // namespace

void THydCylGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (!IsConditionMet()) return;
    const int Orientation = static_cast<int>(PropNumber(CylOrientation));
    const int Bore = PlantPixel(*this, CylW), Stroke = PlantPixel(*this, CylH);
    const bool Upright = Orientation == 0 || Orientation == 2;
    const TCylinder Z{PlantPixel(*this, CylX), PlantPixel(*this, CylY), Upright ? Bore : Stroke,
                      Upright ? Stroke : Bore, Orientation};
    const bool Known = Orientation >= 0 && Orientation <= 3;
    const TPen Wall = Canvas.Pen;
    FillCylinderBody(Canvas, Z, IntValue(*this, CylBack));
    const int L = Z.Travel();
    int F = 0;
    if (Known) {
      const long double Depth = RealValue(*this, CylPos) * L * 0.01L;
      F = std::clamp(ToPixel(std::clamp<long double>(Depth, -1, std::max(L, 0) + 1.0L)), 0, std::max(L, 0));
      FillCylinderFluid(Canvas, Z, F, IntValue(*this, PropRGBFill));
    }
    Canvas.Pen = Wall;
    Canvas.Pen.Style = psSolid;
    DrawCylinderWalls(Canvas, Z);
    if (!Known) return;
    const int Pos = std::min(std::max(F, 2), L - 1);
    const int Plate =
        static_cast<int>(std::clamp<long double>(PropNumber(CylPlate), -PlantCoordLimit, PlantCoordLimit));
    DrawPistonAndRod(Canvas, Z, Pos, std::max(Wall.Width, 1), Plate, IntValue(*this, CylSlider));
  });
}

TBounds THydCylGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, CylX); });
}

void THydCylGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- HEATING ---------------------------------------------------------------------------------

namespace {

constexpr int HeatX = PropIndex(HeatingProps, "x"), HeatInput = PropIndex(HeatingProps, "Input"),
              HeatOnValue = PropIndex(HeatingProps, "OnValue"),
              HeatOrientation = PropIndex(HeatingProps, "Orientation (0-3)");
static_assert(PropIndex(HeatingProps, "h") == HeatX + 3);

// The coil as one polyline: three zig-zags on one half of the box, the leads along its edges.
std::vector<QPoint> Coil(const TBox& B, int Orientation) {
  const auto [X, Y, W, H] = B;
  switch (Orientation) {
    case 0:
    case 2: {
      // Vertical coil on the left (0) or the right (2) half, leads to the other side.
      const int Lead = Orientation == 0 ? X + W : X, Wall = Orientation == 0 ? X : X + W;
      const int Bend = X + W / 2;
      return {{Lead, Y},
              {Wall, Y},
              {Bend, Y - H / 6},
              {Wall, Y - 2 * H / 6},
              {Bend, Y - 3 * H / 6},
              {Wall, Y - 4 * H / 6},
              {Bend, Y - 5 * H / 6},
              {Wall, Y - H},
              {Lead, Y - H}};
    }
    case 1:
    case 3: {
      // Horizontal coil along the top (1) or the bottom (3), leads to the other side.
      const int Lead = Orientation == 1 ? Y : Y - H, Wall = Orientation == 1 ? Y - H : Y;
      const int Bend = Y - H / 2;
      return {{X, Lead},
              {X, Wall},
              {X + W / 6, Bend},
              {X + 2 * W / 6, Wall},
              {X + 3 * W / 6, Bend},
              {X + 4 * W / 6, Wall},
              {X + 5 * W / 6, Bend},
              {X + W, Wall},
              {X + W, Lead}};
    }
    default:
      return {};
  }
}

}  // namespace

void THeatingGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (!IsConditionMet()) return;
    // RGBStroke is the "on" colour, RGBFill the "off" colour.
    bool On = true;
    if (!HasNoInput(*this, HeatInput)) On = GetValue(PropText(HeatInput)) >= PropNumber(HeatOnValue);
    Canvas.Pen.Color = IntValue(*this, On ? PropRGBStroke : PropRGBFill);
    const std::vector<QPoint> Points = Coil(PlantBox(*this, HeatX), static_cast<int>(PropNumber(HeatOrientation)));
    if (!Points.empty()) Canvas.Polyline(Points);
  });
}

TBounds THeatingGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, HeatX); });
}

void THeatingGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- 3/2-VALVE, 5/2-VALVE --------------------------------------------------------------------

const TBitmap& TWayValvePictures::Get(TElementOwner* Owner, int Number) {
  TSlot& Slot = Slots[Number & 1];
  if (Slot.Number == Number && Number != 0) return Slot.Picture;
  Slot.Number = 0;
  if (!Owner || !Owner->LoadLibraryBitmap(Number, &Slot.Picture)) {
    throw EResNotFound(QStringLiteral("Bitmap %1 nicht in der Bitmap-Bibliothek gefunden").arg(Number).toStdString());
  }
  Slot.Picture.Transparent = true;
  Slot.Number = Number;
  return Slot.Picture;
}

namespace {

constexpr int WayX = PropIndex(WayValveProps, "x"), WayOnValue = PropIndex(WayValveProps, "OnValue"),
              WayInput = PropIndex(WayValveProps, "Input"), WayMode = PropIndex(WayValveProps, "Mode (0/1)");
static_assert(PropIndex(WayValveProps, "h") == WayX + 3);

// The picture a directional valve shows: FirstPicture + 2 * Mode (0/1) while off, the next one
// while on. Both are read, so a missing one is told whichever state the valve is in.
void DrawWayValve(TGraph& G, TCanvas& C, TWayValvePictures& Pictures, int FirstPicture) {
  G.SetupCanvas(C);
  if (!G.IsConditionMet()) return;
  const long double Mode = std::clamp<long double>(G.PropNumber(WayMode), -10000, 10000);
  const int Off = FirstPicture + 2 * static_cast<int>(Mode);
  Pictures.Get(G.Owner(), Off);
  Pictures.Get(G.Owner(), Off + 1);
  const long double Input = G.GetValue(G.PropText(WayInput));
  const bool On = Input != NoInputValue && Input >= RealValue(G, WayOnValue);
  const TBitmap& Picture = Pictures.Get(G.Owner(), On ? Off + 1 : Off);
  const TRect Box = SummedBox(G, WayX);
  const int W = IntValue(G, WayX + 2), H = IntValue(G, WayX + 3);
  if (Picture.Width() == W && Picture.Height() == H) {
    C.Draw(Box.Left, Box.Top, Picture);
  } else {
    C.StretchDraw(Box, Picture);
  }
}

}  // namespace

void T32ValveGraph::DrawElement(TCanvas& Canvas) { DrawWayValve(*this, Canvas, Pictures, FirstPicture); }

TBounds T32ValveGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, WayX); });
}

void T32ValveGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void T52ValveGraph::DrawElement(TCanvas& Canvas) { DrawWayValve(*this, Canvas, Pictures, FirstPicture); }

TBounds T52ValveGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, WayX); });
}

void T52ValveGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

}  // namespace zol

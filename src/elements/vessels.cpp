/*
 * Draws the tank and the two pipe symbols, and holds the animation helpers they share. Each
 * DrawElement runs its body through DrawSilently, sets up the canvas and draws only when the
 * element's condition is met. The drawing code reads properties by the row indices computed from
 * the tables below and turns them into clamped pixels with PlantPixel. It then fills with a plain
 * or a recoloured pattern brush and strokes the walls. Each element keeps its own animation state:
 * a TStepTimer time stamp, a TLiquidPatterns cache and a brush offset, which moves only at the end
 * of a paint when the timer says a step is due.
 */
#include "elements/vessels.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>

#include "elements/drawing.h"
#include "elements/pictures.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
// Short names for the marker that ends the x and y rows of every table below.
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// The light blue of liquid in tanks and pipes (0xFFBE7D).
constexpr const char* LiquidColor = "16760445";

// The order of these rows fixes the indices computed in the TANK section, and x, y, w, h must stay
// consecutive for SummedBox.
constexpr TPropertyDef TankProps[] = {
    {"x", K::IE, "100", nullptr, 0, X},
    {"y", K::IE, "150", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "80"},
    {"FillHeight [%]", K::E, "50"},
    {"FillPattern", K::I, "0"},                                     // 0..4 a moving pattern, other values a solid fill
    {"Delay", K::IE, "30", "50"},                                   // milliseconds between two pattern steps
    {"Shape", K::I, "0"},                                           // 0..5
    {"RGBBack", K::T, "16777215", nullptr, 0, PropNone, B::Color},  // interior above the liquid
    {"Move", K::I, "0"},                                            // 0..6
    {"Agitator (0/1)", K::I, "0", nullptr, 363},
};

// VPipeProps must keep this row order, because both pipe types are read through indices taken from
// this table.
constexpr TPropertyDef HPipeProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "100"},  // length
    {"h", K::IE, "7"},    // bore
    {"Input", K::IN, "1"},
    {"Direction (0/1)", K::I, "0"},
    {"FillPattern", K::I, "0"},
    {"LeftEnd", K::I, "0"},
    {"RightEnd", K::I, "0"},
    {"Delay", K::IE, "30", "50"},
    // Colour of a solid pipe without flow; lines of older builds take RGBFill.
    {"RGBFill-", K::T, "16777215", LiquidColor, 349, PropOlderTakesFill, B::Color},
};

// These are the same rows as HPipeProps with other defaults and other names for the end rows; the
// static_assert in the pipe section stops the build if the order drifts.
constexpr TPropertyDef VPipeProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "150", nullptr, 0, Y},
    {"w", K::IE, "7"},    // bore
    {"h", K::IE, "100"},  // length
    {"Input", K::IN, "1"},
    {"Direction (0/1)", K::I, "0"},
    {"FillPattern", K::I, "0"},
    {"TopEnd", K::I, "0"},
    {"BottomEnd", K::I, "0"},
    {"Delay", K::IE, "30", "50"},
    {"RGBFill-", K::T, "16777215", LiquidColor, 349, PropOlderTakesFill, B::Color},
};

}  // namespace

// All three types give LiquidColor as the second entry of their common initialisation.
const TTypeInfo TTankGraph::Type{.Keyword = "TANK", .Own = TankProps, .CommonInit = {nullptr, LiquidColor}};
const TTypeInfo THPipeGraph::Type{.Keyword = "HPIPE", .Own = HPipeProps, .CommonInit = {nullptr, LiquidColor}};
const TTypeInfo TVPipeGraph::Type{.Keyword = "VPIPE", .Own = VPipeProps, .CommonInit = {nullptr, LiquidColor}};

// --- shared by the animated process symbols ----------------------------------------------------

bool TStepTimer::Due(const TElementOwner* Owner, long double Delay) {
  // Returning here leaves LastStep unchanged. After the simulation restarts, the first paint
  // therefore steps at once if the old stamp is already more than Delay behind.
  if (!Owner || Owner->IsDesignMode() || !Owner->IsSimRunning()) return false;
  const std::int64_t Now = Owner->TickCount();
  // Compared as a real number, so that a delay of 1e30 means "never" rather than an overflow;
  // NaN compares false and never steps either.
  const long double Limit = RoundHalfEven(Delay);
  // Worked example with Delay 30 and LastStep 1000: a paint at tick 1030 does not step, because 30
  // is not more than 30. A paint at tick 1031 steps and sets LastStep to 1031.
  const bool EveryPaint = Limit <= 0;
  if (!EveryPaint && !(static_cast<long double>(Now - LastStep) > Limit)) return false;
  LastStep = Now;
  return true;
}

const TBitmap* TLiquidPatterns::Get(const TBuiltinPictures& Pictures, bool Vertical, int Index, TColorRef Stroke,
                                    TColorRef Fill) {
  // The clamp keeps any index inside the five-slot array. A slot that was built with the same
  // stroke and fill colours is returned without recolouring.
  TCopy& Copy = Copies[static_cast<std::size_t>(std::clamp(Index, 0, 4))];
  if (!Copy.Bitmap.Empty() && Copy.Stroke == Stroke && Copy.Fill == Fill) return &Copy.Bitmap;
  const TBitmap& Source = Pictures.LiquidPattern(Vertical, Index);
  // A missing built-in pattern returns null and leaves the slot empty, so the next call tries
  // again.
  if (Source.Empty()) return nullptr;
  const QImage& Pattern = Source.Image();
  QImage Colored(Pattern.size(), QImage::Format_RGB32);
  const QRgb Ink = ColorRefToQColor(Stroke).rgb();
  const QRgb Paper = ColorRefToQColor(Fill).rgb();
  for (int Row = 0; Row < Pattern.height(); ++Row) {
    for (int Col = 0; Col < Pattern.width(); ++Col) {
      // Only the RGB bits are tested, so alpha is ignored. A pure black pixel becomes Ink and
      // every other colour becomes Paper.
      Colored.setPixel(Col, Row, (Pattern.pixel(Col, Row) & 0xFFFFFF) == 0 ? Ink : Paper);
    }
  }
  Copy.Bitmap.Assign(Colored);
  Copy.Stroke = Stroke;
  Copy.Fill = Fill;
  ++BuildCount;
  return &Copy.Bitmap;
}

// Clamping bounds every coordinate of the plant symbols, so that sums of a few of them stay far
// inside int.
int PlantPixel(long double Value) { return std::clamp(ToPixel(Value), -PlantCoordLimit, PlantCoordLimit); }

int PlantPixel(const TGraph& G, int Index) { return PlantPixel(RealValue(G, Index)); }

// The bitmap is cleared first so that a pattern from an earlier fill does not replace the new
// plain colour.
void SetFillBrush(TCanvas& C, TColorRef Color) {
  C.Brush.Bitmap = nullptr;
  C.Brush.Color = Color;
  C.Brush.Style = Color >= 0 ? bsSolid : bsClear;
}

namespace {

// A single engine, seeded once on first use, serves the random moves of every element.
std::mt19937& RandomSource() {
  static std::mt19937 Engine{std::random_device{}()};
  return Engine;
}

// -1 or +1, each with probability 0.5.
int RandomSign() { return std::bernoulli_distribution(0.5)(RandomSource()) ? 1 : -1; }

// 0..7.
int RandomPhase() { return std::uniform_int_distribution<int>(0, 7)(RandomSource()); }

// A jittering flow: -0.5..0.5.
long double RandomFlow() { return std::uniform_real_distribution<double>(-0.5, 0.5)(RandomSource()); }

}  // namespace

// --- TANK ------------------------------------------------------------------------------------

namespace {

constexpr int TankX = PropIndex(TankProps, "x"), TankY = PropIndex(TankProps, "y"), TankW = PropIndex(TankProps, "w"),
              TankH = PropIndex(TankProps, "h"), TankLevel = PropIndex(TankProps, "FillHeight [%]"),
              TankPattern = PropIndex(TankProps, "FillPattern"), TankDelay = PropIndex(TankProps, "Delay"),
              TankShape = PropIndex(TankProps, "Shape"), TankBack = PropIndex(TankProps, "RGBBack"),
              TankMove = PropIndex(TankProps, "Move"), TankAgitator = PropIndex(TankProps, "Agitator (0/1)");
// TankH must stay three rows after TankX because SummedBox reads x, y, w and h as neighbours.
static_assert(TankH == TankX + 3);  // SummedBox reads x, y, w, h as neighbours

// The vessel's box: (X, Y) the bottom-left corner, K half the width rounded toward zero.
struct TVessel {
  // Y is the bottom edge, and the figure rises from Y to Y - H.
  int X, Y, W, H, K;
};

// Half the chord length of a circle of diameter W at height M above its lowest point.
int HalfChord(int W, int M) {
  // With R = W / 2, the chord at height M lies R - M from the centre. For example, W = 40 and M =
  // 10 give sqrt(400 - 100), about 17.3. M = 0 gives 0.
  const long double R = W * 0.5L;
  return ToPixel(std::sqrt(R * R - (R - M) * (R - M)));
}

// The interior above the liquid, with the brush as set and no pen.
void FillVesselInterior(TCanvas& C, const TVessel& V, int Shape) {
  const auto [X, Y, W, H, K] = V;
  switch (Shape) {
    // Shapes 0 and 1 fill a single box. Shapes 2 and 3 fill a lower dome, then a cylinder, then
    // either a flat top (2) or a second dome (3). Shapes 4 and 5 fill a cone point with straight
    // walls above it. Any other shape fills nothing.
    case 0:
    case 1:
      C.Rectangle(X + 1, Y + 1, X + W + 1, Y - H);
      break;
    case 2:
    case 3:
      C.Chord(X, Y - W, X + W + 1, Y, X, Y - K, X + W + 1, Y - K);
      // The cylinder is filled only when the box is at least as tall as it is wide; otherwise the
      // two domes meet or overlap.
      if (W <= H) C.Rectangle(X, Y - K + 1, X + W + 1, Y - H + K - 1);
      if (Shape == 3) {
        C.Chord(X, Y - H, X + W + 1, Y - H + W, X + W + 1, Y - H + K, X, Y - H + K);
      } else {
        C.Rectangle(X, Y - H + 1, X + W + 1, Y - H + K);
      }
      break;
    case 4:
    case 5:
      C.Polygon({{X + K, Y}, {X, Y - K}, {X, Y - H}, {X + W, Y - H}, {X + W, Y - K}});
      break;
    default:
      break;
  }
}

// The liquid up to level F (0..H) with the brush as set and no pen; the empty cap of a domed
// vessel is painted again with Back.
void FillLiquid(TCanvas& C, const TVessel& V, int Shape, int F, TColorRef Back) {
  const auto [X, Y, W, H, K] = V;
  switch (Shape) {
    case 0:
    case 1:
      C.Rectangle(X + 1, Y + 1, X + W + 1, Y - F);
      break;
    case 2:
    case 3: {
      // M is the liquid's height inside the lower dome. S is 0 only at an empty level, and then no
      // chord is drawn.
      const int M = std::min(F, K);
      const int S = HalfChord(W, M);
      if (S != 0) C.Chord(X, Y - W, X + W + 1, Y, X + K - S, Y - M, X + K + S, Y - M);
      // The cylinder ends where the upper dome begins (H - 2K rows; for an odd width H - W would
      // leave one empty row under a full dome).
      const int Cylinder = F > H - K ? H - 2 * K : F - K;
      if (Cylinder > 0) C.Rectangle(X, Y - K + 1, X + W + 1, Y - K - Cylinder);
      // The liquid ends below the upper part, so nothing more is filled.
      if (F <= H - K) break;
      if (Shape == 3) {
        // The whole upper dome is filled with liquid first. The cap above the level, E = H - F
        // rows from the top, is then painted over in Back. That chord runs from the right point to
        // the left one, as the first chord does.
        C.Chord(X, Y - H, X + W + 1, Y - H + W, X + W + 1, Y - H + K, X, Y - H + K);
        const int E = H - F;
        const int SE = HalfChord(W, E);
        if (SE != 0) {
          // SetFillBrush drops the pattern bitmap, so the cap is painted in plain Back.
          SetFillBrush(C, Back);
          C.Chord(X, Y - H, X + W + 1, Y - H + W, X + K + SE, Y - H + E, X + K - SE, Y - H + E);
        }
      } else {
        // The top edge is Y - F + 1: the flat-topped part is filled from the level down to where
        // the cylinder rectangle ended.
        C.Rectangle(X, Y - H + (H - F) + 1, X + W + 1, Y - H + K + 1);
      }
      break;
    }
    case 4:
    case 5: {
      const int M = std::min(F, K);
      // The cone has 45° walls: at height M its half width is M.
      C.Polygon({{X + K, Y}, {X + K - M, Y - M}, {X + K + M, Y - M}});
      if (F > K) C.Rectangle(X + 1, Y - K + 1, X + W + 1, Y - F);
      break;
    }
    default:
      break;
  }
}

// The walls (and lid) with the pen as set; a one-pixel pen reaches the last corner too.
void DrawVesselOutline(TCanvas& C, const TVessel& V, int Shape) {
  const auto [X, Y, W, H, K] = V;
  // With a one-pixel pen, the last point of the line is left out. Reach lengthens the right wall
  // of shape 0 and the lid of shape 1 by one pixel so that the corner is drawn.
  const int Reach = C.Pen.Width <= 1 ? 1 : 0;
  switch (Shape) {
    case 0:
      C.Polyline({{X, Y - H}, {X, Y}, {X + W, Y}, {X + W, Y - H - Reach}});
      break;
    case 1:
      C.Polyline({{X, Y - H}, {X, Y}, {X + W, Y}, {X + W, Y - H}, {X - Reach, Y - H}});
      break;
    case 2:
    case 3:
      // Straight walls are drawn between the domes under the same W <= H rule as the fill.
      C.Arc(X, Y - W, X + W + 1, Y, X, Y - K, X + W + 1, Y - K);
      if (W <= H) {
        C.MoveTo(X, Y - K + 1);
        C.LineTo(X, Y - H + K - 1);
        C.MoveTo(X + W, Y - K + 1);
        C.LineTo(X + W, Y - H + K - 1);
      }
      if (Shape == 3) {
        C.Arc(X, Y - H, X + W + 1, Y - H + W, X + W + 1, Y - H + K, X, Y - H + K);
      } else {
        C.MoveTo(X, Y - H + K + 1);
        C.LineTo(X, Y - H);
        C.MoveTo(X + W, Y - H + K + 1);
        C.LineTo(X + W, Y - H);
      }
      break;
    case 4:
    case 5:
      // Shape 5 draws the lid across the top, while shape 4 moves the pen over that gap without
      // drawing.
      C.MoveTo(X + K, Y);
      C.LineTo(X, Y - K);
      C.LineTo(X, Y - H);
      if (Shape == 5) {
        C.LineTo(X + W, Y - H);
      } else {
        C.MoveTo(X + W, Y - H);
      }
      C.LineTo(X + W, Y - K);
      C.LineTo(X + K, Y);
      break;
    default:
      break;
  }
}

// A black shaft with a zig-zag blade low in the vessel.
void DrawAgitator(TCanvas& C, const TVessel& V) {
  const auto [X, Y, W, H, K] = V;
  C.Pen.Color = clBlack;
  C.Pen.Style = psSolid;
  // Integer example with H = 90: the blade is at Y - 20, the shaft reaches Y - 78, and the blade
  // swings 4 pixels up and down around its line.
  const int Blade = Y - 2 * H / 9;
  C.MoveTo(X + K, Blade);
  C.LineTo(X + K, Y - 7 * H / 8);
  C.Polyline({{X + K - W / 4, Blade - H / 20},
              {X + K - W / 4, Blade + H / 20},
              {X + K + W / 4, Blade - H / 20},
              {X + K + W / 4, Blade + H / 20},
              {X + K + W / 4, Blade + H / 20 + 1}});  // the polyline leaves out its last point
}

}  // namespace

// An error thrown while drawing ends this element's drawing where it occurred, and other elements
// still paint.
void TTankGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (IsConditionMet()) DrawTank(Canvas);
  });
}

void TTankGraph::DrawTank(TCanvas& C) {
  const TColorRef Back = IntValue(*this, TankBack);
  const TColorRef Fill = IntValue(*this, PropRGBFill);
  const long double Delay = RealValue(*this, TankDelay);
  const int Pattern = static_cast<int>(PropNumber(TankPattern));
  const TBitmap* LiquidBrush = nullptr;
  // Only patterns 0..4 with an owner get a pattern brush; any other value fills with Fill as a
  // solid colour.
  if (Pattern >= 0 && Pattern <= 4 && Owner()) {
    LiquidBrush = Liquid.Get(Owner()->Pictures(), false, Pattern, IntValue(*this, PropRGBStroke), Fill);
  }
  // The pen as SetupCanvas left it is saved here, because the fills below clear the pen.
  const TPen Outline = C.Pen;
  const int W = PlantPixel(*this, TankW);
  const TVessel V{PlantPixel(*this, TankX), PlantPixel(*this, TankY), W, PlantPixel(*this, TankH), W / 2};
  const int Shape = static_cast<int>(PropNumber(TankShape));

  // The brush origin follows Offset, so each step moves the pattern by the offset's change.
  C.BrushOrigin = Offset;
  C.Pen.Style = psClear;
  SetFillBrush(C, Back);
  FillVesselInterior(C, V, Shape);

  // Worked example with FillHeight 50 and H = 80: Level is 40 and F is 40. Values of -20% give 0
  // and 150% give H, and the inner clamp keeps huge levels within one pixel of that range before
  // ToPixel.
  const long double Level = RealValue(*this, TankLevel) * V.H * 0.01L;
  const int F =
      std::clamp(ToPixel(std::clamp<long double>(Level, -1.0L, std::max(V.H, 0) + 1.0L)), 0, std::max(V.H, 0));
  SetFillBrush(C, Fill);
  if (LiquidBrush) C.Brush.Bitmap = LiquidBrush;
  FillLiquid(C, V, Shape, F, Back);
  // The pattern bitmap is cleared here so that it does not stay on the brush past the liquid.
  C.Brush.Bitmap = nullptr;

  C.Pen = Outline;
  if (Outline.Style != psClear) {
    // Dashes of the line type do not apply to the vessel's walls.
    C.Pen.Style = psSolid;
    DrawVesselOutline(C, V, Shape);
  }
  // The agitator sets its own black solid pen, so it is drawn even when the outline pen is
  // cleared.
  if (PropNumber(TankAgitator) != 0) DrawAgitator(C, V);

  // The step comes after drawing, so the moved offset first shows at the next paint.
  if (Timer.Due(Owner(), Delay)) StepPattern();
}

void TTankGraph::StepPattern() {
  int Dx = 0, Dy = 0;
  // Move codes: 1 steps right and 2 steps left. 3 steps one pixel left or right at random, and 4
  // also moves up or down at random. 5 and 6 do the same as 3 and 4 with two-pixel steps. Any
  // other code leaves Offset unchanged.
  switch (static_cast<int>(PropNumber(TankMove))) {
    case 1:
      Dx = 1;
      break;
    case 2:
      Dx = -1;
      break;
    case 3:
      Dx = RandomSign();
      break;
    case 4:
      Dx = RandomSign();
      Dy = RandomSign();
      break;
    case 5:
      Dx = 2 * RandomSign();
      break;
    case 6:
      Dx = 2 * RandomSign();
      Dy = 2 * RandomSign();
      break;
    default:
      return;
  }
  // Each coordinate wraps into 0..7; for example 7 + 1 gives 0 and 0 - 2 gives 6.
  Offset = QPoint(Wrap8(Offset.x() + Dx), Wrap8(Offset.y() + Dy));
}

TBounds TTankGraph::GetBounds() {
  // The bounds come from the x, y, w, h rows, which are read as consecutive.
  return BoundsOrNone(*this, [&] { return SummedBox(*this, TankX); });
}

void TTankGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- HPIPE, VPIPE ----------------------------------------------------------------------------

namespace {

// These indices come from HPipeProps but serve both pipe types; the static_assert below holds
// VPipeProps to the same rows.
constexpr int PipeX = PropIndex(HPipeProps, "x"), PipeY = PropIndex(HPipeProps, "y"),
              PipeW = PropIndex(HPipeProps, "w"), PipeH = PropIndex(HPipeProps, "h"),
              PipeInput = PropIndex(HPipeProps, "Input"), PipeDirection = PropIndex(HPipeProps, "Direction (0/1)"),
              PipePattern = PropIndex(HPipeProps, "FillPattern"), PipeStartEnd = PropIndex(HPipeProps, "LeftEnd"),
              PipeFarEnd = PropIndex(HPipeProps, "RightEnd"), PipeDelay = PropIndex(HPipeProps, "Delay"),
              PipeStillFill = PropIndex(HPipeProps, "RGBFill-");
// Both pipes share the row layout: the top end stands where the left end does.
static_assert(PropIndex(VPipeProps, "x") == PipeX && PropIndex(VPipeProps, "h") == PipeH &&
              PropIndex(VPipeProps, "Input") == PipeInput &&
              PropIndex(VPipeProps, "Direction (0/1)") == PipeDirection &&
              PropIndex(VPipeProps, "FillPattern") == PipePattern && PropIndex(VPipeProps, "TopEnd") == PipeStartEnd &&
              PropIndex(VPipeProps, "BottomEnd") == PipeFarEnd && PropIndex(VPipeProps, "Delay") == PipeDelay &&
              PropIndex(VPipeProps, "RGBFill-") == PipeStillFill);
static_assert(PipeH == PipeX + 3);

bool OneOf(int Code, std::initializer_list<int> Codes) {
  return std::find(Codes.begin(), Codes.end(), Code) != Codes.end();
}

// The flow of a pipe: its value (positive runs right or down) and whether the pattern bubbles
// across the bore.
struct TFlow {
  long double Value;
  bool Bubbling;
};

TFlow PipeFlowValue(const TGraph& G, bool Patterned) {
  const QString& Input = G.PropText(PipeInput);
  // The input is evaluated first. An input text that is one of the codes below then overrides the
  // value.
  TFlow Flow{G.GetValue(Input), false};
  if (!Patterned) return Flow;
  // Codes of a patterned pipe: 0 and -3 still, -1 steady, -2 and -4 jittering; -3 and -4 bubble.
  int Code = 1;
  // Only an input text that parses as an integer from -4 to 0 counts as a code. An unpatterned
  // pipe has already returned above, so Direction does not flip its value.
  if (TryToInt(Input, Code) && Code <= 0 && Code >= -4) {
    if (Code == 0 || Code == -3) Flow.Value = 0;
    if (Code == -1) Flow.Value = 1;
    if (Code == -2 || Code == -4) Flow.Value = RandomFlow();
    Flow.Bubbling = Code == -3 || Code == -4;
  }
  // Direction 1 reverses the flow; for example, code -1 then runs left, or up in a vertical pipe.
  if (G.PropNumber(PipeDirection) == 1) Flow.Value = -Flow.Value;
  return Flow;
}

// Walls of a horizontal pipe along y = Y and y = Y - H - 1, shortened where an end opens; caps.
void DrawHorizontalWalls(TCanvas& C, int X, int Y, int W, int H, int Left, int Right) {
  // End codes 2, 4 and 5 open the lower wall and 3, 4 and 5 open the upper wall by H + 1 pixels at
  // that end. Codes 1 to 4 draw a cap across the end. Example with X = 40, H = 7 and Left = 2: the
  // lower wall starts at 48.
  const int LowerFrom = OneOf(Left, {2, 4, 5}) ? X + H + 1 : X;
  const int UpperFrom = OneOf(Left, {3, 4, 5}) ? X + H + 1 : X;
  const int LowerTo = OneOf(Right, {2, 4, 5}) ? X + W - H : X + W;
  const int UpperTo = OneOf(Right, {3, 4, 5}) ? X + W - H : X + W;
  C.MoveTo(LowerFrom, Y);
  C.LineTo(LowerTo, Y);
  C.MoveTo(UpperFrom, Y - H - 1);
  C.LineTo(UpperTo, Y - H - 1);
  if (Left >= 1 && Left <= 4) {
    C.MoveTo(X, Y);
    C.LineTo(X, Y - H - 2);
  }
  if (Right >= 1 && Right <= 4) {
    C.MoveTo(X + W, Y);
    C.LineTo(X + W, Y - H - 2);
  }
}

// Walls of a vertical pipe along x = X and x = X + W + 1, shortened by the bore where an end
// opens; caps.
void DrawVerticalWalls(TCanvas& C, int X, int Y, int W, int H, int Top, int Bottom) {
  // The bottom end sits near Y and the top end near Y - H. Code 2 shortens the left wall and code
  // 3 the right wall.
  const int LeftFrom = OneOf(Bottom, {2, 4, 5}) ? Y - 1 - W : Y - 1;
  const int RightFrom = OneOf(Bottom, {3, 4, 5}) ? Y - 1 - W : Y - 1;
  const int LeftTo = OneOf(Top, {2, 4, 5}) ? Y - H + W : Y - H;
  const int RightTo = OneOf(Top, {3, 4, 5}) ? Y - H + W : Y - H;
  C.MoveTo(X, LeftFrom);
  C.LineTo(X, LeftTo);
  C.MoveTo(X + W + 1, RightFrom);
  C.LineTo(X + W + 1, RightTo);
  if (Bottom >= 1 && Bottom <= 4) {
    C.MoveTo(X, Y);
    C.LineTo(X + W + 2, Y);
  }
  if (Top >= 1 && Top <= 4) {
    C.MoveTo(X, Y - H);
    C.LineTo(X + W + 2, Y - H);
  }
}

void DrawPipe(TGraph& G, TCanvas& C, bool Vertical, TPipeFlow& State) {
  const int Pattern = static_cast<int>(G.PropNumber(PipePattern));
  const bool Patterned = Pattern >= 0 && Pattern <= 4;
  const TFlow Flow = PipeFlowValue(G, Patterned);

  TColorRef Color = IntValue(G, PropRGBFill);
  const TBitmap* LiquidBrush = nullptr;
  if (Patterned && G.Owner()) {
    LiquidBrush = State.Liquid.Get(G.Owner()->Pictures(), Vertical, Pattern, IntValue(G, PropRGBStroke), Color);
  }
  // A solid pipe (pattern 5 or more) uses the still colour when its value is zero or negative. A
  // negative pattern number keeps Fill.
  if (Pattern >= 5 && Flow.Value <= 0) Color = IntValue(G, PipeStillFill);

  const int X = PlantPixel(G, PipeX), Y = PlantPixel(G, PipeY), W = PlantPixel(G, PipeW), H = PlantPixel(G, PipeH);
  SetFillBrush(C, Color);
  if (LiquidBrush) {
    C.Brush.Bitmap = LiquidBrush;
    // A bubbling flow picks a random phase across the bore at every paint. Otherwise the phase
    // follows the pipe's coordinate modulo 8, while State.Offset gives the phase along the pipe.
    const int Across = Flow.Bubbling ? RandomPhase() : Wrap8(Vertical ? X : Y);
    C.BrushOrigin = Vertical ? QPoint(Across, State.Offset) : QPoint(State.Offset, Across);
  }
  C.Pen.Style = psClear;
  if (Vertical) {
    // The interior lies strictly between the walls drawn below: at X and X + W + 1 for a vertical
    // pipe, and at Y and Y - H - 1 for a horizontal one.
    C.Rectangle(X + 1, Y + 1, X + W + 2, Y - H + 1);
  } else {
    C.Rectangle(X, Y + 1, X + W + 1, Y - H);
  }
  C.Brush.Bitmap = nullptr;

  const int LineType = G.LType();
  // A line type of 0 draws no walls; any other value sets the wall width to its magnitude.
  if (LineType != 0) {
    C.Pen.Style = psSolid;
    C.Pen.Width = std::abs(LineType);
    C.Pen.Color = IntValue(G, PropRGBStroke);
    const int Start = static_cast<int>(G.PropNumber(PipeStartEnd)), Far = static_cast<int>(G.PropNumber(PipeFarEnd));
    if (Vertical) {
      DrawVerticalWalls(C, X, Y, W, H, Start, Far);
    } else {
      DrawHorizontalWalls(C, X, Y, W, H, Start, Far);
    }
  }

  // A due step moves the offset one place with the sign of the flow. A zero flow uses up the step
  // without moving.
  if (State.Timer.Due(G.Owner(), RealValue(G, PipeDelay))) {
    if (Flow.Value > 0) State.Offset = Wrap8(State.Offset + 1);
    if (Flow.Value < 0) State.Offset = Wrap8(State.Offset - 1);
  }
}

}  // namespace

void THPipeGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    // Flow is the element's own animation state and stays with it from paint to paint.
    if (IsConditionMet()) DrawPipe(*this, Canvas, false, Flow);
  });
}

TBounds THPipeGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, PipeX); });
}

void THPipeGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TVPipeGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (IsConditionMet()) DrawPipe(*this, Canvas, true, Flow);
  });
}

TBounds TVPipeGraph::GetBounds() {
  // PipeX is valid here too, because the static_assert fixes the vertical pipe's x and h rows to
  // the same indices.
  return BoundsOrNone(*this, [&] { return SummedBox(*this, PipeX); });
}

void TVPipeGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

}  // namespace zol

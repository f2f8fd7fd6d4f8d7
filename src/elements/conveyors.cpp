#include "elements/conveyors.h"

#include <QPoint>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "elements/drawing.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

constexpr TPropertyDef VMeasureProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "100", nullptr, 0, Y},
    {"w", K::IE, "25"},  // tag width
    {"h", K::IE, "50"},  // total height with the stem
    {"TopCaption", K::T, "xx"},
    {"BottomCaption", K::T, "0000"},
    {"FontSize", K::I, "6"},
    {"LabelHeight", K::IE, "25"},
    {"Mode (0-7)", K::I, "0"},
};

constexpr TPropertyDef HMeasureProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "100", nullptr, 0, Y},
    {"w", K::IE, "50"},  // total length with the stem
    {"h", K::IE, "25"},  // tag height
    {"TopCaption", K::T, "xx"},
    {"BottomCaption", K::T, "0000"},
    {"FontSize", K::I, "6"},
    {"LabelWidth", K::IE, "25"},
    {"Mode (0-7)", K::I, "0"},
};

constexpr TPropertyDef SpringProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "100", nullptr, 0, Y},
    {"w", K::IE, "20"},
    {"h", K::IE, "50"},
    {"Orientation (0/1)", K::I, "0"},
    {"Sections", K::I, "7"},
    {"PinLength", K::I, "0", nullptr, 374},
};

constexpr TPropertyDef BeltProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},  // (x, y): centre of the first wheel
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "200"},  // from the first to the last wheel centre
    {"h", K::IE, "20"},   // wheel diameter
    {"Input", K::IN, "-1"},
    {"Animated (0/1)", K::I, "0"},
    {"Angle", K::E, "0"},  // radians, clockwise on screen
    {"Direction (0-3)", K::I, "0"},
    // A belt has at least two wheels; fewer are stored as two.
    {"Wheels", K::I, "2", nullptr, 0, PropNone, B::None, GridRowAuto, -1, 2},
    {"Delay", K::IE, "30", "50"},  // milliseconds
    {"ColorRect (0/1)", K::I, "0", nullptr, 355},
    {"ColorMode (0/1)", K::I, "0", nullptr, 405},
};

constexpr TPropertyDef Belt2Props[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"Input", K::IN, "1"},
    {"Direction (0-3)", K::I, "0"},
    {"Delay", K::IE, "50"},
};

constexpr TPropertyDef MotorProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},  // diameter
    {"Input", K::IN, "-1"},
    {"RGBRunning", K::C, "12632256", nullptr, 0, PropNone, B::Color},
    {"RGBStopped", K::C, "12632256", nullptr, 0, PropNone, B::Color},
    {"Animated (0/1)", K::I, "0"},
    {"Delay", K::IE, "30", "50"},
};

constexpr TPropertyDef RollProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "10"},       // roller diameter
    {"h", K::IE, "40"},       // roller length
    {"Alpha", K::IE, "0.0"},  // radians, evaluated unrounded
    {"Input", K::IN, "1"},
    {"Direction (0/1)", K::I, "0"},
    {"Delay", K::IE, "50"},
    {"AxisWidth", K::I, "0"},
};

// HROLLBELT and VROLLBELT.
constexpr TPropertyDef RollBeltProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "10"},  // roller diameter
    {"h", K::IE, "40"},  // roller length
    {"Rolls", K::I, "5"},
    {"Input", K::IN, "1"},
    {"Direction (0/1)", K::I, "0"},
    {"Delay", K::IE, "50"},
    {"AxisWidth", K::I, "0"},
};

// Row 3 is the input; the grid reads it as a number or expression and leaves LType alone.
constexpr TPropertyDef PhotoSensorProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"w", K::IE, "100"},  // beam length
    {"h", K::IE, "16"},   // size of emitter and receiver
    {"OnValue", K::E, "5.0"},
    {"Input", K::E, "1", nullptr, 0, PropNone, B::None, GridRowLType},
    {"Direction (0-3)", K::I, "0"},
};

}  // namespace

const TTypeInfo TVMeasureGraph::Type{.Keyword = "VMEASURE", .Own = VMeasureProps};
const TTypeInfo THMeasureGraph::Type{.Keyword = "HMEASURE", .Own = HMeasureProps};
const TTypeInfo TSpringGraph::Type{.Keyword = "SPRING", .Own = SpringProps};
const TTypeInfo TBeltGraph::Type{.Keyword = "BELT", .Own = BeltProps, .CommonInit = {nullptr, "12632256"}};
const TTypeInfo TBelt2Graph::Type{.Keyword = "BELT2", .Own = Belt2Props, .CommonInit = {nullptr, "12632256"}};
const TTypeInfo TMotorGraph::Type{.Keyword = "MOTOR", .Own = MotorProps, .CommonInit = {nullptr, "12632256", "2"}};
const TTypeInfo TRollGraph::Type{.Keyword = "ROLL", .Own = RollProps, .CommonInit = {nullptr, "15917768"}};
const TTypeInfo THRollBeltGraph::Type{
    .Keyword = "HROLLBELT", .Own = RollBeltProps, .CommonInit = {nullptr, "15917768"}};
const TTypeInfo TVRollBeltGraph::Type{
    .Keyword = "VROLLBELT", .Own = RollBeltProps, .CommonInit = {nullptr, "15917768"}};
const TTypeInfo TPhotoSensorGraph::Type{
    .Keyword = "PHOTOSENSOR", .Own = PhotoSensorProps, .CommonInit = {nullptr, "52479"}};

// --- shared by the conveyors ------------------------------------------------------------------

namespace {

constexpr TColorRef clGreen = 0x008000;
constexpr TColorRef clRed = 0x0000FF;
constexpr TColorRef clYellow = 0x00FFFF;

// More wheels, rollers or spring sections than this are never told apart on a window.
constexpr int MaxRepeats = 100000;

// The value of an input reference, except that the integer 0 means standing still (input
// reference 0 names no signal and would otherwise read as "no value", -99999).
long double SpeedValue(const TGraph& G, int InputIndex) {
  const QString& Input = G.PropText(InputIndex);
  int Code = 1;
  if (TryToInt(Input, Code) && Code == 0) return 0;
  return G.GetValue(Input);
}

// Three diameters (six spokes) of a wheel of radius R at Phi, Phi + π/3 and Phi + 2π/3, measured
// clockwise from straight up.
void DrawSpokes(TCanvas& C, QPoint Centre, int R, long double Phi) {
  for (int I = 0; I < 3; ++I) {
    const long double A = Phi + I * Pi / 3;
    const QPoint D(PlantPixel(R * std::sin(A)), -PlantPixel(R * std::cos(A)));
    C.MoveTo(Centre.x(), Centre.y());
    C.LineTo(Centre.x() + D.x(), Centre.y() + D.y());
    C.MoveTo(Centre.x(), Centre.y());
    C.LineTo(Centre.x() - D.x(), Centre.y() - D.y());
  }
}

void DrawLine(TCanvas& C, QPoint From, QPoint To) {
  C.MoveTo(From.x(), From.y());
  C.LineTo(To.x(), To.y());
}

}  // namespace

// --- BELT ------------------------------------------------------------------------------------

namespace {
constexpr int BeltX = PropIndex(BeltProps, "x"), BeltY = PropIndex(BeltProps, "y"), BeltW = PropIndex(BeltProps, "w"),
              BeltH = PropIndex(BeltProps, "h"), BeltInput = PropIndex(BeltProps, "Input"),
              BeltAnimated = PropIndex(BeltProps, "Animated (0/1)"), BeltAngle = PropIndex(BeltProps, "Angle"),
              BeltDirection = PropIndex(BeltProps, "Direction (0-3)"), BeltWheels = PropIndex(BeltProps, "Wheels"),
              BeltDelay = PropIndex(BeltProps, "Delay"), BeltColorRect = PropIndex(BeltProps, "ColorRect (0/1)"),
              BeltColorMode = PropIndex(BeltProps, "ColorMode (0/1)");

// The status band's colour: running or stopped, or with ColorMode 1 forward, stopped, reverse.
TColorRef BandColor(long double V, int Mode) {
  if (Mode == 1) return V >= 1 ? clGreen : (V <= -1 ? clYellow : clRed);
  return V != 0 ? clGreen : clRed;
}

// The spokes' turn of one step (0 for none).
long double BeltTurn(const QString& Input, long double V, int Direction) {
  if (Input == QLatin1String("-1")) return 0.1L;
  if (V == 0) return 0;
  switch (Direction) {
    case 0:
      return V > 0 ? 0.1L : -0.1L;
    case 1:
      return V > 0 ? -0.1L : 0.1L;
    case 2:
      return V >= 1 ? 0.1L : 0;
    case 3:
      return V >= 1 ? -0.1L : 0;
    default:
      return 0;
  }
}
}  // namespace

void TBeltGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (IsConditionMet()) DrawBelt(Canvas);
  });
}

void TBeltGraph::DrawBelt(TCanvas& C) {
  const int X = PlantPixel(*this, BeltX), Y = PlantPixel(*this, BeltY), L = PlantPixel(*this, BeltW),
            D = PlantPixel(*this, BeltH);
  const long double A = RealValue(*this, BeltAngle);
  const long double Cos = std::cos(A), Sin = std::sin(A);
  const long double V = GetValue(PropText(BeltInput));
  const TPen Pen = C.Pen;
  const TBrush Brush = C.Brush;

  if (PropNumber(BeltColorRect) == 1) {
    const QPoint S(PlantPixel(X + Cos * 0.1L * L), PlantPixel(Y + Sin * 0.1L * L));
    const QPoint E(PlantPixel(X + Cos * 0.9L * L), PlantPixel(Y + Sin * 0.9L * L));
    const long double Nx = Sin * D / 4, Ny = -Cos * D / 4;
    const auto Side = [&](QPoint P, int Sign) {
      return QPoint(PlantPixel(P.x() + Sign * Nx), PlantPixel(P.y() + Sign * Ny));
    };
    SetFillBrush(C, BandColor(V, static_cast<int>(PropNumber(BeltColorMode))));
    C.Polygon({Side(S, 1), Side(E, 1), Side(E, -1), Side(S, -1)});
    C.Brush = Brush;
  }

  // The table keeps Wheels at 2 or more; more wheels than pixels along the belt are not drawn.
  const int N =
      std::clamp(static_cast<int>(PropNumber(BeltWheels)), 2, std::max(2, std::min(std::abs(L) + 1, MaxRepeats)));
  const int R = D / 2;
  for (int I = 0; I < N; ++I) {
    const long double T = static_cast<long double>(L) / (N - 1) * I;
    const QPoint Centre(PlantPixel(X + Cos * T), PlantPixel(Y + Sin * T));
    C.Pen = Pen;
    C.Ellipse(Centre.x() - R, Centre.y() - R, Centre.x() + R, Centre.y() + R);
    C.Pen.Width = 1;
    DrawSpokes(C, Centre, R, Phi);
  }

  C.Pen = Pen;
  const long double Hx = Sin * D / 2, Hy = -Cos * D / 2;
  for (const int Sign : {1, -1}) {
    DrawLine(C, QPoint(PlantPixel(X + Sign * Hx), PlantPixel(Y + Sign * Hy)),
             QPoint(PlantPixel(X + Cos * L + Sign * Hx), PlantPixel(Y + Sin * L + Sign * Hy)));
  }

  if (PropNumber(BeltAnimated) == 1 && Timer.Due(Owner(), RealValue(*this, BeltDelay))) {
    Phi += BeltTurn(PropText(BeltInput), V, static_cast<int>(PropNumber(BeltDirection)));
  }
}

TBounds TBeltGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    const long double X = RealValue(*this, BeltX), Y = RealValue(*this, BeltY), W = RealValue(*this, BeltW),
                      A = RealValue(*this, BeltAngle);
    const int Grow = IntValue(*this, BeltH) / 2;
    return TRect{ToPixel(X), ToPixel(Y), ToPixel(X + W * std::cos(A)), ToPixel(Y + W * std::sin(A))}
        .Normalized()
        .Inflated(Grow, Grow);
  });
}

void TBeltGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- BELT2 -----------------------------------------------------------------------------------

namespace {
constexpr int Belt2X = PropIndex(Belt2Props, "x"), Belt2H = PropIndex(Belt2Props, "h"),
              Belt2Input = PropIndex(Belt2Props, "Input"), Belt2Direction = PropIndex(Belt2Props, "Direction (0-3)"),
              Belt2Delay = PropIndex(Belt2Props, "Delay");
static_assert(Belt2H == Belt2X + 3);
}  // namespace

void TBelt2Graph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (IsConditionMet()) DrawBelt2(Canvas);
  });
}

void TBelt2Graph::DrawBelt2(TCanvas& C) {
  const int Direction = static_cast<int>(PropNumber(Belt2Direction));
  long double V = SpeedValue(*this, Belt2Input);
  if (Direction == 1 || Direction == 3) V = -V;
  const int X = PlantPixel(*this, Belt2X), Y = PlantPixel(*this, Belt2X + 1), W = PlantPixel(*this, Belt2X + 2),
            H = PlantPixel(*this, Belt2H);
  C.Rectangle(X, Y - H, X + W, Y);
  if (Direction >= 0 && Direction <= 3) {
    // The running lines: a hatch in the pen colour over the strip, its gaps transparent.
    const bool Across = Direction <= 1;
    C.Brush.Style = Across ? bsVertical : bsHorizontal;
    C.Brush.Color = C.Pen.Color;
    C.Brush.HatchBackground = -1;
    C.BrushOrigin = Across ? QPoint(Offset, Y) : QPoint(X, Offset);
    C.Rectangle(X, Y - H, X + W, Y);
    C.Brush.Style = bsSolid;
  }
  if (Timer.Due(Owner(), RealValue(*this, Belt2Delay))) {
    if (V > 0) Offset = Wrap8(Offset + 1);
    if (V < 0) Offset = Wrap8(Offset - 1);
  }
}

TBounds TBelt2Graph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, Belt2X); });
}

void TBelt2Graph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- MOTOR -----------------------------------------------------------------------------------

namespace {
constexpr int MotorX = PropIndex(MotorProps, "x"), MotorY = PropIndex(MotorProps, "y"),
              MotorW = PropIndex(MotorProps, "w"), MotorInput = PropIndex(MotorProps, "Input"),
              MotorRunning = PropIndex(MotorProps, "RGBRunning"), MotorStopped = PropIndex(MotorProps, "RGBStopped"),
              MotorAnimated = PropIndex(MotorProps, "Animated (0/1)"), MotorDelay = PropIndex(MotorProps, "Delay");
// Points of the "M"; a larger letter would only cost time.
constexpr int MaxLetterSize = 1000;
}  // namespace

void TMotorGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (IsConditionMet()) DrawMotor(Canvas);
  });
}

void TMotorGraph::DrawMotor(TCanvas& C) {
  const QString& Input = PropText(MotorInput);
  const bool Unwired = Input == QLatin1String("-1");
  const long double V = Unwired ? 0 : GetValue(Input);
  TColorRef Color = IntValue(*this, PropRGBFill);
  if (!Unwired) Color = IntValue(*this, V == 0 ? MotorStopped : MotorRunning);

  const int X = PlantPixel(*this, MotorX), Y = PlantPixel(*this, MotorY), D = PlantPixel(*this, MotorW);
  SetFillBrush(C, Color);
  C.Ellipse(X, Y - D, X + D, Y);

  const bool Animated = PropNumber(MotorAnimated) == 1;
  if (Animated) {
    C.Pen.Width = 1;
    DrawSpokes(C, QPoint(X + D / 2, Y - D / 2), D / 2, Phi);
  } else {
    C.Font.Name = QStringLiteral("ARIAL");
    C.Font.Size = std::clamp(D / 3, 7, MaxLetterSize);
    C.BkMode = bkTransparent;
    const QString Letter = QStringLiteral("M");
    const int TW = C.TextWidth(Letter), TH = C.TextHeight(Letter);
    C.TextOut(X + (D - TW) / 2, Y - (D + TH) / 2, Letter);
  }

  if (Animated && Timer.Due(Owner(), RealValue(*this, MotorDelay))) {
    if (Unwired || V > 0) Phi += 0.1L;
    if (!Unwired && V < 0) Phi -= 0.1L;
  }
}

TBounds TMotorGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    const long double X = RealValue(*this, MotorX), Y = RealValue(*this, MotorY), W = RealValue(*this, MotorW);
    return TRect{ToPixel(X), ToPixel(Y - W), ToPixel(X + W), ToPixel(Y)};
  });
}

void TMotorGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- ROLL, HROLLBELT, VROLLBELT --------------------------------------------------------------

namespace {
constexpr int RollX = PropIndex(RollProps, "x"), RollY = PropIndex(RollProps, "y"), RollW = PropIndex(RollProps, "w"),
              RollH = PropIndex(RollProps, "h"), RollAlpha = PropIndex(RollProps, "Alpha"),
              RollInput = PropIndex(RollProps, "Input"), RollDirection = PropIndex(RollProps, "Direction (0/1)"),
              RollDelay = PropIndex(RollProps, "Delay"), RollAxisWidth = PropIndex(RollProps, "AxisWidth");
constexpr int RowX = PropIndex(RollBeltProps, "x"), RowY = PropIndex(RollBeltProps, "y"),
              RowW = PropIndex(RollBeltProps, "w"), RowH = PropIndex(RollBeltProps, "h"),
              RowRolls = PropIndex(RollBeltProps, "Rolls"), RowInput = PropIndex(RollBeltProps, "Input"),
              RowDirection = PropIndex(RollBeltProps, "Direction (0/1)"), RowDelay = PropIndex(RollBeltProps, "Delay"),
              RowAxisWidth = PropIndex(RollBeltProps, "AxisWidth");

// One roller as drawn: its four corners, the axis, the white relief along two inner sides and
// the grey stripe, if any.
struct TRollerFigure {
  std::array<QPoint, 4> Corners;
  QPoint AxisFrom, AxisTo;
  std::array<QPoint, 3> Relief;
  std::optional<std::pair<QPoint, QPoint>> Stripe;
};

void DrawRoller(const TGraph& G, TCanvas& C, const TRollerFigure& F, int AxisWidth) {
  const TPen Pen = C.Pen;
  const TBrush Brush = C.Brush;
  if (AxisWidth > 0) {
    C.Pen = TPen{clBlack, AxisWidth, psSolid, pmCopy};
    DrawLine(C, F.AxisFrom, F.AxisTo);
  }
  C.Pen = Pen;
  C.Polygon(F.Corners);
  C.Pen = TPen{clWhite, 1, psSolid, pmCopy};
  C.Polyline(F.Relief);
  if (F.Stripe) {
    C.Pen.Color = clGray;
    DrawLine(C, F.Stripe->first, F.Stripe->second);
  }
  // The outline again over relief and stripe; the corners take the window's colour, which rounds
  // them.
  C.Pen = Pen;
  C.Brush.Style = bsClear;
  C.Polygon(F.Corners);
  const TColorRef Back = G.Owner() ? G.Owner()->WindowBackColor() : clWhite;
  for (const QPoint& P : F.Corners) C.SetPixel(P.x(), P.y(), Back);
  C.Brush = Brush;
}

// The speed of a roller: its input, reversed by Direction 1.
long double RollerSpeed(const TGraph& G, int InputIndex, int DirectionIndex) {
  const long double V = SpeedValue(G, InputIndex);
  return G.PropNumber(DirectionIndex) == 1 ? -V : V;
}

// One step of the stripe: eleven places, forward for a positive speed.
void StepRoller(TRollerPhase& R, const TElementOwner* Owner, long double Delay, long double V) {
  if (!R.Timer.Due(Owner, Delay)) return;
  if (V > 0) R.Phase = R.Phase >= 10 ? 0 : R.Phase + 1;
  if (V < 0) R.Phase = R.Phase <= 0 ? 10 : R.Phase - 1;
}

// The corners of a ROLL: P0 at (x, y), P1 along Alpha by w, P3 across by h.
std::array<QPoint, 4> RollCorners(const TGraph& G) {
  const int X = PlantPixel(G, RollX), Y = PlantPixel(G, RollY), W = PlantPixel(G, RollW), H = PlantPixel(G, RollH);
  const long double Alpha = RealValue(G, RollAlpha), Beta = Alpha + Pi / 2;
  const QPoint Along(PlantPixel(W * std::cos(Alpha)), -PlantPixel(W * std::sin(Alpha)));
  const QPoint Across(PlantPixel(H * std::cos(Beta)), -PlantPixel(H * std::sin(Beta)));
  const QPoint P0(X, Y);
  return {P0, P0 + Along, P0 + Along + Across, P0 + Across};
}

// A wider axis would cover the window; the margin of the rows' canvas test stops there too.
constexpr int MaxAxisWidth = 255;

int AxisWidthOf(const TGraph& G, int Index) {
  return std::clamp(static_cast<int>(G.PropNumber(Index)), 0, MaxAxisWidth);
}

// Whether a figure spanning From..To (either order) along one axis can reach a canvas of Size.
bool Reaches(int From, int To, int Size, int Margin) {
  return std::max(From, To) + Margin >= 0 && std::min(From, To) - Margin <= Size;
}

}  // namespace

void TRollGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (!IsConditionMet()) return;
    const long double V = RollerSpeed(*this, RollInput, RollDirection);
    const std::array<QPoint, 4> P = RollCorners(*this);
    const int X = PlantPixel(*this, RollX), Y = PlantPixel(*this, RollY), W = PlantPixel(*this, RollW),
              H = PlantPixel(*this, RollH);
    const long double Alpha = RealValue(*this, RollAlpha), Beta = Alpha + Pi / 2;
    const long double Ca = std::cos(Alpha), Sa = std::sin(Alpha), Cb = std::cos(Beta), Sb = std::sin(Beta);

    TRollerFigure F;
    F.Corners = P;
    // The axis joins the middles of the two ends, reaching round(H / 12) beyond each.
    const int Reach = PlantPixel(H / 12.0L);
    const long double M0x = (P[0].x() + P[1].x()) / 2.0L, M0y = (P[0].y() + P[1].y()) / 2.0L;
    const long double M1x = (P[3].x() + P[2].x()) / 2.0L, M1y = (P[3].y() + P[2].y()) / 2.0L;
    F.AxisFrom = QPoint(PlantPixel(M0x - Cb * Reach), PlantPixel(M0y + Sb * Reach));
    F.AxisTo = QPoint(PlantPixel(M1x + Cb * Reach), PlantPixel(M1y - Sb * Reach));
    // The inner sides, one pixel in from the corner P0.
    const QPoint Q0(X + 1, Y - 1);
    const QPoint Along(PlantPixel((W - 2) * Ca), -PlantPixel((W - 2) * Sa));
    const QPoint Across(PlantPixel((H - 2) * Cb), -PlantPixel((H - 2) * Sb));
    const QPoint Q1 = Q0 + Along, Q3 = Q0 + Across, Q2 = Q1 + Across;
    F.Relief = {Q0, Q3, Q2};
    if (V != 0) {
      const long double T = Roller.Phase * 0.1L;
      const auto At = [&](QPoint A, QPoint B) {
        return QPoint(PlantPixel(A.x() + (B.x() - A.x()) * T), PlantPixel(A.y() + (B.y() - A.y()) * T));
      };
      F.Stripe = std::pair(At(Q0, Q1), At(Q3, Q2));
    }
    DrawRoller(*this, Canvas, F, AxisWidthOf(*this, RollAxisWidth));
    StepRoller(Roller, Owner(), RealValue(*this, RollDelay), V);
  });
}

TBounds TRollGraph::GetBounds() {
  const std::array<QPoint, 4> P = RollCorners(*this);
  TRect R{P[0].x(), P[0].y(), P[0].x(), P[0].y()};
  for (const QPoint& C : P) {
    R.Left = std::min(R.Left, C.x());
    R.Top = std::min(R.Top, C.y());
    R.Right = std::max(R.Right, C.x());
    R.Bottom = std::max(R.Bottom, C.y());
  }
  return LastBounds = R;
}

void TRollGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

namespace {

// An upright roller of a horizontal row, its left edge at Xi and its foot at Y.
TRollerFigure UprightRoller(int Xi, int Y, int W, int H, int Reach, int Phase) {
  TRollerFigure F;
  F.Corners = {QPoint(Xi, Y), QPoint(Xi + W, Y), QPoint(Xi + W, Y - H), QPoint(Xi, Y - H)};
  const int Middle = PlantPixel(Xi + W / 2.0L);
  F.AxisFrom = QPoint(Middle, Y + Reach);
  F.AxisTo = QPoint(Middle, Y - H - Reach);
  F.Relief = {QPoint(Xi + 1, Y - 1), QPoint(Xi + 1, Y - H + 1), QPoint(Xi + W - 1, Y - H + 1)};
  const int S = PlantPixel(Xi + Phase * 0.1L * (W - 2));
  F.Stripe = std::pair(QPoint(S, Y - 2), QPoint(S, Y - H + 1));
  return F;
}

// A lying roller of a vertical stack, its lower edge at Yi and its left end at X.
TRollerFigure LyingRoller(int X, int Yi, int W, int H, int Reach, int Phase) {
  TRollerFigure F;
  F.Corners = {QPoint(X, Yi), QPoint(X + H, Yi), QPoint(X + H, Yi - W), QPoint(X, Yi - W)};
  const int Middle = PlantPixel(Yi - W / 2.0L);
  F.AxisFrom = QPoint(X - Reach, Middle);
  F.AxisTo = QPoint(X + H + Reach, Middle);
  F.Relief = {QPoint(X + 1, Yi - 1), QPoint(X + 1, Yi - W + 1), QPoint(X + H - 1, Yi - W + 1)};
  // The stripe runs across the diameter from the top down as the phase grows.
  const int S = PlantPixel(Yi - W + Phase * 0.1L * (W - 2));
  F.Stripe = std::pair(QPoint(X + 2, S), QPoint(X + H - 1, S));
  return F;
}

// Both roller rows: Rolls rollers at a pitch of 1.5 diameters, to the right from x (HROLLBELT)
// or upwards from y (VROLLBELT), sharing one stripe phase.
void DrawRollerRow(TGraph& G, TCanvas& Canvas, TRollerPhase& Roller, bool Vertical) {
  const long double V = RollerSpeed(G, RowInput, RowDirection);
  const long double Start = RealValue(G, Vertical ? RowY : RowX),
                    Pitch = (Vertical ? -1.5L : 1.5L) * RealValue(G, RowW);
  const int Across = PlantPixel(G, Vertical ? RowX : RowY), W = PlantPixel(G, RowW), H = PlantPixel(G, RowH);
  const int AxisWidth = AxisWidthOf(G, RowAxisWidth);
  const int Reach = PlantPixel(H / 12.0L);
  const int Margin = std::min(std::max({AxisWidth, Canvas.Pen.Width, 1}), MaxAxisWidth) + 2;
  const int Rolls = std::clamp(static_cast<int>(G.PropNumber(RowRolls)), 0, MaxRepeats);
  int Previous = 0;
  for (int I = 0; I < Rolls; ++I) {
    const int P = PlantPixel(Start + I * Pitch);
    // A roller on the one before it, or off the canvas, would change no pixel.
    const bool Visible =
        Vertical ? Reaches(P - W, P, Canvas.Height(), Margin) : Reaches(P, P + W, Canvas.Width(), Margin);
    if ((I > 0 && P == Previous) || !Visible) continue;
    Previous = P;
    DrawRoller(G, Canvas,
               Vertical ? LyingRoller(Across, P, W, H, Reach, Roller.Phase)
                        : UprightRoller(P, Across, W, H, Reach, Roller.Phase),
               AxisWidth);
  }
  StepRoller(Roller, G.Owner(), RealValue(G, RowDelay), V);
}

}  // namespace

void THRollBeltGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (IsConditionMet()) DrawRollerRow(*this, Canvas, Roller, /*Vertical=*/false);
  });
}

TBounds THRollBeltGraph::GetBounds() {
  const long double X = RealValue(*this, RowX), Y = RealValue(*this, RowY), W = RealValue(*this, RowW),
                    H = RealValue(*this, RowH);
  const long double Length = RoundHalfEven(W + 1.5L * W * (PropNumber(RowRolls) - 1));
  return LastBounds = TRect{ToPixel(X), ToPixel(Y - H), ToPixel(X + Length), ToPixel(Y)};
}

void THRollBeltGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TVRollBeltGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (IsConditionMet()) DrawRollerRow(*this, Canvas, Roller, /*Vertical=*/true);
  });
}

TBounds TVRollBeltGraph::GetBounds() {
  const long double X = RealValue(*this, RowX), Y = RealValue(*this, RowY), W = RealValue(*this, RowW),
                    H = RealValue(*this, RowH);
  const long double Length = RoundHalfEven(W + 1.5L * W * (PropNumber(RowRolls) - 1));
  return LastBounds = TRect{ToPixel(X), ToPixel(Y - Length), ToPixel(X + H), ToPixel(Y)};
}

void TVRollBeltGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- PHOTOSENSOR -----------------------------------------------------------------------------

namespace {
constexpr int SensorX = PropIndex(PhotoSensorProps, "x"), SensorY = PropIndex(PhotoSensorProps, "y"),
              SensorW = PropIndex(PhotoSensorProps, "w"), SensorH = PropIndex(PhotoSensorProps, "h"),
              SensorOnValue = PropIndex(PhotoSensorProps, "OnValue"),
              SensorInput = PropIndex(PhotoSensorProps, "Input"),
              SensorDirection = PropIndex(PhotoSensorProps, "Direction (0-3)");

// The circle of diameter S around (Cx, Cy) as a box.
TRect CircleBox(int Cx, int Cy, int S) { return {Cx - S / 2, Cy - S / 2, Cx - S / 2 + S, Cy - S / 2 + S}; }

// Half of that circle, facing along (Dx, Dy): the chord runs counter-clockwise from the radial
// a quarter turn clockwise of the facing to the one a quarter turn counter-clockwise.
void HalfDisc(TCanvas& C, int Cx, int Cy, int S, int Dx, int Dy) {
  const TRect B = CircleBox(Cx, Cy, S);
  const int R = std::max(S, 1);
  C.Chord(B.Left, B.Top, B.Right, B.Bottom, Cx - Dy * R, Cy + Dx * R, Cx + Dy * R, Cy - Dx * R);
}
}  // namespace

void TPhotoSensorGraph::DrawElement(TCanvas& C) {
  // No silent end here: an error leaves this element for the window's paint to contain.
  SetupCanvas(C);
  if (!IsConditionMet()) return;
  const int X = PlantPixel(*this, SensorX), Y = PlantPixel(*this, SensorY), L = PlantPixel(*this, SensorW),
            S = PlantPixel(*this, SensorH), G = S / 2;
  const bool Active = GetValue(PropText(SensorInput)) >= RealValue(*this, SensorOnValue);
  const TColorRef Light = C.Brush.Color;
  const TColorRef Shown = Active ? Light : clGray;

  TRect Receiver;
  QPoint BeamFrom, BeamTo;
  switch (static_cast<int>(PropNumber(SensorDirection))) {
    case 0:
      HalfDisc(C, X, Y - G, S, 1, 0);
      Receiver = {X + L - G, Y - S, X + L, Y};
      BeamFrom = QPoint(X + G + 2, Y - G);
      BeamTo = QPoint(X + L - G - 3, Y - G);
      break;
    case 1:
      HalfDisc(C, X + L, Y - G, S, -1, 0);
      Receiver = {X, Y - S, X + G, Y};
      BeamFrom = QPoint(X + L - G - 2, Y - G);
      BeamTo = QPoint(X + G + 3, Y - G);
      break;
    case 2:
      HalfDisc(C, X + G, Y, S, 0, -1);
      Receiver = {X, Y - L, X + S, Y - L + G};
      BeamFrom = QPoint(X + G, Y - G - 3);
      BeamTo = QPoint(X + G, Y - L + G + 2);
      break;
    default:
      HalfDisc(C, X + G, Y - L, S, 0, 1);
      Receiver = {X, Y - G, X + S, Y};
      BeamFrom = QPoint(X + G, Y - G - 3);
      BeamTo = QPoint(X + G, Y - L + G + 2);
      break;
  }
  SetFillBrush(C, Shown);
  C.Rectangle(Receiver);
  C.Pen.Width = 2;
  C.Pen.Color = Shown;
  DrawLine(C, BeamFrom, BeamTo);
}

TBounds TPhotoSensorGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    const long double X = RealValue(*this, SensorX), Y = RealValue(*this, SensorY), W = RealValue(*this, SensorW),
                      H = RealValue(*this, SensorH);
    const int Direction = static_cast<int>(PropNumber(SensorDirection));
    if (Direction == 0 || Direction == 1) return TRect{ToPixel(X), ToPixel(Y - H), ToPixel(X + W), ToPixel(Y)};
    return TRect{ToPixel(X), ToPixel(Y - W), ToPixel(X + H), ToPixel(Y)};
  });
}

void TPhotoSensorGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- VMEASURE, HMEASURE ----------------------------------------------------------------------

namespace {
constexpr int VMeasureX = PropIndex(VMeasureProps, "x"), VMeasureH = PropIndex(VMeasureProps, "h"),
              MeasureTop = PropIndex(VMeasureProps, "TopCaption"),
              MeasureBottom = PropIndex(VMeasureProps, "BottomCaption"),
              MeasureFontSize = PropIndex(VMeasureProps, "FontSize"),
              MeasureLabel = PropIndex(VMeasureProps, "LabelHeight"),
              MeasureMode = PropIndex(VMeasureProps, "Mode (0-7)");
// Both tags share the row layout; the label's size stands in the same row.
static_assert(VMeasureH == VMeasureX + 3 && PropIndex(HMeasureProps, "x") == VMeasureX &&
              PropIndex(HMeasureProps, "TopCaption") == MeasureTop &&
              PropIndex(HMeasureProps, "BottomCaption") == MeasureBottom &&
              PropIndex(HMeasureProps, "FontSize") == MeasureFontSize &&
              PropIndex(HMeasureProps, "LabelWidth") == MeasureLabel &&
              PropIndex(HMeasureProps, "Mode (0-7)") == MeasureMode);

// A tag larger than this a side is drawn without its fill (it would lie far outside any window).
constexpr int MaxTagFill = 2048;
constexpr int MaxCaptionSize = 500;

// The tag's outline: a bar W wide and F high at (L, T), with half circles of diameter F at its
// ends joined by two lines (only when F < W).
void TagOutline(TCanvas& C, int L, int T, int W, int F) {
  const int G = F / 2;
  C.Arc(L, T, L + F, T + F, L + G, T, L + G, T + F);
  C.Arc(L + W - F, T, L + W, T + F, L + W - G, T + F, L + W - G, T);
  if (F < W) {
    C.MoveTo(L + G, T);
    C.LineTo(L + W - G, T);
    C.MoveTo(L + G, T + F - 1);
    C.LineTo(L + W - G, T + F - 1);
  }
}

// A whole tag: fill, outline, dividing line (modes 0, 1, 4, 5) and the two captions.
void DrawTag(const TGraph& G, TCanvas& C, TTagFill& Fill, int L, int T, int W, int F, int Mode) {
  Fill.Paint(C, L, T, W, F, C.Brush.Style == bsClear ? -1 : C.Brush.Color);
  TagOutline(C, L, T, W, F);
  if (Mode == 0 || Mode == 1 || Mode == 4 || Mode == 5) DrawLine(C, QPoint(L, T + F / 2), QPoint(L + W, T + F / 2));
  const int Size = static_cast<int>(G.PropNumber(MeasureFontSize));
  // "Small Fonts" below 8 points: the small sizes of our Arial stand in for it, as in the
  // design grid.
  C.Font.Name = QStringLiteral("Arial");
  C.Font.Size = std::clamp(Size, 1, MaxCaptionSize);
  C.BkMode = bkTransparent;
  constexpr TTextFormats Centred = tfCenter | tfVerticalCenter | tfSingleLine | tfNoClip;
  TRect Upper{L, T, L + W, T + F / 2};
  TRect Lower{L, T + F / 2, L + W, T + F};
  C.TextRect(Upper, G.PropText(MeasureTop), Centred);
  C.TextRect(Lower, G.PropText(MeasureBottom), Centred);
}

void DrawDot(TCanvas& C, int L, int T) {
  SetFillBrush(C, clBlack);
  C.Ellipse(L, T, L + 5, T + 5);
}

}  // namespace

void TTagFill::Paint(TCanvas& C, int Left, int Top, int W, int F, TColorRef Color) {
  if (Color < 0 || W <= 0 || F <= 0 || W > MaxTagFill || F > MaxTagFill) return;
  if (W != Width || F != Height || Color != FillColor) {
    // The outline alone, one pixel wide, in a scratch picture of the tag's size: the region at
    // the centre is the inside, whatever the window shows under the tag and whatever the pen.
    QImage Scratch(W, F, QImage::Format_RGB32);
    Scratch.fill(Qt::white);
    constexpr TColorRef Mark = 0x0000FF;
    {
      TCanvas S(&Scratch);
      S.Pen = TPen{clBlack, 1, psSolid, pmCopy};
      TagOutline(S, 0, 0, W, F);
      S.Brush = TBrush{Mark, bsSolid};
      S.FloodFill(W / 2, F / 2, S.GetPixel(W / 2, F / 2), fsSurface);
    }
    Inside = QImage(W, F, QImage::Format_ARGB32_Premultiplied);
    Inside.fill(Qt::transparent);
    const QRgb Ink = ColorRefToQColor(Color).rgba();
    const QRgb Marked = ColorRefToQColor(Mark).rgb();
    for (int Row = 0; Row < F; ++Row) {
      const QRgb* From = reinterpret_cast<const QRgb*>(Scratch.constScanLine(Row));
      QRgb* To = reinterpret_cast<QRgb*>(Inside.scanLine(Row));
      for (int Col = 0; Col < W; ++Col) {
        if (From[Col] == Marked) To[Col] = Ink;
      }
    }
    Width = W;
    Height = F;
    FillColor = Color;
  }
  C.DrawImage(Left, Top, Inside);
}

void TVMeasureGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (!IsConditionMet()) return;
    const int Mode = static_cast<int>(PropNumber(MeasureMode));
    if (Mode < 0 || Mode > 7) return;
    const int X = PlantPixel(*this, VMeasureX), Y = PlantPixel(*this, VMeasureX + 1),
              W = PlantPixel(*this, VMeasureX + 2), H = PlantPixel(*this, VMeasureH),
              F = PlantPixel(*this, MeasureLabel);
    const bool AtTop = Mode < 4;
    const int T = AtTop ? Y - H : Y - F;
    DrawTag(*this, Canvas, Fill, X, T, W, F, Mode);
    const int Stem = X + W / 2;
    if (AtTop) {
      DrawLine(Canvas, QPoint(Stem, T + F), QPoint(Stem, Y));
    } else {
      DrawLine(Canvas, QPoint(Stem, T - 1), QPoint(Stem, Y - H - 1));
    }
    if (Mode == 0 || Mode == 2) DrawDot(Canvas, Stem - 2, Y - 5);
    if (Mode == 4 || Mode == 6) DrawDot(Canvas, Stem - 2, Y - H);
  });
}

TBounds TVMeasureGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, VMeasureX); });
}

void TVMeasureGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void THMeasureGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (!IsConditionMet()) return;
    const int Mode = static_cast<int>(PropNumber(MeasureMode));
    if (Mode < 0 || Mode > 7) return;
    const int X = PlantPixel(*this, VMeasureX), Y = PlantPixel(*this, VMeasureX + 1),
              W = PlantPixel(*this, VMeasureX + 2), H = PlantPixel(*this, VMeasureH),
              LW = PlantPixel(*this, MeasureLabel);
    const bool AtRight = Mode < 4;
    const int L = AtRight ? X + W - LW : X;
    DrawTag(*this, Canvas, Fill, L, Y - H, LW, H, Mode);
    const int Stem = Y - H / 2 - 1;
    if (AtRight) {
      DrawLine(Canvas, QPoint(L, Stem), QPoint(X - 1, Stem));
    } else {
      DrawLine(Canvas, QPoint(X + LW - 1, Stem), QPoint(X + W, Stem));
    }
    if (Mode == 0 || Mode == 2) DrawDot(Canvas, X, Stem - 2);
    if (Mode == 4 || Mode == 6) DrawDot(Canvas, X + W - 5, Stem - 2);
  });
}

TBounds THMeasureGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, VMeasureX); });
}

void THMeasureGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- SPRING ----------------------------------------------------------------------------------

namespace {
constexpr int SpringX = PropIndex(SpringProps, "x"), SpringH = PropIndex(SpringProps, "h"),
              SpringOrientation = PropIndex(SpringProps, "Orientation (0/1)"),
              SpringSections = PropIndex(SpringProps, "Sections"), SpringPin = PropIndex(SpringProps, "PinLength");
static_assert(SpringH == SpringX + 3);
// More sections are a solid blot on any window; this many still draw in well under a millisecond.
constexpr int MaxSpringSections = 4096;
}  // namespace

void TSpringGraph::DrawElement(TCanvas& Canvas) {
  DrawSilently(Canvas, [&] {
    SetupCanvas(Canvas);
    if (!IsConditionMet()) return;
    const int Orientation = static_cast<int>(PropNumber(SpringOrientation));
    if (Orientation != 0 && Orientation != 1) return;
    const int X = PlantPixel(*this, SpringX), Y = PlantPixel(*this, SpringX + 1), W = PlantPixel(*this, SpringX + 2),
              H = PlantPixel(*this, SpringH);
    const int P = std::clamp(static_cast<int>(PropNumber(SpringPin)), -PlantCoordLimit, PlantCoordLimit);
    const int N = std::clamp(static_cast<int>(PropNumber(SpringSections)), 1, MaxSpringSections);
    std::vector<QPoint> Points;
    Points.reserve(static_cast<std::size_t>(N) + 5);
    if (Orientation == 0) {
      const int C = X + W / 2;
      Points.push_back({C, Y});
      Points.push_back({C, Y - P});
      for (int K = 1; K <= N + 1; ++K) {
        Points.push_back(
            {K % 2 == 1 ? X + W : X, PlantPixel(Y - P - static_cast<long double>(H - 2 * P) * K / (N + 2))});
      }
      Points.push_back({C, Y - H + P});
      Points.push_back({C, Y - H});
    } else {
      const int M = Y - H / 2;
      Points.push_back({X, M});
      Points.push_back({X + P, M});
      for (int K = 1; K <= N + 1; ++K) {
        Points.push_back(
            {PlantPixel(X + P + static_cast<long double>(W - 2 * P) * K / (N + 2)), K % 2 == 1 ? Y - H : Y});
      }
      Points.push_back({X + W - P, M});
      Points.push_back({X + W, M});
    }
    Canvas.Polyline(Points);
  });
}

TBounds TSpringGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, SpringX); });
}

void TSpringGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

}  // namespace zol

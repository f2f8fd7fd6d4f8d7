#include "elements/gauges.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/format/cnumeric.h"
#include "core/format/realformat.h"
#include "core/format/valueformat.h"
#include "elements/drawing.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// Every table is listed in line-form order. The input is written after the range but shown
// in row 3 of the grid.
constexpr TPropertyDef InputInRow3 = {"Input", K::IN, "1", nullptr, 0, PropNone, B::None, GridRowLType};

constexpr TPropertyDef HBarProps[] = {
    {"x", K::IE, "40", nullptr, 0, X}, {"y", K::IE, "40", nullptr, 0, Y}, {"w", K::IE, "100"}, {"h", K::IE, "16"},
    {"Min", K::E, "0.0", "0"},         {"Max", K::E, "1.0", "1"},         InputInRow3,
};

constexpr TPropertyDef VBarProps[] = {
    {"x", K::IE, "40", nullptr, 0, X}, {"y", K::IE, "120", nullptr, 0, Y}, {"w", K::IE, "16"}, {"h", K::IE, "100"},
    {"Min", K::E, "0.0", "0"},         {"Max", K::E, "1.0", "1"},          InputInRow3,
};

constexpr TPropertyDef ProgressBarProps[] = {
    {"x", K::IE, "50", nullptr, 0, X}, {"y", K::IE, "80", nullptr, 0, Y}, {"w", K::IE, "150"}, {"h", K::IE, "16"},
    {"Min", K::E, "0.0", "0"},         {"Max", K::E, "1.0", "1"},         InputInRow3,
};

constexpr TPropertyDef VExtBarProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "140", nullptr, 0, Y},
    {"w", K::IE, "16"},
    {"h", K::IE, "100"},
    {"Min", K::E, "0.0"},
    {"Max", K::E, "1.0"},
    {"SymmMode (0-2)", K::I, "0"},
    InputInRow3,
    {"RGBFill2", K::C, "65535", nullptr, 0, PropNone, B::Color},  // yellow, above Threshold2
    {"RGBFill3", K::C, "255", nullptr, 0, PropNone, B::Color},    // red, above Threshold3
    {"Threshold2", K::F, "0.5"},
    {"Threshold3", K::F, "0.75"},
    {"Ticks", K::I, "6"},
    {"FontSize", K::I, "8"},
    {"ScaleAlign (0=none)", K::I, "1"},
    {"Caption", K::T, "Caption"},  // format with the value as its one floating-point argument
    {"ShowZeroLine (0/1)", K::I, "0", nullptr, 380},
};

constexpr TPropertyDef HExtBarProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "140", nullptr, 0, Y},
    {"w", K::IE, "100"},
    {"h", K::IE, "16"},
    {"Min", K::E, "0.0"},
    {"Max", K::E, "1.0"},
    {"SymmMode (0-2)", K::I, "0"},
    InputInRow3,
    {"RGBFill2", K::C, "65535", nullptr, 0, PropNone, B::Color},
    {"RGBFill3", K::C, "255", nullptr, 0, PropNone, B::Color},
    {"Threshold2", K::F, "0.5"},
    {"Threshold3", K::F, "0.75"},
    {"Ticks", K::I, "6"},
    {"FontSize", K::I, "8"},
    {"ShowScale (0/1)", K::I, "1"},
    {"Caption", K::T, "Caption"},
    {"ShowZeroLine (0/1)", K::I, "0", nullptr, 380},
};

constexpr TPropertyDef VScaleProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "140", nullptr, 0, Y},
    {"w", K::IE, "6"},  // tick length
    {"h", K::IE, "100"},
    {"Min", K::E, "0.0", "0"},
    {"Max", K::E, "1.0", "1"},
    {"Ticks", K::I, "6"},
    {"SmallTicks", K::I, "4"},  // minor ticks between two major ones
    {"FontSize", K::I, "8"},
    {"ScaleAlign (0-3)", K::I, "1", "0"},
};

constexpr TPropertyDef HScaleProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "140", nullptr, 0, Y},
    {"w", K::IE, "100"},
    {"h", K::IE, "6"},  // tick length
    {"Min", K::E, "0.0", "0"},
    {"Max", K::E, "1.0", "1"},
    {"Ticks", K::I, "6"},
    {"SmallTicks", K::I, "4"},
    {"FontSize", K::I, "8"},
    {"ScaleAlign (0-3)", K::I, "1", "0"},
};

constexpr TPropertyDef AnaDispProps[] = {
    {"x", K::IE, "100", nullptr, 0, X},
    {"y", K::IE, "150", nullptr, 0, Y},
    {"w", K::IE, "100"},
    {"h", K::IE, "60"},
    {"Input", K::IN, "1"},
    {"MinValue", K::F, "-1.0"},
    {"MaxValue", K::F, "1.0"},
    {"RedValue", K::F, "-10000"},  // start of the red zone; outside the range: none
    {"Caption", K::T, "Caption"},
    {"Unit", K::T, "U"},
    {"BorderType", K::I, "2"},  // 0..4
    {"BorderWidth", K::I, "1"},
    {"ScaleHeight [%]", K::I, "60"},
    {"ShowScale (0/1)", K::I, "1"},
};

constexpr TPropertyDef ThMeterProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "150", nullptr, 0, Y},
    {"w", K::IE, "20"},
    {"h", K::IE, "100"},
    {"Min", K::E, "0"},
    {"Max", K::E, "100"},
    InputInRow3,
    {"Shadow (0=none)", K::I, "1"},  // 0, 1 or 2
    {"Ticks", K::I, "6"},
    {"FontSize", K::I, "8"},
    {"ScaleAlign (0=none)", K::I, "1"},  // 0, 1 or 2
    {"Caption", K::T, "Caption"},
};

constexpr const char* White = "16777215";

}  // namespace

// Row 1 holds the background colour of the body.
const TTypeInfo THBarGraph::Type{.Keyword = "HBAR",
                                 .Own = HBarProps,
                                 .CommonLabels = {"RGBBack"},
                                 .CommonGridDefaults = {White, "8421376"},
                                 .CommonInit = {White, "8421376"}};
const TTypeInfo TVBarGraph::Type{.Keyword = "VBAR",
                                 .Own = VBarProps,
                                 .CommonLabels = {"RGBBack"},
                                 .CommonGridDefaults = {White, "8421376"},
                                 .CommonInit = {White, "8421376"}};
const TTypeInfo TProgressBarGraph::Type{.Keyword = "PROGRESSBAR", .Own = ProgressBarProps};
const TTypeInfo TVExtBarGraphGraph::Type{.Keyword = "VBARGRAPH",
                                         .Own = VExtBarProps,
                                         .CommonLabels = {"RGBBack"},
                                         .CommonGridDefaults = {White, "32768"},
                                         .CommonInit = {White, "65280"}};
const TTypeInfo THExtBarGraphGraph::Type{.Keyword = "HBARGRAPH",
                                         .Own = HExtBarProps,
                                         .CommonLabels = {"RGBBack"},
                                         .CommonGridDefaults = {White, "32768"},
                                         .CommonInit = {White, "65280"}};
const TTypeInfo TVScaleGraph::Type{.Keyword = "VSCALE", .Own = VScaleProps};
const TTypeInfo THScaleGraph::Type{.Keyword = "HSCALE", .Own = HScaleProps};
// A dark blue scale on a pale yellow dial, with a needle 2 pixels wide; the grid proposes the
// usual values.
const TTypeInfo TAnaDispGraph::Type{
    .Keyword = "ANADISP", .Own = AnaDispProps, .CommonInit = {"5242880", "12648447", "2"}};
const TTypeInfo TThMeterGraph::Type{.Keyword = "THMETER",
                                    .Own = ThMeterProps,
                                    .CommonLabels = {"RGBBack"},
                                    .CommonGridDefaults = {White, "16711680"},
                                    .CommonInit = {White, "16711680"}};

// --- shared helpers ------------------------------------------------------------------------------

namespace {

// Positions and sizes are kept within ±2^22 pixels, so sums of two stay inside 32 bits; nothing
// that far out is on any window.
constexpr int CoordLimit = 1 << 22;
// Computed offsets (bar lengths, tick positions) beyond this reach past any body anyway.
constexpr long double OffsetLimit = 1 << 24;
// Tick counts beyond this would only blacken the body; they are cut so that a paint stays short.
constexpr int MaxTicks = 1000;
constexpr int MaxSmallTicks = 10000;  // minor ticks of a whole scale
constexpr int MaxFontSize = 200;      // points
constexpr int MaxPenWidth = 1000;

int Coord(int V) { return std::clamp(V, -CoordLimit, CoordLimit); }

// A computed offset in pixels, rounded with halves to even; NaN ends the paint.
int Px(long double V) {
  if (std::isnan(V)) throw EDrawError("not a number");
  return ToPixel(std::clamp(V, -OffsetLimit, OffsetLimit));
}

// First up to Lo, then down to Hi: Hi wins when Lo > Hi (a body narrower than its insets).
int Clamp(int V, int Lo, int Hi) { return std::min(std::max(V, Lo), Hi); }

// The w × h body with (x, y) its bottom-left corner; the four properties follow each other.
struct TBody {
  int X, Y, W, H;
  TRect Rect() const { return {X, Y - H, X + W, Y}; }
};

TBody BodyOf(const TGraph& G, int XIndex) {
  return {Coord(IntValue(G, XIndex)), Coord(IntValue(G, XIndex + 1)), Coord(IntValue(G, XIndex + 2)),
          Coord(IntValue(G, XIndex + 3))};
}

// Min and Max of a scale with their difference; an empty or unusable range ends the paint.
struct TRange {
  long double Min, Max, D;
};

TRange RangeOf(long double Min, long double Max) {
  const long double D = Max - Min;
  if (!std::isfinite(Min) || !std::isfinite(Max) || !std::isfinite(D) || D == 0) throw EDrawError("no range");
  return {Min, Max, D};
}

TRange RangeOf(const TGraph& G, int MinIndex, int MaxIndex) {
  return RangeOf(RealValue(G, MinIndex), RealValue(G, MaxIndex));
}

// The value an input-reference property gives: a signal by number (NoInputValue for a number
// that names none), else the property's expression.
long double InputOf(const TGraph& G, int Index) {
  const QString& Text = G.PropText(Index);
  int N = 0;
  if (TryToInt(Text, N)) return G.GetValue(Text);
  return G.Evaluate(Index);
}

// The input as shown: no input is shown as Min; a value that is no finite number ends the paint.
long double ShownValue(const TGraph& G, int Index, long double Min) {
  long double V = InputOf(G, Index);
  if (V == NoInputValue) V = Min;
  if (!std::isfinite(V)) throw EDrawError("input not a number");
  return V;
}

// An integer property held as a number (kind I), cut to Lo … Hi.
int CountOf(const TGraph& G, int Index, int Lo, int Hi) {
  return static_cast<int>(std::clamp(G.PropNumber(Index), static_cast<long double>(Lo), static_cast<long double>(Hi)));
}

void Line(TCanvas& C, int X1, int Y1, int X2, int Y2) {
  C.MoveTo(X1, Y1);
  C.LineTo(X2, Y2);
}

void SolidPen(TCanvas& C, TColorRef Color, int Width = 1) {
  C.Pen.Color = Color;
  C.Pen.Width = Width;
  C.Pen.Style = psSolid;
}

// A bar segment: the rectangle with a clear pen, so one pixel smaller at the right and bottom.
void FillBar(TCanvas& C, TColorRef Color, int Left, int Top, int Right, int Bottom) {
  if (Color < 0) return;  // a negative fill colour means no fill
  C.Pen.Style = psClear;
  C.Brush.Style = bsSolid;
  C.Brush.Color = Color;
  C.Rectangle(Left, Top, Right, Bottom);
}

// The light colour of bevels on a background: white on silver, else silver.
TColorRef LightOn(TColorRef Back) { return Back == clSilver ? clWhite : clSilver; }

// The black outline filled with the background colour and the 1-pixel sunken edge inside it.
void DrawSunkenFrame(TCanvas& C, const TRect& Body, TColorRef Back) {
  SolidPen(C, clBlack);
  C.Brush.Color = Back;
  C.Brush.Style = Back >= 0 ? bsSolid : bsClear;
  C.Rectangle(Body);
  const int L = Body.Left, T = Body.Top, R = Body.Right, B = Body.Bottom;
  C.Pen.Color = LightOn(Back);
  C.MoveTo(L + 1, B - 2);
  C.LineTo(R - 2, B - 2);
  C.LineTo(R - 2, T + 1);
  C.Pen.Color = clGray;
  C.LineTo(L + 1, T + 1);
  C.LineTo(L + 1, B - 1);
}

// The label font: FontSize points, transparent text. Sizes up to 7 asked for "Small Fonts",
// which this desktop does not have; Arial serves for them too.
void SetLabelFont(TCanvas& C, int Size, TColorRef Color) {
  C.Font.Name = QStringLiteral("Arial");
  C.Font.Size = std::clamp(Size, 1, MaxFontSize);
  C.Font.Style = 0;
  C.Font.Orientation = 0;
  C.Font.Color = Color;
  C.BkMode = bkTransparent;
}

// A tick label: the value in "%6.3g", without the blanks of the field width.
QString TickLabel(long double V) { return QString::fromStdString(FormatC("%6.3Lg", V)).trimmed(); }

// The caption: the user's format applied to the value; a format that does not take one
// floating-point argument ends the paint.
QString CaptionText(const TGraph& G, int Index, long double V) {
  const std::optional<QString> Text = FormatSingleValue(G.PropText(Index), V);
  if (!Text) throw EDrawError("caption format");
  return *Text;
}

// The height of "H" in the current font.
int LetterHeight(TCanvas& C) { return C.TextHeight(QStringLiteral("H")); }

}  // namespace

// --- HBAR, VBAR ----------------------------------------------------------------------------------

namespace {
constexpr int HBarX = PropIndex(HBarProps, "x"), HBarMin = PropIndex(HBarProps, "Min"),
              HBarMax = PropIndex(HBarProps, "Max"), HBarInput = PropIndex(HBarProps, "Input");
static_assert(PropIndex(VBarProps, "x") == HBarX && PropIndex(VBarProps, "Min") == HBarMin &&
              PropIndex(VBarProps, "Max") == HBarMax && PropIndex(VBarProps, "Input") == HBarInput);
static_assert(PropIndex(HBarProps, "h") == HBarX + 3);
}  // namespace

void THBarGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const TBody B = BodyOf(*this, HBarX);
  DrawSunkenFrame(Canvas, B.Rect(), IntValue(*this, PropRGBStroke));
  const TRange R = RangeOf(*this, HBarMin, HBarMax);
  const long double V = ShownValue(*this, HBarInput, R.Min);
  const int N = Clamp(Px(B.W * (V - R.Min) / R.D) - 3, 0, B.W - 3);
  FillBar(Canvas, IntValue(*this, PropRGBFill), B.X + 2, B.Y - 1, B.X + 2 + N, B.Y - B.H + 2);
}

void TVBarGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const TBody B = BodyOf(*this, HBarX);
  DrawSunkenFrame(Canvas, B.Rect(), IntValue(*this, PropRGBStroke));
  const TRange R = RangeOf(*this, HBarMin, HBarMax);
  const long double V = ShownValue(*this, HBarInput, R.Min);
  const int N = Clamp(Px(B.H * (V - R.Min) / R.D) - 4, 0, B.H - 4);
  FillBar(Canvas, IntValue(*this, PropRGBFill), B.X + 2, B.Y - 1, B.X + 2 + (B.W - 3), B.Y - 2 - N);
}

TBounds THBarGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return FinishBounds(SummedBox(*this, HBarX)); });
}

void THBarGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- PROGRESSBAR ---------------------------------------------------------------------------------

namespace {
constexpr int ProgX = PropIndex(ProgressBarProps, "x"), ProgMin = PropIndex(ProgressBarProps, "Min"),
              ProgMax = PropIndex(ProgressBarProps, "Max"), ProgInput = PropIndex(ProgressBarProps, "Input");

// The look of the bar: Qt's Fusion style with its own palette, the same on every desktop and
// headless, so the window and its rendered pictures agree. Owned by the application.
QStyle* ProgressStyle() {
  static QPointer<QStyle> Style;
  if (!Style) {
    Style = QStyleFactory::create(QStringLiteral("Fusion"));
    if (Style && QCoreApplication::instance()) Style->setParent(QCoreApplication::instance());
  }
  return Style.data();
}

void DrawProgressBar(TCanvas& C, const TBody& B, int Position) {
  if (B.W <= 0 || B.H <= 0) return;
  QStyle* Style = ProgressStyle();
  if (!Style) {
    // Without the style: a plain sunken trough with the filled part.
    DrawSunkenFrame(C, B.Rect(), clSilver);
    FillBar(C, 0x800000, B.X + 2, B.Y - B.H + 2, B.X + 2 + (B.W - 3) * Position / 100, B.Y - 1);
    return;
  }
  QStyleOptionProgressBar Option;
  Option.rect = QRect(B.X, B.Y - B.H, B.W, B.H);
  Option.minimum = 0;
  Option.maximum = 100;
  Option.progress = Position;
  Option.textVisible = false;
  Option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
  Option.direction = Qt::LeftToRight;
  Option.palette = Style->standardPalette();
  QPainter& P = C.Painter();
  P.save();
  P.setCompositionMode(QPainter::CompositionMode_SourceOver);
  P.setPen(Qt::NoPen);
  P.setBrush(Qt::NoBrush);
  // The style's soft edge may reach a pixel beyond the rectangle; the bar stays in its body.
  P.setClipRect(Option.rect, Qt::IntersectClip);
  Style->drawControl(QStyle::CE_ProgressBar, &Option, &P, nullptr);
  P.restore();
}
}  // namespace

void TProgressBarGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const TBody B = BodyOf(*this, ProgX);
  // A position that cannot be computed leaves the bar at its last one, as a control keeps it.
  try {
    const TRange R = RangeOf(*this, ProgMin, ProgMax);
    const long double V = ShownValue(*this, ProgInput, R.Min);
    Position_ = Clamp(Px((V - R.Min) * 100 / R.D), 0, 100);
  } catch (const EDrawError&) {
  }
  DrawProgressBar(Canvas, B, Position_);
}

TBounds TProgressBarGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, ProgX).Normalized().Inflated(5, 5); });
}

void TProgressBarGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- VBARGRAPH, HBARGRAPH ------------------------------------------------------------------------

namespace {
constexpr int ExtX = PropIndex(VExtBarProps, "x"), ExtMin = PropIndex(VExtBarProps, "Min"),
              ExtMax = PropIndex(VExtBarProps, "Max"), ExtMode = PropIndex(VExtBarProps, "SymmMode (0-2)"),
              ExtInput = PropIndex(VExtBarProps, "Input"), ExtFill2 = PropIndex(VExtBarProps, "RGBFill2"),
              ExtFill3 = PropIndex(VExtBarProps, "RGBFill3"), ExtT2 = PropIndex(VExtBarProps, "Threshold2"),
              ExtT3 = PropIndex(VExtBarProps, "Threshold3"), ExtTicks = PropIndex(VExtBarProps, "Ticks"),
              ExtFontSize = PropIndex(VExtBarProps, "FontSize"),
              ExtScale = PropIndex(VExtBarProps, "ScaleAlign (0=none)"),
              ExtCaption = PropIndex(VExtBarProps, "Caption"),
              ExtZeroLine = PropIndex(VExtBarProps, "ShowZeroLine (0/1)");
// Both graphs share their rows; only the name of the scale row differs.
static_assert(PropIndex(HExtBarProps, "x") == ExtX && PropIndex(HExtBarProps, "Input") == ExtInput &&
              PropIndex(HExtBarProps, "ShowScale (0/1)") == ExtScale &&
              PropIndex(HExtBarProps, "ShowZeroLine (0/1)") == ExtZeroLine &&
              PropIndex(HExtBarProps, "Caption") == ExtCaption);

// What both graphs read, and once the range is known where the bar starts.
struct TExtBar {
  TBody Body;
  int Mode;  // SymmMode
  long double T2, T3;
  TColorRef Fill, Fill2, Fill3;
  int Ticks;
  TRange Range{};
  bool Symmetric = false;  // the bar starts at zero: mode 1 or 2 with Min < 0 < Max
  long double Base = 0;    // 0 when symmetric, else Min
  int Start = 0;           // the row z (VBARGRAPH) or the column E (HBARGRAPH) the bar starts from
};

TExtBar ExtBarOf(const TGraph& G) {
  return {BodyOf(G, ExtX),          static_cast<int>(G.PropNumber(ExtMode)),
          G.PropNumber(ExtT2),      G.PropNumber(ExtT3),
          IntValue(G, PropRGBFill), IntValue(G, ExtFill2),
          IntValue(G, ExtFill3),    CountOf(G, ExtTicks, 0, MaxTicks)};
}

void SetRange(TExtBar& E, const TGraph& G) {
  E.Range = RangeOf(G, ExtMin, ExtMax);
  E.Symmetric = (E.Mode == 1 || E.Mode == 2) && E.Range.Min < 0 && 0 < E.Range.Max;
  E.Base = E.Symmetric ? 0 : E.Range.Min;
}

// The zero line of the symmetric modes from P1 to P2: 3 pixels wide in mode 1, one pixel in
// mode 2 when asked for; in RGBFill.
void DrawZeroLine(TCanvas& C, const TExtBar& E, bool ShowZeroLine, QPoint P1, QPoint P2) {
  if (!E.Symmetric || E.Fill < 0) return;
  if (E.Mode == 1) {
    SolidPen(C, E.Fill, 3);
  } else if (ShowZeroLine) {
    SolidPen(C, E.Fill);
  } else {
    return;
  }
  Line(C, P1.x(), P1.y(), P2.x(), P2.y());
}

// The caption above the body: black, label font, the value in the user's format.
void DrawExtCaption(TCanvas& C, const TGraph& G, const TBody& B, long double V) {
  SetLabelFont(C, static_cast<int>(G.PropNumber(ExtFontSize)), clBlack);
  const QString Caption = CaptionText(G, ExtCaption, V);
  C.TextOut(B.X + (B.W - C.TextWidth(Caption)) / 2, B.Y - B.H - (3 * LetterHeight(C)) / 2, Caption);
}

// The label of tick I (1-based).
QString ExtLabel(const TExtBar& E, int I) { return TickLabel(E.Range.Min + (I - 1) * E.Range.D / (E.Ticks - 1)); }

// VBARGRAPH upward from row z: RGBFill to the lower of v and T2, RGBFill2 on to T3, RGBFill3 on
// to v. A threshold at or below the base, or mode 2, leaves the bar in RGBFill.
void DrawUpward(TCanvas& C, const TExtBar& E, long double V) {
  const int Left = E.Body.X + 2, Right = E.Body.X + 2 + (E.Body.W - 3);
  const int Top = E.Body.Y - E.Body.H + 2, R = E.Body.H - 2, Z = E.Start;
  const auto Rows = [&](long double U) { return Px(R * U / E.Range.D); };
  const bool Plain = V < E.T2 || E.T2 <= E.Base || E.Mode == 2;
  const int Top1 = std::max(std::min(Z - Rows((Plain ? V : E.T2) - E.Base), Z), Top);
  FillBar(C, E.Fill, Left, Top1, Right, E.Mode == 2 ? Z + 1 : Z);
  if (Plain) return;
  const long double U2 = (V < E.T3 || E.T3 <= E.Base) ? V : E.T3;
  const int Bottom2 = Top1 + 1;
  const int Top2 = std::max(std::min(Bottom2 - (Rows(U2 - E.T2) + 1), Bottom2), Top);
  FillBar(C, E.Fill2, Left, Top2, Right, Bottom2);
  if (!(E.T3 < V && E.T3 > E.Base)) return;
  const int Bottom3 = Top2 + 1;
  const int Top3 = std::max(std::min(Bottom3 - (Rows(V - E.T3) + 1), Bottom3), Top);
  FillBar(C, E.Fill3, Left, Top3, Right, Bottom3);
}

// VBARGRAPH downward from the zero line, thresholds mirrored (mode 1), or one RGBFill2 segment
// (mode 2).
void DrawDownward(TCanvas& C, const TExtBar& E, long double V) {
  const int Left = E.Body.X + 2, Right = E.Body.X + 2 + (E.Body.W - 3);
  const int Bottom = E.Body.Y - 1, R = E.Body.H - 2, Z = E.Start;
  const auto Rows = [&](long double U) { return Px(R * U / E.Range.D); };
  const bool Cut = V <= -E.T2 && -E.T2 < 0 && E.Mode != 2;
  const int End1 = std::min(std::max(Z - Rows(Cut ? -E.T2 : V), Z + 2), Bottom);
  FillBar(C, E.Mode == 2 ? E.Fill2 : E.Fill, Left, E.Mode == 2 ? Z + 1 : Z + 2, Right, End1);
  if (!(E.Mode == 1 && V < -E.T2 && -E.T2 < 0)) return;
  const long double U2 = (V <= -E.T3 && -E.T3 < 0) ? -E.T3 : V;
  const int Start2 = End1 - 1;
  const int End2 = std::min(std::max(Start2 + Rows(-E.T2 - U2) + 1, Start2), Bottom);
  FillBar(C, E.Fill2, Left, Start2, Right, End2);
  if (!(V < -E.T3 && -E.T3 < 0)) return;
  const int Start3 = End2 - 1;
  const int End3 = std::min(std::max(Start3 + Rows(-E.T3 - V) + 1, Start3), Bottom);
  FillBar(C, E.Fill3, Left, Start3, Right, End3);
}

// HBARGRAPH rightward from column E, with the threshold colours as DrawUpward.
void DrawRightward(TCanvas& C, const TExtBar& E, long double V) {
  const int Top = E.Body.Y - E.Body.H + 2, Bottom = E.Body.Y - 1, Last = E.Body.X + E.Body.W - 1;
  const int L = E.Body.W - 2, S = E.Start;
  const auto Columns = [&](long double U) { return Px(L * U / E.Range.D); };
  const bool Plain = V < E.T2 || E.T2 <= E.Base || E.Mode == 2;
  const int G1 = Clamp(S + Columns((Plain ? V : E.T2) - E.Base), S, Last);
  FillBar(C, E.Fill, E.Mode == 2 ? S - 1 : S, Top, G1, Bottom);
  if (Plain) return;
  const long double U2 = (V < E.T3 || E.T3 <= E.Base) ? V : E.T3;
  const int S2 = G1 - 1;
  const int G2 = std::min(std::max(S2 + 2 + Columns(U2 - E.T2), S2), Last);
  FillBar(C, E.Fill2, S2, Top, G2, Bottom);
  if (!(E.T3 < V && E.T3 > E.Base)) return;
  const int S3 = G2 - 1;
  const int G3 = std::min(std::max(S3 + 2 + Columns(V - E.T3), S3), Last);
  FillBar(C, E.Fill3, S3, Top, G3, Bottom);
}

// HBARGRAPH leftward from the zero column E − 2, as DrawDownward.
void DrawLeftward(TCanvas& C, const TExtBar& E, long double V) {
  const int Top = E.Body.Y - E.Body.H + 2, Bottom = E.Body.Y - 1, First = E.Body.X + 2;
  const int L = E.Body.W - 2, Zero = E.Start - 2;
  const auto Columns = [&](long double U) { return Px(L * U / E.Range.D); };
  const bool Cut = V <= -E.T2 && -E.T2 < 0 && E.Mode != 2;
  const int G1 = Clamp(Zero + Columns(Cut ? -E.T2 : V), First, Zero);
  FillBar(C, E.Mode == 2 ? E.Fill2 : E.Fill, E.Mode == 2 ? E.Start - 1 : Zero, Top, G1, Bottom);
  if (!(E.Mode == 1 && V < -E.T2 && -E.T2 < 0)) return;
  const long double U2 = (V <= -E.T3 && -E.T3 < 0) ? -E.T3 : V;
  const int S2 = G1 + 1;
  const int G2 = std::max(std::min(S2 - 1 + Columns(U2 + E.T2), S2), First);
  FillBar(C, E.Fill2, S2, Top, G2, Bottom);
  if (!(V < -E.T3 && -E.T3 < 0)) return;
  const int S3 = G2 + 1;
  const int G3 = std::max(std::min(S3 - 1 + Columns(V + E.T3), S3), First);
  FillBar(C, E.Fill3, S3, Top, G3, Bottom);
}
}  // namespace

void TVExtBarGraphGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  TExtBar E = ExtBarOf(*this);
  const int X = E.Body.X, B = E.Body.Y, W = E.Body.W, H = E.Body.H, R = H - 2;

  // Ticks first, so that the body covers their middle part.
  SolidPen(Canvas, clBlack);
  for (int I = 1; E.Ticks > 1 && I <= E.Ticks; ++I) {
    const int T = Px(static_cast<long double>(I - 1) * (H - 3) / (E.Ticks - 1));
    Line(Canvas, X - W / 6, B - T - 2, X + W + W / 6, B - T - 2);
  }
  DrawSunkenFrame(Canvas, E.Body.Rect(), IntValue(*this, PropRGBStroke));

  SetRange(E, *this);
  E.Start = E.Symmetric ? Px(R * E.Range.Min / E.Range.D) + B - 1 : B - 1;
  const bool ZeroLineThin = PropNumber(ExtZeroLine) == 1;
  DrawZeroLine(Canvas, E, ZeroLineThin, {X + (E.Mode == 1 ? 3 : 2), E.Start}, {X + W - (E.Mode == 1 ? 4 : 2), E.Start});
  const long double V = ShownValue(*this, ExtInput, E.Range.Min);
  if (!E.Symmetric || V > 0) {
    DrawUpward(Canvas, E, V);
  } else {
    DrawDownward(Canvas, E, V);
  }

  DrawExtCaption(Canvas, *this, E.Body, V);
  const int Align = static_cast<int>(PropNumber(ExtScale));
  const int HH = LetterHeight(Canvas);
  for (int I = 1; Align != 0 && E.Ticks > 1 && I <= E.Ticks; ++I) {
    const QString Text = ExtLabel(E, I);
    const int Top = B - Px(HH / 2.0L + static_cast<long double>(I - 1) * R / (E.Ticks - 1) + 1);
    Canvas.TextOut(Align == 1 ? X - W / 4 - Canvas.TextWidth(Text) : X + W + W / 4, Top, Text);
  }
}

TBounds TVExtBarGraphGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return FinishBounds(SummedBox(*this, ExtX)); });
}

void TVExtBarGraphGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void THExtBarGraphGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  TExtBar E = ExtBarOf(*this);
  const int X = E.Body.X, Y = E.Body.Y, W = E.Body.W, H = E.Body.H, L = W - 2;

  // Ticks below the body.
  SolidPen(Canvas, clBlack);
  for (int I = 1; E.Ticks > 1 && I <= E.Ticks; ++I) {
    const int Tx = X + 1 + Px(static_cast<long double>(I - 1) * (W - 3) / (E.Ticks - 1));
    Line(Canvas, Tx, Y, Tx, Y + H / 4);
  }
  DrawSunkenFrame(Canvas, E.Body.Rect(), IntValue(*this, PropRGBStroke));

  SetRange(E, *this);
  E.Start = E.Symmetric ? X + 3 - Px(L * E.Range.Min / E.Range.D) : X + 2;
  const int Zero = E.Start - 2;
  const bool ZeroLineThin = PropNumber(ExtZeroLine) == 1;
  DrawZeroLine(Canvas, E, ZeroLineThin, {Zero, Y - (E.Mode == 1 ? 4 : 3)}, {Zero, Y - H + (E.Mode == 1 ? 3 : 1)});
  const long double V = ShownValue(*this, ExtInput, E.Range.Min);
  if (!E.Symmetric || V > 0) {
    DrawRightward(Canvas, E, V);
  } else {
    DrawLeftward(Canvas, E, V);
  }

  DrawExtCaption(Canvas, *this, E.Body, V);
  const bool ShowScale = PropNumber(ExtScale) != 0;
  for (int I = 1; ShowScale && E.Ticks > 1 && I <= E.Ticks; ++I) {
    const QString Text = ExtLabel(E, I);
    const long double Width = Canvas.TextWidth(Text);
    Canvas.TextOut(X + Px(static_cast<long double>(I - 1) * L / (E.Ticks - 1) - Width / 2 + 2), Y + H / 4, Text);
  }
}

TBounds THExtBarGraphGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return FinishBounds(SummedBox(*this, ExtX)); });
}

void THExtBarGraphGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- VSCALE, HSCALE ------------------------------------------------------------------------------

namespace {
constexpr int ScaleX = PropIndex(VScaleProps, "x"), ScaleMin = PropIndex(VScaleProps, "Min"),
              ScaleMax = PropIndex(VScaleProps, "Max"), ScaleTicks = PropIndex(VScaleProps, "Ticks"),
              ScaleSmall = PropIndex(VScaleProps, "SmallTicks"), ScaleFont = PropIndex(VScaleProps, "FontSize"),
              ScaleAlign = PropIndex(VScaleProps, "ScaleAlign (0-3)");
static_assert(PropIndex(HScaleProps, "x") == ScaleX && PropIndex(HScaleProps, "ScaleAlign (0-3)") == ScaleAlign &&
              PropIndex(HScaleProps, "SmallTicks") == ScaleSmall);

// What both scales read: ticks (none below 2), minor ticks per interval, alignment.
struct TScale {
  TBody Body;
  int Ticks, Small, Align;
  bool LineFirst;  // ScaleAlign 1 or 3: the main line at x (VSCALE) or at y (HSCALE)
};

TScale ScaleOf(const TGraph& G) {
  const int Ticks = CountOf(G, ScaleTicks, 0, MaxTicks);
  const int Small = CountOf(G, ScaleSmall, 0, Ticks > 1 ? MaxSmallTicks / (Ticks - 1) : 0);
  const int Align = static_cast<int>(G.PropNumber(ScaleAlign));
  return {BodyOf(G, ScaleX), Ticks, Small, Align, Align == 1 || Align == 3};
}

// The offset of major tick I (1-based) and of minor tick K after it along a scale of G pixels.
int MajorOffset(const TScale& S, int G, int I) { return Px(static_cast<long double>(I - 1) * G / (S.Ticks - 1)); }
int MinorOffset(const TScale& S, int G, int I, int K) {
  return MajorOffset(S, G, I) + Px(static_cast<long double>(G) * K / (S.Ticks - 1) / (S.Small + 1));
}
}  // namespace

void TVScaleGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const TScale S = ScaleOf(*this);
  const int X = S.Body.X, Y = S.Body.Y, W = S.Body.W, H = S.Body.H;
  const int G = H - 3;
  const int PenWidth = std::clamp(Canvas.Pen.Width, 1, MaxPenWidth);

  // The main line, twice as wide as the ticks.
  const int LineX = S.LineFirst ? X : X + W - 1 + (2 * PenWidth) / 2;
  Canvas.Pen.Width = 2 * PenWidth;
  Line(Canvas, LineX, Y - H + 2, LineX, Y - 2);
  Canvas.Pen.Width = PenWidth;
  if (S.Ticks < 2) return;  // a single tick has no interval to place it by

  for (int I = 1; I <= S.Ticks; ++I) {
    const int Ty = Y - MajorOffset(S, G, I) - 2;
    Line(Canvas, X, Ty, X + W, Ty);
    if (I == S.Ticks) break;
    for (int K = 1; K <= S.Small; ++K) {
      const int My = Y - MinorOffset(S, G, I, K) - 2;
      if (S.LineFirst) {
        Line(Canvas, X, My, X + W / 2, My);
      } else {
        Line(Canvas, X + W, My, X + W - W / 2, My);
      }
    }
  }

  if (S.Align != 0 && S.Align != 1) return;
  const TRange Rg = RangeOf(*this, ScaleMin, ScaleMax);
  SetLabelFont(Canvas, static_cast<int>(PropNumber(ScaleFont)), Canvas.Pen.Color);
  const int HH = LetterHeight(Canvas);
  for (int I = 1; I <= S.Ticks; ++I) {
    const QString Text = TickLabel(Rg.Min + (I - 1) * Rg.D / (S.Ticks - 1));
    const int Top = Y - Px(HH / 2.0L + static_cast<long double>(I - 1) * (H - 2) / (S.Ticks - 1) + 1);
    const int Left = S.Align == 0 ? X - W / 4 - 3 - Canvas.TextWidth(Text) : X + W + W / 4 + 3;
    Canvas.TextOut(Left, Top, Text);
  }
}

TBounds TVScaleGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return FinishBounds(SummedBox(*this, ScaleX)); });
}

void TVScaleGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void THScaleGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const TScale S = ScaleOf(*this);
  const int X = S.Body.X, Y = S.Body.Y, W = S.Body.W, H = S.Body.H;
  const int G = W - 3;
  const int PenWidth = std::clamp(Canvas.Pen.Width, 1, MaxPenWidth);

  // The main line along the length, at the bottom (ScaleAlign 1, 3) or the top (0, 2).
  const int LineY = S.LineFirst ? Y : Y - H;
  Canvas.Pen.Width = 2 * PenWidth;
  Line(Canvas, X + 2, LineY, X + W - 2, LineY);
  Canvas.Pen.Width = PenWidth;
  if (S.Ticks < 2) return;

  for (int I = 1; I <= S.Ticks; ++I) {
    const int Tx = X + MajorOffset(S, G, I) + 2;
    Line(Canvas, Tx, Y - H, Tx, Y);
    if (I == S.Ticks) break;
    for (int K = 1; K <= S.Small; ++K) {
      const int Mx = X + MinorOffset(S, G, I, K) + 2;
      if (S.LineFirst) {
        Line(Canvas, Mx, Y, Mx, Y - H / 2);
      } else {
        Line(Canvas, Mx, Y - H, Mx, Y - H + H / 2);
      }
    }
  }

  if (S.Align != 0 && S.Align != 1) return;
  const TRange Rg = RangeOf(*this, ScaleMin, ScaleMax);
  SetLabelFont(Canvas, static_cast<int>(PropNumber(ScaleFont)), Canvas.Pen.Color);
  for (int I = 1; I <= S.Ticks; ++I) {
    const QString Text = TickLabel(Rg.Min + (I - 1) * Rg.D / (S.Ticks - 1));
    const int Tx = X + MajorOffset(S, G, I) + 2;
    const int Top = S.Align == 0 ? Y + 3 : Y - H - Canvas.TextHeight(Text) - 3;
    Canvas.TextOut(Tx - Canvas.TextWidth(Text) / 2, Top, Text);
  }
}

TBounds THScaleGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return FinishBounds(SummedBox(*this, ScaleX)); });
}

void THScaleGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- ANADISP -------------------------------------------------------------------------------------

namespace {
constexpr int AnaX = PropIndex(AnaDispProps, "x"), AnaInput = PropIndex(AnaDispProps, "Input"),
              AnaMin = PropIndex(AnaDispProps, "MinValue"), AnaMax = PropIndex(AnaDispProps, "MaxValue"),
              AnaRed = PropIndex(AnaDispProps, "RedValue"), AnaCaption = PropIndex(AnaDispProps, "Caption"),
              AnaUnit = PropIndex(AnaDispProps, "Unit"), AnaBorder = PropIndex(AnaDispProps, "BorderType"),
              AnaBorderWidth = PropIndex(AnaDispProps, "BorderWidth"),
              AnaScaleHeight = PropIndex(AnaDispProps, "ScaleHeight [%]"),
              AnaShowScale = PropIndex(AnaDispProps, "ShowScale (0/1)");
static_assert(PropIndex(AnaDispProps, "h") == AnaX + 3);

// The dial's geometry: pivot (Cx, y), scale radius, needle length, and the angles of the scale
// ends, measured counter-clockwise from the left horizontal.
struct TDial {
  TBody Body;
  int Cx;
  int Radius;
  int Needle;
  int F;  // height of the scale ends above the pivot
  long double Alpha;
  int Margin;  // half the distance of the two scale arcs

  QPoint At(long double Angle, long double Rho) const {
    return {Cx - Px(std::cos(Angle) * Rho), Body.Y - Px(std::sin(Angle) * Rho)};
  }
  // The angle of value U on a scale from Min (left end) to Max (right end).
  long double Angle(long double U, long double Min, long double Max) const {
    return Alpha + (Pi - 2 * Alpha) * (U - Min) / (Max - Min);
  }
};

// A far point on a radial, so that an arc finds the radial's direction precisely.
constexpr long double FarRadius = 10000;

// The dial face: none, a rectangle with the black pivot housing (type 2 sunken), or an ellipse
// with a black chord at the bottom (type 4 with a sunken rim).
void DrawDialFace(TCanvas& C, const TBody& B, int Type, int BorderWidth) {
  if (Type == 0) return;
  const TBrush Face = C.Brush;
  SolidPen(C, clBlack, BorderWidth);
  const TRect Box = B.Rect();
  if (Type == 1 || Type == 2) {
    C.Rectangle(Box);
    SolidPen(C, clBlack);
    C.Brush.Color = clBlack;
    C.Brush.Style = bsSolid;
    C.Rectangle(Px(B.X + 0.4L * B.W), B.Y - std::max(Px(B.H / 10.0L), 8), Px(B.X + B.W - 0.4L * B.W), B.Y);
    if (Type == 2) DrawBevel(C, Box, clSilver);
    return;
  }
  C.Ellipse(Box);
  SolidPen(C, clBlack);
  C.Brush.Color = clBlack;
  C.Brush.Style = bsSolid;
  C.Chord(Box.Left, Box.Top, Box.Right, Box.Bottom, B.X, B.Y - B.H / 20, B.X + B.W, B.Y - B.H / 20 + 1);
  if (Type != 4) return;
  const int L = B.X + 2, T = B.Y - B.H + 1, R = B.X + B.W - 1, Bo = B.Y - 1;
  SolidPen(C, clSilver, 2);
  C.Arc(L, T, R, Bo, L, Bo, R, T);
  C.Pen.Color = clGray;
  C.Arc(L, T, R, Bo, R, T, L, Bo);
  SolidPen(C, clBlack, BorderWidth);
  C.Brush = Face;
  C.Brush.Style = bsClear;
  C.Ellipse(Box);
}

// The scale arc from the right end counter-clockwise to the radial through To, at two radii.
void DrawScaleArc(TCanvas& C, const TDial& D, QPoint To) {
  for (const int Rho : {D.Radius - D.Margin, D.Radius + D.Margin}) {
    if (Rho <= 0) continue;
    C.Arc(D.Cx - Rho, D.Body.Y - Rho, D.Cx + Rho, D.Body.Y + Rho, D.Body.X + D.Body.W, D.Body.Y - D.F, To.x(), To.y());
  }
}
}  // namespace

namespace {
TDial DialOf(const TBody& B, int ScaleHeight, bool ShowScale) {
  if (B.W == 0) throw EDrawError("no width");
  TDial D;
  D.Body = B;
  D.Cx = B.X + B.W / 2;
  D.Radius = Px(ScaleHeight * 0.01L * B.H);
  D.Needle = Px((ShowScale ? 1.05L : 1.1L) * D.Radius);
  D.F = Px(0.75L * B.H);
  D.Alpha = std::atan(2.0L * D.F / B.W);
  D.Margin = B.H <= 50 ? 0 : (B.H <= 150 ? 1 : 2);
  return D;
}

// Unit, five ticks with their labels (the 2nd and 4th only above 49 pixels) and the caption, in
// the pen colour and the font set.
void DrawDialTexts(TCanvas& C, const TDial& D, const QString& Unit, const QString& Caption, bool ShowScale,
                   long double Min, long double Max) {
  const TBody& B = D.Body;
  C.TextOut(D.Cx - C.TextWidth(Unit) / 2, B.Y - B.H / 3 - C.TextHeight(Unit) / 2, Unit);
  for (int I = 1; ShowScale && I <= 5; ++I) {
    const long double Phi = D.Alpha + (Pi - 2 * D.Alpha) * (I - 1) / 4;
    const QPoint Inner = D.At(Phi, D.Radius - D.Radius / 10), Outer = D.At(Phi, D.Radius + D.Radius / 10);
    Line(C, Inner.x(), Inner.y(), Outer.x(), Outer.y());
    if (I % 2 == 0 && B.H <= 49) continue;
    const QString Text = FormatReal(Min + (I - 1) * (Max - Min) / 4);
    C.TextOut(Outer.x() - C.TextWidth(Text) / 2, Outer.y() - C.TextHeight(Text), Text);
  }
  C.TextOut(D.Cx - C.TextWidth(Caption) / 2, B.Y - B.H - Px(1.05L * C.TextHeight(Caption)), Caption);
}
}  // namespace

void TAnaDispGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const TColorRef Stroke = Canvas.Pen.Color;
  const TBody B = BodyOf(*this, AnaX);
  DrawDialFace(Canvas, B, static_cast<int>(PropNumber(AnaBorder)), CountOf(*this, AnaBorderWidth, 0, MaxPenWidth));

  const bool ShowScale = PropNumber(AnaShowScale) == 1;
  const TDial D = DialOf(B, static_cast<int>(PropNumber(AnaScaleHeight)), ShowScale);
  const long double Min = PropNumber(AnaMin), Max = PropNumber(AnaMax), Red = PropNumber(AnaRed);
  // The scale arc, then the red zone from RedValue to MaxValue over it.
  Canvas.Brush.Style = bsClear;
  SolidPen(Canvas, Stroke);
  DrawScaleArc(Canvas, D, {B.X - 1, B.Y - D.F});
  if (Min < Red && Red < Max) {
    SolidPen(Canvas, 0x0000FF);
    DrawScaleArc(Canvas, D, D.At(D.Angle(Red, Min, Max), FarRadius));
  }

  Canvas.Font.Name = QStringLiteral("ARIAL");
  Canvas.Font.Size = std::clamp(Px(D.Radius / 10.0L), 7, MaxFontSize);
  Canvas.Font.Color = Stroke;
  Canvas.BkMode = bkTransparent;
  SolidPen(Canvas, Stroke);
  DrawDialTexts(Canvas, D, PropText(AnaUnit), PropText(AnaCaption), ShowScale, Min, Max);

  // The needle, just past the scale end when the value lies outside it.
  RangeOf(Min, Max);  // ends the paint for equal limits
  const long double V = ShownValue(*this, AnaInput, Min);
  long double Phi = D.Angle(std::min(std::max(V, Min), Max), Min, Max);
  if (V < Min) Phi -= 0.1L;
  if (V > Max) Phi += 0.1L;
  const QPoint Tip = D.At(Phi, D.Needle);
  SolidPen(Canvas, clBlack, std::clamp(std::abs(static_cast<int>(LType())), 1, MaxPenWidth));
  Line(Canvas, D.Cx, B.Y - 5, Tip.x(), Tip.y());
}

TBounds TAnaDispGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, AnaX).Normalized(); });
}

void TAnaDispGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- THMETER -------------------------------------------------------------------------------------

namespace {
constexpr int ThX = PropIndex(ThMeterProps, "x"), ThMin = PropIndex(ThMeterProps, "Min"),
              ThMax = PropIndex(ThMeterProps, "Max"), ThInput = PropIndex(ThMeterProps, "Input"),
              ThShadow = PropIndex(ThMeterProps, "Shadow (0=none)"), ThTicks = PropIndex(ThMeterProps, "Ticks"),
              ThFontSize = PropIndex(ThMeterProps, "FontSize"),
              ThScaleAlign = PropIndex(ThMeterProps, "ScaleAlign (0=none)"),
              ThCaption = PropIndex(ThMeterProps, "Caption");
static_assert(PropIndex(ThMeterProps, "h") == ThX + 3);

// Sets single pixels in one colour, all in one painter call (one call per pixel costs more than
// the rest of the thermometer).
void SetPixels(TCanvas& C, const std::vector<QPoint>& Points, TColorRef Color) {
  if (Points.empty()) return;
  QPainter& P = C.Painter();
  P.save();
  P.setCompositionMode(QPainter::CompositionMode_SourceOver);
  P.setRenderHint(QPainter::Antialiasing, false);
  P.setPen(QPen(ColorRefToQColor(Color), 0));
  P.drawPoints(Points.data(), static_cast<int>(Points.size()));
  P.restore();
}

// Tube, bulb and the neck that joins them, with the bulb's brush as it is set.
void DrawThermometerGlass(TCanvas& C, const TBody& B, TColorRef Back, TColorRef Fill) {
  const int X = B.X, Y = B.Y, W = B.W, H = B.H;
  SolidPen(C, clBlack);
  C.Brush.Style = Back >= 0 ? bsSolid : bsClear;
  C.Brush.Color = Back;
  C.Rectangle(X + W / 4, Y - H, X + 3 * W / 4, Y - 4 * W / 5);
  C.Brush.Style = Fill >= 0 ? bsSolid : bsClear;
  C.Brush.Color = Fill;
  C.Ellipse(X, Y - W, X + W, Y);
  FillBar(C, Fill, X + W / 4 + 1, Y - W, X + 3 * W / 4, Y - W / 2);
}
}  // namespace

// The ring is found on a picture of the glass alone (white on black lines), so neither the
// colours nor what lies below the element change it.
void TThMeterGraph::UpdateShading(int X, int Y, int W, int H) {
  if (Shading_.X == X && Shading_.Y == Y && Shading_.W == W && Shading_.H == H) return;
  ++ShadingComputations_;
  Shading_ = TShading{X, Y, W, H, {}, {}};
  // The bulb's box, rows y − w … y, as a picture with its top-left at (x, y − w).
  QImage Glass(W + 1, W + 1, QImage::Format_RGB32);
  Glass.fill(Qt::white);
  {
    TCanvas G(&Glass);
    DrawThermometerGlass(G, {0, W, W, H}, clWhite, clWhite);
  }
  const auto Black = [&](int Col, int Row) { return (Glass.pixel(Col, Row) & 0xFFFFFF) == 0; };
  // Walks from (Col, Row) by (Dx, Dy) while the next pixel is not black and marks the last pixel
  // before a black one, if the walk meets one inside the box.
  std::vector<std::uint8_t> Mark(static_cast<std::size_t>(W + 1) * static_cast<std::size_t>(W + 1));
  constexpr std::uint8_t IsLit = 1, IsShaded = 2;
  const auto MarkLastBefore = [&](int Col, int Row, int Dx, int Dy, std::uint8_t As) {
    while (true) {
      const int Nx = Col + Dx, Ny = Row + Dy;
      if (Nx < 0 || Ny < 0 || Nx > W || Ny > W) return;
      if (Black(Nx, Ny)) break;
      Col = Nx;
      Row = Ny;
    }
    Mark[static_cast<std::size_t>(Row) * static_cast<std::size_t>(W + 1) + static_cast<std::size_t>(Col)] |= As;
  };
  const int Cx = W / 2, Cy = W - W / 2;  // the bulb's centre
  for (const int Step : {-1, 1}) {
    for (int Row = Step < 0 ? Cy : Cy + 1; Row >= 0 && Row <= W && !Black(Cx, Row); Row += Step) {
      MarkLastBefore(Cx, Row, 1, 0, IsLit);
      MarkLastBefore(Cx, Row, -1, 0, IsShaded);
    }
    for (int Col = Step > 0 ? Cx : Cx - 1; Col >= 0 && Col <= W && !Black(Col, Cy); Col += Step) {
      MarkLastBefore(Col, Cy, 0, 1, IsLit);
      MarkLastBefore(Col, Cy, 0, -1, IsShaded);
    }
  }
  // A pixel that is both keeps the lit colour.
  for (int Row = 0; Row <= W; ++Row) {
    for (int Col = 0; Col <= W; ++Col) {
      const std::uint8_t M =
          Mark[static_cast<std::size_t>(Row) * static_cast<std::size_t>(W + 1) + static_cast<std::size_t>(Col)];
      if (M & IsLit) {
        Shading_.Lit.push_back({X + Col, Y - W + Row});
      } else if (M & IsShaded) {
        Shading_.Shaded.push_back({X + Col, Y - W + Row});
      }
    }
  }
}

void TThMeterGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const TBody B = BodyOf(*this, ThX);
  const int X = B.X, Y = B.Y, W = B.W, H = B.H;
  const int T = H / 10;
  const int Span = H - W - T;  // the tube's scale length
  const int Ticks = CountOf(*this, ThTicks, 0, MaxTicks);
  const TColorRef Back = IntValue(*this, PropRGBStroke), Fill = IntValue(*this, PropRGBFill);

  SolidPen(Canvas, clBlack);
  if (Ticks > 1) {
    for (int I = 1; I <= Ticks; ++I) {
      const int S = Px(static_cast<long double>(I - 1) * Span / (Ticks - 1));
      Line(Canvas, X + W / 8, Y - W - S, X + W - W / 8, Y - W - S);
    }
  }
  DrawThermometerGlass(Canvas, B, Back, Fill);

  // The shading ring, only for a thermometer wholly on the window.
  const int Shadow = static_cast<int>(PropNumber(ThShadow));
  const bool Shaded = Shadow == 1 || Shadow == 2;
  if (Shaded && W > 5 && H > 10 && X >= 0 && Y - H >= 0 && X + W <= Canvas.Width() && Y <= Canvas.Height()) {
    UpdateShading(X, Y, W, H);
    const TColorRef Light = LightOn(Back);
    const TColorRef LitColor = Shadow == 1 ? Light : clGray, ShadedColor = Shadow == 1 ? clGray : Light;
    SetPixels(Canvas, Shading_.Shaded, ShadedColor);
    SetPixels(Canvas, Shading_.Lit, LitColor);
  }

  // The column from the bulb up to the value.
  const TRange Rg = RangeOf(*this, ThMin, ThMax);
  const long double V = ShownValue(*this, ThInput, Rg.Min);
  const int N = Clamp(Px(Span * (V - Rg.Min) / Rg.D), 0, H - W - 1);
  const int S = Shaded ? 1 : 0;
  FillBar(Canvas, Fill, X + W / 4 + 1 + S, Y - W - N, X + 3 * W / 4 - S, Y - W / 2);

  SetLabelFont(Canvas, static_cast<int>(PropNumber(ThFontSize)), clBlack);
  const int HH = LetterHeight(Canvas);
  const QString Caption = CaptionText(*this, ThCaption, V);
  Canvas.TextOut(X + (W - Canvas.TextWidth(Caption)) / 2, Y - H - (4 * HH) / 3, Caption);
  const int Align = static_cast<int>(PropNumber(ThScaleAlign));
  if (Align == 0 || Ticks <= 1) return;
  for (int I = 1; I <= Ticks; ++I) {
    const QString Text = TickLabel(Rg.Min + (I - 1) * Rg.D / (Ticks - 1));
    const int Top = Y - W - Px(HH / 2.0L + static_cast<long double>(I - 1) * Span / (Ticks - 1));
    Canvas.TextOut(Align == 1 ? X - Canvas.TextWidth(Text) : X + W, Top, Text);
  }
}

TBounds TThMeterGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return FinishBounds(SummedBox(*this, ThX)); });
}

void TThMeterGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

}  // namespace zol

#include "support/mvgraphic.h"

#include <emmintrin.h>

#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/format/realformat.h"
#include "platform/canvas.h"

namespace zol {
namespace {

constexpr const char* FontFace = "Arial";

int RoundInt(double V) {
  if (std::isnan(V)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(V, -1e9, 1e9)));
}

// Rounds to the nearest integer, halves to even, for |V| well inside the int range: the
// processor's conversion in its default rounding mode, the same result as nearbyint, inline.
inline int RoundPixel(double V) { return _mm_cvtsd_si32(_mm_set_sd(V)); }

// Clamps to ±Limit; a value that is not a number goes to −Limit (far outside, like any other
// value beyond the limits).
inline double ClampUnit(double U, double Limit) {
  U = U >= -Limit ? U : -Limit;
  return U <= Limit ? U : Limit;
}

}  // namespace

// ===== canvas access =====
// Every call into the canvas goes through this section.

// Copies pen, brush and font of the canvas and puts them back when it ends, so that each drawing
// operation leaves the canvas as it found it.
class TMVGraphic::TCanvasState {
 public:
  explicit TCanvasState(TCanvas& C) : C(C), Pen(C.Pen), Brush(C.Brush), Font(C.Font), BkMode(C.BkMode) {}
  ~TCanvasState() {
    C.Pen = Pen;
    C.Brush = Brush;
    C.Font = Font;
    C.BkMode = BkMode;
  }
  TCanvasState(const TCanvasState&) = delete;
  TCanvasState& operator=(const TCanvasState&) = delete;

 private:
  TCanvas& C;
  TPen Pen;
  TBrush Brush;
  TFont Font;
  TBkMode BkMode;
};

namespace {

// A solid pen; the raster mode stays as the caller set it (the analysis dialog draws with XOR).
void SetSolidPen(TCanvas& C, TColorRef Colour, int Width) {
  C.Pen.Color = Colour;
  C.Pen.Width = Width;
  C.Pen.Style = psSolid;
}

void SetTextFont(TCanvas& C, int Size, TColorRef Colour, int Angle) {
  C.Font.Name = QString::fromLatin1(FontFace);
  C.Font.Size = Size;
  C.Font.Color = Colour;
  C.Font.Orientation = Angle * 10;
  C.Font.Style = 0;
}

// A 1-pixel line from (X0, Y0) that stops one pixel before (X1, Y1).
void Line(TCanvas& C, int X0, int Y0, int X1, int Y1) {
  C.MoveTo(X0, Y0);
  C.LineTo(X1, Y1);
}

void Dot(TCanvas& C, int X, int Y, TColorRef Colour, int Width) {
  if (Width <= 1) {
    C.SetPixel(X, Y, Colour);
    return;
  }
  C.Brush.Color = Colour;
  C.Brush.Style = bsSolid;
  C.Brush.Bitmap = nullptr;
  SetSolidPen(C, Colour, 1);
  const int R = Width / 2;
  C.Ellipse(X - R, Y - R, X - R + Width, Y - R + Width);
}

}  // namespace

QSize TMVGraphic::TextExtent(int Size, const QString& Text) {
  const TCanvasState Keep(*FCanvas);
  SetTextFont(*FCanvas, Size, 0, 0);
  return {FCanvas->TextWidth(Text), FCanvas->TextHeight(Text.isEmpty() ? QStringLiteral("0") : Text)};
}

void TMVGraphic::DrawLabel(int Left, int Top, const QString& Text, int Size, TColorRef Colour) {
  SetTextFont(*FCanvas, Size, Colour, 0);
  FCanvas->BkMode = bkTransparent;
  FCanvas->TextOut(Left, Top, Text);
}

// ===== mapping =====

TMVGraphic::TMVGraphic(TCanvas& Canvas, const QRect& Area) : GridMode(FamilySettings().GridMode) {
  MapToCanvas(Canvas, Area, 1, 1);
}

TMVGraphic::~TMVGraphic() = default;

void TMVGraphic::MapToCanvas(TCanvas& Canvas, const QRect& Area, double UnitW, double UnitH) {
  FCanvas = &Canvas;
  FUnitW = UnitW > 0 ? UnitW : 1;
  FUnitH = UnitH > 0 ? UnitH : 1;
  FLimitX = 20 * FUnitW;
  FLimitY = 20 * FUnitH;
  // A paged device (printer, PDF writer) is a printer page; images and widgets are screens.
  FOnPrinter = dynamic_cast<QPagedPaintDevice*>(Canvas.PaintDevice()) != nullptr;
  if (FOnPrinter) {
    // The printable page; a portrait page is used with the height of a landscape one.
    FArea = QRect(0, 0, Canvas.Width(), Canvas.Height());
    FPixW = std::max(1, FArea.width());
    FPixH = std::max(1, FArea.height());
    if (FitPortrait && FPixH > FPixW) {
      // The device's pixel aspect as the desktop gives it: the relative width and height of a
      // pixel, 1/horizontal and 1/vertical resolution.
      const double AspectX = 1.0 / std::max(1, Canvas.PixelsPerInchX());
      const double AspectY = 1.0 / std::max(1, Canvas.PixelsPerInch());
      FPixH = std::max(1, RoundInt(AspectX * FPixW * static_cast<double>(FPixW) / (AspectY * FPixH)));
    }
  } else {
    FArea = Area;
    FPixW = std::max(1, Area.width());
    FPixH = std::max(1, Area.height());
  }
  FOriginX = FArea.left();
  FOriginY = FArea.top();
  FPerUnitX = FPixW / FUnitW;
  FPerUnitY = FPixH / FUnitH;
  ClipRect = {FOriginX, FOriginY, FOriginX + FPixW - 1, FOriginY + FPixH - 1};
  ClipOn = false;
}

void TMVGraphic::SetMinFont(int Size) {
  MinFont = Size;
  UseMinFont = true;
}

void TMVGraphic::SetPlotArea(double Left, double Bottom, double Width, double Height, bool SetFonts) {
  FPlotLeft = Left, FPlotBottom = Bottom, FPlotWidth = Width, FPlotHeight = Height;
  if (!SetFonts) return;
  const double W20 = TextWidth(20, QStringLiteral("1234567890"));
  if (!(W20 > 0)) return;
  NumberFont = RoundInt(FPlotWidth * 2.857142857 / W20);
  ExponentFont = RoundInt(FPlotWidth * 2.352941176 / W20);
  TitleFont = RoundInt(FPlotWidth * 3.076923077 / W20);
  if (UseMinFont) {
    NumberFont = std::max(NumberFont, MinFont);
    ExponentFont = std::max(ExponentFont, MinFont);
    TitleFont = std::max(TitleFont, MinFont);
  }
  NumberFont = std::max(NumberFont, 1), ExponentFont = std::max(ExponentFont, 1), TitleFont = std::max(TitleFont, 1);
}

TPixelRect TMVGraphic::PlotPixels() const {
  return {UnitToPixelX(FPlotLeft), UnitToPixelY(FPlotBottom + FPlotHeight), UnitToPixelX(FPlotLeft + FPlotWidth),
          UnitToPixelY(FPlotBottom)};
}

double TMVGraphic::TextWidth(int Size, const QString& Text) { return TextExtent(Size, Text).width() / FPerUnitX; }

double TMVGraphic::TextHeight(int Size) { return TextExtent(Size, QStringLiteral("0")).height() / FPerUnitY; }

double TMVGraphic::DigitWidth(int Size) { return TextWidth(Size, QStringLiteral("0")); }

// ===== conversions =====

double TMVGraphic::DataToUnitX(double V) const {
  return FPlotLeft + (XScale.Position(V) - XScale.AxisMin) * XScale.Scale;
}

double TMVGraphic::DataToUnitY(double V) const {
  return FPlotBottom + (YScale.Position(V) - YScale.AxisMin) * YScale.Scale;
}

double TMVGraphic::UnitToDataX(double U) const {
  return XScale.ValueAt(XScale.AxisMin + (U - FPlotLeft) / XScale.Scale);
}

double TMVGraphic::UnitToDataY(double U) const {
  return YScale.ValueAt(YScale.AxisMin + (U - FPlotBottom) / YScale.Scale);
}

int TMVGraphic::UnitToPixelX(double U) const { return FOriginX + RoundPixel(ClampUnit(U, FLimitX) * FPerUnitX); }

int TMVGraphic::UnitToPixelY(double U) const {
  return FOriginY + FPixH - RoundPixel(ClampUnit(U, FLimitY) * FPerUnitY);
}

double TMVGraphic::PixelToUnitX(int P) const { return (P - FOriginX) / FPerUnitX; }

double TMVGraphic::PixelToUnitY(int P) const { return (FPixH - (P - FOriginY)) / FPerUnitY; }

// ===== ranges =====

TAxisRoom TMVGraphic::RoomX(double Length) {
  TAxisRoom R;
  R.Length = Length > 0 ? Length : FPlotWidth;
  R.PixelsPerUnit = FPerUnitX;
  R.Vertical = false;
  R.TextHeight = TextHeight(NumberFont) * FPerUnitY / FPerUnitX;  // the label height along x
  R.DigitWidth = DigitWidth(NumberFont);
  R.MaxIntervals = MaxIntervalsX;
  return R;
}

TAxisRoom TMVGraphic::RoomY(double Length) {
  TAxisRoom R;
  R.Length = Length > 0 ? Length : FPlotHeight;
  R.PixelsPerUnit = FPerUnitY;
  R.Vertical = true;
  R.TextHeight = TextHeight(NumberFont);
  R.DigitWidth = DigitWidth(NumberFont);
  R.MaxIntervals = MaxIntervalsY;
  return R;
}

void TMVGraphic::NiceRange(bool X, double Min, double Max, double Length) {
  const TAxisRoom Room = X ? RoomX(Length) : RoomY(Length);
  TAxisScale& S = X ? XScale : YScale;
  if ((X ? LogX : LogY) && LogRange(Min, Max, Room, S)) return;
  S = (X ? ExactX : ExactY) ? FixedLinearRange(Min, Max, true, 0, 0, Room) : NiceLinearRange(Min, Max, Room);
}

void TMVGraphic::RangeFromDataX(std::span<const float> Values, double Length) {
  double Min = 0, Max = 0;
  ListExtent(Values.data(), Values.size(), Min, Max);
  NiceRange(true, Min, Max, Length);
}

void TMVGraphic::RangeFromDataX(std::span<const double> Values, double Length) {
  double Min = 0, Max = 0;
  ListExtent(Values.data(), Values.size(), Min, Max);
  NiceRange(true, Min, Max, Length);
}

void TMVGraphic::NiceRangeX(double Min, double Max, double Length) { NiceRange(true, Min, Max, Length); }

void TMVGraphic::NiceRangeY(double Min, double Max, double Length) { NiceRange(false, Min, Max, Length); }

void TMVGraphic::FixedRangeX(double Min, double Max, double Length, int Minor, int Intervals, bool AutoIntervals) {
  const TAxisRoom Room = RoomX(Length);
  if (LogX && LogRange(Min, Max, Room, XScale)) return;
  XScale = FixedLinearRange(Min, Max, AutoIntervals, Intervals, Minor, Room);
}

void TMVGraphic::FixedRangeY(double Min, double Max, double Length, int Minor, int Intervals, bool AutoIntervals) {
  const TAxisRoom Room = RoomY(Length);
  if (LogY && LogRange(Min, Max, Room, YScale)) return;
  YScale = FixedLinearRange(Min, Max, AutoIntervals, Intervals, Minor, Room);
}

// ===== lines and text =====

void TMVGraphic::PixelLine(double X0, double Y0, double X1, double Y1) {
  if (ClipOn && !ClipSegment(X0, Y0, X1, Y1, ClipRect)) return;
  const int A = RoundInt(X0), B = RoundInt(Y0), C = RoundInt(X1), D = RoundInt(Y1);
  if (A == C && B == D) return;
  Line(*FCanvas, A, B, C, D);
}

void TMVGraphic::UnitLine(double X0, double Y0, double X1, double Y1) {
  auto PxX = [&](double U) { return static_cast<double>(UnitToPixelX(U)); };
  auto PxY = [&](double U) { return static_cast<double>(UnitToPixelY(U)); };
  if (!FDash || FDash->Solid()) {
    PixelLine(PxX(X0), PxY(Y0), PxX(X1), PxY(Y1));
    return;
  }
  // Dash lengths are measured in unit coordinates with one horizontal pixel as the unit.
  const double Cx0 = std::clamp(X0, -FLimitX, FLimitX), Cy0 = std::clamp(Y0, -FLimitY, FLimitY);
  const double Cx1 = std::clamp(X1, -FLimitX, FLimitX), Cy1 = std::clamp(Y1, -FLimitY, FLimitY);
  const double Length = std::hypot(Cx1 - Cx0, Cy1 - Cy0) * FPerUnitX;
  FDash->Walk(Length, [&](double T0, double T1) {
    PixelLine(PxX(Cx0 + (Cx1 - Cx0) * T0), PxY(Cy0 + (Cy1 - Cy0) * T0), PxX(Cx0 + (Cx1 - Cx0) * T1),
              PxY(Cy0 + (Cy1 - Cy0) * T1));
  });
}

void TMVGraphic::MoveTo(double X, double Y) {
  FPenX = X, FPenY = Y;
  FDash = std::make_unique<TDashWalker>(DashPattern);
  FCanvas->MoveTo(UnitToPixelX(X), UnitToPixelY(Y));
}

void TMVGraphic::LineTo(double X, double Y) {
  if (!FDash) FDash = std::make_unique<TDashWalker>(DashPattern);
  UnitLine(FPenX, FPenY, X, Y);
  FPenX = X, FPenY = Y;
  FCanvas->MoveTo(UnitToPixelX(X), UnitToPixelY(Y));
}

void TMVGraphic::ColouredLineTo(double X, double Y, TColorRef Colour, int Width) {
  const TCanvasState Keep(*FCanvas);
  SetSolidPen(*FCanvas, Colour, std::max(1, Width));
  PixelLine(UnitToPixelX(FPenX), UnitToPixelY(FPenY), UnitToPixelX(X), UnitToPixelY(Y));
  FPenX = X, FPenY = Y;
}

void TMVGraphic::TextAt(double X, double Y, const QString& Text, int Size, int Angle, TColorRef Colour) {
  const TCanvasState Keep(*FCanvas);
  int PrintSize = Size;
  // Rotated text on paper has always been a quarter larger. (The canvas already sizes points by
  // the device's resolution, which the rest of the old factor, printer/screen dpi, stood for.)
  if (Angle != 0 && FOnPrinter) PrintSize = RoundInt(Size * 1.25);
  const QSize Extent = TextExtent(PrintSize, Text);
  const int Px = UnitToPixelX(X), Py = UnitToPixelY(Y);
  // The canvas places the (rotated) text cell's top-left corner; ours is the bottom-left one.
  const double Rad = Angle * M_PI / 180.0;
  const int Left = Px - RoundInt(Extent.height() * std::sin(Rad));
  const int Top = Py - RoundInt(Extent.height() * std::cos(Rad));
  SetTextFont(*FCanvas, PrintSize, Colour, Angle);
  FCanvas->BkMode = bkTransparent;
  FCanvas->TextOut(Left, Top, Text);
}

// ===== axes =====

namespace {

struct TLabel {
  double Pos;  // unit coordinate along the axis
  QString Text;
};

std::vector<TLabel> Labels(const TAxisScale& S, const std::vector<TTick>& Ticks, double Start, int& Exponent) {
  std::vector<double> Values;
  std::vector<double> Pos;
  for (const TTick& T : Ticks) {
    if (!T.Labelled) continue;
    Values.push_back(T.Value);
    Pos.push_back(Start + (T.Position - S.AxisMin) * S.Scale);
  }
  Exponent =
      S.IsLog ? ExponentFactor(S.ValueAt(S.AxisMin), S.ValueAt(S.AxisMax)) : ExponentFactor(S.AxisMin, S.AxisMax);
  const std::vector<QString> Texts = LabelTexts(Values, Exponent, S.IsLog);
  std::vector<TLabel> Out;
  for (std::size_t I = 0; I < Texts.size(); ++I) Out.push_back({Pos[I], Texts[I]});
  return Out;
}

double TickLength(TTickKind Kind, double Unit, const int Factors[3]) { return Unit * 0.004 * Factors[Kind]; }

}  // namespace

// " * 10" and the raised exponent as one block with its top at Top; returns the block's height.
int TMVGraphic::DrawExponent(int Left, int Top, int Exponent, bool AlignRight) {
  const QString Times = QStringLiteral(" * 10");
  const QString Power = QString::number(Exponent);
  const QSize A = TextExtent(NumberFont, Times), B = TextExtent(ExponentFont, Power);
  // The exponent's bottom lies half a line above the bottom of " * 10".
  const int Raise = std::max(0, B.height() - A.height() / 2);
  if (Exponent != 0) {
    const int X = AlignRight ? Left - A.width() - B.width() : Left;
    DrawLabel(X, Top + Raise, Times, NumberFont, 0);
    DrawLabel(X + A.width(), Top + Raise + A.height() / 2 - B.height(), Power, ExponentFont, 0);
  }
  return Raise + A.height();
}

void TMVGraphic::DrawXAxis(const QString& Title, int Placement) {
  const TCanvasState Keep(*FCanvas);
  const bool Top = Placement == XAxisTop;
  const double Y0 = Top ? FPlotBottom + FPlotHeight : FPlotBottom;
  const double Out = Top ? 1 : -1;  // ticks and labels point away from the plotting area
  const TPixelRect P = PlotPixels();
  const int AxisPy = UnitToPixelY(Y0);
  SetSolidPen(*FCanvas, 0, 1);
  Line(*FCanvas, P.Left, AxisPy, P.Right + 1, AxisPy);

  static const int Factors[3] = {2, 4, 6};
  const std::vector<TTick> Ticks = AxisTicks(XScale, FPerUnitX);
  for (const TTick& T : Ticks) {
    const double X = FPlotLeft + (T.Position - XScale.AxisMin) * XScale.Scale;
    const int Px = UnitToPixelX(X);
    Line(*FCanvas, Px, AxisPy, Px, UnitToPixelY(Y0 + Out * TickLength(T.Kind, FPlotHeight, Factors)));
  }

  // Labels centred on their ticks, 1.2 major tick lengths away from the axis.
  const double Gap = 1.2 * TickLength(TickMajor, FPlotHeight, Factors);
  const int LabelPy = UnitToPixelY(Y0 + Out * Gap);
  int Exponent = 0;
  int PrevRight = INT_MIN, LabelHeight = TextExtent(NumberFont, QStringLiteral("0")).height();
  for (const TLabel& L : Labels(XScale, Ticks, FPlotLeft, Exponent)) {
    const QSize E = TextExtent(NumberFont, L.Text);
    const int Left = UnitToPixelX(L.Pos) - E.width() / 2;
    if (Left < PrevRight + 8) continue;
    DrawLabel(Left, Top ? LabelPy - E.height() : LabelPy, L.Text, NumberFont, 0);
    PrevRight = Left + E.width();
  }

  // Title and exponent factor in a row beyond the labels; the title ends five title characters
  // before the axis end, leaving the corner to the factor.
  const int RowTop =
      Top ? LabelPy - LabelHeight - TextExtent(TitleFont, QStringLiteral("0")).height() : LabelPy + LabelHeight;
  if (!Title.isEmpty()) {
    const QSize E = TextExtent(TitleFont, Title);
    const int Right = P.Right - 5 * TextExtent(TitleFont, QStringLiteral("0")).width();
    DrawLabel(std::max(FOriginX + 2, Right - E.width()), RowTop, Title, TitleFont, TitleColor);
  }
  if (Exponent != 0) DrawExponent(P.Right, RowTop, Exponent, true);
}

void TMVGraphic::DrawYAxis(const QString& Title, int Side, int TitleMode) {
  const TCanvasState Keep(*FCanvas);
  const bool Left = Side == YAxisLeft;
  const double X0 = Left ? FPlotLeft : FPlotLeft + FPlotWidth;
  const double Out = Left ? -1 : 1;
  const TPixelRect P = PlotPixels();
  const int AxisPx = UnitToPixelX(X0);
  SetSolidPen(*FCanvas, 0, 1);
  Line(*FCanvas, AxisPx, P.Bottom, AxisPx, P.Top - 1);

  static const int Factors[3] = {1, 2, 4};
  const std::vector<TTick> Ticks = AxisTicks(YScale, FPerUnitY);
  for (const TTick& T : Ticks) {
    const int Py = UnitToPixelY(FPlotBottom + (T.Position - YScale.AxisMin) * YScale.Scale);
    Line(*FCanvas, AxisPx, Py, UnitToPixelX(X0 + Out * TickLength(T.Kind, FPlotWidth, Factors)), Py);
  }

  // Labels right-aligned (left axis) 1.2 major tick lengths from the axis, centred on the ticks;
  // going up, a label needs 8 pixels of room above the previous one.
  const int LabelPx = UnitToPixelX(X0 + Out * 1.2 * TickLength(TickMajor, FPlotWidth, Factors));
  int Exponent = 0;
  int PrevTop = INT_MAX, Outer = LabelPx, TopLabelPy = P.Top;
  bool Any = false;
  for (const TLabel& L : Labels(YScale, Ticks, FPlotBottom, Exponent)) {
    const QSize E = TextExtent(NumberFont, L.Text);
    const int Py = UnitToPixelY(L.Pos);
    const int TopPy = Py - E.height() / 2;
    if (TopPy + E.height() > PrevTop - 8) continue;
    const int X = Left ? LabelPx - E.width() : LabelPx;
    DrawLabel(X, TopPy, L.Text, NumberFont, 0);
    PrevTop = TopPy;
    Outer = Left ? std::min(Outer, X) : std::max(Outer, X + E.width());
    TopLabelPy = Py;
    Any = true;
  }
  if (!Any) TopLabelPy = P.Top;

  if (!Title.isEmpty()) {
    const QSize E = TextExtent(TitleFont, Title);
    const int Space = TextExtent(TitleFont, QStringLiteral(" ")).width();
    int X = Left ? Outer - Space - E.width() : Outer + Space;
    const bool Fits = Left ? X >= FOriginX + 2 : X + E.width() <= FOriginX + FPixW - 2;
    if (TitleMode == 2 || (TitleMode == 0 && !Fits)) {
      // Rotated along the axis, centred on it, beyond the labels.
      const int Cy = (P.Top + P.Bottom) / 2;
      const int Bx = Left ? Outer - Space : Outer + Space + E.height();
      TextAt(PixelToUnitX(Bx), PixelToUnitY(Cy + E.width() / 2), Title, TitleFont, 90, TitleColor);
    } else {
      if (!Fits) X = Left ? FOriginX + 2 : FOriginX + FPixW - 2 - E.width();
      DrawLabel(X, TopLabelPy - E.height() / 2, Title, TitleFont, TitleColor);
    }
  }
  if (Exponent != 0) {
    // Above the top of the axis, reaching over the plotting area (the labels are on the other
    // side); kept inside the drawing area.
    const int Height = DrawExponent(0, 0, 0, false);  // measures only
    DrawExponent(AxisPx, std::max(FOriginY, P.Top - 3 - Height), Exponent, !Left);
  }
}

// ===== grid and frame =====

void TMVGraphic::DrawGrid() {
  if (GridMode > 4) return;
  const TCanvasState Keep(*FCanvas);
  SetSolidPen(*FCanvas, GridColor, std::max(1, GridWidth));
  const TPixelRect P = PlotPixels();
  struct TLine {
    int Pixel;
    double Unit;
    TTickKind Kind;
  };
  auto Inner = [&](const TAxisScale& S, bool X) {
    std::vector<TLine> Out;
    for (const TTick& T : AxisTicks(S, X ? FPerUnitX : FPerUnitY)) {
      const double U =
          X ? FPlotLeft + (T.Position - S.AxisMin) * S.Scale : FPlotBottom + (T.Position - S.AxisMin) * S.Scale;
      const int Px = X ? UnitToPixelX(U) : UnitToPixelY(U);
      if (X ? (Px > P.Left && Px < P.Right) : (Px > P.Top && Px < P.Bottom)) Out.push_back({Px, U, T.Kind});
    }
    return Out;
  };
  const std::vector<TLine> Xs = Inner(XScale, true), Ys = Inner(YScale, false);

  if (GridMode <= 1) {
    // Lines between the edges, which belong to axes and frame: rows Bottom−1 … Top+1 and
    // columns Left+1 … Right−1 (a line leaves out its end pixel).
    const bool SavedClip = ClipOn;
    ClipOn = false;
    for (const TLine& L : Xs) {
      if (L.Kind != TickMajor) continue;
      FDash = std::make_unique<TDashWalker>(GridMode);
      UnitLine(L.Unit, PixelToUnitY(P.Bottom - 1), L.Unit, PixelToUnitY(P.Top));
    }
    for (const TLine& L : Ys) {
      if (L.Kind != TickMajor) continue;
      FDash = std::make_unique<TDashWalker>(GridMode);
      UnitLine(PixelToUnitX(P.Left + 1), L.Unit, PixelToUnitX(P.Right), L.Unit);
    }
    FDash.reset();
    ClipOn = SavedClip;
    return;
  }

  for (const TLine& X : Xs) {
    for (const TLine& Y : Ys) {
      const bool BothMajor = X.Kind == TickMajor && Y.Kind == TickMajor;
      if (BothMajor && (GridMode == 2 || GridMode == 3)) {
        SetSolidPen(*FCanvas, GridColor, std::max(1, GridWidth));
        Line(*FCanvas, X.Pixel - 2, Y.Pixel, X.Pixel + 3, Y.Pixel);
        Line(*FCanvas, X.Pixel, Y.Pixel - 2, X.Pixel, Y.Pixel + 3);
      } else if ((GridMode == 2 && X.Kind != TickMinor && Y.Kind != TickMinor) || GridMode == 4) {
        Dot(*FCanvas, X.Pixel, Y.Pixel, GridColor, GridWidth);
      }
    }
  }
}

void TMVGraphic::DrawPlotFrame(int Width) {
  if (Width <= 0) return;
  const TCanvasState Keep(*FCanvas);
  SetSolidPen(*FCanvas, 0, Width);
  const TPixelRect P = PlotPixels();
  // The right edge one pixel further out, clear of the last curve column.
  FCanvas->MoveTo(P.Left, P.Bottom);
  FCanvas->LineTo(P.Left, P.Top);
  FCanvas->LineTo(P.Right + 1, P.Top);
  FCanvas->LineTo(P.Right + 1, P.Bottom);
  FCanvas->LineTo(P.Left, P.Bottom);
}

// ===== curves =====

namespace {

// Whether the x values never decrease (and are all numbers).
template <class T>
bool Ordered(std::span<const T> Xs, std::size_t First, std::size_t Last) {
  return NonDecreasing(Xs.data() + First, Last - First + 1);
}

}  // namespace

template <class T>
void TMVGraphic::DrawCurveOf(std::span<const T> Xs, std::span<const T> Ys, int From, int To) {
  const std::size_t Count = std::min(Xs.size(), Ys.size());
  if (Count < 2) return;
  std::size_t First = 0, Last = Count - 1;
  if (From != 0 || To != 0) {
    First = static_cast<std::size_t>(std::clamp<long long>(From, 0, static_cast<long long>(Count) - 1));
    Last = static_cast<std::size_t>(std::clamp<long long>(To, 0, static_cast<long long>(Count) - 1));
  }
  if (Last <= First) return;

  if (ClipCurves) {
    ClipRect = PlotPixels();
    ClipOn = true;
  }

  // The same arithmetic as DataToUnitX/Y and UnitToPixelX/Y, with linear axes inline.
  const bool LinearX = !XScale.IsLog, LinearY = !YScale.IsLog;
  auto UnitX = [&](double V) { return LinearX ? FPlotLeft + (V - XScale.AxisMin) * XScale.Scale : DataToUnitX(V); };
  auto UnitY = [&](double V) { return LinearY ? FPlotBottom + (V - YScale.AxisMin) * YScale.Scale : DataToUnitY(V); };

  if (DashPattern > 0) {
    MoveTo(UnitX(Xs[First]), UnitY(Ys[First]));
    for (std::size_t I = First + 1; I <= Last; ++I) LineTo(UnitX(Xs[I]), UnitY(Ys[I]));
  } else {
    const TPixelRect Clip = ClipOn ? ClipRect : TPixelRect{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    TCanvas& C = *FCanvas;
    const bool Wide = C.Pen.Width > 1;  // wide lines reach their end point
    auto Segment = [&](int X0, int Y0, int X1, int Y1) { PixelLine(X0, Y0, X1, Y1); };
    auto Stroke = [&](int X, int Top, int Bottom) { Line(C, X, Top, X, Wide ? Bottom : Bottom + 1); };
    auto PxOf = [&](T V) { return UnitToPixelX(UnitX(V)); };
    auto PyOf = [&](T V) { return UnitToPixelY(UnitY(V)); };
    // Merging a column's segments gives the same picture only with a solid pen whose overlapping
    // pixels do not combine (copy mode). Time-ordered data on linear axes take the quick way.
    const bool Reduce = ReduceCurves && C.Pen.Mode == pmCopy && C.Pen.Style == psSolid;
    if (Reduce && LinearX && LinearY && XScale.Scale > 0 && YScale.Scale > 0 && Ordered(Xs, First, Last)) {
      ReduceMonotoneColumns(Xs.data(), Ys.data(), First, Last, PxOf, PyOf, Clip, Wide, Segment, Stroke);
    } else {
      TCurveReducer Reducer(Clip, Reduce, Wide);
      for (std::size_t I = First; I <= Last; ++I) Reducer.Add(PxOf(Xs[I]), PyOf(Ys[I]), Segment, Stroke);
      Reducer.Finish(Stroke);
    }
    FPenX = UnitX(Xs[Last]), FPenY = UnitY(Ys[Last]);
  }

  // Afterwards the clip rectangle is the whole area again.
  if (ClipCurves) {
    ClipRect = {FOriginX, FOriginY, FOriginX + FPixW - 1, FOriginY + FPixH - 1};
    ClipOn = false;
  }
}

void TMVGraphic::DrawCurve(std::span<const float> Xs, std::span<const float> Ys, int From, int To) {
  DrawCurveOf<float>(Xs, Ys, From, To);
}

void TMVGraphic::DrawCurve(std::span<const double> Xs, std::span<const double> Ys, int From, int To) {
  DrawCurveOf<double>(Xs, Ys, From, To);
}

}  // namespace zol

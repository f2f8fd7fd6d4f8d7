#include "elements/shapes.h"

#include <QImage>
#include <QPoint>
#include <array>
#include <cmath>

#include "elements/fileaccess.h"
#include "platform/dialogs.h"
#include "platform/wmfplayer.h"

namespace zol {
namespace {

using K = TPropKind;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

constexpr TPropertyDef LineProps[] = {
    {"x", K::IE, "30", nullptr, 0, X},
    {"y", K::IE, "30", nullptr, 0, Y},
    {"L", K::IE, "50"},    // length in pixels
    {"Angle", K::E, "0"},  // radians, clockwise on screen
    {"LeftArrow (0=none)", K::I, "0", nullptr, 302},
    {"RightArrow (0=none)", K::I, "0", nullptr, 302},
};

constexpr TPropertyDef Line2Props[] = {
    {"x1", K::IE, "30", nullptr, 0, X}, {"y1", K::IE, "30", nullptr, 0, Y}, {"x2", K::IE, "50", nullptr, 0, X},
    {"y2", K::IE, "30", nullptr, 0, Y}, {"LeftArrow (0=none)", K::I, "0"},  {"RightArrow (0=none)", K::I, "0"},
};

constexpr TPropertyDef DynLineProps[] = {
    {"x1", K::IE, "100", nullptr, 0, X},
    {"y1", K::IE, "100", nullptr, 0, Y},
    {"x2", K::IE, "100", nullptr, 0, X},
    {"y2", K::IE, "200", nullptr, 0, Y},
    {"Input", K::IN, "-1", "1"},
    {"OnValue", K::F, "5"},
    {"LTypeOff", K::I, "5"},
    {"Style3D (0/1)", K::I, "1"},
};

// RECT and the types that share its rows; BITMAP and WMF ignore the pattern row.
constexpr TPropertyDef RectProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
};

constexpr TPropertyDef BitmapProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
    {"File or Id", K::T, "*.BMP", nullptr, 0, PropNone, TValueButton::File},  // file name or library number
};

constexpr TPropertyDef WMFProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
    {"File", K::T, "*.WMF", nullptr, 0, PropNone, TValueButton::File},
};

constexpr TPropertyDef CircleProps[] = {
    {"xM", K::IE, "50", nullptr, 0, X},
    {"yM", K::IE, "50", nullptr, 0, Y},
    {"r", K::IE, "20"},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
};

// TRIANG and POLYLINE (which ignores the pattern row).
constexpr TPropertyDef TriangleProps[] = {
    {"x1", K::IE, "30", nullptr, 0, X},
    {"y1", K::IE, "30", nullptr, 0, Y},
    {"x2", K::IE, "40", nullptr, 0, X},
    {"y2", K::IE, "30", nullptr, 0, Y},
    {"x3", K::IE, "35", nullptr, 0, X},
    {"y3", K::IE, "40", nullptr, 0, Y},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
};

constexpr TPropertyDef ParallProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"Alpha", K::IE, "0"},
    {"Beta", K::IE, "Pi/2"},  // radians, evaluated unrounded
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
};

constexpr TPropertyDef ArcProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"r1", K::IE, "20"},
    {"r2", K::IE, "30"},
    {"Alpha", K::IE, "0.0"},
    {"Beta", K::IE, "1.57"},  // radians, evaluated unrounded
    {"FillPattern (0=none)", K::IE, "0"},
};

constexpr TPropertyDef LabelProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Size", K::I, "10"},  // points
    {"Font", K::T, "ARIAL", nullptr, 0, PropButtonOnly, TValueButton::Font},
    {"Caption", K::T, "Caption"},
    {"BorderType", K::I, "0", nullptr, 201},
    {"BorderWidth", K::I, "1", nullptr, 201},
};

}  // namespace

const TTypeInfo TLineGraph::Type{.Keyword = "LINE", .Own = LineProps, .CommonInit = {nullptr, "0"}};
const TTypeInfo TLine2Graph::Type{.Keyword = "LINE2", .Own = Line2Props, .CommonInit = {nullptr, "0"}};
const TTypeInfo TDynLineGraph::Type{
    .Keyword = "DYNLINE",
    .Own = DynLineProps,
    .CommonLabels = {"RGBStrokeOn", "RGBStrokeOff", "LTypeOn"},
    .CommonInit = {"10485760", "8421504", "5"},
};
const TTypeInfo TRectGraph::Type{.Keyword = "RECT", .Own = RectProps};
const TTypeInfo TRoundRectGraph::Type{.Keyword = "RRECT", .Own = RectProps};
const TTypeInfo TShadowRectGraph::Type{.Keyword = "SHADRECT", .Own = RectProps};
const TTypeInfo TEllipseGraph::Type{.Keyword = "ELLIPSE", .Own = RectProps};
// Row 3 is the transparency switch: the common LType field, 0 opaque.
const TTypeInfo TBitmapGraph::Type{.Keyword = "BITMAP",
                                   .Own = BitmapProps,
                                   .CommonLabels = {nullptr, nullptr, "Transp"},
                                   .CommonGridDefaults = {nullptr, nullptr, "0"},
                                   .CommonInit = {nullptr, nullptr, "0"}};
const TTypeInfo TWMFGraph::Type{.Keyword = "WMF", .Own = WMFProps};
const TTypeInfo TCircleGraph::Type{.Keyword = "CIRCLE", .Own = CircleProps};
const TTypeInfo TTriangleGraph::Type{.Keyword = "TRIANG", .Own = TriangleProps};
const TTypeInfo TPolyLineGraph::Type{.Keyword = "POLYLINE", .Own = TriangleProps};
const TTypeInfo TParallGraph::Type{.Keyword = "PARALL", .Own = ParallProps};
const TTypeInfo TArcGraph::Type{.Keyword = "ARC", .Own = ArcProps};
const TTypeInfo TLabelGraph::Type{.Keyword = "LABEL", .Own = LabelProps};

// --- shared drawing helpers ------------------------------------------------------------------

namespace {

constexpr int P = CommonPropCount;  // index of the first own property
constexpr long double Pi = 3.14159265358979323846264338327950288L;
constexpr TColorRef Silver = 12632256;
constexpr TColorRef Grey = 8421504;
constexpr TColorRef White = 16777215;

// The value of property Index, or EShapeEvalError when its expression fails.
long double Value(const TGraph& G, int Index) {
  long double Result = 0;
  if (!G.TryEvaluate(Index, Result)) throw EShapeEvalError(G.PropText(Index));
  return Result;
}

int IntValue(const TGraph& G, int Index) { return RoundToInt(Value(G, Index)); }

int Round(long double V) { return RoundToInt(V); }

// Applies the line-type rule of LType to the pen.
void ApplyLineType(TCanvas& C, int T) {
  switch (T) {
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
    default:
      C.Pen.Width = T;
      break;
  }
}

// The second pass of a filled shape: the same figure again with a hatch in the outline colour
// from Origin, gaps transparent; the brush is solid again afterwards.
template <typename DrawFn>
void PatternPass(TCanvas& C, const TGraph& G, int PatternProp, QPoint Origin, DrawFn&& Draw) {
  TBrushStyle Style;
  switch (IntValue(G, PatternProp)) {
    case 1:
      Style = bsBDiagonal;
      break;
    case 2:
      Style = bsFDiagonal;
      break;
    case 3:
      Style = bsCross;
      break;
    case 4:
      Style = bsDiagCross;
      break;
    case 5:
      Style = bsHorizontal;
      break;
    case 6:
      Style = bsVertical;
      break;
    default:
      return;
  }
  C.BrushOrigin = Origin;
  C.Brush.Color = IntValue(G, PropRGBStroke);
  C.Brush.Style = Style;
  C.Brush.HatchBackground = -1;
  Draw();
  C.Brush.Style = bsSolid;
}

// The box of the bottom-left reference from x, y, w, h at Index..Index+3, each rounded first.
TRect RoundedBox(const TGraph& G, int Index) {
  const int X = IntValue(G, Index), Y = IntValue(G, Index + 1), W = IntValue(G, Index + 2), H = IntValue(G, Index + 3);
  return {X, Y - H, X + W, Y};
}

// The same from the rounded sums, as bounds and pictures use it.
TRect SummedBox(const TGraph& G, int Index) {
  const long double X = Value(G, Index), Y = Value(G, Index + 1), W = Value(G, Index + 2), H = Value(G, Index + 3);
  return {Round(X), Round(Y - H), Round(X + W), Round(Y)};
}

// The black diagonal cross-hatch that stands for a picture that cannot be shown.
void DrawPlaceholder(TCanvas& C, const TRect& Box) {
  C.Pen.Color = 0;
  C.Brush.Color = 0;
  C.Brush.Style = bsDiagCross;
  C.Brush.HatchBackground = -1;
  C.Rectangle(Box);
  C.Brush.Style = bsSolid;
}

// A sunken bevel two pixels inside Box: light along bottom and right, grey along top and left.
void DrawBevel(TCanvas& C, const TRect& Box, TColorRef Light) {
  C.Pen.Style = psSolid;
  C.Pen.Width = 2;
  C.Pen.Color = Light;
  C.MoveTo(Box.Left + 2, Box.Bottom - 2);
  C.LineTo(Box.Right - 2, Box.Bottom - 2);
  C.LineTo(Box.Right - 2, Box.Top + 2);
  C.Pen.Color = Grey;
  C.LineTo(Box.Left + 2, Box.Top + 2);
  C.LineTo(Box.Left + 2, Box.Bottom - 2);
}

// The filled arrow head with its tip at Tip, pointing along Angle, n times the unit size.
void DrawArrowHead(TCanvas& C, QPoint Tip, long double Angle, int N) {
  const long double Ux = std::cos(Angle), Uy = std::sin(Angle);
  const long double Vx = -Uy, Vy = Ux;
  const long double L = 9.0L * N, Hw = 3.0L * N;
  const QPoint A(Tip.x() + Round(-L * Ux + Hw * Vx), Tip.y() + Round(-L * Uy + Hw * Vy));
  const QPoint B(Tip.x() + Round(-L * Ux - Hw * Vx), Tip.y() + Round(-L * Uy - Hw * Vy));
  C.Polygon({Tip, A, B});
}

// The line S→E with its arrow heads, after SetupCanvas and a true visibility test.
void DrawArrowLine(TCanvas& C, QPoint S, QPoint E, long double Angle, int LeftArrow, int RightArrow) {
  const TColorRef Fill = C.Brush.Color;
  C.Brush.Style = bsClear;
  C.MoveTo(S.x(), S.y());
  C.LineTo(E.x(), E.y());
  C.Brush.Style = bsSolid;
  C.Brush.Color = Fill;
  C.Pen.Width = 1;
  C.Pen.Color = Fill;
  if (RightArrow > 0) DrawArrowHead(C, E, Angle, RightArrow);
  if (LeftArrow > 0) DrawArrowHead(C, S, Angle + Pi, LeftArrow);
}

// The frame box of a line: its bounds without their 3-pixel margin (no bounds stay none).
TRect LineFrame(const TBounds& Bounds) { return Bounds == NoBounds ? Bounds : Bounds.Inflated(-3, -3); }

// The selection frame around Box.
void FrameBox(TGraph& G, TCanvas& C, const TRect& Box);

}  // namespace

// --- LINE, LINE2, DYNLINE --------------------------------------------------------------------

namespace {
enum { LineX = P, LineY, LineL, LineAngle, LineLeft, LineRight };
enum { L2X1 = P, L2Y1, L2X2, L2Y2, L2Left, L2Right };
enum { DynX1 = P, DynY1, DynX2, DynY2, DynInput, DynOnValue, DynLTypeOff, DynStyle3D };
}  // namespace

void TLineGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const QPoint S(IntValue(*this, LineX), IntValue(*this, LineY));
  const long double L = Value(*this, LineL), A = Value(*this, LineAngle);
  const QPoint E = S + QPoint(Round(L * std::cos(A)), Round(L * std::sin(A)));
  DrawArrowLine(Canvas, S, E, A, static_cast<int>(PropNumber(LineLeft)), static_cast<int>(PropNumber(LineRight)));
}

TBounds TLineGraph::GetBounds() {
  try {
    const long double X = Value(*this, LineX), Y = Value(*this, LineY), L = Value(*this, LineL),
                      A = Value(*this, LineAngle);
    return FinishBounds({Round(X), Round(Y), Round(X + L * std::cos(A)), Round(Y + L * std::sin(A))});
  } catch (const EShapeEvalError&) {
    return LastBounds = NoBounds;
  }
}

void TLineGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, LineFrame(GetBounds())); }

void TLine2Graph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const QPoint S(IntValue(*this, L2X1), IntValue(*this, L2Y1));
  const QPoint E(IntValue(*this, L2X2), IntValue(*this, L2Y2));
  const long double Dx = E.x() - S.x(), Dy = E.y() - S.y();
  long double A;
  if (Dx > 0) {
    A = std::atan(Dy / Dx);
  } else if (Dx < 0) {
    A = std::atan(Dy / Dx) + Pi;
  } else {
    A = Dy < 1 ? -Pi / 2 : Pi / 2;
  }
  DrawArrowLine(Canvas, S, E, A, static_cast<int>(PropNumber(L2Left)), static_cast<int>(PropNumber(L2Right)));
}

TBounds TLine2Graph::GetBounds() {
  try {
    return FinishBounds({IntValue(*this, L2X1), IntValue(*this, L2Y1), IntValue(*this, L2X2), IntValue(*this, L2Y2)});
  } catch (const EShapeEvalError&) {
    return LastBounds = NoBounds;
  }
}

void TLine2Graph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, LineFrame(GetBounds())); }

void TDynLineGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const QString& Input = PropText(DynInput);
  const bool On = Input != QLatin1String("-1") && GetValue(Input) >= PropNumber(DynOnValue);
  const TColorRef Color = IntValue(*this, On ? PropRGBStroke : PropRGBFill);
  const int T = static_cast<int>(PropNumber(On ? int{PropLType} : int{DynLTypeOff}));
  LastLineType = T;
  Canvas.Pen.Style = psSolid;
  Canvas.Pen.Width = 1;
  ApplyLineType(Canvas, T);
  const TColorRef Fill = Canvas.Brush.Color;
  Canvas.Brush.Style = bsClear;
  Canvas.Pen.Color = Color;
  const QPoint P1(IntValue(*this, DynX1), IntValue(*this, DynY1));
  const QPoint P2(IntValue(*this, DynX2), IntValue(*this, DynY2));
  const bool Vertical = P1.x() == P2.x();
  if (PropNumber(DynStyle3D) == 1 && T >= 3 && (Vertical || P1.y() == P2.y())) {
    const int B = T < 6 ? 1 : (T < 10 ? 2 : 3);
    const int Core = T - 2 * B;
    const int K = Core / 2;
    const auto Band = [&](int Shift, TColorRef C) {
      Canvas.Pen.Color = C;
      const QPoint D = Vertical ? QPoint(Shift, 0) : QPoint(0, Shift);
      Canvas.MoveTo(P1.x() + D.x(), P1.y() + D.y());
      Canvas.LineTo(P2.x() + D.x(), P2.y() + D.y());
    };
    const int R = Color & 0xFF, G = (Color >> 8) & 0xFF, Bl = (Color >> 16) & 0xFF;
    const auto Light = [](int V) { return std::min(255, Round(V * 1.4L)); };
    const auto Dark = [](int V) { return Round(V / 1.4L); };
    const TColorRef LightColor = Light(R) | (Light(G) << 8) | (Light(Bl) << 16);
    const TColorRef DarkColor = Dark(R) | (Dark(G) << 8) | (Dark(Bl) << 16);
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    for (int I = 0; I < Core; ++I) Band(I - K, Color);
    for (int I = 1; I <= B; ++I) Band(-K - I, LightColor);
    for (int I = 0; I < B; ++I) Band(Core - K + I, DarkColor);
  } else {
    Canvas.MoveTo(P1.x(), P1.y());
    Canvas.LineTo(P2.x(), P2.y());
  }
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = Fill;
  Canvas.Pen.Width = 1;
  Canvas.Pen.Color = Fill;
}

TBounds TDynLineGraph::GetBounds() {
  try {
    const TRect R =
        TRect{IntValue(*this, DynX1), IntValue(*this, DynY1), IntValue(*this, DynX2), IntValue(*this, DynY2)}
            .Normalized();
    const int T = LastLineType.value_or(LType());
    const int Grow = 3 + (T > 1 ? T / 2 : 0);
    return LastBounds = R.Inflated(Grow, Grow);
  } catch (const EShapeEvalError&) {
    return LastBounds = NoBounds;
  }
}

void TDynLineGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, LineFrame(GetBounds())); }

// --- RECT family, BITMAP, WMF ----------------------------------------------------------------

namespace {
enum { RectX = P, RectY, RectW, RectH, RectPattern, RectFile };
}  // namespace

void TRectGraph::DrawRect(TCanvas& Canvas) {
  const TRect Box = RoundedBox(*this, RectX);
  Canvas.Rectangle(Box);
  PatternPass(Canvas, *this, RectPattern, QPoint(Box.Left, Box.Bottom), [&] { Canvas.Rectangle(Box); });
}

void TRectGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  DrawRect(Canvas);
}

TBounds TRectGraph::GetBounds() {
  try {
    return LastBounds = SummedBox(*this, RectX);
  } catch (const EShapeEvalError&) {
    return LastBounds = NoBounds;
  }
}

void TRectGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TRoundRectGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  const TRect Box = RoundedBox(*this, RectX);
  const auto Draw = [&] { Canvas.RoundRect(Box.Left, Box.Top, Box.Right, Box.Bottom, 20, 20); };
  Draw();
  PatternPass(Canvas, *this, RectPattern, QPoint(Box.Left, Box.Bottom), Draw);
}

void TShadowRectGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  DrawRect(Canvas);
  DrawBevel(Canvas, RoundedBox(*this, RectX), IntValue(*this, PropRGBFill) == Silver ? White : Silver);
}

void TEllipseGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  const TRect Box = RoundedBox(*this, RectX);
  Canvas.Ellipse(Box);
  PatternPass(Canvas, *this, RectPattern, QPoint(Box.Left, Box.Bottom), [&] { Canvas.Ellipse(Box); });
}

void TBitmapGraph::SetLineForm(QString& Text) {
  TRectGraph::SetLineForm(Text);
  QString Name = ResolvedFileName(PropText(RectFile));
  if (!FileExists(Name) && !IsLibraryBitmap(Name)) {
    MessageBox(QStringLiteral("Datei bzw. Bitmap ") + Name + QStringLiteral(" kann nicht geöffnet werden!"));
  }
  SetPropText(RectFile, Name);
}

void TBitmapGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  QString Name = PropText(RectFile);
  const bool Reload = !Owner() || !Owner()->IsSimRunning() || Name != LastLoadedName;
  if (Reload) Name = ResolvedFileName(Name);
  TRect Box;
  try {
    Box = SummedBox(*this, RectX);
  } catch (const EShapeEvalError&) {
    return;  // no box to draw the placeholder in
  }
  bool Ok = true;
  if (Reload && !Picture.LoadFromFile(Name)) {
    Name = BareFileName(Name);
    if (Name != LastLoadedName) {
      int Number = 0;
      Ok = TryToInt(Name, Number) && Owner() && Owner()->LoadLibraryBitmap(Number, &Picture);
    }
  }
  Ok = Ok && !Picture.Empty();
  if (!Ok) {
    DrawPlaceholder(Canvas, Box);
    return;
  }
  Picture.Transparent = LType() != 0;
  if (Picture.Width() == IntValue(*this, RectW) && Picture.Height() == IntValue(*this, RectH)) {
    Canvas.Draw(Box.Left, Box.Top, Picture);
  } else {
    Canvas.StretchDraw(Box, Picture);
  }
  LastLoadedName = Name;
}

void TWMFGraph::SetLineForm(QString& Text) {
  TRectGraph::SetLineForm(Text);
  const QString Name = ResolvedFileName(PropText(RectFile));
  if (!FileExists(Name)) MessageBox(QStringLiteral("Datei ") + Name + QStringLiteral(" kann nicht geöffnet werden!"));
  SetPropText(RectFile, Name);
}

void TWMFGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  const QString Name = ResolvedFileName(PropText(RectFile));
  const TRect Box = SummedBox(*this, RectX);
  // No picture is kept between paints: the file is read and decoded for this paint only.
  TMetafile Picture;
  if (!Picture.LoadFromFile(Name)) {
    DrawPlaceholder(Canvas, Box);
    return;
  }
  Picture.Play(Canvas, Box);
}

// --- CIRCLE, TRIANG, POLYLINE, PARALL, ARC ---------------------------------------------------

namespace {
enum { CircleX = P, CircleY, CircleR, CirclePattern };
enum { TriX1 = P, TriY1, TriX2, TriY2, TriX3, TriY3, TriPattern };
enum { ParX = P, ParY, ParW, ParH, ParAlpha, ParBeta, ParPattern };
enum { ArcX = P, ArcY, ArcR1, ArcR2, ArcAlpha, ArcBeta, ArcPattern };

std::array<QPoint, 3> TrianglePoints(const TGraph& G) {
  return {QPoint(IntValue(G, TriX1), IntValue(G, TriY1)), QPoint(IntValue(G, TriX2), IntValue(G, TriY2)),
          QPoint(IntValue(G, TriX3), IntValue(G, TriY3))};
}

TRect BoxOf(std::span<const QPoint> Points) {
  TRect R{Points[0].x(), Points[0].y(), Points[0].x(), Points[0].y()};
  for (const QPoint& Q : Points) {
    R.Left = std::min(R.Left, Q.x());
    R.Top = std::min(R.Top, Q.y());
    R.Right = std::max(R.Right, Q.x());
    R.Bottom = std::max(R.Bottom, Q.y());
  }
  return R;
}

std::array<QPoint, 4> ParallCorners(const TGraph& G) {
  const QPoint P0(IntValue(G, ParX), IntValue(G, ParY));
  const int W = IntValue(G, ParW), H = IntValue(G, ParH);
  const long double A = Value(G, ParAlpha), B = Value(G, ParBeta);
  const QPoint Side(Round(W * std::cos(A)), -Round(W * std::sin(A)));
  const QPoint Up(Round(H * std::cos(A + B)), -Round(H * std::sin(A + B)));
  return {P0, P0 + Side, P0 + Side + Up, P0 + Up};
}

}  // namespace

void TCircleGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const int X = IntValue(*this, CircleX), Y = IntValue(*this, CircleY);
  const long double R = Value(*this, CircleR);
  const TRect Box{Round(X - R), Round(Y - R), Round(X + R), Round(Y + R)};
  Canvas.Ellipse(Box);
  PatternPass(Canvas, *this, CirclePattern, QPoint(X, Y), [&] { Canvas.Ellipse(Box); });
}

TBounds TCircleGraph::GetBounds() {
  try {
    const long double X = Value(*this, CircleX), Y = Value(*this, CircleY), R = Value(*this, CircleR);
    return LastBounds = TRect{Round(X - R), Round(Y - R), Round(X + R), Round(Y + R)};
  } catch (const EShapeEvalError&) {
    return LastBounds = NoBounds;
  }
}

void TCircleGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TTriangleGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const std::array<QPoint, 3> Points = TrianglePoints(*this);
  Canvas.Polygon(Points);
  PatternPass(Canvas, *this, TriPattern, Points[0], [&] { Canvas.Polygon(Points); });
}

TBounds TTriangleGraph::GetBounds() {
  try {
    return LastBounds = BoxOf(TrianglePoints(*this));
  } catch (const EShapeEvalError&) {
    return LastBounds = NoBounds;
  }
}

void TTriangleGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TPolyLineGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  Canvas.Polyline(TrianglePoints(*this));
}

void TParallGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const std::array<QPoint, 4> Corners = ParallCorners(*this);
  Canvas.Polygon(Corners);
  PatternPass(Canvas, *this, ParPattern, Corners[0], [&] { Canvas.Polygon(Corners); });
}

// An evaluation error is not caught here: it reaches the caller.
TBounds TParallGraph::GetBounds() { return LastBounds = BoxOf(ParallCorners(*this)); }

void TParallGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TArcGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const QPoint C(IntValue(*this, ArcX), IntValue(*this, ArcY));
  const int R1 = IntValue(*this, ArcR1), R2 = IntValue(*this, ArcR2);
  const long double A = Value(*this, ArcAlpha), B = Value(*this, ArcBeta);
  const auto Q = [&](int R, long double Angle) {
    return QPoint(C.x() + Round(R * std::cos(Angle)), C.y() - Round(R * std::sin(Angle)));
  };
  std::array<QPoint, 204> Points;
  std::size_t N = 0;
  Points[N++] = Q(R1, A);
  for (int I = 1; I <= 100; ++I) Points[N++] = Q(R1, A + I * (B - A) * 0.01L);
  Points[N++] = Q(R1, B);
  Points[N++] = Q(R2, B);
  for (int I = 1; I <= 100; ++I) Points[N++] = Q(R2, B - I * (B - A) * 0.01L);
  Points[N++] = Q(R2, A);
  Canvas.Polygon(Points);
  PatternPass(Canvas, *this, ArcPattern, C, [&] { Canvas.Polygon(Points); });
}

// An evaluation error is not caught here: it reaches the caller.
TBounds TArcGraph::GetBounds() {
  const int X = IntValue(*this, ArcX), Y = IntValue(*this, ArcY), R = IntValue(*this, ArcR2);
  return LastBounds = TRect{X - R, Y - R, X + R, Y + R};
}

void TArcGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- LABEL -----------------------------------------------------------------------------------

namespace {
enum { LabelX = P, LabelY, LabelSize, LabelFont, LabelCaption, LabelBorderType, LabelBorderWidth };

// Sets the label's font on C and answers its text box.
TRect LabelTextBox(const TGraph& G, TCanvas& C) {
  C.Font.Name = G.PropText(LabelFont);
  C.Font.Size = IntValue(G, LabelSize);
  C.Font.Style = 0;
  C.Font.Orientation = 0;
  const QString& Caption = G.PropText(LabelCaption);
  const long double X = Value(G, LabelX), Y = Value(G, LabelY);
  const int W = C.TextWidth(Caption), H = C.TextHeight(Caption);
  return {Round(X), Round(Y - H), Round(X + W), Round(Y)};
}
}  // namespace

void TLabelGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  Canvas.BkMode = bkTransparent;
  const TRect Text = LabelTextBox(*this, Canvas);
  const int Type = static_cast<int>(PropNumber(LabelBorderType));
  const int Width = static_cast<int>(PropNumber(LabelBorderWidth));
  Canvas.Pen.Width = Width;
  const int Grow = (Type == 3 || Type == 4) ? 2 * Width + 4 : 2 * Width + 2;
  const TRect Border = Text.Inflated(Grow, Grow);
  switch (Type) {
    case 1:
      Canvas.Brush.Style = bsClear;
      Canvas.Pen.Color = IntValue(*this, PropRGBStroke);
      Canvas.Rectangle(Border);
      break;
    case 2:
      Canvas.Rectangle(Border);
      break;
    case 3:
      Canvas.Brush.Style = bsClear;
      Canvas.Pen.Color = 0;
      Canvas.Rectangle(Border);
      DrawBevel(Canvas, Border, Silver);
      break;
    case 4:
      Canvas.Pen.Color = 0;
      Canvas.Rectangle(Border);
      DrawBevel(Canvas, Border, IntValue(*this, PropRGBFill) == Silver ? White : Silver);
      break;
    default:
      break;
  }
  Canvas.TextOut(Text.Left, Text.Top, PropText(LabelCaption));
}

// An evaluation error is not caught here: it reaches the caller.
TBounds TLabelGraph::GetBounds() {
  QImage Scratch(1, 1, QImage::Format_RGB32);
  TCanvas Measure(&Scratch);
  const TRect Text = LabelTextBox(*this, Measure);
  const int Type = static_cast<int>(PropNumber(LabelBorderType));
  const int Width = static_cast<int>(PropNumber(LabelBorderWidth));
  const int Grow = (Type == 3 || Type == 4) ? 2 * Width + 2 : 2 * (Width - 1);
  return LastBounds = Text.Inflated(Grow, Grow);
}

void TLabelGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

namespace {
void FrameBox(TGraph& G, TCanvas& C, const TRect& Box) {
  G.FrameRect = Box;
  G.PaintFrame(C);
}
}  // namespace

}  // namespace zol

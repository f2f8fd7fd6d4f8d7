/*
 * Holds the property rows and type descriptions of the static shape elements, and how each one
 * draws, reports its bounds and frames its selection: lines, rectangles and their variants,
 * bitmap, metafile, circle, triangle, polyline, parallelogram, arc and label. Each constexpr
 * property table feeds one TTypeInfo. Compile-time PropIndex constants turn row labels into
 * indices, and the draw and bounds code reads those rows through IntValue, RealValue, PropNumber
 * and PropText. Drawing always passes SetupCanvas and IsConditionMet before painting, and most
 * filled shapes repeat their outline through PatternPass. Most GetBounds wrap their work in
 * BoundsOrNone, while ARC, PARALL and LABEL assign LastBounds directly and let evaluation errors
 * through.
 */
#include "elements/shapes.h"

#include <QImage>
#include <QPoint>
#include <array>
#include <cmath>

#include "elements/drawing.h"
#include "elements/fileaccess.h"
#include "platform/dialogs.h"
#include "platform/wmfplayer.h"

namespace zol {
namespace {

using K = TPropKind;
// Short names for the position markers placed in the sixth field of every row that holds an x or y
// coordinate.
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// LINE is a start point plus length and angle. DrawElement adds (L·cos Angle, L·sin Angle) to the
// start without flipping y, so Angle 0 points right and Pi/2 points down.
constexpr TPropertyDef LineProps[] = {
    {"x", K::IE, "30", nullptr, 0, X},
    {"y", K::IE, "30", nullptr, 0, Y},
    {"L", K::IE, "50"},    // length in pixels
    {"Angle", K::E, "0"},  // radians, clockwise on screen
    {"LeftArrow (0=none)", K::I, "0", nullptr, 302},
    {"RightArrow (0=none)", K::I, "0", nullptr, 302},
};

// LINE2 is given by both end points; DrawElement derives the arrow angle from them.
constexpr TPropertyDef Line2Props[] = {
    {"x1", K::IE, "30", nullptr, 0, X}, {"y1", K::IE, "30", nullptr, 0, Y}, {"x2", K::IE, "50", nullptr, 0, X},
    {"y2", K::IE, "30", nullptr, 0, Y}, {"LeftArrow (0=none)", K::I, "0"},  {"RightArrow (0=none)", K::I, "0"},
};

// An Input of exactly "-1" keeps the line off without evaluating anything. Otherwise the line is
// on while the value is at least OnValue. LTypeOff is the line type used while off.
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

// Repeats RECT's first five rows so the RECT indices apply; the static_asserts below check x and
// w. The sixth row holds a file name or a library number.
constexpr TPropertyDef BitmapProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
    {"File or Id", K::T, "*.BMP", nullptr, 0, PropNone, TValueButton::File},  // file name or library number
};

// Same layout as BITMAP, with the sixth row holding the metafile name.
constexpr TPropertyDef WMFProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
    {"File", K::T, "*.WMF", nullptr, 0, PropNone, TValueButton::File},
};

// Centre and radius; DrawElement builds the box centre ± r.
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

// Corner (x, y), one side of length w at angle Alpha, and the other of length h at Alpha + Beta,
// counter-clockwise on screen. The default Beta Pi/2 gives a rectangle.
constexpr TPropertyDef ParallProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"Alpha", K::IE, "0"},
    {"Beta", K::IE, "Pi/2"},  // radians, evaluated unrounded
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
};

// A ring sector about (x, y) between radii r1 and r2, swept from Alpha to Beta counter-clockwise.
constexpr TPropertyDef ArcProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"r1", K::IE, "20"},
    {"r2", K::IE, "30"},
    {"Alpha", K::IE, "0.0"},
    {"Beta", K::IE, "1.57"},  // radians, evaluated unrounded
    {"FillPattern (0=none)", K::IE, "0"},
};

// (x, y) is the bottom-left corner of the text box, since LabelTextBox places the top at y minus
// the text height.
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
// The three common rows become stroke-on colour, stroke-off colour and on-line type. DrawElement
// reads them as PropRGBStroke, PropRGBFill and PropLType.
const TTypeInfo TDynLineGraph::Type{
    .Keyword = "DYNLINE",
    .Own = DynLineProps,
    .CommonLabels = {"RGBStrokeOn", "RGBStrokeOff", "LTypeOn"},
    .CommonInit = {"10485760", "8421504", "5"},
};
// These four types share RectProps, so every Rect* index below holds for all of them.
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
// POLYLINE reuses the triangle rows; its DrawElement never reads the pattern row.
const TTypeInfo TPolyLineGraph::Type{.Keyword = "POLYLINE", .Own = TriangleProps};
const TTypeInfo TParallGraph::Type{.Keyword = "PARALL", .Own = ParallProps};
const TTypeInfo TArcGraph::Type{.Keyword = "ARC", .Own = ArcProps};
const TTypeInfo TLabelGraph::Type{.Keyword = "LABEL", .Own = LabelProps};

// --- helpers of the shapes ---------------------------------------------------------------------

namespace {

// The line S→E with its arrow heads, after SetupCanvas and a true visibility test.
void DrawArrowLine(TCanvas& C, QPoint S, QPoint E, long double Angle, int LeftArrow, int RightArrow) {
  // The line itself is drawn with a clear brush. The brush colour that SetupCanvas left then
  // becomes both pen and brush, so the arrow heads are solid in the fill colour.
  const TColorRef Fill = C.Brush.Color;
  C.Brush.Style = bsClear;
  C.MoveTo(S.x(), S.y());
  C.LineTo(E.x(), E.y());
  C.Brush.Style = bsSolid;
  C.Brush.Color = Fill;
  C.Pen.Width = 1;
  C.Pen.Color = Fill;
  // The right head sits at E pointing along Angle. The left head sits at S turned by Pi, so it
  // points back away from the line.
  if (RightArrow > 0) DrawArrowHead(C, E, Angle, RightArrow);
  if (LeftArrow > 0) DrawArrowHead(C, S, Angle + Pi, LeftArrow);
}

// The frame box of a line: its bounds without their 3-pixel margin (no bounds stay none).
TRect LineFrame(const TBounds& Bounds) { return Bounds == NoBounds ? Bounds : Bounds.Inflated(-3, -3); }

}  // namespace

// --- LINE, LINE2, DYNLINE --------------------------------------------------------------------

namespace {
// Indices are found by label at compile time, so these constants follow any reordering of the
// tables.
constexpr int LineX = PropIndex(LineProps, "x"), LineY = PropIndex(LineProps, "y"), LineL = PropIndex(LineProps, "L"),
              LineAngle = PropIndex(LineProps, "Angle"), LineLeft = PropIndex(LineProps, "LeftArrow (0=none)"),
              LineRight = PropIndex(LineProps, "RightArrow (0=none)");
constexpr int L2X1 = PropIndex(Line2Props, "x1"), L2Y1 = PropIndex(Line2Props, "y1"),
              L2X2 = PropIndex(Line2Props, "x2"), L2Y2 = PropIndex(Line2Props, "y2"),
              L2Left = PropIndex(Line2Props, "LeftArrow (0=none)"),
              L2Right = PropIndex(Line2Props, "RightArrow (0=none)");
constexpr int DynX1 = PropIndex(DynLineProps, "x1"), DynY1 = PropIndex(DynLineProps, "y1"),
              DynX2 = PropIndex(DynLineProps, "x2"), DynY2 = PropIndex(DynLineProps, "y2"),
              DynInput = PropIndex(DynLineProps, "Input"), DynOnValue = PropIndex(DynLineProps, "OnValue"),
              DynLTypeOff = PropIndex(DynLineProps, "LTypeOff"), DynStyle3D = PropIndex(DynLineProps, "Style3D (0/1)");
}  // namespace

void TLineGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const QPoint S(IntValue(*this, LineX), IntValue(*this, LineY));
  const long double L = RealValue(*this, LineL), A = RealValue(*this, LineAngle);
  // Only the offset is rounded. Example: S (30,30), L 50, Angle 0 gives E (80,30); Angle Pi/2
  // gives E (30,80).
  const QPoint E = S + QPoint(ToPixel(L * std::cos(A)), ToPixel(L * std::sin(A)));
  // Arrow sizes are truncated to int; zero or negative means no head.
  DrawArrowLine(Canvas, S, E, A, static_cast<int>(PropNumber(LineLeft)), static_cast<int>(PropNumber(LineRight)));
}

TBounds TLineGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    const long double X = RealValue(*this, LineX), Y = RealValue(*this, LineY), L = RealValue(*this, LineL),
                      A = RealValue(*this, LineAngle);
    // The corners go to FinishBounds unordered: Angle Pi puts the right coordinate left of the
    // left one.
    return FinishBounds({ToPixel(X), ToPixel(Y), ToPixel(X + L * std::cos(A)), ToPixel(Y + L * std::sin(A))});
  });
}

// The selection frame is the bounds with the 3-pixel margin taken off each side.
void TLineGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, LineFrame(GetBounds())); }

void TLine2Graph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const QPoint S(IntValue(*this, L2X1), IntValue(*this, L2Y1));
  const QPoint E(IntValue(*this, L2X2), IntValue(*this, L2Y2));
  // Angle of S→E in screen coordinates, with y growing downward. Example: Dx -10, Dy 0 gives
  // atan(0) + Pi = Pi, pointing left.
  const long double Dx = E.x() - S.x(), Dy = E.y() - S.y();
  long double A;
  if (Dx > 0) {
    A = std::atan(Dy / Dx);
  } else if (Dx < 0) {
    A = std::atan(Dy / Dx) + Pi;
  } else {
    // For a vertical line, Dy ≥ 1 points down (Pi/2). Any Dy below 1, including a zero-length
    // line, points up (-Pi/2).
    A = Dy < 1 ? -Pi / 2 : Pi / 2;
  }
  DrawArrowLine(Canvas, S, E, A, static_cast<int>(PropNumber(L2Left)), static_cast<int>(PropNumber(L2Right)));
}

TBounds TLine2Graph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    // The end points as integers; FinishBounds completes the box.
    return FinishBounds({IntValue(*this, L2X1), IntValue(*this, L2Y1), IntValue(*this, L2X2), IntValue(*this, L2Y2)});
  });
}

void TLine2Graph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, LineFrame(GetBounds())); }

void TDynLineGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const QString& Input = PropText(DynInput);
  // Example: OnValue 5 with an input value of 5 counts as on; 4.9 counts as off.
  const bool On = Input != QLatin1String("-1") && GetValue(Input) >= PropNumber(DynOnValue);
  const TColorRef Color = IntValue(*this, On ? PropRGBStroke : PropRGBFill);
  const int T = static_cast<int>(PropNumber(On ? int{PropLType} : int{DynLTypeOff}));
  // Stored so GetBounds can size the selection to the width actually drawn last.
  LastLineType = T;
  // Solid pen of width 1 first, so ApplyLineType starts from a known pen rather than from the
  // previous element's.
  Canvas.Pen.Style = psSolid;
  Canvas.Pen.Width = 1;
  ApplyLineType(Canvas, T);
  // Saved here and restored at the end, so the canvas is left with brush and pen in the fill
  // colour, as DrawArrowLine leaves it.
  const TColorRef Fill = Canvas.Brush.Color;
  Canvas.Brush.Style = bsClear;
  Canvas.Pen.Color = Color;
  const QPoint P1(IntValue(*this, DynX1), IntValue(*this, DynY1));
  const QPoint P2(IntValue(*this, DynX2), IntValue(*this, DynY2));
  const bool Vertical = P1.x() == P2.x();
  // The 3D band look applies only when Style3D is 1, the type is at least 3 and the line is
  // exactly vertical or horizontal. Every other case is one MoveTo/LineTo with the pen
  // ApplyLineType set.
  if (PropNumber(DynStyle3D) == 1 && T >= 3 && (Vertical || P1.y() == P2.y())) {
    // B edge bands per side: 1 for types 3 to 5, 2 for 6 to 9, 3 from 10. Core gets the rest.
    // Example T 8: B 2, Core 4, K 2.
    const int B = T < 6 ? 1 : (T < 10 ? 2 : 3);
    const int Core = T - 2 * B;
    const int K = Core / 2;
    const auto Band = [&](int Shift, TColorRef C) {
      Canvas.Pen.Color = C;
      // Each band is the whole line shifted sideways: in x for a vertical line, in y for a
      // horizontal one. Negative shifts go left or up.
      const QPoint D = Vertical ? QPoint(Shift, 0) : QPoint(0, Shift);
      Canvas.MoveTo(P1.x() + D.x(), P1.y() + D.y());
      Canvas.LineTo(P2.x() + D.x(), P2.y() + D.y());
    };
    // Channels are read with red in the low byte, then green, then blue. Light scales by 1.4
    // capped at 255, Dark divides by 1.4. Example: red 100 gives 140 and 71.4 before ToPixel.
    const int R = Color & 0xFF, G = (Color >> 8) & 0xFF, Bl = (Color >> 16) & 0xFF;
    const auto Light = [](int V) { return std::min(255, ToPixel(V * 1.4L)); };
    const auto Dark = [](int V) { return ToPixel(V / 1.4L); };
    const TColorRef LightColor = Light(R) | (Light(G) << 8) | (Light(Bl) << 16);
    const TColorRef DarkColor = Dark(R) | (Dark(G) << 8) | (Dark(Bl) << 16);
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    // With T 8, core bands lie at shifts -2..1, light bands at -3 and -4, and dark bands at 2 and
    // 3: eight one-pixel lines in all.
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
  return BoundsOrNone(*this, [&] {
    const TRect R =
        TRect{IntValue(*this, DynX1), IntValue(*this, DynY1), IntValue(*this, DynX2), IntValue(*this, DynY2)}
            .Normalized();
    const int T = LastLineType.value_or(LType());
    // Example: type 8 grows the normalized end box by 7 on each side; types 0 and 1 grow it by 3.
    // Before the first paint LastLineType is empty, so LType() decides.
    const int Grow = 3 + (T > 1 ? T / 2 : 0);
    return R.Inflated(Grow, Grow);
  });
}

void TDynLineGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, LineFrame(GetBounds())); }

// --- RECT family, BITMAP, WMF ----------------------------------------------------------------

namespace {
constexpr int RectX = PropIndex(RectProps, "x"), RectW = PropIndex(RectProps, "w"), RectH = PropIndex(RectProps, "h"),
              RectPattern = PropIndex(RectProps, "FillPattern (0=none)");
constexpr int BitmapFile = PropIndex(BitmapProps, "File or Id"), WMFFile = PropIndex(WMFProps, "File");
// RoundedBox and SummedBox read x, y, w, h as four neighbours; BITMAP and WMF share the rows of RECT.
static_assert(RectH == RectX + 3);
static_assert(PropIndex(BitmapProps, "x") == RectX && PropIndex(BitmapProps, "w") == RectW);
static_assert(PropIndex(WMFProps, "x") == RectX && PropIndex(WMFProps, "w") == RectW);
}  // namespace

// The same rectangle is drawn again through PatternPass, with the pattern row and the box's
// bottom-left corner as anchor.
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
  // Bounds come from SummedBox, while drawing uses RoundedBox; both read x, y, w, h starting at
  // RectX.
  return BoundsOrNone(*this, [&] { return SummedBox(*this, RectX); });
}

void TRectGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// The condition is tested before SetupCanvas, so a hidden element leaves the canvas untouched.
// Corners are rounded with a 20 by 20 ellipse.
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
  // The bevel is white on a silver fill and silver on any other fill, so it always differs from a
  // silver fill.
  DrawBevel(Canvas, RoundedBox(*this, RectX), IntValue(*this, PropRGBFill) == clSilver ? clWhite : clSilver);
}

void TEllipseGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  const TRect Box = RoundedBox(*this, RectX);
  Canvas.Ellipse(Box);
  PatternPass(Canvas, *this, RectPattern, QPoint(Box.Left, Box.Bottom), [&] { Canvas.Ellipse(Box); });
}

void TBitmapGraph::SetLineForm(QString& Text) {
  // The base parse runs first so PropText holds the name as read. The resolved name is stored back
  // even when nothing was found; the message only warns.
  TRectGraph::SetLineForm(Text);
  QString Name = ResolvedFileName(PropText(BitmapFile));
  if (!FileExists(Name) && !IsLibraryBitmap(Name)) {
    MessageBox(QStringLiteral("Datei bzw. Bitmap ") + Name + QStringLiteral(" kann nicht geöffnet werden!"));
  }
  SetPropText(BitmapFile, Name);
}

void TBitmapGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  QString Name = PropText(BitmapFile);
  // While the simulation runs and the name is unchanged, nothing is resolved or loaded, and the
  // picture from the previous paint is reused.
  const bool Reload = !Owner() || !Owner()->IsSimRunning() || Name != LastLoadedName;
  if (Reload) Name = ResolvedFileName(Name);
  TRect Box;
  try {
    Box = SummedBox(*this, RectX);
  } catch (const EDrawError&) {
    return;  // no box to draw the placeholder in
  }
  bool Ok = true;
  // When the file does not load, the bare name is tried as a library number, e.g. "17" asks the
  // owner for library bitmap 17. A name equal to LastLoadedName keeps the picture already held. A
  // non-numeric name, or no owner, ends in the placeholder.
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
  // The Transp row (common LType): nonzero draws the picture transparent.
  Picture.Transparent = LType() != 0;
  // A picture exactly w by h is drawn unscaled at the box's top-left; any other size is stretched
  // into the box.
  if (Picture.Width() == IntValue(*this, RectW) && Picture.Height() == IntValue(*this, RectH)) {
    Canvas.Draw(Box.Left, Box.Top, Picture);
  } else {
    Canvas.StretchDraw(Box, Picture);
  }
  // Either the file path or the bare library name; the reload test and the library lookup compare
  // against it.
  LastLoadedName = Name;
}

void TWMFGraph::SetLineForm(QString& Text) {
  TRectGraph::SetLineForm(Text);
  const QString Name = ResolvedFileName(PropText(WMFFile));
  if (!FileExists(Name)) MessageBox(QStringLiteral("Datei ") + Name + QStringLiteral(" kann nicht geöffnet werden!"));
  SetPropText(WMFFile, Name);
}

void TWMFGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  // Resolved anew at every paint, since SetLineForm's stored name may be a file that appears
  // later.
  const QString Name = ResolvedFileName(PropText(WMFFile));
  // An error from SummedBox is not caught here and ends the paint at the caller.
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
constexpr int CircleX = PropIndex(CircleProps, "xM"), CircleY = PropIndex(CircleProps, "yM"),
              CircleR = PropIndex(CircleProps, "r"), CirclePattern = PropIndex(CircleProps, "FillPattern (0=none)");
constexpr int TriX1 = PropIndex(TriangleProps, "x1"), TriY1 = PropIndex(TriangleProps, "y1"),
              TriX2 = PropIndex(TriangleProps, "x2"), TriY2 = PropIndex(TriangleProps, "y2"),
              TriX3 = PropIndex(TriangleProps, "x3"), TriY3 = PropIndex(TriangleProps, "y3"),
              TriPattern = PropIndex(TriangleProps, "FillPattern (0=none)");
constexpr int ParX = PropIndex(ParallProps, "x"), ParY = PropIndex(ParallProps, "y"),
              ParW = PropIndex(ParallProps, "w"), ParH = PropIndex(ParallProps, "h"),
              ParAlpha = PropIndex(ParallProps, "Alpha"), ParBeta = PropIndex(ParallProps, "Beta"),
              ParPattern = PropIndex(ParallProps, "FillPattern (0=none)");
constexpr int ArcX = PropIndex(ArcProps, "x"), ArcY = PropIndex(ArcProps, "y"), ArcR1 = PropIndex(ArcProps, "r1"),
              ArcR2 = PropIndex(ArcProps, "r2"), ArcAlpha = PropIndex(ArcProps, "Alpha"),
              ArcBeta = PropIndex(ArcProps, "Beta"), ArcPattern = PropIndex(ArcProps, "FillPattern (0=none)");

// Shared by triangle drawing, triangle bounds and POLYLINE.
std::array<QPoint, 3> TrianglePoints(const TGraph& G) {
  return {QPoint(IntValue(G, TriX1), IntValue(G, TriY1)), QPoint(IntValue(G, TriX2), IntValue(G, TriY2)),
          QPoint(IntValue(G, TriX3), IntValue(G, TriY3))};
}

// Needs at least one point, since Points[0] seeds the box; the callers pass three or four.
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

// Whether the pixel of V stays the same for any value within ArcMargin of it.
constexpr double ArcMargin = 1e-6;
// Example: 2.3 is 0.2 from the half and counts as clear; 2.4999999 is 1e-7 from it and is not.
bool ClearOfHalf(double V) { return std::fabs(V - std::floor(V) - 0.5) > ArcMargin; }

// The point at Angle (radians, counter-clockwise) on the circle of radius R about C, each
// coordinate rounded from the long-double R·cos and R·sin. Those cost ten times their double
// counterparts; for |Angle| ≤ 1024 and |R| ≤ 2^20 the double value is within 1.2e-7 of the
// long-double one, so where it lies further than ArcMargin from a half-integer both round to the
// same pixel. Only near a half-integer (and for other arguments) is the long-double value needed.
QPoint ArcPoint(QPoint C, int R, long double Angle) {
  constexpr int MaxRadius = 1 << 20;
  if (std::fabs(Angle) <= 1024 && R >= -MaxRadius && R <= MaxRadius) {
    const double A = static_cast<double>(Angle);
    const double X = R * std::cos(A), Y = R * std::sin(A);
    const int Px = ClearOfHalf(X) ? static_cast<int>(std::lround(X)) : ToPixel(R * std::cos(Angle));
    const int Py = ClearOfHalf(Y) ? static_cast<int>(std::lround(Y)) : ToPixel(R * std::sin(Angle));
    // Screen y is flipped so positive angles turn upward. Example: C (100,100), R 20, Angle Pi/2
    // gives (100,80).
    return QPoint(C.x() + Px, C.y() - Py);
  }
  // Outside the checked ranges the long-double path is used without the double shortcut.
  return QPoint(C.x() + ToPixel(R * std::cos(Angle)), C.y() - ToPixel(R * std::sin(Angle)));
}

std::array<QPoint, 4> ParallCorners(const TGraph& G) {
  const QPoint P0(IntValue(G, ParX), IntValue(G, ParY));
  const int W = IntValue(G, ParW), H = IntValue(G, ParH);
  const long double A = RealValue(G, ParAlpha), B = RealValue(G, ParBeta);
  // y is negated, so angles run counter-clockwise on screen, unlike LINE. Example: x 40, y 60, w
  // 50, h 30, Alpha 0, Beta Pi/2 gives corners (40,60), (90,60), (90,30), (40,30).
  const QPoint Side(ToPixel(W * std::cos(A)), -ToPixel(W * std::sin(A)));
  const QPoint Up(ToPixel(H * std::cos(A + B)), -ToPixel(H * std::sin(A + B)));
  return {P0, P0 + Side, P0 + Side + Up, P0 + Up};
}

}  // namespace

void TCircleGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const int X = IntValue(*this, CircleX), Y = IntValue(*this, CircleY);
  const long double R = RealValue(*this, CircleR);
  // The centre is read as integers and the radius as real, and each box edge is rounded; the
  // pattern is anchored at the centre.
  const TRect Box{ToPixel(X - R), ToPixel(Y - R), ToPixel(X + R), ToPixel(Y + R)};
  Canvas.Ellipse(Box);
  PatternPass(Canvas, *this, CirclePattern, QPoint(X, Y), [&] { Canvas.Ellipse(Box); });
}

TBounds TCircleGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    // Here the centre is read as real values too.
    const long double X = RealValue(*this, CircleX), Y = RealValue(*this, CircleY), R = RealValue(*this, CircleR);
    return TRect{ToPixel(X - R), ToPixel(Y - R), ToPixel(X + R), ToPixel(Y + R)};
  });
}

void TCircleGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TTriangleGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const std::array<QPoint, 3> Points = TrianglePoints(*this);
  Canvas.Polygon(Points);
  // The pattern is anchored at the first vertex.
  PatternPass(Canvas, *this, TriPattern, Points[0], [&] { Canvas.Polygon(Points); });
}

TBounds TTriangleGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return BoxOf(TrianglePoints(*this)); });
}

void TTriangleGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TPolyLineGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  // The three points go to Polyline instead of Polygon, with no pattern pass. Bounds and selection
  // are inherited from TTriangleGraph.
  Canvas.Polyline(TrianglePoints(*this));
}

void TParallGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const std::array<QPoint, 4> Corners = ParallCorners(*this);
  Canvas.Polygon(Corners);
  // The pattern is anchored at the (x, y) corner.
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
  const long double A = RealValue(*this, ArcAlpha), B = RealValue(*this, ArcBeta);
  const auto Q = [&](int R, long double Angle) { return ArcPoint(C, R, Angle); };
  // Holds exactly the points filled below: 1 + 100 + 1 on r1 and 1 + 100 + 1 on r2, 204 in all.
  // Changing the step count means changing this size.
  std::array<QPoint, 204> Points;
  std::size_t N = 0;
  Points[N++] = Q(R1, A);
  // The r1 arc goes from Alpha to Beta in steps of (Beta - Alpha)/100. With the defaults 0.0 and
  // 1.57, each step is 0.0157 radians.
  for (int I = 1; I <= 100; ++I) Points[N++] = Q(R1, A + I * (B - A) * 0.01L);
  Points[N++] = Q(R1, B);
  Points[N++] = Q(R2, B);
  // The r2 arc runs back from Beta to Alpha, so the polygon closes into a sector between the two
  // radii.
  for (int I = 1; I <= 100; ++I) Points[N++] = Q(R2, B - I * (B - A) * 0.01L);
  Points[N++] = Q(R2, A);
  Canvas.Polygon(Points);
  PatternPass(Canvas, *this, ArcPattern, C, [&] { Canvas.Polygon(Points); });
}

// An evaluation error is not caught here: it reaches the caller.
TBounds TArcGraph::GetBounds() {
  // Only r2 is read, and the angles are ignored: the bounds are the full square of radius r2 about
  // the centre.
  const int X = IntValue(*this, ArcX), Y = IntValue(*this, ArcY), R = IntValue(*this, ArcR2);
  return LastBounds = TRect{X - R, Y - R, X + R, Y + R};
}

void TArcGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- LABEL -----------------------------------------------------------------------------------

namespace {
constexpr int LabelX = PropIndex(LabelProps, "x"), LabelY = PropIndex(LabelProps, "y"),
              LabelSize = PropIndex(LabelProps, "Size"), LabelFont = PropIndex(LabelProps, "Font"),
              LabelCaption = PropIndex(LabelProps, "Caption"), LabelBorderType = PropIndex(LabelProps, "BorderType"),
              LabelBorderWidth = PropIndex(LabelProps, "BorderWidth");

// Sets the label's font on C and answers its text box.
TRect LabelTextBox(const TGraph& G, TCanvas& C) {
  // The font is set on the canvas before measuring, so the width and height match what TextOut
  // will draw. Example: y 40 with a text height of 16 puts the top at 24.
  C.Font.Name = G.PropText(LabelFont);
  C.Font.Size = IntValue(G, LabelSize);
  C.Font.Style = 0;
  C.Font.Orientation = 0;
  const QString& Caption = G.PropText(LabelCaption);
  const long double X = RealValue(G, LabelX), Y = RealValue(G, LabelY);
  const int W = C.TextWidth(Caption), H = C.TextHeight(Caption);
  return {ToPixel(X), ToPixel(Y - H), ToPixel(X + W), ToPixel(Y)};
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
  // Example: border width 1 grows the box by 6 for types 3 and 4, and by 4 otherwise.
  const int Grow = (Type == 3 || Type == 4) ? 2 * Width + 4 : 2 * Width + 2;
  const TRect Border = Text.Inflated(Grow, Grow);
  // Type 1: frame in the stroke colour over a clear brush. Type 2: rectangle with SetupCanvas's
  // pen and brush. Type 3: black frame with a silver bevel. Type 4: filled black frame with a
  // contrasting bevel. Any other number: no border.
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
      DrawBevel(Canvas, Border, clSilver);
      break;
    case 4:
      Canvas.Pen.Color = 0;
      Canvas.Rectangle(Border);
      DrawBevel(Canvas, Border, IntValue(*this, PropRGBFill) == clSilver ? clWhite : clSilver);
      break;
    default:
      break;
  }
  // The text is drawn last, on a transparent background, at the text box's top-left.
  Canvas.TextOut(Text.Left, Text.Top, PropText(LabelCaption));
}

// An evaluation error is not caught here: it reaches the caller.
TBounds TLabelGraph::GetBounds() {
  // A 1×1 scratch image gives a canvas to measure on, so bounds need no window canvas.
  QImage Scratch(1, 1, QImage::Format_RGB32);
  TCanvas Measure(&Scratch);
  const TRect Text = LabelTextBox(*this, Measure);
  const int Type = static_cast<int>(PropNumber(LabelBorderType));
  const int Width = static_cast<int>(PropNumber(LabelBorderWidth));
  // Example: border width 1 grows the box by 4 for types 3 and 4, and by 0 otherwise.
  const int Grow = (Type == 3 || Type == 4) ? 2 * Width + 2 : 2 * (Width - 1);
  return LastBounds = Text.Inflated(Grow, Grow);
}

void TLabelGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

}  // namespace zol

#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/colors.h"

class QPaintDevice;

namespace zol {

class TBitmap;
struct TCanvasFont;

// A rectangle as the drawing calls take it: left and top inside, right and bottom outside, so
// (10, 10, 20, 15) covers the pixels 10..19 × 10..14. Not normalised unless asked.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // Left ≤ Right and Top ≤ Bottom.
  constexpr TRect Normalized() const {
    return {Left < Right ? Left : Right, Top < Bottom ? Top : Bottom, Left < Right ? Right : Left,
            Top < Bottom ? Bottom : Top};
  }
  constexpr TRect Inflated(int Dx, int Dy) const { return {Left - Dx, Top - Dy, Right + Dx, Bottom + Dy}; }
  constexpr TRect Offset(int Dx, int Dy) const { return {Left + Dx, Top + Dy, Right + Dx, Bottom + Dy}; }
  // Whether the pixel (X, Y) lies inside (right and bottom edges excluded).
  constexpr bool Contains(int X, int Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
  constexpr bool operator==(const TRect&) const = default;
};

constexpr TRect Rect(int Left, int Top, int Right, int Bottom) { return {Left, Top, Right, Bottom}; }

// Pen styles. A styled pen (dash, dot …) wider than one pixel draws solid, as the desktop's pens do.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// How pen and brush pixels combine with what is already there. pmXor: destination XOR colour;
// pmNot: destination inverted (colour ignored); pmNotXor: NOT (destination XOR colour).
// Raster modes need an image canvas; on a printer they draw as pmCopy.
enum TPenMode { pmCopy, pmXor, pmNot, pmNotXor };

// Brush styles. The six hatches are 8-pixel rasters anchored at the canvas's BrushOrigin:
// bsHorizontal the rows y ≡ origin.y, bsVertical the columns x ≡ origin.x, bsBDiagonal lines
// from lower left to upper right ("/", upward), bsFDiagonal from upper left to lower right ("\",
// downward), bsCross both straight, bsDiagCross both diagonals (all modulo 8).
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// Font style bits, combined with |.
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// Text background: opaque text fills its cell with the brush colour (unless the brush is clear).
enum TBkMode { bkOpaque, bkTransparent };

// FloodFill: fsSurface fills the 4-connected area of exactly the given colour around the point;
// fsBorder fills the 4-connected area around the point bounded by the given colour.
enum TFillStyle { fsSurface, fsBorder };

// Text formats of TextRect, with the numbers of the desktop's DrawText flags.
enum TTextFormat : unsigned {
  tfLeft = 0x0,
  tfCenter = 0x1,
  tfRight = 0x2,
  tfTop = 0x0,
  tfVerticalCenter = 0x4,  // single line only
  tfBottom = 0x8,          // single line only
  tfWordBreak = 0x10,
  tfSingleLine = 0x20,
  tfNoClip = 0x100,
  tfCalcRect = 0x400,  // only measure: the rectangle's right and bottom are set, nothing is drawn
};
using TTextFormats = unsigned;

// Ternary raster operations of the bit-block transfers (StretchBlt, PatBlt, CopyRect), with the
// desktop's numbers. Only the index byte (bits 16..23) counts: bit (P·4 + S·2 + D) of it is the
// result for pattern bit P, source bit S and destination bit D, applied to every colour bit.
using TCopyMode = std::uint32_t;
inline constexpr TCopyMode cmBlackness = 0x00000042;    // 0
inline constexpr TCopyMode cmNotSrcErase = 0x001100A6;  // ~(S | D)
inline constexpr TCopyMode cmNotSrcCopy = 0x00330008;   // ~S
inline constexpr TCopyMode cmSrcErase = 0x00440328;     // S & ~D
inline constexpr TCopyMode cmDstInvert = 0x00550009;    // ~D
inline constexpr TCopyMode cmPatInvert = 0x005A0049;    // P ^ D
inline constexpr TCopyMode cmSrcInvert = 0x00660046;    // S ^ D
inline constexpr TCopyMode cmSrcAnd = 0x008800C6;       // S & D
inline constexpr TCopyMode cmMergePaint = 0x00BB0226;   // ~S | D
inline constexpr TCopyMode cmMergeCopy = 0x00C000CA;    // P & S
inline constexpr TCopyMode cmSrcCopy = 0x00CC0020;      // S
inline constexpr TCopyMode cmSrcPaint = 0x00EE0086;     // S | D
inline constexpr TCopyMode cmPatCopy = 0x00F00021;      // P
inline constexpr TCopyMode cmPatPaint = 0x00FB0A09;     // P | ~S | D
inline constexpr TCopyMode cmWhiteness = 0x00FF0062;    // 1

// The 24-bit colour of one pixel combined by Rop from pattern, source and destination colours
// (0x00RRGGBB or 0x00BBGGRR alike: every bit on its own).
constexpr std::uint32_t TernaryRop(TCopyMode Rop, std::uint32_t P, std::uint32_t S, std::uint32_t D) {
  const std::uint32_t Index = (Rop >> 16) & 0xFF;
  std::uint32_t Result = 0;
  for (std::uint32_t Term = 0; Term < 8; ++Term) {
    if (((Index >> Term) & 1) == 0) continue;
    Result |= ((Term & 4) != 0 ? P : ~P) & ((Term & 2) != 0 ? S : ~S) & ((Term & 1) != 0 ? D : ~D);
  }
  return Result & 0xFFFFFF;
}
// Whether Rop reads the source, the pattern or the destination at all: whether flipping that input
// changes some entry of its table.
constexpr bool RopUsesSource(TCopyMode Rop) {
  const std::uint32_t I = (Rop >> 16) & 0xFF;
  return (((I >> 2) ^ I) & 0x33) != 0;
}
constexpr bool RopUsesPattern(TCopyMode Rop) {
  const std::uint32_t I = (Rop >> 16) & 0xFF;
  return (((I >> 4) ^ I) & 0x0F) != 0;
}
constexpr bool RopUsesDestination(TCopyMode Rop) {
  const std::uint32_t I = (Rop >> 16) & 0xFF;
  return (((I >> 1) ^ I) & 0x55) != 0;
}

// Colour returned by Pixels for a point outside the image or the clip rectangle, or on a
// canvas without pixels (a printer).
inline constexpr TColorRef clInvalid = -1;

struct TPen {
  TColorRef Color = 0;  // black
  int Width = 1;        // pixels; 0 counts as 1
  TPenStyle Style = psSolid;
  TPenMode Mode = pmCopy;
  bool operator==(const TPen&) const = default;
};

struct TBrush {
  TColorRef Color = 0xFFFFFF;  // white; also the hatch line colour
  TBrushStyle Style = bsSolid;
  // When set, the brush is this picture tiled from the BrushOrigin and Style is ignored. Not owned:
  // the bitmap must outlive its use as a brush. Content changes are picked up.
  const TBitmap* Bitmap = nullptr;
  // Colour of the gaps between hatch lines; negative (the default) leaves them transparent.
  TColorRef HatchBackground = -1;
  bool operator==(const TBrush&) const = default;
};

struct TFont {
  QString Name = QStringLiteral("Arial");  // family; matched case-insensitively by fontconfig
  int Size = 8;                            // points; the em height is Size · dpi / 72 pixels, rounded
  TFontStyles Style = 0;
  TColorRef Color = 0;  // text colour
  int Orientation = 0;  // text angle in tenths of a degree, counter-clockwise, about the reference point
  bool operator==(const TFont&) const = default;
};

// Drawing with the desktop canvas's pixel rules on a QPainter, antialiasing off.
//
// Conventions (pinned by tests/platform/canvas_test.cpp):
// - Figures take a box (left, top, right, bottom), normalised first; they cover left … right−1 ×
//   top … bottom−1. With a clear pen the filled figure is one pixel smaller in width and height.
// - A line stops one pixel before its end point; Polyline leaves out its last point.
// - Arc, Chord and Pie run counter-clockwise from the radial through (X3, Y3) to the radial through
//   (X4, Y4); equal radials give the whole ellipse.
// - Text is placed with the top-left of its cell at the point.
//
// Pen, Brush, Font, BrushOrigin and BkMode are plain fields: set them as needed; the QPainter is
// reconfigured lazily, only when a drawing call finds them changed.
//
// A canvas draws on a QImage (every operation) or on any other QPaintDevice such as a QPrinter
// or QPdfWriter (everything but the pixel operations: Pixels reads clInvalid, FloodFill,
// DrawFocusRect and PatInvert do nothing, and raster pen modes draw as pmCopy). The device is not
// owned and must outlive the canvas, or the canvas must be Released before the device changes.
// Only one canvas (one QPainter) can draw on a device at a time: Release one before another draws.
class TCanvas {
 public:
  // Draws on Image (RGB32 or ARGB32 formats; 96 dpi).
  explicit TCanvas(QImage* Image);
  // Draws on a printer, PDF writer or widget; text sizes use the device's logical dpi.
  explicit TCanvas(QPaintDevice* Device);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;
  QPoint PenPos;       // current position of MoveTo/LineTo
  QPoint BrushOrigin;  // anchor of hatches and pattern brushes
  TBkMode BkMode = bkOpaque;
  TCopyMode CopyMode = cmSrcCopy;  // how CopyRect combines with what is there

  // Size of the device in pixels and its resolution.
  int Width() const;
  int Height() const;
  int PixelsPerInch() const { return Dpi; }  // vertical; font sizes use it
  int PixelsPerInchX() const { return DpiX; }
  QPaintDevice* PaintDevice() const { return Device; }
  // True when the canvas draws on an image, so pixels can be read and raster modes apply.
  bool HasPixels() const { return Image != nullptr; }

  // Lines.
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);  // from PenPos; the end pixel is not drawn; PenPos := (X, Y)
  void Polyline(std::span<const QPoint> Points);
  void Polyline(std::initializer_list<QPoint> Points) { Polyline(std::span(Points.begin(), Points.size())); }

  // Filled figures: outline with the pen, interior with the brush.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void RoundRect(int X1, int Y1, int X2, int Y2, int CornerWidth, int CornerHeight);
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  void Polygon(std::span<const QPoint> Points);  // closed; alternate (even-odd) fill
  void Polygon(std::initializer_list<QPoint> Points) { Polygon(std::span(Points.begin(), Points.size())); }
  // Elliptic arcs in the box (X1, Y1, X2, Y2) from the radial through (X3, Y3) counter-clockwise
  // to the radial through (X4, Y4). Chord closes with a straight line, Pie through the centre.
  void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  void Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);

  // Brush only (no pen, no normalisation: an inverted rectangle draws nothing).
  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);  // a one-pixel border in the brush

  // Text in Font, with the top-left of the text cell at (X, Y). Opaque (the cell filled with the
  // brush colour) when BkMode is bkOpaque and the brush is not clear. PenPos := (X + width, Y).
  void TextOut(int X, int Y, const QString& Text);
  int TextWidth(const QString& Text);
  int TextHeight(const QString& Text);  // the cell height of the font (ascent + descent)
  // Text at (X, Y) clipped to R; when opaque, R is filled with the brush first.
  void TextRect(const TRect& R, int X, int Y, const QString& Text);
  // Text laid out in R by Format (alignment, word break, single line). With tfCalcRect nothing
  // is drawn and R.Right/R.Bottom receive the extent. Returns the height of the text.
  int TextRect(TRect& R, const QString& Text, TTextFormats Format);
  // Ascent of the font in pixels (baseline distance from the top of the cell).
  int TextAscent();

  // Single pixels: Pixels(X, Y) reads (clInvalid outside) and Pixels(X, Y) = Colour writes.
  class TPixelRef {
   public:
    operator TColorRef() const { return Canvas.GetPixel(X, Y); }
    TPixelRef& operator=(TColorRef Color) {
      Canvas.SetPixel(X, Y, Color);
      return *this;
    }

   private:
    friend class TCanvas;
    TPixelRef(TCanvas& C, int Px, int Py) : Canvas(C), X(Px), Y(Py) {}
    TCanvas& Canvas;
    int X, Y;
  };
  TPixelRef Pixels(int X, int Y) { return TPixelRef(*this, X, Y); }
  TColorRef GetPixel(int X, int Y) const;
  void SetPixel(int X, int Y, TColorRef Color);

  // Fills with the brush from (X, Y); see TFillStyle. Within the image and the clip rectangle.
  void FloodFill(int X, int Y, TColorRef Color, TFillStyle FillStyle);

  // Bitmaps. Draw copies the bitmap with its top-left at (X, Y), leaving out its transparent
  // colour when the bitmap is Transparent; StretchDraw scales it (nearest pixel) into R.
  void Draw(int X, int Y, const TBitmap& Bitmap);
  void StretchDraw(const TRect& R, const TBitmap& Bitmap);
  void DrawImage(int X, int Y, const QImage& Image);  // a plain image, alpha respected
  // Copies SourceRect of Source (an image canvas, may be this one) into Dest, scaling if sizes differ,
  // combined by CopyMode.
  void CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect);

  // Bit-block transfers by a ternary raster operation (see TCopyMode): every pixel of R (normalised)
  // becomes Rop(pattern, source, destination). The source is Source scaled into R by the nearest
  // pixel; the pattern is the brush anchored at BrushOrigin, and where the brush has no pixel (a
  // clear brush, the transparent gaps of a hatch) an operation that reads the pattern leaves the
  // destination alone. PatBlt has no source and draws nothing for an operation that needs one.
  // Without pixels (a printer) the destination reads as white paper.
  void StretchBlt(const TRect& R, const QImage& Source, TCopyMode Rop);
  void PatBlt(const TRect& R, TCopyMode Rop);

  // XOR raster operations (image canvases only). DrawFocusRect inverts every other pixel of
  // the rectangle's one-pixel border (those with x + y even); drawing it twice restores the
  // image. PatInvert XORs R with the brush (its pattern bitmap, hatch or solid colour) anchored
  // at BrushOrigin (PatBlt with cmPatInvert); twice restores the image as well. Both go through the
  // raster-operation rule of the transfers.
  void DrawFocusRect(const TRect& R);
  void PatInvert(const TRect& R);

  // Clipping: drawing is limited to R (or to the region Region) until ResetClipRect. ClipRect() is
  // the rectangle set, or the bounding rectangle of the region.
  void SetClipRect(const TRect& R);
  void SetClipRegion(const QRegion& Region);
  void ResetClipRect();
  std::optional<TRect> ClipRect() const { return Clip ? std::optional<TRect>(ClipBounds) : std::nullopt; }
  std::optional<QRegion> ClipRegion() const { return Clip; }

  // The desktop's saved device contexts: SaveDC pushes pen, brush, font, pen position, brush
  // origin, background mode, copy mode and clip and returns the number of saved states;
  // RestoreDC(Level) brings back the state saved at that level (1 the first; negative counts back
  // from the last, −1 the last) and drops it and every later one. False when there is no such level.
  int SaveDC();
  bool RestoreDC(int Level = -1);

  // Ends the painter, so that the device may be resized, copied or painted on otherwise. The
  // canvas starts it again on its next drawing call with the same state.
  void Release();

  // The painter with the canvas's clip, for drawing the canvas does not offer (its pen, brush and
  // composition mode are undefined: set what you need). The canvas's state is re-applied after.
  QPainter& Painter();

 private:
  enum class TPainterPen { None, Canvas, Text };  // what the painter's pen currently is
  enum class TPainterBrush { None, Canvas };

  bool Begin();  // starts the painter when needed; false when there is nothing to draw on
  void SetPainterPen();
  void PrepareLine();    // pen and its raster mode
  void PrepareFigure();  // pen, brush, brush origin and raster mode
  void PrepareCopy();    // plain drawing (text, pictures, FillRect)
  void PrepareText();
  void SetComposition(QPainter::CompositionMode Mode);
  void ApplyBrushOrigin();
  const QBrush& CanvasBrush();
  QBrush MakeBrush();
  QBrush HatchBrush(TBrushStyle Style, TColorRef Color, TColorRef Background);
  const QFont& QtFont();
  const QFontMetrics& Metrics();
  bool OpaqueGaps() const;
  bool OpaqueText() const;
  template <typename DrawFn>
  void WithGaps(DrawFn&& Draw, bool Filled);
  template <typename DrawFn>
  void Figure(const QRect& Bounds, DrawFn&& Draw);  // Draw(QPainter&) paints a filled figure
  template <typename DrawFn>
  void RasterFigure(QRect Bounds, DrawFn&& Draw);
  void DrawTextCell(int X, int Y, const QString& Text, int Width);
  bool DrawPreparedText(int X, int Y, const QString& Text);
  bool RectangleByFills(const TRect& R);
  void EllipticFigure(int Kind, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  bool IsRaster() const { return Image != nullptr; }
  QPainter::CompositionMode ModeFor(TPenMode Mode) const;
  void ApplyClip();
  // The one raster-operation rule behind StretchBlt, PatBlt, CopyRect, PatInvert and DrawFocusRect.
  void Blt(const TRect& R, const QImage* Source, TCopyMode Rop, const QBrush& Pattern, QPoint Origin);

  QImage* Image = nullptr;         // not owned; set for image canvases
  QPaintDevice* Device = nullptr;  // not owned; the device painted on (the image for image canvases)
  QPainter Qp;
  int Dpi = 96;
  int DpiX = 96;
  std::optional<QRegion> Clip;
  TRect ClipBounds;  // the rectangle set, or the region's bounding rectangle

  struct TSavedState {
    TPen Pen;
    TBrush Brush;
    TFont Font;
    QPoint PenPos, BrushOrigin;
    TBkMode BkMode;
    TCopyMode CopyMode;
    std::optional<QRegion> Clip;
    TRect ClipBounds;
  };
  std::vector<TSavedState> SavedStates;

  // What the painter currently holds, so unchanged state costs a comparison only.
  TPen AppliedPen;
  bool PenBuilt = false;
  QPen QtPen;
  TPainterPen PainterPen = TPainterPen::None;
  TBrush AppliedBrush;
  std::uint64_t AppliedBrushGeneration = 0;
  bool BrushBuilt = false;
  QBrush QtBrush;
  TPainterBrush PainterBrush = TPainterBrush::None;
  QPoint AppliedOrigin;
  bool OriginApplied = false;
  QPainter::CompositionMode Composition = QPainter::CompositionMode_SourceOver;
  bool CompositionKnown = false;
  TColorRef AppliedTextColor = -1;
  bool FontOnPainter = false;
  QBrush FocusBrush;
  std::vector<QLineF> PolylineSegments;  // reused by Polyline

  // The font in use with its metrics, the widths of texts measured in it and, on image canvases,
  // captions prepared for drawing. Image canvases of one thread share these entries, so a window
  // that makes a new canvas for every paint measures and lays out an unchanged caption once.
  std::shared_ptr<TCanvasFont> FontEntry;
  int FontAscent = 0;  // pixels, of FontEntry's font
  int FontHeight = 0;

  struct THatchCache {
    TBrushStyle Style;
    TColorRef Color;
    TColorRef Background;
    QBrush Brush;
  };
  std::array<std::optional<THatchCache>, 4> Hatches;
  int NextHatch = 0;
};

}  // namespace zol

#include "platform/canvas.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainterPath>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/bitmap.h"

namespace zol {

namespace {

QRgb ToRgb(TColorRef Color) {
  const auto C = static_cast<std::uint32_t>(Color);
  return qRgb(static_cast<int>(C & 0xFF), static_cast<int>((C >> 8) & 0xFF), static_cast<int>((C >> 16) & 0xFF));
}

QColor ToQColor(TColorRef Color) { return QColor::fromRgb(ToRgb(Color)); }

QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// The box of a figure as Qt strokes it: a one-pixel pen on these edges covers left … right−1.
QRectF FigureBox(const TRect& R) { return QRectF(R.Left, R.Top, R.Width() - 1, R.Height() - 1); }

bool HatchPixel(TBrushStyle Style, int X, int Y) {
  switch (Style) {
    case bsHorizontal:
      return Y == 0;
    case bsVertical:
      return X == 0;
    case bsFDiagonal:
      return X == Y;
    case bsBDiagonal:
      return (X + Y) % 8 == 0;
    case bsCross:
      return X == 0 || Y == 0;
    case bsDiagCross:
      return X == Y || (X + Y) % 8 == 0;
    default:
      return false;
  }
}

// The dash rhythm of the desktop's one-pixel styled pens, in pixels (on, off, …).
// The part of the line P → Q that a one-pixel pen sets: Q itself is left out. Qt draws both ends
// of a line and orders them by their coordinates, so the line is cut short along its own slope to
// P + (Q − P)·(n − 1)/n, with n the number of pixels along the longer axis.
QLineF GdiSegment(QPoint P, QPoint Q) {
  const int N = std::max(std::abs(Q.x() - P.x()), std::abs(Q.y() - P.y()));
  const qreal F = N > 0 ? static_cast<qreal>(N - 1) / N : 0;
  return QLineF(P, QPointF(P.x() + (Q.x() - P.x()) * F, P.y() + (Q.y() - P.y()) * F));
}

QList<qreal> DashPattern(TPenStyle Style) {
  switch (Style) {
    case psDash:
      return {18, 6};
    case psDot:
      return {3, 3};
    case psDashDot:
      return {9, 6, 3, 6};
    case psDashDotDot:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}

// Keeps the canvas's record of the painter's state true across a save/restore pair.
template <typename T>
class TRestore {
 public:
  explicit TRestore(T& Value) : Ref(Value), Saved(Value) {}
  ~TRestore() { Ref = Saved; }

 private:
  T& Ref;
  T Saved;
};

}  // namespace

// A caption drawn once into a transparent picture and kept: with glyphs drawn without
// antialiasing every pixel of it is either the text colour or untouched, so copying the picture
// sets exactly the pixels drawing the text sets, at a fraction of the cost of shaping it again.
struct TPreparedCaption {
  TColorRef Color = 0;
  bool Prepared = false;  // false: the text was met once, and drawn as it is
  bool Usable = false;    // false: the text is drawn as it is (a pixel was partly covered)
  QImage Picture;         // cropped to the pixels set; null when the text sets none
  QPoint Offset;          // of the picture from the top-left of the text cell
};

struct TCanvasFont {
  QString Name;
  int Size = 0;
  TFontStyles Style = 0;
  int Dpi = 0;
  QFont Font;
  std::optional<QFontMetrics> Metrics;
  int Ascent = 0;
  int Height = 0;
  std::unordered_map<QString, int> Widths;
  std::unordered_map<QString, std::vector<TPreparedCaption>> Captions;
};

namespace {

constexpr std::size_t SharedFontCount = 16;
constexpr std::size_t TextsPerFont = 512;

// The font entries the image canvases of this thread share, the last used first.
std::vector<std::shared_ptr<TCanvasFont>>& SharedFonts() {
  thread_local std::vector<std::shared_ptr<TCanvasFont>> Fonts;
  return Fonts;
}

// Fonts must go before the application that made them: the main thread's entries are dropped
// when the application ends (other threads end their own before it).
void DropSharedFonts() { SharedFonts().clear(); }
void KeepSharedFont(std::shared_ptr<TCanvasFont> Entry) {
  auto& Shared = SharedFonts();
  if (Shared.empty() && QCoreApplication::instance() != nullptr &&
      QThread::currentThread() == QCoreApplication::instance()->thread())
    qAddPostRoutine(DropSharedFonts);
  if (Shared.size() >= SharedFontCount) Shared.pop_back();
  Shared.insert(Shared.begin(), std::move(Entry));
}

bool IsControlText(const QString& Text) {
  for (const QChar C : Text)
    if (C.unicode() < 0x20 || (C.unicode() >= 0x7F && C.unicode() <= 0x9F)) return true;
  return false;
}

// Draws Text in Font and Color with the top-left of its cell at the origin, as the canvas draws
// it, into a picture with room for overhanging glyphs, and crops it to the pixels set.
TPreparedCaption PrepareCaption(const TCanvasFont& Entry, const QString& Text, TColorRef Color) {
  TPreparedCaption Caption;
  Caption.Color = Color;
  Caption.Prepared = true;
  const int Pad = Entry.Height + 4;
  const int Advance = std::max(0, Entry.Metrics->horizontalAdvance(Text));
  QImage Scratch(Advance + 2 * Pad, Entry.Height + 2 * Pad, QImage::Format_ARGB32_Premultiplied);
  Scratch.fill(Qt::transparent);
  {
    QPainter P(&Scratch);
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setRenderHint(QPainter::TextAntialiasing, false);
    P.setFont(Entry.Font);
    P.setPen(QPen(ToQColor(Color)));
    P.drawText(QPoint(Pad, Pad + Entry.Ascent), Text);
  }
  int Left = Scratch.width(), Top = Scratch.height(), Right = -1, Bottom = -1;
  for (int Y = 0; Y < Scratch.height(); ++Y) {
    const auto* Row = reinterpret_cast<const QRgb*>(Scratch.constScanLine(Y));
    for (int X = 0; X < Scratch.width(); ++X) {
      const int Alpha = qAlpha(Row[X]);
      if (Alpha == 0) continue;
      // Only whole pixels can be copied exactly; a pixel at the border may have lost neighbours.
      if (Alpha != 255 || X == 0 || Y == 0 || X == Scratch.width() - 1 || Y == Scratch.height() - 1) return Caption;
      Left = std::min(Left, X);
      Right = std::max(Right, X);
      Top = std::min(Top, Y);
      Bottom = std::max(Bottom, Y);
    }
  }
  Caption.Usable = true;
  if (Right >= 0) {
    Caption.Picture = Scratch.copy(Left, Top, Right - Left + 1, Bottom - Top + 1);
    Caption.Offset = QPoint(Left - Pad, Top - Pad);
  }
  return Caption;
}

}  // namespace

TCanvas::TCanvas(QImage* Img) : Image(Img), Device(Img), Dpi(96) {}

TCanvas::TCanvas(QPaintDevice* Dev) : Device(Dev) {
  if (Dev != nullptr && Dev->devType() == QInternal::Image) {
    Image = static_cast<QImage*>(Dev);
    Dpi = 96;
  } else if (Dev != nullptr) {
    Dpi = Dev->logicalDpiY();
    DpiX = Dev->logicalDpiX();
  }
}

TCanvas::~TCanvas() { Release(); }

int TCanvas::Width() const { return Device != nullptr ? Device->width() : 0; }
int TCanvas::Height() const { return Device != nullptr ? Device->height() : 0; }

void TCanvas::Release() {
  if (Qp.isActive()) Qp.end();
}

bool TCanvas::Begin() {
  if (Qp.isActive()) return true;
  if (Device == nullptr || (Image != nullptr && Image->isNull())) return false;
  if (!Qp.begin(Device)) return false;
  Qp.setRenderHint(QPainter::Antialiasing, false);
  Qp.setRenderHint(QPainter::TextAntialiasing, false);
  Qp.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (Clip) Qp.setClipRegion(*Clip);
  PainterPen = TPainterPen::None;
  PainterBrush = TPainterBrush::None;
  OriginApplied = false;
  Composition = QPainter::CompositionMode_SourceOver;
  CompositionKnown = true;
  FontOnPainter = false;
  return true;
}

QPainter& TCanvas::Painter() {
  Begin();
  PainterPen = TPainterPen::None;
  PainterBrush = TPainterBrush::None;
  OriginApplied = false;
  CompositionKnown = false;
  FontOnPainter = false;
  return Qp;
}

// --- state ---------------------------------------------------------------------------------

QPainter::CompositionMode TCanvas::ModeFor(TPenMode Mode) const {
  if (!IsRaster()) return QPainter::CompositionMode_SourceOver;
  switch (Mode) {
    case pmXor:
      return QPainter::RasterOp_SourceXorDestination;
    case pmNot:
      return QPainter::RasterOp_NotDestination;
    case pmNotXor:
      return QPainter::RasterOp_NotSourceXorDestination;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

void TCanvas::SetComposition(QPainter::CompositionMode Mode) {
  if (CompositionKnown && Composition == Mode) return;
  Qp.setCompositionMode(Mode);
  Composition = Mode;
  CompositionKnown = true;
}

void TCanvas::SetPainterPen() {
  if (PainterPen == TPainterPen::Canvas && AppliedPen == Pen) return;
  if (!(AppliedPen == Pen) || !PenBuilt) {
    if (Pen.Style == psClear) {
      QtPen = QPen(Qt::NoPen);
    } else if (Pen.Width <= 1) {
      // Cosmetic one-pixel pen drawing both end pixels; lines are shortened by GdiSegment.
      QtPen = QPen(ToQColor(Pen.Color), 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
      if (Pen.Style != psSolid) QtPen.setDashPattern(DashPattern(Pen.Style));
    } else {
      QtPen = QPen(ToQColor(Pen.Color), Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
    AppliedPen = Pen;
    PenBuilt = true;
  }
  Qp.setPen(QtPen);
  PainterPen = TPainterPen::Canvas;
}

void TCanvas::PrepareLine() {
  SetPainterPen();
  SetComposition(ModeFor(Pen.Mode));
}

const QBrush& TCanvas::CanvasBrush() {
  const std::uint64_t Generation = Brush.Bitmap != nullptr ? Brush.Bitmap->Generation() : 0;
  if (!BrushBuilt || !(AppliedBrush == Brush) || Generation != AppliedBrushGeneration) {
    QtBrush = MakeBrush();
    AppliedBrush = Brush;
    AppliedBrushGeneration = Generation;
    BrushBuilt = true;
    PainterBrush = TPainterBrush::None;
  }
  return QtBrush;
}

QBrush TCanvas::MakeBrush() {
  if (Brush.Bitmap != nullptr) {
    if (Brush.Bitmap->Empty()) return QBrush(Qt::NoBrush);
    return QBrush(Brush.Bitmap->Image());
  }
  switch (Brush.Style) {
    case bsSolid:
      return QBrush(ToQColor(Brush.Color));
    case bsClear:
      return QBrush(Qt::NoBrush);
    default:
      return HatchBrush(Brush.Style, Brush.Color, Brush.HatchBackground);
  }
}

QBrush TCanvas::HatchBrush(TBrushStyle Style, TColorRef Color, TColorRef Background) {
  for (const auto& H : Hatches)
    if (H && H->Style == Style && H->Color == Color && H->Background == Background) return H->Brush;
  QImage Tile(8, 8, QImage::Format_ARGB32_Premultiplied);
  const QRgb On = ToRgb(Color);
  const QRgb Off = Background >= 0 ? ToRgb(Background) : 0;
  for (int Y = 0; Y < 8; ++Y) {
    auto* Row = reinterpret_cast<QRgb*>(Tile.scanLine(Y));
    for (int X = 0; X < 8; ++X) Row[X] = HatchPixel(Style, X, Y) ? On : Off;
  }
  QBrush Result(Tile);
  Hatches[NextHatch] = THatchCache{Style, Color, Background, Result};
  NextHatch = (NextHatch + 1) % static_cast<int>(Hatches.size());
  return Result;
}

void TCanvas::ApplyBrushOrigin() {
  if (OriginApplied && AppliedOrigin == BrushOrigin) return;
  Qp.setBrushOrigin(BrushOrigin);
  AppliedOrigin = BrushOrigin;
  OriginApplied = true;
}

void TCanvas::PrepareFigure() {
  PrepareLine();
  const QBrush& B = CanvasBrush();
  if (PainterBrush != TPainterBrush::Canvas) {
    Qp.setBrush(B);
    PainterBrush = TPainterBrush::Canvas;
  }
  ApplyBrushOrigin();
}

void TCanvas::PrepareCopy() { SetComposition(QPainter::CompositionMode_SourceOver); }

bool TCanvas::OpaqueGaps() const {
  return Pen.Mode == pmCopy && Pen.Style != psSolid && Pen.Style != psClear && Pen.Width <= 1 && BkMode == bkOpaque &&
         Brush.Style == bsSolid && Brush.Bitmap == nullptr;
}

// Styled pens fill their gaps with the background (the brush colour) while the background is
// opaque: a first pass draws the outline solid in that colour.
template <typename DrawFn>
void TCanvas::WithGaps(DrawFn&& Draw, bool Filled) {
  if (OpaqueGaps()) {
    SetPainterPen();
    QPen Gap = QtPen;
    Gap.setStyle(Qt::SolidLine);
    Gap.setColor(ToQColor(Brush.Color));
    Qp.setPen(Gap);
    Qp.setBrush(Qt::NoBrush);
    PainterPen = TPainterPen::None;
    PainterBrush = TPainterBrush::None;
    SetComposition(ModeFor(Pen.Mode));
    Draw();
  }
  if (Filled)
    PrepareFigure();
  else
    PrepareLine();
  Draw();
}

template <typename DrawFn>
void TCanvas::Figure(const QRect& Bounds, DrawFn&& Draw) {
  if (Pen.Mode != pmCopy && IsRaster())
    RasterFigure(Bounds, Draw);
  else
    WithGaps([&] { Draw(Qp); }, true);
}

// A filled figure in a raster mode: drawn normally into a transparent scratch image (so outline
// and inside never overlap), which is then XORed onto the picture; transparent pixels XOR nothing.
// pmNot XORs white, pmNotXor the inverted colours.
template <typename DrawFn>
void TCanvas::RasterFigure(QRect Bounds, DrawFn&& Draw) {
  const int Grow = std::max(1, Pen.Width);
  Bounds = Bounds.adjusted(-Grow, -Grow, Grow + 1, Grow + 1) & Image->rect();
  if (Bounds.isEmpty()) return;
  const auto Convert = [&](QRgb C) -> QRgb {
    if (qAlpha(C) == 0) return C;
    return Pen.Mode == pmNot ? 0xFFFFFFFF : Pen.Mode == pmNotXor ? C ^ 0x00FFFFFF : C;
  };
  SetPainterPen();
  QPen ScratchPen = QtPen;
  if (ScratchPen.style() != Qt::NoPen) ScratchPen.setColor(QColor::fromRgba(Convert(ToRgb(Pen.Color))));
  QBrush ScratchBrush = CanvasBrush();
  if (ScratchBrush.style() == Qt::SolidPattern) {
    ScratchBrush.setColor(QColor::fromRgba(Convert(ToRgb(Brush.Color))));
  } else if (ScratchBrush.style() == Qt::TexturePattern) {
    QImage Tile = ScratchBrush.textureImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int Y = 0; Y < Tile.height(); ++Y) {
      auto* Row = reinterpret_cast<QRgb*>(Tile.scanLine(Y));
      for (int X = 0; X < Tile.width(); ++X) Row[X] = Convert(Row[X]);
    }
    ScratchBrush = QBrush(Tile);
  }
  QImage Scratch(Bounds.size(), QImage::Format_ARGB32_Premultiplied);
  Scratch.fill(Qt::transparent);
  {
    QPainter P(&Scratch);
    P.translate(-Bounds.left(), -Bounds.top());
    P.setPen(ScratchPen);
    P.setBrush(ScratchBrush);
    P.setBrushOrigin(BrushOrigin);
    Draw(P);
  }
  SetComposition(QPainter::RasterOp_SourceXorDestination);
  Qp.drawImage(Bounds.topLeft(), Scratch);
}

const QFont& TCanvas::QtFont() {
  // Colour and angle are applied when drawing; only name, size and style make a new font.
  const int FontDpi = Image != nullptr ? Image->logicalDpiY() : Dpi;
  const auto Matches = [&](const TCanvasFont& E) {
    return E.Size == Font.Size && E.Style == Font.Style && E.Dpi == FontDpi && E.Name == Font.Name;
  };
  if (FontEntry && Matches(*FontEntry)) return FontEntry->Font;
  FontOnPainter = false;
  auto& Shared = SharedFonts();
  if (Image != nullptr) {
    const auto Known = std::find_if(Shared.begin(), Shared.end(), [&](const auto& E) { return Matches(*E); });
    if (Known != Shared.end()) {
      std::rotate(Shared.begin(), Known, Known + 1);
      FontEntry = Shared.front();
      FontAscent = FontEntry->Ascent;
      FontHeight = FontEntry->Height;
      return FontEntry->Font;
    }
  }
  auto Entry = std::make_shared<TCanvasFont>();
  QFont F(Font.Name);
  const int Points = Font.Size != 0 ? std::abs(Font.Size) : 8;
  F.setPixelSize(std::max(1, (Points * Dpi + 36) / 72));
  F.setBold((Font.Style & fsBold) != 0);
  F.setItalic((Font.Style & fsItalic) != 0);
  F.setUnderline((Font.Style & fsUnderline) != 0);
  F.setStrikeOut((Font.Style & fsStrikeOut) != 0);
  F.setKerning(false);
  F.setStyleStrategy(QFont::NoAntialias);
  F.setHintingPreference(QFont::PreferFullHinting);
  Entry->Name = Font.Name;
  Entry->Size = Font.Size;
  Entry->Style = Font.Style;
  Entry->Dpi = FontDpi;
  Entry->Font = F;
  Entry->Metrics.emplace(F, Device);
  // QFontMetrics looks the font engine up on every query: keep the two numbers every text needs.
  Entry->Ascent = Entry->Metrics->ascent();
  Entry->Height = Entry->Metrics->height();
  if (Image != nullptr) KeepSharedFont(Entry);
  FontEntry = std::move(Entry);
  FontAscent = FontEntry->Ascent;
  FontHeight = FontEntry->Height;
  return FontEntry->Font;
}

const QFontMetrics& TCanvas::Metrics() {
  QtFont();
  return *FontEntry->Metrics;
}

// --- lines ---------------------------------------------------------------------------------

void TCanvas::MoveTo(int X, int Y) { PenPos = QPoint(X, Y); }

void TCanvas::LineTo(int X, int Y) {
  const QPoint From = PenPos;
  PenPos = QPoint(X, Y);
  if (!Begin() || From == PenPos) return;
  if (Pen.Width > 1)
    WithGaps([&] { Qp.drawLine(From, PenPos); }, false);
  else
    WithGaps([&] { Qp.drawLine(GdiSegment(From, PenPos)); }, false);
}

void TCanvas::Polyline(std::span<const QPoint> Points) {
  if (Points.size() < 2 || !Begin()) return;
  if (Pen.Width > 1) {
    WithGaps([&] { Qp.drawPolyline(Points.data(), static_cast<int>(Points.size())); }, false);
    return;
  }
  // One-pixel pens: as separate segments, each without its end pixel, so every corner is set
  // exactly once (XOR mode) and the last point stays out.
  PolylineSegments.clear();
  for (std::size_t I = 1; I < Points.size(); ++I)
    if (Points[I - 1] != Points[I]) PolylineSegments.push_back(GdiSegment(Points[I - 1], Points[I]));
  WithGaps([&] { Qp.drawLines(PolylineSegments.data(), static_cast<int>(PolylineSegments.size())); }, false);
}

// --- figures -------------------------------------------------------------------------------

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  const TRect R = Rect(X1, Y1, X2, Y2).Normalized();
  if (R.IsEmpty() || !Begin()) return;
  if (RectangleByFills(R)) return;
  const QRectF Box = FigureBox(R);
  Figure(ToQRect(R), [&](QPainter& P) { P.drawRect(Box); });
}

// A one-pixel solid outline around a solid or clear inside, as rectangle fills: the outline is the
// outer box in the pen colour (four edges when the inside stays clear), the inside the box one
// pixel smaller. This sets the pixels the stroked outline sets only for boxes of at least 2 × 2
// wholly inside the image and the clip (Qt draws nothing for a 1 × 1 box and drops a corner pixel
// of an outline that crosses the left edge): other boxes are stroked.
bool TCanvas::RectangleByFills(const TRect& R) {
  if (Image == nullptr || Pen.Mode != pmCopy || Pen.Width > 1 || Brush.Bitmap != nullptr) return false;
  if (Pen.Style != psSolid || (Brush.Style != bsSolid && Brush.Style != bsClear)) return false;
  if (R.Width() < 2 || R.Height() < 2 || R.Left < 0 || R.Top < 0 || R.Right > Image->width() ||
      R.Bottom > Image->height())
    return false;
  if (Clip && !(Clip->rectCount() == 1 && Clip->boundingRect().contains(ToQRect(R)))) return false;
  if (!Qp.worldTransform().isIdentity()) return false;
  PrepareCopy();
  const QColor Outline = ToQColor(Pen.Color);
  if (Brush.Style == bsSolid) {
    Qp.fillRect(ToQRect(R), Outline);
    if (R.Width() > 2 && R.Height() > 2) Qp.fillRect(ToQRect(R.Inflated(-1, -1)), ToQColor(Brush.Color));
  } else {
    Qp.fillRect(QRect(R.Left, R.Top, R.Width(), 1), Outline);
    Qp.fillRect(QRect(R.Left, R.Bottom - 1, R.Width(), 1), Outline);
    if (R.Height() > 2) {
      Qp.fillRect(QRect(R.Left, R.Top + 1, 1, R.Height() - 2), Outline);
      Qp.fillRect(QRect(R.Right - 1, R.Top + 1, 1, R.Height() - 2), Outline);
    }
  }
  return true;
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int CornerWidth, int CornerHeight) {
  const TRect R = Rect(X1, Y1, X2, Y2).Normalized();
  if (R.IsEmpty() || !Begin()) return;
  const QRectF Box = FigureBox(R);
  const qreal Rx = std::min<qreal>(std::abs(CornerWidth), Box.width()) / 2;
  const qreal Ry = std::min<qreal>(std::abs(CornerHeight), Box.height()) / 2;
  Figure(ToQRect(R), [&](QPainter& P) { P.drawRoundedRect(Box, Rx, Ry, Qt::AbsoluteSize); });
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  const TRect R = Rect(X1, Y1, X2, Y2).Normalized();
  if (R.IsEmpty() || !Begin()) return;
  const QRectF Box = FigureBox(R);
  Figure(ToQRect(R), [&](QPainter& P) { P.drawEllipse(Box); });
}

void TCanvas::Polygon(std::span<const QPoint> Points) {
  if (Points.size() < 2 || !Begin()) return;
  const QRect Bounds = QPolygon(QList<QPoint>(Points.begin(), Points.end())).boundingRect();
  Figure(Bounds, [&](QPainter& P) { P.drawPolygon(Points.data(), static_cast<int>(Points.size()), Qt::OddEvenFill); });
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  EllipticFigure(0, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  EllipticFigure(1, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  EllipticFigure(2, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

// Kind 0 arc, 1 chord, 2 pie. The radials are true directions from the centre; Qt's arc angles
// are parametric, so each direction is converted by scaling with the radii.
void TCanvas::EllipticFigure(int Kind, int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  const TRect R = Rect(X1, Y1, X2, Y2).Normalized();
  if (R.IsEmpty() || !Begin()) return;
  const QRectF Box = FigureBox(R);
  const QPointF C = Box.center();
  const qreal Rx = Box.width() / 2;
  const qreal Ry = Box.height() / 2;
  const auto Angle = [&](int X, int Y) {
    qreal Dx = X - C.x();
    qreal Dy = C.y() - Y;
    if (Rx > 0 && Ry > 0) {
      Dx /= Rx;
      Dy /= Ry;
    }
    return std::atan2(Dy, Dx) * 180 / std::numbers::pi;
  };
  const qreal Start = Angle(X3, Y3);
  qreal Sweep = std::fmod(Angle(X4, Y4) - Start + 720, 360);
  if (Sweep <= 1e-9) Sweep = 360;

  QPainterPath Path;
  if (Kind == 2) {
    Path.moveTo(C);
    Path.arcTo(Box, Start, Sweep);
    Path.closeSubpath();
  } else {
    Path.arcMoveTo(Box, Start);
    Path.arcTo(Box, Start, Sweep);
    if (Kind == 1) Path.closeSubpath();
  }
  if (Kind == 0) {
    WithGaps(
        [&] {
          Qp.setBrush(Qt::NoBrush);
          PainterBrush = TPainterBrush::None;
          Qp.drawPath(Path);
        },
        false);
  } else {
    Figure(ToQRect(R), [&](QPainter& P) { P.drawPath(Path); });
  }
}

void TCanvas::FillRect(const TRect& R) {
  if (R.IsEmpty() || !Begin()) return;
  const QBrush& B = CanvasBrush();
  if (B.style() == Qt::NoBrush) return;
  PrepareCopy();
  ApplyBrushOrigin();
  Qp.fillRect(ToQRect(R), B);
}

void TCanvas::FrameRect(const TRect& R) {
  if (R.IsEmpty() || !Begin()) return;
  const QBrush& B = CanvasBrush();
  if (B.style() == Qt::NoBrush) return;
  PrepareCopy();
  ApplyBrushOrigin();
  Qp.fillRect(QRect(R.Left, R.Top, R.Width(), 1), B);
  if (R.Height() > 1) Qp.fillRect(QRect(R.Left, R.Bottom - 1, R.Width(), 1), B);
  if (R.Height() > 2) {
    Qp.fillRect(QRect(R.Left, R.Top + 1, 1, R.Height() - 2), B);
    if (R.Width() > 1) Qp.fillRect(QRect(R.Right - 1, R.Top + 1, 1, R.Height() - 2), B);
  }
}

// --- text ----------------------------------------------------------------------------------

int TCanvas::TextWidth(const QString& Text) {
  const QFontMetrics& M = Metrics();
  // Panels measure the same captions at every paint; shaping them anew would dominate the cost.
  auto& Widths = FontEntry->Widths;
  if (const auto Known = Widths.find(Text); Known != Widths.end()) return Known->second;
  if (Widths.size() >= TextsPerFont) Widths.clear();
  const int W = M.horizontalAdvance(Text);
  Widths.emplace(Text, W);
  return W;
}

int TCanvas::TextHeight(const QString&) {
  QtFont();
  return FontHeight;
}

int TCanvas::TextAscent() {
  QtFont();
  return FontAscent;
}

bool TCanvas::OpaqueText() const { return BkMode == bkOpaque && (Brush.Style != bsClear || Brush.Bitmap != nullptr); }

void TCanvas::PrepareText() {
  const QFont& F = QtFont();
  if (!FontOnPainter) {
    Qp.setFont(F);
    FontOnPainter = true;
  }
  if (PainterPen != TPainterPen::Text || AppliedTextColor != Font.Color) {
    Qp.setPen(QPen(ToQColor(Font.Color)));
    PainterPen = TPainterPen::Text;
    AppliedTextColor = Font.Color;
  }
  PrepareCopy();
}

void TCanvas::DrawTextCell(int X, int Y, const QString& Text, int Width) {
  PrepareText();
  if (Font.Orientation == 0) {
    if (OpaqueText()) Qp.fillRect(QRect(X, Y, Width, FontHeight), ToQColor(Brush.Color));
    if (!DrawPreparedText(X, Y, Text)) Qp.drawText(QPoint(X, Y + FontAscent), Text);
    return;
  }
  TRestore<TPainterPen> KeepPen(PainterPen);
  TRestore<TPainterBrush> KeepBrush(PainterBrush);
  Qp.save();
  Qp.translate(X, Y);
  Qp.rotate(-Font.Orientation / 10.0);
  if (OpaqueText()) Qp.fillRect(QRect(0, 0, Width, FontHeight), ToQColor(Brush.Color));
  Qp.drawText(QPoint(0, FontAscent), Text);
  Qp.restore();
}

// Upright text without control characters on an image, from its prepared picture; false when
// it has to be drawn as it is.
bool TCanvas::DrawPreparedText(int X, int Y, const QString& Text) {
  if (Image == nullptr || !Qp.worldTransform().isIdentity()) return false;
  auto& Captions = FontEntry->Captions;
  auto Known = Captions.find(Text);
  if (Known == Captions.end()) {
    if (IsControlText(Text)) return false;
    if (Captions.size() >= TextsPerFont) Captions.clear();
    Known = Captions.emplace(Text, std::vector<TPreparedCaption>{}).first;
  }
  auto& Colours = Known->second;
  auto Caption = std::find_if(Colours.begin(), Colours.end(), [&](const auto& C) { return C.Color == Font.Color; });
  if (Caption == Colours.end()) {
    // A text is prepared when it comes again: one that changes at every paint (a value shown)
    // would cost more to prepare than to draw.
    if (Colours.size() >= 8) Colours.clear();
    Colours.emplace_back().Color = Font.Color;
    return false;
  }
  if (!Caption->Prepared) *Caption = PrepareCaption(*FontEntry, Text, Font.Color);
  if (!Caption->Usable) return false;
  if (!Caption->Picture.isNull()) Qp.drawImage(QPoint(X, Y) + Caption->Offset, Caption->Picture);
  return true;
}

void TCanvas::TextOut(int X, int Y, const QString& Text) {
  const int W = TextWidth(Text);
  PenPos = QPoint(X + W, Y);
  if (Text.isEmpty() || !Begin()) return;
  DrawTextCell(X, Y, Text, W);
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const QString& Text) {
  if (!Begin()) return;
  PrepareCopy();
  if (OpaqueText() && !R.IsEmpty()) Qp.fillRect(ToQRect(R), ToQColor(Brush.Color));
  if (Text.isEmpty()) return;
  TRestore<TPainterPen> KeepPen(PainterPen);
  TRestore<TPainterBrush> KeepBrush(PainterBrush);
  // restore() brings back the painter's font, which is the canvas's font only if that stayed.
  const bool FontWasOn = FontOnPainter;
  const TCanvasFont* FontBefore = FontEntry.get();
  TRestore<TColorRef> KeepColor(AppliedTextColor);
  Qp.save();
  Qp.setClipRect(ToQRect(R), Qt::IntersectClip);
  const TBkMode Mode = BkMode;
  BkMode = bkTransparent;  // the rectangle is already filled
  DrawTextCell(X, Y, Text, TextWidth(Text));
  BkMode = Mode;
  Qp.restore();
  FontOnPainter = FontWasOn && FontEntry.get() == FontBefore;
}

int TCanvas::TextRect(TRect& R, const QString& Text, TTextFormats Format) {
  const QFontMetrics& M = Metrics();
  const int LineHeight = FontHeight;
  // Lines: split at line breaks (unless single line), then wrapped at blanks to the width.
  QStringList Lines;
  if ((Format & tfSingleLine) != 0) {
    Lines << Text;
  } else {
    QString Normal = Text;
    Normal.remove(QLatin1Char('\r'));
    for (const QString& Para : Normal.split(QLatin1Char('\n'))) {
      if ((Format & tfWordBreak) == 0) {
        Lines << Para;
        continue;
      }
      QString Line;
      for (const QString& Word : Para.split(QLatin1Char(' '))) {
        const QString Candidate = Line.isEmpty() ? Word : Line + QLatin1Char(' ') + Word;
        if (!Line.isEmpty() && M.horizontalAdvance(Candidate) > R.Width()) {
          Lines << Line;
          Line = Word;
        } else {
          Line = Candidate;
        }
      }
      Lines << Line;
    }
  }
  const int Total = LineHeight * static_cast<int>(Lines.size());
  if ((Format & tfCalcRect) != 0) {
    int Widest = 0;
    for (const QString& L : Lines) Widest = std::max(Widest, TextWidth(L));
    if ((Format & tfWordBreak) == 0 || Widest > R.Width()) R.Right = R.Left + Widest;
    R.Bottom = R.Top + Total;
    return Total;
  }
  if (!Begin()) return Total;
  int Y = R.Top;
  if ((Format & tfSingleLine) != 0) {
    if ((Format & tfBottom) != 0)
      Y = R.Bottom - LineHeight;
    else if ((Format & tfVerticalCenter) != 0)
      Y = R.Top + (R.Height() - LineHeight) / 2;
  }
  TRestore<TPainterPen> KeepPen(PainterPen);
  TRestore<TPainterBrush> KeepBrush(PainterBrush);
  // restore() brings back the painter's font, which is the canvas's font only if that stayed.
  const bool FontWasOn = FontOnPainter;
  const TCanvasFont* FontBefore = FontEntry.get();
  TRestore<TColorRef> KeepColor(AppliedTextColor);
  Qp.save();
  if ((Format & tfNoClip) == 0) Qp.setClipRect(ToQRect(R), Qt::IntersectClip);
  for (const QString& L : Lines) {
    const int W = TextWidth(L);
    int X = R.Left;
    if ((Format & tfRight) != 0)
      X = R.Right - W;
    else if ((Format & tfCenter) != 0)
      X = R.Left + (R.Width() - W) / 2;
    if (!L.isEmpty()) DrawTextCell(X, Y, L, W);
    Y += LineHeight;
  }
  Qp.restore();
  FontOnPainter = FontWasOn && FontEntry.get() == FontBefore;
  return Total;
}

// --- pixels --------------------------------------------------------------------------------

TColorRef TCanvas::GetPixel(int X, int Y) const {
  if (Image == nullptr || !Image->valid(X, Y)) return clInvalid;
  if (Clip && !Clip->contains(QPoint(X, Y))) return clInvalid;
  const QRgb P = Image->pixel(X, Y);
  return RGBToColorRef(qRed(P), qGreen(P), qBlue(P));
}

void TCanvas::SetPixel(int X, int Y, TColorRef Color) {
  if (!Begin()) return;
  PrepareCopy();
  Qp.fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
}

void TCanvas::FloodFill(int X, int Y, TColorRef Color, TFillStyle FillStyle) {
  if (Image == nullptr || !Begin()) return;
  QRect Area = Image->rect();
  if (Clip) Area &= Clip->boundingRect();
  if (!Area.contains(X, Y) || (Clip && !Clip->contains(QPoint(X, Y)))) return;
  const QBrush& B = CanvasBrush();
  if (B.style() == Qt::NoBrush) return;

  const QRgb Key = ToRgb(Color) & 0xFFFFFF;
  const bool Direct = Image->depth() == 32;
  const auto Inside = [&](int Px, int Py) {
    const QRgb P =
        (Direct ? reinterpret_cast<const QRgb*>(Image->constScanLine(Py))[Px] : Image->pixel(Px, Py)) & 0xFFFFFF;
    return FillStyle == fsSurface ? P == Key : P != Key;
  };
  if (!Inside(X, Y)) return;

  // Scan-line fill over a visited map; the spans are painted after the search so the search
  // only ever sees the picture as it was.
  const int W = Area.width();
  std::vector<std::uint8_t> Seen(static_cast<std::size_t>(W) * Area.height(), 0);
  const auto Visit = [&](int Px, int Py) -> std::uint8_t& {
    return Seen[static_cast<std::size_t>(Py - Area.top()) * W + (Px - Area.left())];
  };
  struct TSpan {
    int Y, X1, X2;
  };
  std::vector<TSpan> Spans;
  std::vector<QPoint> Stack{QPoint(X, Y)};
  while (!Stack.empty()) {
    const QPoint P = Stack.back();
    Stack.pop_back();
    if (Visit(P.x(), P.y()) != 0 || !Inside(P.x(), P.y())) continue;
    int X1 = P.x();
    int X2 = P.x();
    while (X1 > Area.left() && Visit(X1 - 1, P.y()) == 0 && Inside(X1 - 1, P.y())) --X1;
    while (X2 < Area.right() && Visit(X2 + 1, P.y()) == 0 && Inside(X2 + 1, P.y())) ++X2;
    for (int Px = X1; Px <= X2; ++Px) Visit(Px, P.y()) = 1;
    Spans.push_back({P.y(), X1, X2});
    for (const int Ny : {P.y() - 1, P.y() + 1}) {
      if (Ny < Area.top() || Ny > Area.bottom()) continue;
      bool InRun = false;
      for (int Px = X1; Px <= X2; ++Px) {
        const bool Open = Visit(Px, Ny) == 0 && Inside(Px, Ny);
        if (Open && !InRun) Stack.emplace_back(Px, Ny);
        InRun = Open;
      }
    }
  }
  PrepareCopy();
  ApplyBrushOrigin();
  for (const TSpan& S : Spans) Qp.fillRect(QRect(S.X1, S.Y, S.X2 - S.X1 + 1, 1), B);
}

// --- pictures ------------------------------------------------------------------------------

void TCanvas::DrawImage(int X, int Y, const QImage& Picture) {
  if (Picture.isNull() || !Begin()) return;
  PrepareCopy();
  if (&Picture == Image)
    Qp.drawImage(QPoint(X, Y), Picture.copy());
  else
    Qp.drawImage(QPoint(X, Y), Picture);
}

void TCanvas::Draw(int X, int Y, const TBitmap& Bitmap) {
  if (Bitmap.Empty()) return;
  DrawImage(X, Y, Bitmap.DrawImage());
}

void TCanvas::StretchDraw(const TRect& R, const TBitmap& Bitmap) {
  if (Bitmap.Empty() || R.Width() == 0 || R.Height() == 0) return;
  const QImage& Picture = Bitmap.DrawImage();
  if (!Begin()) return;
  PrepareCopy();
  const QRectF Target(R.Left, R.Top, R.Width(), R.Height());
  if (&Picture == Image)
    Qp.drawImage(Target, Picture.copy());
  else
    Qp.drawImage(Target, Picture);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect) {
  if (Source.Image == nullptr || Dest.Width() == 0 || Dest.Height() == 0 || SourceRect.Width() == 0 ||
      SourceRect.Height() == 0 || !Begin())
    return;
  if (((CopyMode >> 16) & 0xFF) != ((cmSrcCopy >> 16) & 0xFF)) {
    // A copy that is not a plain copy goes through the one raster-operation rule; a rectangle
    // given right to left or bottom to top mirrors the picture, as in a plain copy.
    QImage Part = Source.Image->copy(ToQRect(SourceRect.Normalized()));
    Part =
        Part.mirrored((Dest.Width() < 0) != (SourceRect.Width() < 0), (Dest.Height() < 0) != (SourceRect.Height() < 0));
    StretchBlt(Dest, Part, CopyMode);
    return;
  }
  PrepareCopy();
  const QRectF Target(Dest.Left, Dest.Top, Dest.Width(), Dest.Height());
  const QRect From = ToQRect(SourceRect.Normalized());
  if (Source.Image == Image) {
    const QImage Part = Image->copy(From);
    Qp.drawImage(Target, Part, QRectF(0, 0, From.width(), From.height()));
  } else {
    Qp.drawImage(Target, *Source.Image, QRectF(From));
  }
}

// --- raster operations ---------------------------------------------------------------------

void TCanvas::DrawFocusRect(const TRect& R) {
  if (Image == nullptr || R.IsEmpty() || !Begin()) return;
  if (FocusBrush.style() == Qt::NoBrush) {
    QImage Tile(2, 2, QImage::Format_RGB32);
    Tile.setPixel(0, 0, 0xFFFFFFFF);
    Tile.setPixel(1, 1, 0xFFFFFFFF);
    Tile.setPixel(1, 0, 0xFF000000);
    Tile.setPixel(0, 1, 0xFF000000);
    FocusBrush = QBrush(Tile);
  }
  // The border, pattern-inverted through a white-and-black checker anchored at (0, 0).
  Blt(Rect(R.Left, R.Top, R.Right, R.Top + 1), nullptr, cmPatInvert, FocusBrush, QPoint());
  if (R.Height() > 1) Blt(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), nullptr, cmPatInvert, FocusBrush, QPoint());
  if (R.Height() > 2) {
    Blt(Rect(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1), nullptr, cmPatInvert, FocusBrush, QPoint());
    if (R.Width() > 1)
      Blt(Rect(R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1), nullptr, cmPatInvert, FocusBrush, QPoint());
  }
}

void TCanvas::PatInvert(const TRect& R) {
  if (Image == nullptr || R.IsEmpty()) return;
  PatBlt(R, cmPatInvert);
}

void TCanvas::StretchBlt(const TRect& R, const QImage& Source, TCopyMode Rop) {
  if (RopUsesSource(Rop) && Source.isNull()) return;
  Blt(R, &Source, Rop, CanvasBrush(), BrushOrigin);
}

void TCanvas::PatBlt(const TRect& R, TCopyMode Rop) {
  if (RopUsesSource(Rop)) return;
  Blt(R, nullptr, Rop, CanvasBrush(), BrushOrigin);
}

// The rule is evaluated pixel by pixel into a scratch image of the visible part of R, which is
// then drawn over the destination: the painter's clip (any region) applies, and pixels where the
// pattern is missing stay transparent, leaving the destination as it was.
void TCanvas::Blt(const TRect& Box, const QImage* Source, TCopyMode Rop, const QBrush& Pattern, QPoint Origin) {
  const TRect R = Box.Normalized();
  if (R.IsEmpty() || !Begin()) return;
  QRect Visible = ToQRect(R) & QRect(0, 0, Width(), Height());
  if (Clip) Visible &= Clip->boundingRect();
  if (Visible.isEmpty()) return;

  const bool UsesSource = RopUsesSource(Rop) && Source != nullptr && !Source->isNull();
  const bool UsesPattern = RopUsesPattern(Rop);
  const bool UsesDestination = RopUsesDestination(Rop);
  QImage Src;
  if (UsesSource) Src = Source->convertToFormat(QImage::Format_RGB32);
  // The pattern: one solid colour, or a tile (hatch or picture) repeated from the brush origin.
  QImage Tile;
  std::uint32_t Solid = 0;
  bool HasPattern = true;
  if (UsesPattern) {
    if (Pattern.style() == Qt::SolidPattern)
      Solid = Pattern.color().rgb() & 0xFFFFFF;
    else if (Pattern.style() == Qt::TexturePattern && !Pattern.textureImage().isNull())
      Tile = Pattern.textureImage().convertToFormat(QImage::Format_ARGB32);
    else
      HasPattern = false;
  }
  if (!HasPattern) return;  // nothing of the pattern to combine with

  QImage Out(Visible.size(), QImage::Format_ARGB32);
  const std::int64_t Sw = UsesSource ? Src.width() : 0, Sh = UsesSource ? Src.height() : 0;
  const std::int64_t Rw = R.Width(), Rh = R.Height();
  const auto Modulo = [](int V, int N) { return ((V % N) + N) % N; };
  for (int Y = Visible.top(); Y <= Visible.bottom(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Out.scanLine(Y - Visible.top()));
    const QRgb* Dst = UsesDestination && Image != nullptr && Image->depth() == 32
                          ? reinterpret_cast<const QRgb*>(Image->constScanLine(Y))
                          : nullptr;
    const QRgb* SrcLine = nullptr;
    if (UsesSource) {
      // Nearest pixel: the source row under the middle of the destination row.
      const std::int64_t Sy = ((Y - R.Top) * 2 + 1) * Sh / (2 * Rh);
      SrcLine = reinterpret_cast<const QRgb*>(Src.constScanLine(static_cast<int>(Sy)));
    }
    const QRgb* TileLine =
        Tile.isNull() ? nullptr
                      : reinterpret_cast<const QRgb*>(Tile.constScanLine(Modulo(Y - Origin.y(), Tile.height())));
    for (int X = Visible.left(); X <= Visible.right(); ++X) {
      std::uint32_t P = Solid;
      if (TileLine != nullptr) {
        const QRgb T = TileLine[Modulo(X - Origin.x(), Tile.width())];
        if (qAlpha(T) == 0) {
          Line[X - Visible.left()] = 0;  // transparent: the destination stays
          continue;
        }
        P = T & 0xFFFFFF;
      }
      const std::uint32_t S = SrcLine != nullptr ? SrcLine[((X - R.Left) * 2 + 1) * Sw / (2 * Rw)] & 0xFFFFFF : 0;
      std::uint32_t D = 0;
      if (Dst != nullptr)
        D = Dst[X] & 0xFFFFFF;
      else if (UsesDestination)
        D = Image != nullptr ? Image->pixel(X, Y) & 0xFFFFFF : 0xFFFFFF;  // paper is white
      Line[X - Visible.left()] = 0xFF000000 | TernaryRop(Rop, P, S, D);
    }
  }
  PrepareCopy();
  Qp.drawImage(Visible.topLeft(), Out);
}

// --- clipping ------------------------------------------------------------------------------

void TCanvas::ApplyClip() {
  if (!Qp.isActive()) return;
  if (Clip)
    Qp.setClipRegion(*Clip);
  else
    Qp.setClipping(false);
}

void TCanvas::SetClipRect(const TRect& R) {
  // An inverted rectangle is an empty clip, as an empty rectangle is.
  Clip = QRegion(R.IsEmpty() ? QRect() : ToQRect(R));
  ClipBounds = R;
  ApplyClip();
}

void TCanvas::SetClipRegion(const QRegion& Region) {
  Clip = Region;
  const QRect B = Region.boundingRect();
  ClipBounds = Region.isEmpty() ? TRect{} : TRect{B.left(), B.top(), B.right() + 1, B.bottom() + 1};
  ApplyClip();
}

void TCanvas::ResetClipRect() {
  Clip.reset();
  ClipBounds = {};
  ApplyClip();
}

// --- saved states --------------------------------------------------------------------------

int TCanvas::SaveDC() {
  SavedStates.push_back({Pen, Brush, Font, PenPos, BrushOrigin, BkMode, CopyMode, Clip, ClipBounds});
  return static_cast<int>(SavedStates.size());
}

bool TCanvas::RestoreDC(int Level) {
  const long Count = static_cast<long>(SavedStates.size());
  const long Index = Level < 0 ? Count + Level : Level - 1L;
  if (Level == 0 || Index < 0 || Index >= Count) return false;
  TSavedState& S = SavedStates[static_cast<std::size_t>(Index)];
  Pen = S.Pen;
  Brush = S.Brush;
  Font = S.Font;
  PenPos = S.PenPos;
  BrushOrigin = S.BrushOrigin;
  BkMode = S.BkMode;
  CopyMode = S.CopyMode;
  Clip = std::move(S.Clip);
  ClipBounds = S.ClipBounds;
  SavedStates.resize(static_cast<std::size_t>(Index));
  ApplyClip();
  return true;
}

}  // namespace zol

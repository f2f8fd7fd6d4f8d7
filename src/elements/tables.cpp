#include "elements/tables.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/encoding/cp1252.h"
#include "core/format/realformat.h"
#include "core/format/valueformat.h"
#include "elements/drawing.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "support/auxdialogs.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// Rows marked "leader" take effect only on the first member of a group.
constexpr TPropertyDef TableProps[] = {
    {"x", K::IE, "20", nullptr, 0, X},
    {"y", K::IE, "100", "150", 0, Y},  // bottom edge of the control
    {"w", K::IE, "100", "200"},
    {"h", K::IE, "80", "120"},
    {"Input", K::IN, "1"},
    {"Group", K::I, "-1"},  // -1: a table of its own
    {"Caption", K::T, "Caption"},
    {"ColumnWidth", K::I, "60"},                                         // pixels
    {"RowHeight", K::I, "15"},                                           // pixels; leader
    {"Format", K::T, "%8.3f"},                                           // one floating value
    {"Font", K::T, "COURIER NEW", nullptr, 0, PropButtonOnly, B::Font},  // leader
    {"FontSize", K::I, "8"},                                             // points; leader
    {"TimeMode", K::I, "1"},          // 0 none, 1 simulation time, 2 clock time, 3 date and time; leader
    {"OutputInterval", K::F, "0"},    // simulation seconds between two rows, 0: every step
    {"TimeColumnWidth", K::I, "60"},  // leader
    {"TimeFormat", K::T, "%6.2f"},    // leader
};

constexpr TPropertyDef MsgListProps[] = {
    {"x", K::IE, "20", nullptr, 0, X},
    {"y", K::IE, "100", "150", 0, Y},
    {"w", K::IE, "100", "200"},
    {"h", K::IE, "80", "120"},
    {"Input", K::IN, "1"},
    {"Group", K::I, "-1"},
    {"Font", K::T, "COURIER NEW", nullptr, 0, PropButtonOnly, B::Font},  // leader
    {"FontSize", K::I, "8"},                                             // leader
    {"TimeMode", K::I, "1"},
    {"MsgText", K::T, "Message"},  // one floating value: the signal
    {"Threshold", K::F, "0.0"},
    {"MsgMode (0/1)", K::I, "0"},  // 0 rising to or above the threshold, 1 falling to or below
    {"MsgColor", K::I, "0", nullptr, 0, PropNone, B::Color},
    {"MsgBeep (0/1)", K::I, "0"},
    {"PrintOnline (0/1)", K::IE, "0"},  // leader
    {"SaveOnlineFile", K::T, ""},       // leader; empty: no online file
};

// Both types keep the control's geometry, input and group in the same rows.
constexpr int LogX = PropIndex(TableProps, "x"), LogY = PropIndex(TableProps, "y"), LogW = PropIndex(TableProps, "w"),
              LogH = PropIndex(TableProps, "h"), LogInput = PropIndex(TableProps, "Input"),
              LogGroup = PropIndex(TableProps, "Group");
static_assert(LogX == PropIndex(MsgListProps, "x") && LogH == PropIndex(MsgListProps, "h") &&
              LogInput == PropIndex(MsgListProps, "Input") && LogGroup == PropIndex(MsgListProps, "Group"));

constexpr int TabCaption = PropIndex(TableProps, "Caption"), TabColumnWidth = PropIndex(TableProps, "ColumnWidth"),
              TabRowHeight = PropIndex(TableProps, "RowHeight"), TabFormat = PropIndex(TableProps, "Format"),
              TabFont = PropIndex(TableProps, "Font"), TabFontSize = PropIndex(TableProps, "FontSize"),
              TabTimeMode = PropIndex(TableProps, "TimeMode"), TabInterval = PropIndex(TableProps, "OutputInterval"),
              TabTimeColumnWidth = PropIndex(TableProps, "TimeColumnWidth"),
              TabTimeFormat = PropIndex(TableProps, "TimeFormat");

constexpr int MsgFont = PropIndex(MsgListProps, "Font"), MsgFontSize = PropIndex(MsgListProps, "FontSize"),
              MsgTimeMode = PropIndex(MsgListProps, "TimeMode"), MsgText = PropIndex(MsgListProps, "MsgText"),
              MsgThreshold = PropIndex(MsgListProps, "Threshold"), MsgMode = PropIndex(MsgListProps, "MsgMode (0/1)"),
              MsgColor = PropIndex(MsgListProps, "MsgColor"), MsgBeep = PropIndex(MsgListProps, "MsgBeep (0/1)"),
              MsgPrintOnline = PropIndex(MsgListProps, "PrintOnline (0/1)"),
              MsgOnlineFile = PropIndex(MsgListProps, "SaveOnlineFile");

}  // namespace

const TTypeInfo TTableGraph::Type{.Keyword = "TABLE", .Own = TableProps};
const TTypeInfo TMsgListGraph::Type{.Keyword = "MSGLIST", .Own = MsgListProps};

// --- limits and the classic look ---------------------------------------------------------------

namespace {

// Sizes and positions beyond these are configuration faults; clamping them keeps a control from
// claiming memory or paint time without bound.
constexpr int MaxExtent = 32767;
constexpr int MaxFontSize = 400;  // points

// Colours of the desktop's classic controls (COLORREF).
constexpr TColorRef cl3DFace = 0xC0C0C0;
constexpr TColorRef cl3DShadow = 0x808080;
constexpr TColorRef cl3DDkShadow = 0x404040;
constexpr TColorRef cl3DHilight = 0xFFFFFF;
constexpr TColorRef clHighlight = 0x800000;  // navy
constexpr TColorRef clHighlightText = 0xFFFFFF;
constexpr TColorRef clWindowText = 0x000000;
constexpr TColorRef clGridLine = 0xC0C0C0;
constexpr TColorRef clFixedLine = 0x000000;

constexpr int BorderWidth = 2;     // the sunken client edge
constexpr int ScrollBarSize = 16;  // thickness of a scroll bar, size of its arrow buttons
constexpr int MinThumb = 8;
constexpr int TextIndent = 2;        // text starts this far into a list line or a grid cell
constexpr int DefaultColWidth = 64;  // a grid column whose width no member set
constexpr int WheelRows = 3;         // rows per wheel notch
constexpr int FirstRepeatMs = 400;   // a held scroll arrow repeats after this ...
constexpr int RepeatMs = 50;         // ... every this often
constexpr qsizetype AtEnd = std::numeric_limits<qsizetype>::max() / 4;  // scroll position: the last page

int ClampExtent(long double V) {
  if (!(V > 0)) return 0;
  return V >= MaxExtent ? MaxExtent : static_cast<int>(V);
}

int ClampFontSize(long double Points) {
  const long double P = Points < 0 ? -Points : Points;
  if (!(P >= 1)) return 1;
  return P >= MaxFontSize ? MaxFontSize : static_cast<int>(P);
}

void Fill(TCanvas& C, const TRect& R, TColorRef Color) {
  C.Brush.Bitmap = nullptr;
  C.Brush.Style = bsSolid;
  C.Brush.Color = Color;
  C.FillRect(R);
}

// One pixel wide edge of R: top and left in TopLeft, bottom and right (with both far corners)
// in BottomRight, as the desktop draws bevels.
void Edge(TCanvas& C, const TRect& R, TColorRef TopLeft, TColorRef BottomRight) {
  if (R.IsEmpty()) return;
  Fill(C, {R.Left, R.Top, R.Right - 1, R.Top + 1}, TopLeft);
  Fill(C, {R.Left, R.Top, R.Left + 1, R.Bottom - 1}, TopLeft);
  Fill(C, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, BottomRight);
  Fill(C, {R.Right - 1, R.Top, R.Right, R.Bottom}, BottomRight);
}

// The sunken border of list boxes and grids.
void SunkenBorder(TCanvas& C, const TRect& R) {
  Edge(C, R, cl3DShadow, cl3DHilight);
  Edge(C, R.Inflated(-1, -1), cl3DDkShadow, cl3DFace);
}

// A raised button face: scroll arrows and thumbs.
void ButtonFace(TCanvas& C, const TRect& R, bool Pressed) {
  Fill(C, R, cl3DFace);
  if (Pressed) {
    Edge(C, R, cl3DShadow, cl3DShadow);
    return;
  }
  Edge(C, R, cl3DFace, cl3DDkShadow);
  Edge(C, R.Inflated(-1, -1), cl3DHilight, cl3DShadow);
}

enum class TArrow { Up, Down, Left, Right };

// The black triangle of a scroll arrow, 7 pixels across, centred in R.
void ArrowGlyph(TCanvas& C, const TRect& R, TArrow Direction, TColorRef Color, int Shift) {
  const int Cx = R.Left + R.Width() / 2 + Shift, Cy = R.Top + R.Height() / 2 + Shift;
  for (int K = 0; K < 4; ++K) {
    switch (Direction) {
      case TArrow::Up:
        Fill(C, {Cx - K, Cy - 2 + K, Cx + K + 1, Cy - 1 + K}, Color);
        break;
      case TArrow::Down:
        Fill(C, {Cx - K, Cy + 1 - K, Cx + K + 1, Cy + 2 - K}, Color);
        break;
      case TArrow::Left:
        Fill(C, {Cx - 2 + K, Cy - K, Cx - 1 + K, Cy + K + 1}, Color);
        break;
      case TArrow::Right:
        Fill(C, {Cx + 1 - K, Cy - K, Cx + 2 - K, Cy + K + 1}, Color);
        break;
    }
  }
}

// The track of a scroll bar: white and grey pixels in a checkerboard.
const TBitmap& TrackPattern() {
  static const TBitmap* Pattern = [] {
    QImage Image(8, 8, QImage::Format_RGB32);
    for (int Py = 0; Py < 8; ++Py) {
      for (int Px = 0; Px < 8; ++Px) Image.setPixel(Px, Py, (Px + Py) % 2 ? 0xFFC0C0C0 : 0xFFFFFFFF);
    }
    auto* Bitmap = new TBitmap;  // lives as long as the program, like the desktop's stock brush
    Bitmap->Assign(Image);
    return Bitmap;
  }();
  return *Pattern;
}

// Tab stops every eight average characters, the list box's default.
int TabStopWidth(TCanvas& C) {
  static const QString Alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  return std::max(1, 8 * ((C.TextWidth(Alphabet) / 26 + 1) / 2));
}

// Text with its tabs expanded to stops every Tab pixels from X; transparent background.
void TabbedTextOut(TCanvas& C, int X, int Y, const QString& Text, int Tab) {
  int Pen = X;
  qsizetype Start = 0;
  while (Start <= Text.size()) {
    qsizetype End = Text.indexOf(QLatin1Char('\t'), Start);
    if (End < 0) End = Text.size();
    const QString Piece = Text.mid(Start, End - Start);
    if (!Piece.isEmpty()) {
      C.TextOut(Pen, Y, Piece);
      Pen = C.PenPos.x();
    }
    if (End >= Text.size()) break;
    Pen = X + ((Pen - X) / Tab + 1) * Tab;
    Start = End + 1;
  }
}

// Limits drawing to R within the clip the canvas already has, and restores that clip after.
class TClipScope {
 public:
  TClipScope(TCanvas& C, const TRect& R) : Canvas(C), Saved(C.ClipRect()) {
    TRect Clip = R;
    if (Saved) {
      Clip = {std::max(R.Left, Saved->Left), std::max(R.Top, Saved->Top), std::min(R.Right, Saved->Right),
              std::min(R.Bottom, Saved->Bottom)};
      if (Clip.IsEmpty()) Clip = {0, 0, 0, 0};
    }
    C.SetClipRect(Clip);
  }
  ~TClipScope() {
    if (Saved)
      Canvas.SetClipRect(*Saved);
    else
      Canvas.ResetClipRect();
  }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  TCanvas& Canvas;
  std::optional<TRect> Saved;
};

QString ClockTime() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }
QString ClockDateTime() { return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")); }

}  // namespace

// --- compact line storage ----------------------------------------------------------------------

namespace {

// Lines appended one at a time and cleared all at once. Their text lies in UTF-8 blocks of
// 1 MiB; each line costs 16 bytes besides its text, whatever the number of lines.
class TLineStore {
 public:
  qsizetype Count() const { return static_cast<qsizetype>(Lines.size()); }

  void Clear() {
    Lines.clear();
    Lines.shrink_to_fit();
    Blocks.clear();
  }

  void Append(const QString& Text, std::uint32_t Tag) {
    const QByteArray Utf8 = Text.toUtf8();
    const auto Size = static_cast<std::size_t>(std::min<qsizetype>(Utf8.size(), MaxLine));
    if (Blocks.empty() || Blocks.back().size() + Size > Blocks.back().capacity()) {
      Blocks.emplace_back();
      Blocks.back().reserve(std::max(BlockSize, Size));
    }
    std::string& Block = Blocks.back();
    Lines.push_back({static_cast<std::uint32_t>(Blocks.size() - 1), static_cast<std::uint32_t>(Block.size()),
                     static_cast<std::uint32_t>(Size), Tag});
    Block.append(Utf8.constData(), Size);
  }

  QString Text(qsizetype Index) const {
    const TLine& L = Lines[static_cast<std::size_t>(Index)];
    return QString::fromUtf8(Blocks[L.Block].data() + L.Offset, static_cast<qsizetype>(L.Length));
  }
  std::uint32_t Tag(qsizetype Index) const { return Lines[static_cast<std::size_t>(Index)].Tag; }

  std::size_t MemoryBytes() const {
    std::size_t Bytes = Lines.capacity() * sizeof(TLine);
    for (const std::string& Block : Blocks) Bytes += Block.capacity();
    return Bytes;
  }

 private:
  struct TLine {
    std::uint32_t Block, Offset, Length, Tag;
  };
  static constexpr std::size_t BlockSize = std::size_t{1} << 20;
  static constexpr qsizetype MaxLine = qsizetype{1} << 30;
  std::vector<TLine> Lines;
  std::vector<std::string> Blocks;
};

}  // namespace

// --- the control's state and look ----------------------------------------------------------------

// One scroll direction of a control: the first row (or column) shown, the largest it may be, how
// far a page moves, and the bar when it is shown.
struct TScrollAxis {
  qsizetype Pos = 0;
  qsizetype Max = 0;
  qsizetype Page = 1;
  bool Shown = false;
  TRect Bar;  // in control coordinates
};

// Where the parts of a control lie, in control coordinates (0, 0 at its top-left corner).
struct TLogLayout {
  TRect Client;  // inside the border, without the scroll bars
  TScrollAxis V, H;
  TRect Corner;  // between two shown bars
};

enum class TBarPart { None, LineBack, LineForward, PageBack, PageForward, Thumb };

// The content, scroll position, selection and look of a TABLE's or MSGLIST's control. The
// element owns it; its widget shell (TLogControl) and the window's paint both draw it, so the
// screen and every picture of the window show the same.
class TLogView {
 public:
  virtual ~TLogView() = default;

  QPointer<QWidget> Widget;  // the element's control: repainted when something here changes
  QSize Size;                // of the control as last placed
  TColorRef Color = 0xFFFFFF;
  TFont Font{.Name = QStringLiteral("COURIER NEW"), .Size = 8, .Style = 0, .Color = 0, .Orientation = 0};
  qsizetype Top = 0;   // first scrolled row shown (may exceed the last page: then the last page)
  qsizetype Left = 0;  // first column shown (grids)
  TBarPart Pressed = TBarPart::None;
  bool PressedVertical = true;

  // Lays the control out for Size.
  TLogLayout Layout(QSize Control) const {
    TLogLayout L;
    L.Client = {BorderWidth, BorderWidth, Control.width() - BorderWidth, Control.height() - BorderWidth};
    if (L.Client.IsEmpty()) {
      L.Client = {BorderWidth, BorderWidth, BorderWidth, BorderWidth};
      return L;
    }
    Measure(L);
    L.V.Pos = std::clamp<qsizetype>(Top, 0, L.V.Max);
    L.H.Pos = std::clamp<qsizetype>(Left, 0, L.H.Max);
    if (L.V.Shown) L.V.Bar = {L.Client.Right, L.Client.Top, L.Client.Right + ScrollBarSize, L.Client.Bottom};
    if (L.H.Shown) L.H.Bar = {L.Client.Left, L.Client.Bottom, L.Client.Right, L.Client.Bottom + ScrollBarSize};
    if (L.V.Shown && L.H.Shown)
      L.Corner = {L.Client.Right, L.Client.Bottom, L.Client.Right + ScrollBarSize, L.Client.Bottom + ScrollBarSize};
    return L;
  }
  TLogLayout Layout() const { return Layout(Size); }

  // The whole control into Box of a canvas (the window's picture or the control's own image).
  void Paint(TCanvas& C, const TRect& Box) {
    if (Box.IsEmpty()) return;
    TClipScope Clip(C, Box);
    const TLogLayout L = Layout(QSize(Box.Width(), Box.Height()));
    const TRect Client = L.Client.Offset(Box.Left, Box.Top);
    {
      TClipScope Inner(C, Client);
      PaintContent(C, Client, L);
    }
    if (L.V.Shown) PaintBar(C, L.V, true, Box.Left, Box.Top);
    if (L.H.Shown) PaintBar(C, L.H, false, Box.Left, Box.Top);
    if (!L.Corner.IsEmpty()) Fill(C, L.Corner.Offset(Box.Left, Box.Top), cl3DFace);
    SunkenBorder(C, Box);
  }

  // Which part of a bar lies at P (control coordinates); Vertical tells which bar.
  TBarPart HitBar(const TLogLayout& L, QPoint P, bool& Vertical) const {
    for (const bool V : {true, false}) {
      const TScrollAxis& A = V ? L.V : L.H;
      if (!A.Shown || !A.Bar.Contains(P.x(), P.y())) continue;
      Vertical = V;
      const TBarGeometry G = BarGeometry(A, V);
      const int At = V ? P.y() : P.x();
      if (At < G.TrackStart) return TBarPart::LineBack;
      if (At >= G.TrackEnd) return TBarPart::LineForward;
      if (G.ThumbLength == 0) return TBarPart::None;
      if (At < G.ThumbStart) return TBarPart::PageBack;
      if (At >= G.ThumbStart + G.ThumbLength) return TBarPart::PageForward;
      return TBarPart::Thumb;
    }
    return TBarPart::None;
  }

  // Scrolls one axis by Rows (negative: back); true when the position changed.
  bool ScrollBy(bool Vertical, qsizetype Rows) {
    const TLogLayout L = Layout();
    const TScrollAxis& A = Vertical ? L.V : L.H;
    return ScrollTo(Vertical, A.Pos + Rows);
  }
  bool ScrollPage(bool Vertical, int Direction) {
    const TLogLayout L = Layout();
    const TScrollAxis& A = Vertical ? L.V : L.H;
    return ScrollTo(Vertical, A.Pos + Direction * A.Page);
  }
  bool ScrollTo(bool Vertical, qsizetype Pos) {
    const TLogLayout L = Layout();
    const TScrollAxis& A = Vertical ? L.V : L.H;
    const qsizetype New = std::clamp<qsizetype>(Pos, 0, A.Max);
    if (New == A.Pos) return false;
    (Vertical ? Top : Left) = New;
    Changed();
    return true;
  }
  // The thumb dragged so that its start lies at Start (control coordinates along the bar).
  void DragThumb(bool Vertical, int Start) {
    const TLogLayout L = Layout();
    const TScrollAxis& A = Vertical ? L.V : L.H;
    const TBarGeometry G = BarGeometry(A, Vertical);
    const int Room = G.TrackEnd - G.TrackStart - G.ThumbLength;
    if (Room <= 0 || A.Max <= 0) return;
    const qsizetype Offset = std::clamp(Start - G.TrackStart, 0, Room);
    ScrollTo(Vertical, (Offset * A.Max + Room / 2) / Room);
  }
  // Where the thumb starts now, along its bar.
  int ThumbStart(bool Vertical) const {
    const TLogLayout L = Layout();
    return BarGeometry(Vertical ? L.V : L.H, Vertical).ThumbStart;
  }

  // A click on the content at P (control coordinates): selects what lies there.
  virtual void Click(const TLogLayout& L, QPoint P) = 0;
  // Keys that move the selection; true when the key was used.
  virtual bool Key(int Key, Qt::KeyboardModifiers Modifiers) = 0;

  void Changed() {
    if (Widget) Widget->update();
  }

 protected:
  // Fills the scroll axes of L from its Client (inside the border), taking the bars' room from it.
  virtual void Measure(TLogLayout& L) const = 0;
  // The content into Client (canvas coordinates); drawing is clipped to it.
  virtual void PaintContent(TCanvas& C, const TRect& Client, const TLogLayout& L) = 0;

  // Rows appended: a view that showed the last page goes on showing it.
  void KeepLastPageShown(bool WasAtEnd) {
    if (WasAtEnd) Top = AtEnd;
  }
  bool ShowsLastPage() const {
    const TLogLayout L = Layout();
    return L.V.Pos >= L.V.Max;
  }

 private:
  struct TBarGeometry {
    int TrackStart = 0, TrackEnd = 0;     // along the bar, control coordinates
    int ThumbStart = 0, ThumbLength = 0;  // no thumb when the length is 0
  };

  static TBarGeometry BarGeometry(const TScrollAxis& A, bool Vertical) {
    TBarGeometry G;
    const int Start = Vertical ? A.Bar.Top : A.Bar.Left;
    const int Length = Vertical ? A.Bar.Height() : A.Bar.Width();
    const int Arrow = std::min(ScrollBarSize, Length / 2);
    G.TrackStart = Start + Arrow;
    G.TrackEnd = Start + Length - Arrow;
    const int Track = G.TrackEnd - G.TrackStart;
    if (A.Max <= 0 || Track < MinThumb) return G;
    const qsizetype Total = A.Max + A.Page;
    G.ThumbLength = static_cast<int>(std::max<qsizetype>(MinThumb, Track * A.Page / Total));
    G.ThumbLength = std::min(G.ThumbLength, Track);
    G.ThumbStart = G.TrackStart + static_cast<int>((Track - G.ThumbLength) * A.Pos / A.Max);
    return G;
  }

  void PaintBar(TCanvas& C, const TScrollAxis& A, bool Vertical, int Dx, int Dy) {
    const TRect Bar = A.Bar.Offset(Dx, Dy);
    const TBarGeometry G = BarGeometry(A, Vertical);
    const int D = Vertical ? Dy : Dx;
    const TRect Back = Vertical ? TRect{Bar.Left, Bar.Top, Bar.Right, G.TrackStart + D}
                                : TRect{Bar.Left, Bar.Top, G.TrackStart + D, Bar.Bottom};
    const TRect Forward = Vertical ? TRect{Bar.Left, G.TrackEnd + D, Bar.Right, Bar.Bottom}
                                   : TRect{G.TrackEnd + D, Bar.Top, Bar.Right, Bar.Bottom};
    const TRect Track = Vertical ? TRect{Bar.Left, Back.Bottom, Bar.Right, Forward.Top}
                                 : TRect{Back.Right, Bar.Top, Forward.Left, Bar.Bottom};
    C.Brush.Bitmap = &TrackPattern();
    C.BrushOrigin = QPoint(Bar.Left, Bar.Top);
    C.FillRect(Track);
    C.Brush.Bitmap = nullptr;
    const bool Enabled = A.Max > 0;
    const TColorRef Glyph = Enabled ? clWindowText : cl3DShadow;
    const bool BackPressed = Pressed == TBarPart::LineBack && PressedVertical == Vertical;
    const bool ForwardPressed = Pressed == TBarPart::LineForward && PressedVertical == Vertical;
    ButtonFace(C, Back, BackPressed);
    ArrowGlyph(C, Back, Vertical ? TArrow::Up : TArrow::Left, Glyph, BackPressed ? 1 : 0);
    ButtonFace(C, Forward, ForwardPressed);
    ArrowGlyph(C, Forward, Vertical ? TArrow::Down : TArrow::Right, Glyph, ForwardPressed ? 1 : 0);
    if (G.ThumbLength > 0) {
      const TRect Thumb = Vertical ? TRect{Bar.Left, G.ThumbStart + D, Bar.Right, G.ThumbStart + D + G.ThumbLength}
                                   : TRect{G.ThumbStart + D, Bar.Top, G.ThumbStart + D + G.ThumbLength, Bar.Bottom};
      ButtonFace(C, Thumb, false);
    }
  }
};

namespace {

// --- the message list ----------------------------------------------------------------------------

// The list box of MSGLIST: lines in their own colours; the selected line is filled with its
// colour and written in white.
class TMsgListView final : public TLogView {
 public:
  TLineStore Items;  // tag: the line's colour
  int ItemHeight = 16;
  qsizetype ItemIndex = -1;

  void Clear() {
    Items.Clear();
    ItemIndex = -1;
    Top = 0;
    Changed();
  }

  void Add(const QString& Text, TColorRef Color) {
    const bool WasAtEnd = ShowsLastPage();
    Items.Append(Text, static_cast<std::uint32_t>(Color));
    KeepLastPageShown(WasAtEnd);
    Changed();
  }

  void Click(const TLogLayout& L, QPoint P) override {
    const qsizetype Row = L.V.Pos + (P.y() - L.Client.Top) / ItemHeight;
    if (Row < 0 || Row >= Items.Count() || P.y() < L.Client.Top) return;
    ItemIndex = Row;
    Changed();
  }

  bool Key(int Key, Qt::KeyboardModifiers) override {
    const TLogLayout L = Layout();
    const qsizetype Count = Items.Count();
    if (Count == 0) return false;
    qsizetype New = ItemIndex;
    switch (Key) {
      case Qt::Key_Up:
        New = ItemIndex < 0 ? 0 : ItemIndex - 1;
        break;
      case Qt::Key_Down:
        New = ItemIndex + 1;
        break;
      case Qt::Key_PageUp:
        New = ItemIndex - L.V.Page;
        break;
      case Qt::Key_PageDown:
        New = ItemIndex < 0 ? L.V.Page - 1 : ItemIndex + L.V.Page;
        break;
      case Qt::Key_Home:
        New = 0;
        break;
      case Qt::Key_End:
        New = Count - 1;
        break;
      default:
        return false;
    }
    ItemIndex = std::clamp<qsizetype>(New, 0, Count - 1);
    // Scroll the selected line into view.
    if (ItemIndex < L.V.Pos) Top = ItemIndex;
    if (ItemIndex >= L.V.Pos + L.V.Page) Top = ItemIndex - L.V.Page + 1;
    Changed();
    return true;
  }

 protected:
  void Measure(TLogLayout& L) const override {
    const qsizetype Full = std::max<qsizetype>(1, L.Client.Height() / ItemHeight);
    L.V.Page = Full;
    if (Items.Count() > L.Client.Height() / ItemHeight) {
      L.V.Shown = L.Client.Width() > ScrollBarSize;
      if (L.V.Shown) L.Client.Right -= ScrollBarSize;
      L.V.Max = Items.Count() - Full;
    }
  }

  void PaintContent(TCanvas& C, const TRect& Client, const TLogLayout& L) override {
    if (Color >= 0) Fill(C, Client, Color);
    C.Font = Font;
    C.BkMode = bkTransparent;
    const int TextTop = (ItemHeight - C.TextHeight(QString())) / 2;
    const int Tab = TabStopWidth(C);
    for (qsizetype Row = L.V.Pos; Row < Items.Count(); ++Row) {
      const int RowTop = Client.Top + static_cast<int>(Row - L.V.Pos) * ItemHeight;
      if (RowTop >= Client.Bottom) break;
      const auto LineColor = static_cast<TColorRef>(Items.Tag(Row));
      if (Row == ItemIndex) {
        Fill(C, {Client.Left, RowTop, Client.Right, RowTop + ItemHeight}, LineColor);
        C.Font.Color = clHighlightText;
      } else {
        C.Font.Color = LineColor;
      }
      TabbedTextOut(C, Client.Left + TextIndent, RowTop + TextTop, Items.Text(Row), Tab);
    }
  }
};

// --- the table -------------------------------------------------------------------------------

// The string grid of TABLE: a fixed header row and logged rows below it. Only the last two rows
// ever change (the leader completes one row and starts the next), so every older row is kept
// compactly as one line of its cells.
class TTableView final : public TLogView {
 public:
  QStringList Header;  // row 0
  std::vector<int> Widths;
  int ColCount = 2;
  int RowHeight = 15;
  int CurrentCol = 0;
  qsizetype CurrentRow = 1;

  TTableView() { SetEmptyRows(11); }

  qsizetype RowCount() const { return 1 + Done.Count() + static_cast<qsizetype>(Open.size()); }

  QString Cell(int Col, qsizetype Row) const {
    if (Col < 0 || Row < 0 || Row >= RowCount()) return QString();
    if (Row == 0) return Header.value(Col);
    if (Row <= Done.Count()) return Done.Text(Row - 1).section(QChar(0), Col, Col);
    return Open[static_cast<std::size_t>(Row - 1 - Done.Count())].value(Col);
  }

  // Writes a cell of the header or of the last two rows; other rows no longer change.
  void SetCell(int Col, qsizetype Row, const QString& Text) {
    if (Col < 0 || Col > MaxExtent) return;
    QStringList* Cells = nullptr;
    if (Row == 0) {
      Cells = &Header;
    } else if (Row > Done.Count() && Row < RowCount()) {
      Cells = &Open[static_cast<std::size_t>(Row - 1 - Done.Count())];
    }
    if (!Cells || Cells->value(Col) == Text) return;
    while (Cells->size() <= Col) Cells->append(QString());
    (*Cells)[Col] = Text;
    Changed();
  }

  void AppendRow() {
    const bool WasAtEnd = ShowsLastPage();
    Open.emplace_back();
    while (Open.size() > 2) {
      QString Joined = Open.front().join(QChar(0));
      Done.Append(Joined, 0);
      Open.erase(Open.begin());
    }
    KeepLastPageShown(WasAtEnd);
    Changed();
  }

  // The header stays; below it one empty row.
  void Clear() {
    SetEmptyRows(2);
    Top = 0;
    CurrentRow = 1;
    Changed();
  }

  int Width(int Col) const {
    return Col >= 0 && static_cast<std::size_t>(Col) < Widths.size() && Widths[static_cast<std::size_t>(Col)] >= 0
               ? Widths[static_cast<std::size_t>(Col)]
               : DefaultColWidth;
  }
  void SetWidth(int Col, int Pixels) {
    if (Col < 0 || Col > MaxExtent) return;
    if (static_cast<std::size_t>(Col) >= Widths.size()) Widths.resize(static_cast<std::size_t>(Col) + 1, -1);
    if (Widths[static_cast<std::size_t>(Col)] == Pixels) return;
    Widths[static_cast<std::size_t>(Col)] = Pixels;
    Changed();
  }

  void Click(const TLogLayout& L, QPoint P) override {
    qsizetype Row = -1;
    const int Pitch = RowHeight + 1;
    if (P.y() >= L.Client.Top + Pitch) Row = 1 + L.V.Pos + (P.y() - L.Client.Top - Pitch) / Pitch;
    int Col = -1;
    int Cx = L.Client.Left;
    for (int C = static_cast<int>(L.H.Pos); C < ColCount && Cx <= P.x(); ++C) {
      if (P.x() < Cx + Width(C) + 1) Col = C;
      Cx += Width(C) + 1;
    }
    if (Row < 1 || Row >= RowCount() || Col < 0) return;
    CurrentRow = Row;
    CurrentCol = Col;
    Changed();
  }

  bool Key(int Key, Qt::KeyboardModifiers Modifiers) override {
    const TLogLayout L = Layout();
    const qsizetype Last = RowCount() - 1;
    if (Last < 1 || ColCount < 1) return false;
    qsizetype Row = CurrentRow;
    int Col = CurrentCol;
    const bool Ctrl = Modifiers & Qt::ControlModifier;
    switch (Key) {
      case Qt::Key_Up:
        --Row;
        break;
      case Qt::Key_Down:
        ++Row;
        break;
      case Qt::Key_Left:
        --Col;
        break;
      case Qt::Key_Right:
        ++Col;
        break;
      case Qt::Key_PageUp:
        Row -= L.V.Page;
        break;
      case Qt::Key_PageDown:
        Row += L.V.Page;
        break;
      case Qt::Key_Home:
        if (Ctrl) Row = 1;
        Col = 0;
        break;
      case Qt::Key_End:
        if (Ctrl) Row = Last;
        Col = ColCount - 1;
        break;
      default:
        return false;
    }
    CurrentRow = std::clamp<qsizetype>(Row, 1, Last);
    CurrentCol = std::clamp(Col, 0, ColCount - 1);
    // Scroll the current cell into view.
    if (CurrentRow - 1 < L.V.Pos) Top = CurrentRow - 1;
    if (CurrentRow - 1 >= L.V.Pos + L.V.Page) Top = CurrentRow - L.V.Page;
    if (CurrentCol < L.H.Pos) Left = CurrentCol;
    if (CurrentCol >= L.H.Pos + L.H.Page) Left = CurrentCol - L.H.Page + 1;
    Changed();
    return true;
  }

  std::size_t MemoryBytes() const { return Done.MemoryBytes(); }

 protected:
  void Measure(TLogLayout& L) const override {
    const int Pitch = RowHeight + 1;
    const qsizetype Rows = RowCount() - 1;  // below the header
    int Total = 0;
    for (int C = 0; C < ColCount; ++C) Total = std::min(MaxExtent * 4, Total + Width(C) + 1);
    const TRect Inner = L.Client;
    // Each bar takes room from the other direction: settle both.
    for (int Pass = 0; Pass < 3; ++Pass) {
      L.Client = Inner;
      if (L.V.Shown) L.Client.Right -= ScrollBarSize;
      if (L.H.Shown) L.Client.Bottom -= ScrollBarSize;
      const bool NeedV = Rows > std::max(0, L.Client.Height() - Pitch) / Pitch && Inner.Width() > ScrollBarSize;
      const bool NeedH = Total > L.Client.Width() && Inner.Height() > ScrollBarSize;
      if (NeedV == L.V.Shown && NeedH == L.H.Shown) break;
      L.V.Shown = NeedV;
      L.H.Shown = NeedH;
    }
    L.Client = Inner;
    if (L.V.Shown) L.Client.Right -= ScrollBarSize;
    if (L.H.Shown) L.Client.Bottom -= ScrollBarSize;
    const qsizetype Full = std::max(1, (L.Client.Height() - Pitch) / Pitch);
    L.V.Page = Full;
    L.V.Max = std::max<qsizetype>(0, Rows - Full);
    // The last column's start, from which every column to the right is fully shown.
    int Room = L.Client.Width();
    int First = ColCount;
    while (First > 0 && Width(First - 1) + 1 <= Room) Room -= Width(--First) + 1;
    L.H.Max = std::min(First, std::max(0, ColCount - 1));
    int Shown = 0;
    for (int C = static_cast<int>(std::min<qsizetype>(Left, L.H.Max)), Cx = 0; C < ColCount; ++C) {
      Cx += Width(C) + 1;
      if (Cx > L.Client.Width()) break;
      ++Shown;
    }
    L.H.Page = std::max(1, Shown);
  }

  void PaintContent(TCanvas& C, const TRect& Client, const TLogLayout& L) override {
    if (Color >= 0) Fill(C, Client, Color);
    C.Font = Font;
    C.BkMode = bkTransparent;
    const int Pitch = RowHeight + 1;
    PaintRow(C, Client, L, 0, Client.Top);
    for (qsizetype Row = L.V.Pos + 1, RowTop = Client.Top + Pitch; Row < RowCount() && RowTop < Client.Bottom;
         ++Row, RowTop += Pitch) {
      PaintRow(C, Client, L, Row, static_cast<int>(RowTop));
    }
  }

 private:
  void SetEmptyRows(qsizetype Rows) {
    Done.Clear();
    Open.clear();
    for (qsizetype R = 1; R < Rows - 2; ++R) Done.Append(QString(), 0);
    Open.resize(std::min<qsizetype>(Rows - 1, 2));
  }

  // One row of cells with their lines (below and right of each cell), as a string grid draws it.
  void PaintRow(TCanvas& C, const TRect& Client, const TLogLayout& L, qsizetype Row, int RowTop) {
    const bool Fixed = Row == 0;
    const QStringList Cells = Row == 0              ? Header
                              : Row <= Done.Count() ? Done.Text(Row - 1).split(QChar(0))
                                                    : Open[static_cast<std::size_t>(Row - 1 - Done.Count())];
    int CellLeft = Client.Left;
    for (int Col = static_cast<int>(L.H.Pos); Col < ColCount && CellLeft < Client.Right; ++Col) {
      const int W = Width(Col);
      const TRect Cell{CellLeft, RowTop, CellLeft + W, RowTop + RowHeight};
      const bool Current = !Fixed && Row == CurrentRow && Col == CurrentCol;
      C.Font.Color = clWindowText;
      if (Fixed) {
        Fill(C, Cell, cl3DFace);
        Edge(C, Cell, cl3DHilight, cl3DShadow);
      } else if (Current) {
        Fill(C, Cell, clHighlight);
        C.Font.Color = clHighlightText;
      }
      const QString Text = Cells.value(Col);
      if (!Text.isEmpty() && W > 0) C.TextRect(Cell, Cell.Left + TextIndent, Cell.Top + TextIndent, Text);
      const TColorRef Line = Fixed ? clFixedLine : clGridLine;
      Fill(C, {Cell.Right, RowTop, Cell.Right + 1, RowTop + RowHeight + 1}, Line);
      Fill(C, {Cell.Left, Cell.Bottom, Cell.Right + 1, Cell.Bottom + 1}, Line);
      CellLeft += W + 1;
    }
  }

  TLineStore Done;                // rows 1 .. Done.Count(), their cells joined by NUL
  std::vector<QStringList> Open;  // the last rows, still written
};

}  // namespace

// --- the widget shell of a control ---------------------------------------------------------------

namespace {

// The native child control of a TABLE or MSGLIST: it draws its view, scrolls it with its bars,
// the wheel and the keys, selects with a click, and hands the element's window the mouse
// events on its content (in window coordinates), so the element can be picked and dragged in
// design mode like a drawn one.
class TLogControl final : public QWidget {
 public:
  TLogControl(TLogView& View, TElementOwner& Owner, QWidget* Parent)
      : QWidget(Parent), View(View), Owner(Owner), Repeat(new QTimer(this)) {
    setFocusPolicy(Qt::ClickFocus);
    connect(Repeat, &QTimer::timeout, this, [this] {
      Repeat->setInterval(RepeatMs);
      RunBarAction();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (Image.size() != size()) Image = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    {
      TCanvas Canvas(&Image);
      View.Paint(Canvas, {0, 0, width(), height()});
    }
    QPainter Painter(this);
    Painter.drawImage(0, 0, Image);
  }

  void mousePressEvent(QMouseEvent* Event) override {
    const QPoint P = Event->position().toPoint();
    const TLogLayout L = View.Layout();
    bool Vertical = true;
    const TBarPart Part = Event->button() == Qt::LeftButton ? View.HitBar(L, P, Vertical) : TBarPart::None;
    if (Part != TBarPart::None) {
      // The bars belong to the control alone, as a scroll bar's clicks never reach the window.
      View.Pressed = Part;
      View.PressedVertical = Vertical;
      if (Part == TBarPart::Thumb) {
        Grab = (Vertical ? P.y() : P.x()) - View.ThumbStart(Vertical);
      } else {
        RunBarAction();
        Repeat->start(FirstRepeatMs);
      }
      View.Changed();
      return;
    }
    if (Event->button() == Qt::LeftButton && L.Client.Contains(P.x(), P.y())) View.Click(L, P);
    const QPoint W = InWindow(P);
    Owner.ForwardMouseDown(Event->button(), W.x(), W.y());
  }

  void mouseMoveEvent(QMouseEvent* Event) override {
    const QPoint P = Event->position().toPoint();
    if (View.Pressed == TBarPart::Thumb) {
      View.DragThumb(View.PressedVertical, (View.PressedVertical ? P.y() : P.x()) - Grab);
      return;
    }
    if (View.Pressed != TBarPart::None) return;
    if (Owner.IsDesignMode()) {
      const QPoint W = InWindow(P);
      Owner.ForwardMouseMove(W.x(), W.y());
    }
  }

  void mouseReleaseEvent(QMouseEvent* Event) override {
    if (View.Pressed != TBarPart::None) {
      Repeat->stop();
      View.Pressed = TBarPart::None;
      View.Changed();
      return;
    }
    const QPoint W = InWindow(Event->position().toPoint());
    Owner.ForwardMouseUp(Event->button(), W.x(), W.y());
  }

  void wheelEvent(QWheelEvent* Event) override {
    WheelRest += Event->angleDelta().y();
    const int Notches = WheelRest / 120;
    WheelRest -= Notches * 120;
    if (Notches != 0) View.ScrollBy(true, -Notches * WheelRows);
    Event->accept();
  }

  void keyPressEvent(QKeyEvent* Event) override {
    if (!View.Key(Event->key(), Event->modifiers())) QWidget::keyPressEvent(Event);
  }

  void hideEvent(QHideEvent* Event) override {
    Repeat->stop();
    View.Pressed = TBarPart::None;
    QWidget::hideEvent(Event);
  }

 private:
  QPoint InWindow(QPoint P) const { return P + pos(); }

  void RunBarAction() {
    const bool V = View.PressedVertical;
    switch (View.Pressed) {
      case TBarPart::LineBack:
        View.ScrollBy(V, -1);
        break;
      case TBarPart::LineForward:
        View.ScrollBy(V, 1);
        break;
      case TBarPart::PageBack:
        View.ScrollPage(V, -1);
        break;
      case TBarPart::PageForward:
        View.ScrollPage(V, 1);
        break;
      default:
        Repeat->stop();
        break;
    }
  }

  TLogView& View;        // the element's view; outlives this control
  TElementOwner& Owner;  // the element's window
  QTimer* Repeat;        // a held arrow or track repeats; child of this control
  QImage Image;          // the control's picture, kept between paints
  int Grab = 0;          // where the thumb was taken, from its start
  int WheelRest = 0;     // wheel turns short of a notch
};

}  // namespace

// --- TLogGraph ---------------------------------------------------------------------------------

TLogGraph::TLogGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Type)
    : TControlGraph(Owner, Variables, Type) {}

TLogGraph::~TLogGraph() {
  // The control goes first: it draws the view and may hold a timer.
  if (ViewState && ViewState->Widget) delete ViewState->Widget.data();
}

void TLogGraph::SetView(std::unique_ptr<TLogView> View) {
  ViewState = std::move(View);
  QWidget* Parent = Owner() ? Owner()->ControlParent() : nullptr;
  // Without a client area (no window) the element still keeps and draws its content.
  if (!Parent) return;
  // The element deletes it (see the destructor); the parent only places it on the window.
  auto* Control = new TLogControl(*ViewState, *Owner(), Parent);
  Control->setProperty(TElementOwner::DrawnOnCanvas, true);
  Control->hide();
  ViewState->Widget = Control;
}

QWidget* TLogGraph::Control() const { return ViewState ? ViewState->Widget.data() : nullptr; }

void TLogGraph::RefreshGroup() {
  TElementOwner* O = Owner();
  const int Group = static_cast<int>(PropNumber(LogGroup));
  if (O && Place.Group == Group && Place.Index >= 0 && O->ElementAt(Place.Index) == this) {
    if (Place.Leader == this) return;
    // A pointer is only ever compared before the list confirms it still holds that element.
    TGraph* L = O->ElementAt(Place.LeaderIndex);
    if (L == Place.Leader && L->Keyword() == Keyword() && static_cast<int>(L->PropNumber(LogGroup)) == Group) return;
  }
  Place = TGroupPlace{};
  Place.Group = Group;
  Place.Leader = this;
  Place.Index = O ? O->IndexOf(this) : -1;
  Place.LeaderIndex = Place.Index;
  if (Group == -1 || Place.Index < 0) return;
  int Count = 0;
  for (int I = 0, N = O->ElementCount(); I < N; ++I) {
    TGraph* E = O->ElementAt(I);
    if (!E || E->Keyword() != Keyword() || static_cast<int>(E->PropNumber(LogGroup)) != Group) continue;
    if (++Count == 1) {
      Place.Leader = E;
      Place.LeaderIndex = I;
    }
    if (I == Place.Index) Place.Member = Count;
  }
  Place.Members = std::max(1, Count);
}

TLogGraph* TLogGraph::Leader() {
  RefreshGroup();
  return static_cast<TLogGraph*>(Place.Leader);  // same keyword, so the same class
}

int TLogGraph::MemberNumber() {
  RefreshGroup();
  return Place.Member;
}

int TLogGraph::MemberCount() {
  RefreshGroup();
  return Place.Members;
}

TRect TLogGraph::ControlBox() const {
  const int Left = IntValue(*this, LogX), Bottom = IntValue(*this, LogY);
  const int W = ClampExtent(RealValue(*this, LogW)), H = ClampExtent(RealValue(*this, LogH));
  constexpr int Far = MaxExtent * 4;
  if (Left < -Far || Left > Far || Bottom < -Far || Bottom > Far) throw EDrawError("control off every window");
  return {Left, Bottom - H, Left + W, Bottom};
}

void TLogGraph::PlaceControl() {
  QWidget* Control = ViewState->Widget;
  bool Show = IsLeader() && IsConditionMet();
  try {
    const TRect Box = ControlBox();
    ViewState->Size = QSize(Box.Width(), Box.Height());
    if (Control) {
      const QRect Geometry(Box.Left, Box.Top, Box.Width(), Box.Height());
      if (Control->geometry() != Geometry) Control->setGeometry(Geometry);
    }
  } catch (const EDrawError&) {
    Show = false;
  }
  if (Control && Control->isHidden() == Show) Control->setVisible(Show);
}

void TLogGraph::UpdateOutput() {
  // Design mode may have changed the list or the groups: find the group anew.
  if (Owner() && Owner()->IsDesignMode()) Place = TGroupPlace{};
  PlaceControl();
  TLogGraph* L = Leader();
  StyleLeader(*L);
  if (L != this && Owner() && !Owner()->IsSimRunning()) {
    L->UpdateOutput();
    if (Owner()->IsRepaintFromOutput()) Owner()->RepaintWindow();
  }
}

void TLogGraph::DrawSelection(TCanvas& Canvas) {
  if (!IsLeader()) return;
  try {
    FrameBox(*this, Canvas, ControlBox());
  } catch (const EDrawError&) {
  }
}

void TLogGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet() || !IsLeader()) return;
  ViewState->Paint(Canvas, ControlBox());
}

TBounds TLogGraph::GetBounds() {
  if (!IsLeader()) return LastBounds = NoBounds;
  return BoundsOrNone(*this, [&] { return FinishBounds(ControlBox()); });
}

void TLogGraph::MoveToBounds(const TBounds& NewBounds) {
  const bool Drag = Owner() && Owner()->IsMouseTaken();
  QWidget* Control = ViewState->Widget;
  // While dragged the control waits hidden; the window's picture shows it at the new place.
  if (Drag && Control) Control->hide();
  TGraph::MoveToBounds(NewBounds);
  if (!Drag) {
    UpdateOutput();
    return;
  }
  Dragging = true;
  try {
    const TRect Box = ControlBox();
    if (Control) Control->setGeometry(Box.Left, Box.Top, Box.Width(), Box.Height());
  } catch (const EDrawError&) {
  }
}

void TLogGraph::MouseUp(int X, int Y) {
  TGraph::MouseUp(X, Y);
  if (!Dragging) return;
  Dragging = false;
  UpdateOutput();
}

// --- TTableGraph ---------------------------------------------------------------------------------

namespace {
TTableView& GridOf(TLogView& View) { return static_cast<TTableView&>(View); }
}  // namespace

TTableGraph::TTableGraph(TElementOwner* Owner, VariableTable* Variables) : TLogGraph(Owner, Variables, Type) {
  SetView(std::make_unique<TTableView>());
}

int TTableGraph::OwnColumn() {
  TLogGraph* L = Leader();
  return L->PropNumber(TabTimeMode) != 0 ? MemberNumber() : MemberNumber() - 1;
}

void TTableGraph::StyleLeader(TLogGraph& LeaderElement) {
  auto& L = static_cast<TTableGraph&>(LeaderElement);
  TTableView& Grid = GridOf(L.View());
  const bool TimeColumn = L.PropNumber(TabTimeMode) != 0;
  const int Columns = MemberCount() + (TimeColumn ? 1 : 0);
  const int RowHeight = std::clamp(static_cast<int>(L.PropNumber(TabRowHeight)), 1, MaxExtent);
  const int Color = L.EvaluateInt(PropRGBFill);
  const TFont Font{.Name = L.PropText(TabFont),
                   .Size = ClampFontSize(L.PropNumber(TabFontSize)),
                   .Style = 0,
                   .Color = clWindowText,
                   .Orientation = 0};
  if (Grid.ColCount != Columns || Grid.RowHeight != RowHeight || Grid.Color != Color || !(Grid.Font == Font)) {
    Grid.ColCount = Columns;
    Grid.RowHeight = RowHeight;
    Grid.Color = Color;
    Grid.Font = Font;
    Grid.CurrentCol = std::min(Grid.CurrentCol, std::max(0, Columns - 1));
    Grid.Changed();
  }
  if (TimeColumn) {
    Grid.SetCell(0, 0, QStringLiteral("  t"));
    Grid.SetWidth(0, std::clamp(static_cast<int>(L.PropNumber(TabTimeColumnWidth)), 0, MaxExtent));
  }
  const int Col = OwnColumn();
  Grid.SetWidth(Col, std::clamp(static_cast<int>(PropNumber(TabColumnWidth)), 0, MaxExtent));
  Grid.SetCell(Col, 0, PropText(TabCaption));
}

void TTableGraph::ResetData() {
  ForgetGroup();
  LastLogged = 0;
  GridOf(Leader()->View()).Clear();
}

void TTableGraph::UpdateInput(long double) {
  const long double V = GetValue(PropText(LogInput));
  if (V == NoInputValue) return;
  const long double T = (*Variables())[VariableTable::Time];
  // A hair of tolerance keeps rows on the multiples of the interval although times summed from
  // step widths are not exact.
  const long double Interval = PropNumber(TabInterval);
  if (Interval != 0 && T - LastLogged < Interval * (1 - 1e-9L)) return;
  TLogGraph* L = Leader();
  TTableView& Grid = GridOf(L->View());
  if (L == this) {
    QString Time;
    switch (static_cast<int>(PropNumber(TabTimeMode))) {
      case 1: {
        const std::optional<QString> Text = FormatSingleValue(PropText(TabTimeFormat), T);
        if (!Text) return;
        Time = *Text;
        break;
      }
      case 2:
        Time = ClockTime();
        break;
      case 3:
        Time = ClockDateTime();
        break;
      default:
        break;
    }
    if (PropNumber(TabTimeMode) != 0) Grid.SetCell(0, Grid.RowCount() - 1, Time);
    Grid.AppendRow();
  }
  // Before the leader completed a row there is none to write into: the header stays.
  const qsizetype Row = Grid.RowCount() - 2;
  if (Row < 1) return;
  const std::optional<QString> Value = FormatSingleValue(PropText(TabFormat), V);
  if (!Value) return;
  Grid.SetCell(OwnColumn(), Row, *Value);
  LastLogged = T;
}

qsizetype TTableGraph::RowCount() { return GridOf(Leader()->View()).RowCount(); }
int TTableGraph::ColCount() { return GridOf(Leader()->View()).ColCount; }
QString TTableGraph::Cell(int Col, qsizetype Row) { return GridOf(Leader()->View()).Cell(Col, Row); }
int TTableGraph::ColWidth(int Col) { return GridOf(Leader()->View()).Width(Col); }
int TTableGraph::RowHeight() { return GridOf(Leader()->View()).RowHeight; }
qsizetype TTableGraph::TopRow() { return 1 + GridOf(Leader()->View()).Layout().V.Pos; }
int TTableGraph::CurrentCol() { return GridOf(Leader()->View()).CurrentCol; }
qsizetype TTableGraph::CurrentRow() { return GridOf(Leader()->View()).CurrentRow; }

// --- printing ------------------------------------------------------------------------------------

namespace {

TPrinterRequest& PrinterRequestHandler() {
  static TPrinterRequest Handler;
  return Handler;
}

std::unique_ptr<QPrinter> RequestPrinter(bool AskUser, QWidget* Parent) {
  if (const TPrinterRequest& Handler = PrinterRequestHandler()) return Handler(AskUser, Parent);
  if (!AskUser) {
    const QPrinterInfo Default = QPrinterInfo::defaultPrinter();
    if (Default.isNull()) return nullptr;
    return std::make_unique<QPrinter>(Default, QPrinter::HighResolution);
  }
  auto Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog Dialog(Printer.get(), Parent);
  if (Dialog.exec() != QDialog::Accepted) return nullptr;
  return Printer;
}

// Lines of text on a printer, one under the other from the top of the printable area, a new
// page when one is full; tabs expanded as in the list.
class TLinePrinter {
 public:
  TLinePrinter(QPrinter& Printer, const TFont& Font) : Printer(Printer), Canvas(&Printer) {
    Canvas.Font = Font;
    Canvas.Font.Color = clWindowText;
    Canvas.BkMode = bkTransparent;
    Started = Canvas.Painter().isActive();
  }
  ~TLinePrinter() { End(); }
  TLinePrinter(const TLinePrinter&) = delete;
  TLinePrinter& operator=(const TLinePrinter&) = delete;

  bool Active() const { return Started; }

  void WriteLine(const QString& Text) {
    if (!Started) return;
    const int Height = Canvas.TextHeight(Text);
    if (LineTop > 0 && LineTop + Height > Canvas.Height()) {
      Printer.newPage();
      LineTop = 0;
    }
    TabbedTextOut(Canvas, 0, LineTop, Text, TabStopWidth(Canvas));
    LineTop += Height;
  }

  // Ends the job: the page comes out.
  void End() {
    if (!Started) return;
    Started = false;
    Canvas.Release();
  }

 private:
  QPrinter& Printer;
  TCanvas Canvas;
  int LineTop = 0;
  bool Started = false;
};

QString OnlineFileName(const QString& Property) {
  // Stored configurations were written on Windows: their folders are separated by "\".
  QString Name = Property;
  Name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return Name;
}

void ReportWriteError(const QString& FileName, const QString& Reason) {
  MessageBox(QStringLiteral("E/A-Fehler beim Schreiben der Datei \"%1\": %2").arg(FileName, Reason),
             QStringLiteral("Fehler"), MB_OK | MB_ICONERROR);
}

}  // namespace

// The online outputs of a message list's leader: a print job and a log file, open from run start
// to run end. Each message reaches the file with one unbuffered write, so a run that is killed
// leaves every message it wrote, each line complete.
class TMsgListGraph::TOnline {
 public:
  std::unique_ptr<QPrinter> Printer;
  std::unique_ptr<TLinePrinter> Lines;
  std::unique_ptr<QFile> File;

  void OpenPrinter(std::unique_ptr<QPrinter> Chosen, const TFont& Font) {
    if (!Chosen) return;
    auto Job = std::make_unique<TLinePrinter>(*Chosen, Font);
    if (!Job->Active()) return;
    Printer = std::move(Chosen);
    Lines = std::move(Job);
  }

  void OpenFile(const QString& Name) {
    if (Name.isEmpty()) return;
    auto Log = std::make_unique<QFile>(Name);
    if (!Log->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return;
    File = std::move(Log);
  }

  void Write(const QString& Message) {
    if (File) File->write(ToCp1252(Message) + "\r\n");  // write failures are ignored
    if (Lines) Lines->WriteLine(Message);
  }

  void Close() {
    Lines.reset();
    Printer.reset();
    File.reset();
  }
};

// --- TMsgListGraph -------------------------------------------------------------------------------

namespace {
TMsgListView& ListOf(TLogView& View) { return static_cast<TMsgListView&>(View); }
}  // namespace

TMsgListGraph::TMsgListGraph(TElementOwner* Owner, VariableTable* Variables)
    : TLogGraph(Owner, Variables, Type), Previous(0), Online(std::make_unique<TOnline>()) {
  SetView(std::make_unique<TMsgListView>());
}

TMsgListGraph::~TMsgListGraph() = default;

void TMsgListGraph::StyleLeader(TLogGraph& LeaderElement) {
  auto& L = static_cast<TMsgListGraph&>(LeaderElement);
  TMsgListView& List = ListOf(L.View());
  const int Color = L.EvaluateInt(PropRGBFill);
  const TFont Font{.Name = L.PropText(MsgFont),
                   .Size = ClampFontSize(L.PropNumber(MsgFontSize)),
                   .Style = 0,
                   .Color = clWindowText,
                   .Orientation = 0};
  if (List.Color == Color && List.Font == Font) return;
  // The line height follows the font: 1.05 times the height of a line of text in it.
  static QImage Scratch(1, 1, QImage::Format_RGB32);
  TCanvas Measure(&Scratch);
  Measure.Font = Font;
  List.Color = Color;
  List.Font = Font;
  List.ItemHeight = std::max(1, RoundToInt(1.05L * Measure.TextHeight(PropText(MsgText))));
  List.Changed();
}

void TMsgListGraph::ResetData() {
  ForgetGroup();
  ListOf(Leader()->View()).Clear();
  switch (static_cast<int>(PropNumber(MsgMode))) {
    case 0:
      Previous = -1e10L;
      break;
    case 1:
      Previous = 1e10L;
      break;
    default:
      break;
  }
}

void TMsgListGraph::UpdateInput(long double) {
  const long double V = GetValue(PropText(LogInput));
  const long double Threshold = PropNumber(MsgThreshold);
  bool Trigger = false;
  if (V != NoInputValue) {
    switch (static_cast<int>(PropNumber(MsgMode))) {
      case 0:
        Trigger = V >= Threshold && Previous < Threshold;
        break;
      case 1:
        Trigger = V <= Threshold && Previous > Threshold;
        break;
      default:
        break;
    }
  }
  Previous = V;
  if (!Trigger) return;
  QString Prefix;
  switch (static_cast<int>(PropNumber(MsgTimeMode))) {
    case 1:
      Prefix = QStringLiteral("T = ") + FormatReal((*Variables())[VariableTable::Time]) + QStringLiteral("  \t");
      break;
    case 2:
      Prefix = ClockTime() + QStringLiteral("  \t");
      break;
    case 3:
      Prefix = ClockDateTime() + QStringLiteral("  \t");
      break;
    default:
      break;
  }
  // An alarm must not get lost over a faulty format: the text then shows as it was typed.
  const QString Text = FormatSingleValue(PropText(MsgText), V).value_or(PropText(MsgText));
  AddMessage(Prefix + Text, static_cast<int>(PropNumber(MsgColor)) & 0xFFFFFF);
}

void TMsgListGraph::AddMessage(const QString& Text, TColorRef Color) {
  auto* L = static_cast<TMsgListGraph*>(Leader());
  ListOf(L->View()).Add(Text, Color);
  if (PropNumber(MsgBeep) == 1) Beep();
  L->Online->Write(Text);
}

void TMsgListGraph::SimulationStart() {
  auto* L = static_cast<TMsgListGraph*>(Leader());
  TOnline& Out = *L->Online;
  if (L->EvaluateInt(MsgPrintOnline) == 1 && !Out.Printer) {
    QWidget* Parent = Owner() ? Owner()->ControlParent() : nullptr;
    Out.OpenPrinter(RequestPrinter(false, Parent), ListOf(L->View()).Font);
  }
  if (!Out.File) Out.OpenFile(OnlineFileName(L->PropText(MsgOnlineFile)));
}

void TMsgListGraph::SimulationEnd() { static_cast<TMsgListGraph*>(Leader())->Online->Close(); }

qsizetype TMsgListGraph::ItemCount() { return ListOf(Leader()->View()).Items.Count(); }
QString TMsgListGraph::Item(qsizetype Index) {
  const TMsgListView& List = ListOf(Leader()->View());
  return Index >= 0 && Index < List.Items.Count() ? List.Items.Text(Index) : QString();
}
TColorRef TMsgListGraph::ItemColor(qsizetype Index) {
  const TMsgListView& List = ListOf(Leader()->View());
  return Index >= 0 && Index < List.Items.Count() ? static_cast<TColorRef>(List.Items.Tag(Index)) : 0;
}
int TMsgListGraph::ItemHeight() { return ListOf(Leader()->View()).ItemHeight; }
qsizetype TMsgListGraph::TopIndex() { return ListOf(Leader()->View()).Layout().V.Pos; }
qsizetype TMsgListGraph::ItemIndex() { return ListOf(Leader()->View()).ItemIndex; }
bool TMsgListGraph::OnlineFileOpen() { return static_cast<TMsgListGraph*>(Leader())->Online->File != nullptr; }
bool TMsgListGraph::OnlinePrinterOpen() { return static_cast<TMsgListGraph*>(Leader())->Online->Lines != nullptr; }

namespace {

// Writes all of Data; a short write is retried, so that a full disk reports its error (a write
// that got part of the data through returns without one).
bool WriteAll(QSaveFile& File, const QByteArray& Data) {
  for (qsizetype Done = 0; Done < Data.size();) {
    const qint64 Written = File.write(Data.constData() + Done, Data.size() - Done);
    if (Written <= 0) return false;
    Done += Written;
  }
  return true;
}

}  // namespace

bool TMsgListGraph::SaveListTo(const QString& FileName) {
  const TMsgListView& List = ListOf(Leader()->View());
  QSaveFile File(FileName);
  // Unbuffered, so that every write reports what reached the file.
  bool Ok = File.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  QByteArray Chunk;
  for (qsizetype I = 0; Ok && I < List.Items.Count(); ++I) {
    Chunk += ToCp1252(List.Items.Text(I));
    Chunk += "\r\n";
    if (Chunk.size() >= (1 << 16) || I + 1 == List.Items.Count()) {
      Ok = WriteAll(File, Chunk);
      Chunk.clear();
    }
  }
  if (Ok) Ok = File.commit();
  if (!Ok) {
    ReportWriteError(FileName, File.errorString());
    File.cancelWriting();
  }
  return Ok;
}

void TMsgListGraph::SaveList() {
  QWidget* Parent = Owner() && Owner()->ControlParent() ? Owner()->ControlParent()->window() : nullptr;
  TMVSaveDialog Dialog(Parent);
  Dialog.SetFilter(QStringLiteral("Textdateien (*.txt)|*.txt"));
  Dialog.SetFileName(QStringLiteral("*.txt"));
  if (Dialog.Execute()) SaveListTo(Dialog.FileName());
}

void TMsgListGraph::PrintListOn(QPrinter& Printer) {
  const TMsgListView& List = ListOf(Leader()->View());
  TLinePrinter Job(Printer, List.Font);
  for (qsizetype I = 0; I < List.Items.Count(); ++I) Job.WriteLine(List.Items.Text(I));
}

void TMsgListGraph::PrintList() {
  QWidget* Parent = Owner() && Owner()->ControlParent() ? Owner()->ControlParent()->window() : nullptr;
  if (std::unique_ptr<QPrinter> Printer = RequestPrinter(true, Parent)) PrintListOn(*Printer);
}

// --- commands of the command buttons -------------------------------------------------------------

TMsgListGraph* FindMsgListTarget(const TGraph& Button) {
  TElementOwner* O = Button.Owner();
  if (!O) return nullptr;
  for (int I = O->IndexOf(&Button) - 1; I >= 0; --I) {
    if (auto* List = dynamic_cast<TMsgListGraph*>(O->ElementAt(I))) return static_cast<TMsgListGraph*>(List->Leader());
  }
  return nullptr;
}

bool RunMsgListCommand(const TGraph& Button, TMsgListCommand Command) {
  TMsgListGraph* Target = FindMsgListTarget(Button);
  if (!Target) return false;
  if (Command == TMsgListCommand::Save)
    Target->SaveList();
  else
    Target->PrintList();
  return true;
}

TPrinterRequest SetMsgListPrinterRequest(TPrinterRequest Request) {
  TPrinterRequest Previous = std::move(PrinterRequestHandler());
  PrinterRequestHandler() = std::move(Request);
  return Previous;
}

}  // namespace zol

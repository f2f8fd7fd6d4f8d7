/*
 * Implements the display elements NUMBER, LCD, 7SEG, LCDTEXT, MESSAGE, TIME, DATE, INFOTEXT, LED
 * and RECTLED. Each type's property table fixes the indices its code reads, and its Type entry
 * ties a keyword to that table. Most DrawElement methods call SetupCanvas, then check the
 * condition, then lay the element out from its properties, then draw a frame or background, then
 * the text, glyphs or lamp. The text elements' GetBounds repeat the same layout on a scratch
 * canvas, so selection frames and click tests cover the painted box. Glyph displays recolour
 * built-in bitmaps to the stroke colour and keep the copies until that colour changes, and a
 * replaceable wall clock feeds the date and time pictures.
 */
#include "elements/displays.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QToolTip>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "core/encoding/cp1252.h"
#include "core/format/valueformat.h"
#include "elements/drawing.h"
#include "elements/fileaccess.h"
#include "platform/dialogs.h"
#include "platform/launchers.h"
#include "resources/builtin/builtinpictures.h"
#include "support/auxdialogs.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
// Short aliases for the position indices, so each table row below stays on one line.
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// The lit colour of the built-in LCD and seven-segment glyphs (0xFFFF00).
constexpr const char* GlyphColorText = "16776960";

// Row order fixes each property's index. The code below finds these indices with PropIndex by the
// exact name string, so a name changed here must be changed in its lookup too.
constexpr TPropertyDef NumberProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Size", K::I, "10"},  // points
    {"Font", K::T, "ARIAL", nullptr, 0, PropButtonOnly, B::Font},
    {"Format", K::T, "%4.1f"},
    {"Input", K::IN, "1"},
    {"BorderType", K::I, "0", nullptr, 201},  // 0..4
    {"BorderWidth", K::I, "1", nullptr, 201},
    {"Width (0=auto)", K::I, "0", nullptr, 381},  // pixels
};

// 7SEG elements are read through this table's indices, so Seg7Props must keep the same rows in the
// same positions. The static_assert in the digit section checks this.
constexpr TPropertyDef LCDProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"FormatWidth", K::I, "4"},  // characters shown
    {"FormatPrecision", K::I, "1"},
    {"Input", K::IN, "1"},
    {"BorderType", K::I, "0"},  // 0..2
    {"BorderWidth", K::I, "1"},
    {"Size (0-10)", K::I, "1", nullptr, 356, PropNone, B::None, GridRowAuto, -1, 0, 10},
};

// A file may hold Size 0 here too; drawing raises it to 1.
constexpr TPropertyDef Seg7Props[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"FormatWidth", K::I, "4"},
    {"FormatPrecision", K::I, "1"},
    {"Input", K::IN, "1"},
    {"BorderType", K::I, "0"},
    {"BorderWidth", K::I, "1"},
    {"Size (1-10)", K::I, "1", nullptr, 356, PropNone, B::None, GridRowAuto, -1, 0, 10},
};

// Unlike LCD, the format here is free text, and the display's width follows the length of the
// formatted text rather than a fixed field.
constexpr TPropertyDef LCDTextProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Format", K::T, "%4.1f"},
    {"Input", K::IN, "1"},
    {"BorderType", K::I, "0"},
    {"BorderWidth", K::I, "1"},
    {"Size (0-10)", K::I, "1", nullptr, 0, PropNone, B::None, GridRowAuto, -1, 0, 10},
};

// The two thresholds split the input into three bands, each with its own text and colour.
// CurrentMessage decides which band takes a value equal to a threshold.
constexpr TPropertyDef MessageProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Input", K::IN, "1"},
    {"Size", K::I, "10"},
    {"Font", K::T, "ARIAL", nullptr, 0, PropButtonOnly, B::Font},
    {"LowText", K::T, "Low"},
    {"MidText", K::T, "Normal"},
    {"HighText", K::T, "High"},
    {"LowThreshold", K::F, "0"},
    {"HighThreshold", K::F, "1"},
    {"LowColor", K::I, "65535", nullptr, 0, PropNone, B::Color},  // yellow
    {"MidColor", K::I, "32768", nullptr, 0, PropNone, B::Color},  // green
    {"HighColor", K::I, "255", nullptr, 0, PropNone, B::Color},   // red
    {"BorderType", K::I, "0"},
    {"BorderWidth", K::I, "1"},
    {"Centered (0/1)", K::I, "1"},
};

// TIME and DATE share their indices, so DateProps must match this table row for row; only the
// format's name differs.
constexpr TPropertyDef TimeProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Size", K::I, "10"},
    {"Font", K::T, "ARIAL", nullptr, 0, PropNone, B::Font},
    {"TimeFormat", K::T, "hh:mm:ss"},
};

constexpr TPropertyDef DateProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Size", K::I, "10"},
    {"Font", K::T, "ARIAL", nullptr, 0, PropNone, B::Font},
    {"DateFormat", K::T, "dd.mm.yyyy"},
};

// OutputMode 0 acts on pointer moves (RunMouseMove), while 1 and 2 act on clicks (MouseDown).
constexpr TPropertyDef InfoTextProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Size", K::I, "10"},
    {"Font", K::T, "ARIAL", "Times New Roman", 0, PropNone, B::Font},
    {"Caption", K::T, "Info", "?"},
    {"TextFile", K::T, "*.*"},
    {"Text", K::T, "Place your info here!"},
    {"OutputMode", K::I, "0"},  // 0 hint window, 1 text dialog, 2 the file's viewer
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

// Listed in line-form order: the input sits after OnValue there but takes row 3 in the grid.
constexpr TPropertyDef LEDProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"OnValue", K::E, "5.0"},
    {"Input", K::IN, "1", nullptr, 0, PropNone, B::None, GridRowLType},
    {"OffAtSimEnd (0/1)", K::I, "0", nullptr, 421},
};

}  // namespace

// Each Type pairs the keyword used in files with the property table that the type's methods read
// by index.
const TTypeInfo TNumberGraph::Type{.Keyword = "NUMBER", .Own = NumberProps};
// The built-in glyph colour is given as the first common value. LCDTEXT then draws its original
// glyphs without building recoloured copies.
const TTypeInfo TLCDGraph::Type{
    .Keyword = "LCD", .Own = LCDProps, .CommonGridDefaults = {GlyphColorText}, .CommonInit = {GlyphColorText}};
// 7SEG uses the same glyph colour default as LCD; only its glyph sets differ, chosen in
// TDigitDisplay's constructor.
const TTypeInfo TSeg7Graph::Type{
    .Keyword = "7SEG", .Own = Seg7Props, .CommonGridDefaults = {GlyphColorText}, .CommonInit = {GlyphColorText}};
const TTypeInfo TLCDTextGraph::Type{
    .Keyword = "LCDTEXT", .Own = LCDTextProps, .CommonGridDefaults = {GlyphColorText}, .CommonInit = {GlyphColorText}};
const TTypeInfo TMessageGraph::Type{.Keyword = "MESSAGE", .Own = MessageProps};
const TTypeInfo TTimeGraph::Type{.Keyword = "TIME", .Own = TimeProps};
const TTypeInfo TDateGraph::Type{.Keyword = "DATE", .Own = DateProps};
// White text on navy; the grid proposes the usual colours.
const TTypeInfo TInfoTextGraph::Type{
    .Keyword = "INFOTEXT", .Own = InfoTextProps, .CommonInit = {"16777215", "8388608"}};
// RGBFill is the "on" colour, green.
const TTypeInfo TLEDGraph::Type{
    .Keyword = "LED", .Own = LEDProps, .CommonGridDefaults = {nullptr, "65280"}, .CommonInit = {nullptr, "65280"}};
// RECTLED reuses the LED table, so the Led* indices and all TLEDGraph methods serve both types;
// only Lamp differs.
const TTypeInfo TRectLEDGraph::Type{
    .Keyword = "RECTLED", .Own = LEDProps, .CommonGridDefaults = {nullptr, "65280"}, .CommonInit = {nullptr, "65280"}};

// --- shared helpers ------------------------------------------------------------------------------

namespace {

// Shown when the input has no value or the format yields no text.
const QString NoValueText = QStringLiteral("***");

// Colours of the built-in glyphs.
constexpr TColorRef GlyphLit = 0xFFFF00;    // RGB(0, 255, 255)
constexpr TColorRef GlyphUnlit = 0x808000;  // RGB(0, 128, 128)
// Index of "*" in the glyph alphabet: what a character outside it shows.
constexpr int StarGlyph = 14;
// Drawn in the cells of a fixed-width display that lie past the end of the formatted text.
constexpr int BlankGlyph = 15;
constexpr int StarCode = 42;  // "*" of the LCD text font

// Hostile values are held to these while drawing, so that nothing paints or loops for seconds.
constexpr int MaxBorderWidth = 1000;  // pixels
constexpr int MaxFontSize = 1000;     // points

// The colour as a picture holds it (24 bits): what a pixel set to it reads back.
TColorRef Realised(TColorRef C) { return QColorToColorRef(ColorRefToQColor(C)); }

// Each of red, green and blue halved, rounded down: the unlit colour of a lit colour.
TColorRef Dimmed(TColorRef C) { return (C >> 1) & 0x7F7F7F; }

// The value of the input reference in property Index: a signal number reads the signal (or gives
// the no-value mark), anything else is evaluated through the property's kept expression instead
// of being compiled at every paint.
long double InputValue(const TGraph& G, int Index) {
  // Only whether the text parses as an integer matters here. GetValue receives the property text
  // itself, so Signal stays unused.
  int Signal = 0;
  if (TryToInt(G.PropText(Index), Signal)) return G.GetValue(G.PropText(Index));
  return G.Evaluate(Index);
}

// Rectangle from unrounded edges; EDrawError when an edge has no pixel.
TRect PixelBox(long double L, long double T, long double R, long double B) {
  // Each edge is converted on its own, so a box's width can differ by a pixel from the rounded
  // difference of its edges.
  return {ToPixel(L), ToPixel(T), ToPixel(R), ToPixel(B)};
}

int BorderWidthOf(const TGraph& G, int Index) {
  // For example, a stored -3 gives 0 and 5000 gives 1000. Fractions are cut toward zero by the
  // cast.
  return std::clamp(static_cast<int>(G.PropNumber(Index)), 0, MaxBorderWidth);
}

// A copy of Source in which the glyphs' lit and unlit colours are replaced.
QImage RecolouredImage(const QImage& Source, TColorRef Lit, TColorRef Unlit) {
  // RGB32 makes every scan line an array of 32-bit QRgb values, which the loop below indexes
  // directly.
  QImage Out = Source.convertToFormat(QImage::Format_RGB32);
  const QRgb FromLit = ColorRefToQColor(GlyphLit).rgb(), FromUnlit = ColorRefToQColor(GlyphUnlit).rgb();
  const QRgb ToLit = ColorRefToQColor(Lit).rgb(), ToUnlit = ColorRefToQColor(Unlit).rgb();
  for (int Row = 0; Row < Out.height(); ++Row) {
    auto* Line = reinterpret_cast<QRgb*>(Out.scanLine(Row));
    for (int Col = 0; Col < Out.width(); ++Col) {
      // The alpha byte is forced opaque because the rgb() values compared against carry full
      // alpha. Pixels of any other colour are left as they are.
      const QRgb P = Line[Col] | 0xFF000000u;
      if (P == FromLit) {
        Line[Col] = ToLit;
      } else if (P == FromUnlit) {
        Line[Col] = ToUnlit;
      }
    }
  }
  return Out;
}

// The font of a text element: Font at Size points, plain.
void SetTextFont(TCanvas& C, const TGraph& G, int FontProp, int SizeProp) {
  C.Font.Name = G.PropText(FontProp);
  // Clamped on both sides, so a negative stored size keeps its sign but stays within the same
  // magnitude.
  C.Font.Size = std::clamp(static_cast<int>(G.PropNumber(SizeProp)), -MaxFontSize, MaxFontSize);
  C.Font.Style = 0;
  C.Font.Orientation = 0;
}

// Runs Measure on a canvas of its own, for bounds asked outside a paint.
template <typename Fn>
auto Measured(Fn&& Measure) {
  // One pixel is enough, because the measuring code only needs font metrics, not a drawing area.
  QImage Scratch(1, 1, QImage::Format_RGB32);
  TCanvas C(&Scratch);
  return Measure(C);
}

// Frame styles 0..4 of NUMBER and MESSAGE around the text rectangle Text, with the pen and brush
// SetupCanvas left (stroke colour, fill colour).
void DrawTextFrame(const TGraph& G, TCanvas& C, const TRect& Text, int Type, int Width) {
  C.Pen.Width = Width;
  // With Width 1, types 3 and 4 grow the text box by 6 pixels on each side and the other types by
  // 4.
  const int Grow = (Type == 3 || Type == 4) ? 2 * Width + 4 : 2 * Width + 2;
  const TRect Box = Text.Inflated(Grow, Grow);
  switch (Type) {
    // Type 1 is an outline only. Type 2 also fills the box with the brush SetupCanvas chose, and
    // the text is drawn over it afterwards.
    case 1:
      C.Brush.Style = bsClear;
      C.Rectangle(Box);
      break;
    case 2:
      C.Rectangle(Box);
      break;
    case 3:
      C.Brush.Style = bsClear;
      // Types 3 and 4 replace the stroke colour with a black edge and add a bevel; type 4 also
      // keeps the fill.
      C.Pen.Color = clBlack;
      C.Rectangle(Box);
      DrawBevel(C, Box, clSilver);
      break;
    case 4:
      C.Pen.Color = clBlack;
      C.Rectangle(Box);
      // The bevel switches to white on a silver fill, so it stays distinct from the fill.
      DrawBevel(C, Box, IntValue(G, PropRGBFill) == clSilver ? clWhite : clSilver);
      break;
    default:
      break;
  }
}

TBounds TextFrameBounds(const TRect& Text, int Type, int Width) {
  // With Width 1, types 3 and 4 report the text box grown by 4 pixels on each side and the other
  // types by 0. Type 0, which draws no frame, gets this grow too.
  const int Grow = (Type == 3 || Type == 4) ? 2 * Width + 2 : 2 * Width - 2;
  return Text.Inflated(Grow, Grow);
}

// The black background of the glyph displays: type 1 a black box, type 2 the same with a sunken
// edge; widened around the glyph row Display. Left clear when RGBFill is negative.
TRect GlyphBackgroundBox(const TRect& Display, int Type, int Width) {
  // With Width 1, type 2 grows the glyph row by 4 pixels on each side and type 1 by 2.
  const int Grow = Type == 2 ? 2 * Width + 2 : 2 * Width;
  return Display.Inflated(Grow, Grow);
}

void DrawGlyphBackground(const TGraph& G, TCanvas& C, const TRect& Display, int Type, int Width) {
  // Border type 0 (and any other value) draws no background, so the glyphs sit directly on the
  // window.
  if (Type != 1 && Type != 2) return;
  const TRect Box = GlyphBackgroundBox(Display, Type, Width);
  C.Pen.Color = clBlack;
  C.Pen.Style = psSolid;
  C.Pen.Width = Width;
  C.Brush.Color = clBlack;
  // A negative RGBFill keeps the black outline and bevel but leaves the inside unfilled.
  C.Brush.Style = IntValue(G, PropRGBFill) < 0 ? bsClear : bsSolid;
  C.Rectangle(Box);
  if (Type == 2) DrawBevel(C, Box, clSilver);
}

// Draws Glyph into the cell at (Left, Top): as it is when it has the cell's size, else stretched.
void DrawGlyph(TCanvas& C, const TBitmap& Glyph, int Left, int Top, int Width, int Height) {
  // An exact-size glyph is copied unscaled, which avoids resampling for the sizes the glyph sets
  // are built at.
  if (Glyph.Width() == Width && Glyph.Height() == Height) {
    C.Draw(Left, Top, Glyph);
  } else {
    C.StretchDraw({Left, Top, Left + Width, Top + Height}, Glyph);
  }
}

// The first separator character of a locale date or time format, outside quotes.
QChar FirstSeparator(const QString& Format, QChar Fallback) {
  // A quote toggles quoting, so a doubled quote ('') leaves the state unchanged. For example,
  // "HH:mm" gives ':' and "dd.MM.yy" gives '.'.
  bool Quoted = false;
  for (const QChar Ch : Format) {
    if (Ch == QLatin1Char('\'')) {
      Quoted = !Quoted;
    } else if (!Quoted && !Ch.isLetter() && !Ch.isSpace()) {
      return Ch;
    }
  }
  return Fallback;
}

TWallClock& WallClock() {
  // A function-local static that starts empty; WallClockNow then falls back to the system time.
  static TWallClock Clock;
  return Clock;
}

QString Padded(int Value, bool TwoDigits) {
  // For example, 7 gives "07" with TwoDigits set and "7" without.
  return TwoDigits ? QStringLiteral("%1").arg(Value, 2, 10, QLatin1Char('0')) : QString::number(Value);
}

}  // namespace

// --- wall clock and date/time pictures -----------------------------------------------------------

TWallClock SetWallClock(TWallClock Clock) { return std::exchange(WallClock(), std::move(Clock)); }

// The injected clock, when set, replaces the system time for every TIME and DATE element.
QDateTime WallClockNow() { return WallClock() ? WallClock()() : QDateTime::currentDateTime(); }

std::optional<QDateTime> ParseWallClockSetting(const QString& Text) {
  // Only the exact form "yyyy-MM-dd HH:mm:ss" is accepted, after surrounding blanks are removed.
  // Any other text gives nullopt.
  const QDateTime Moment = QDateTime::fromString(Text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!Moment.isValid()) return std::nullopt;
  return Moment;
}

TDateTimeSeparators LocaleSeparators() {
  const QLocale Locale;
  // The separators come from the current locale's short formats, with ':' and '/' used when a
  // format has none.
  return {FirstSeparator(Locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':')),
          FirstSeparator(Locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'))};
}

// Example: the picture "hh:mm:ss" at 14:05:09 gives "14", the time separator, "05" (the "mm"
// follows an hour code, so it means minutes), the separator, then "09". With "dd.mm.yyyy" the "mm"
// follows a day code and means the month.
QString FormatDateTimePicture(const QString& Picture, const QDateTime& Moment, const TDateTimeSeparators& Separators) {
  const QDate Date = Moment.date();
  const QTime Time = Moment.time();
  QString Out;
  char LastCode = 0;  // the last letter read: "m" right after an hour code means minutes
  for (qsizetype I = 0; I < Picture.size();) {
    const QChar Ch = Picture.at(I);
    if (Ch == QLatin1Char('"') || Ch == QLatin1Char('\'')) {
      // A quote with no closing partner takes the rest of the picture as literal text.
      qsizetype End = Picture.indexOf(Ch, I + 1);
      if (End < 0) End = Picture.size();
      Out += Picture.mid(I + 1, End - I - 1);
      I = End + 1;
      continue;
    }
    const char16_t U = Ch.unicode();
    // Only ':' and '/' stand for separators. Other punctuation, such as '.', is copied unchanged
    // by the next branch.
    if (Ch == QLatin1Char(':') || Ch == QLatin1Char('/')) {
      Out += Ch == QLatin1Char(':') ? Separators.Time : Separators.Date;
      ++I;
      continue;
    }
    // Non-ASCII characters and non-letters are copied as they are and leave LastCode untouched. In
    // "hh:mm" the ':' therefore does not hide the hour code from the "mm".
    if (U >= 128 || !std::isalpha(static_cast<int>(U))) {
      Out += Ch;
      ++I;
      continue;
    }
    char Code = static_cast<char>(std::toupper(static_cast<int>(U)));
    qsizetype Run = 1;
    while (I + Run < Picture.size() && Picture.at(I + Run).toUpper() == QLatin1Char(Code)) ++Run;
    // The letter N also gives minutes directly.
    if (Code == 'M' && LastCode == 'H') Code = 'N';
    // At most two letters are consumed. In "ddd", for example, the first two letters give the
    // padded day and the third starts a new run that gives the day again, unpadded.
    qsizetype Taken = std::min<qsizetype>(Run, 2);
    switch (Code) {
      case 'D':
        Out += Padded(Date.day(), Taken == 2);
        break;
      case 'M':
        Out += Padded(Date.month(), Taken == 2);
        break;
      case 'Y':
        // Three or more y's consume up to four letters and print a four-digit year. One or two y's
        // print the year modulo 100, always padded: 2024 gives "24" and 2005 gives "05".
        if (Run >= 3) {
          Taken = std::min<qsizetype>(Run, 4);
          Out += QStringLiteral("%1").arg(Date.year(), 4, 10, QLatin1Char('0'));
        } else {
          Out += Padded(Date.year() % 100, true);
        }
        break;
      case 'H':
        Out += Padded(Time.hour(), Taken == 2);
        break;
      case 'N':
        Out += Padded(Time.minute(), Taken == 2);
        break;
      case 'S':
        Out += Padded(Time.second(), Taken == 2);
        break;
      default:
        // Any other letter, such as 'A', is copied once and still becomes LastCode, so an "m"
        // after it means the month.
        Out += Ch;
        Taken = 1;
        break;
    }
    LastCode = Code;
    I += Taken;
  }
  return Out;
}

// --- NUMBER --------------------------------------------------------------------------------------

namespace {
// Indices into NumberProps, resolved at compile time.
constexpr int NumX = PropIndex(NumberProps, "x"), NumY = PropIndex(NumberProps, "y"),
              NumSize = PropIndex(NumberProps, "Size"), NumFont = PropIndex(NumberProps, "Font"),
              NumFormat = PropIndex(NumberProps, "Format"), NumInput = PropIndex(NumberProps, "Input"),
              NumBorderType = PropIndex(NumberProps, "BorderType"),
              NumBorderWidth = PropIndex(NumberProps, "BorderWidth"),
              NumWidth = PropIndex(NumberProps, "Width (0=auto)");

// The text box of a single-line text element and where its text starts.
struct TTextLayout {
  QString Text;
  TRect Box;
  int TextX = 0;
};

// The y property is the text's bottom edge. The box spans Left to Left + Width, where Width is the
// fixed width when it is positive, else the measured text width.
TTextLayout NumberLayout(const TNumberGraph& G, TCanvas& C) {
  SetTextFont(C, G, NumFont, NumSize);
  TTextLayout L;
  L.Text = G.DisplayText();
  const int TextWidth = C.TextWidth(L.Text), Height = C.TextHeight(L.Text);
  const long double Fixed = G.PropNumber(NumWidth);
  const long double Width = Fixed > 0 ? Fixed : TextWidth;
  const long double Left = RealValue(G, NumX), Bottom = RealValue(G, NumY);
  L.Box = PixelBox(Left, Bottom - Height, Left + Width, Bottom);
  // The text is centred in a fixed-width box. For example, Width 100 and TextWidth 41 give an
  // offset of 29.5, rounded half-even to 30. A fixed width narrower than the text gives a negative
  // offset, so the text starts left of the box.
  L.TextX = ToPixel(L.Box.Left + RoundHalfEven((Width - TextWidth) / 2));
  return L;
}
}  // namespace

QString TNumberGraph::DisplayText() const {
  const long double Value = InputValue(*this, NumInput);
  // A missing input shows "***" without consulting the format.
  if (Value == NoInputValue) return NoValueText;
  const QString& Format = PropText(NumFormat);
  // Whether the value goes in as an integer is decided by the conversion alone: the text from the
  // first "%" up to the next blank.
  QString Conversion = Format.mid(std::max<qsizetype>(0, Format.indexOf(QLatin1Char('%'))));
  const qsizetype Blank = Conversion.indexOf(QLatin1Char(' '));
  if (Blank >= 0) Conversion.truncate(Blank);
  std::optional<QString> Text;
  // Integer formatting is chosen when the conversion contains a 'd'. For example, "%5d V" gives
  // the conversion "%5d" and takes the integer path, while "%4.1f" does not. A format without '%'
  // keeps its whole text as the conversion, but still takes the floating path.
  if (Conversion.contains(QLatin1Char('%')) && Conversion.contains(QLatin1Char('d'))) {
    std::int64_t Whole = 0;
    // A value that does not fit in 64 bits leaves Text empty, which shows "***".
    if (TryRoundToInt64(Value, Whole)) Text = FormatSingleValue(Format, Whole);
  } else {
    Text = FormatSingleValue(Format, Value);
  }
  return Text.value_or(NoValueText);
}

void TNumberGraph::DrawElement(TCanvas& Canvas) {
  // SetupCanvas runs before the condition check, so the canvas is prepared even when nothing is
  // drawn.
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  Canvas.BkMode = bkTransparent;
  // The frame is drawn before the text, so the text stays on top of any fill.
  const TTextLayout L = NumberLayout(*this, Canvas);
  DrawTextFrame(*this, Canvas, L.Box, static_cast<int>(PropNumber(NumBorderType)),
                BorderWidthOf(*this, NumBorderWidth));
  Canvas.TextOut(L.TextX, L.Box.Top, L.Text);
}

TBounds TNumberGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    // The layout runs on a scratch canvas, so the bounds use the same font and measured widths as
    // painting, without needing a paint in progress.
    const TRect Text = Measured([&](TCanvas& C) { return NumberLayout(*this, C).Box; });
    return TextFrameBounds(Text, static_cast<int>(PropNumber(NumBorderType)), BorderWidthOf(*this, NumBorderWidth));
  });
}

// The selection frame uses the same bounds as click tests.
void TNumberGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- LCD and 7SEG ---------------------------------------------------------------------------------

namespace {
// Indices shared by LCD and 7SEG elements.
constexpr int DigitX = PropIndex(LCDProps, "x"), DigitY = PropIndex(LCDProps, "y"),
              DigitWidth = PropIndex(LCDProps, "FormatWidth"), DigitPrecision = PropIndex(LCDProps, "FormatPrecision"),
              DigitInput = PropIndex(LCDProps, "Input"), DigitBorderType = PropIndex(LCDProps, "BorderType"),
              DigitBorderWidth = PropIndex(LCDProps, "BorderWidth"), DigitSize = PropIndex(LCDProps, "Size (0-10)");
// Both types read their properties by the LCD's indices.
static_assert(PropIndex(Seg7Props, "x") == DigitX && PropIndex(Seg7Props, "FormatWidth") == DigitWidth &&
              PropIndex(Seg7Props, "FormatPrecision") == DigitPrecision &&
              PropIndex(Seg7Props, "Input") == DigitInput && PropIndex(Seg7Props, "BorderType") == DigitBorderType &&
              PropIndex(Seg7Props, "BorderWidth") == DigitBorderWidth &&
              PropIndex(Seg7Props, "Size (1-10)") == DigitSize);

// FormatWidth and FormatPrecision as used: a wider field than the checked format allows would
// only exhaust memory.
int FieldOf(const TGraph& G, int Index) { return std::clamp(static_cast<int>(G.PropNumber(Index)), 0, MaxFormatField); }

// Characters missing from the glyph alphabet map to the star glyph.
int GlyphIndexOf(QChar Ch) {
  static const QString Alphabet = QString::fromLatin1(GlyphAlphabet);
  const qsizetype I = Alphabet.indexOf(Ch);
  return I < 0 ? StarGlyph : static_cast<int>(I);
}
}  // namespace

// Rebuilds the recoloured copies of both glyph sets only when the realised stroke colour differs
// from the one they were last built for. The unlit colour is the lit one with each channel halved:
// 0x00FF00 gives 0x007F00.
void TGlyphCopies::Follow(const TBuiltinPictures& Pictures, TColorRef Color) {
  const TColorRef C = Realised(Color);
  // Comparing realised colours means that two stored values which give the same 24-bit pixel do
  // not cause a rebuild.
  if (C == Lit) return;
  // Always made from the window's own sets, so that no colour (black, or the unlit colour itself)
  // can merge lit and unlit dots for the colours that follow.
  const TColorRef Unlit = Realised(Dimmed(C));
  for (std::size_t K = 0; K < Sets.size(); ++K) {
    const TGlyphList& Source = Pictures.Glyphs(Sets[K]);
    // An empty set throws before Lit is updated, so the next draw tries the rebuild again.
    if (Source.empty()) throw EDrawError("glyph set missing");
    TGlyphList Made;
    Made.reserve(Source.size());
    for (const auto& Glyph : Source) {
      auto Copy = std::make_unique<TBitmap>();
      Copy->Assign(RecolouredImage(Glyph->Image(), C, Unlit));
      Made.push_back(std::move(Copy));
    }
    Copies[K] = std::move(Made);
  }
  // Lit changes only after all sets are rebuilt. Recoloured counts how many rebuilds have
  // happened.
  Lit = C;
  ++Recoloured;
}

const TBitmap& TGlyphCopies::Glyph(const TBuiltinPictures& Pictures, TGlyphSet Set, int Index) const {
  // Any set other than the first maps to the second slot.
  const std::size_t K = Set == Sets[0] ? 0 : 1;
  // Until the first rebuild, the window's original glyphs are used.
  const TGlyphList& List = Copies[K].empty() ? Pictures.Glyphs(Set) : Copies[K];
  // An index outside the list throws EDrawError rather than reading past the list.
  if (Index < 0 || static_cast<std::size_t>(Index) >= List.size()) throw EDrawError("glyph missing");
  return *List[static_cast<std::size_t>(Index)];
}

// 7SEG uses its normal and big sets and LCD its normal and small sets. CellOf picks between them
// by size.
TDigitDisplay::TDigitDisplay(bool SevenSegment)
    : SevenSegment(SevenSegment),
      Copies(SevenSegment ? TGlyphCopies(TGlyphSet::Seg7Normal, TGlyphSet::Seg7Big)
                          : TGlyphCopies(TGlyphSet::LCDNormal, TGlyphSet::LCDSmall)) {}

QString TDigitDisplay::Text(const TGraph& G) const {
  // Builds "%W.Pf" from the clamped fields. Width 4 and precision 1 give "%4.1f", so 3.14159 shows
  // " 3.1". A longer result is cut to W characters: 12345.6 shows "1234". A failed format gives an
  // empty string, so every cell is blank.
  const int Width = FieldOf(G, DigitWidth);
  const QString Format = QLatin1Char('%') + QString::number(Width) + QLatin1Char('.') +
                         QString::number(FieldOf(G, DigitPrecision)) + QLatin1Char('f');
  const std::optional<QString> Text = FormatSingleValue(Format, InputValue(G, DigitInput));
  return Text ? Text->left(Width) : QString();
}

TDigitDisplay::TCell TDigitDisplay::CellOf(const TGraph& G) const {
  // For 7SEG, a stored 0 is raised to 1. Size 1 uses the normal 16x22 glyphs, size 2 the big 32x44
  // glyphs, and larger sizes stretch the normal set to 16·Size by 22·Size.
  const int Stored = static_cast<int>(G.PropNumber(DigitSize));
  if (SevenSegment) {
    const int Size = std::clamp(Stored, 1, 10);
    if (Size == 1) return {TGlyphSet::Seg7Normal, 16, 22};
    if (Size == 2) return {TGlyphSet::Seg7Big, 32, 44};
    return {TGlyphSet::Seg7Normal, 16 * Size, 22 * Size};
  }
  // For LCD, size 0 selects the small 11x15 set. Every other size stretches the normal set, so
  // size 3 gives 48x66 cells.
  const int Size = std::clamp(Stored, 0, 10);
  if (Size == 0) return {TGlyphSet::LCDSmall, 11, 15};
  return {TGlyphSet::LCDNormal, 16 * Size, 22 * Size};
}

void TDigitDisplay::Draw(TGraph& G, TCanvas& Canvas) {
  // Glyphs come from the owning window's pictures, so an element without an owner cannot draw.
  if (!G.Owner()) throw EDrawError("no window");
  const TBuiltinPictures& Pictures = G.Owner()->Pictures();
  const QString Text = this->Text(G);
  // The copies follow the stroke colour before any glyph is fetched, so the whole row is drawn in
  // one colour.
  Copies.Follow(Pictures, IntValue(G, PropRGBStroke));
  const TCell Cell = CellOf(G);
  // The row always has FormatWidth cells, whatever the length of the text, so the display keeps
  // its size.
  const int Count = FieldOf(G, DigitWidth);
  const long double Left = RealValue(G, DigitX), Bottom = RealValue(G, DigitY);
  const TRect Display =
      PixelBox(Left, Bottom - Cell.Height, Left + static_cast<long double>(Cell.Width) * Count, Bottom);
  DrawGlyphBackground(G, Canvas, Display, static_cast<int>(G.PropNumber(DigitBorderType)),
                      BorderWidthOf(G, DigitBorderWidth));
  for (int I = 0; I < Count; ++I) {
    const int CellLeft = Display.Left + Cell.Width * I;
    // Cells starting beyond the canvas's right edge are not drawn, which ends the loop early for
    // wide displays.
    if (CellLeft >= Canvas.Width()) break;
    const int Index = I < Text.size() ? GlyphIndexOf(Text.at(I)) : BlankGlyph;
    DrawGlyph(Canvas, Copies.Glyph(Pictures, Cell.Set, Index), CellLeft, Display.Top, Cell.Width, Cell.Height);
  }
}

// Repeats Draw's geometry without fetching glyphs or recolouring.
TBounds TDigitDisplay::Bounds(TGraph& G) const {
  return BoundsOrNone(G, [&] {
    const TCell Cell = CellOf(G);
    const long double Left = RealValue(G, DigitX), Bottom = RealValue(G, DigitY);
    const TRect Display = PixelBox(Left, Bottom - Cell.Height,
                                   Left + static_cast<long double>(Cell.Width) * FieldOf(G, DigitWidth), Bottom);
    return GlyphBackgroundBox(Display, static_cast<int>(G.PropNumber(DigitBorderType)),
                              BorderWidthOf(G, DigitBorderWidth));
  });
}

// LCD and 7SEG differ only in the TDigitDisplay they hold.
void TLCDGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  Display.Draw(*this, Canvas);
}

TBounds TLCDGraph::GetBounds() { return Display.Bounds(*this); }

void TLCDGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TSeg7Graph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  Display.Draw(*this, Canvas);
}

TBounds TSeg7Graph::GetBounds() { return Display.Bounds(*this); }

void TSeg7Graph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- LCDTEXT -------------------------------------------------------------------------------------

namespace {
// Indices into LCDTextProps.
constexpr int TextX = PropIndex(LCDTextProps, "x"), TextY = PropIndex(LCDTextProps, "y"),
              TextFormat = PropIndex(LCDTextProps, "Format"), TextInput = PropIndex(LCDTextProps, "Input"),
              TextBorderType = PropIndex(LCDTextProps, "BorderType"),
              TextBorderWidth = PropIndex(LCDTextProps, "BorderWidth"),
              TextSize = PropIndex(LCDTextProps, "Size (0-10)");

// Key of a glyph of the text font in the caches: its code, small ones after the normal ones.
int GlyphKey(int Code, bool Small) { return Code + (Small ? 256 : 0); }

// The text font's glyph of Code as built into the program, loaded once per process (the
// pictures never change); nullptr when the font has no glyph for the code.
const TBitmap* TextGlyphOriginal(int Code, bool Small) {
  // Missing glyphs are cached as nullptr too, so a failed load is not retried for every character
  // drawn. Codes below 32 are never loaded.
  static std::unordered_map<int, std::unique_ptr<TBitmap>> Loaded;
  const int Key = GlyphKey(Code, Small);
  const auto Found = Loaded.find(Key);
  if (Found != Loaded.end()) return Found->second.get();
  auto Glyph = std::make_unique<TBitmap>();
  const QString Name = (Small ? QStringLiteral("SMALL_") : QStringLiteral("NORMAL_")) + QString::number(Code);
  if (Code < 32 || !LoadBuiltinBitmap(Name, *Glyph)) Glyph.reset();
  return (Loaded[Key] = std::move(Glyph)).get();
}

// The Windows-1252 code of a character; -1 when it has none.
int Cp1252Code(QChar Ch) {
  // ASCII maps to itself, which is the only way a real '?' gets its code. Below, an encoder result
  // of '?' counts as unmappable.
  if (Ch.unicode() < 128) return Ch.unicode();
  const QByteArray Byte = ToCp1252(QString(Ch));
  return Byte.size() == 1 && Byte.at(0) != '?' ? static_cast<unsigned char>(Byte.at(0)) : -1;
}

struct TTextCell {
  bool Small;
  int Width, Height;
};

// Size 0 selects the small 11x15 glyphs. Other sizes stretch the normal set to 16·Size by 22·Size,
// with values above 10 held to 10.
TTextCell TextCellOf(const TGraph& G) {
  const int Size = std::clamp(static_cast<int>(G.PropNumber(TextSize)), 0, 10);
  if (Size == 0) return {true, 11, 15};
  return {false, 16 * Size, 22 * Size};
}

// The display is as wide as Count cells, so it grows and shrinks with the formatted text.
TRect TextDisplayBox(const TGraph& G, const TTextCell& Cell, qsizetype Count) {
  const long double Left = RealValue(G, TextX), Bottom = RealValue(G, TextY);
  return PixelBox(Left, Bottom - Cell.Height, Left + static_cast<long double>(Cell.Width) * Count, Bottom);
}
}  // namespace

TLCDTextGraph::~TLCDTextGraph() = default;

QString TLCDTextGraph::DisplayText() const {
  // FormatSingleValue is called even when the input has no value; only a failed format gives
  // "***".
  return FormatSingleValue(PropText(TextFormat), InputValue(*this, TextInput)).value_or(NoValueText);
}

const TBitmap& TLCDTextGraph::Glyph(int Code, bool Small) {
  // Negative codes (characters with no Windows-1252 code) and codes without a glyph both fall back
  // to the star.
  const TBitmap* Original = Code >= 0 ? TextGlyphOriginal(Code, Small) : nullptr;
  if (!Original) {
    Code = StarCode;
    Original = TextGlyphOriginal(StarCode, Small);
  }
  if (!Original) throw EDrawError("text glyph missing");
  // At the built-in colour, the originals are returned as they are and no copy is made.
  if (GlyphColor == GlyphLit) return *Original;
  // Copies are kept per element and per key until DrawElement sees a new stroke colour and clears
  // them.
  std::unique_ptr<TBitmap>& Copy = Recoloured[GlyphKey(Code, Small)];
  if (!Copy) {
    Copy = std::make_unique<TBitmap>();
    Copy->Assign(RecolouredImage(Original->Image(), GlyphColor, Realised(Dimmed(GlyphColor))));
  }
  return *Copy;
}

void TLCDTextGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const QString Text = DisplayText();
  const TColorRef Color = Realised(IntValue(*this, PropRGBStroke));
  // Changing colour drops every recoloured copy, so Glyph rebuilds only the glyphs that are drawn
  // next.
  if (Color != GlyphColor) {
    Recoloured.clear();
    GlyphColor = Color;
  }
  const TTextCell Cell = TextCellOf(*this);
  const TRect Display = TextDisplayBox(*this, Cell, Text.size());
  DrawGlyphBackground(*this, Canvas, Display, static_cast<int>(PropNumber(TextBorderType)),
                      BorderWidthOf(*this, TextBorderWidth));
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const int CellLeft = Display.Left + Cell.Width * static_cast<int>(I);
    if (CellLeft >= Canvas.Width()) break;
    DrawGlyph(Canvas, Glyph(Cp1252Code(Text.at(I)), Cell.Small), CellLeft, Display.Top, Cell.Width, Cell.Height);
  }
}

TBounds TLCDTextGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    // DisplayText is computed again here, so the bounds match the paint only while the input holds
    // its value.
    const TRect Display = TextDisplayBox(*this, TextCellOf(*this), DisplayText().size());
    return GlyphBackgroundBox(Display, static_cast<int>(PropNumber(TextBorderType)),
                              BorderWidthOf(*this, TextBorderWidth));
  });
}

void TLCDTextGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- MESSAGE -------------------------------------------------------------------------------------

namespace {
constexpr int MsgX = PropIndex(MessageProps, "x"), MsgY = PropIndex(MessageProps, "y"),
              MsgInput = PropIndex(MessageProps, "Input"), MsgSize = PropIndex(MessageProps, "Size"),
              MsgFont = PropIndex(MessageProps, "Font"), MsgLowText = PropIndex(MessageProps, "LowText"),
              MsgMidText = PropIndex(MessageProps, "MidText"), MsgHighText = PropIndex(MessageProps, "HighText"),
              MsgLow = PropIndex(MessageProps, "LowThreshold"), MsgHigh = PropIndex(MessageProps, "HighThreshold"),
              MsgLowColor = PropIndex(MessageProps, "LowColor"), MsgMidColor = PropIndex(MessageProps, "MidColor"),
              MsgHighColor = PropIndex(MessageProps, "HighColor"),
              MsgBorderType = PropIndex(MessageProps, "BorderType"),
              MsgBorderWidth = PropIndex(MessageProps, "BorderWidth"),
              MsgCentered = PropIndex(MessageProps, "Centered (0/1)");

// The box is as wide as the widest of the three messages, so it keeps its size when they change.
TTextLayout MessageLayout(const TMessageGraph& G, TCanvas& C) {
  // The box is the widest of the three message texts. The "***" shown for a missing input can be
  // wider and then extends past the box.
  SetTextFont(C, G, MsgFont, MsgSize);
  TTextLayout L;
  L.Text = G.CurrentMessage().Text;
  const int Width = std::max(
      {C.TextWidth(G.PropText(MsgLowText)), C.TextWidth(G.PropText(MsgMidText)), C.TextWidth(G.PropText(MsgHighText))});
  const int TextWidth = C.TextWidth(L.Text), Height = C.TextHeight(L.Text);
  const long double Left = RealValue(G, MsgX), Bottom = RealValue(G, MsgY);
  L.Box = PixelBox(Left, Bottom - Height, Left + Width, Bottom);
  // Centring applies only when Centered is exactly 1. Integer division drops a half pixel: Width
  // 51 and TextWidth 40 give an offset of 5.
  L.TextX = L.Box.Left + (G.PropNumber(MsgCentered) == 1 ? (Width - TextWidth) / 2 : 0);
  return L;
}
}  // namespace

TMessageGraph::TMessage TMessageGraph::CurrentMessage() const {
  const long double Value = InputValue(*this, MsgInput);
  // A missing input shows "***" in black, whatever the colours of the three bands.
  if (Value == NoInputValue) return {NoValueText, clBlack};
  int Text = MsgHighText, Color = MsgHighColor;
  // A value below LowThreshold is low, one up to and including HighThreshold is mid, and anything
  // above is high. With the defaults 0 and 1: -0.5 is low, 0 and 1 are mid, and 1.2 is high. If
  // LowThreshold exceeds HighThreshold, no value reaches the mid band.
  if (Value < PropNumber(MsgLow)) {
    Text = MsgLowText;
    Color = MsgLowColor;
  } else if (Value <= PropNumber(MsgHigh)) {
    Text = MsgMidText;
    Color = MsgMidColor;
  }
  return {PropText(Text), static_cast<TColorRef>(PropNumber(Color))};
}

void TMessageGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  Canvas.BkMode = bkTransparent;
  const TTextLayout L = MessageLayout(*this, Canvas);
  DrawTextFrame(*this, Canvas, L.Box, static_cast<int>(PropNumber(MsgBorderType)),
                BorderWidthOf(*this, MsgBorderWidth));
  // The font colour is set after the frame and just before the text, so the frame's colours are
  // those SetupCanvas chose.
  Canvas.Font.Color = CurrentMessage().Color;
  Canvas.TextOut(L.TextX, L.Box.Top, L.Text);
}

TBounds TMessageGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    const TRect Text = Measured([&](TCanvas& C) { return MessageLayout(*this, C).Box; });
    return TextFrameBounds(Text, static_cast<int>(PropNumber(MsgBorderType)), BorderWidthOf(*this, MsgBorderWidth));
  });
}

void TMessageGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- TIME and DATE ---------------------------------------------------------------------------------

namespace {
// Indices shared by TIME and DATE.
constexpr int ClockX = PropIndex(TimeProps, "x"), ClockY = PropIndex(TimeProps, "y"),
              ClockSize = PropIndex(TimeProps, "Size"), ClockFont = PropIndex(TimeProps, "Font"),
              ClockFormat = PropIndex(TimeProps, "TimeFormat");
static_assert(PropIndex(DateProps, "x") == ClockX && PropIndex(DateProps, "Size") == ClockSize &&
              PropIndex(DateProps, "Font") == ClockFont && PropIndex(DateProps, "DateFormat") == ClockFormat);

// The clock text at (x, y − text height), without a box.
TRect ClockTextBox(const TGraph& G, TCanvas& C, const QString& Text) {
  // Sets the element's font first, so the measured height and width match what DrawClockText
  // prints.
  SetTextFont(C, G, ClockFont, ClockSize);
  const long double Left = RealValue(G, ClockX), Bottom = RealValue(G, ClockY);
  return PixelBox(Left, Bottom - C.TextHeight(Text), Left + C.TextWidth(Text), Bottom);
}

// TIME and DATE share this drawing; only the picture text differs.
void DrawClockText(TGraph& G, TCanvas& C, const QString& Text) {
  G.SetupCanvas(C);
  if (!G.IsConditionMet()) return;
  C.BkMode = bkTransparent;
  const TRect Box = ClockTextBox(G, C, Text);
  C.TextOut(Box.Left, Box.Top, Text);
}

TBounds ClockBounds(TGraph& G, const QString& Text) {
  return BoundsOrNone(G, [&] { return Measured([&](TCanvas& C) { return ClockTextBox(G, C, Text); }); });
}
}  // namespace

// TIME and DATE format their picture the same way, so a date picture in a TIME element shows the
// date. Each call reads the clock again, so the bounds and the paint can see different moments.
QString TTimeGraph::DisplayText() const {
  return FormatDateTimePicture(PropText(ClockFormat), WallClockNow(), LocaleSeparators());
}

void TTimeGraph::DrawElement(TCanvas& Canvas) { DrawClockText(*this, Canvas, DisplayText()); }

TBounds TTimeGraph::GetBounds() { return ClockBounds(*this, DisplayText()); }

void TTimeGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

QString TDateGraph::DisplayText() const {
  return FormatDateTimePicture(PropText(ClockFormat), WallClockNow(), LocaleSeparators());
}

void TDateGraph::DrawElement(TCanvas& Canvas) { DrawClockText(*this, Canvas, DisplayText()); }

TBounds TDateGraph::GetBounds() { return ClockBounds(*this, DisplayText()); }

void TDateGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- INFOTEXT --------------------------------------------------------------------------------------

namespace {
// Indices into InfoTextProps.
constexpr int InfoX = PropIndex(InfoTextProps, "x"), InfoY = PropIndex(InfoTextProps, "y"),
              InfoSize = PropIndex(InfoTextProps, "Size"), InfoFont = PropIndex(InfoTextProps, "Font"),
              InfoCaption = PropIndex(InfoTextProps, "Caption"), InfoFile = PropIndex(InfoTextProps, "TextFile"),
              InfoText = PropIndex(InfoTextProps, "Text"), InfoMode = PropIndex(InfoTextProps, "OutputMode"),
              InfoSimEnabled = PropIndex(InfoTextProps, "SimEnabled (0/1)");

// The caption's text box (x … x + width, y − height … y).
TRect CaptionBox(const TGraph& G, TCanvas& C) {
  // Sets the element's font first, so the box matches the caption as printed.
  SetTextFont(C, G, InfoFont, InfoSize);
  const QString& Caption = G.PropText(InfoCaption);
  const long double Left = RealValue(G, InfoX), Bottom = RealValue(G, InfoY);
  return PixelBox(Left, Bottom - C.TextHeight(Caption), Left + C.TextWidth(Caption), Bottom);
}

constexpr int ButtonMargin = 4;  // pixels around the caption

// A regular file of a size a memo can show; a device or a huge file would never finish loading.
bool IsReadableTextFile(const QString& Name) {
  // 16 << 20 is 16777216 bytes.
  constexpr qint64 MaxInfoFileSize = 16 << 20;
  const QFileInfo File(Name);
  return File.isFile() && File.size() <= MaxInfoFileSize;
}
}  // namespace

// Closes the element's hint when the pointer leaves the window or the window hides, since no
// further move then reaches the element.
class TInfoTextGraph::THintCloser : public QObject {
 public:
  explicit THintCloser(TInfoTextGraph& Element) : Element(Element) {}
  // Returning false lets the event continue to the window. The filter only closes the hint.
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Leave || Event->type() == QEvent::Hide) Element.CloseHint();
    return false;
  }

 private:
  TInfoTextGraph& Element;
};

TInfoTextGraph::TInfoTextGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}

TInfoTextGraph::~TInfoTextGraph() = default;

void TInfoTextGraph::DrawElement(TCanvas& Canvas) {
  // Any paint in design mode closes an open hint, since hints belong to run mode.
  if (Owner() && Owner()->IsDesignMode()) CloseHint();
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const TRect Caption = CaptionBox(*this, Canvas);
  Canvas.Pen.Width = 1;
  Canvas.Pen.Style = psSolid;
  // The caption is drawn as a button: a rectangle ButtonMargin pixels wider than the text on every
  // side, with the text on top.
  Canvas.Rectangle(Caption.Inflated(ButtonMargin, ButtonMargin));
  Canvas.BkMode = bkTransparent;
  Canvas.TextOut(Caption.Left, Caption.Top, PropText(InfoCaption));
}

TBounds TInfoTextGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    return Measured([&](TCanvas& C) { return CaptionBox(*this, C).Inflated(ButtonMargin, ButtonMargin); });
  });
}

void TInfoTextGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TInfoTextGraph::MouseDown(int X, int Y) {
  // The base handler always runs first. The checks below only decide whether info is shown.
  TGraph::MouseDown(X, Y);
  // Mode 0 shows its text as a hover hint, so a click does nothing.
  if (!Owner() || Owner()->IsDesignMode() || PropNumber(InfoMode) == 0) return;
  if (!IsConditionMet() || !GetBounds().Contains(X, Y)) return;
  // While a simulation runs, SimEnabled 0 refuses the click with a beep.
  if (Owner()->IsSimRunning() && PropNumber(InfoSimEnabled) == 0) {
    Beep();
    return;
  }
  ShowInfo();
}

void TInfoTextGraph::ShowInfo() {
  // A file named by a relative path that begins with "-" must not reach a viewer as an option.
  const QString Name = QFileInfo(ResolvedFileName(PropText(InfoFile))).absoluteFilePath();
  // Every mode other than 1 opens the file with the program associated with it.
  if (PropNumber(InfoMode) != 1) {
    OpenWithAssociatedProgram(Owner()->ControlParent(), Name);
    return;
  }
  TMemoDialog Dialog;  // owned by the application, as the window may go away meanwhile
  const QString& Text = PropText(InfoText);
  QStringList Lines;
  // A non-empty Text property takes precedence over the file. Only when Text is empty is the file
  // read, and a file that is not regular, is too large, or cannot be read shows an error message
  // instead.
  if (!Text.isEmpty()) {
    Dialog.SetText(Text);
  } else if (IsReadableTextFile(Name) && ReadTextFileLines(Name, Lines)) {
    Dialog.SetLines(Lines);
  } else {
    Dialog.SetText(QStringLiteral("Datei ") + Name + QStringLiteral(" kann nicht geöffnet werden!"));
  }
  Dialog.exec();
}

void TInfoTextGraph::RunMouseMove(int X, int Y) {
  // The hint is wanted only in run mode, in mode 0, with the condition met, and with the pointer
  // over the button.
  const bool Wanted = Owner() && !Owner()->IsDesignMode() && PropNumber(InfoMode) == 0 && IsConditionMet() &&
                      GetBounds().Contains(X, Y);
  // A hint that is already open stays where it first appeared while the pointer moves inside the
  // button.
  if (Wanted && !Hint) {
    OpenHint(X, Y);
  } else if (!Wanted) {
    CloseHint();
  }
}

void TInfoTextGraph::OpenHint(int X, int Y) {
  QWidget* Parent = Owner()->ControlParent();
  // A parentless ToolTip window, so the hint can show outside the element's window. It is owned by
  // Hint and deleted when Hint is reset.
  auto Label = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
  // Plain text, so markup in the Text property is shown literally.
  Label->setTextFormat(Qt::PlainText);
  Label->setText(PropText(InfoText));
  Label->setFont(QToolTip::font());
  Label->setPalette(QToolTip::palette());
  Label->setAutoFillBackground(true);
  Label->setContentsMargins(4, 0, 4, 0);
  const QFontMetrics Metrics(Label->font());
  // The 8 pixels cover the 4-pixel left and right margins set above. The height is a single line.
  Label->resize(Metrics.horizontalAdvance(PropText(InfoText)) + 8, Metrics.height());
  // Without a parent widget, X and Y are used directly as screen coordinates.
  const QPoint Pointer = Parent ? Parent->mapToGlobal(QPoint(X, Y)) : QPoint(X, Y);
  Label->move(Pointer + QPoint(10, 20));
  Label->show();
  Hint = std::move(Label);
  // The closer is installed on the parent only once per element, however often hints open.
  if (Parent && !Closer) {
    Closer = std::make_unique<THintCloser>(*this);
    Parent->installEventFilter(Closer.get());
  }
}

// Resetting the pointer deletes the label, which removes it from the screen. Calling this with no
// hint open does nothing.
void TInfoTextGraph::CloseHint() { Hint.reset(); }

// --- LED and RECTLED -------------------------------------------------------------------------------

namespace {
constexpr int LedX = PropIndex(LEDProps, "x"), LedY = PropIndex(LEDProps, "y"),
              LedOnValue = PropIndex(LEDProps, "OnValue"), LedInput = PropIndex(LEDProps, "Input"),
              LedOffAtEnd = PropIndex(LEDProps, "OffAtSimEnd (0/1)");
// The lamp picture's top is 18 pixels above the y property.
constexpr int LampPicture = 18;  // pixels, the lamp's width and height
constexpr int LampBounds = 16;
}  // namespace

// ForcedOff, set at simulation end, overrides the input. Otherwise the lamp is on when the input
// reaches OnValue.
bool TLEDGraph::IsOn() const { return !ForcedOff && InputValue(*this, LedInput) >= RealValue(*this, LedOnValue); }

const TBitmap& TLEDGraph::Lamp() const { return Owner()->Pictures().Led(); }

const TBitmap& TRectLEDGraph::Lamp() const { return Owner()->Pictures().RectLed(); }

void TLEDGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet() || !Owner()) return;
  // An off lamp is drawn in gray, whatever its RGBFill.
  const TColorRef Color = IsOn() ? IntValue(*this, PropRGBFill) : clGray;
  const int Left = IntValue(*this, LedX);
  // The y property is the lamp's bottom edge, and x its left edge, both read as integers.
  const int Top = ToPixel(static_cast<long double>(IntValue(*this, LedY)) - LampPicture);
  const TBitmap& Picture = Lamp();
  if (Picture.Empty()) throw EDrawError("lamp picture missing");
  Canvas.Draw(Left, Top, Picture);
  // The body is the area of the seed pixel's colour as drawn, so only it takes the lamp colour.
  const QPoint Seed = QPoint(Left, Top) + BodyPoint();
  // The seed's colour is read after the picture is drawn, so the fill replaces the body colour the
  // picture actually shows.
  const TColorRef Body = Canvas.GetPixel(Seed.x(), Seed.y());
  // A seed off the canvas reads as invalid, and the lamp is left unfilled.
  if (Body == clInvalid) return;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = bsSolid;
  // fsSurface fills every connected pixel of the body's colour, starting at the seed.
  Canvas.FloodFill(Seed.x(), Seed.y(), Body, fsSurface);
}

TBounds TLEDGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    // The bounds are a 16-pixel square rising from (x, y).
    const long double Left = IntValue(*this, LedX), Bottom = IntValue(*this, LedY);
    return PixelBox(Left, Bottom - LampBounds, Left + LampBounds, Bottom);
  });
}

void TLEDGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// Each simulation start clears the forced-off state, so the lamp follows its input again.
void TLEDGraph::SimulationStart() { ForcedOff = false; }

void TLEDGraph::SimulationEnd() {
  // The lamp is forced off only when OffAtSimEnd is exactly 1.
  if (PropNumber(LedOffAtEnd) != 1) return;
  ForcedOff = true;
  // The repaint makes the lamp show as off at once, without waiting for the next input change.
  if (Owner()) Owner()->RepaintWindow();
}

}  // namespace zol

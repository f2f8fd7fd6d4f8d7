/*
 * Draws and runs the media elements of a diagram: a picture chosen by an input's state, a picture
 * sequence, a video clip, a sound, a flood fill and a recorder that saves the painted window as
 * numbered BMP files. Each element's property table fixes its rows, and each TTypeInfo ties a
 * keyword to its table. PropIndex constants let the code reach rows by position. On every paint,
 * DrawElement reads the properties, loads pictures through DrawPictureSlot (a file, else a library
 * number) and draws them, while the invisible elements only show an icon in design mode. The
 * recorder keeps its own run state in Elapsed, LastBase and LastNumber; ResetData clears it at the
 * start of a run, and WindowPainted advances it after each paint.
 */
#include "elements/media.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "elements/drawing.h"
#include "elements/fileaccess.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/savefile.h"
#include "platform/soundoutput.h"
#include "platform/videoclip.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
// Short tags for the x and y rows of the tables below, given in each of those rows' last field.
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// Rows of STATEBMP: the On picture shows while Input reaches OnValue, otherwise the Off picture.
constexpr TPropertyDef StateBMPProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "50", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "25"},
    {"OnValue", K::E, "5.0"},
    {"Input", K::IN, "1", nullptr, 0, PropNone, B::None, GridRowLType},
    {"OnBMPFile or ID", K::T, "*.BMP", nullptr, 0, PropNone, B::File},  // file name or library number
    {"OffBMPFile or ID", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"Transparent (0/1)", K::I, "0"},
};

// Rows of BMPSEQ; their order matters, since x..h and the ten file rows must each stay consecutive
// (checked by the static_asserts further down).
constexpr TPropertyDef BMPSequenceProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "50", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "25"},
    // 0 runs continuously, a signal number selects the frame by value, minus a signal number
    // runs while that signal is above 2.5.
    {"Input", K::I, "0", nullptr, 0, PropNone, B::None, GridRowLType},
    {"BMPCount", K::I, "2"},  // pictures used, 1..10
    {"BMPFile[1] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[2] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[3] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[4] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[5] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[6] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[7] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[8] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[9] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[10] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"Transparent (0/1)", K::I, "1"},
    {"RangeMin", K::F, "0.0", "0"},
    {"RangeMax", K::F, "1.0", "1"},
    {"Delay", K::IE, "0"},  // milliseconds between two frames
};

// Rows of AVI; DrawElement reads FrIn first to choose between playing and frame selection.
constexpr TPropertyDef AVIProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "120", nullptr, 0, Y},
    {"Act", K::IE, "1"},  // plays while greater than 0
    {"Rep", K::IE, "0"},  // repetitions, 0 endless
    {"File", K::T, "*.AVI", nullptr, 0, PropNone, B::Video},
    {"FrIn", K::IE, "-1"},  // -1 plays the clip, else the signal that selects the frame
};

// Lines of older builds hold only the file name.
constexpr TPropertyDef SoundProps[] = {
    {"x", K::IE, "40", nullptr, 382, X},
    {"y", K::IE, "40", nullptr, 382, Y},
    {"File", K::T, "*.WAV", nullptr, 0, PropButtonOnly, B::Sound},
};

// Lines of older builds start with Input.
constexpr TPropertyDef FillColorProps[] = {
    {"x", K::IE, "40", nullptr, 365, X}, {"y", K::IE, "40", nullptr, 365, Y},
    {"Input", K::IN, "-1", "1"},         {"OnValue", K::F, "5.0", "5"},
    {"OffValue", K::F, "0.0", "0"},      {"Mode (0/1)", K::I, "0"},  // 1 blends between the two colours
};

// Rows of BMPSEQGENERATOR; the file name's base gets a four-digit number appended for each picture
// written.
constexpr TPropertyDef BMPSeqGeneratorProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"OutputInterval", K::F, "0.1"},                                 // simulation time between two pictures
    {"FilenameBase", K::T, "*.bmp", nullptr, 0, PropNone, B::File},  // its extension names the picture files
};

}  // namespace

const TTypeInfo TStateBMPGraph::Type{
    .Keyword = "STATEBMP", .Own = StateBMPProps, .CommonGridDefaults = {nullptr, "12632256"}};
const TTypeInfo TBMPSequenceGraph::Type{
    .Keyword = "BMPSEQ", .Own = BMPSequenceProps, .CommonGridDefaults = {nullptr, "12632256"}};
const TTypeInfo TAVIGraph::Type{.Keyword = "AVI", .Own = AVIProps};
const TTypeInfo TSoundGraph::Type{.Keyword = "SOUND", .Own = SoundProps};
// FILLCOLOR relabels the two common colour rows as RGBOn and RGBOff; FillColor reads them through
// PropRGBStroke and PropRGBFill.
const TTypeInfo TFillColorGraph::Type{.Keyword = "FILLCOLOR",
                                      .Own = FillColorProps,
                                      .CommonLabels = {"RGBOn", "RGBOff"},
                                      .CommonGridDefaults = {"32768", "255"},
                                      .CommonInit = {"32768", "128"}};
const TTypeInfo TBMPSeqGeneratorGraph::Type{.Keyword = "BMPSEQGENERATOR", .Own = BMPSeqGeneratorProps};

// Row indices resolved from the table once, so Preset and the drawing code follow any change to
// the row order.
const int TBMPSequenceGraph::PropX = PropIndex(BMPSequenceProps, "x");
const int TBMPSequenceGraph::PropY = PropIndex(BMPSequenceProps, "y");
const int TBMPSequenceGraph::PropW = PropIndex(BMPSequenceProps, "w");
const int TBMPSequenceGraph::PropH = PropIndex(BMPSequenceProps, "h");
const int TBMPSequenceGraph::PropInput = PropIndex(BMPSequenceProps, "Input");
const int TBMPSequenceGraph::PropBMPCount = PropIndex(BMPSequenceProps, "BMPCount");
const int TBMPSequenceGraph::PropBMPFile1 = PropIndex(BMPSequenceProps, "BMPFile[1] or Id");
const int TBMPSequenceGraph::PropTransparent = PropIndex(BMPSequenceProps, "Transparent (0/1)");
const int TBMPSequenceGraph::PropRangeMin = PropIndex(BMPSequenceProps, "RangeMin");
const int TBMPSequenceGraph::PropRangeMax = PropIndex(BMPSequenceProps, "RangeMax");
const int TBMPSequenceGraph::PropDelay = PropIndex(BMPSequenceProps, "Delay");
// Guarantees PropBMPFile1 + (frame − 1) reaches a file row for every frame 1..10 that ChooseFrame
// can return.
static_assert(PropIndex(BMPSequenceProps, "BMPFile[10] or Id") == TBMPSequenceGraph::PropBMPFile1 + 9);

namespace {
constexpr int SeqGenInterval = PropIndex(BMPSeqGeneratorProps, "OutputInterval");
constexpr int SeqGenFile = PropIndex(BMPSeqGeneratorProps, "FilenameBase");
}  // namespace

// Simulation time, compared against Elapsed, which WindowPainted sums from run step widths.
long double TBMPSeqGeneratorGraph::OutputInterval() const { return PropNumber(SeqGenInterval); }

const QString& TBMPSeqGeneratorGraph::FilenameBase() const { return PropText(SeqGenFile); }

namespace {

// Base (path and name without extension) and extension (with its dot) of a picture name.
std::pair<QString, QString> SplitSequenceName(QString Name) {
  // Stored configurations were written with backslash separators.
  Name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Searching after the separators are unified means the last slash is found whichever separator
  // was stored.
  const qsizetype Slash = Name.lastIndexOf(QLatin1Char('/'));
  const qsizetype Dot = Name.lastIndexOf(QLatin1Char('.'));
  // A dot counts only after the last slash: "a.bmp" gives {"a", ".bmp"}, while "C:/pics.v1/run"
  // (dot at 7, slash at 10) keeps the whole name and gets no extension.
  if (Dot > Slash) return {Name.left(Dot), Name.mid(Dot)};
  return {Name, QString()};
}

// Example: ("out/pic", 7, ".bmp") gives "out/pic_0007.bmp"; the width of 4 is a minimum, so 12345
// gives "_12345".
QString NumberedName(const QString& Base, int N, const QString& Extension) {
  return Base + QLatin1Char('_') + QStringLiteral("%1").arg(N, 4, 10, QLatin1Char('0')) + Extension;
}

}  // namespace

// Clearing LastBase makes the next picture's number probing start again from 1.
void TBMPSeqGeneratorGraph::ResetData() {
  Elapsed = 0;
  LastBase.clear();  // files may have gone since the last run: probe from 1 once more
  LastNumber = 0;
}

// Called after each window paint; pictures are taken only during a run, one every OutputInterval
// of summed step widths.
void TBMPSeqGeneratorGraph::WindowPainted(const QImage& Picture) {
  if (!Owner() || !Owner()->IsSimRunning()) return;
  // Example: interval 0.1 and step 0.03 reach 0.12 on the fourth paint, which writes; the surplus
  // is dropped when Elapsed goes back to 0.
  Elapsed += Owner()->RunStepWidth();
  const QString& Name = FilenameBase();
  // The negated form also returns on a NaN interval; with no usable name Elapsed keeps growing, so
  // the first picture comes right after a name is set.
  if (!(OutputInterval() <= Elapsed) || Name.isEmpty() || Name.contains(QLatin1Char('*'))) return;
  Elapsed = 0;
  const auto [Base, Extension] = SplitSequenceName(Name);
  // The first free number, probed upwards from the last one taken (from 1 after a run start or
  // a name change): existing files are never overwritten.
  int N = LastBase == Base ? LastNumber + 1 : 1;
  QString Candidate = NumberedName(Base, N, Extension);
  while (QFileInfo::exists(Candidate) && N < INT_MAX) Candidate = NumberedName(Base, ++N, Extension);
  // Remembering the last number lets the next picture start probing just above it instead of
  // walking every existing file again.
  LastBase = Base;
  LastNumber = N;
  // A picture that cannot be written is skipped; a half-written one never appears.
  WriteFileAtomically(Candidate, EncodeBmp24(Picture));
}

// Fills BMPSEQ rows for a built-in animation: the pictures go in as library numbers, which
// DrawPictureSlot loads when no file of that name opens. Only y of the position is changed, to H +
// 10.
void TBMPSequenceGraph::Preset(std::span<const int> Pictures, int W, int H, int Delay) {
  SetPropText(PropY, QString::number(H + 10));
  SetPropText(PropW, QString::number(W));
  SetPropText(PropH, QString::number(H));
  SetPropText(PropBMPCount, QString::number(Pictures.size()));
  for (std::size_t I = 0; I < Pictures.size(); ++I) {
    SetPropText(PropBMPFile1 + static_cast<int>(I), QString::number(Pictures[I]));
  }
  SetPropText(PropDelay, QString::number(Delay));
}

// Example: (100, 8, …) gives the pictures 100..107.
void TBMPSequenceGraph::PresetRange(int First, int Count, int W, int H, int Delay) {
  std::vector<int> Pictures(static_cast<std::size_t>(Count));
  for (int I = 0; I < Count; ++I) Pictures[static_cast<std::size_t>(I)] = First + I;
  Preset(Pictures, W, H, Delay);
}

// Each of the animations below only presets BMPSEQ rows; in order the arguments are the first
// library number, the picture count, the width, the height and the Delay in milliseconds.
TAgitator1Animation::TAgitator1Animation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(100, 8, 27, 92, 10);
}

TAgitator2Animation::TAgitator2Animation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(110, 8, 27, 27, 10);
}

TAgitator3Animation::TAgitator3Animation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(120, 8, 54, 54, 10);
}

TFlameLeftAnimation::TFlameLeftAnimation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(140, 5, 53, 22, 30);
}

TFlameRightAnimation::TFlameRightAnimation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(150, 5, 53, 22, 30);
}

TFlameBottomAnimation::TFlameBottomAnimation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(160, 5, 22, 53, 30);
}

TRotation1Animation::TRotation1Animation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(170, 8, 20, 20, 10);
}

TRotation2Animation::TRotation2Animation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(180, 8, 20, 20, 10);
}

TAttentionAnimation::TAttentionAnimation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(320, 2, 24, 24, 250);
}

TBubblesAnimation::TBubblesAnimation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(330, 4, 26, 61, 100);
}

TSteam1Animation::TSteam1Animation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(340, 5, 42, 68, 100);
}

TSteam2Animation::TSteam2Animation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(350, 5, 68, 42, 100);
}

TWarnLampAnimation::TWarnLampAnimation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(360, 4, 16, 16, 50);
}

TMotor1Animation::TMotor1Animation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(280, 3, 36, 45, 20);
}

TMotor2Animation::TMotor2Animation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(290, 3, 22, 29, 20);
}

TSoundAnimation::TSoundAnimation(TElementOwner* Owner, VariableTable* Variables) : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(380, 5, 20, 19, 100);
}

TDropAnimation::TDropAnimation(TElementOwner* Owner, VariableTable* Variables) : TBMPSequenceGraph(Owner, Variables) {
  // Repeating 392 holds that picture for two Delay periods before the sequence wraps.
  static constexpr int Drops[] = {390, 391, 392, 392};  // the last picture shows twice
  Preset(Drops, 10, 62, 200);
}

TWaterLeftAnimation::TWaterLeftAnimation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(400, 2, 35, 23, 50);
}

TWaterRightAnimation::TWaterRightAnimation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(410, 2, 35, 23, 50);
}

TWaterTopAnimation::TWaterTopAnimation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(420, 2, 25, 35, 50);
}

TClearBubblesAnimation::TClearBubblesAnimation(TElementOwner* Owner, VariableTable* Variables)
    : TBMPSequenceGraph(Owner, Variables) {
  PresetRange(440, 3, 20, 30, 200);
}

// --- Design-mode icons ---------------------------------------------------------------------

namespace {

// The icons that mark the invisible elements in design mode, drawn once; their bottom-left
// pixel is the colour left out.
const TBitmap& DesignIcon(int Which) {
  // A static local is built on the first call only, and the language makes that first build
  // thread-safe.
  static const std::array<std::unique_ptr<TBitmap>, 3> Icons = [] {
    // Each image is filled with this key colour first, so every pixel the painter leaves
    // untouched, the bottom-left one included, becomes transparent.
    const QColor Key(255, 0, 255);
    std::array<std::unique_ptr<TBitmap>, 3> List;
    // 0: the recorder, a camera (24 x 24).
    {
      QImage I(24, 24, QImage::Format_RGB32);
      I.fill(Key);
      QPainter P(&I);
      P.setPen(Qt::black);
      P.setBrush(QColor(64, 64, 64));
      P.drawRect(2, 7, 19, 13);
      P.drawRect(6, 4, 6, 3);
      P.setBrush(QColor(160, 200, 255));
      P.drawEllipse(7, 9, 9, 9);
      P.setPen(Qt::NoPen);
      P.setBrush(QColor(220, 0, 0));
      P.drawRect(17, 9, 2, 2);
      P.end();
      List[0] = std::make_unique<TBitmap>();
      List[0]->Assign(I);
    }
    // 1: the sound, a loudspeaker with two waves (17 x 16).
    {
      QImage I(17, 16, QImage::Format_RGB32);
      I.fill(Key);
      QPainter P(&I);
      P.setPen(Qt::black);
      P.setBrush(QColor(64, 64, 64));
      P.drawPolygon(QPolygon({{1, 5}, {4, 5}, {8, 1}, {8, 14}, {4, 10}, {1, 10}}));
      P.setBrush(Qt::NoBrush);
      P.drawArc(6, 4, 6, 8, -60 * 16, 120 * 16);
      P.drawArc(6, 1, 10, 14, -60 * 16, 120 * 16);
      P.end();
      List[1] = std::make_unique<TBitmap>();
      List[1]->Assign(I);
    }
    // 2: the fill, a tipped paint bucket (16 x 14).
    {
      QImage I(16, 14, QImage::Format_RGB32);
      I.fill(Key);
      QPainter P(&I);
      P.setPen(Qt::black);
      P.setBrush(QColor(192, 192, 192));
      P.drawPolygon(QPolygon({{2, 5}, {8, 1}, {13, 7}, {7, 12}}));
      P.setPen(Qt::NoPen);
      P.setBrush(QColor(0, 0, 255));
      P.drawPolygon(QPolygon({{9, 4}, {14, 8}, {14, 12}, {12, 12}, {12, 9}}));
      P.end();
      List[2] = std::make_unique<TBitmap>();
      List[2]->Assign(I);
    }
    for (auto& B : List) B->Transparent = true;
    return List;
  }();
  // Which must be 0, 1 or 2; there is no range check.
  return *Icons[static_cast<std::size_t>(Which)];
}

constexpr int RecorderIcon = 0, SoundIcon = 1, FillIcon = 2;

void DrawDesignIcon(TGraph& G, TCanvas& C, int Which, int X, int Y) {
  if (!G.Owner() || !G.Owner()->IsDesignMode()) return;
  const TBitmap& Icon = DesignIcon(Which);
  // An icon's last row sits just above y; the sound icon is moved one row lower so its last row
  // lies on y.
  C.Draw(X, Y - Icon.Height() + (Which == SoundIcon ? 1 : 0), Icon);
}

// The fixed-size box (x, y − H, x + W, y) of an invisible element.
TBounds IconBounds(TGraph& G, int XProp, int W, int H) {
  // The y coordinate is read from XProp + 1, so callers need y directly after x in their table, as
  // in the FILLCOLOR, SOUND and BMPSEQGENERATOR rows. Example: FILLCOLOR at (40, 40) gives (40,
  // 26, 56, 40).
  return BoundsOrNone(G, [&] {
    const long double X = RealValue(G, XProp), Y = RealValue(G, XProp + 1);
    return TRect{ToPixel(X), ToPixel(Y - H), ToPixel(X + W), ToPixel(Y)};
  });
}

// --- Picture slots -------------------------------------------------------------------------

// Loads Slot for the picture named Name as BITMAP does (reloading during a run only when the name
// changed) and draws it unscaled, centred in Box; a picture that cannot be had shows the
// placeholder. SkipSameLibrary: the library is not asked again for the number last loaded.
void DrawPictureSlot(TGraph& G, TCanvas& C, TPictureSlot& Slot, const QString& Name, const TRect& Box, bool Transparent,
                     bool SkipSameLibrary) {
  // Outside a run the picture is reloaded on every paint, so a changed file shows at once; during
  // a run it is reloaded only on a name change or after a failed load.
  const bool Running = G.Owner() && G.Owner()->IsSimRunning();
  bool Ok = Slot.Loaded;
  if (!Running || !Slot.Loaded || Name != Slot.Source) {
    QString Used = ResolvedFileName(Name);
    Ok = Slot.Picture.LoadFromFile(Used);
    if (!Ok) {
      // A failed file load falls back to the bare name read as a library number, so "120" loads
      // library picture 120 while the default "*.BMP" ends in the placeholder.
      Used = BareFileName(Used);
      int Number = 0;
      if (SkipSameLibrary && Slot.Loaded && Used == Slot.Used) {
        Ok = true;  // the library picture of this number is still held
      } else {
        Ok = TryToInt(Used, Number) && G.Owner() && G.Owner()->LoadLibraryBitmap(Number, &Slot.Picture);
      }
    }
    // An empty picture counts as a failure as well, so it is drawn as the placeholder.
    Slot.Loaded = Ok && !Slot.Picture.Empty();
    Ok = Slot.Loaded;
    Slot.Source = Name;
    // Source and Used are stored after the comparison above, so that comparison always sees the
    // previous load.
    Slot.Used = Used;
  }
  if (!Ok) {
    C.Pen.Color = clBlack;
    C.Pen.Style = psSolid;
    C.Pen.Width = 1;
    DrawPlaceholder(C, Box);
    return;
  }
  // Set on every draw, so toggling the Transparent row takes effect without a reload.
  Slot.Picture.Transparent = Transparent;
  // In 64 bits: a box spanning most of the integer range must not overflow.
  const auto Centred = [](qint64 From, qint64 To, int Size) {
    // Example: box 40..120 and width 60 give 40 + (80 − 60) / 2 = 50; a picture wider than its box
    // starts left of it and overhangs equally on both sides.
    return static_cast<int>(std::clamp<qint64>(From + (To - From - Size) / 2, INT_MIN / 2, INT_MAX / 2));
  };
  C.Draw(Centred(Box.Left, Box.Right, Slot.Picture.Width()), Centred(Box.Top, Box.Bottom, Slot.Picture.Height()),
         Slot.Picture);
}

// The signal numbers that name an input: 1..56 and 100..150.
bool IsInputReference(int K) { return (K >= 1 && K <= 56) || (K >= 100 && K <= 150); }

constexpr int StateX = PropIndex(StateBMPProps, "x"), StateOnValue = PropIndex(StateBMPProps, "OnValue"),
              StateInput = PropIndex(StateBMPProps, "Input"), StateOnFile = PropIndex(StateBMPProps, "OnBMPFile or ID"),
              StateOffFile = PropIndex(StateBMPProps, "OffBMPFile or ID"),
              StateTransparent = PropIndex(StateBMPProps, "Transparent (0/1)");
// SummedBox reads x, y, w and h as four consecutive rows from the index it gets; both tables
// passed to it are checked here.
static_assert(PropIndex(StateBMPProps, "h") == StateX + 3);
static_assert(PropIndex(BMPSequenceProps, "h") == PropIndex(BMPSequenceProps, "x") + 3);

}  // namespace

// --- STATEBMP ------------------------------------------------------------------------------

bool TStateBMPGraph::IsOn() const {
  const long double V = GetValue(PropText(StateInput));
  // An unconnected input (NoInputValue) is always off. With OnValue 5.0, an input of 5 is on and
  // 4.99 is off.
  return V != NoInputValue && V >= Evaluate(StateOnValue);
}

void TStateBMPGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  const TRect Box = SummedBox(*this, StateX);
  const bool On = IsOn();
  // Slot 0 holds the On picture and slot 1 the Off picture, so switching states during a run needs
  // no reload.
  DrawPictureSlot(*this, Canvas, Slots[On ? 0 : 1], PropText(On ? StateOnFile : StateOffFile), Box,
                  PropNumber(StateTransparent) != 0, true);
}

TBounds TStateBMPGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, StateX); });
}

void TStateBMPGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- BMPSEQ --------------------------------------------------------------------------------

TBMPSequenceGraph::TBMPSequenceGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {
  // Qualified, so this class's own reset runs from the constructor.
  TBMPSequenceGraph::ResetData();
}

void TBMPSequenceGraph::ResetData() {
  Frame = 1;
  // Starting from the current tick makes the first frame step wait a full Delay.
  LastStepTick = Owner() ? Owner()->TickCount() : 0;
}

int TBMPSequenceGraph::ChooseFrame() {
  // Clamped to 1..10 so the slot and file-row indices derived from it stay in range.
  const int N = std::clamp(static_cast<int>(PropNumber(PropBMPCount)), 1, 10);
  const long double K = PropNumber(PropInput);
  // Values outside the int range are kept out of the cast and treated as 0, which runs
  // continuously.
  const int Input = K >= INT_MIN && K <= INT_MAX ? static_cast<int>(K) : 0;
  if (IsInputReference(Input)) {
    if (N < 2) return 1;
    const long double V = GetInputValue(Input), Min = PropNumber(PropRangeMin);
    // Value mode splits RangeMin..RangeMax into N bands. Example: Min 0, Max 1, N 4 give D 0.25,
    // so 0.6 selects frame 3, exactly 0.25 selects frame 1, and anything above Max selects frame
    // 4.
    const long double D = (PropNumber(PropRangeMax) - Min) / N;
    for (int E = N; E >= 2; --E) {
      if (V > Min + (E - 1) * D) return E;
    }
    return 1;
  }
  bool Runs = Input == 0;
  // A negative reference runs the sequence only while its signal is above 2.5; otherwise the
  // current frame stays. A negative value that is no reference never runs.
  if (Input < 0 && IsInputReference(-Input)) Runs = GetInputValue(-Input) > 2.5L;
  if (Runs && Owner() && Owner()->IsSimRunning()) {
    const std::int64_t Now = Owner()->TickCount();
    // At most one step per paint, and only after more than Delay ticks; paints slower than Delay
    // set the pace.
    if (Now - LastStepTick > EvaluateInt(PropDelay)) {
      LastStepTick = Now;
      // Wrapping with >= also brings a frame left above a newly lowered BMPCount back to 1.
      Frame = Frame >= N ? 1 : Frame + 1;
    }
  }
  // Frame is never outside 1..10 after the clamp; this keeps Slots indexing in range regardless.
  return Frame > 10 || Frame < 1 ? 1 : Frame;
}

void TBMPSequenceGraph::DrawElement(TCanvas& Canvas) {
  if (!IsConditionMet()) return;
  SetupCanvas(Canvas);
  const int Shown = ChooseFrame();
  const TRect Box = SummedBox(*this, PropX);
  // One slot per frame keeps each picture loaded, so a running sequence does not reload between
  // frames.
  DrawPictureSlot(*this, Canvas, Slots[static_cast<std::size_t>(Shown - 1)], PropText(PropBMPFile1 + Shown - 1), Box,
                  PropNumber(PropTransparent) != 0, false);
}

TBounds TBMPSequenceGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, PropX); });
}

void TBMPSequenceGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- FILLCOLOR -----------------------------------------------------------------------------

namespace {
constexpr int FillX = PropIndex(FillColorProps, "x"), FillY = PropIndex(FillColorProps, "y"),
              FillInput = PropIndex(FillColorProps, "Input"), FillOn = PropIndex(FillColorProps, "OnValue"),
              FillOff = PropIndex(FillColorProps, "OffValue"), FillMode = PropIndex(FillColorProps, "Mode (0/1)");
}  // namespace

TColorRef TFillColorGraph::FillColor() const {
  const TColorRef On = RoundToInt(Evaluate(PropRGBStroke)), Off = RoundToInt(Evaluate(PropRGBFill));
  const QString& Input = PropText(FillInput);
  // Only the exact text "-1" shows the Off colour without evaluating; other texts go through
  // GetValue.
  if (Input == QLatin1String("-1")) return Off;
  const long double V = GetValue(Input);
  // With any mode other than 1, OnValue is a threshold and OffValue is not used.
  if (PropNumber(FillMode) != 1) return V < PropNumber(FillOn) ? Off : On;
  // Blend example: OffValue 0, OnValue 5 and input 2 give F 0.4, so channels 128 (off) and 0 (on)
  // give 128 − 128 × 0.4 = 76.8, rounded to 77.
  long double F = (V - PropNumber(FillOff)) / (PropNumber(FillOn) - PropNumber(FillOff));
  // Equal On and Off values divide by zero; the resulting infinity or NaN falls back to the Off
  // colour.
  if (!std::isfinite(F)) F = 0;
  F = std::clamp(F, 0.0L, 1.0L);
  TColorRef Result = 0;
  // The three low bytes are blended one by one; the top byte of the result stays 0.
  for (int Shift = 0; Shift <= 16; Shift += 8) {
    const int A = (Off >> Shift) & 0xFF, B = (On >> Shift) & 0xFF;
    Result |= (RoundToInt(A + (B - A) * F) & 0xFF) << Shift;
  }
  return Result;
}

void TFillColorGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  const int X = IntValue(*this, FillX), Y = IntValue(*this, FillY);
  // Drawn before the condition check, so the icon shows in design mode even while the fill is off.
  DrawDesignIcon(*this, Canvas, FillIcon, X, Y);
  if (!IsConditionMet()) return;
  const TColorRef Here = Canvas.GetPixel(X, Y);
  // No valid pixel (for example, outside the canvas) means there is nothing to fill.
  if (Here == clInvalid) return;
  Canvas.Brush.Color = FillColor();
  Canvas.Brush.Style = bsSolid;
  // Fills the area of colour Here joined to (x, y), so the result depends on what was painted on
  // the canvas before this element.
  Canvas.FloodFill(X, Y, Here, fsSurface);
}

// The size of the fill icon.
TBounds TFillColorGraph::GetBounds() { return IconBounds(*this, FillX, 16, 14); }

void TFillColorGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- BMPSEQGENERATOR -----------------------------------------------------------------------

namespace {
constexpr int SeqGenX = PropIndex(BMPSeqGeneratorProps, "x");
}  // namespace

void TBMPSeqGeneratorGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  // Only the icon is drawn; the pictures are written from WindowPainted.
  DrawDesignIcon(*this, Canvas, RecorderIcon, IntValue(*this, SeqGenX), IntValue(*this, SeqGenX + 1));
}

TBounds TBMPSeqGeneratorGraph::GetBounds() { return IconBounds(*this, SeqGenX, 24, 24); }

void TBMPSeqGeneratorGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- SOUND ---------------------------------------------------------------------------------

namespace {
constexpr int SoundX = PropIndex(SoundProps, "x"), SoundFile = PropIndex(SoundProps, "File");

// A file-valued property as the line form leaves it: resolved, with the message when the file
// is still missing.
// A name with "*" is the unset default ("*.WAV"): it stays as it is, without a message.
void ResolveOnRead(TGraph& G, int Index) {
  // The name is resolved and written back even when the file is missing, after a message box names
  // it.
  if (G.PropText(Index).contains(QLatin1Char('*'))) return;
  const QString Name = ResolvedFileName(G.PropText(Index));
  if (!FileExists(Name)) MessageBox(QStringLiteral("Datei ") + Name + QStringLiteral(" kann nicht geöffnet werden!"));
  G.SetPropText(Index, Name);
}
}  // namespace

TSoundGraph::TSoundGraph(TElementOwner* Owner, VariableTable* Variables)
    : TGraph(Owner, Variables, Type), Id(NewSoundOwnerId()) {}

void TSoundGraph::SetLineForm(QString& Text) {
  TGraph::SetLineForm(Text);
  // Resolution runs after the base parse, on the stored File row.
  ResolveOnRead(*this, SoundFile);
}

void TSoundGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  DrawDesignIcon(*this, Canvas, SoundIcon, IntValue(*this, SoundX), IntValue(*this, SoundX + 1));
  const QString Name = ResolvedFileName(PropText(SoundFile));
  TSoundOutput& Output = SoundOutput();
  // Decided on every paint: stop when the condition fails or sound is muted, play when the file
  // exists, otherwise beep.
  if (!IsConditionMet() || (Owner() && Owner()->IsSoundMuted())) {
    Output.Stop(Id);
  } else if (FileExists(Name)) {
    Output.Play(Name, Id);  // refused while a sound plays: it repeats once it has ended
  } else {
    Beep();
  }
}

TBounds TSoundGraph::GetBounds() { return IconBounds(*this, SoundX, 15, 15); }

void TSoundGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

// --- AVI -----------------------------------------------------------------------------------

namespace {
constexpr int AVIX = PropIndex(AVIProps, "x"), AVIY = PropIndex(AVIProps, "y"), AVIAct = PropIndex(AVIProps, "Act"),
              AVIRep = PropIndex(AVIProps, "Rep"), AVIFile = PropIndex(AVIProps, "File"),
              AVIFrIn = PropIndex(AVIProps, "FrIn");
// The control's size before a clip gives it one.
constexpr int AnimateWidth = 100, AnimateHeight = 80;
}  // namespace

TAVIGraph::TAVIGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {
  // Without a parent widget no control is made: DrawElement then returns at once, and GetBounds
  // uses the 100 × 80 default.
  QWidget* Parent = Owner ? Owner->ControlParent() : nullptr;
  if (!Parent) return;
  auto* Control = new TZOLAnimate(Parent);
  Animate = Control;
  Control->hide();
  Control->OnMouseDown = [this, Control](Qt::MouseButton Button, QPoint P) {
    // Control-local points are moved into parent coordinates by adding the control's position, so
    // the owner sees the same coordinates as for clicks beside the clip.
    const QPoint Client = Control->pos() + P;
    if (this->Owner()) this->Owner()->ForwardMouseDown(Button, Client.x(), Client.y());
  };
  Control->OnMouseMove = [this, Control](QPoint P) {
    const QPoint Client = Control->pos() + P;
    // Moves are forwarded only in design mode.
    if (this->Owner() && this->Owner()->IsDesignMode()) this->Owner()->ForwardMouseMove(Client.x(), Client.y());
  };
  Control->OnMouseUp = [this, Control](Qt::MouseButton, QPoint P) {
    const QPoint Client = Control->pos() + P;
    MouseUp(Client.x(), Client.y());
  };
}

// Removes the control the constructor created.
TAVIGraph::~TAVIGraph() { delete Animate.data(); }

void TAVIGraph::SetLineForm(QString& Text) {
  TGraph::SetLineForm(Text);
  ResolveOnRead(*this, AVIFile);
}

void TAVIGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!Animate) return;
  const bool Visible = IsConditionMet();
  Animate->setVisible(Visible);
  const QString Name = ResolvedFileName(PropText(AVIFile));
  // The control lives in widget coordinates: far positions are held where they cannot overflow.
  constexpr int Far = 1 << 24;
  // 1 << 24 is 16777216; positions beyond it are held at that edge.
  const int Left = std::clamp(IntValue(*this, AVIX), -Far, Far), Bottom = std::clamp(IntValue(*this, AVIY), -Far, Far);
  // A different name opens the new clip; the same name reuses the current open state instead of
  // reopening on every paint.
  bool Ok = Name == Animate->FileName() ? Animate->IsOpen() : Animate->Open(Name);
  // Placed so the control's bottom edge lies on y.
  Animate->move(Left, Bottom - Animate->height());
  if (Ok) {
    const int Frame = EvaluateInt(AVIFrIn);
    if (Frame == -1) {
      // FrIn −1 plays the clip; Rep is applied on every paint, so edits take effect at once.
      Animate->SetRepetitions(EvaluateInt(AVIRep));
      if (Evaluate(AVIAct) > 0) {
        if (!Animate->Active()) Animate->Play();
      } else if (Animate->Active() || Animate->CurrentFrame() != 0) {
        Animate->Stop();
      }
    } else {
      int Shown = 1;
      // Any other FrIn value shows frame 1. Example: signal 3.6 rounds to 4, which is Seek(3),
      // since Seek counts from 0.
      if ((Frame >= 1 && Frame <= 56) || (Frame >= 101 && Frame <= 150)) Shown = RoundToInt(GetInputValue(Frame));
      // Seeks only when playing or when the frame differs, so an unchanged frame is not sought
      // again on every paint.
      if (Animate->Active() || Animate->CurrentFrame() != Shown - 1) Animate->Seek(Shown - 1);
    }
  }
  if (!Ok) {
    // The message appears once per stretch of failures (ErrorShown is cleared again on success),
    // and only for an existing file that is not the "*" default.
    if (FileExists(Name) && !Name.contains(QLatin1Char('*')) && !ErrorShown) {
      ErrorShown = true;
      MessageBox(QStringLiteral("AVI-File ") + Name +
                 QStringLiteral(" kann nicht angezeigt werden (File enthält vermutlich Tondaten)."));
    }
    if (Visible) {
      Canvas.Pen.Color = clBlack;
      Canvas.Pen.Style = psSolid;
      Canvas.Pen.Width = 1;
      DrawPlaceholder(Canvas, {Left, Bottom - Animate->height(), Left + Animate->width(), Bottom});
    }
    return;
  }
  ErrorShown = false;
  // The current clip picture is also painted onto the canvas at the control's place.
  if (Visible && !Animate->Picture().isNull()) Canvas.DrawImage(Left, Bottom - Animate->height(), Animate->Picture());
}

TBounds TAVIGraph::GetBounds() {
  return BoundsOrNone(*this, [&] {
    // The frame size comes first, then the control's size, then the 100 × 80 default when no
    // control exists.
    QSize Size = Animate ? Animate->FrameSize() : QSize();
    if (Size.isEmpty()) Size = Animate ? Animate->size() : QSize(AnimateWidth, AnimateHeight);
    const long double X = RealValue(*this, AVIX), Y = RealValue(*this, AVIY);
    return TRect{ToPixel(X), ToPixel(Y - Size.height()), ToPixel(X + Size.width()), ToPixel(Y)};
  });
}

void TAVIGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

}  // namespace zol

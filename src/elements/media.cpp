#include "elements/media.h"

#include <QFileInfo>
#include <climits>
#include <vector>

#include "platform/bitmap.h"
#include "platform/savefile.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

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
const TTypeInfo TFillColorGraph::Type{.Keyword = "FILLCOLOR",
                                      .Own = FillColorProps,
                                      .CommonLabels = {"RGBOn", "RGBOff"},
                                      .CommonGridDefaults = {"32768", "255"},
                                      .CommonInit = {"32768", "128"}};
const TTypeInfo TBMPSeqGeneratorGraph::Type{.Keyword = "BMPSEQGENERATOR", .Own = BMPSeqGeneratorProps};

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
static_assert(PropIndex(BMPSequenceProps, "BMPFile[10] or Id") == TBMPSequenceGraph::PropBMPFile1 + 9);

namespace {
constexpr int SeqGenInterval = PropIndex(BMPSeqGeneratorProps, "OutputInterval");
constexpr int SeqGenFile = PropIndex(BMPSeqGeneratorProps, "FilenameBase");
}  // namespace

long double TBMPSeqGeneratorGraph::OutputInterval() const { return PropNumber(SeqGenInterval); }

const QString& TBMPSeqGeneratorGraph::FilenameBase() const { return PropText(SeqGenFile); }

namespace {

// The first free name base + "_" + four-digit number + extension, numbers from 1 up.
QString FreeSequenceName(QString Name) {
  // Stored configurations were written with backslash separators.
  Name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const qsizetype Slash = Name.lastIndexOf(QLatin1Char('/'));
  const qsizetype Dot = Name.lastIndexOf(QLatin1Char('.'));
  const QString Base = Dot > Slash ? Name.left(Dot) : Name;
  const QString Extension = Dot > Slash ? Name.mid(Dot) : QString();
  for (int N = 1;; ++N) {
    const QString Candidate =
        Base + QLatin1Char('_') + QStringLiteral("%1").arg(N, 4, 10, QLatin1Char('0')) + Extension;
    if (!QFileInfo::exists(Candidate) || N == INT_MAX) return Candidate;
  }
}

}  // namespace

void TBMPSeqGeneratorGraph::WindowPainted(const QImage& Picture) {
  if (!Owner() || !Owner()->IsSimRunning()) return;
  Elapsed += Owner()->RunStepWidth();
  const QString& Name = FilenameBase();
  if (!(OutputInterval() <= Elapsed) || Name.isEmpty() || Name.contains(QLatin1Char('*'))) return;
  Elapsed = 0;
  // A picture that cannot be written is skipped; a half-written one never appears.
  WriteFileAtomically(FreeSequenceName(Name), EncodeBmp24(Picture));
}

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

void TBMPSequenceGraph::PresetRange(int First, int Count, int W, int H, int Delay) {
  std::vector<int> Pictures(static_cast<std::size_t>(Count));
  for (int I = 0; I < Count; ++I) Pictures[static_cast<std::size_t>(I)] = First + I;
  Preset(Pictures, W, H, Delay);
}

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

}  // namespace zol

/*
 * Draws and runs the media elements on a 200 x 200 white image and checks the pixels, frames,
 * files and sounds they produce. The fixture replaces global services: TLibraryOwner serves
 * numbered library pictures and counts the loads, TFakeSound records what is played and stopped,
 * and message boxes and beeps are captured into Boxes and Beeps. SetUp installs these and empties
 * the search paths; TearDown puts back the previous handlers in reverse order. Clips and waves are
 * built byte by byte by the testclip writers and saved in a temporary folder, so the element code
 * opens real files. The last tests call the wave check, the platform sound output and the clip
 * reader directly.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "elements/drawing.h"
#include "elements/fileaccess.h"
#include "elements/media.h"
#include "fakes.h"
#include "mediaclip.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/soundoutput.h"
#include "platform/videoclip.h"

namespace zol {
namespace {

// Index of an element's first own property, since the common properties come first. For example,
// Own + 2 is the third own field.
constexpr int Own = CommonPropCount;
// Pixel values as COLORREFs, in the form Canvas.GetPixel returns and the expectations compare
// against.
constexpr TColorRef WhitePx = 0xFFFFFF;
constexpr TColorRef BlackPx = 0;

// Library picture N is a W x H square of colour N (COLORREF), its bottom-left pixel magenta.
class TLibraryOwner : public TFakeOwner {
 public:
  bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) override {
    ++LibraryLoads;
    // Only numbers 100 to 199 exist. Other numbers fail, but each call is counted first.
    if (Number < 100 || Number > 199) return false;
    // A null Bitmap only asks whether the number exists.
    if (Bitmap) {
      QImage I(PictureW, PictureH, QImage::Format_RGB32);
      // Putting N into red, the low byte of a COLORREF, makes picture 101 read back from the
      // canvas as 101 and picture 150 as 150.
      I.fill(QColor(Number & 0xFF, 0, 0));
      I.setPixelColor(0, PictureH - 1, QColor(255, 0, 255));
      Bitmap->Assign(I);
    }
    return true;
  }
  int LibraryLoads = 0;
  // Tests enlarge these values to check pictures that overhang their box.
  int PictureW = 4, PictureH = 4;
};

// Records what elements ask of the sound output.
class TFakeSound : public TSoundOutput {
 public:
  bool IsPlaying() const override { return Playing; }
  bool Play(const QString& FileName, std::uint64_t Owner) override {
    // Acts as a single channel: a Play while something is playing is refused and not recorded.
    if (Playing) return false;
    Playing = true;
    Started << FileName;
    Current = Owner;
    return true;
  }
  void Stop(std::uint64_t Owner) override {
    // Only the owner that started the current sound can stop it. Stops from any other owner are
    // ignored and not counted.
    if (Owner == Current && Playing) {
      Playing = false;
      ++Stops;
    }
  }
  // Tests clear Playing to make the current sound count as ended.
  bool Playing = false;
  QStringList Started;
  std::uint64_t Current = 0;
  int Stops = 0;
};

class MediaDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    SetFileVersion(435);
    // Run mode by default: the design-mode icons stay hidden unless a test sets Design.
    Owner.Design = false;
    Owner.Variables = &Vars;
    Image.fill(Qt::white);
    SavedPaths = SearchPaths();
    // With no search paths, files are found only under the names the lines give.
    SetSearchPaths({});
    // Each box's text is recorded and answered with OK, so no dialog blocks the test.
    PreviousBoxes = SetMessageBoxHandler([this](const QString& Text, const QString&, unsigned) {
      Boxes << Text;
      return static_cast<int>(IDOK);
    });
    PreviousBeep = SetBeepHandler([this] { ++Beeps; });
    PreviousSound = SetSoundOutput(&Sound);
  }
  // Restores the four services in the reverse of SetUp's order.
  void TearDown() override {
    SetSoundOutput(PreviousSound);
    SetBeepHandler(PreviousBeep);
    SetMessageBoxHandler(PreviousBoxes);
    SetSearchPaths(SavedPaths);
  }
  // Sets properties by index from text, the same way a grid edit would.
  static void Set(TGraph& E, std::initializer_list<std::pair<int, const char*>> Props) {
    for (const auto& [Index, Text] : Props) E.SetPropText(Index, QString::fromUtf8(Text));
  }
  TColorRef At(int X, int Y) { return Canvas.GetPixel(X, Y); }
  // Writes Data under Name in the temporary folder and returns the full path. A failed open fails
  // the test but still returns the path.
  QString Write(const QString& Name, const QByteArray& Data) {
    const QString Path = Dir.filePath(Name);
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(Data);
    return Path;
  }

  VariableTable Vars;
  TLibraryOwner Owner;
  QImage Image{200, 200, QImage::Format_RGB32};
  // Canvas paints into Image, so At reads back what the elements drew. Image is declared first, so
  // it already exists when the canvas is built.
  TCanvas Canvas{&Image};
  QTemporaryDir Dir;
  QStringList SavedPaths;
  QStringList Boxes;
  int Beeps = 0;
  TFakeSound Sound;
  TMessageBoxHandler PreviousBoxes;
  TBeepHandler PreviousBeep;
  TSoundOutput* PreviousSound = nullptr;
};

// --- BMPSEQ ------------------------------------------------------------------------------------

TEST_F(MediaDrawTest, SequenceFrameChosenByValue) {
  // With 4 pictures over 0..1 the steps are 0.25 wide, and a value exactly on a step stays with
  // the lower frame: 0.25 gives frame 1 and 0.26 gives frame 2. Values outside the range clamp to
  // the first or last frame.
  const struct {
    int Count;
    const char *Min, *Max;
    long double Value;
    int Frame;
  } Cases[] = {
      {4, "0", "1", 0.25L, 1},
      {4, "0", "1", 0.26L, 2},
      {4, "0", "1", 0.75L, 3},
      {4, "0", "1", 0.76L, 4},
      {4, "0", "1", -5, 1},
      {4, "0", "1", 7, 4},
      {1, "0", "1", 0.9L, 1},
      // A reversed range: every threshold lies at or below RangeMin.
      {3, "1", "0", 0.5L, 3},
      {3, "1", "0", 0.2L, 1},
      {3, "1", "0", 0.9L, 3},
  };
  for (const auto& C : Cases) {
    TBMPSequenceGraph Seq(&Owner, &Vars);
    Owner.Running = true;
    // Input 3 makes variable 3 choose the frame.
    Set(Seq, {{TBMPSequenceGraph::PropInput, "3"},
              {TBMPSequenceGraph::PropRangeMin, C.Min},
              {TBMPSequenceGraph::PropRangeMax, C.Max}});
    Seq.SetPropText(TBMPSequenceGraph::PropBMPCount, QString::number(C.Count));
    // Drops the keyword field, because SetLineForm takes the fields without it.
    QString Line = Seq.GetLineForm().section(QLatin1Char('\t'), 1);
    Seq.SetLineForm(Line);  // I and F rows hold their numbers once read
    Vars[3] = C.Value;
    EXPECT_EQ(Seq.ChooseFrame(), C.Frame) << C.Count << " " << C.Min << ".." << C.Max << " v " << double(C.Value);
    EXPECT_EQ(Seq.Frame, 1);  // selection by value leaves the held frame alone
  }
}

// Reads Line's own fields after the common ones into E (so I and F rows hold numbers).
void ReadOwn(TGraph& E, const QString& OwnFields) {
  QString Line = QStringLiteral("0\t16777215\t1\t-1\t0\t0\t\t") + OwnFields;
  E.SetLineForm(Line);
}

// Input 0 runs the sequence over three pictures with Delay 0, stepping by milliseconds of
// Owner.Now.
TEST_F(MediaDrawTest, SequenceRunsWithDelayAndRunSwitch) {
  TBMPSequenceGraph Seq(&Owner, &Vars);
  // x y w h Input Count, ten pictures, Transparent, RangeMin, RangeMax, Delay
  ReadOwn(Seq, QStringLiteral("40\t50\t80\t25\t0\t3\t100\t101\t102\t*\t*\t*\t*\t*\t*\t*\t1\t0\t1\t0"));
  // Without a run it stands, whatever the time.
  Owner.Now = 1000;
  EXPECT_EQ(Seq.ChooseFrame(), 1);
  Owner.Running = true;
  // After ResetData, each one-millisecond tick steps one frame and wraps after the third: 2, 3, 1,
  // 2.
  Seq.ResetData();
  std::vector<int> Frames;
  for (int I = 0; I < 4; ++I) {
    ++Owner.Now;
    Frames.push_back(Seq.ChooseFrame());
  }
  EXPECT_EQ(Frames, (std::vector<int>{2, 3, 1, 2}));
  // A paint at the same tick does not step (more than Delay milliseconds must pass).
  EXPECT_EQ(Seq.ChooseFrame(), 2);

  Seq.SetPropText(TBMPSequenceGraph::PropDelay, QStringLiteral("100"));
  Owner.Now += 100;
  // With Delay 100, exactly 100 ms holds frame 2; one more millisecond steps it to 3.
  EXPECT_EQ(Seq.ChooseFrame(), 2);
  Owner.Now += 1;
  EXPECT_EQ(Seq.ChooseFrame(), 3);

  // Input -3: a run switch on i3.
  ReadOwn(Seq, QStringLiteral("40\t50\t80\t25\t-3\t3\t100\t101\t102\t*\t*\t*\t*\t*\t*\t*\t1\t0\t1\t0"));
  Seq.ResetData();
  // With i3 at 3.0 the sequence steps to frame 2. At 2.5 it holds frame 2 over the following
  // ticks.
  Vars[3] = 3.0L;
  ++Owner.Now;
  EXPECT_EQ(Seq.ChooseFrame(), 2);
  Vars[3] = 2.5L;
  ++Owner.Now;
  EXPECT_EQ(Seq.ChooseFrame(), 2);
  ++Owner.Now;
  EXPECT_EQ(Seq.ChooseFrame(), 2);
  // Any other negative number is no switch: the sequence stands.
  ReadOwn(Seq, QStringLiteral("40\t50\t80\t25\t-60\t3\t100\t101\t102\t*\t*\t*\t*\t*\t*\t*\t1\t0\t1\t0"));
  ++Owner.Now;
  EXPECT_EQ(Seq.ChooseFrame(), 2);
}

TEST_F(MediaDrawTest, SequencePicturesAreCentredTransparentAndKeptDuringARun) {
  TBMPSequenceGraph Seq(&Owner, &Vars);
  // Box (40, 25)..(80, 50) holds the 4 x 4 library pictures at (58, 35).
  ReadOwn(Seq, QStringLiteral("40\t50\t40\t25\t0\t2\t101\t102\t*\t*\t*\t*\t*\t*\t*\t*\t1\t0\t1\t0"));
  // A 4 x 4 picture is centred with integer halving: (40 + 80 - 4) / 2 = 58 across and (25 + 50 -
  // 4) / 2 = 35 down, so it covers 58..61 by 35..38.
  Seq.DrawElement(Canvas);
  EXPECT_EQ(At(58, 35), 101);
  EXPECT_EQ(At(61, 37), 101);
  EXPECT_EQ(At(57, 35), WhitePx);
  EXPECT_EQ(At(62, 35), WhitePx);
  EXPECT_EQ(At(58, 38), WhitePx);  // the bottom-left key colour is left out
  // The first draw has already loaded frame 1, so the count is taken after it.
  const int Loads = Owner.LibraryLoads;
  Owner.Running = true;
  for (int I = 0; I < 3; ++I) {  // frames 2, 1, 2
    ++Owner.Now;
    Seq.DrawElement(Canvas);
  }
  EXPECT_EQ(At(59, 36), 102);
  EXPECT_EQ(Owner.LibraryLoads, Loads + 1);  // each slot loads once while the names stay

  // Opaque: the key colour is drawn too.
  Seq.SetPropText(TBMPSequenceGraph::PropTransparent, QStringLiteral("0"));
  QString Line = Seq.GetLineForm().section(QLatin1Char('\t'), 1);
  // Reading the written line back applies the changed Transparent flag before the next draw.
  Seq.SetLineForm(Line);
  Seq.DrawElement(Canvas);
  EXPECT_EQ(At(58, 38), 0xFF00FF);
}

TEST_F(MediaDrawTest, MissingPictureDrawsThePlaceholderWithABlackPen) {
  TBMPSequenceGraph Seq(&Owner, &Vars);
  Seq.SetPropText(PropRGBStroke, QStringLiteral("255"));
  Seq.DrawElement(Canvas);  // "*.BMP" everywhere: box (40, 25)..(120, 50)
  // The placeholder's corners at (40, 25) and (119, 49) are black although the stroke colour was
  // set to 255, and nothing is drawn at x 121.
  EXPECT_EQ(At(40, 25), BlackPx);
  EXPECT_EQ(At(119, 49), BlackPx);
  EXPECT_EQ(At(121, 49), WhitePx);
}

// --- STATEBMP ----------------------------------------------------------------------------------

TEST_F(MediaDrawTest, StatePictureFollowsItsInput) {
  TStateBMPGraph State(&Owner, &Vars);
  // x y w h OnValue Input On Off Transparent
  ReadOwn(State, QStringLiteral("10\t60\t20\t20\t5.0\t2\t150\t160\t0"));
  // Reaching OnValue shows the On picture (150), and below it shows Off (160). OnValue may name a
  // variable, and an input of NoInputValue against OnValue -100000 still shows Off.
  const struct {
    const char* OnValue;
    long double Input;
    TColorRef Shown;
  } Cases[] = {{"5.0", 5, 150}, {"5.0", 4.99L, 160}, {"I1", 0, 150}, {"-100000", NoInputValue, 160}};
  for (const auto& C : Cases) {
    // Own + 4 is OnValue, the own field after x, y, w and h.
    State.SetPropText(Own + 4, QString::fromUtf8(C.OnValue));
    Vars[2] = C.Input;
    State.DrawElement(Canvas);
    // The box spans 10..30 across and 40..60 down. The 4 x 4 picture at (18, 48) covers (20, 50).
    EXPECT_EQ(At(20, 50), C.Shown) << C.OnValue;
  }
  // A picture larger than the box overhangs it evenly: 30 x 30 in the 20 x 20 box at (10, 40).
  Owner.PictureW = Owner.PictureH = 30;
  // Own + 6 is the On picture. Variable 2 at 10 reaches OnValue 5, so picture 170 is shown.
  State.SetPropText(Own + 6, QStringLiteral("170"));
  Vars[2] = 10;
  Image.fill(Qt::white);
  State.DrawElement(Canvas);
  // (10 + 30 - 30) / 2 = 5 and (40 + 60 - 30) / 2 = 35, so the picture covers 5..34 by 35..64.
  EXPECT_EQ(At(5, 35), 170);
  EXPECT_EQ(At(34, 63), 170);
  EXPECT_EQ(At(4, 35), WhitePx);
  EXPECT_EQ(At(35, 63), WhitePx);
}

// --- FILLCOLOR ---------------------------------------------------------------------------------

TEST_F(MediaDrawTest, FillColourByThresholdAndBlend) {
  const struct {
    const char* Input;
    long double Value;
    const char *On, *Off, *Mode;
    TColorRef Expected;
  } Cases[] = {
      {"-1", 0, "5", "0", "0", 128},       // no input: RGBOff
      {"1", 4.9L, "5", "0", "0", 128},     // below OnValue
      {"1", 5, "5", "0", "0", 32768},      // reaches it
      {"1", 5, "10", "0", "1", 0x808080},  // the blend's halves go to even: 127.5 is 128
      {"1", 20, "10", "0", "1", 0xFFFFFF}, {"1", -3, "10", "0", "1", 0},
      {"1", 7, "3", "3", "1", 0},  // no division: the off colour
  };
  for (const auto& C : Cases) {
    TFillColorGraph Fill(&Owner, &Vars);
    ReadOwn(Fill, QStringLiteral("40\t40\t%1\t%2\t%3\t%4")
                      .arg(QString::fromUtf8(C.Input), QString::fromUtf8(C.On), QString::fromUtf8(C.Off),
                           QString::fromUtf8(C.Mode)));
    // The stroke colour is the on colour and the fill colour the off colour. Blend cases run from
    // black at OffValue to white at OnValue, so the expected grey shows where the value lies
    // between them.
    if (QString::fromUtf8(C.Mode) == QLatin1String("1")) {
      Fill.SetPropText(PropRGBStroke, QStringLiteral("16777215"));
      Fill.SetPropText(PropRGBFill, QStringLiteral("0"));
    } else {
      Fill.SetPropText(PropRGBStroke, QStringLiteral("32768"));
      Fill.SetPropText(PropRGBFill, QStringLiteral("128"));
    }
    // Input 1 reads variable 1, while Input -1 ignores it.
    Vars[1] = C.Value;
    EXPECT_EQ(Fill.FillColor(), C.Expected) << C.Input << " " << double(C.Value);
  }
}

TEST_F(MediaDrawTest, FillColourFloodsTheAreaAroundItsPoint) {
  Canvas.Pen.Color = BlackPx;
  Canvas.Brush.Color = WhitePx;
  // A black-bordered white square from 20 to 60 for the flood to fill.
  Canvas.Rectangle(20, 20, 60, 60);
  TFillColorGraph Fill(&Owner, &Vars);
  // Point (30, 30) lies inside the square. Input 1 against OnValue 5, with variable 1 at 9,
  // selects the on colour.
  ReadOwn(Fill, QStringLiteral("30\t30\t1\t5\t0\t0"));
  Fill.SetPropText(PropRGBStroke, QStringLiteral("32768"));
  Vars[1] = 9;
  Fill.DrawElement(Canvas);
  EXPECT_EQ(At(21, 21), 32768);
  EXPECT_EQ(At(58, 58), 32768);
  EXPECT_EQ(At(20, 20), BlackPx);  // the border stays
  EXPECT_EQ(At(10, 10), WhitePx);  // outside stays
  // Hidden by its condition: nothing changes.
  Fill.SetPropText(PropCIn, QStringLiteral("2"));
  Fill.SetPropText(PropCInMin, QStringLiteral("1"));
  // The new colour 255 would show at (21, 21) if the hidden element still filled.
  Fill.SetPropText(PropRGBStroke, QStringLiteral("255"));
  Fill.DrawElement(Canvas);
  EXPECT_EQ(At(21, 21), 32768);
}

TEST_F(MediaDrawTest, InvisibleElementsShowTheirIconOnlyInDesignMode) {
  TFillColorGraph Fill(&Owner, &Vars);
  TBMPSeqGeneratorGraph Recorder(&Owner, &Vars);
  TSoundGraph Sound(&Owner, &Vars);
  // Own + 2 is FILLCOLOR's Input. With -1 it fills in the off colour, white on white, so any
  // non-white pixel in its area comes from the icon.
  Fill.SetPropText(Own + 2, QStringLiteral("-1"));
  Fill.SetPropText(PropRGBFill, QStringLiteral("16777215"));  // fills white on white
  // Own is the x field, which moves the recorder and sound icons to 100 and 150.
  Recorder.SetPropText(Own, QStringLiteral("100"));
  Sound.SetPropText(Own, QStringLiteral("150"));
  // Muted keeps the sound element from starting anything while it is drawn.
  Owner.Muted = true;
  // Counts the non-white pixels in [L, R) x [T, B).
  const auto Drawn = [&](int L, int T, int R, int B) {
    int Count = 0;
    for (int X = L; X < R; ++X)
      for (int Y = T; Y < B; ++Y) Count += At(X, Y) != WhitePx;
    return Count;
  };
  for (const bool Design : {false, true}) {
    Owner.Design = Design;
    Image.fill(Qt::white);
    Fill.DrawElement(Canvas);
    Recorder.DrawElement(Canvas);
    Sound.DrawElement(Canvas);
    // The icons stand on their y of 40: FILLCOLOR's 14 rows end there (26 + 14), and so do the
    // recorder's 24 rows (16 + 24).
    EXPECT_EQ(Drawn(40, 26, 56, 40) > 0, Design);    // FILLCOLOR 16 x 14 at (40, 26)
    EXPECT_EQ(Drawn(100, 16, 124, 40) > 0, Design);  // recorder 24 x 24 at (100, 16)
    EXPECT_EQ(Drawn(150, 25, 167, 41) > 0, Design);  // sound 17 x 16 at (150, 25)
    EXPECT_EQ(Drawn(0, 0, 200, 16), 0);
    EXPECT_EQ(At(40, 39), WhitePx);  // the icons' key colour is left out
  }
  EXPECT_EQ(Fill.GetBounds(), (TRect{40, 26, 56, 40}));
  EXPECT_EQ(Recorder.GetBounds(), (TRect{100, 16, 124, 40}));
  EXPECT_EQ(Sound.GetBounds(), (TRect{150, 25, 165, 40}));
}

// --- BMPSEQGENERATOR ---------------------------------------------------------------------------

TEST_F(MediaDrawTest, RecorderNumbersItsPicturesAndNeverOverwrites) {
  TBMPSeqGeneratorGraph Recorder(&Owner, &Vars);
  const QString Base = Dir.filePath(QStringLiteral("pic.bmp"));
  // Interval 0.5 at a step width of 0.25: six painted frames write three pictures. They skip the
  // taken numbers 0001 and 0003 and land in 0002, 0004 and 0005.
  ReadOwn(Recorder, QStringLiteral("40\t40\t0.5\t") + Base);
  Write(QStringLiteral("pic_0001.bmp"), "taken");
  Write(QStringLiteral("pic_0003.bmp"), "taken");
  Owner.StepWidth = 0.25L;
  QImage Picture(8, 6, QImage::Format_RGB32);
  Picture.fill(QColor(0, 0, 255));
  Recorder.WindowPainted(Picture);  // no run: nothing
  Owner.Running = true;
  // The run starts here, and ResetData is called at its start as in the sequence tests.
  Recorder.ResetData();
  for (int I = 0; I < 6; ++I) Recorder.WindowPainted(Picture);
  const QStringList Files = QDir(Dir.path()).entryList({QStringLiteral("pic_*")}, QDir::Files, QDir::Name);
  EXPECT_EQ(Files, (QStringList{"pic_0001.bmp", "pic_0002.bmp", "pic_0003.bmp", "pic_0004.bmp", "pic_0005.bmp"}));
  QFile Taken(Dir.filePath(QStringLiteral("pic_0003.bmp")));
  ASSERT_TRUE(Taken.open(QIODevice::ReadOnly));
  EXPECT_EQ(Taken.readAll(), QByteArray("taken"));
  TBitmap Saved;
  ASSERT_TRUE(Saved.LoadFromFile(Dir.filePath(QStringLiteral("pic_0002.bmp"))));
  // The saved picture holds the blue of the painted window.
  EXPECT_EQ(Saved.Image().pixel(3, 3), QColor(0, 0, 255).rgb());

  // The default name writes nothing.
  TBMPSeqGeneratorGraph Idle(&Owner, &Vars);
  for (int I = 0; I < 3; ++I) Idle.WindowPainted(Picture);
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 5);
}

// --- SOUND -------------------------------------------------------------------------------------

TEST_F(MediaDrawTest, SoundPlaysWhileItsConditionHolds) {
  const QString Wav = Write(QStringLiteral("alarm.wav"), testclip::MakeWav(800));
  TSoundGraph Alarm(&Owner, &Vars);
  // x 40, y 40 and the wave file.
  ReadOwn(Alarm, QStringLiteral("40\t40\t") + Wav);
  // The sound plays while variable 4 lies between 1 and 2; 1.5 is inside.
  Alarm.SetPropText(PropCIn, QStringLiteral("4"));
  Alarm.SetPropText(PropCInMin, QStringLiteral("1"));
  Alarm.SetPropText(PropCInMax, QStringLiteral("2"));
  Vars[4] = 1.5L;
  Alarm.DrawElement(Canvas);
  Alarm.DrawElement(Canvas);  // still playing: not started again
  EXPECT_EQ(Sound.Started, QStringList{Wav});
  Sound.Playing = false;  // it ended: the next paint starts it again
  Alarm.DrawElement(Canvas);
  EXPECT_EQ(Sound.Started.size(), 2);
  // 3 is outside the range, so the element stops its own sound.
  Vars[4] = 3;
  Alarm.DrawElement(Canvas);
  EXPECT_FALSE(Sound.Playing);
  Vars[4] = 1;
  Owner.Muted = true;
  // Back in range but muted: nothing new starts, and being muted does not beep.
  Alarm.DrawElement(Canvas);
  EXPECT_EQ(Sound.Started.size(), 2);
  EXPECT_EQ(Beeps, 0);

  // Another element's stop leaves this sound alone.
  Owner.Muted = false;
  // Unmuted and in range, Alarm starts its sound again, and this is what Other must not stop.
  Alarm.DrawElement(Canvas);
  TSoundGraph Other(&Owner, &Vars);
  Other.SetPropText(PropCIn, QStringLiteral("4"));
  // Variable 4 at 1 does not reach Other's minimum of 7, so Other stops, but only for its own
  // owner id.
  Other.SetPropText(PropCInMin, QStringLiteral("7"));
  Other.DrawElement(Canvas);
  EXPECT_TRUE(Sound.Playing);

  // A missing file beeps at every paint.
  TSoundGraph Missing(&Owner, &Vars);
  // Own + 2 is the sound's file field.
  Missing.SetPropText(Own + 2, Dir.filePath(QStringLiteral("gone.wav")));
  Missing.DrawElement(Canvas);
  Missing.DrawElement(Canvas);
  EXPECT_EQ(Beeps, 2);
}

TEST_F(MediaDrawTest, SoundAndClipLinesReportMissingFiles) {
  const QString Wav = Write(QStringLiteral("here.wav"), testclip::MakeWav(10));
  const QString Gone = Dir.filePath(QStringLiteral("gone.wav"));
  TSoundGraph Sound1(&Owner, &Vars);
  // The messages are raised while the lines are read, before anything is drawn. The "*.WAV"
  // placeholder raises none.
  ReadOwn(Sound1, QStringLiteral("1\t2\t") + Wav);
  TSoundGraph Sound2(&Owner, &Vars);
  ReadOwn(Sound2, QStringLiteral("1\t2\t") + Gone);
  TSoundGraph Sound3(&Owner, &Vars);
  ReadOwn(Sound3, QStringLiteral("1\t2\t*.WAV"));
  TAVIGraph Clip(&Owner, &Vars);
  ReadOwn(Clip, QStringLiteral("1\t2\t1\t0\t") + Dir.filePath(QStringLiteral("gone.avi")) + QStringLiteral("\t-1"));
  // A missing file is named as it was looked for last: in the program's folder.
  EXPECT_EQ(Boxes, (QStringList{QStringLiteral("Datei ") + ResolvedFileName(Gone) +
                                    QStringLiteral(" kann nicht geöffnet werden!"),
                                QStringLiteral("Datei ") + ResolvedFileName(Dir.filePath(QStringLiteral("gone.avi"))) +
                                    QStringLiteral(" kann nicht geöffnet werden!")}));
  // A file that is found keeps its name, and the placeholder is kept as written.
  EXPECT_EQ(Sound1.PropText(Own + 2), Wav);
  EXPECT_EQ(Sound3.PropText(Own + 2), QStringLiteral("*.WAV"));
  // A file found through a search path is rewritten to where it was found.
  SetSearchPaths({Dir.path()});
  TSoundGraph Found(&Owner, &Vars);
  // Only the base name matches in the search folder, and the field is rewritten to the path where
  // the file was found.
  ReadOwn(Found, QStringLiteral("1\t2\tC:\\Sounds\\here.wav"));
  EXPECT_EQ(Found.PropText(Own + 2), Wav);
}

TEST(WaveCheckTest, OnlyCompletePcmWavesArePlayed) {
  const QByteArray Wav = testclip::MakeWav(100);
  EXPECT_TRUE(IsPlayableWave(Wav));
  // Every proper prefix of the wave, down to the empty one, is refused.
  for (qsizetype Cut = 0; Cut < Wav.size(); ++Cut) EXPECT_FALSE(IsPlayableWave(Wav.left(Cut))) << Cut;
  QByteArray Compressed = Wav;
  // In the writer's layout the format tag sits at byte 20 and bits per sample at byte 34, and the
  // data chunk's length fills bytes 40..43.
  Compressed[20] = 2;  // ADPCM
  EXPECT_FALSE(IsPlayableWave(Compressed));
  QByteArray Bits = Wav;
  Bits[34] = 12;
  EXPECT_FALSE(IsPlayableWave(Bits));
  QByteArray Huge = Wav;
  Huge[40] = '\xFF';
  // The length 100 at byte 40 becomes 0x7F0000FF.
  Huge[43] = '\x7F';  // a data chunk far longer than the file
  EXPECT_FALSE(IsPlayableWave(Huge));
}

TEST_F(MediaDrawTest, QtSoundOutputSurvivesTruncatedAndMissingFiles) {
  // The platform's own output, on whatever audio the machine has (none on a build server).
  TSoundOutput* Fake = SetSoundOutput(nullptr);
  const QByteArray Wav = testclip::MakeWav(400);
  const QString Truncated = Write(QStringLiteral("cut.wav"), Wav.left(Wav.size() - 10));
  const QString Good = Write(QStringLiteral("good.wav"), Wav);
  const QString Other = Write(QStringLiteral("other.wav"), testclip::MakeWav(200));
  TSoundOutput& Output = SoundOutput();
  // A fresh owner id, so this test's Stop calls match the sounds it started.
  const std::uint64_t Id = NewSoundOwnerId();
  EXPECT_FALSE(Output.Play(Truncated, Id));
  EXPECT_FALSE(Output.Play(Dir.filePath(QStringLiteral("none.wav")), Id));
  // Each file is played, queued events are run, and it is stopped; the truncated file is included.
  // After every stop nothing may still be playing.
  for (const QString& Name : {Good, Other, Truncated, Good}) {
    Output.Play(Name, Id);
    QCoreApplication::processEvents();
    Output.Stop(Id);
    EXPECT_FALSE(Output.IsPlaying()) << Name.toStdString();
  }
  SetSoundOutput(Fake);
}

// --- AVI ---------------------------------------------------------------------------------------

TEST_F(MediaDrawTest, ClipFrameChosenBySignalIsDrawnIntoThePicture) {
  const QString Avi = Write(QStringLiteral("clip.avi"), testclip::MakeTestClip(6));
  TAVIGraph Clip(&Owner, &Vars);
  // x y Act Rep File FrIn
  ReadOwn(Clip, QStringLiteral("20\t80\t1\t0\t") + Avi + QStringLiteral("\t3"));
  ASSERT_NE(Clip.Control(), nullptr);
  for (const int Frame : {1, 4, 6, 2}) {
    // Frame + 0.4 still selects the one-based frame Frame, so the control stands on the zero-based
    // frame Frame - 1.
    Vars[3] = Frame + 0.4L;
    Clip.DrawElement(Canvas);
    const QImage Expected = testclip::ClipFrame(Frame - 1);
    EXPECT_EQ(Clip.Control()->CurrentFrame(), Frame - 1);
    EXPECT_FALSE(Clip.Control()->IsRunning());
    // (Frame - 1, 5) lies on the frame's black marker column, which tells the frames apart.
    for (const QPoint P : {QPoint(0, 0), QPoint(Frame - 1, 5), QPoint(15, 11), QPoint(7, 3)}) {
      EXPECT_EQ(QColor(Image.pixel(20 + P.x(), 68 + P.y())), Expected.pixelColor(P))
          << "frame " << Frame << " at " << P.x() << "," << P.y();
    }
  }
  EXPECT_EQ(Clip.GetBounds(), (TRect{20, 68, 36, 80}));
  EXPECT_TRUE(Clip.Control()->isVisibleTo(Owner.ControlParent()));
  EXPECT_EQ(Clip.Control()->geometry(), QRect(20, 68, 16, 12));
  EXPECT_TRUE(Boxes.isEmpty());

  // Played: Act 0 stands at the first frame; Act 1 runs; hidden by its condition it is hidden.
  Clip.SetPropText(Own + 5, QStringLiteral("-1"));
  Clip.SetPropText(Own + 2, QStringLiteral("0"));
  Clip.DrawElement(Canvas);
  EXPECT_FALSE(Clip.Control()->IsRunning());
  EXPECT_EQ(Clip.Control()->CurrentFrame(), 0);
  Clip.SetPropText(Own + 2, QStringLiteral("1"));
  Clip.DrawElement(Canvas);
  EXPECT_TRUE(Clip.Control()->IsRunning());
  // Advance steps the running control by hand, one frame per call.
  Clip.Control()->Advance();
  Clip.Control()->Advance();
  EXPECT_EQ(Clip.Control()->CurrentFrame(), 2);
  Clip.DrawElement(Canvas);  // still active: it plays on
  EXPECT_EQ(Clip.Control()->CurrentFrame(), 2);
  // Variable 5 does not reach the minimum 1, so the condition hides the control.
  Clip.SetPropText(PropCIn, QStringLiteral("5"));
  Clip.SetPropText(PropCInMin, QStringLiteral("1"));
  Clip.DrawElement(Canvas);
  EXPECT_FALSE(Clip.Control()->isVisibleTo(Owner.ControlParent()));
}

TEST_F(MediaDrawTest, ClipControlHandsItsMouseToTheWindow) {
  const QString Avi = Write(QStringLiteral("clip.avi"), testclip::MakeTestClip(2));
  TAVIGraph Clip(&Owner, &Vars);
  // Act 0 and no frame input: a standing clip that only handles mouse input here.
  ReadOwn(Clip, QStringLiteral("20\t80\t0\t0\t") + Avi + QStringLiteral("\t-1"));
  Clip.DrawElement(Canvas);
  TZOLAnimate* C = Clip.Control();
  QTest::mousePress(C, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
  QTest::mouseMove(C, QPoint(5, 6));  // run mode: moves stay with the control
  Owner.Design = true;
  QTest::mouseMove(C, QPoint(7, 8));
  Owner.Taken = true;
  // Set beforehand, so the release can be seen to clear both flags.
  Clip.MouseDownOnMe = true;
  QTest::mouseRelease(C, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
  // Forwarded points are in window coordinates: (3, 4) + (20, 68) is (23, 72), and (7, 8) + (20,
  // 68) is (27, 76). The run-mode move at (5, 6) is not among them.
  EXPECT_EQ(Owner.Forwarded, (std::vector<std::pair<int, int>>{{23, 72}, {27, 76}}));
  EXPECT_FALSE(Owner.Taken);  // the release went to the element's MouseUp
  EXPECT_FALSE(Clip.MouseDownOnMe);
}

TEST_F(MediaDrawTest, ClipRepetitionsEndAtTheLastFrame) {
  const QString Avi = Write(QStringLiteral("clip.avi"), testclip::MakeTestClip(3));
  TAVIGraph Clip(&Owner, &Vars);
  // Rep 2 plays the three frames twice.
  ReadOwn(Clip, QStringLiteral("20\t80\t1\t2\t") + Avi + QStringLiteral("\t-1"));
  Clip.DrawElement(Canvas);
  TZOLAnimate& C = *Clip.Control();
  std::vector<int> Shown;
  for (int I = 0; I < 7; ++I) {
    C.Advance();
    Shown.push_back(C.CurrentFrame());
  }
  // Starting at frame 0, two passes of three frames end on frame 2 after five advances; later
  // advances stay there.
  EXPECT_EQ(Shown, (std::vector<int>{1, 2, 0, 1, 2, 2, 2}));
  EXPECT_FALSE(C.IsRunning());
  // A new repetition count stops the clip; the same paint starts it again from the first frame.
  Clip.SetPropText(Own + 3, QStringLiteral("0"));
  Clip.DrawElement(Canvas);
  EXPECT_TRUE(C.IsRunning());
  EXPECT_EQ(C.CurrentFrame(), 0);
}

TEST_F(MediaDrawTest, UnplayableClipsReportOnceAndShowThePlaceholder) {
  // A clip with a sound track counts as unplayable, like a damaged one.
  const QString Sound = Write(QStringLiteral("sound.avi"), testclip::MakeTestClip(3, true));
  QByteArray Damaged = testclip::MakeTestClip(3);
  // Bytes 8..11 hold the RIFF form type the writer puts there, so JUNK makes the file no AVI.
  Damaged.replace(8, 4, "JUNK");
  const QString Broken = Write(QStringLiteral("broken.avi"), Damaged);
  const QString Good = Write(QStringLiteral("good.avi"), testclip::MakeTestClip(3));
  for (const QString& Bad : {Sound, Broken}) {
    Boxes.clear();
    Image.fill(Qt::white);
    TAVIGraph Clip(&Owner, &Vars);
    ReadOwn(Clip, QStringLiteral("20\t100\t1\t0\t") + Bad + QStringLiteral("\t-1"));
    Clip.DrawElement(Canvas);
    // Drawn twice but reported only once.
    Clip.DrawElement(Canvas);
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("AVI-File ") + Bad +
                                 QStringLiteral(" kann nicht angezeigt werden (File enthält vermutlich Tondaten).")});
    EXPECT_EQ(At(20, 20), BlackPx);  // the placeholder over the control's 100 x 80
    EXPECT_EQ(At(119, 99), BlackPx);
    // Once a good clip played, a bad one is reported again.
    Clip.SetPropText(Own + 4, Good);
    Clip.DrawElement(Canvas);
    Clip.SetPropText(Own + 4, Bad);
    Clip.DrawElement(Canvas);
    EXPECT_EQ(Boxes.size(), 2);
  }
}

TEST(VideoClipTest, OpensAviClipsAndRefusesEverythingElse) {
  TVideoClip Clip;
  const QByteArray Avi = testclip::MakeTestClip(5);
  auto Open = [&](const QByteArray& Bytes) {
    auto Buffer = std::make_unique<QBuffer>();
    Buffer->setData(Bytes);
    Buffer->open(QIODevice::ReadOnly);
    return Clip.Open(std::move(Buffer));
  };
  // The test clip has 16 x 12 frames at 10 frames per second.
  ASSERT_TRUE(Open(Avi));
  EXPECT_EQ(Clip.FrameSize(), QSize(16, 12));
  EXPECT_EQ(Clip.FrameCount(), 5);
  EXPECT_DOUBLE_EQ(Clip.FramesPerSecond(), 10);
  // Backwards and beyond the end: clamped to the last frame.
  for (const int K : {4, 0, 3, 9}) {
    const QImage Frame = Clip.Frame(K);
    // Frame K has its black marker column at x = K. K 9 is clamped to frame 4, so column 4 is
    // checked.
    EXPECT_EQ(Frame.pixelColor(std::min(K, 4), 2), QColor(Qt::black)) << K;
  }
  // A clip with sound is refused, and the failed open leaves the reader closed.
  EXPECT_FALSE(Open(testclip::MakeTestClip(2, true)));
  EXPECT_FALSE(Clip.IsOpen());
  EXPECT_FALSE(Open(testclip::MakeWav(100)));
  EXPECT_FALSE(Open(QByteArray()));
  // Every cut of a clip either opens with its frames or is refused, without reading past its end.
  for (qsizetype Cut = 0; Cut < Avi.size(); Cut += 37) {
    if (Open(Avi.left(Cut))) {
      // K runs one past the last frame to reach the clamped case too.
      for (int K = 0; K < Clip.FrameCount() + 1; ++K) EXPECT_EQ(Clip.Frame(K).size(), Clip.FrameSize());
    }
  }
}

}  // namespace
}  // namespace zol

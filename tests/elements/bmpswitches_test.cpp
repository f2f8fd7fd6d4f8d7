/*
 * Tests the four picture and key switches DYNBMP, BMPBUTTON, KEY and KEYSTATE in two groups.
 * BmpSwitchesTest builds elements on a fake owner and checks how they are saved: their line form,
 * their property grid rows, and the defaults kept for fields that older file versions lack.
 * BmpSwitchesRunTest puts elements in a TSwitchWindow and drives them with clicks, key calls and
 * key events. It draws them onto a canvas over a 100 x 60 image and reads back pixels, beeps,
 * repaints and output values. Every test first sets the file version, because line parsing depends
 * on it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

#include "elements/bmpswitches.h"
#include "switchestestkit.h"
#include "testkit.h"

namespace zol {
namespace {

// Fixture for the tests that only save and load elements. Vars and Owner are handed to every
// element these tests build.
class BmpSwitchesTest : public testing::Test {
 protected:
  // Version 435 is later than every build that added a field (295, 317 and 389 below), so each
  // line is read with all of its fields.
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

// The ten picture fields of a new BMPBUTTON, one per position, matching the grid rows up to
// "BMPFile[10] or Id".
const QString NoPictures = QStringLiteral("*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP");

TEST_F(BmpSwitchesTest, NewElementsWriteTheirConstructorValuesAndReadThemBack) {
  // Each entry pairs a factory with the whole line, keyword included, that a newly built element
  // is expected to write and read back.
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {
          {Make<TDynBMPGraph>,
           QStringLiteral("DYNBMP\t0\t16777215\t1\t-1\t0\t0\t\t40\t50\t80\t25\t5.0\t1\t0\t*.BMP\t*.BMP\t0\t0\t1")},
          {Make<TBMPButtonGraph>,
           QStringLiteral("BMPBUTTON\t0\t16777215\t1\t-1\t0\t0\t\t40\t50\t80\t25\t0.0#5.0\t1\t2\t") + NoPictures +
               QStringLiteral("\t0\t1")},
          {Make<TKeyGraph>, QStringLiteral("KEY\t0\t16777215\t1\t-1\t0\t0\t\t40\t40\t20\t20\t5.0\t1\t0\t0\t0")},
          {Make<TKeyStateGraph>,
           QStringLiteral("KEYSTATE\t0\t16777215\t1\t-1\t0\t0\t\t40\t40\t20\t20\t5.0\t1\t0\t0\t0")},
      });
}

TEST_F(BmpSwitchesTest, OutputRowAndStateInTheLineForm) {
  TMemoryGrid Elements, Props;
  TDynBMPGraph Dyn(&Owner, &Vars);
  Dyn.PrepareGrids(Elements, Props, 1, true);
  // Output is grid row 3 even though it is stored after OnValue in the line, so the grid and the
  // line order differ.
  ASSERT_EQ(Props.RowCount(), 17);  // Output is row 3; State has no row
  EXPECT_EQ(Props.Cell(0, 3), QStringLiteral("Output"));
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("1"));
  EXPECT_EQ(Props.Cell(0, 11), QStringLiteral("OnValue"));
  EXPECT_EQ(Props.Cell(0, 12), QStringLiteral("OnBMPFile or Id"));
  EXPECT_EQ(Props.Cell(0, 16), QStringLiteral("SimEnabled (0/1)"));

  // The repeated Output field is the output number too; the switch reopens as it was saved.
  QString Line = QStringLiteral("0\t0\t3\t-1\t0\t0\t\t1\t2\t3\t4\tI1\t7\t1\tON.BMP\tOFF.BMP\t1\t1\t0");
  // Fields after h: OnValue I1, output 7, state 1, the on and off pictures, then Transparent, Mode
  // and SimEnabled.
  Dyn.SetLineForm(Line);
  // The output field (7) replaces the line type read from the third field (3), which is why the
  // written line shows 7 in both places.
  EXPECT_EQ(Dyn.LType(), 7);
  EXPECT_TRUE(Dyn.State());
  EXPECT_EQ(Dyn.GetLineForm(),
            QStringLiteral("DYNBMP\t0\t0\t7\t-1\t0\t0\t\t1\t2\t3\t4\tI1\t7\t1\tON.BMP\tOFF.BMP\t1\t1\t0"));
  // A full show, edit and read cycle through the grid. Changing row 3 to 12 must rewrite both
  // places that hold the output number.
  Dyn.ShowInGrids(Elements, Props, 1);
  Props.SetCell(1, 3, QStringLiteral("12"));
  Dyn.ReadFromGrids(Elements, Props, 1);
  // State has no grid row, so it is set directly to check the field that follows the output.
  Dyn.SetState(false);
  EXPECT_EQ(Dyn.GetLineForm(),
            QStringLiteral("DYNBMP\t0\t0\t12\t-1\t0\t0\t\t1\t2\t3\t4\tI1\t12\t0\tON.BMP\tOFF.BMP\t1\t1\t0"));

  TKeyGraph Key(&Owner, &Vars);
  // A KEY line has the same layout up to the output. Here the output is 2 and the state 1,
  // followed by the key code 65 and one more flag.
  QString KeyLine = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5.0\t2\t1\t65\t1");
  Key.SetLineForm(KeyLine);
  EXPECT_TRUE(Key.State());
  EXPECT_EQ(Key.LType(), 2);

  TBMPButtonGraph Button(&Owner, &Vars);
  // A new multi-picture button starts at position 1, not 0.
  EXPECT_EQ(Button.Position, 1);
  Button.PrepareGrids(Elements, Props, 1, true);
  // The ten picture rows run from 13 to 22. With the later rows this gives 25.
  ASSERT_EQ(Props.RowCount(), 25);
  EXPECT_EQ(Props.Cell(0, 11), QStringLiteral("Values"));
  EXPECT_EQ(Props.Cell(0, 12), QStringLiteral("BMPCount"));
  EXPECT_EQ(Props.Cell(0, 22), QStringLiteral("BMPFile[10] or Id"));
}

TEST_F(BmpSwitchesTest, FieldsOfLaterBuildsKeepTheirDefaults) {
  // Transparent came after build 295, Mode after 317, SimEnabled after 389.
  const struct {
    int Version;
    const char* Fields;
    const char* Tail;
  } Cases[] = {
      {295, "\t1\t0\tA\tB", "\tA\tB\t0\t0\t1"},
      {317, "\t1\t0\tA\tB\t1", "\tA\tB\t1\t0\t1"},
      {389, "\t1\t0\tA\tB\t1\t1", "\tA\tB\t1\t1\t1"},
      {390, "\t1\t0\tA\tB\t1\t1\t0", "\tA\tB\t1\t1\t0"},
  };
  // Each case reads the line under its own file version. The element is built after SetFileVersion
  // in case the constructor also reads it.
  for (const auto& C : Cases) {
    SetFileVersion(C.Version);
    TDynBMPGraph Dyn(&Owner, &Vars);
    QString Line = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5.0") + QLatin1String(C.Fields);
    Dyn.SetLineForm(Line);
    // Only the tail is compared: the fields that were present are kept, and the missing ones come
    // out as the defaults 0, 0 and 1.
    EXPECT_TRUE(Dyn.GetLineForm().endsWith(QLatin1String(C.Tail)))
        << C.Version << ": " << Dyn.GetLineForm().toStdString();
  }
}

// The expected row numbers are the picture file rows: 12 and 13 for DYNBMP, 13 to 22 for
// BMPBUTTON, none for KEY.
TEST_F(BmpSwitchesTest, ValueButtonsSitOnTheRowsTheDialogExpects) {
  const struct {
    TFactory Factory;
    const char* Rows;
  } Cases[] = {
      {Make<TDynBMPGraph>, "12L 13L"},
      {Make<TBMPButtonGraph>, "13L 14L 15L 16L 17L 18L 19L 20L 21L 22L"},
      {Make<TKeyGraph>, ""},
  };
  for (const auto& C : Cases) {
    const auto E = C.Factory(&Owner, &Vars);
    EXPECT_EQ(ButtonRows(*E), QString::fromLatin1(C.Rows)) << E->Keyword().toStdString();
  }
}

// --- behaviour ---------------------------------------------------------------------------------

// A key event as the desktop delivers it to a window of the program.
void SendKey(QWidget& To, QEvent::Type Type, Qt::Key Key) {
  // sendEvent delivers the event straight away, so it has been handled before the next line of the
  // test runs.
  QKeyEvent Event(Type, Key, Qt::NoModifier);
  QCoreApplication::sendEvent(&To, &Event);
}

// TColorRef keeps red in the low byte and blue in the high byte, so 0x0000FF is red and 0xFF0000
// is blue.
constexpr TColorRef WhitePx = 0xFFFFFF, BlackPx = 0, RedPx = 0x0000FF, GreenPx = 0x00FF00;

class BmpSwitchesRunTest : public testing::Test {
 protected:
  void SetUp() override {
    SetFileVersion(435);
    // Untouched pixels read as WhitePx, which the drawing tests treat as "nothing drawn".
    Image.fill(Qt::white);
  }
  // An element of type T at (10, 15, 70, 40) (x 10, y 40, w 60, h 25).
  template <class T>
  T& AddAt() {
    // Each field is set by its grid label. The element's top is y - h = 15, giving the box in the
    // comment above.
    T& E = Window.Add<T>();
    SetProp(E, "x", QStringLiteral("10"));
    SetProp(E, "y", QStringLiteral("40"));
    SetProp(E, "w", QStringLiteral("60"));
    SetProp(E, "h", QStringLiteral("25"));
    return E;
  }
  // Reads through the canvas, so the result is in TColorRef byte order and not in QRgb order.
  TColorRef At(int X, int Y) { return Canvas.GetPixel(X, Y); }
  // The picture file Name (W x H, Color, bottom-left pixel Corner) in the temporary folder.
  QString Picture(const char* Name, int W, int H, QColor Color, QColor Corner) {
    const QString Path = Dir.filePath(QString::fromLatin1(Name));
    // A failed write is recorded but the path is still returned, so the test goes on and shows a
    // cross-hatch instead.
    EXPECT_TRUE(WritePicture(Path, W, H, Color, Corner));
    return Path;
  }

  TSwitchWindow Window;
  TBeepCounter Beeps;
  QTemporaryDir Dir;
  // Image is declared before Canvas because Canvas keeps a pointer to it and members are built in
  // declaration order.
  QImage Image{100, 60, QImage::Format_RGB32};
  TCanvas Canvas{&Image};
};

// Output 4 with the default OnValue 5.0. The press at (60, 40) falls inside a new element's
// default box.
TEST_F(BmpSwitchesRunTest, DynBmpLatchesOrHoldsByMode) {
  for (const char* Mode : {"0", "1"}) {
    TSwitchWindow W;
    auto& Dyn = W.Add<TDynBMPGraph>();
    Dyn.SetPropText(PropLType, QStringLiteral("4"));
    SetProp(Dyn, "Mode (0/1)", QString::fromLatin1(Mode));
    W.Press(60, 40);
    EXPECT_EQ(W.Out(4), 5) << "Mode " << Mode;
    // Released far outside the element. Mode 0 keeps the latched value 5, while mode 1 drops back
    // to 0.
    W.Release(200, 200);
    const bool Latching = QLatin1String(Mode) == QLatin1String("0");
    EXPECT_EQ(W.Out(4), Latching ? 5 : 0) << "Mode " << Mode;
    // A whole click then turns it off in both modes: a toggle under mode 0, a press and release
    // under mode 1.
    W.Click(60, 40);
    EXPECT_EQ(W.Out(4), 0) << "Mode " << Mode;
    EXPECT_EQ(Dyn.GetDocLine(), QStringLiteral("DYNBMP (OUTPUT = 4, VALUE = 0)\n\r"));
  }
}

// SimEnabled 0 while running: each click is refused with a beep and leaves the state and the
// position unchanged.
TEST_F(BmpSwitchesRunTest, DisabledPictureSwitchesBeepWhileRunning) {
  auto& Dyn = AddAt<TDynBMPGraph>();
  SetProp(Dyn, "SimEnabled (0/1)", QStringLiteral("0"));
  auto& Multi = Window.Add<TBMPButtonGraph>();
  SetProp(Multi, "x", QStringLiteral("200"));
  SetProp(Multi, "SimEnabled (0/1)", QStringLiteral("0"));
  // The clicks (20, 30) and (210, 40) each fall inside one of the two elements.
  Window.Running = true;
  Window.Click(20, 30);
  Window.Click(210, 40);
  EXPECT_FALSE(Dyn.State());
  EXPECT_EQ(Multi.Position, 1);
  EXPECT_EQ(Beeps.Beeps, 2);
}

// Three positions with only two values "1#2": position 3 has no value and writes 0.
TEST_F(BmpSwitchesRunTest, BmpButtonStepsThroughItsPositionsAndValues) {
  auto& Multi = Window.Add<TBMPButtonGraph>();
  Multi.SetPropText(PropLType, QStringLiteral("2"));
  SetProp(Multi, "BMPCount", QStringLiteral("3"));
  SetProp(Multi, "Values", QStringLiteral("1#2"));
  // UpdateOutput writes the value of the current position, which is 1 on a new button.
  Multi.UpdateOutput();
  EXPECT_EQ(Window.Out(2), 1);
  EXPECT_EQ(Multi.GetDocLine(), QStringLiteral("BMPBUTTON (OUTPUT = 2, VALUE = 1)\n\r"));
  const long double Expected[] = {2, 0, 1, 2};
  // Each click moves to the next position and wraps after the count: 2, 3, 1, 2 gives the values
  // 2, 0, 1 and 2.
  for (long double Value : Expected) {
    Window.Click(60, 40);
    EXPECT_EQ(Window.Out(2), Value) << "position " << Multi.Position;
  }
  EXPECT_EQ(Multi.Position, 2);
  // Items are trimmed; one that is no number writes 0.
  SetProp(Multi, "Values", QStringLiteral(" 7.5 # abc "));
  // Position 2 holds "abc" after trimming, so the output is 0.
  Multi.UpdateOutput();
  EXPECT_EQ(Window.Out(2), 0);
  Multi.Position = 1;
  Multi.UpdateOutput();
  EXPECT_EQ(Window.Out(2), 7.5L);
  // A count made smaller sends a position beyond it back to 1 when drawn.
  Multi.Position = 3;
  SetProp(Multi, "BMPCount", QStringLiteral("2"));
  Multi.DrawElement(Canvas);
  EXPECT_EQ(Multi.Position, 1);
}

// The picture is 10 x 6, red with a blue bottom-left pixel, centred in the 60 x 25 element.
TEST_F(BmpSwitchesRunTest, PicturesAreCentredTransparentOrReplacedByTheCross) {
  const QString On = Picture("ein.bmp", 10, 6, QColor(255, 0, 0), QColor(0, 0, 255));
  auto& Dyn = AddAt<TDynBMPGraph>();
  Dyn.SetPropText(PropRGBFill, QString::number(GreenPx));
  // With a DYNBMP the line type field is the output number, so it sets no outline.
  Dyn.SetPropText(PropLType, QStringLiteral("9"));  // the output number, not a pen
  SetProp(Dyn, "OnBMPFile or Id", On);
  Dyn.SetState(true);
  Dyn.DrawElement(Canvas);
  // Centred: (10 + (60 - 10) / 2, 15 + (25 - 6) / 2) = (35, 24); opaque: the corner is blue.
  EXPECT_EQ(At(35, 24), RedPx);
  // (44, 29) is the last column (35 + 9) and the last row (24 + 5) of the picture.
  EXPECT_EQ(At(44, 29), RedPx);
  EXPECT_EQ(At(35, 29), 0xFF0000u);
  EXPECT_EQ(At(34, 24), GreenPx);
  EXPECT_EQ(At(10, 15), GreenPx);  // filled, no outline
  // With Transparent set, the blue bottom-left pixel now shows the green fill behind it.
  SetProp(Dyn, "Transparent (0/1)", QStringLiteral("1"));
  Dyn.DrawElement(Canvas);
  EXPECT_EQ(At(35, 29), GreenPx);

  // The off picture is missing: the black cross-hatch with a black one-pixel outline.
  Image.fill(Qt::white);
  // No off picture was set, so drawing the off state falls back to the cross-hatch.
  Dyn.SetState(false);
  Dyn.DrawElement(Canvas);
  EXPECT_EQ(At(10, 15), BlackPx);
  EXPECT_EQ(At(69, 39), BlackPx);
  int Black = 0, Green = 0;
  // Row 27 inside the outline: the hatch lines are black and the gaps keep the green fill.
  for (int X = 11; X < 69; ++X) {
    Black += At(X, 27) == BlackPx;
    Green += At(X, 27) == GreenPx;
  }
  EXPECT_GT(Black, 5);
  EXPECT_GT(Green, 20);

  // RGBFill -1: no fill behind the picture.
  Image.fill(Qt::white);
  Dyn.SetPropText(PropRGBFill, QStringLiteral("-1"));
  Dyn.SetState(true);
  Dyn.DrawElement(Canvas);
  EXPECT_EQ(At(34, 24), WhitePx);
  EXPECT_EQ(At(35, 24), RedPx);
}

// Both pictures are 4 x 4, centred at (38, 25), so (38, 26) lies inside whichever one is drawn.
TEST_F(BmpSwitchesRunTest, BmpButtonDrawsThePictureOfItsPosition) {
  auto& Multi = AddAt<TBMPButtonGraph>();
  SetProp(Multi, "BMPFile[1] or Id", Picture("eins.bmp", 4, 4, QColor(255, 0, 0), QColor(255, 0, 0)));
  SetProp(Multi, "BMPFile[2] or Id", Picture("zwei.bmp", 4, 4, QColor(0, 255, 0), QColor(0, 255, 0)));
  Multi.DrawElement(Canvas);
  EXPECT_EQ(At(38, 26), RedPx);
  // A click moves to position 2, whose picture is green.
  Window.Click(20, 30);
  Multi.DrawElement(Canvas);
  EXPECT_EQ(At(38, 26), GreenPx);
  // Positions past the ten pictures have none.
  SetProp(Multi, "BMPCount", QStringLiteral("12"));
  Multi.Position = 11;
  Multi.DrawElement(Canvas);
  // Position 11 has no picture field, so the black outline of the cross-hatch appears at the
  // top-left corner.
  EXPECT_EQ(At(10, 15), BlackPx);
}

// During a run a picture is read again only when its property text changes, not when the file
// changes.
TEST_F(BmpSwitchesRunTest, PicturesDuringARunAreReadOnlyWhenTheNameChanges) {
  const QString File = Picture("lampe.bmp", 4, 4, QColor(255, 0, 0), QColor(255, 0, 0));
  auto& Dyn = AddAt<TDynBMPGraph>();
  SetProp(Dyn, "OffBMPFile or Id", File);
  Window.Running = true;
  Dyn.DrawElement(Canvas);
  EXPECT_EQ(At(38, 26), RedPx);
  // Replaced on disk during the run: the picture read stays until the property changes. The
  // window tells a changed file by its time and size; a rewrite within the same millisecond
  // would look unchanged, so the new file is dated a little later, as a real edit is.
  ASSERT_TRUE(WritePicture(File, 4, 4, QColor(0, 0, 255), QColor(0, 0, 255)));
  {
    QFile Edited(File);
    ASSERT_TRUE(Edited.open(QIODevice::ReadWrite));
    // The modification time is moved two seconds on, so the window sees a different file time.
    ASSERT_TRUE(Edited.setFileTime(QFileInfo(File).lastModified().addSecs(2), QFileDevice::FileModificationTime));
  }
  Dyn.DrawElement(Canvas);
  // Still red: the picture read earlier in the run is kept.
  EXPECT_EQ(At(38, 26), RedPx);
  // Outside a run a changed file shows at the next paint.
  Window.Running = false;
  Dyn.DrawElement(Canvas);
  // Outside a run the changed file is read again and the new blue picture shows.
  EXPECT_EQ(At(38, 26), 0xFF0000u);
}

TEST_F(BmpSwitchesRunTest, LibraryNumbersArePicturesToo) {
  // The fake window's library holds number 7 (an empty picture): no cross-hatch.
  auto& Dyn = AddAt<TDynBMPGraph>();
  Dyn.SetPropText(PropRGBFill, QString::number(GreenPx));
  // A number in the picture field is taken as a library number and not as a file name.
  SetProp(Dyn, "OffBMPFile or Id", QStringLiteral("7"));
  Dyn.DrawElement(Canvas);
  EXPECT_EQ(At(10, 15), GreenPx);
  // Number 8 is not in the fake library, so the cross-hatch with its black outline is drawn.
  SetProp(Dyn, "OffBMPFile or Id", QStringLiteral("8"));
  Dyn.DrawElement(Canvas);
  EXPECT_EQ(At(10, 15), BlackPx);
}

// Output 3 follows key 65 only. Other codes leave it unchanged, and auto-repeat downs before the
// up change nothing.
TEST_F(BmpSwitchesRunTest, KeyFollowsKeyMessages) {
  auto& Key = Window.Add<TKeyGraph>();
  Key.SetPropText(PropLType, QStringLiteral("3"));
  SetProp(Key, "KeyCode", QStringLiteral("65"));
  Key.KeyDown(66);
  EXPECT_EQ(Window.Out(3), 0);
  Key.KeyDown(65);
  EXPECT_EQ(Window.Out(3), 5);
  Key.KeyDown(65);  // repeated while held
  Key.KeyUp(65);
  EXPECT_EQ(Window.Out(3), 0);
  // Unlike DYNBMP and BMPBUTTON, a KEY writes no documentation line.
  EXPECT_EQ(Key.GetDocLine(), QString());
}

TEST_F(BmpSwitchesRunTest, AToggleKeyTogglesOncePerPress) {
  auto& Key = Window.Add<TKeyGraph>();
  SetProp(Key, "KeyCode", QStringLiteral("32"));
  SetProp(Key, "ToggleMode (0/1)", QStringLiteral("1"));
  const auto Press = [&](int Repeats) {
    // Several key-downs followed by one key-up count as one press, so only the first down toggles.
    for (int R = 0; R < Repeats; ++R) Key.KeyDown(32);
    Key.KeyUp(32);
  };
  Press(5);
  EXPECT_TRUE(Key.State());
  EXPECT_EQ(Window.Out(1), 5);
  Press(3);
  EXPECT_FALSE(Key.State());
  EXPECT_EQ(Window.Out(1), 0);

  // Read as on from a file: the next press switches it off.
  TKeyGraph Loaded(&Window, &Window.Table);
  QString Line = QStringLiteral("0\t16777215\t1\t-1\t0\t0\t\t40\t40\t20\t20\t5.0\t1\t1\t32\t1");
  Loaded.SetLineForm(Line);
  ASSERT_TRUE(Loaded.State());
  // A single key-down toggles a loaded "on" key off. The state read from the line takes part in
  // the toggle.
  Loaded.KeyDown(32);
  EXPECT_FALSE(Loaded.State());
}

// Outside design mode key changes cause no repaint. In design mode each one causes one.
TEST_F(BmpSwitchesRunTest, KeysRepaintOnlyInDesignMode) {
  auto& Key = Window.Add<TKeyGraph>();
  SetProp(Key, "KeyCode", QStringLiteral("65"));
  Key.KeyDown(65);
  EXPECT_EQ(Window.Repaints, 0);
  Window.Design = true;
  Key.KeyUp(65);
  EXPECT_EQ(Window.Repaints, 1);
}

// KEYSTATE reads the key state only in UpdateOutput, and sees keys pressed in any window of the
// program.
TEST_F(BmpSwitchesRunTest, KeyStatePollsTheKeyAtEveryPass) {
  QWidget Elsewhere;  // a window of the program other than the panel has the focus
  auto& Poll = Window.Add<TKeyStateGraph>();
  Poll.SetPropText(PropLType, QStringLiteral("5"));
  SetProp(Poll, "KeyCode", QStringLiteral("81"));  // Q
  Poll.UpdateOutput();
  EXPECT_EQ(Window.Out(5), 0);
  SendKey(Elsewhere, QEvent::KeyPress, Qt::Key_Q);
  EXPECT_EQ(Window.Out(5), 0) << "sampled only when the output pass comes";
  Poll.UpdateOutput();
  EXPECT_EQ(Window.Out(5), 5);
  SendKey(Elsewhere, QEvent::KeyRelease, Qt::Key_Q);
  Poll.UpdateOutput();
  EXPECT_EQ(Window.Out(5), 0);

  // Toggle mode: each new press toggles once, however many passes see it held.
  SetProp(Poll, "ToggleMode (0/1)", QStringLiteral("1"));
  SendKey(Elsewhere, QEvent::KeyPress, Qt::Key_Q);
  Poll.UpdateOutput();
  Poll.UpdateOutput();
  EXPECT_EQ(Window.Out(5), 5);
  SendKey(Elsewhere, QEvent::KeyRelease, Qt::Key_Q);
  Poll.UpdateOutput();
  EXPECT_EQ(Window.Out(5), 5);
  SendKey(Elsewhere, QEvent::KeyPress, Qt::Key_Q);
  Poll.UpdateOutput();
  EXPECT_EQ(Window.Out(5), 0);
  // Leaves Q released so that no key stays held for tests run later.
  SendKey(Elsewhere, QEvent::KeyRelease, Qt::Key_Q);
}

// Outside design mode neither key element draws anything. The loop checks every pixel of the
// image.
TEST_F(BmpSwitchesRunTest, KeysAreSeenOnlyInDesignMode) {
  auto& Key = Window.Add<TKeyGraph>();
  SetProp(Key, "x", QStringLiteral("10"));
  SetProp(Key, "y", QStringLiteral("40"));
  auto& Poll = Window.Add<TKeyStateGraph>();
  SetProp(Poll, "x", QStringLiteral("50"));
  SetProp(Poll, "y", QStringLiteral("40"));
  Key.DrawElement(Canvas);
  Poll.DrawElement(Canvas);
  for (int Y = 0; Y < 60; ++Y) {
    for (int X = 0; X < 100; ++X) ASSERT_EQ(At(X, Y), WhitePx) << X << "," << Y;
  }
  Window.Design = true;
  Key.DrawElement(Canvas);
  Poll.DrawElement(Canvas);
  // 24 x 24 at (x, y - 24), whatever w and h say; the corners are transparent.
  EXPECT_EQ(Key.GetBounds(), (TRect{10, 16, 34, 40}));
  // (10, 39) is the icon's bottom-left corner, which is left transparent.
  EXPECT_EQ(At(10, 39), WhitePx);
  EXPECT_NE(At(22, 26), WhitePx);
  EXPECT_NE(At(62, 26), WhitePx);
  // The key and the key-state icons differ, so the two 24 x 24 areas do not compare equal.
  EXPECT_NE(Image.copy(10, 16, 24, 24), Image.copy(50, 16, 24, 24)) << "two pictures";
}

// Drawing a KEY while its key is held counts one activation of the window, but only while running.
TEST_F(BmpSwitchesRunTest, AHeldKeyActivatesARunningWindow) {
  QWidget Elsewhere;
  auto& Key = Window.Add<TKeyGraph>();
  SetProp(Key, "KeyCode", QStringLiteral("87"));  // W
  Key.DrawElement(Canvas);
  SendKey(Elsewhere, QEvent::KeyPress, Qt::Key_W);
  // The key is held but the window is not running, so there is no activation.
  Key.DrawElement(Canvas);
  EXPECT_EQ(Window.KeyActivations, 0) << "only while running";
  Window.Running = true;
  Key.DrawElement(Canvas);
  EXPECT_EQ(Window.KeyActivations, 1);
  SendKey(Elsewhere, QEvent::KeyRelease, Qt::Key_W);
  // After release no further activation is counted.
  Key.DrawElement(Canvas);
  EXPECT_EQ(Window.KeyActivations, 1);
}

}  // namespace
}  // namespace zol

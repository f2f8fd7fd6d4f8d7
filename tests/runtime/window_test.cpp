// The animation window: when it paints, the design grid, colour depth, bitmap-sequence capture,
// resizing and the size toggle, minimize refusal, activation signal, pause timer and menus.
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWindow>

#include "elements/fileaccess.h"
#include "fakedesignhost.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "windowtestkit.h"

namespace zol {
namespace {

constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Black = 0;
constexpr TColorRef Silver = 0xC0C0C0;

// Compares pixels as TColorRef values, so expectations use the same integers that the colour
// properties take.
TColorRef PixelAt(const QImage& Image, int X, int Y) { return QColorToColorRef(Image.pixelColor(X, Y)); }

using WindowTest = WindowFixture;

// --- painting ---------------------------------------------------------------------------------

class CaptureTest : public WindowFixture {
 protected:
  // A recorder writing Folder/frame.bmp every Interval of simulation time.
  void AddRecorder(const QString& Interval) {
    // Recorder property CommonPropCount + 2 holds the interval and + 3 the file name; the files
    // are numbered frame_0001.bmp, frame_0002.bmp and so on.
    TGraph* E = CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QStringLiteral("BMPSEQGENERATOR"));
    E->SetPropText(CommonPropCount + 2, Interval);
    E->SetPropText(CommonPropCount + 3, Folder.filePath(QStringLiteral("frame.bmp")));
    // Capturing needs a run, and these tests count each repaint as one step of StepWidth 0.25, so
    // an interval of 0.5 gives a frame every second repaint.
    Block.SimRunning = true;
    Block.StepWidth = 0.25L;
  }
  bool Exists(const char* Name) const { return QFile::exists(Folder.filePath(QString::fromLatin1(Name))); }
  void Touch(const char* Name) {
    QFile F(Folder.filePath(QString::fromLatin1(Name)));
    // Opening for writing creates an empty file, which is enough to take up a number.
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  }
  QTemporaryDir Folder;
};

TEST_F(CaptureTest, HiddenOrMinimizedWindowNeitherPaintsNorCaptures) {
  // Interval 0 captures at every repaint that actually paints.
  AddRecorder(QStringLiteral("0"));
  const int Before = Block.RepaintCount();
  // Neither the hidden nor the minimized window may paint, so the count stays the same and no
  // frame is written.
  Block.HideWindow();
  Block.Repaint();
  Block.ShowWindow();
  Block.Minimize();
  ASSERT_TRUE(Block.IsWindowMinimized());
  Block.Repaint();
  EXPECT_EQ(Block.RepaintCount(), Before);
  EXPECT_FALSE(Exists("frame_0001.bmp"));

  // Once the window is shown normally, one repaint paints once and writes the first frame.
  Block.ShowNormal();
  Block.Repaint();
  EXPECT_EQ(Block.RepaintCount(), Before + 1);
  EXPECT_TRUE(Exists("frame_0001.bmp"));
}

TEST_F(CaptureTest, NumberingContinuesAfterExistingFilesAtTheInterval) {
  // With two frames already present, the recorder continues with number 3.
  Touch("frame_0001.bmp");
  Touch("frame_0002.bmp");
  AddRecorder(QStringLiteral("0.5"));
  Block.Repaint();  // 0.25 of 0.5 elapsed
  EXPECT_FALSE(Exists("frame_0003.bmp"));
  Block.Repaint();
  ASSERT_TRUE(Exists("frame_0003.bmp"));
  QImage Saved(Folder.filePath(QStringLiteral("frame_0003.bmp")));
  // The saved frame has the size of the client area, not of the whole window.
  EXPECT_EQ(Saved.size(), Block.ClientSize());
  Block.Repaint();
  Block.Repaint();
  EXPECT_TRUE(Exists("frame_0004.bmp"));
  // A new run starts its interval anew.
  Block.Init();
  Block.Repaint();
  // After Init a single repaint covers only 0.25 of the 0.5 interval, so there is no fifth frame
  // yet.
  EXPECT_FALSE(Exists("frame_0005.bmp"));
}

TEST_F(CaptureTest, NothingIsCapturedOutsideARunOrWithAWildcardName) {
  AddRecorder(QStringLiteral("0"));
  // Outside a run nothing is written, even at interval 0.
  Block.SimRunning = false;
  Block.Repaint();
  EXPECT_FALSE(Exists("frame_0001.bmp"));
  Block.SimRunning = true;
  // A name with a wildcard is not used as a file name, so the folder stays empty.
  Block.Elements.back()->SetPropText(CommonPropCount + 3, Folder.filePath(QStringLiteral("*.bmp")));
  Block.Repaint();
  EXPECT_TRUE(QDir(Folder.path()).isEmpty());
}

TEST_F(WindowTest, DesignGridHasPointsEvery25PixelsAndLabelledTicksAt100) {
  Block.DesignMode = true;
  TGraph* Fill = AddRect(40, 180, 100, 150);  // filled: the grid is drawn over the elements
  // Fill colour 65535 must read back as 0x00FFFF at (60, 60), under the grid.
  Fill->SetPropText(PropRGBFill, QStringLiteral("65535"));
  const QImage& Image = Block.RenderOffscreen();
  ASSERT_GE(Image.width(), 250);
  ASSERT_GE(Image.height(), 200);

  // Each of these multiples of 25 is a single black dot whose right and lower neighbours are not
  // black.
  for (const QPoint P : {QPoint(50, 50), QPoint(75, 150), QPoint(250, 200), QPoint(100, 100)}) {
    EXPECT_EQ(PixelAt(Image, P.x(), P.y()), Black) << P.x() << "," << P.y();
    EXPECT_NE(PixelAt(Image, P.x() + 1, P.y()), Black) << P.x() << "," << P.y();
    EXPECT_NE(PixelAt(Image, P.x(), P.y() + 1), Black) << P.x() << "," << P.y();
  }
  EXPECT_EQ(PixelAt(Image, 60, 60), 0x00FFFF);  // the element under the grid

  // Ticks from the window's edge into the rulers: 3 pixels, 10 at multiples of 100.
  for (int D = 0; D < 10; ++D) {
    // At x = 100 and at y = 100 the tick covers pixels 0 to 9, and silver follows at 10.
    EXPECT_EQ(PixelAt(Image, 100, D), Black) << D;
    EXPECT_EQ(PixelAt(Image, D, 100), Black) << D;
  }
  EXPECT_EQ(PixelAt(Image, 100, 10), Silver);
  EXPECT_EQ(PixelAt(Image, 10, 100), Silver);
  // At 125, which is not a multiple of 100, the tick covers only pixels 0 to 2.
  EXPECT_EQ(PixelAt(Image, 125, 2), Black);
  EXPECT_EQ(PixelAt(Image, 125, 3), Silver);
  EXPECT_EQ(PixelAt(Image, 2, 125), Black);
  EXPECT_EQ(PixelAt(Image, 3, 125), Silver);

  // The label "100" right of the top tick, above its end.
  TCanvas Measure(const_cast<QImage*>(&Image));
  // Measuring with a 6-point font on the same image gives the label's ascent and width, so the box
  // searched for ink matches the drawn text.
  Measure.Font.Size = 6;
  const int Ascent = Measure.TextAscent();
  const int LabelWidth = Measure.TextWidth(QStringLiteral("100"));
  int Ink = 0;
  // The box starts at x = 102 and ends at the tick's end, y = 10; more than five black pixels in
  // it count as the label being drawn.
  for (int X = 102; X < 102 + LabelWidth; ++X) {
    for (int Y = 10 - Ascent; Y < 10; ++Y) Ink += PixelAt(Image, X, Y) == Black;
  }
  EXPECT_GT(Ink, 5);
  EXPECT_EQ(PixelAt(Image, 101, 5), Silver);  // the gap of 2 pixels

  // The top ruler's border: silver inside, a black line, then the client below.
  int Border = 1;
  while (Border < 40 && PixelAt(Image, 60, Border) == Silver) ++Border;
  // The scan stops at the first row within 40 that is not silver; that row must be the ruler's
  // black line, more than 10 rows down, and below it, at x = 180, the client is white.
  EXPECT_EQ(PixelAt(Image, 60, Border), Black);
  EXPECT_GT(Border, 10);
  EXPECT_EQ(PixelAt(Image, 180, Border + 1), White);

  // Without the grid the dot at (50, 50) shows the element's colour; outside design mode the ruler
  // is gone and (100, 5) is client white.
  Block.ShowGrid = false;
  EXPECT_EQ(PixelAt(Block.RenderOffscreen(), 50, 50), 0x00FFFF);
  Block.ShowGrid = true;
  Block.DesignMode = false;
  EXPECT_EQ(PixelAt(Block.RenderOffscreen(), 100, 5), White);
}

TEST_F(WindowTest, PixelFormatReducesTheColourDepth) {
  TGraph* E = AddRect(20, 100, 80, 80);
  E->SetPropText(PropRGBFill, QStringLiteral("3381759"));  // 0x3399FF, an orange
  const struct {
    int Format;
    bool Kept;
  } Cases[] = {{0, true}, {1, false}, {4, false}, {6, true}, {7, true}};
  for (const auto& C : Cases) {
    Block.PixelFormat = C.Format;
    const TColorRef Pixel = PixelAt(Block.RenderOffscreen(), 50, 50);
    EXPECT_EQ(Pixel == 0x3399FF, C.Kept) << C.Format;
  }
  Block.PixelFormat = 1;
  const TColorRef Mono = PixelAt(Block.RenderOffscreen(), 50, 50);
  EXPECT_TRUE(Mono == Black || Mono == White);
}

TEST(WindowCreationTest, ANewWindowReadsItsSearchPathsAgain) {
  QTemporaryDir Config;
  // XDG_CONFIG_HOME is pointed at a temporary folder, so the settings are written there; the old
  // value is restored afterwards.
  const QByteArray OldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
  Settings(QString::fromLatin1(ZolSearchPathKey))
      .WriteString(QStringLiteral("Search Paths"), QStringLiteral("Path 1"), QStringLiteral("/srv/bilder"));
  // The in-memory list is set to something else first, so the check proves that the new window
  // read the stored entry.
  SetSearchPaths({QStringLiteral("/alt")});
  {
    // Constructing the window is what reloads the paths; the window is destroyed at the end of
    // this scope.
    TForm1 Block;
    EXPECT_EQ(SearchPaths(), QStringList({"/srv/bilder"}));
  }
  qputenv("XDG_CONFIG_HOME", OldConfig);
  // Clears the list, so later tests start without search paths.
  SetSearchPaths({});
}

// --- size, state, activation, timer -----------------------------------------------------------

TEST_F(WindowTest, ResizeStoresTheClientSizeRunsOutputsAndFillsTheDialogsFields) {
  // The fake design host records the size fields that the window fills in.
  TFakeDesignHost Dialog(Block);
  Block.DesignMode = true;
  TKeyProbe* Probe = AddProbe();
  const int Paints = Block.RepaintCount();
  Block.Window()->resize(300, 250);
  // The new size reaches the client asynchronously, hence the wait and the extra event processing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Block.ClientSize() == QSize(300, 250); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(Block.Variables[VariableTable::ClientWidth], 300);
  EXPECT_EQ(Block.Variables[VariableTable::ClientHeight], 250);
  // The resize runs at least one output pass over the controls, and the window repaints once after
  // the pass.
  EXPECT_GE(Probe->Outputs, 1);
  EXPECT_EQ(Probe->OutputsWithRepaint, 0) << "one repaint follows the pass, not one per control";
  EXPECT_TRUE(Block.RepaintFromOutput);
  EXPECT_GT(Block.RepaintCount(), Paints);
  EXPECT_EQ(Dialog.SizeFields, QSize(300, 250));
}

TEST_F(WindowTest, SizeMessageGrowsThenShrinksAndUpdatesTheControlThatAsked) {
  TKeyProbe* Button = AddProbe();
  TKeyProbe* Other = AddProbe();  // sees the output passes of the resize only
  const QSize Start = Block.ClientSize();
  // The control asks through its owner; 1100 adds 100 pixels of height.
  Button->Owner()->PostSizeChange(Button, 1100);  // as an operator control asks its window
  ASSERT_TRUE(QTest::qWaitFor([&] { return Block.ClientSize().height() == Start.height() + 100; }));
  EXPECT_TRUE(Block.WindowExpanded);
  // Only the control that asked gets an extra output pass, one for each size change.
  EXPECT_EQ(Button->Outputs - Other->Outputs, 1);

  // The same value again shrinks the window back to its start height.
  Block.PostSizeChange(Button, 1100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Block.ClientSize().height() == Start.height(); }));
  EXPECT_FALSE(Block.WindowExpanded);
  EXPECT_EQ(Button->Outputs - Other->Outputs, 2);

  Block.PostSizeChange(Button, 2040);  // above 2000: the width
  ASSERT_TRUE(QTest::qWaitFor([&] { return Block.ClientSize().width() == Start.width() + 40; }));
  EXPECT_EQ(Block.ClientSize().height(), Start.height());
}

TEST_F(WindowTest, SizeMessageAlsoResizesAWindowOfFixedSize) {
  TKeyProbe* Button = AddProbe();
  // With minimum and maximum size equal the change must still apply, and afterwards the window's
  // size is still fixed.
  Block.Window()->setFixedSize(Block.Window()->size());
  const int Width = Block.ClientSize().width();
  Block.PostSizeChange(Button, 2030);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Block.ClientSize().width() == Width + 30; }));
  EXPECT_EQ(Block.Window()->minimumSize(), Block.Window()->maximumSize());
}

TEST_F(WindowTest, SizeMessageOfADeletedControlOnlyResizes) {
  TKeyProbe* Button = AddProbe();
  const int Height = Block.ClientSize().height();
  Block.PostSizeChange(Button, 1050);
  // The control is removed before the posted message is handled; the message must still resize the
  // window.
  Block.Elements.clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Block.ClientSize().height() == Height + 50; }));
}

TEST_F(WindowTest, MinimizeIsRefusedWithABeepInDesignModeOnly) {
  // The recorder collects beeps and message boxes so the test can count them.
  TBoxRecorder Boxes;
  // The minimize command of the window's frame, as the desktop sends it.
  QWindow* Frame = Block.Window()->windowHandle();
  Block.DesignMode = true;
  // In design mode the request is refused with one beep; in run mode it minimizes, and the beep
  // count stays at 1.
  Frame->showMinimized();
  QCoreApplication::processEvents();
  EXPECT_EQ(Boxes.Beeps, 1);
  EXPECT_FALSE(Block.IsWindowMinimized());

  Block.DesignMode = false;
  Frame->showMinimized();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Block.IsWindowMinimized());
  EXPECT_EQ(Boxes.Beeps, 1);
}

TEST_F(WindowTest, ActiveSignalWritesFiveWhileActiveAndZeroAfter) {
  Block.ActiveSignal = true;
  Block.ActiveSignalOutput = 3;
  // Output 3 is Output1 + 2; it holds 5 while the window is active and 0 after deactivation.
  Block.FormActivate();
  EXPECT_EQ(Block.Variables[VariableTable::Output1 + 2], 5);
  Block.FormDeactivate();
  EXPECT_EQ(Block.Variables[VariableTable::Output1 + 2], 0);

  // An output number without an entry writes nothing.
  Block.ActiveSignalOutput = 0;
  // A copy of all variables; entries 1 to Count are compared afterwards to show that none changed.
  const VariableTable Before = Block.Variables;
  Block.FormActivate();
  for (int I = 1; I <= VariableTable::Count; ++I) EXPECT_EQ(Block.Variables[I], Before[I]) << I;

  // With the signal off, activation leaves output 4 at 0.
  Block.ActiveSignal = false;
  Block.ActiveSignalOutput = 4;
  Block.FormActivate();
  EXPECT_EQ(Block.Variables[VariableTable::Output1 + 3], 0);
}

TEST_F(WindowTest, PauseTimerSetsPauseReadyAfterHalfASecond) {
  // PauseReady is set beforehand, so the test sees StartPause clear it.
  Block.PauseReady = true;
  QElapsedTimer Clock;
  Clock.start();
  TElementOwner& Window = Block;  // what an operator control sees of it
  Window.StartPause();
  EXPECT_FALSE(Window.IsPauseReady());
  // Waits up to 3 seconds; the flag must not return before about 450 ms, which is half a second
  // with some allowance for timer precision.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window.IsPauseReady(); }, 3000));
  EXPECT_GE(Clock.elapsed(), 450);
}

// --- menus ------------------------------------------------------------------------------------

TEST_F(WindowTest, RightClickInDesignModeOpensThePopupWhoseEntriesReachTheDialog) {
  TFakeDesignHost Dialog(Block);
  // The popup holds three entries, a separator and a last entry that opens all three views.
  QMenu* Popup = Block.PopupMenu();
  QStringList Texts;
  for (QAction* A : Popup->actions()) Texts << (A->isSeparator() ? QStringLiteral("-") : A->text());
  EXPECT_EQ(Texts,
            QStringList({"Konfigurierungsdialog", "Elementfenster", "I/O-Kontrollfenster", "-", "Alle anzeigen"}));

  // A right click in run mode leaves the popup hidden.
  Press(30, 30, Qt::NoModifier, Qt::RightButton);
  Release(30, 30, Qt::NoModifier, Qt::RightButton);
  EXPECT_FALSE(Popup->isVisible());  // not in run mode
  Block.DesignMode = true;
  // In design mode the popup opens on the press, before the release.
  Press(30, 30, Qt::NoModifier, Qt::RightButton);
  EXPECT_TRUE(Popup->isVisible());
  Popup->close();
  Release(30, 30, Qt::NoModifier, Qt::RightButton);
  // The last entry shows the dialog, the palette and the I/O window in that order; the second
  // entry shows the palette alone.
  Popup->actions().back()->trigger();
  EXPECT_EQ(Dialog.Shown, QStringList({"dialog", "palette", "io"}));
  Popup->actions().at(1)->trigger();
  EXPECT_EQ(Dialog.Shown.back(), "palette");
}

TEST_F(WindowTest, HelpMenuTakesRoomAboveTheClientArea) {
  const QSize Outer = Block.Window()->size();
  const QSize Client = Block.ClientSize();
  EXPECT_FALSE(Block.HelpMenuVisible());
  Block.SetHelpMenuVisible(true);
  EXPECT_TRUE(Block.HelpMenuVisible());
  // The window keeps its outer size, and the menu bar's height comes out of the client area, whose
  // top moves down by exactly the height it lost.
  EXPECT_EQ(Block.Window()->size(), Outer);
  EXPECT_LT(Block.ClientSize().height(), Client.height());
  EXPECT_EQ(Block.ClientArea()->geometry().top(), Client.height() - Block.ClientSize().height());
  Block.SetHelpMenuVisible(false);
  EXPECT_EQ(Block.ClientSize(), Client);
}

class HelpMenuTest : public WindowFixture {
 protected:
  // The arguments of the one launch a click on "Hilfe" made.
  QStringList Launched(const QString& Setting) {
    // Earlier launches are cleared so exactly one is expected from this click; any other count
    // returns a one-entry list that names the count, so the comparison fails visibly.
    Block.HelpFile = Setting;
    Launches.Commands.clear();
    Block.Hilfe1Click();
    if (Launches.Commands.size() != 1) return {QStringLiteral("launches: %1").arg(Launches.Commands.size())};
    // Every help file is opened through the program named viewer.
    EXPECT_EQ(Launches.Commands[0].Program, "viewer");
    return Launches.Commands[0].Arguments;
  }
  // Relative help file names are resolved in the program folder.
  QString InProgramFolder(const char* Name) { return ProgramFolder() + QLatin1Char('/') + QString::fromLatin1(Name); }
  TLaunchRecorder Launches;
};

TEST_F(HelpMenuTest, EachKindOfHelpFileOpensWithItsTopic) {
  // A topic after '#' is passed as -mapid with that topic, before the file name.
  EXPECT_EQ(Launched(QStringLiteral("x.chm#12")), QStringList({"-mapid", "12", InProgramFolder("x.chm")}));
  EXPECT_EQ(Launches.Mimes.back(), "application/vnd.ms-htmlhelp");
  EXPECT_EQ(Launched(QStringLiteral("x.chm")), QStringList({InProgramFolder("x.chm")}));
  // An .hlp file without a topic, its extension compared without regard to case, opens at
  // HAUPT_INDEX.
  EXPECT_EQ(Launched(QStringLiteral("Hilfe.HLP")),
            QStringList({"-mapid", "HAUPT_INDEX", InProgramFolder("Hilfe.HLP")}));
  EXPECT_EQ(Launched(QStringLiteral("a.hlp#7")), QStringList({"-mapid", "7", InProgramFolder("a.hlp")}));
  EXPECT_EQ(Launched(QStringLiteral("index.html")), QStringList({InProgramFolder("index.html")}));
  EXPECT_EQ(Launches.Mimes.back(), "text/html");
  // Extensions other than the help and HTML ones open with the plain-text type.
  EXPECT_EQ(Launched(QStringLiteral("liesmich.doc")), QStringList({InProgramFolder("liesmich.doc")}));
  EXPECT_EQ(Launches.Mimes.back(), "text/plain");
}

TEST_F(HelpMenuTest, AFileFoundKeepsItsPathAndDesignModeReadsTheDialogsField) {
  QTemporaryDir Folder;
  const QString Chm = Folder.filePath(QStringLiteral("panel.chm"));
  // An empty file is enough for the help file to be found.
  QFile(Chm).open(QIODevice::WriteOnly);
  TFakeDesignHost Dialog(Block);
  Block.DesignMode = true;
  // In design mode the dialog's field is used and the HelpFile setting is ignored; the path of the
  // existing file is kept instead of being placed in the program folder.
  Dialog.HelpField = Chm + QStringLiteral("#3");
  EXPECT_EQ(Launched(QStringLiteral("ignored.htm")), QStringList({"-mapid", "3", Chm}));
}

TEST_F(HelpMenuTest, ANonIntegerTopicIsReportedAndOpensNothing) {
  TBoxRecorder Boxes;
  // The topic must be an integer; the message quotes it, and nothing is launched.
  Block.HelpFile = QStringLiteral("x.chm#zwölf");
  Block.Hilfe1Click();
  EXPECT_TRUE(Launches.Commands.empty());
  EXPECT_EQ(Boxes.Texts, QStringList({"'zwölf' ist kein gültiger Integerwert"}));
}

TEST_F(HelpMenuTest, MissingViewersAreReportedExceptForTextFiles) {
  TBoxRecorder Boxes;
  // Associated = false makes the recorder report that no file type has a viewer.
  Launches.Associated = false;
  for (const char* Setting : {"x.chm#12", "x.htm", "x.hlp", "x.txt"}) {
    Block.HelpFile = QString::fromLatin1(Setting);
    Block.Hilfe1Click();
  }
  // CHM, HTML and HLP files each report their own message, the HLP one with the full path; the
  // .txt file gives no message.
  EXPECT_EQ(Boxes.Texts, QStringList({"Anzeigeprogramm für CHM-Dateien nicht gefunden!", "HTML-Browser nicht gefunden!",
                                      "Anzeigeprogramm Datei " + InProgramFolder("x.hlp") + " nicht gefunden!"}));
  EXPECT_TRUE(Launches.Commands.empty());
}

}  // namespace
}  // namespace zol

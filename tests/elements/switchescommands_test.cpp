// BUTTON: momentary values, the size toggle and the commands of negative output numbers;
// DLGBUTTON: the picture and text viewers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "zol/plugin.h"

#include "elements/fileaccess.h"
#include "elements/plots.h"
#include "elements/switches.h"
#include "elements/tables.h"
#include "platform/launchers.h"
#include "support/auxdialogs.h"
#include "switchestestkit.h"

namespace zol {

// The host's main window as the commands look for it: title with "PALOR", class "TMainForm".
class TMainForm : public QWidget {
  Q_OBJECT
 public:
  // The host lookup matches this title. The later test renames it to "Anlage" to show that a
  // TMainForm whose title lacks "PALOR" is no longer found.
  TMainForm() { setWindowTitle(QStringLiteral("PALOR - Anlage.sys")); }
};

namespace {

// A recording that command buttons reach (keyword YTPLOT, XYPLOT or MSGLIST).
class TFakeRecording : public TGraph, public TRecordingCommands {
 public:
  // The type passed here sets the keyword (YTPLOT, XYPLOT or MSGLIST), and that keyword decides
  // which recording command finds this element.
  TFakeRecording(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Type)
      : TGraph(Owner, Variables, Type) {}
  // A null Source means the recording holds its own data. Once a test sets Source, print commands
  // are handed on to that element instead, as the -11 case shows with Near passing to Far.
  TGraph* SharedRecordingSource() override { return Source; }
  // The tests count these calls to see which recording a command reached.
  void SaveRecording() override { ++Saved; }
  void PrintRecording() override { ++Printed; }
  TGraph* Source = nullptr;
  int Saved = 0;
  int Printed = 0;
};

// These types carry only a keyword and no own properties, which is enough for the button's search
// by keyword.
const TTypeInfo YTPlotType{.Keyword = "YTPLOT", .Own = {}};
const TTypeInfo XYPlotType{.Keyword = "XYPLOT", .Own = {}};
const TTypeInfo MsgListType{.Keyword = "MSGLIST", .Own = {}};
const TTypeInfo EditType{.Keyword = "EDIT", .Own = {}};

// An edit field a take-over button commits.
class TFakeEdit : public TGraph, public TTakeOverField {
 public:
  // Mode is what the take-over button compares against: a button with output -150 commits only the
  // edits whose mode is 150.
  TFakeEdit(TElementOwner* Owner, VariableTable* Variables, int Mode)
      : TGraph(Owner, Variables, EditType), Mode(Mode) {}
  int TakeOverMode() const override { return Mode; }
  void TakeOverEnteredText() override { ++Committed; }
  int Mode;
  int Committed = 0;
};

class ButtonTest : public testing::Test {
 protected:
  // Every test runs with file version 435 set before any element is added.
  void SetUp() override { SetFileVersion(435); }
  // A button at (40, 25, 120, 50) with output number Output.
  TButtonGraph& AddButton(const char* Output, const char* Caption = "Caption") {
    // The press point (60, 40) used throughout lies inside this rectangle.
    auto& Button = Window.Add<TButtonGraph>();
    // The output number is stored as text. Positive numbers name outputs; negative ones select
    // commands.
    Button.SetPropText(PropLType, QString::fromLatin1(Output));
    SetProp(Button, "Caption", QString::fromUtf8(Caption));
    return Button;
  }
  // Runs the events this press posted (button-up, help).
  static void RunPosted() { QCoreApplication::processEvents(); }

  TSwitchWindow Window;
  // This counts beeps made while the fixture lives, so a test can check that none happened.
  TBeepCounter Beeps;
};

// OnValue 5 is written to output 3 on press and kept through a step pass. It is reset to 0 even
// when the mouse is let go outside the button, and no beep is made.
TEST_F(ButtonTest, MomentaryValueWhileHeldAlsoWhenReleasedOutside) {
  auto& Button = AddButton("3");
  SetProp(Button, "OnValue", QStringLiteral("5.0"));
  Window.Press(60, 40);
  EXPECT_TRUE(Button.State());
  EXPECT_EQ(Window.Out(3), 5);
  Button.UpdateOutput();  // the step's pass while held
  EXPECT_EQ(Window.Out(3), 5);
  Window.Release(200, 200);  // outside the button
  EXPECT_FALSE(Button.State());
  EXPECT_EQ(Window.Out(3), 0);
  EXPECT_EQ(Beeps.Beeps, 0);
}

// Repaints counts window repaints. A press and a release each add one, but the step's output pass
// adds none while RepaintFromOutput is false.
TEST_F(ButtonTest, AnOperatorActionRepaintsAtOnceTheStepPassDoesNot) {
  auto& Button = AddButton("1");
  Window.Press(60, 40);
  EXPECT_EQ(Window.Repaints, 1);
  Window.RepaintFromOutput = false;  // as during the step's output pass
  Button.UpdateOutput();
  EXPECT_EQ(Window.Repaints, 1);
  Window.RepaintFromOutput = true;
  Window.Release(60, 40);
  EXPECT_EQ(Window.Repaints, 2);
}

// Output 1100 is the size toggle. It records the size change, puts the button up at once and
// leaves outputs untouched, both in and out of design mode.
TEST_F(ButtonTest, SizeToggleReleasesAndPostsTheSizeMessage) {
  for (const bool Design : {false, true}) {
    TSwitchWindow W;
    W.Design = Design;
    auto& Button = W.Add<TButtonGraph>();
    Button.SetPropText(PropLType, QStringLiteral("1100"));
    // Output 1 is preset to 7 so that any write by the toggle would show.
    W.Table[VariableTable::Output1] = 7;
    W.Press(60, 40);
    EXPECT_FALSE(Button.State());  // up again before the window changes its size
    EXPECT_EQ(W.SizeChanges, std::vector<int>{1100});
    EXPECT_EQ(W.Out(1), 7);  // writes nothing
    RunPosted();
    // Outside design mode the window also sees a button release.
    EXPECT_EQ(W.Forwarded.size(), Design ? 0u : 1u);
    // A release after the automatic one adds no second size change.
    W.Release(60, 40);
    EXPECT_EQ(W.SizeChanges.size(), 1u);
  }
  // Output 1000 is an ordinary output: the button stays down and no size change is recorded.
  auto& Exactly1000 = AddButton("1000");
  Window.Press(60, 40);
  EXPECT_TRUE(Exactly1000.State());
  EXPECT_TRUE(Window.SizeChanges.empty());
}

// Outputs -1 to -5 send host commands 1 to 5, and -6 sends quit. While running, -6 sends command 3
// first and then quit.
TEST_F(ButtonTest, HostCommandsGoToTheHostsMainWindowOncePerPress) {
  const struct {
    const char* Output;
    bool Running;
    std::vector<int> Events;
  } Cases[] = {
      {"-1", false, {ZOL_HOST_EVENT_COMMAND_1}},
      {"-2", false, {ZOL_HOST_EVENT_COMMAND_2}},
      {"-3", false, {ZOL_HOST_EVENT_COMMAND_3}},
      {"-4", false, {ZOL_HOST_EVENT_COMMAND_4}},
      {"-5", false, {ZOL_HOST_EVENT_COMMAND_5}},
      {"-6", false, {ZOL_HOST_EVENT_QUIT}},
      {"-6", true, {ZOL_HOST_EVENT_COMMAND_3, ZOL_HOST_EVENT_QUIT}},
  };
  // The host window must live through the whole loop, since the commands look it up on each press.
  TMainForm Host;
  for (const auto& C : Cases) {
    TSwitchWindow W;
    W.Running = C.Running;
    auto& Button = W.Add<TButtonGraph>();
    Button.SetPropText(PropLType, QString::fromLatin1(C.Output));
    W.Press(60, 40);
    Button.UpdateOutput();  // the step passes while the button is held
    Button.UpdateOutput();
    // CommandDone is what keeps the two step passes above from sending the command again while the
    // button is held.
    EXPECT_TRUE(Button.CommandDone);
    EXPECT_EQ(W.HostCommands, C.Events) << C.Output;
    W.Release(60, 40);
    W.Press(60, 40);  // the next press runs it again
    // For example, "-6" while running gives 2 * 2 - 0 = 4 events after two presses. "-4" gives 2 *
    // 1 - 1 = 1, because its pause does not repeat yet.
    EXPECT_EQ(W.HostCommands.size(), 2 * C.Events.size() - (QLatin1String(C.Output) == QLatin1String("-4") ? 1 : 0))
        << C.Output << ": a pause again only after its timer ran out";
  }
}

TEST_F(ButtonTest, CommandsNeedTheHostWindowAndRunOnlyOutsideDesignMode) {
  auto& Button = AddButton("-1");
  // No TMainForm exists yet, so the press sends nothing.
  Window.Press(60, 40);  // no host window
  EXPECT_TRUE(Window.HostCommands.empty());
  Window.Release(60, 40);
  TMainForm Host;
  Window.Design = true;
  Window.Press(60, 40);
  EXPECT_TRUE(Window.HostCommands.empty());
  // In design mode the command is not even marked done.
  EXPECT_FALSE(Button.CommandDone);
  Window.Release(60, 40);
  Window.Design = false;
  Window.Press(60, 40);
  EXPECT_EQ(Window.HostCommands.size(), 1u);
  // A window named otherwise is not the host's.
  TSwitchWindow Other;
  // This window has the right title but the wrong class, while the real TMainForm is renamed
  // below, so neither matches the lookup.
  QWidget NotHost;
  NotHost.setWindowTitle(QStringLiteral("PALOR"));
  Host.setWindowTitle(QStringLiteral("Anlage"));
  auto& Again = Other.Add<TButtonGraph>();
  Again.SetPropText(PropLType, QStringLiteral("-2"));
  Other.Press(60, 40);
  EXPECT_TRUE(Other.HostCommands.empty());
}

// Output -8 puts the window's picture on the clipboard at its own size and colours.
TEST_F(ButtonTest, CopyTheWindowToTheClipboard) {
  TMainForm Host;
  Window.Picture = QImage(30, 20, QImage::Format_RGB32);
  Window.Picture.fill(Qt::blue);
  // Clearing first keeps a stale clipboard image from passing the checks.
  QGuiApplication::clipboard()->clear();
  AddButton("-8");
  Window.Press(60, 40);
  const QImage Copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(Copied.size(), QSize(30, 20));
  EXPECT_EQ(Copied.pixelColor(5, 5), QColor(Qt::blue));
}

// Output -7 opens a print dialog and prints the window's picture on a single page.
TEST_F(ButtonTest, PrintTheWindowOnOnePage) {
  TMainForm Host;
  QTemporaryDir Dir;
  const QString Pdf = Dir.filePath(QStringLiteral("fenster.pdf"));
  Window.Picture = QImage(30, 20, QImage::Format_RGB32);
  Window.Picture.fill(Qt::red);
  auto& Button = AddButton("-7");
  bool Asked = false;
  // Press does not return while the modal dialog runs. This zero-delay timer fires inside the
  // dialog's event loop and answers it. If no print dialog is active, Asked stays false.
  QTimer::singleShot(0, [&] {
    auto* Dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!Dialog) return;
    Asked = true;
    // Released and repainted before the dialog shows.
    EXPECT_FALSE(Button.State());
    // Printing goes to a PDF in the temporary folder so that the page can be inspected.
    Dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    Dialog->printer()->setOutputFileName(Pdf);
    Dialog->done(QDialog::Accepted);
  });
  Window.Press(60, 40);
  EXPECT_TRUE(Asked);
  EXPECT_EQ(Window.Repaints, 3);  // release and repaint (2), then the command's repaint
  QFile File(Pdf);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QByteArray Bytes = File.readAll();
  // Each pattern needs a newline, CR or space right after "/Type /Page", so "/Type /Pages" is not
  // counted.
  EXPECT_EQ(Bytes.count("/Type /Page\n") + Bytes.count("/Type /Page\r") + Bytes.count("/Type /Page "), 1);
  EXPECT_TRUE(Bytes.contains("/Width 30")) << "the window's picture at its own size";
  EXPECT_TRUE(Bytes.contains("/Height 20"));

  // Cancelled: nothing is printed.
  QFile::remove(Pdf);
  // The button must be released before it can be pressed again for the cancelled case.
  Window.Release(60, 40);
  QTimer::singleShot(0, [] {
    if (auto* Dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) Dialog->reject();
  });
  Window.Press(60, 40);
  // After a rejected dialog no file is written.
  EXPECT_FALSE(QFile::exists(Pdf));
}

// Commands search backward from the button for the nearest element of the right keyword. -10 saves
// the nearest YTPLOT, -13 prints the XYPLOT, and -11 prints via the shared source. -14 looks for a
// message list, but the only one lies after the button.
TEST_F(ButtonTest, RecordingCommandsFindTheNearestTargetBeforeTheButton) {
  TMainForm Host;
  // Adoption order is element order. Near comes after Far, so it is the closer one to the button.
  auto& Far =
      static_cast<TFakeRecording&>(Window.Adopt(std::make_unique<TFakeRecording>(&Window, &Window.Table, YTPlotType)));
  auto& Near =
      static_cast<TFakeRecording&>(Window.Adopt(std::make_unique<TFakeRecording>(&Window, &Window.Table, YTPlotType)));
  auto& Xy =
      static_cast<TFakeRecording&>(Window.Adopt(std::make_unique<TFakeRecording>(&Window, &Window.Table, XYPlotType)));
  auto& Button = AddButton("-10");
  auto& After =
      static_cast<TFakeRecording&>(Window.Adopt(std::make_unique<TFakeRecording>(&Window, &Window.Table, MsgListType)));
  Window.Press(60, 40);
  EXPECT_EQ(Near.Saved, 1);
  EXPECT_EQ(Far.Saved, 0);
  RunPosted();
  EXPECT_EQ(Window.Forwarded.size(), 1u) << "then the button-up";
  EXPECT_FALSE(Button.State());

  // The same button is reused with a new command by rewriting its output text.
  Button.SetPropText(PropLType, QStringLiteral("-13"));
  Window.Press(60, 40);
  EXPECT_EQ(Xy.Printed, 1);
  Window.Release(60, 40);

  // A recording that shows an earlier one's data hands the command on.
  Near.Source = &Far;
  Button.SetPropText(PropLType, QStringLiteral("-11"));
  Window.Press(60, 40);
  EXPECT_EQ(Far.Printed, 1);
  EXPECT_EQ(Near.Printed, 0);
  Window.Release(60, 40);

  // A message list after the button is no target: only the button-up.
  RunPosted();
  // Earlier button-ups are cleared so that the count covers only the -14 press.
  Window.Forwarded.clear();
  Button.SetPropText(PropLType, QStringLiteral("-14"));
  Window.Press(60, 40);
  RunPosted();
  EXPECT_EQ(After.Saved, 0);
  EXPECT_EQ(Window.Forwarded.size(), 1u);
}

// The real YT and XY plots and the message list receive -11, -13 and -15. Both job factories
// return null, which counts as a cancelled job.
TEST_F(ButtonTest, PrintCommandsReachRealPlotsAndMessageLists) {
  TMainForm Host;
  int PlotJobs = 0, ListJobs = 0;
  // The previous dialogs are kept so they can be restored at the end.
  const TPlotDialogs PreviousPlot = SetPlotDialogs({.ChooseSaveFile = {}, .StartPrintJob = [&](QWidget*) {
                                                      ++PlotJobs;
                                                      return std::unique_ptr<QPagedPaintDevice>();  // cancelled
                                                    }});
  const TPrinterRequest PreviousList = SetMsgListPrinterRequest([&](bool AskUser, QWidget*) {
    // Only requests that ask the user are counted.
    ListJobs += AskUser ? 1 : 0;
    return std::unique_ptr<QPrinter>();
  });
  Window.Add<TYTPlotGraph>();
  Window.Add<TXYPlotGraph>();
  Window.Add<TMsgListGraph>();
  auto& Button = AddButton("-11");
  const struct {
    const char* Output;
    int PlotJobs, ListJobs;
  } Cases[] = {{"-11", 1, 0}, {"-13", 2, 0}, {"-15", 2, 1}};
  for (const auto& Case : Cases) {
    Button.SetPropText(PropLType, QString::fromLatin1(Case.Output));
    Window.Press(60, 40);
    Window.Release(60, 40);
    RunPosted();
    EXPECT_EQ(PlotJobs, Case.PlotJobs) << Case.Output;
    EXPECT_EQ(ListJobs, Case.ListJobs) << Case.Output;
  }
  SetPlotDialogs(PreviousPlot);
  SetMsgListPrinterRequest(PreviousList);
}

// Unlike recording commands, take-over reaches matching edits both before and after the button, A
// and C alike, and skips mode 151.
TEST_F(ButtonTest, TakeOverCommitsExactlyTheEditsOfItsMode) {
  auto& A = static_cast<TFakeEdit&>(Window.Adopt(std::make_unique<TFakeEdit>(&Window, &Window.Table, 150)));
  auto& B = static_cast<TFakeEdit&>(Window.Adopt(std::make_unique<TFakeEdit>(&Window, &Window.Table, 151)));
  AddButton("-150");
  auto& C = static_cast<TFakeEdit&>(Window.Adopt(std::make_unique<TFakeEdit>(&Window, &Window.Table, 150)));
  Window.Press(60, 40);  // no host window needed
  EXPECT_EQ(A.Committed, 1);
  EXPECT_EQ(B.Committed, 0);
  EXPECT_EQ(C.Committed, 1);
}

// The caption text after "#" is the command line. Quotes group "mein text.txt" into one argument,
// and ";" splits nothing, so "-x;rm" stays a single argument.
TEST_F(ButtonTest, StartAProgramWithAnArgumentList) {
  TMainForm Host;
  std::vector<TLaunchCommand> Started;
  const TProcessStarter Old = SetProcessStarter([&](const TLaunchCommand& C) {
    Started.push_back(C);
    return false;  // a failure to start is ignored
  });
  AddButton("-16", "Editor#/usr/bin/editor \"mein text.txt\" -x;rm");
  Window.Press(60, 40);
  // The starter is restored before the assertions, so a failed ASSERT cannot leave the fake in
  // place.
  SetProcessStarter(Old);
  ASSERT_EQ(Started.size(), 1u);
  EXPECT_EQ(Started[0].Program, QStringLiteral("/usr/bin/editor"));
  EXPECT_EQ(Started[0].Arguments, (QStringList{QStringLiteral("mein text.txt"), QStringLiteral("-x;rm")}));
}

// Output -99 posts help together with the button-up. Neither happens until the posted events are
// run.
TEST_F(ButtonTest, HelpIsPostedWithTheButtonUp) {
  AddButton("-99");
  Window.Press(60, 40);
  EXPECT_EQ(Window.HelpShown, 0);
  RunPosted();
  EXPECT_EQ(Window.HelpShown, 1);
  EXPECT_EQ(Window.Forwarded.size(), 1u);
}

// Unassigned negative numbers, from just past the used range to very large ones, send no command,
// post no button-up and write no output.
TEST_F(ButtonTest, UnassignedCommandsDoNothing) {
  TMainForm Host;
  for (const char* Output : {"-17", "-50", "-98", "-200", "-30000"}) {
    TSwitchWindow W;
    auto& Button = W.Add<TButtonGraph>();
    Button.SetPropText(PropLType, QString::fromLatin1(Output));
    W.Table[VariableTable::Output1] = 3;
    W.Press(60, 40);
    RunPosted();
    EXPECT_TRUE(W.HostCommands.empty()) << Output;
    EXPECT_TRUE(W.Forwarded.empty()) << Output;
    EXPECT_EQ(W.Out(1), 3) << Output;
  }
}

// --- DLGBUTTON ---------------------------------------------------------------------------------

class DlgButtonTest : public testing::Test {
 protected:
  // The message box is replaced so that texts and flags are recorded and IDOK is returned at once,
  // with no dialog blocking the test.
  void SetUp() override {
    SetFileVersion(435);
    OldBox = SetMessageBoxHandler([this](const QString& Text, const QString&, unsigned Flags) {
      Messages << Text;
      LastFlags = Flags;
      return static_cast<int>(IDOK);
    });
  }
  // The previous handler is restored after each test.
  void TearDown() override { SetMessageBoxHandler(OldBox); }
  TDlgButtonGraph& AddDisplay(const QString& File) {
    auto& Button = Window.Add<TDlgButtonGraph>();
    SetProp(Button, "DisplayedFile", File);
    return Button;
  }

  TSwitchWindow Window;
  // Each test's files live here and are removed with the fixture.
  QTemporaryDir Dir;
  QStringList Messages;
  unsigned LastFlags = 0;
  TMessageBoxHandler OldBox;
};

TEST_F(DlgButtonTest, ShowsATextFile) {
  // The upper-case ".TXT" extension still selects the text viewer.
  const QString File = Dir.filePath(QStringLiteral("hinweis.TXT"));
  {
    QFile Out(File);
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
    // CRLF line ends are written so the check can show they are split off into two plain lines.
    Out.write("Zeile 1\r\nZeile 2\r\n");
  }
  auto& Button = AddDisplay(File);
  QStringList Shown;
  QString Caption;
  QTimer::singleShot(0, [&] {
    if (auto* Dialog = qobject_cast<TTXTShowDialog*>(QApplication::activeModalWidget())) {
      Shown = Dialog->Lines();
      Caption = Dialog->windowTitle();
      Dialog->accept();
    }
  });
  Window.Press(60, 40);
  EXPECT_EQ(Shown, (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}));
  EXPECT_EQ(Caption, File);
  EXPECT_FALSE(Button.State());
  EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(DlgButtonTest, ShowsAPictureAtItsSize) {
  const QString File = Dir.filePath(QStringLiteral("anlage.bmp"));
  // The picture is 64 x 48 in one colour. The second colour goes to the corner pixel and is the
  // same here.
  ASSERT_TRUE(WritePicture(File, 64, 48, QColor(0, 128, 0), QColor(0, 128, 0)));
  AddDisplay(File);
  QSize Client;
  QTimer::singleShot(0, [&] {
    if (auto* Dialog = qobject_cast<TBMPShowDialog*>(QApplication::activeModalWidget())) {
      Client = Dialog->size();
      Dialog->accept();
    }
  });
  Window.Press(60, 40);
  // The dialog is the picture's size plus the height of its panel.
  EXPECT_EQ(Client, QSize(64, 48 + TBMPShowDialog::PanelHeight));
  EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(DlgButtonTest, OtherFilesAreReportedWithTheResolvedName) {
  const QString Doc = Dir.filePath(QStringLiteral("bericht.doc"));
  {
    QFile Out(Doc);
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
    Out.write("x");
  }
  const QStringList OldPaths = SearchPaths();
  // Only the temporary folder is searched, so the Windows path resolves to the file there with the
  // same name.
  SetSearchPaths({Dir.path()});
  auto& Button = AddDisplay(QStringLiteral("C:\\Daten\\bericht.doc"));
  Window.Press(60, 40);
  // Search paths are restored before the assertions can stop the test.
  SetSearchPaths(OldPaths);
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_EQ(Messages[0], QStringLiteral("Datei ") + Doc + QStringLiteral(" kann nicht angezeigt werden!"));
  EXPECT_EQ(Button.PropText(PropOf(Button, "DisplayedFile")), Doc) << "the property keeps the name found";
  // The message is shown with the information icon.
  EXPECT_TRUE(LastFlags & MB_ICONINFORMATION);

  // Not found anywhere: the program folder's file of that name.
  Messages.clear();
  auto& Missing = AddDisplay(QStringLiteral("fehlt.txt"));
  // Moving this button to x 300 lets the press at (310, 40) reach it rather than the first display
  // button.
  SetProp(Missing, "x", QStringLiteral("300"));
  Window.Press(310, 40);
  ASSERT_EQ(Messages.size(), 1);
  // Only the ending is checked, since the program folder's path varies.
  EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("/fehlt.txt kann nicht angezeigt werden!")))
      << Messages[0].toStdString();
}

// The file does not exist, yet nothing is reported: design mode, step passes and simulation start
// never open the viewer.
TEST_F(DlgButtonTest, DesignModeAndTheStepsShowNothing) {
  const QString File = Dir.filePath(QStringLiteral("x.doc"));
  auto& Button = AddDisplay(File);
  Window.Design = true;
  Window.Press(60, 40);
  EXPECT_TRUE(Button.State());  // drawn pressed until released
  EXPECT_TRUE(Messages.isEmpty());
  Window.Release(60, 40);
  EXPECT_FALSE(Button.State());
  Window.Design = false;
  Button.UpdateOutput();
  Button.SimulationStart();
  EXPECT_TRUE(Messages.isEmpty());
}

}  // namespace
}  // namespace zol

#include "switchescommands_test.moc"

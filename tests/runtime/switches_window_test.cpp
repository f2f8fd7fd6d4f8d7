// Switches, buttons and keys on a real animation window: clicks and keys through the platform
// window, outputs read back through the host's step with packed arrays.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <array>
#include <vector>

#include "zol/plugin.h"

#include "elements/bmpswitches.h"
#include "elements/switches.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "platform/bmplibrary.h"
#include "runtime/packedextended.h"
#include "support/auxdialogs.h"
#include "windowtestkit.h"
#include "zolman/zolman.h"

namespace zol {

// The host's main window: records the command events it receives.
class TMainForm : public QWidget {
  Q_OBJECT
 public:
  TMainForm() { setWindowTitle(QStringLiteral("PALOR")); }
  // Command event types in the order they arrived; tests compare the whole vector and clear it
  // between clicks.
  std::vector<int> Received;

 protected:
  bool event(QEvent* Event) override {
    const int Type = Event->type();
    // Each event whose type lies between the first command and the quit request is recorded and
    // consumed by returning true; any other event goes on to QWidget, so the window still behaves
    // as a normal widget.
    if (Type >= ZOL_HOST_EVENT_COMMAND_1 && Type <= ZOL_HOST_EVENT_QUIT) {
      Received.push_back(Type);
      return true;
    }
    return QWidget::event(Event);
  }
};

namespace {

// Adds controls to the fixture's block and drives it the way the host does: clicks through Press
// and Release, steps through SimulateDLL with packed extended arrays.
class SwitchesWindowTest : public WindowFixture {
 protected:
  // An element of Keyword with its own properties set by grid name.
  TGraph* Add(const char* Keyword, std::initializer_list<std::pair<const char*, const char*>> Props) {
    TGraph* E = CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QString::fromLatin1(Keyword));
    for (const auto& [Name, Text] : Props) {
      // Output is not among the type's own properties, so it is written to the common PropLType
      // slot; every other name is looked up by Index.
      if (QLatin1String(Name) == QLatin1String("Output"))
        E->SetPropText(PropLType, QString::fromUtf8(Text));
      else
        E->SetPropText(Index(*E, Name), QString::fromUtf8(Text));
    }
    return E;
  }
  // Own properties come after the CommonPropCount common ones, so the third own property, for
  // example, has index CommonPropCount + 2; an unknown name fails the test and yields index 0.
  static int Index(const TGraph& E, const char* Name) {
    const auto& Own = E.TypeInfo().Own;
    for (std::size_t I = 0; I < Own.size(); ++I) {
      if (QLatin1String(Own[I].Name) == QLatin1String(Name)) return CommonPropCount + static_cast<int>(I);
    }
    ADD_FAILURE() << Name;
    return 0;
  }
  void Click(int X, int Y) {
    Press(X, Y);
    Release(X, Y);
  }
  // One host step; returns output K (1-based) as the host reads it.
  long double StepOutput(int K) {
    // Time is pre-incremented, so each step gets a new time 1, 2, 3 and so on; K - 1 turns the
    // 1-based output into the 0-based slot of the packed array.
    Block.SimulateDLL(++Time, Inputs.data(), Outputs.data());
    return ZOLReadExtended(Outputs.data(), K - 1);
  }

  // Zero-initialised, so every input the host passes reads as 0; there is one packed extended
  // value per signal.
  std::array<unsigned char, MaxSignals * PackedExtendedSize> Inputs{};
  std::array<unsigned char, MaxSignals * PackedExtendedSize> Outputs{};
  long double Time = 0;
};

// OnValue 2^3^2 is read back by the host as 64, that is (2^3)^2 worked from the left, and the
// click point (60, 40) lies on the switch.
TEST_F(SwitchesWindowTest, ASwitchOnOutputTwoGivesTheHostItsValue) {
  Block.NumOutputs = 2;
  Block.StaticContent = true;  // the steps themselves never repaint
  Add("SWITCH", {{"Output", "2"}, {"OnValue", "2^3^2"}});
  EXPECT_EQ(StepOutput(2), 0);
  const int Before = Block.RepaintCount();
  Click(60, 40);
  EXPECT_GT(Block.RepaintCount(), Before) << "a click repaints at once";
  const int AfterClick = Block.RepaintCount();
  EXPECT_EQ(StepOutput(2), 64);
  EXPECT_EQ(Block.RepaintCount(), AfterClick) << "the step's output pass repaints no control";
  // A second click turns the switch off again, and the output falls back to 0.
  Click(60, 40);
  EXPECT_EQ(StepOutput(2), 0);
}

TEST_F(SwitchesWindowTest, AGroupOfThreeLeavesExactlyOneOn) {
  Block.NumOutputs = 1;
  std::vector<TSwitchGraph*> Group;
  // Switches at x 10, 100 and 190, each 80 wide and in group 0; the x text is reused as OnValue,
  // so the output names the switch that is on.
  for (const char* X : {"10", "100", "190"}) {
    Group.push_back(static_cast<TSwitchGraph*>(Add("SWITCH", {{"x", X}, {"w", "80"}, {"Group", "0"}, {"OnValue", X}})));
  }
  // The clicks go to 1, 2, 0 and then 0 again; the last click on a switch that is already on must
  // leave it on and not switch the whole group off.
  for (const int Clicked : {1, 2, 0, 0}) {
    // The x of 20 + 90 * Clicked lies 10 pixels inside switch Clicked; for example 200 falls in
    // the third switch, which spans 190 to 270.
    Click(20 + 90 * Clicked, 40);
    int On = 0;
    for (TSwitchGraph* S : Group) On += S->State();
    EXPECT_EQ(On, 1);
    EXPECT_TRUE(Group[static_cast<std::size_t>(Clicked)]->State());
    // The output is that switch's OnValue, 10 + 90 * Clicked, for example 100 after a click on the
    // second switch.
    EXPECT_EQ(StepOutput(1), 10 + 90 * Clicked);
  }
}

TEST_F(SwitchesWindowTest, AWrongPasswordChangesNothing) {
  Block.NumOutputs = 1;
  auto* Switch = static_cast<TSwitchGraph*>(Add("SWITCH", {{"Password", "Geheim#Aus"}}));
  // Schedules the typing for the modal password prompt that the next click opens; the zero-delay
  // timer fires inside the prompt's own event loop.
  const auto Answer = [](const char* Typed) {
    QTimer::singleShot(0, [Typed] {
      // ASSERT_NE only leaves this lambda, so if no prompt is open nothing is typed.
      auto* Prompt = qobject_cast<TZOLPasswordDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(Prompt, nullptr);
      EXPECT_EQ(Prompt->Edit()->echoMode(), QLineEdit::Password);
      QTest::keyClicks(Prompt->Edit(), QString::fromLatin1(Typed));
      QTest::keyClick(Prompt->Edit(), Qt::Key_Return);
    });
  };
  Answer("geheim");  // the case counts
  // The part before '#' is asked for when switching on; a wrong answer leaves the switch off and
  // its output at 0.
  Click(60, 40);
  EXPECT_FALSE(Switch->State());
  EXPECT_EQ(StepOutput(1), 0);
  Answer("Geheim");
  Click(60, 40);
  EXPECT_TRUE(Switch->State());
  // Without an OnValue the switch gives 5 when on.
  EXPECT_EQ(StepOutput(1), 5);
  Answer("Geheim");  // switching off asks for the second part
  Click(60, 40);
  // The switch-on password alone does not switch it off.
  EXPECT_TRUE(Switch->State());
  Answer("Aus");
  Click(60, 40);
  EXPECT_FALSE(Switch->State());
}

TEST_F(SwitchesWindowTest, ASizeButtonTogglesTheWindowHeight) {
  // Output 1100 makes the button a size toggle of 100 pixels of height: the first click adds them,
  // the next one takes them away.
  auto* Button = static_cast<TButtonGraph*>(Add("BUTTON", {{"Output", "1100"}, {"Caption", "Mehr#Weniger"}}));
  const int Height = Block.Window()->height();
  Click(60, 40);
  // The resize is not done inside the click, so pending events are processed before the height is
  // read.
  QCoreApplication::processEvents();
  EXPECT_EQ(Block.Window()->height(), Height + 100);
  EXPECT_TRUE(Block.WindowExpanded);
  // The button springs back after each click instead of staying down.
  EXPECT_FALSE(Button->State());
  Click(60, 40);
  QCoreApplication::processEvents();
  EXPECT_EQ(Block.Window()->height(), Height);
  EXPECT_FALSE(Block.WindowExpanded);
}

TEST_F(SwitchesWindowTest, HostCommandsReachTheHostsMainWindow) {
  TMainForm Host;
  // Negative outputs are host commands: -1 sends the first command event, and -6, clicked while a
  // run is going, sends command 3 followed by the quit request.
  Add("BUTTON", {{"Output", "-1"}});
  Add("BUTTON", {{"Output", "-6"}, {"x", "140"}});
  Click(60, 40);
  EXPECT_EQ(Host.Received, std::vector<int>{ZOL_HOST_EVENT_COMMAND_1});
  Host.Received.clear();
  // A run is only needed for the second click; it is reset at the end so the fixture's block is
  // left stopped.
  Block.SimRunning = true;
  Click(150, 40);
  // The stop first, then the (posted) quit request.
  QCoreApplication::processEvents();
  EXPECT_EQ(Host.Received, (std::vector<int>{ZOL_HOST_EVENT_COMMAND_3, ZOL_HOST_EVENT_QUIT}));
  Block.SimRunning = false;
}

TEST_F(SwitchesWindowTest, ShowAnotherBlocksWindowThroughTheWindowManager) {
  TMainForm Host;
  QWidget Other;
  Other.setWindowTitle(QStringLiteral("Anlage 2"));
  // Registers the other window with the window manager; the button's caption names it after '#',
  // and it is removed again at the end.
  AddZOLForm(&Other);
  Add("BUTTON", {{"Output", "-9"}, {"Caption", "Zeige#Anlage 2"}});
  ASSERT_FALSE(Other.isVisible());
  Click(60, 40);
  EXPECT_TRUE(Other.isVisible());
  RemoveZOLForm(&Other);
}

TEST_F(SwitchesWindowTest, ACommandWithoutTargetOnlyLetsTheButtonGo) {
  TMainForm Host;
  // -14 is a command with no window or host that receives it.
  auto* Button = static_cast<TButtonGraph*>(Add("BUTTON", {{"Output", "-14"}}));
  Press(60, 40);
  QCoreApplication::processEvents();  // the posted button-up, without a release of the mouse
  // The button is already up although the mouse is still pressed, and no event reached the host.
  EXPECT_FALSE(Button->State());
  EXPECT_TRUE(Host.Received.empty());
  Release(60, 40);
}

TEST_F(SwitchesWindowTest, KeysOfTheWindowDriveKeyElements) {
  Block.NumOutputs = 3;
  // KeyCode 65 is the key that Qt::Key_A produces; while it is held the element's output is 5.
  Add("KEY", {{"Output", "3"}, {"KeyCode", "65"}});
  // Keys are sent to the client widget of the animation window.
  QTest::keyPress(Client(), Qt::Key_A);
  EXPECT_EQ(StepOutput(3), 5);
  QTest::keyRelease(Client(), Qt::Key_A);
  EXPECT_EQ(StepOutput(3), 0);
}

TEST_F(SwitchesWindowTest, KeyStateIsSampledAtEveryStep) {
  Block.NumOutputs = 1;
  Add("KEYSTATE", {{"KeyCode", "40"}});  // arrow down
  EXPECT_EQ(StepOutput(1), 0);
  QWidget Elsewhere;
  // The key is pressed on an unrelated widget, yet the next step reports 5, so the state does not
  // depend on which widget has the keyboard.
  QTest::keyPress(&Elsewhere, Qt::Key_Down);
  EXPECT_EQ(StepOutput(1), 5);
  QTest::keyRelease(&Elsewhere, Qt::Key_Down);
  EXPECT_EQ(StepOutput(1), 0);
}

TEST_F(SwitchesWindowTest, ABmpButtonStepsOnEveryClick) {
  Block.NumOutputs = 1;
  // Three pictures with values 1 and 2: the output starts at 1, each click moves on one state,
  // after 2 comes 0, and then it wraps back to 1.
  Add("BMPBUTTON", {{"BMPCount", "3"}, {"Values", "1#2"}});
  EXPECT_EQ(StepOutput(1), 1);
  Click(60, 40);
  EXPECT_EQ(StepOutput(1), 2);
  Click(60, 40);
  EXPECT_EQ(StepOutput(1), 0);
  Click(60, 40);
  EXPECT_EQ(StepOutput(1), 1);
}

// The reference panels load without a message and are written back byte for byte. With
// ZOL_SWITCHES_PNG_DIR set, pictures of the states a headless rendering does not show are saved
// there: the panels during a run (disabled controls hatched) and in design mode (keys visible).
TEST(SwitchesExampleTest, ReferencePanelsRewriteByteForByte) {
  // Pictures are only rendered when the variable is set; only then is the bitmap library folder
  // pointed at the bin folder beside the test program, and it is reset to empty at the end.
  const QString Pictures = qEnvironmentVariable("ZOL_SWITCHES_PNG_DIR");
  if (!Pictures.isEmpty())
    SetBitmapLibraryFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin"));
  for (const char* Name : {"switches", "bmpswitches"}) {
    SCOPED_TRACE(Name);
    QFile F(QStringLiteral(ZOL_FIXTURE_DIR "/../../examples/") + QLatin1String(Name) + QStringLiteral(".zol"));
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QByteArray Text = F.readAll();
    TForm1 Block;
    TBlockSettings S = BlockSettingsOf(Block);
    TElementList List;
    // Reading must succeed, and writing the settings and list back must give exactly the bytes
    // that were read.
    ASSERT_TRUE(ReadZolConfigurationText(Text, S, List, &Block, &Block.Variables));
    EXPECT_EQ(ZolConfigurationText(S, List), Text);
    // Without a picture folder only the round trip is checked.
    if (Pictures.isEmpty()) continue;
    // The read settings and elements are moved into the block, and its outputs are computed before
    // rendering, so the controls show their values.
    ApplyBlockSettings(Block, S, TSettingsSource::ZolFile);
    Block.Elements = std::move(List);
    Block.UpdateOutputs();
    Block.SimRunning = true;
    Block.RenderOffscreen().save(QDir(Pictures).filePath(QLatin1String(Name) + QStringLiteral("-run.png")));
    Block.SimRunning = false;
    // The grid is turned off, so the design picture shows only the panel.
    Block.DesignMode = true;
    Block.ShowGrid = false;
    Block.RenderOffscreen().save(QDir(Pictures).filePath(QLatin1String(Name) + QStringLiteral("-design.png")));
  }
  SetBitmapLibraryFolder(QString());
}

}  // namespace
}  // namespace zol

#include "switches_window_test.moc"

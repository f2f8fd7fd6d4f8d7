// The sample host: its window, its tick and what reaches the block.
#define ZOL_PLUGIN_DIAGNOSTICS
#include "zol/plugin.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "control/controlwindow.h"

using namespace zol;

namespace {

// The configuration dialog is counted and left to the library to close, never waited for.
void CountDialog(void* Context, void*) { ++*static_cast<int*>(Context); }

// The dialog hook is installed in the constructor body, which runs after Window is built, and
// removed in the destructor body, which runs before Window is destroyed. Dialogs shown outside
// that span are not counted.
class ControlTest : public testing::Test {
 protected:
  // CountDialog gets the address of DialogsShown as its context and adds one per dialog, so the
  // tests read the count directly.
  ControlTest() { ZOLDiagSetDialogHook(&CountDialog, &DialogsShown); }
  ~ControlTest() override { ZOLDiagSetDialogHook(nullptr, nullptr); }

  // Clearing first makes the typed text replace the default "EditN" instead of being appended to
  // it.
  void Type(int K, const QString& Text) {
    Window.InputEdit(K)->clear();
    QTest::keyClicks(Window.InputEdit(K), Text);
  }
  // Index 1 is the block variable fed by the first input field and 2 the one fed by the second, as
  // the tick test reads them.
  long double Signal(int Index) { return ZOLDiagGetVariable(Window.Block(), Index); }
  // Matches the exact caption among all child push buttons. It returns nullptr when none has it,
  // which the caption test checks.
  QPushButton* Button(const QString& Text) {
    for (QPushButton* B : Window.findChildren<QPushButton*>())
      if (B->text() == Text) return B;
    return nullptr;
  }

  int DialogsShown = 0;
  TControlWindow Window;
};

TEST_F(ControlTest, WindowHasItsCaptionSizeAndControls) {
  EXPECT_EQ(Window.windowTitle(), "ZOL-Steuerprogramm");
  EXPECT_EQ(Window.size(), QSize(403, 205));
  QStringList Groups;
  for (const QGroupBox* Group : Window.findChildren<QGroupBox*>()) Groups << Group->title();
  EXPECT_EQ(Groups, (QStringList{"Signale zum ZOL-Fenster", "Signale vom ZOL-Fenster"}));
  for (const char* Text : {"Konfigurieren", "Start", "Stop", "Ende"}) EXPECT_NE(Button(Text), nullptr) << Text;
  for (int K = 0; K < 3; ++K) {
    EXPECT_EQ(Window.InputEdit(K)->text(), QStringLiteral("Edit%1").arg(K + 1));
    EXPECT_TRUE(Window.OutputEdit(K)->isReadOnly());
  }
  EXPECT_EQ(ZOLGetHostWindow(Window.Block()), static_cast<ZOLWindowId>(Window.winId()));
  EXPECT_NE(ZOLGetInstance(Window.Block()), nullptr);
  EXPECT_EQ(ZOLDiagOwnerWindow(), static_cast<ZOLWindowId>(Window.winId()));
}

TEST_F(ControlTest, TypedNumbersReachTheBlockAtTheNextTickAndTextKeepsTheLastValue) {
  ASSERT_EQ(ZOLDiagSetProperty(Window.Block(), "NumInputs", "3"), 1);
  Window.Tick();
  EXPECT_EQ(Window.InputValue(0), 0) << "\"Edit1\" is not a number";
  EXPECT_EQ(Signal(1), 0);

  Type(0, "1.5");
  EXPECT_EQ(Signal(1), 0) << "nothing happens before the tick";
  Window.Tick();
  EXPECT_EQ(Signal(1), 1.5L);

  ASSERT_EQ(ZOLDiagSetProperty(Window.Block(), "Factor2", "2"), 1);
  // Through Factor2 the second signal is the typed value times 2: " -2e1 " parses to -20, giving
  // -40.
  Type(1, " -2e1 ");
  Type(0, "1,5");  // not a number here: keeps 1.5
  Window.Tick();
  EXPECT_EQ(Signal(1), 1.5L);
  EXPECT_EQ(Signal(2), -40);
}

TEST_F(ControlTest, OutputsShowTheBlocksOutputsAndZeroBeyondItsCount) {
  // With NumOutputs 1 only the first field shows a block value. Variable58 is set to 9, yet the
  // second field shows 0 because it lies beyond the count.
  ASSERT_EQ(ZOLDiagSetProperty(Window.Block(), "NumOutputs", "1"), 1);
  ASSERT_EQ(ZOLDiagSetProperty(Window.Block(), "Variable57", "0.25"), 1);
  ASSERT_EQ(ZOLDiagSetProperty(Window.Block(), "Variable58", "9"), 1);
  Window.Tick();
  EXPECT_EQ(Window.OutputEdit(0)->text(), "0.25");
  EXPECT_EQ(Window.OutputEdit(1)->text(), "0");
  EXPECT_EQ(Window.OutputEdit(2)->text(), "0");
}

// While running, each tick toggles the lamp between light and dark green. Stop leaves it dark
// whatever the last tick was.
TEST_F(ControlTest, StartStopAndTheLamp) {
  const QColor Dark(0x00, 0x80, 0x00), Light(0x00, 0xFF, 0x00);
  EXPECT_EQ(Window.Lamp()->Color(), Dark);
  Button("Start")->click();
  EXPECT_TRUE(Window.IsRunning());
  Window.Tick();
  EXPECT_EQ(Window.Lamp()->Color(), Light);
  Window.Tick();
  EXPECT_EQ(Window.Lamp()->Color(), Dark);
  Window.Tick();
  Button("Konfigurieren")->click();  // the block never runs, so the dialog call is not refused
  EXPECT_EQ(DialogsShown, 1);
  Button("Stop")->click();
  EXPECT_FALSE(Window.IsRunning());
  EXPECT_EQ(Window.Lamp()->Color(), Dark);
}

TEST_F(ControlTest, TheTimerTicksEveryHundredMilliseconds) {
  ASSERT_EQ(ZOLDiagSetProperty(Window.Block(), "NumInputs", "1"), 1);
  Type(0, "3");
  Window.Start();
  // The real timer drives the ticks here, and two seconds leave room for many 100 ms ticks.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Signal(1) == 3; }, 2000));
  Window.Stop();
}

// Value must keep its old -1 on every rejected text, so a failed parse never overwrites the
// caller's variable.
TEST(ParseInputFieldTest, AcceptsDecimalNumbersOnly) {
  const std::pair<const char*, bool> Cases[] = {{"1.5", true},    {"-2", true},    {" 3e2 ", true}, {".5", true},
                                                {"Edit1", false}, {"1,5", false},  {"", false},     {"inf", false},
                                                {"nan", false},   {"0x10", false}, {"1.5x", false}};
  for (const auto& [Text, Valid] : Cases) {
    long double Value = -1;
    EXPECT_EQ(ParseInputField(Text, Value), Valid) << Text;
    if (!Valid) {
      EXPECT_EQ(Value, -1) << Text;
    }
  }
}

}  // namespace

// A block taken into settings, written, read again and applied to a new block: every option
// and the stored signal values arrive, in both formats.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QTemporaryFile>
#include <QWidget>

#include "persist/blockio.h"
#include "persist/hostfile.h"
#include "persist/zolfile.h"
#include "runtime/form1.h"

namespace zol {
namespace {

// Every option away from its default, with values the file formats hold exactly.
TBlockOptions EveryOptionChanged() {
  TBlockOptions O;
  O.NumInputs = MaxSignals;
  O.NumOutputs = MaxSignals;
  // The signal arrays are filled from index 1 to MaxSignals; entry 0 stays at its default.
  for (int K = 1; K <= MaxSignals; ++K) {
    // The degree sign puts a non-ASCII character into every input name, so both formats must carry
    // it unchanged.
    O.InNames[K] = QStringLiteral("Zulauf %1 °C").arg(K);
    O.OutNames[K] = QStringLiteral("Ventil %1").arg(K);
    // Multiples of 0.5 and 0.25 have short decimal forms: with K = 3 the factor is 1.5 and the
    // offset -0.75.
    O.Factor[K] = 0.5L * K;
    O.Offset[K] = -0.25L * K;
    O.MinValue[K] = -100.0L - K;
    O.MaxValue[K] = 100.0L + K;
  }
  for (int C = 1; C <= CounterCount; ++C) {
    O.CounterExpr[C] = QStringLiteral("I%1*2").arg(C);
    O.CounterLimit[C] = 1000.0L + C;
  }
  // The doubled blank inside each comment must survive, so neither format may trim or merge inner
  // blanks.
  for (int K = 1; K <= ConstantCount; ++K) O.ConstComment[K] = QStringLiteral("Kommentar  %1").arg(K);
  O.BackColor = 0x123456;
  O.BorderStyle = 1;
  O.WindowExpanded = true;
  O.CenterWindow = true;
  O.AlwaysMaximized = true;
  O.PixelFormat = 5;
  O.HelpMenu = true;
  O.HelpFile = QStringLiteral("hilfe/anlage.htm");
  O.RefreshEvery = 4;
  O.StaticContent = true;
  O.RefreshByInput = true;
  O.RefreshInput = 7;
  O.VisibleByInput = true;
  O.VisibleInput = 8;
  O.ActivateByInput = true;
  O.ActivateInput = 9;
  O.ActiveSignal = true;
  O.ActiveSignalOutput = 10;
  // With VisibleBeforeRun false, the host test expects the window it shows to be hidden again once
  // the settings are applied.
  O.VisibleBeforeRun = false;
  O.VisibleAfterRun = false;
  O.KeyActivate = false;
  O.AlwaysOnTop = true;
  O.UseWindowManager = true;
  O.SaveExternalIO = true;
  return O;
}

// This binds the form to its TBlockOptions base, so the equality checks compare only the options
// and ignore the window, variables and elements.
const TBlockOptions& OptionsOf(const TForm1& Form) { return Form; }

class BlockIoTest : public testing::Test {
 protected:
  void SetUp() override {
    // If the changed set equalled the defaults, every round trip would pass even if nothing were
    // written.
    ASSERT_FALSE(Changed == TBlockOptions());
    // Only the form's option base is assigned; its window and element list stay as constructed.
    static_cast<TBlockOptions&>(Original) = Changed;
    // The caption is no option, so it travels through the settings snapshot and is checked on its
    // own after each round trip.
    Original.Window()->setWindowTitle(QStringLiteral("Kessel"));
    // Each slot gets a distinct nonzero value (slot 3 holds 1.5), so a dropped or shifted slot
    // shows as a mismatch.
    for (int K = 1; K <= VariableTable::Count; ++K) Original.Variables[K] = 0.5L * K;
  }

  const TBlockOptions Changed = EveryOptionChanged();
  TForm1 Original;
  TForm1 Copy;
};

TEST_F(BlockIoTest, ZolFileKeepsEveryOptionAndTheConstants) {
  // The text is read into a snapshot of the fresh Copy, so any field the file lacks keeps Copy's
  // own value.
  const QByteArray Text = ZolConfigurationText(BlockSettingsOf(Original), Original.Elements);
  TBlockSettings Read = BlockSettingsOf(Copy);
  ASSERT_TRUE(ReadZolConfigurationText(Text, Read, Copy.Elements, &Copy, &Copy.Variables));
  // Reading fills only the settings object; nothing reaches the form until this call copies it in.
  ApplyBlockSettings(Copy, Read, TSettingsSource::ZolFile);

  EXPECT_TRUE(OptionsOf(Copy) == Changed);
  EXPECT_EQ(Copy.Window()->windowTitle(), QStringLiteral("Kessel"));
  for (int K = 0; K < ConstantCount; ++K) {
    EXPECT_EQ(Copy.Variables[VariableTable::Constant1 + K], Original.Variables[VariableTable::Constant1 + K]) << K;
  }
  // Inputs and external values are no part of a configuration file.
  EXPECT_EQ(Copy.Variables[VariableTable::Input1], 0.0L);
  EXPECT_EQ(Copy.Variables[VariableTable::External1], 0.0L);
}

TEST_F(BlockIoTest, HostBlockKeepsEveryOptionAndTheStoredValues) {
  QTemporaryFile File;
  ASSERT_TRUE(File.open());
  // Writer and reader share the file's descriptor and so its offset, which must go back to 0
  // before reading.
  TLineWriter Out(HostFileSink(File.handle()));
  WriteHostBlock(Out, BlockSettingsOf(Original), Original.Elements);
  ASSERT_EQ(::lseek(File.handle(), 0, SEEK_SET), 0);

  TBlockSettings Read = BlockSettingsOf(Copy);
  QStringList ElementLines;
  TLineReader In(HostFileSource(File.handle()));
  ASSERT_TRUE(ReadHostBlock(In, Read, ElementLines));
  // The window is shown first so that VisibleBeforeRun being false has something to hide, which
  // the check below confirms.
  Copy.ShowWindow();
  ApplyBlockSettings(Copy, Read, TSettingsSource::HostFile);

  EXPECT_TRUE(OptionsOf(Copy) == Changed);
  EXPECT_EQ(Copy.Window()->windowTitle(), QStringLiteral("Kessel"));
  EXPECT_FALSE(Copy.IsWindowVisible());  // not visible before the run
  // Unlike the configuration file, the host block also carries the input values.
  for (int K = 0; K < MaxSignals; ++K) {
    EXPECT_EQ(Copy.Variables[VariableTable::Input1 + K], Original.Variables[VariableTable::Input1 + K]) << K;
  }
  for (int K = 0; K < ConstantCount; ++K) {
    EXPECT_EQ(Copy.Variables[VariableTable::Constant1 + K], Original.Variables[VariableTable::Constant1 + K]) << K;
  }
  for (int K = 0; K < ExternalCount; ++K) {
    EXPECT_EQ(Copy.Variables[VariableTable::External1 + K], Original.Variables[VariableTable::External1 + K]) << K;
  }
}

TEST_F(BlockIoTest, SettingsTakeTheBlocksArraysEntryForEntry) {
  // Settings arrays start at index 1, while the variable table's ranges start at Input1, Constant1
  // and External1, so entry K maps to slot base + K - 1.
  const TBlockSettings S = BlockSettingsOf(Original);
  EXPECT_EQ(S.InNames[1], QStringLiteral("Zulauf 1 °C"));
  // 150 is 100 + MaxSignals, and I3 shows CounterCount is 3.
  EXPECT_EQ(S.MaxValue[MaxSignals], 150.0L);
  EXPECT_EQ(S.CounterExpr[CounterCount], QStringLiteral("I3*2"));
  EXPECT_EQ(S.InputValue[1], Original.Variables[VariableTable::Input1]);
  EXPECT_EQ(S.Constant[1], Original.Variables[VariableTable::Constant1]);
  EXPECT_EQ(S.Constant[ConstantCount], Original.Variables[VariableTable::Constant1 + ConstantCount - 1]);
  // The last external value sits in the table's last slot.
  EXPECT_EQ(S.External[ExternalCount], Original.Variables[VariableTable::Count]);
  EXPECT_EQ(S.Constant[0], 0.0L);  // entry 0 is unused
}

TEST(BlockIoBorderTest, AStyleTheWindowDoesNotKnowKeepsTheCurrentOne) {
  TForm1 Block;
  // A style value the window does not accept leaves the previous border style, while the other
  // fields of the same settings are still applied.
  Block.SetBorderStyle(1);
  TBlockSettings S = BlockSettingsOf(Block);
  S.BorderStyle = 7;
  S.RefreshEvery = 3;
  ApplyBlockSettings(Block, S, TSettingsSource::ZolFile);
  EXPECT_EQ(Block.BorderStyle, 1);
  EXPECT_EQ(Block.RefreshEvery, 3);
}

}  // namespace
}  // namespace zol

// Live reload in process: what a reload keeps of a running block, and the watcher following a
// file through in-place writes, replacement by rename, deletion, bursts and broken texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstdio>

#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "plugin/livereload.h"
#include "runtime/form1.h"
#include "runtime/packedextended.h"

namespace zol {
namespace {

// A panel of the given element lines, with constant c1 = C1 and one input.
QByteArray Panel(const QStringList& Lines, long double C1) {
  TForm1 Block;
  for (const QString& Line : Lines) CreateElementFromLine(Line, Block.Elements, &Block, &Block.Variables);
  Block.Variables[VariableTable::Constant1] = C1;
  Block.NumInputs = 1;
  return ZolConfigurationText(BlockSettingsOf(Block), Block.Elements);
}

const QString Separator = QStringLiteral("SEPARATOR\t255\t16777215\t1\t-1\t0\t0\t====");
QString Rect(int X) { return QStringLiteral("RECT\t0\t255\t1\t-1\t0\t0\tR\t%1\t60\t20\t20\t0").arg(X); }

using TPacked = std::array<unsigned char, MaxSignals * PackedExtendedSize>;

TEST(LiveReloadTest, TheRunAndItsSignalsGoOnWithTheNewElementsAndConstants) {
  TForm1 Block;
  ASSERT_TRUE(ReloadConfiguration(Block, Panel({Separator}, 1)));
  TPacked Inputs{};
  TPacked Outputs{};
  WritePackedExtended(Inputs.data(), 0, 0.75L);
  Block.InitSimulationDLL2(0.1L, Inputs.data(), Outputs.data());
  EXPECT_FALSE(Block.HasDynamic) << "a separator never changes";
  for (int Step = 1; Step <= 4; ++Step) Block.SimulateDLL(Step * 0.1L, Inputs.data(), Outputs.data());
  Block.Variables[VariableTable::Output1 + 2] = 7;    // o3, as a control writes it
  Block.Variables[VariableTable::External1 + 4] = 3;  // e5
  const VariableTable Before = Block.Variables;

  ASSERT_TRUE(ReloadConfiguration(Block, Panel({Rect(10), Rect(50)}, 2)));
  ASSERT_EQ(Block.ElementCount(), 2);
  EXPECT_EQ(Block.Elements[1]->PropText(6), "50");
  EXPECT_TRUE(Block.SimRunning);
  EXPECT_TRUE(Block.HasDynamic) << "the new rectangles repaint during the run";
  for (int K = 1; K <= VariableTable::Count; ++K) {
    if (K == VariableTable::ClientWidth || K == VariableTable::ClientHeight) continue;
    const long double Expected = K == VariableTable::Constant1 ? 2.0L : Before[K];
    EXPECT_EQ(Block.Variables[K], Expected) << "entry " << K;
  }
  EXPECT_EQ(Block.Variables[VariableTable::Input1], 0.75L);
  // The next step goes on from where the run was: the counters advance from their values.
  const long double Counter = Block.Variables[VariableTable::Counter1];
  Block.SimulateDLL(0.5L, Inputs.data(), Outputs.data());
  EXPECT_EQ(Block.Variables[VariableTable::Time], 0.5L);
  EXPECT_EQ(Block.Variables[VariableTable::Counter1], Counter + 1);
  Block.EndSimulationDLL2();
}

TEST(LiveReloadTest, ATextThatDoesNotLoadChangesNothing) {
  TForm1 Block;
  ASSERT_TRUE(ReloadConfiguration(Block, Panel({Rect(10)}, 1)));
  const TGraph* Element = Block.Elements.front().get();
  const VariableTable Before = Block.Variables;
  EXPECT_FALSE(ReloadConfiguration(Block, "half a file\r\n"));
  ASSERT_EQ(Block.ElementCount(), 1);
  EXPECT_EQ(Block.Elements.front().get(), Element);
  for (int K = 1; K <= VariableTable::Count; ++K) EXPECT_EQ(Block.Variables[K], Before[K]) << K;
}

class WatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Write(File, Panel({Rect(10)}, 1));
    ASSERT_TRUE(ReloadConfiguration(Block, Panel({Rect(10)}, 1)));
    Watcher = std::make_unique<TConfigurationWatcher>(Block, File);
    Watcher->Reloaded = [this](bool Loaded) { Results.push_back(Loaded); };
  }
  static void Write(const QString& Name, const QByteArray& Bytes) {
    QFile Out(Name);
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(Out.write(Bytes), Bytes.size());
  }
  void ReplaceByRename(const QByteArray& Bytes) {
    const QString Saved = Dir.filePath(QStringLiteral("panel.zol~"));
    Write(Saved, Bytes);
    ASSERT_EQ(std::rename(Saved.toLocal8Bit().constData(), File.toLocal8Bit().constData()), 0);
  }
  // The x of the first element, as the block has it now.
  QString FirstX() const { return Block.Elements.empty() ? QString() : Block.Elements.front()->PropText(6); }
  // Lets events run for longer than the debounce, so that a change that would be read is read.
  static void Settle() { QTest::qWait(3 * TConfigurationWatcher::DebounceMs); }

  QTemporaryDir Dir;
  QString File = Dir.filePath(QStringLiteral("panel.zol"));
  TForm1 Block;
  std::unique_ptr<TConfigurationWatcher> Watcher;
  std::vector<bool> Results;
};

TEST_F(WatcherTest, FollowsTheFileThroughWritesRenamesAndDeletion) {
  Write(File, Panel({Rect(20)}, 1));
  QTRY_COMPARE_WITH_TIMEOUT(FirstX(), QStringLiteral("20"), 10000);
  // Replaced by a rename: the folder tells, and the new file is watched from then on.
  ReplaceByRename(Panel({Rect(30)}, 1));
  QTRY_COMPARE_WITH_TIMEOUT(FirstX(), QStringLiteral("30"), 10000);
  Write(File, Panel({Rect(40)}, 1));
  QTRY_COMPARE_WITH_TIMEOUT(FirstX(), QStringLiteral("40"), 10000);
  // Deleted: the run keeps its panel; written again: read again.
  ASSERT_TRUE(QFile::remove(File));
  Settle();
  EXPECT_EQ(FirstX(), "40");
  Write(File, Panel({Rect(50)}, 1));
  QTRY_COMPARE_WITH_TIMEOUT(FirstX(), QStringLiteral("50"), 10000);
  EXPECT_EQ(Results, (std::vector<bool>{true, true, true, true}));
}

TEST_F(WatcherTest, ABurstIsReadOnceAndTheSameTextNotAgain) {
  Write(File, "435\r\n");  // a script writing its file in pieces
  Write(File, Panel({Rect(60)}, 1));
  QTRY_COMPARE_WITH_TIMEOUT(FirstX(), QStringLiteral("60"), 10000);
  Settle();
  EXPECT_EQ(Results, std::vector<bool>{true});
  // Saved again unchanged: nothing to read.
  Write(File, Panel({Rect(60)}, 1));
  Settle();
  EXPECT_EQ(Results, std::vector<bool>{true});
}

TEST_F(WatcherTest, ABrokenTextKeepsThePanelUntilTheNextGoodOne) {
  Write(File, "not a panel\r\n");
  QTRY_COMPARE_WITH_TIMEOUT(Results.size(), std::size_t{1}, 10000);
  EXPECT_FALSE(Results.front());
  EXPECT_EQ(FirstX(), "10");
  Write(File, Panel({Rect(70)}, 1));
  QTRY_COMPARE_WITH_TIMEOUT(FirstX(), QStringLiteral("70"), 10000);
  EXPECT_EQ(Results, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace zol

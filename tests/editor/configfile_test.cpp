// Whole-or-nothing reading into a block, the dialog's snapshot file and whole-file writing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include "editor/configfile.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "runtime/form1.h"

namespace zol {
namespace {

// An unreadable fixture yields an empty array, so the size assertion below fails instead of
// indexing missing lines.
QByteArray FixtureText() {
  QFile File(QStringLiteral(ZOL_FIXTURE_DIR "/zol/tankpanel.zol"));
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

QByteArray ReadAll(const QString& Name) {
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

TEST(ConfigFileTest, ATextThatStopsTheReadLeavesTheBlockAsItWas) {
  TForm1 Block;
  CreateElementFromLine(QStringLiteral("RECT\t0\t255\t1\t-1\t0\t0\tAlt\t1\t2\t3\t4\t0"), Block.Elements, &Block,
                        &Block.Variables);
  Block.NumInputs = 5;
  Block.Window()->setWindowTitle(QStringLiteral("vorher"));
  // A version the damaged text does not carry, so the check after the failed read shows the global
  // version was put back.
  SetFileVersion(435);
  // The block as text before the read; the failed read must leave exactly this text.
  const QByteArray Before = ZolConfigurationText(BlockSettingsOf(Block), Block.Elements);
  const TGraph* Element = Block.Elements.front().get();

  // Version 300, then the fixture's caption and elements: the third element line is damaged.
  QList<QByteArray> Lines = FixtureText().split('\n');
  ASSERT_GT(Lines.size(), 20);
  Lines[0] = "300\r";
  Lines[5] = "TANK\t0\t0\tkein Integer\r";
  EXPECT_FALSE(ReadConfigurationInto(Block, Lines.join('\n')));
  EXPECT_EQ(Block.Elements.size(), 1u);
  // The same pointer shows the block kept its original element object rather than a re-created
  // one.
  EXPECT_EQ(Block.Elements.front().get(), Element);
  EXPECT_EQ(Block.Window()->windowTitle(), "vorher");
  EXPECT_EQ(FileVersion(), 435) << "the file version of the failed read is put back";
  EXPECT_EQ(ZolConfigurationText(BlockSettingsOf(Block), Block.Elements), Before);

  // The untouched fixture reads completely, replacing the single element with seven and the five
  // inputs with one.
  ASSERT_TRUE(ReadConfigurationInto(Block, FixtureText()));
  EXPECT_EQ(Block.Elements.size(), 7u);
  EXPECT_EQ(Block.NumInputs, 1);
  EXPECT_EQ(Block.Window()->windowTitle(), "Zolvanta-Demo");
}

TEST(ConfigFileTest, LoadingAFileThatCannotBeReadChangesNothing) {
  TForm1 Block;
  Block.NumOutputs = 3;
  QTemporaryDir Dir;
  EXPECT_FALSE(LoadConfigurationInto(Block, Dir.filePath(QStringLiteral("fehlt.zol"))));
  // A folder fails like a missing file, and neither touches the block.
  EXPECT_FALSE(LoadConfigurationInto(Block, Dir.path())) << "a folder";
  EXPECT_EQ(Block.NumOutputs, 3);
}

TEST(ConfigFileTest, SnapshotsLiveInUniqueOwnerOnlyFilesOfTheTemporaryFolder) {
  const QByteArray Text = FixtureText();
  QString First;
  {
    TConfigSnapshot A(Text), B(Text);
    First = A.FileName();
    ASSERT_FALSE(First.isEmpty());
    ASSERT_FALSE(B.FileName().isEmpty());
    EXPECT_NE(First, B.FileName());
    const QFileInfo Info(First);
    EXPECT_EQ(Info.absolutePath(), QDir(QDir::tempPath()).absolutePath());
    EXPECT_TRUE(Info.fileName().startsWith(QLatin1String("ZOL"))) << Info.fileName().toStdString();
    EXPECT_EQ(ReadAll(First), Text);
    // Masks the group and other bits; an empty result leaves reading and writing to the owner
    // alone.
    EXPECT_EQ(Info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // Remove deletes B's file and clears its name but keeps the text in memory.
    B.Remove();
    EXPECT_TRUE(B.FileName().isEmpty());
    EXPECT_EQ(B.Text(), Text) << "the copy in memory stays";
  }
  // A's file goes when A leaves scope at the closing brace.
  EXPECT_FALSE(QFileInfo::exists(First)) << "removed with the snapshot";
}

TEST(ConfigFileTest, RestoreTakesTheFileAndFallsBackToTheCopyInMemory) {
  TForm1 Block;
  TConfigSnapshot Snapshot(FixtureText());
  // A file changed meanwhile (and still valid) is what is restored.
  QByteArray Changed = FixtureText();
  Changed.replace("Zolvanta-Demo", "Aus der Datei");
  // A changed but valid text in the snapshot's own file, so the title shows which source was
  // restored.
  QFile File(Snapshot.FileName());
  ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
  File.write(Changed);
  File.close();
  ASSERT_TRUE(Snapshot.RestoreInto(Block));
  EXPECT_EQ(Block.Window()->windowTitle(), "Aus der Datei");

  // With the file gone, RestoreInto reads the copy held in memory.
  ASSERT_TRUE(QFile::remove(Snapshot.FileName()));
  ASSERT_TRUE(Snapshot.RestoreInto(Block));
  EXPECT_EQ(Block.Window()->windowTitle(), "Zolvanta-Demo");

  // Neither file nor memory holds a configuration, so the restore fails and the title stays.
  TConfigSnapshot Broken(QByteArray("kein Zolvanta"));
  Block.Window()->setWindowTitle(QStringLiteral("bleibt"));
  EXPECT_FALSE(Broken.RestoreInto(Block));
  EXPECT_EQ(Block.Window()->windowTitle(), "bleibt");
}

TEST(ConfigFileTest, WholeFilesReplaceTheOldOneOrLeaveIt) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("a.zol"));
  ASSERT_TRUE(WriteWholeFile(Name, "erste Fassung, die länger ist"));
  // The shorter second text must leave no tail of the longer first one.
  ASSERT_TRUE(WriteWholeFile(Name, "zweite"));
  EXPECT_EQ(ReadAll(Name), "zweite");
  EXPECT_FALSE(WriteWholeFile(Dir.filePath(QStringLiteral("fehlt/b.zol")), "x"));
  EXPECT_FALSE(WriteWholeFile(Dir.path(), "x")) << "a folder is no file";
  // The failed write onto a folder leaves the folder in place.
  EXPECT_TRUE(QFileInfo(Dir.path()).isDir());
}

}  // namespace
}  // namespace zol

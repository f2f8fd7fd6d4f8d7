/*
 * Tests the settings store and the family settings read from it, with each test's files kept in a
 * fresh temporary folder. The fixture points XDG_CONFIG_HOME at that folder before each test and
 * restores it afterwards. It also resets the global family settings, so values read in one test do
 * not leak into the next. The tests write values through one Settings object and read them back
 * through another or from the file text. They also check what is returned for missing or
 * unparsable values.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/format/realformat.h"
#include "platform/settings.h"
#include "support/familysettings.h"

namespace zol {
namespace {

// Points the registry at a fresh folder for each test.
class SettingsTest : public testing::Test {
 protected:
  // ASSERT_TRUE ends the test early if the temporary folder could not be made, before the
  // environment is changed.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", Dir.path().toLocal8Bit());
  }
  void TearDown() override {
    qputenv("XDG_CONFIG_HOME", Previous);
    // FamilySettings() returns a shared object that ReadFamilySettings fills, so it is reset here
    // to its defaults.
    FamilySettings() = TFamilySettings();
  }
  // Returns an empty string when the file cannot be opened, so the contains checks then fail and
  // print nothing.
  QString ReadFile(const QString& Relative) {
    QFile F(Dir.filePath(Relative));
    return F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QString();
  }

  // QTemporaryDir deletes the folder when the fixture is destroyed.
  QTemporaryDir Dir;
  QByteArray Previous;
};

// The registry key maps to Harnwick/ZOL.conf under the config folder. The space in "Path 1" is
// stored as %20 in the file.
TEST_F(SettingsTest, ValueLandsInDocumentedIniFile) {
  Settings Reg(QString::fromLatin1(ZolRegistryKey));
  EXPECT_EQ(Reg.FilePath(), Dir.filePath(QStringLiteral("Harnwick/ZOL.conf")));
  Reg.WriteInteger(QStringLiteral("Desktop"), QStringLiteral("Grid"), 5);
  Reg.WriteString(QStringLiteral("Paths"), QStringLiteral("Path 1"), QStringLiteral("/opt/bilder"));

  const QString Ini = ReadFile(QStringLiteral("Harnwick/ZOL.conf"));
  EXPECT_TRUE(Ini.contains(QStringLiteral("[Desktop]\nGrid=5"))) << Ini.toStdString();
  EXPECT_TRUE(Ini.contains(QStringLiteral("Path%201=/opt/bilder"))) << Ini.toStdString();

  // A second object built from the backslashed registry path must reach the same file and return
  // the written values.
  const Settings Again(QStringLiteral("Software\\Harnwick\\ZOL"));
  EXPECT_EQ(Again.ReadInteger(QStringLiteral("Desktop"), QStringLiteral("Grid"), 0), 5);
  EXPECT_EQ(Again.ReadString(QStringLiteral("Paths"), QStringLiteral("Path 1"), QString()),
            QStringLiteral("/opt/bilder"));
  EXPECT_TRUE(Again.ValueExists(QStringLiteral("Desktop"), QStringLiteral("Grid")));
}

// A missing key and the text "abc" both give back the caller's default (-9999 and 7), since "abc"
// does not parse as an integer.
TEST_F(SettingsTest, MissingOrBadValuesGiveDefaults) {
  Settings Reg(QString::fromLatin1(FamilyRegistryKey));
  EXPECT_EQ(Reg.FilePath(), Dir.filePath(QStringLiteral("Harnwick/Morvane 98.conf")));
  EXPECT_EQ(Reg.ReadInteger(QStringLiteral("General Settings"), QStringLiteral("Nope"), -9999), -9999);
  EXPECT_FALSE(Reg.ValueExists(QStringLiteral("General Settings"), QStringLiteral("Nope")));
  Reg.WriteString(QStringLiteral("General Settings"), QStringLiteral("Text"), QStringLiteral("abc"));
  EXPECT_EQ(Reg.ReadInteger(QStringLiteral("General Settings"), QStringLiteral("Text"), 7), 7);
  Reg.DeleteValue(QStringLiteral("General Settings"), QStringLiteral("Text"));
  EXPECT_FALSE(Reg.ValueExists(QStringLiteral("General Settings"), QStringLiteral("Text")));
}

// With no file yet, reading gives the defaults: notation 0, width 16, precision 12 and grid mode
// 0.
TEST_F(SettingsTest, FamilySettingsReadFromRegistry) {
  ReadFamilySettings();
  EXPECT_EQ(FamilySettings().FloatNotation, 0);
  EXPECT_EQ(FamilySettings().FloatWidth, 16);
  EXPECT_EQ(FamilySettings().FloatPrecision, 12);
  EXPECT_EQ(FamilySettings().GridMode, 0);

  Settings Reg(QString::fromLatin1(FamilyRegistryKey));
  Reg.WriteInteger(QStringLiteral("General Settings"), QStringLiteral("Default Float Notation"), 2);
  Reg.WriteInteger(QStringLiteral("General Settings"), QStringLiteral("Default Float Precision"), 3);
  Reg.WriteInteger(QStringLiteral("General Settings"), QStringLiteral("Default Grid Mode"), 5);
  ReadFamilySettings();
  // Width was never written, so it stays 16.
  EXPECT_EQ(FamilySettings().FloatWidth, 16);
  EXPECT_EQ(FamilySettings().GridMode, 5);
  // Notation 2 with precision 3 formats 2.5 as "2.500", which shows the written values reach
  // FormatReal through the family settings.
  EXPECT_EQ(FormatReal(2.5L), QStringLiteral("2.500"));
}

}  // namespace
}  // namespace zol

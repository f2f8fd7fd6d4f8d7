/*
 * Checks the string library: numbered texts are read from the container named by
 * SetStringLibraryFile, and ShowMessage shows them through the message box handler, which
 * TDialogRecorder captures. A missing number or an unreadable container yields empty strings and
 * one fixed fallback box. Each test sets the file first, because LoadStr and ShowMessage read that
 * shared setting, and the fixture clears it afterwards.
 */
#include "support/mvstrings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "supporttesting.h"

namespace zol {
namespace {

class StringLibraryTest : public ::testing::Test {
 protected:
  // Clearing the file after each test keeps the shared setting from carrying into the next test,
  // whatever order they run in.
  void TearDown() override { SetStringLibraryFile(QString()); }
};

TEST_F(StringLibraryTest, ContainerHoldsTheGermanTexts) {
  SetStringLibraryFile(QStringLiteral(ZOL_STRING_LIBRARY_FILE));
  ASSERT_TRUE(StringLibraryLoaded());
  const std::pair<int, const char*> Expected[] = {
      {1002, "Fehler"},
      {1011, "Zulässiger Wertebereich"},
      {1316, "von: "},
      {1317, "bis: "},
      {1551, "keine Einschränkungen"},
      {1552, "(Wert 0 nicht erlaubt)"},
      {1553, "Falsches Zahlenformat"},
      {1554, "Zahlenwert zu groß"},
      {1555, "Zahlenwert zu klein"},
      {1556, "Zahlenwert 0 nicht erlaubt"},
  };
  for (const auto& [Number, Text] : Expected) EXPECT_EQ(LoadStr(Number), QString::fromUtf8(Text)) << Number;
  // Numbers absent from the container, negatives included, give an empty string rather than an
  // error.
  EXPECT_EQ(LoadStr(4711), QString());
  EXPECT_EQ(LoadStr(-1), QString());
}

TEST_F(StringLibraryTest, ShowMessageUsesBothStringsOrSaysWhatIsMissing) {
  SetStringLibraryFile(QStringLiteral(ZOL_STRING_LIBRARY_FILE));
  testing::TDialogRecorder Rec;
  ShowMessage(1554, 1002, MB_OK | MB_ICONWARNING);
  ShowMessage(4711, 1002, MB_OK);  // text missing
  ShowMessage(1554, 4711, MB_OK);  // caption missing
  ASSERT_EQ(Rec.Boxes.size(), 3u);
  EXPECT_EQ(Rec.Boxes[0].Text, QStringLiteral("Zahlenwert zu groß"));
  EXPECT_EQ(Rec.Boxes[0].Caption, QStringLiteral("Fehler"));
  EXPECT_EQ(Rec.Boxes[0].Flags, MB_OK | MB_ICONWARNING);
  // Boxes 1 and 2 each lack one of their two strings; both show the same fallback text under the
  // caption "Fehler".
  for (int I : {1, 2}) {
    EXPECT_EQ(Rec.Boxes[I].Text, QStringLiteral("String-Resource nicht gefunden!"));
    EXPECT_EQ(Rec.Boxes[I].Caption, QStringLiteral("Fehler"));
  }
}

TEST_F(StringLibraryTest, MissingOrBrokenContainerGivesNoStrings) {
  QTemporaryDir Dir;
  const QString Broken = Dir.filePath(QStringLiteral("MVSTRING5.DLL"));
  {
    QFile F(Broken);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // Starts with "MZ" like an executable but holds no resources, so loading must report failure.
    F.write("MZ this is no resource bundle");
  }
  for (const QString& File : {Dir.filePath(QStringLiteral("absent.DLL")), Broken}) {
    SetStringLibraryFile(File);
    EXPECT_FALSE(StringLibraryLoaded()) << File.toStdString();
    EXPECT_EQ(LoadStr(1002), QString());
    testing::TDialogRecorder Rec;
    ShowMessage(1553, 1002, MB_OK);
    ASSERT_EQ(Rec.Boxes.size(), 1u);
    EXPECT_EQ(Rec.Boxes[0].Text, QStringLiteral("String-Resource nicht gefunden!"));
  }
}

TEST_F(StringLibraryTest, ReleaseClosesAndNextUseReopens) {
  SetStringLibraryFile(QStringLiteral(ZOL_STRING_LIBRARY_FILE));
  ASSERT_EQ(LoadStr(1002), QStringLiteral("Fehler"));
  ReleaseStringLibrary();
  // After release the strings are no longer reachable as Qt resources; the next LoadStr reopens
  // the container by itself.
  EXPECT_FALSE(QFile::exists(QStringLiteral(":/mvstring5/1002")));
  EXPECT_EQ(LoadStr(1002), QStringLiteral("Fehler"));
}

}  // namespace
}  // namespace zol

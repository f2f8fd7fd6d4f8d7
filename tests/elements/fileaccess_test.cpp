/*
 * Tests the file-lookup helpers: cutting stored Windows or Unix paths down to bare names,
 * searching a list of folders regardless of case or separator, reading that list from settings
 * under a key, and telling library bitmap numbers from real files. The search list is global, so
 * each test that fills it leaves it empty afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "elements/fileaccess.h"
#include "elements/shapes.h"
#include "fakes.h"
#include "platform/settings.h"

namespace zol {
namespace {

// Creates the parent folders and an empty file. A failing ASSERT here returns only from Touch, not
// from the calling test.
void Touch(const QString& Path) {
  QDir().mkpath(QFileInfo(Path).absolutePath());
  QFile F(Path);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
}

TEST(FileAccessTest, BareNamesOfStoredPaths) {
  // Backslash, slash and a drive letter with no separator are all cut at the last one.
  EXPECT_EQ(BareFileName(QStringLiteral("C:\\Bilder\\tank.bmp")), QStringLiteral("tank.bmp"));
  EXPECT_EQ(BareFileName(QStringLiteral("/opt/x/y.wav")), QStringLiteral("y.wav"));
  EXPECT_EQ(BareFileName(QStringLiteral("D:pumpe.bmp")), QStringLiteral("pumpe.bmp"));
}

TEST(FileAccessTest, FindFileSearchesThePathsInOrder) {
  QTemporaryDir Dir;
  Touch(Dir.filePath(QStringLiteral("b/Tank.BMP")));
  Touch(Dir.filePath(QStringLiteral("c/tank.bmp")));
  // Folder "a" does not exist and "b" ends in a slash; both are accepted.
  SetSearchPaths({Dir.filePath(QStringLiteral("a")), Dir.filePath(QStringLiteral("b")) + QLatin1Char('/'),
                  Dir.filePath(QStringLiteral("c"))});
  QString Name = QStringLiteral("C:\\Alt\\Ordner\\tank.bmp");
  EXPECT_TRUE(FindFile(Name));
  EXPECT_EQ(Name, Dir.filePath(QStringLiteral("b/Tank.BMP")));  // first path that has it, any case

  // Wildcards are not expanded, even though Tank.BMP would match the pattern.
  QString Wild = QStringLiteral("*.BMP");
  EXPECT_FALSE(FindFile(Wild));
  QString Missing = QStringLiteral("nix.bmp");
  EXPECT_FALSE(FindFile(Missing));
  // On failure the name is left as it was.
  EXPECT_EQ(Missing, QStringLiteral("nix.bmp"));
  SetSearchPaths({});
}

// A stored Windows name found only by its case or with "\" separators becomes the file's real
// path, so what was found can also be opened.
TEST(FileAccessTest, FindFileRewritesANameFoundInAnotherSpelling) {
  QTemporaryDir Dir;
  Touch(Dir.filePath(QStringLiteral("Bilder/Pumpe.BMP")));
  for (const QString& Stored :
       {Dir.filePath(QStringLiteral("Bilder/pumpe.bmp")), Dir.path() + QStringLiteral("\\Bilder\\PUMPE.bmp")}) {
    QString Name = Stored;
    EXPECT_TRUE(FindFile(Name)) << Stored.toStdString();
    EXPECT_EQ(Name, Dir.filePath(QStringLiteral("Bilder/Pumpe.BMP")));
    EXPECT_TRUE(QFile::exists(Name));
  }
  // Of two spellings that both match, always the same one.
  Touch(Dir.filePath(QStringLiteral("Bilder/PUMPE.bmp")));
  QString Name = Dir.filePath(QStringLiteral("Bilder/pumpe.bmp"));
  EXPECT_TRUE(FindFile(Name));
  EXPECT_EQ(Name, Dir.filePath(QStringLiteral("Bilder/PUMPE.bmp")));
}

TEST(FileAccessTest, SearchPathsComeFromTheRegistry) {
  QTemporaryDir Dir;
  const QByteArray Previous = qgetenv("XDG_CONFIG_HOME");
  // Settings are redirected into the temporary folder so the real configuration is untouched.
  qputenv("XDG_CONFIG_HOME", Dir.path().toLocal8Bit());
  Settings Reg(QString::fromLatin1(ZolSearchPathKey));
  Reg.WriteString(QStringLiteral("Search Paths"), QStringLiteral("Path 1"), QStringLiteral("/eins"));
  // The empty Path 2 is skipped, and Path 3 is still read.
  Reg.WriteString(QStringLiteral("Search Paths"), QStringLiteral("Path 2"), QString());
  Reg.WriteString(QStringLiteral("Search Paths"), QStringLiteral("Path 3"), QStringLiteral("/drei"));
  ReadSearchPaths(QString::fromLatin1(ZolSearchPathKey));
  EXPECT_EQ(SearchPaths(), (QStringList{QStringLiteral("/eins"), QStringLiteral("/drei")}));
  ReadSearchPaths(QString::fromLatin1(HostSearchPathKey));  // nothing stored: the list empties
  EXPECT_TRUE(SearchPaths().isEmpty());
  qputenv("XDG_CONFIG_HOME", Previous);
}

TEST(FileAccessTest, LibraryBitmapsByNumber) {
  VariableTable Vars;
  TFakeOwner Owner;
  TBitmapGraph B(&Owner, &Vars);
  // The fake owner has library picture 7, so a path ending in "7" that names no file becomes the
  // bare number.
  QString Name = QStringLiteral("C:\\x\\7");
  EXPECT_TRUE(B.IsLibraryBitmap(Name));
  EXPECT_EQ(Name, QStringLiteral("7"));
  QString Other = QStringLiteral("8");
  // 8 is not a library picture in the fake owner.
  EXPECT_FALSE(B.IsLibraryBitmap(Other));
  QTemporaryDir Dir;
  QString Existing = Dir.filePath(QStringLiteral("7"));
  Touch(Existing);
  EXPECT_FALSE(B.IsLibraryBitmap(Existing));  // an existing file is a file, even if named 7
}

}  // namespace
}  // namespace zol

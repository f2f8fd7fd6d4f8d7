// The bitmap library container: reading, the checks against damaged files, separate instances,
// the generated standard library, and the packing tool zolbmplib run as a program.
#include <gtest/gtest.h>

#include <algorithm>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/bitmap.h"
#include "platform/bmplibrary.h"

namespace zol {
namespace {

QImage Solid(int Width, int Height, QRgb Colour) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  Image.fill(Colour);
  return Image;
}

QByteArray Png(const QImage& Image) {
  QByteArray Bytes;
  QBuffer Out(&Bytes);
  Out.open(QIODevice::WriteOnly);
  Image.save(&Out, "PNG");
  return Bytes;
}

bool WriteFile(const QString& Path, const QByteArray& Bytes) {
  QFile F(Path);
  return F.open(QIODevice::WriteOnly) && F.write(Bytes) == Bytes.size();
}

QRgb PixelOf(TBitmap& B, int X, int Y) { return B.Image().pixel(X, Y) & RGB_MASK; }

class BitmapLibraryTest : public testing::Test {
 protected:
  // A container with picture 3 (BMP, 4 × 2 red) and picture 120 (PNG, 6 × 5 green).
  QString MakeContainer(const QString& Name = QStringLiteral("lib.dll")) {
    const QString Path = Dir.filePath(Name);
    // EXPECT_TRUE is used here, not ASSERT_TRUE, because gtest's fatal assertions can only return
    // from functions that return void, and this helper returns the path.
    EXPECT_TRUE(WriteFile(Path, BuildContainer({{3, EncodeBmp24(Solid(4, 2, qRgb(255, 0, 0)))},
                                                {120, Png(Solid(6, 5, qRgb(0, 255, 0)))}})));
    return Path;
  }
  // Each test gets a fresh temporary directory, which the fixture removes with itself. Containers
  // written by one test are not seen by another.
  QTemporaryDir Dir;
};

TEST_F(BitmapLibraryTest, PicturesAreFoundByNumberOnly) {
  TBitmapLibrary Library(MakeContainer());
  ASSERT_TRUE(Library.IsLoaded());
  TBitmap B;
  ASSERT_TRUE(Library.LoadBitmap(3, B));
  EXPECT_EQ(B.Width(), 4);
  EXPECT_EQ(B.Height(), 2);
  // Compared through PixelOf and masked on both sides, so only the RGB channels count. (3, 1) is
  // the bottom-right pixel of the 4 × 2 picture.
  EXPECT_EQ(PixelOf(B, 3, 1), qRgb(255, 0, 0) & RGB_MASK);
  ASSERT_TRUE(Library.LoadBitmap(120, B));
  EXPECT_EQ(B.Width(), 6);
  EXPECT_EQ(PixelOf(B, 0, 0), qRgb(0, 255, 0) & RGB_MASK);
  // The list has the neighbours of 3 (2, 4), numbers that share digits with 3 and 120 (12, 1200),
  // zero, a negative number and the 9999/10000 pair. A hit here would mean the lookup matched
  // something other than the exact number.
  for (int Missing : {0, 1, 2, 4, 12, 1200, 9999, 10000, -3}) {
    EXPECT_FALSE(Library.LoadBitmap(Missing, B)) << Missing;
    EXPECT_FALSE(Library.HasBitmap(Missing)) << Missing;
  }
  // B last held picture 120, which is 6 wide. Every lookup in the loop failed, so its width must
  // still be 6.
  EXPECT_EQ(B.Width(), 6) << "a failed lookup leaves the bitmap as it was";
  EXPECT_TRUE(Library.HasBitmap(3));
}

TEST_F(BitmapLibraryTest, MissingOrDamagedContainersAreNotLoaded) {
  // A one-picture container gives the fixed layout that the byte patches below rely on.
  // IsWellFormedContainer confirms it before it is damaged.
  const QByteArray Good = BuildContainer({{3, EncodeBmp24(Solid(4, 2, qRgb(255, 0, 0)))}});
  ASSERT_TRUE(IsWellFormedContainer(Good));
  QByteArray FarTree = Good;  // tree offset beyond the end
  FarTree[8] = char(0x7f);
  QByteArray LongPayload = Good;  // the picture claims more bytes than the file has
  LongPayload[20] = char(0x40);
  // The picture marked zlib-compressed: its "BM" header then reads as an unpacked size of 1 GiB.
  QByteArray HugeUnpacked = Good;
  // The position is read as a big-endian 16-bit value from bytes 10 and 11 of the undamaged file.
  // The patch below is therefore placed relative to wherever the container really puts it.
  const int TreeAt = (uchar(Good[10]) << 8) | uchar(Good[11]);
  HugeUnpacked[TreeAt + 22 + 5] = 0x01;
  const struct {
    const char* Name;
    QByteArray Bytes;
  } Cases[] = {
      {"garbage", QByteArray("MZ this is no resource bundle at all")},
      {"empty", QByteArray()},
      {"truncated", Good.left(Good.size() - 9)},
      {"header only", Good.left(20)},
      {"far tree", FarTree},
      {"long payload", LongPayload},
      {"huge unpacked size", HugeUnpacked},
  };
  // Each case gets its own file named after the case. A failure message then names which damage
  // was not caught.
  for (const auto& Case : Cases) {
    const QString Path = Dir.filePath(QString::fromLatin1(Case.Name));
    ASSERT_TRUE(WriteFile(Path, Case.Bytes));
    TBitmapLibrary Library(Path);
    EXPECT_FALSE(Library.IsLoaded()) << Case.Name;
    TBitmap B;
    // A library that failed to load must also refuse lookups, not only report IsLoaded as false.
    EXPECT_FALSE(Library.LoadBitmap(3, B)) << Case.Name;
  }
  // This path is never written, so the constructor meets a file that does not exist at all.
  TBitmapLibrary Missing(Dir.filePath(QStringLiteral("nothing-here.dll")));
  EXPECT_FALSE(Missing.IsLoaded());
}

TEST_F(BitmapLibraryTest, InstancesOfOneFileAreIndependent) {
  const QString Path = MakeContainer();
  // First is held in a unique_ptr so it can be destroyed at a chosen point while Second is still
  // alive.
  auto First = std::make_unique<TBitmapLibrary>(Path);
  TBitmapLibrary Second(Path);
  ASSERT_TRUE(First->IsLoaded());
  ASSERT_TRUE(Second.IsLoaded());
  First.reset();
  TBitmap B;
  EXPECT_TRUE(Second.LoadBitmap(3, B)) << "unloading one instance must not unload the other";
  // Rebinding replaces the container: the old pictures are gone, the new ones found.
  ASSERT_TRUE(WriteFile(Dir.filePath(QStringLiteral("other.dll")),
                        BuildContainer({{8, EncodeBmp24(Solid(1, 1, qRgb(0, 0, 0)))}})));
  // Load is called on an instance that is already loaded. It must succeed and replace the old
  // contents rather than add to them.
  EXPECT_TRUE(Second.Load(Dir.filePath(QStringLiteral("other.dll"))));
  EXPECT_FALSE(Second.LoadBitmap(3, B));
  EXPECT_TRUE(Second.LoadBitmap(8, B));
  // After Unload, IsLoaded is false and lookups fail, even for a number the last container held.
  Second.Unload();
  EXPECT_FALSE(Second.IsLoaded());
  EXPECT_FALSE(Second.LoadBitmap(8, B));
}

TEST_F(BitmapLibraryTest, ZlibCompressedBundleFromRccIsRead) {
  const QImage Picture = Solid(30, 20, qRgb(10, 20, 30));
  ASSERT_TRUE(Picture.save(Dir.filePath(QStringLiteral("p.bmp")), "BMP"));
  ASSERT_TRUE(WriteFile(Dir.filePath(QStringLiteral("p.qrc")),
                        "<RCC><qresource><file alias=\"42\">p.bmp</file></qresource></RCC>"));
  QProcess Rcc;
  Rcc.setWorkingDirectory(Dir.path());
  // ZOL_RCC is the path of the resource compiler given by the build. The -binary option writes a
  // standalone resource file rather than C++ source. "--threshold 0" has the entry compressed
  // whatever the gain, so the zlib path is actually exercised.
  Rcc.start(QStringLiteral(ZOL_RCC), {QStringLiteral("-binary"), QStringLiteral("--compress-algo"),
                                      QStringLiteral("zlib"), QStringLiteral("--threshold"), QStringLiteral("0"),
                                      QStringLiteral("p.qrc"), QStringLiteral("-o"), QStringLiteral("z.dll")});
  // The 30-second limit is an ASSERT, so a hung tool ends the test instead of going on to read a
  // file that is not there.
  ASSERT_TRUE(Rcc.waitForFinished(30000));
  ASSERT_EQ(Rcc.exitCode(), 0) << Rcc.readAllStandardError().toStdString();
  TBitmapLibrary Library(Dir.filePath(QStringLiteral("z.dll")));
  ASSERT_TRUE(Library.IsLoaded());
  TBitmap B;
  // The alias "42" in the .qrc is the only thing that gives the picture its number.
  ASSERT_TRUE(Library.LoadBitmap(42, B));
  EXPECT_EQ(B.Width(), 30);
  // (29, 19) is the last pixel of the 30 × 20 picture, so the whole image must have been unpacked.
  EXPECT_EQ(PixelOf(B, 29, 19), qRgb(10, 20, 30) & RGB_MASK);
}

TEST(StandardBitmapLibraryTest, GeneratedLibraryHoldsItsPictures) {
  // The standard library comes from a path given by the build, so this test reads the generated
  // file and not one written here.
  TBitmapLibrary Library(QStringLiteral(ZOL_STANDARD_BITMAP_LIBRARY));
  ASSERT_TRUE(Library.IsLoaded());
  const struct {
    int Number, Width, Height;
  } Expected[] = {{1, 32, 32},    {2, 32, 32},    {3, 32, 32},    {4, 40, 20},    {5, 20, 40},
                  {6, 48, 48},    {7, 40, 64},    {8, 48, 48},    {9, 40, 30},    {10, 32, 30},
                  {11, 120, 80},  {657, 120, 27}, {658, 120, 27}, {659, 120, 27}, {660, 120, 27},
                  {661, 120, 27}, {662, 120, 27}, {663, 120, 27}, {664, 120, 27}};
  int Found = 0;
  TBitmap B;
  // The general pictures; from 100 on the numbers belong to the element families.
  for (int Number = 1; Number < 100; ++Number) Found += Library.HasBitmap(Number) ? 1 : 0;
  // The count_if picks the entries numbered below 100. That is numbers 1 to 11, so Found must be
  // 11.
  EXPECT_EQ(Found,
            std::count_if(std::begin(Expected), std::end(Expected), [](const auto& E) { return E.Number < 100; }));
  for (const auto& E : Expected) {
    ASSERT_TRUE(Library.LoadBitmap(E.Number, B)) << E.Number;
    EXPECT_EQ(B.Width(), E.Width) << E.Number;
    EXPECT_EQ(B.Height(), E.Height) << E.Number;
  }
  // Picture 9 is the transparency sample: its bottom-left colour (magenta) differs from its core.
  ASSERT_TRUE(Library.LoadBitmap(9, B));
  // (0, 29) is the bottom-left pixel of the 40 × 30 picture 9, the pixel that carries its
  // transparent colour.
  EXPECT_EQ(PixelOf(B, 0, 29), qRgb(255, 0, 255) & RGB_MASK);
  EXPECT_EQ(PixelOf(B, 20, 15), qRgb(255, 255, 0) & RGB_MASK);
}

// Each valve's "on" picture differs from its "off" one: the body has moved and a solenoid is
// powered (yellow); magenta, the bottom-left colour, is left out when a valve draws them.
TEST(StandardBitmapLibraryTest, ValvePicturesShowTheirSwitchingState) {
  TBitmapLibrary Library(QStringLiteral(ZOL_STANDARD_BITMAP_LIBRARY));
  ASSERT_TRUE(Library.IsLoaded());
  // Scans every row, and the columns from FromX up to ToX − 1, for the exact colour (255, 220, 0).
  // A nearby shade does not count.
  const auto HasYellow = [](TBitmap& B, int FromX, int ToX) {
    for (int Y = 0; Y < B.Height(); ++Y) {
      for (int X = FromX; X < ToX; ++X) {
        if (PixelOf(B, X, Y) == (qRgb(255, 220, 0) & RGB_MASK)) return true;
      }
    }
    return false;
  };
  // Off takes 657, 659, 661 and 663. Each is paired with Off + 1, so all eight pictures from 657
  // to 664 are loaded.
  for (int Off = 657; Off <= 663; Off += 2) {
    TBitmap OffPicture, OnPicture;
    ASSERT_TRUE(Library.LoadBitmap(Off, OffPicture)) << Off;
    ASSERT_TRUE(Library.LoadBitmap(Off + 1, OnPicture)) << Off + 1;
    // (0, 26) is the bottom-left pixel of a 120 × 27 picture.
    EXPECT_EQ(PixelOf(OffPicture, 0, 26), qRgb(255, 0, 255) & RGB_MASK) << Off;
    EXPECT_NE(OffPicture.Image(), OnPicture.Image()) << Off;
    // The left solenoid is powered exactly while on.
    EXPECT_FALSE(HasYellow(OffPicture, 0, 40)) << Off;
    EXPECT_TRUE(HasYellow(OnPicture, 0, 60)) << Off + 1;
  }
}

// The frames of the ready-made animations: every number a preset names, in the preset's size.
TEST(StandardBitmapLibraryTest, GeneratedLibraryHoldsTheAnimationFrames) {
  TBitmapLibrary Library(QStringLiteral(ZOL_STANDARD_BITMAP_LIBRARY));
  const struct {
    int First, Count, Width, Height;
  } Sets[] = {{100, 8, 27, 92}, {110, 8, 27, 27}, {120, 8, 54, 54}, {140, 5, 53, 22}, {150, 5, 53, 22},
              {160, 5, 22, 53}, {170, 8, 20, 20}, {180, 8, 20, 20}, {320, 2, 24, 24}, {330, 4, 26, 61},
              {340, 5, 42, 68}, {350, 5, 68, 42}, {360, 4, 16, 16}, {280, 3, 36, 45}, {290, 3, 22, 29},
              {380, 5, 20, 19}, {390, 3, 10, 62}, {400, 2, 35, 23}, {410, 2, 35, 23}, {420, 2, 25, 35},
              {440, 3, 20, 30}};
  TBitmap B;
  for (const auto& S : Sets) {
    // Each set covers First up to First + Count − 1. For example, {100, 8, …} checks pictures 100
    // to 107.
    for (int N = S.First; N < S.First + S.Count; ++N) {
      ASSERT_TRUE(Library.LoadBitmap(N, B)) << N;
      EXPECT_EQ(B.Width(), S.Width) << N;
      EXPECT_EQ(B.Height(), S.Height) << N;
      // Row S.Height − 1, column 0 is the bottom-left pixel, where every frame must carry magenta.
      EXPECT_EQ(PixelOf(B, 0, S.Height - 1), qRgb(255, 0, 255) & RGB_MASK) << N;  // the transparent key
    }
  }
}

// --- the packing tool --------------------------------------------------------------------------

struct TToolRun {
  // ExitCode stays −1 when the tool times out or does not exit normally. Tests can therefore tell
  // that apart from any real exit status.
  int ExitCode = -1;
  QString Errors;
};

// Runs the packing tool as a separate process and returns its exit status and its standard error.
// Nothing is read from its standard output.
TToolRun RunTool(const QStringList& Arguments) {
  QProcess Tool;
  Tool.start(QStringLiteral(ZOL_BMPLIB_TOOL), Arguments);
  TToolRun Run;
  // On a timeout the result is −1 with empty Errors.
  if (!Tool.waitForFinished(30000)) return Run;
  // A crash also gives −1, since exitCode() only means something after a normal exit.
  Run.ExitCode = Tool.exitStatus() == QProcess::NormalExit ? Tool.exitCode() : -1;
  Run.Errors = QString::fromLocal8Bit(Tool.readAllStandardError());
  return Run;
}

class PackingToolTest : public testing::Test {
 protected:
  // A failed ASSERT in SetUp stops the test before its body runs.
  void SetUp() override { ASSERT_TRUE(Folder.isValid() && Out.isValid()); }
  // A failed write records a fatal failure, but the ASSERT only returns from Put. The test body
  // goes on after it.
  void Put(const QString& Name, const QByteArray& Bytes) { ASSERT_TRUE(WriteFile(Folder.filePath(Name), Bytes)); }
  // The output goes to a separate directory. The tool's own result is then never one of the
  // entries it scans in Folder.
  QString Output() const { return Out.filePath(QStringLiteral("USER.DLL")); }

  QTemporaryDir Folder;
  QTemporaryDir Out;
};

TEST_F(PackingToolTest, PacksNumberedPicturesAndIgnoresOtherEntries) {
  Put(QStringLiteral("12.bmp"), EncodeBmp24(Solid(7, 3, qRgb(0, 0, 255))));
  // Leading zeros and an upper-case extension still give picture number 7.
  Put(QStringLiteral("0000000000007.PNG"), Png(Solid(2, 9, qRgb(255, 128, 0))));
  Put(QStringLiteral("readme.txt"), "hello");
  Put(QStringLiteral("0.bmp"), EncodeBmp24(Solid(1, 1, 0)));
  Put(QStringLiteral("10000.bmp"), EncodeBmp24(Solid(1, 1, 0)));
  // A directory called "5.bmp" has a picture-like name but must be skipped as an entry that is not
  // a file.
  ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("5.bmp")));
  const TToolRun Run = RunTool({Folder.path(), Output()});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Errors.toStdString();
  // The skipped entries do not make the run fail (the exit status is 0), but each one must be
  // named on standard error.
  for (const char* Ignored : {"readme.txt", "0.bmp", "10000.bmp", "5.bmp"}) {
    EXPECT_TRUE(Run.Errors.contains(QString::fromLatin1(Ignored))) << Ignored;
  }
  TBitmapLibrary Library(Output());
  ASSERT_TRUE(Library.IsLoaded());
  TBitmap B;
  ASSERT_TRUE(Library.LoadBitmap(12, B));
  EXPECT_EQ(B.Width(), 7);
  EXPECT_EQ(PixelOf(B, 6, 2), qRgb(0, 0, 255) & RGB_MASK);
  ASSERT_TRUE(Library.LoadBitmap(7, B));
  EXPECT_EQ(B.Height(), 9);
  for (int Absent : {0, 5, 10000}) EXPECT_FALSE(Library.HasBitmap(Absent)) << Absent;
}

TEST_F(PackingToolTest, RefusesWhatItCannotPackAndKeepsTheOldOutput) {
  // The old output holds "previous". Each failing run below must leave it byte for byte as it was.
  ASSERT_TRUE(WriteFile(Output(), "previous"));
  // Reruns the tool on the folder as it stands at that moment. It checks the exit status, that a
  // message was written, and that the old output survived.
  const auto ExpectFailure = [&](const char* Case, int Status) {
    const TToolRun Run = RunTool({Folder.path(), Output()});
    EXPECT_EQ(Run.ExitCode, Status) << Case;
    EXPECT_FALSE(Run.Errors.isEmpty()) << Case;
    QFile F(Output());
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), QByteArray("previous")) << Case;
  };
  ExpectFailure("empty folder", 1);
  Put(QStringLiteral("7.bmp"), EncodeBmp24(Solid(1, 1, 0)));
  // "0007.png" and "7.bmp" both stand for number 7, so the folder now has a duplicate.
  Put(QStringLiteral("0007.png"), Png(Solid(1, 1, 0)));
  ExpectFailure("number given twice", 1);
  // The duplicate is removed, so the next failure can only come from the broken "8.bmp".
  QFile::remove(Folder.filePath(QStringLiteral("0007.png")));
  Put(QStringLiteral("8.bmp"), "BM but no picture");
  ExpectFailure("unreadable picture", 1);

  // With only one argument the status is 2, which keeps a usage error apart from the status 1 of a
  // packing failure.
  EXPECT_EQ(RunTool({Folder.path()}).ExitCode, 2);
  // A file path given where the folder is expected fails with status 1.
  EXPECT_EQ(RunTool({Folder.filePath(QStringLiteral("7.bmp")), Output()}).ExitCode, 1) << "no folder";
}

}  // namespace
}  // namespace zol

// BITMAP and WMF with their files: the metafile drawn into its box, the placeholder, and the
// file names resolved as the line form is read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "../platform/wmfwriter.h"
#include "elements/fileaccess.h"
#include "elements/shapes.h"
#include "fakes.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

namespace zol {
namespace {

constexpr int Own = CommonPropCount;
constexpr int FileProp = Own + 5;
constexpr TColorRef WhitePx = 0xFFFFFF;
constexpr TColorRef BlackPx = 0;

// A placeable metafile whose whole window is one rectangle of Colour with the stock black pen.
QByteArray FilledPicture(std::uint32_t Colour) {
  test::TWmfWriter W;
  W.Brush(0, Colour).Select(0).Rectangle(0, 0, 1000, 1000);
  return W.File();
}

class ShapesFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    SetFileVersion(435);
    Owner.Design = false;
    Image.fill(Qt::white);
    SavedPaths = SearchPaths();
    SetSearchPaths({});
    PreviousHandler = SetMessageBoxHandler([this](const QString& Text, const QString&, unsigned) {
      Boxes << Text;
      return static_cast<int>(IDOK);
    });
  }
  void TearDown() override {
    SetMessageBoxHandler(PreviousHandler);
    SetSearchPaths(SavedPaths);
  }

  QString Write(const QString& Name, const QByteArray& Data) {
    const QString Path = Dir.filePath(Name);
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(Data);
    return Path;
  }
  // An element of type T read from the default line form with its file field set to Name.
  template <class T>
  std::unique_ptr<T> ReadWithFile(const QString& Name) {
    T Source(&Owner, &Vars);
    Source.SetPropText(FileProp, Name);
    QString Fields = Source.GetLineForm();
    NextField(Fields);  // the keyword
    auto Read = std::make_unique<T>(&Owner, &Vars);
    Read->SetLineForm(Fields);
    return Read;
  }
  TColorRef At(int X, int Y) { return Canvas.GetPixel(X, Y); }
  // Only black and white inside the box's border, black on a diagonal cross-hatch's share.
  bool ShowsPlaceholder(const TRect& Box) {
    int Black = 0, Other = 0;
    for (int Y = Box.Top + 2; Y < Box.Bottom - 2; ++Y) {
      for (int X = Box.Left + 2; X < Box.Right - 2; ++X) {
        const TColorRef C = At(X, Y);
        Black += C == BlackPx;
        Other += C != BlackPx && C != WhitePx;
      }
    }
    const int Area = (Box.Width() - 4) * (Box.Height() - 4);
    return Black > Area / 6 && Black < Area / 2 && Other == 0;
  }

  QTemporaryDir Dir;
  VariableTable Vars;
  TFakeOwner Owner;
  QStringList Boxes;
  TMessageBoxHandler PreviousHandler;
  QStringList SavedPaths;
  QImage Image{160, 160, QImage::Format_RGB32};
  TCanvas Canvas{&Image};
};

TEST_F(ShapesFilesTest, MetafileFillsItsBoxAtEveryPaint) {
  const QString Path = Write(QStringLiteral("pic.wmf"), FilledPicture(0x0000FF));
  TWMFGraph Wmf(&Owner, &Vars);
  for (const auto& [Index, Text] : {std::pair{Own + 0, "10"}, {Own + 1, "110"}, {Own + 2, "100"}, {Own + 3, "100"}})
    Wmf.SetPropText(Index, QString::fromLatin1(Text));
  Wmf.SetPropText(FileProp, Path);
  Wmf.DrawElement(Canvas);
  // box (10, 10)..(110, 110): the window's rectangle with its one-pixel outline
  EXPECT_EQ(At(10, 10), BlackPx);
  EXPECT_EQ(At(109, 109), BlackPx);
  EXPECT_EQ(At(60, 60), 0x0000FF);
  EXPECT_EQ(At(110, 60), WhitePx);
  EXPECT_EQ(At(60, 110), WhitePx);
  EXPECT_EQ(At(9, 9), WhitePx);

  // Nothing is kept between paints: the changed file shows at once, a damaged one as the
  // placeholder, and so does a missing one.
  Write(QStringLiteral("pic.wmf"), FilledPicture(0x00FF00));
  Wmf.DrawElement(Canvas);
  EXPECT_EQ(At(60, 60), 0x00FF00);
  Write(QStringLiteral("pic.wmf"), FilledPicture(0xFF0000).left(40));
  Image.fill(Qt::white);
  Wmf.DrawElement(Canvas);
  EXPECT_TRUE(ShowsPlaceholder({10, 10, 110, 110}));
  EXPECT_EQ(At(10, 10), BlackPx);  // LType 1: the black outline
  ASSERT_TRUE(QFile::remove(Path));
  Image.fill(Qt::white);
  Wmf.DrawElement(Canvas);
  EXPECT_TRUE(ShowsPlaceholder({10, 10, 110, 110}));
  EXPECT_TRUE(Boxes.isEmpty());  // painting never asks
}

TEST_F(ShapesFilesTest, MetafileFoundThroughTheSearchPaths) {
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("lib")));
  Write(QStringLiteral("lib/Tank.wmf"), FilledPicture(0x0000FF));
  SetSearchPaths({Dir.filePath(QStringLiteral("lib"))});
  TWMFGraph Wmf(&Owner, &Vars);
  Wmf.SetPropText(FileProp, QStringLiteral("C:\\Anlage\\Bilder\\tank.wmf"));  // stored on another machine
  Wmf.DrawElement(Canvas);                                                    // default box (40, 30)..(90, 60)
  EXPECT_EQ(At(60, 45), 0x0000FF);
}

TEST_F(ShapesFilesTest, FileNamesAreResolvedWhenTheLineIsRead) {
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("lib")));
  const QString InPath = Write(QStringLiteral("lib/found.bmp"), QByteArray("x"));
  Write(QStringLiteral("lib/found.wmf"), QByteArray("x"));
  const QString Existing = Write(QStringLiteral("here.wmf"), QByteArray("x"));
  SetSearchPaths({Dir.filePath(QStringLiteral("lib"))});
  const QString Program = ProgramFolder() + QLatin1Char('/');
  const QString BitmapMessage = QStringLiteral("Datei bzw. Bitmap %1 kann nicht geöffnet werden!");
  const QString WmfMessage = QStringLiteral("Datei %1 kann nicht geöffnet werden!");

  const struct {
    bool Bitmap;
    QString Stored;
    QString Resolved;
    QString Message;  // empty: none
  } Cases[] = {
      {true, QStringLiteral("D:\\Bilder\\found.bmp"), InPath, {}},
      {false, QStringLiteral("D:\\Bilder\\found.wmf"), Dir.filePath(QStringLiteral("lib/found.wmf")), {}},
      {false, Existing, Existing, {}},
      {true, QStringLiteral("D:\\Bilder\\gone.bmp"), Program + "gone.bmp", BitmapMessage.arg(Program + "gone.bmp")},
      {false, QStringLiteral("gone.wmf"), Program + "gone.wmf", WmfMessage.arg(Program + "gone.wmf")},
      // a library number is found by BITMAP only
      {true, QStringLiteral("7"), QStringLiteral("7"), {}},
      {true, QStringLiteral("x\\7"), QStringLiteral("7"), {}},
      {true, QStringLiteral("8"), Program + "8", BitmapMessage.arg(Program + "8")},
      {false, QStringLiteral("7"), Program + "7", WmfMessage.arg(Program + "7")},
      // the defaults name no file
      {true, QStringLiteral("*.BMP"), Program + "*.BMP", BitmapMessage.arg(Program + "*.BMP")},
      {false, QStringLiteral("*.WMF"), Program + "*.WMF", WmfMessage.arg(Program + "*.WMF")},
  };
  for (const auto& C : Cases) {
    Boxes.clear();
    std::unique_ptr<TGraph> E;
    if (C.Bitmap)
      E = ReadWithFile<TBitmapGraph>(C.Stored);
    else
      E = ReadWithFile<TWMFGraph>(C.Stored);
    EXPECT_EQ(E->PropText(FileProp), C.Resolved) << C.Stored.toStdString();
    EXPECT_EQ(Boxes, C.Message.isEmpty() ? QStringList() : QStringList{C.Message}) << C.Stored.toStdString();
    // Written and read again, the resolved name stays.
    QString Again = E->GetLineForm();
    NextField(Again);
    std::unique_ptr<TGraph> Second;
    if (C.Bitmap)
      Second = std::make_unique<TBitmapGraph>(&Owner, &Vars);
    else
      Second = std::make_unique<TWMFGraph>(&Owner, &Vars);
    Second->SetLineForm(Again);
    EXPECT_EQ(Second->PropText(FileProp), C.Resolved) << C.Stored.toStdString();
  }
}

TEST_F(ShapesFilesTest, DefaultBitmapReportsAndShowsThePlaceholder) {
  auto Bitmap = ReadWithFile<TBitmapGraph>(QStringLiteral("*.BMP"));
  ASSERT_EQ(Boxes.size(), 1);
  Bitmap->SetPropText(PropLType, QStringLiteral("1"));  // transparent: the placeholder's outline shows
  Bitmap->DrawElement(Canvas);
  EXPECT_TRUE(ShowsPlaceholder({40, 30, 90, 60}));
  EXPECT_EQ(At(40, 30), BlackPx);
}

}  // namespace
}  // namespace zol

// The window's two bitmap libraries: the lookup order, missing and damaged user libraries,
// windows that share the files, and a BITMAP element showing a library picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "elements/registry.h"
#include "platform/bitmap.h"
#include "platform/bmplibrary.h"
#include "platform/dialogs.h"
#include "runtime/form1.h"
#include "zol/version.h"

namespace zol {
namespace {

// Colours carry no alpha, so every comparison masks the pixel with RGB_MASK before testing it
// against them.
constexpr QRgb Red = 0xff0000, Blue = 0x0000ff, Yellow = 0xffff00;

// Each library entry is a one-colour 24-bit BMP, so reading a single pixel tells which library a
// lookup used.
QByteArray SolidBmp(int Width, int Height, QRgb Colour) {
  QImage Image(Width, Height, QImage::Format_RGB32);
  Image.fill(Colour);
  return EncodeBmp24(Image);
}

// Each test gets a fresh temporary folder as the library folder, holding both libraries; TearDown
// sets the folder setting back to empty.
class WindowLibrariesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    SetBitmapLibraryFolder(Dir.path());
    // Picture 1 is in both libraries (red in the standard one), 3 only in the user's.
    WriteLibrary(StandardBitmapLibraryName, BuildContainer({{1, SolidBmp(4, 3, Red)}}));
    WriteLibrary(UserBitmapLibraryName, BuildContainer({{1, SolidBmp(4, 3, Blue)}, {3, SolidBmp(6, 2, Yellow)}}));
  }
  void TearDown() override { SetBitmapLibraryFolder(QString()); }

  // The bytes are written raw under the library's file name. A failed ASSERT here returns from
  // this helper only, so the calling test goes on.
  void WriteLibrary(const char* Name, const QByteArray& Bytes) {
    QFile F(QDir(Dir.path()).filePath(QLatin1String(Name)));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    ASSERT_EQ(F.write(Bytes), Bytes.size());
  }
  // All pictures are solid, so the top-left pixel gives the picture's colour.
  static QRgb Colour(TBitmap& B) { return B.Image().pixel(0, 0) & RGB_MASK; }

  QTemporaryDir Dir;
};

// Picture 1 is in both libraries and comes back red, from the standard one. Picture 3 is only in
// the user's, so it comes back yellow and 6 wide.
TEST_F(WindowLibrariesTest, StandardLibraryFirstThenTheUsers) {
  TForm1 Form;
  TBitmap B;
  ASSERT_TRUE(Form.LoadLibraryBitmap(1, &B));
  EXPECT_EQ(Colour(B), Red);
  ASSERT_TRUE(Form.LoadLibraryBitmap(3, &B));
  EXPECT_EQ(Colour(B), Yellow);
  EXPECT_EQ(B.Width(), 6);
  EXPECT_FALSE(Form.LoadLibraryBitmap(2, &B));
  EXPECT_EQ(Colour(B), Yellow) << "a failed lookup keeps the bitmap";
  // A null bitmap only asks.
  EXPECT_TRUE(Form.LoadLibraryBitmap(3, nullptr));
  EXPECT_FALSE(Form.LoadLibraryBitmap(2, nullptr));
}

TEST_F(WindowLibrariesTest, MissingOrDamagedUserLibraryLeavesTheStandardOne) {
  // Each case first removes the user library; the damaged case then writes bytes that are no valid
  // container. In both cases the standard picture 1 still loads and picture 3 is not found.
  for (const char* Case : {"missing", "damaged"}) {
    QFile::remove(QDir(Dir.path()).filePath(QLatin1String(UserBitmapLibraryName)));
    if (QByteArray(Case) == "damaged") WriteLibrary(UserBitmapLibraryName, "qres and then nothing useful");
    TForm1 Form;
    TBitmap B;
    EXPECT_TRUE(Form.LoadLibraryBitmap(1, &B)) << Case;
    EXPECT_EQ(Colour(B), Red) << Case;
    EXPECT_FALSE(Form.LoadLibraryBitmap(3, &B)) << Case;
  }
}

// The first window is destroyed before any lookup, so the second one must still reach both
// libraries on its own.
TEST_F(WindowLibrariesTest, ClosingOneWindowKeepsTheOthersLibraries) {
  auto First = std::make_unique<TForm1>();
  TForm1 Second;
  First.reset();
  TBitmap B;
  EXPECT_TRUE(Second.LoadLibraryBitmap(1, &B));
  EXPECT_TRUE(Second.LoadLibraryBitmap(3, &B));
}

TEST_F(WindowLibrariesTest, BitmapElementDrawsLibraryPictureByNumber) {
  TForm1 Form;
  Form.ShowWindow();
  // Picture 3 (user library, 6 × 2) at its own size with the lower-left corner at (10, 40);
  // picture 1 (standard library) stretched to 8 × 6 at (30, 60). Lines of this build.
  const int SavedVersion = FileVersion();
  SetFileVersion(BuildNumber);
  for (const char* Line : {"0\t16777215\t0\t-1\t0\t0\tuser\t10\t40\t6\t2\t0\t3",
                           "0\t16777215\t0\t-1\t0\t0\tstandard\t30\t60\t8\t6\t0\t1"}) {
    TGraph* Element = CreateElementByKeyword(Form.Elements, &Form, &Form.Variables, QStringLiteral("BITMAP"));
    ASSERT_NE(Element, nullptr);
    QString Rest = QString::fromLatin1(Line);
    Element->SetLineForm(Rest);
  }
  SetFileVersion(SavedVersion);
  QString Name = QStringLiteral("3");
  EXPECT_TRUE(Form.Elements.front()->IsLibraryBitmap(Name));
  const QImage& Image = Form.RenderOffscreen();
  const auto At = [&](int X, int Y) { return Image.pixel(X, Y) & RGB_MASK; };
  // Picture 3 (6 × 2) with its lower-left corner at (10, 40) covers columns 10–15 and rows 38–39.
  // The stretched picture 1 (8 × 6) at (30, 60) covers columns 30–37 and rows 54–59; the probes
  // sit just inside and just outside these edges.
  EXPECT_EQ(At(10, 38), Yellow);
  EXPECT_EQ(At(15, 39), Yellow);
  EXPECT_EQ(At(16, 39), 0xffffffu) << "right of the picture";
  EXPECT_EQ(At(10, 37), 0xffffffu) << "above the picture";
  EXPECT_EQ(At(30, 54), Red);
  EXPECT_EQ(At(37, 59), Red);
  EXPECT_EQ(At(38, 59), 0xffffffu);
}

// A 3/2-VALVE whose pictures the libraries lack: the window survives its paints and tells the
// missing picture once, not at every paint; the elements after it still paint.
TEST_F(WindowLibrariesTest, MissingValvePictureIsToldOnce) {
  TForm1 Form;
  const int SavedVersion = FileVersion();
  SetFileVersion(BuildNumber);
  QString Valve = QStringLiteral("0\t16777215\t1\t-1\t0\t0\t\t40\t50\t120\t27\t5.0\t1\t0");
  CreateElementByKeyword(Form.Elements, &Form, &Form.Variables, QStringLiteral("3/2-VALVE"))->SetLineForm(Valve);
  QString Rect = QStringLiteral("0\t255\t1\t-1\t0\t0\t\t10\t90\t20\t20\t0");
  CreateElementByKeyword(Form.Elements, &Form, &Form.Variables, QStringLiteral("RECT"))->SetLineForm(Rect);
  SetFileVersion(SavedVersion);
  QStringList Told;
  // The handler records each message text and answers IDOK, so no box blocks the test; the
  // previous handler is put back after the paints.
  const TMessageBoxHandler Saved = SetMessageBoxHandler([&](const QString& Text, const QString&, unsigned) {
    Told << Text;
    return static_cast<int>(IDOK);
  });
  // Three paints of the same missing picture must produce exactly one message.
  for (int Paint = 0; Paint < 3; ++Paint) Form.RenderOffscreen();
  SetMessageBoxHandler(Saved);
  ASSERT_EQ(Told.size(), 1);
  EXPECT_TRUE(Told.front().contains(QStringLiteral("657"))) << Told.front().toStdString();
  // The rectangle's lower-left corner is at (10, 90) and its size is 20 × 20, so it covers (20,
  // 80); that pixel must be red.
  EXPECT_EQ(Form.RenderOffscreen().pixel(20, 80) & RGB_MASK, Red) << "the rectangle after the valve";
}

// While an event loop runs, the box comes after the paint, never inside it.
TEST_F(WindowLibrariesTest, MissingValvePictureIsToldAfterThePaint) {
  TForm1 Form;
  const int SavedVersion = FileVersion();
  SetFileVersion(BuildNumber);
  QString Valve = QStringLiteral("0\t16777215\t1\t-1\t0\t0\t\t40\t50\t120\t27\t5.0\t1\t1");
  CreateElementByKeyword(Form.Elements, &Form, &Form.Variables, QStringLiteral("5/2-VALVE"))->SetLineForm(Valve);
  SetFileVersion(SavedVersion);
  QStringList Told;
  const TMessageBoxHandler Saved = SetMessageBoxHandler([&](const QString& Text, const QString&, unsigned) {
    Told << Text;
    return static_cast<int>(IDOK);
  });
  QEventLoop Loop;
  int ToldDuringPaints = -1;
  // The paints run from a zero timer inside the loop, and the message count is taken right after
  // them. A second zero timer then quits the loop, which leaves the message a chance to come once
  // the paints are done.
  QTimer::singleShot(0, [&] {
    for (int Paint = 0; Paint < 3; ++Paint) Form.RenderOffscreen();
    ToldDuringPaints = static_cast<int>(Told.size());
    QTimer::singleShot(0, &Loop, &QEventLoop::quit);
  });
  Loop.exec();
  SetMessageBoxHandler(Saved);
  EXPECT_EQ(ToldDuringPaints, 0);
  ASSERT_EQ(Told.size(), 1);
  EXPECT_TRUE(Told.front().contains(QStringLiteral("663"))) << Told.front().toStdString();
}

}  // namespace
}  // namespace zol

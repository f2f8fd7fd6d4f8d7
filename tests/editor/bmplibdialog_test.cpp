// The "Bitmap Library" viewer: thumbnails probed by pixel, the list and its rebuilds, the
// single-picture viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "editor/bmplibdialog.h"
#include "platform/bitmap.h"
#include "platform/bmplibrary.h"

namespace zol {
namespace {

constexpr QRgb Magenta = 0xff00ff, Blue = 0x0000ff, Yellow = 0xffff00, White = 0xffffff;

// 40 × 30: magenta with a blue plate from (8, 5) to (31, 24) and a yellow top-left pixel, so
// both the corners and the bottom-left (transparent) colour can be told apart.
QImage Sample() {
  QImage Image(40, 30, QImage::Format_RGB32);
  Image.fill(Magenta);
  for (int Y = 5; Y < 25; ++Y) {
    for (int X = 8; X < 32; ++X) Image.setPixel(X, Y, Blue);
  }
  Image.setPixel(0, 0, Yellow);
  return Image;
}

// Rgb masks off the alpha byte so pixels compare with the alpha-less constants above, and Alpha
// reads that byte alone.
QRgb Rgb(const QImage& Image, int X, int Y) { return Image.pixel(X, Y) & RGB_MASK; }
int Alpha(const QImage& Image, int X, int Y) { return qAlpha(Image.pixel(X, Y)); }

// A 40×30 picture in a 50 box is centred at offsets (50-40)/2 = 5 and (50-30)/2 = 10. It therefore
// covers x 5..44 and y 10..39 on white, and its plate corner (8, 5) lands on (13, 15). A box
// smaller than the picture scales it to fill all 25×25.
TEST(ThumbnailTest, SmallPictureCentredLargeOneStretched) {
  const QImage Centred = MakeThumbnail(Sample(), 50, false);
  ASSERT_EQ(Centred.size(), QSize(50, 50));
  EXPECT_EQ(Rgb(Centred, 5, 10), Yellow) << "top-left of the picture at (5, 10)";
  EXPECT_EQ(Rgb(Centred, 4, 10), White);
  EXPECT_EQ(Rgb(Centred, 5, 9), White);
  EXPECT_EQ(Rgb(Centred, 44, 39), Magenta) << "bottom-right of the picture";
  EXPECT_EQ(Rgb(Centred, 45, 39), White);
  EXPECT_EQ(Rgb(Centred, 44, 40), White);
  EXPECT_EQ(Rgb(Centred, 13, 15), Blue);

  const QImage Stretched = MakeThumbnail(Sample(), 25, false);
  ASSERT_EQ(Stretched.size(), QSize(25, 25));
  EXPECT_EQ(Rgb(Stretched, 0, 0), Yellow);
  EXPECT_EQ(Rgb(Stretched, 24, 24), Magenta);
  EXPECT_EQ(Rgb(Stretched, 12, 12), Blue);

  // A picture as large as the thumbnail in one direction still fits: offset 0 there.
  QImage Wide(100, 10, QImage::Format_RGB32);
  Wide.fill(Blue);
  const QImage Exact = MakeThumbnail(Wide, 100, false);
  // A 100×10 picture in a 100 box sits at x 0 and y (100-10)/2 = 45.
  EXPECT_EQ(Rgb(Exact, 0, 45), Blue);
  EXPECT_EQ(Rgb(Exact, 0, 44), White);
}

// The key is the picture's bottom-left pixel, magenta at (0, 29), drawn at (5, 39). Every pixel of
// that colour gets alpha 0, such as picture pixel (1, 1) at (6, 11), while other colours and the
// surround stay opaque.
TEST(ThumbnailTest, TransparentLeavesOutTheBottomLeftColour) {
  const QImage Masked = MakeThumbnail(Sample(), 50, true);
  EXPECT_EQ(Alpha(Masked, 5, 39), 0) << "the picture's own bottom-left pixel";
  EXPECT_EQ(Alpha(Masked, 6, 11), 0);
  EXPECT_EQ(Alpha(Masked, 13, 15), 255);
  EXPECT_EQ(Rgb(Masked, 13, 15), Blue);
  EXPECT_EQ(Alpha(Masked, 5, 10), 255) << "yellow corner";
  EXPECT_EQ(Alpha(Masked, 2, 2), 255) << "white surround is not the key colour";
  const QImage Opaque = MakeThumbnail(Sample(), 50, false);
  EXPECT_EQ(Alpha(Opaque, 6, 11), 255);
  EXPECT_EQ(Rgb(Opaque, 6, 11), Magenta);
}

class BitmapLibraryViewerTest : public testing::Test {
 protected:
  // Writes a container holding pictures 2 and 517 into a temporary directory and loads it as the
  // standard library. The user library points at a missing file, and its load result is not
  // checked.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    QImage Small(10, 12, QImage::Format_RGB32);
    Small.fill(Blue);
    const QString Path = Dir.filePath(QStringLiteral("std.dll"));
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(BuildContainer({{2, EncodeBmp24(Sample())}, {517, EncodeBmp24(Small)}}));
    F.close();
    ASSERT_TRUE(Standard.Load(Path));
    User.Load(Dir.filePath(QStringLiteral("ZOLUSERBMPLIB.DLL")));  // not there
    Dialog.SetLibraries(&Standard, &User);
  }
  QStringList Captions() const {
    QStringList Result;
    for (int I = 0; I < Dialog.ListView()->count(); ++I) Result << Dialog.ListView()->item(I)->text();
    return Result;
  }

  QTemporaryDir Dir;
  TBitmapLibrary Standard;
  TBitmapLibrary User;
  TZOLBMPLibDialog Dialog;
};

// No list is built until Fill or the first showing.
TEST_F(BitmapLibraryViewerTest, StartsWithTheDocumentedControls) {
  EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Bitmap Library"));
  EXPECT_EQ(Dialog.LibraryBox()->currentText(), QStringLiteral("Standard (ZOLBMPLIB.DLL)"));
  EXPECT_EQ(Dialog.LibraryBox()->itemText(1), QStringLiteral("User (ZOLUSERBMPLIB.DLL)"));
  EXPECT_TRUE(Dialog.TransparentBox()->isChecked());
  EXPECT_EQ(Dialog.TransparentBox()->text(), QStringLiteral("Bitmaps transparent darstellen"));
  EXPECT_EQ(Dialog.PreviewSizeBox()->currentText(), QStringLiteral("25x25"));
  EXPECT_FALSE(Dialog.Filled());
}

// Captions give the ID and picture size, and each item keeps its ID under Qt::UserRole. The 40×30
// picture is stretched into 25×25, so (24, 24) holds the magenta key and is transparent. Changing
// the preview size or the checkbox rebuilds the list at once.
TEST_F(BitmapLibraryViewerTest, ListsPicturesAndRebuildsOnEveryOption) {
  Dialog.Fill();
  EXPECT_EQ(Captions(), QStringList({QStringLiteral("ID: 2 (40x30)"), QStringLiteral("ID: 517 (10x12)")}));
  EXPECT_EQ(Dialog.ListView()->item(1)->data(Qt::UserRole).toInt(), 517);
  ASSERT_EQ(Dialog.ImageList().size(), 2u);
  EXPECT_EQ(Dialog.ImageList()[0].size(), QSize(25, 25));
  EXPECT_EQ(Alpha(Dialog.ImageList()[0], 24, 24), 0) << "masked with the bottom-left colour";

  Dialog.PreviewSizeBox()->setCurrentIndex(1);
  ASSERT_EQ(Dialog.ImageList().size(), 2u);
  EXPECT_EQ(Dialog.ImageList()[0].size(), QSize(50, 50));
  EXPECT_EQ(Dialog.ListView()->iconSize(), QSize(50, 50));
  EXPECT_EQ(Rgb(Dialog.ImageList()[0], 5, 10), Yellow);

  Dialog.TransparentBox()->setChecked(false);
  ASSERT_EQ(Dialog.ImageList().size(), 2u);
  EXPECT_EQ(Alpha(Dialog.ImageList()[0], 6, 11), 255) << "opaque after unticking";
  EXPECT_EQ(Rgb(Dialog.ImageList()[0], 6, 11), Magenta);

  // No user library: an empty list, and no message (the test main fails on any box).
  Dialog.LibraryBox()->setCurrentIndex(1);
  EXPECT_EQ(Dialog.ListView()->count(), 0);
  EXPECT_TRUE(Dialog.ImageList().empty());
  Dialog.LibraryBox()->setCurrentIndex(0);
  EXPECT_EQ(Dialog.ListView()->count(), 2);
}

// The paint box takes the picture's own size, and the viewer takes the checkbox state when it is
// created. The key colour at (2, 28) shows white while transparent and magenta once unticked.
TEST_F(BitmapLibraryViewerTest, ViewerShowsThePictureAtItsSize) {
  Dialog.Fill();
  const auto Viewer = Dialog.CreateViewer(*Dialog.ListView()->item(0));
  ASSERT_NE(Viewer, nullptr);
  EXPECT_EQ(Viewer->windowTitle(), QStringLiteral("Bitmap ID: 2 (40x30)"));
  EXPECT_EQ(Viewer->PaintBox()->size(), QSize(40, 30));
  EXPECT_TRUE(Viewer->Bitmap().Transparent);
  const QImage Shown = Viewer->PaintBox()->grab().toImage();
  EXPECT_EQ(Rgb(Shown, 0, 0), Yellow);
  EXPECT_EQ(Rgb(Shown, 13, 15), Blue);
  EXPECT_EQ(Rgb(Shown, 2, 28), White) << "the key colour lets the white box show through";

  Dialog.TransparentBox()->setChecked(false);
  const auto Opaque = Dialog.CreateViewer(*Dialog.ListView()->item(0));
  ASSERT_NE(Opaque, nullptr);
  EXPECT_EQ(Rgb(Opaque->PaintBox()->grab().toImage(), 2, 28), Magenta);
}

// The double-click opens the viewer modally and blocks. The zero-delay timer fires inside that
// modal loop, records the active viewer and accepts it, so the emit returns. An ASSERT failing in
// the lambda only leaves the lambda.
TEST_F(BitmapLibraryViewerTest, DoubleClickShowsTheViewerModally) {
  Dialog.Fill();
  QString Shown;
  QSize Box;
  QTimer Closer;  // local, so it cannot fire into a later test when no viewer opened
  Closer.setSingleShot(true);
  QObject::connect(&Closer, &QTimer::timeout, [&] {
    auto* Viewer = dynamic_cast<TViewBMPDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(Viewer, nullptr);
    Shown = Viewer->windowTitle();
    Box = Viewer->PaintBox()->size();
    Viewer->accept();
  });
  Closer.start(0);
  emit Dialog.ListView()->itemDoubleClicked(Dialog.ListView()->item(1));
  EXPECT_EQ(Shown, QStringLiteral("Bitmap ID: 517 (10x12)"));
  EXPECT_EQ(Box, QSize(10, 12));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "freed after closing";
}

// The first showing fills the list and moves the frame's top onto the screen's available top edge.
// The Close button, found by its caption, only hides the dialog, and a second showing leaves the
// position as it was set.
TEST_F(BitmapLibraryViewerTest, FirstShowFillsAndMovesToTheTopEdgeCloseOnlyHides) {
  const int Top = QGuiApplication::primaryScreen()->availableGeometry().top();
  Dialog.move(100, Top + 200);
  Dialog.show();
  EXPECT_TRUE(Dialog.Filled());
  EXPECT_EQ(Dialog.ListView()->count(), 2);
  EXPECT_EQ(Dialog.frameGeometry().top(), Top);
  QPushButton* Close = nullptr;
  for (QPushButton* Button : Dialog.findChildren<QPushButton*>()) {
    if (Button->text() == QStringLiteral("Schließen")) Close = Button;
  }
  ASSERT_NE(Close, nullptr);
  Close->click();
  EXPECT_TRUE(Dialog.isHidden());
  Dialog.move(100, Top + 200);
  Dialog.show();
  EXPECT_EQ(Dialog.frameGeometry().top(), Top + 200) << "later showings keep the place";
  EXPECT_EQ(Dialog.ListView()->count(), 2);
  Dialog.hide();
}

}  // namespace
}  // namespace zol

#include "platform/wmfplayer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/canvas.h"
#include "wmfwriter.h"

namespace zol {
namespace {

using test::TWmfWriter;

constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Black = 0;
constexpr TColorRef Red = 0x0000FF;
constexpr TColorRef Green = 0x00FF00;
constexpr TColorRef Blue = 0xFF0000;
constexpr TColorRef Yellow = 0x00FFFF;

// The 40-byte header of a packed DIB.
QByteArray DibHeader(int Width, int Height, int Bits) {
  QByteArray Dib(40, '\0');
  const auto Put = [&Dib](int At, std::uint32_t V, int Bytes) {
    for (int I = 0; I < Bytes; ++I) Dib[At + I] = static_cast<char>((V >> (8 * I)) & 0xFF);
  };
  Put(0, 40, 4);
  Put(4, static_cast<std::uint32_t>(Width), 4);
  Put(8, static_cast<std::uint32_t>(Height), 4);
  Put(12, 1, 2);
  Put(14, static_cast<std::uint32_t>(Bits), 2);
  return Dib;
}

// A placeable picture of 1000 × 1000 units: a red rectangle with the stock black pen, a blue
// polyline, a green ellipse outlined in blue, and a text.
QByteArray Picture() {
  TWmfWriter W;
  W.Brush(0, Red).Select(0).Rectangle(100, 100, 500, 500);
  W.Pen(0, 0, Blue).Select(1).Polyline({{600, 100}, {900, 100}, {900, 400}});
  W.Brush(0, Green).Select(2).Ellipse(100, 600, 400, 900);
  W.Font(-200, "Arial").Select(3).TextColor(Black).BkMode(1).TextOut(600, 600, "Hi");
  return W.File();
}

class WmfPlayerTest : public testing::Test {
 protected:
  void SetUp() override { Image.fill(Qt::white); }
  TColorRef At(int X, int Y) { return Canvas.GetPixel(X, Y); }
  // Pixels of Colour inside R.
  int Count(const TRect& R, TColorRef Colour) {
    int N = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X) N += At(X, Y) == Colour;
    return N;
  }
  int NonWhiteOutside(const TRect& Box) {
    int N = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X) N += !Box.Contains(X, Y) && At(X, Y) != White;
    return N;
  }

  QImage Image{200, 200, QImage::Format_RGB32};
  TCanvas Canvas{&Image};
};

TEST_F(WmfPlayerTest, PlaceablePictureScaledIntoTheBox) {
  TMetafile M;
  ASSERT_TRUE(M.LoadFromData(Picture()));
  EXPECT_TRUE(M.Placeable());
  EXPECT_EQ(M.Frame(), Rect(0, 0, 1000, 1000));
  EXPECT_EQ(M.Width(), 96);           // one inch
  const TRect Box{10, 20, 110, 120};  // scale 1/10
  M.Play(Canvas, Box);

  const struct {
    int X, Y;
    TColorRef Colour;
  } Probes[] = {
      // rectangle (20, 30)..(60, 70): black outline, red inside, right and bottom just outside
      {20, 30, Black},
      {59, 69, Black},
      {40, 50, Red},
      {60, 50, White},
      {40, 70, White},
      // polyline (70, 30) → (100, 30) → (100, 60): its last point is left out
      {80, 30, Blue},
      {100, 45, Blue},
      {100, 60, White},
      {100, 29, White},
      // ellipse in (20, 80)..(50, 110): green inside, blue outline, corners untouched
      {35, 95, Green},
      {35, 80, Blue},
      {21, 81, White},
  };
  for (const auto& P : Probes) EXPECT_EQ(At(P.X, P.Y), P.Colour) << P.X << "," << P.Y;
  // The text: a 20-pixel font at (70, 80), top-left of its cell.
  EXPECT_GT(Count({70, 80, 110, 110}, Black), 20);
  EXPECT_EQ(Count({70, 60, 110, 79}, Black), 0);
  EXPECT_EQ(NonWhiteOutside(Box), 0);
}

TEST_F(WmfPlayerTest, WindowFillsAnyBoxAndStaysInside) {
  TMetafile M;
  ASSERT_TRUE(M.LoadFromData(Picture()));
  M.Play(Canvas, {0, 0, 200, 100});  // 1/5 across, 1/10 down
  for (const auto& [X, Y, C] :
       {std::tuple{20, 10, Black}, {99, 49, Black}, {60, 30, Red}, {100, 30, White}, {60, 50, White}})
    EXPECT_EQ(At(X, Y), C) << X << "," << Y;

  // A box given right to left and bottom to top is the same box.
  Image.fill(Qt::white);
  M.Play(Canvas, {200, 100, 0, 0});
  EXPECT_EQ(At(60, 30), Red);

  // Drawing beyond the window is cut at the box.
  TWmfWriter Big;
  Big.Brush(0, Red).Select(0).Rectangle(-500, -500, 1500, 1500);
  ASSERT_TRUE(M.LoadFromData(Big.File()));
  Image.fill(Qt::white);
  M.Play(Canvas, {50, 50, 100, 100});
  EXPECT_EQ(At(50, 50), Red);
  EXPECT_EQ(At(99, 99), Red);
  EXPECT_EQ(NonWhiteOutside({50, 50, 100, 100}), 0);
}

TEST_F(WmfPlayerTest, WindowRecordsSetTheMapping) {
  // Without a placeable header; the window's y axis points up: logical (0, 0)..(50, 50) is the
  // lower-left quarter of the box.
  TWmfWriter W;
  W.SetWindowOrg(0, 100).SetWindowExt(100, -100);
  W.Brush(0, Red).Select(0).Rectangle(0, 0, 50, 50);
  TMetafile M;
  ASSERT_TRUE(M.LoadFromData(W.File(false)));
  EXPECT_FALSE(M.Placeable());
  EXPECT_EQ(M.Frame(), Rect(0, 100, 100, 0));
  M.Play(Canvas, {0, 0, 100, 100});
  EXPECT_EQ(At(25, 75), Red);
  EXPECT_EQ(At(25, 25), White);
  EXPECT_EQ(At(75, 75), White);

  // A viewport set once, as converters write it, changes nothing; a later half-size viewport
  // draws at half the size.
  TWmfWriter V;
  V.SetWindowOrg(0, 0).SetWindowExt(100, 100).SetViewportOrg(0, 0).SetViewportExt(400, 400);
  V.Brush(0, Red).Select(0).Rectangle(0, 0, 50, 50);
  V.SetViewportExt(200, 200).Brush(0, Blue).Select(1).Rectangle(50, 50, 100, 100);
  ASSERT_TRUE(M.LoadFromData(V.File(false)));
  Image.fill(Qt::white);
  M.Play(Canvas, {0, 0, 100, 100});
  EXPECT_EQ(At(20, 20), Red);
  EXPECT_EQ(At(37, 37), Blue);  // (25, 25)..(50, 50)
  EXPECT_EQ(At(75, 75), White);

  // Neither a placeable header nor a window: the frame is the extent of the drawing.
  TWmfWriter Bare;
  Bare.Rectangle(10, 10, 60, 40);
  ASSERT_TRUE(M.LoadFromData(Bare.File(false)));
  EXPECT_EQ(M.Frame(), Rect(10, 10, 61, 41));
}

TEST_F(WmfPlayerTest, PenWidthScalesAndSavedStatesReturn) {
  TWmfWriter W;
  W.Pen(0, 50, Black).Select(0).MoveTo(0, 500).LineTo(1000, 500);  // 50 units: 5 pixels at 1/10
  W.Brush(0, Red).Brush(0, Blue);                                  // slots 1 and 2
  W.Select(1).SaveDC().Select(2).RestoreDC(-1);
  W.Pen(5, 0, 0).Select(3).Rectangle(0, 0, 200, 200);  // null pen: red inside only
  TMetafile M;
  ASSERT_TRUE(M.LoadFromData(W.File()));
  M.Play(Canvas, {0, 0, 100, 100});
  EXPECT_EQ(Count({50, 0, 51, 100}, Black), 5);
  EXPECT_EQ(At(50, 48), Black);
  EXPECT_EQ(At(50, 52), Black);
  EXPECT_EQ(At(10, 10), Red);
  EXPECT_EQ(At(0, 0), Red);  // no outline
}

TEST_F(WmfPlayerTest, TextAlignmentAndCharacterSpacing) {
  TWmfWriter W;
  W.Font(-100, "Arial").Select(0).BkMode(1);             // 20 pixels at 1/5
  W.Record(0x0A32, {100, 100, 2, 0, 0x4949, 500, 500});  // "II", 500 units apart
  W.Record(0x012E, {2 | 8}).TextOut(500, 800, "H");      // right and bottom at (100, 160)
  TMetafile M;
  ASSERT_TRUE(M.LoadFromData(W.File()));
  M.Play(Canvas, {0, 0, 200, 200});
  EXPECT_GT(Count({18, 20, 32, 45}, Black), 10);
  EXPECT_EQ(Count({40, 15, 115, 45}, Black), 0);
  EXPECT_GT(Count({118, 20, 132, 45}, Black), 10);
  EXPECT_GT(Count({80, 140, 100, 160}, Black), 10);
  EXPECT_EQ(Count({100, 120, 200, 200}, Black) + Count({0, 160, 200, 200}, Black), 0);
}

TEST_F(WmfPlayerTest, PolyPolygonCutsHoles) {
  TWmfWriter W;
  W.Brush(0, Red).Select(0);
  W.Record(0x0538, {2, 4, 4, 0, 0, 1000, 0, 1000, 1000, 0, 1000, 400, 400, 600, 400, 600, 600, 400, 600});
  TMetafile M;
  ASSERT_TRUE(M.LoadFromData(W.File()));
  M.Play(Canvas, {0, 0, 100, 100});
  EXPECT_EQ(At(20, 20), Red);
  EXPECT_EQ(At(50, 50), White);  // inside the inner square
  EXPECT_EQ(At(40, 50), Black);  // its outline
  EXPECT_EQ(At(0, 50), Black);
}

TEST_F(WmfPlayerTest, DeviceIndependentBitmapStretched) {
  // 2 × 2, 24 bits, bottom row first: blue yellow / red green.
  QByteArray Dib = DibHeader(2, 2, 24);
  Dib.append(QByteArray::fromHex("ff000000ffff0000"));  // blue, yellow, padding (BGR)
  Dib.append(QByteArray::fromHex("0000ff00ff000000"));  // red, green, padding
  TWmfWriter W;
  W.StretchDib(100, 100, 800, 800, Dib, 2, 2);
  TMetafile M;
  ASSERT_TRUE(M.LoadFromData(W.File()));
  M.Play(Canvas, {0, 0, 100, 100});  // onto (10, 10)..(90, 90)
  EXPECT_EQ(At(20, 20), Red);
  EXPECT_EQ(At(80, 20), Green);
  EXPECT_EQ(At(20, 80), Blue);
  EXPECT_EQ(At(80, 80), Yellow);
  EXPECT_EQ(At(9, 50), White);
  EXPECT_EQ(At(90, 50), White);

  // A DIB the reader refuses drops the picture, not the file.
  TWmfWriter Bad;
  Bad.StretchDib(100, 100, 800, 800, QByteArray(40, 'x'), 2, 2).Rectangle(0, 0, 10, 10);
  EXPECT_TRUE(M.LoadFromData(Bad.File()));
  // Pictures may claim 2^26 pixels in all: one of 8192 × 8192 may be, a second one refuses the file.
  TWmfWriter Huge;
  Huge.StretchDib(0, 0, 10, 10, DibHeader(8192, -8192, 8), 8192, 8192);
  EXPECT_TRUE(M.LoadFromData(Huge.File()));
  Huge.StretchDib(0, 0, 10, 10, DibHeader(1, 1, 24), 1, 1);
  EXPECT_FALSE(M.LoadFromData(Huge.File()));
}

TEST_F(WmfPlayerTest, DamagedFilesAreRefused) {
  const QByteArray Good = Picture();
  TMetafile M;
  for (qsizetype Length = 0; Length < Good.size(); ++Length)
    EXPECT_FALSE(M.LoadFromData(Good.left(Length))) << "cut at " << Length;
  EXPECT_TRUE(M.Empty());
  M.Play(Canvas, {0, 0, 100, 100});  // an empty picture draws nothing
  EXPECT_EQ(Count({0, 0, 200, 200}, White), 200 * 200);

  const auto Damaged = [](auto Build) {
    TWmfWriter W;
    W.Objects = 2;
    Build(W);
    return W.File();
  };
  const struct {
    const char* What;
    QByteArray Data;
  } Cases[] = {
      {"record size 0", Damaged([](TWmfWriter& W) {
         W.RawRecord(0, 0x041B, {1, 2, 3, 4});
       })},
      {"record size 2", Damaged([](TWmfWriter& W) {
         W.RawRecord(2, 0x041B, {1, 2, 3, 4});
       })},
      {"record size past the end", Damaged([](TWmfWriter& W) {
         W.RawRecord(0x7FFFFFFF, 0x041B, {1, 2, 3, 4});
       })},
      {"select outside the table", Damaged([](TWmfWriter& W) { W.Brush(0, Red).Select(2); })},
      {"delete outside the table", Damaged([](TWmfWriter& W) { W.Delete(60000); })},
      {"more objects than the table", Damaged([](TWmfWriter& W) { W.Brush(0, Red).Brush(0, Red).Brush(0, Red); })},
      {"points beyond the record", Damaged([](TWmfWriter& W) {
         W.Record(0x0325, {1000, 1, 2, 3, 4});
       })},
      {"negative point count", Damaged([](TWmfWriter& W) {
         W.Record(0x0324, {0xFFFF, 1, 2});
       })},
      {"polygon sizes beyond the record", Damaged([](TWmfWriter& W) {
         W.Record(0x0538, {2, 0xFFFF, 0xFFFF, 1, 2});
       })},
      {"text beyond the record", Damaged([](TWmfWriter& W) {
         W.Record(0x0521, {100, 0x6948, 10, 10});
       })},
      {"rectangle without corners", Damaged([](TWmfWriter& W) {
         W.Record(0x041B, {1, 2});
       })},
      {"header of another size", QByteArray::fromHex("0100080000030000000000000000000000000300000000")},
      {"placeable header only", Good.left(22)},
      {"empty", QByteArray()},
  };
  for (const auto& C : Cases) EXPECT_FALSE(M.LoadFromData(C.Data)) << C.What;

  // Records the player does not know are skipped; a freed slot is taken again.
  const QByteArray Tolerated = Damaged([](TWmfWriter& W) {
    W.Record(0x0999, {1, 2, 3}).Brush(0, Red).Brush(0, Blue).Delete(0).Brush(0, Green).Select(0);
    W.Rectangle(0, 0, 1000, 1000);
  });
  ASSERT_TRUE(M.LoadFromData(Tolerated));
  M.Play(Canvas, {0, 0, 100, 100});
  EXPECT_EQ(At(50, 50), Green);
}

TEST_F(WmfPlayerTest, CanvasStateAndClipAreKept) {
  TMetafile M;
  ASSERT_TRUE(M.LoadFromData(Picture()));
  Canvas.Pen = TPen{.Color = 0x123456, .Width = 3, .Style = psDot};
  Canvas.Brush = TBrush{.Color = 0x654321, .Style = bsCross};
  Canvas.Font.Size = 17;
  Canvas.BkMode = bkTransparent;
  Canvas.SetClipRect({0, 0, 40, 40});
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  const TFont Font = Canvas.Font;
  M.Play(Canvas, {10, 20, 110, 120});
  EXPECT_EQ(Canvas.Pen, Pen);
  EXPECT_EQ(Canvas.Brush, Brush);
  EXPECT_EQ(Canvas.Font, Font);
  EXPECT_EQ(Canvas.BkMode, bkTransparent);
  ASSERT_TRUE(Canvas.ClipRect().has_value());
  EXPECT_EQ(*Canvas.ClipRect(), Rect(0, 0, 40, 40));
  // The canvas's own clip limited the picture as well.
  Canvas.ResetClipRect();
  EXPECT_EQ(At(39, 39), Red);
  EXPECT_EQ(At(40, 50), White);
}

TEST_F(WmfPlayerTest, LoadsFromFile) {
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("pic.wmf"));
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(Picture());
  File.close();
  TMetafile M;
  EXPECT_TRUE(M.LoadFromFile(Path));
  EXPECT_FALSE(M.LoadFromFile(Dir.filePath(QStringLiteral("missing.wmf"))));
  EXPECT_TRUE(M.Empty());
}

}  // namespace
}  // namespace zol

#include "platform/wmfplayer.h"

#include <gtest/gtest.h>

#include <cstring>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <tuple>

#include "platform/canvas.h"
#include "ropformulas.h"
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

// The colours of the fixtures (tests/fixtures/wmf/make_fixtures.py), as COLORREFs.
constexpr TColorRef Orange = 0x20A0FF;  // (255, 160, 32)
constexpr TColorRef Grey = 0x808080;
constexpr TColorRef Violet = 0xE03060;  // (96, 48, 224)

QByteArray ReadFixture(const char* Name) {
  QFile File(QStringLiteral(ZOL_FIXTURE_DIR "/wmf/") + QLatin1String(Name));
  EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Name;
  return File.readAll();
}

struct TProbe {
  int X, Y;
  TColorRef Colour;
};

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
  // Plays a fixture into (0, 0)..(Width, Height) of a white picture.
  void PlayFixture(const char* Name, int Width, int Height) {
    TMetafile M;
    ASSERT_TRUE(M.LoadFromData(ReadFixture(Name))) << Name;
    Image.fill(Qt::white);
    M.Play(Canvas, {0, 0, Width, Height});
  }
  void ExpectProbes(std::initializer_list<TProbe> Probes, const char* What) {
    for (const TProbe& P : Probes) EXPECT_EQ(At(P.X, P.Y), P.Colour) << What << " at (" << P.X << ", " << P.Y << ")";
  }
  // The columns from the first to the last that hold a black pixel within R; 0 when none.
  int InkWidth(const TRect& R) {
    int First = R.Right, Last = R.Left - 1;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        if (At(X, Y) == Black) {
          First = std::min(First, X);
          Last = std::max(Last, X);
        }
    return Last >= First ? Last - First + 1 : 0;
  }
  int NonWhiteOutside(const TRect& Box) {
    int N = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X) N += !Box.Contains(X, Y) && At(X, Y) != White;
    return N;
  }

  QImage Image{500, 330, QImage::Format_RGB32};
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
      {"region without its header", Damaged([](TWmfWriter& W) {
         W.Record(0x06FF, {0, 6, 0, 0, 22, 0, 0, 1, 1});
       })},
      {"region scans beyond the record", Damaged([](TWmfWriter& W) {
         W.Record(0x06FF, {0, 6, 0, 0, 34, 2, 2, 0, 0, 9, 9, 2, 0, 5, 0, 9, 2});
       })},
      {"region scan of an odd count", Damaged([](TWmfWriter& W) {
         W.Record(0x06FF, {0, 6, 0, 0, 30, 1, 2, 0, 0, 9, 9, 1, 0, 5, 0, 1});
       })},
      {"region scan count negative", Damaged([](TWmfWriter& W) {
         W.Record(0x06FF, {0, 6, 0, 0, 22, 0xFFFF, 0, 0, 0, 9, 9});
       })},
      {"scan of more x values than the record", Damaged([](TWmfWriter& W) {
         W.Record(0x06FF, {0, 6, 0, 0, 30, 1, 2, 0, 0, 9, 9, 0x7FFE, 0, 5, 0, 9, 2});
       })},
      {"clip region outside the table", Damaged([](TWmfWriter& W) { W.Record(0x012C, {2}); })},
      {"fill with a brush outside the table", Damaged([](TWmfWriter& W) {
         W.Record(0x0228, {0, 7});
       })},
      {"frame without its stroke", Damaged([](TWmfWriter& W) {
         W.Record(0x0429, {0, 1});
       })},
      {"invert without a region", Damaged([](TWmfWriter& W) { W.Record(0x012A, {}); })},
      {"exclusion without corners", Damaged([](TWmfWriter& W) {
         W.Record(0x0415, {1, 2, 3});
       })},
      {"clip offset without y", Damaged([](TWmfWriter& W) { W.Record(0x0220, {1}); })},
      {"map mode without a mode", Damaged([](TWmfWriter& W) { W.Record(0x0103, {}); })},
      {"device bitmap beyond the pixel budget", Damaged([](TWmfWriter& W) {
         W.Record(0x0922, {0x20, 0xCC, 0, 0, 10, 10, 0, 0, 0, 30000, 30000, 3750, 0x0101});
       })},
      {"bitmap transfer without its geometry", Damaged([](TWmfWriter& W) {
         W.Record(0x0B23, {0x20, 0xCC, 0, 0, 10, 10, 0, 0, 0});
       })},
      {"device-independent bits beyond the record", Damaged([](TWmfWriter& W) {
         W.Record(0x0D33, {0, 1, 0, 0});
       })},
      {"header of another size", QByteArray::fromHex("0100080000030000000000000000000000000300000000")},
      {"placeable header only", Good.left(22)},
      {"empty", QByteArray()},
  };
  for (const auto& C : Cases) EXPECT_FALSE(M.LoadFromData(C.Data)) << C.What;

  // Every cut of the new fixtures is refused.
  for (const char* Name : {"rops.wmf", "clips.wmf", "regions.wmf", "fonts.wmf", "devicebitmaps.wmf", "lometric.wmf"}) {
    const QByteArray Whole = ReadFixture(Name);
    ASSERT_TRUE(M.LoadFromData(Whole)) << Name;
    for (qsizetype Length = 0; Length < Whole.size(); Length += 1 + Length / 64)
      EXPECT_FALSE(M.LoadFromData(Whole.left(Length))) << Name << " cut at " << Length;
  }

  // Pictures that cannot be made drop their transfer, not the file: a planar device bitmap whose
  // planes end early, one of five planes, planes of 4 bits, rows shorter than the width, bits
  // that end early.
  for (const TWmfWriter::TWords& Bitmap :
       {TWmfWriter::TWords{0, 8, 1, 2, 0x0104, 0xFFFF}, TWmfWriter::TWords{0, 8, 1, 1, 0x0105, 0xFFFF, 0xFFFF, 0xFFFF},
        TWmfWriter::TWords{0, 2, 1, 2, 0x0402, 0xFFFF, 0xFFFF}, TWmfWriter::TWords{0, 32, 1, 2, 0x0101, 0xFFFF},
        TWmfWriter::TWords{0, 16, 4, 2, 0x0101, 0xFFFF}}) {
    TWmfWriter W;
    W.Brush(0, Green).Select(0).Rectangle(0, 0, 1000, 1000);
    W.Record(0x0B23, TWmfWriter::Join({{0x20, 0xCC, 1, 8, 0, 0, 1000, 1000, 0, 0}, Bitmap}));  // over everything
    ASSERT_TRUE(M.LoadFromData(W.File())) << Bitmap[4];
    Image.fill(Qt::white);
    M.Play(Canvas, {0, 0, 100, 100});
    EXPECT_EQ(At(0, 0), Black);  // the rectangle's outline, not drawn over
    EXPECT_EQ(At(50, 50), Green);
  }

  // Records the player does not know are skipped; a freed slot is taken again.
  const QByteArray Tolerated = Damaged([](TWmfWriter& W) {
    W.Record(0x0999, {1, 2, 3}).Brush(0, Red).Brush(0, Blue).Delete(0).Brush(0, Green).Select(0);
    W.Rectangle(0, 0, 1000, 1000);
  });
  ASSERT_TRUE(M.LoadFromData(Tolerated));
  M.Play(Canvas, {0, 0, 100, 100});
  EXPECT_EQ(At(50, 50), Green);
}

// Planar device bitmaps take bit k of a pixel's colour index from plane k; 8-bit ones index the
// display's palette, whose static colours stand at both ends.
TEST_F(WmfPlayerTest, PlanarAndPaletteDeviceBitmapsPlay) {
  TMetafile M;
  const struct {
    const char* Name;
    TWmfWriter::TWords Bitmap;  // two pixels side by side
    TColorRef Left, Right;
  } Cases[] = {
      // planes 0..3: pixel 0 has index 1 (dark red), pixel 1 index 12 (blue)
      {"planar", {0, 2, 1, 2, 0x0104, 0x0080, 0x0000, 0x0040, 0x0040}, 0x000080, 0xFF0000},
      // three planes: pixel 0 index 7 (light grey), pixel 1 index 2 (dark green)
      {"three planes", {0, 2, 1, 2, 0x0103, 0x0080, 0x00C0, 0x0080}, 0xC0C0C0, 0x008000},
      // 8 bits: 249 (red, a static colour) and 195 (the cube's magenta)
      {"8 bits", {0, 2, 1, 2, 0x0801, 0xC3F9}, 0x0000FF, 0xFF00FF},
  };
  for (const auto& Case : Cases) {
    TWmfWriter W;
    W.Record(0x0B23, TWmfWriter::Join({{0x20, 0xCC, 1, 2, 0, 0, 1000, 1000, 0, 0}, Case.Bitmap}));
    ASSERT_TRUE(M.LoadFromData(W.File())) << Case.Name;
    Image.fill(Qt::white);
    M.Play(Canvas, {0, 0, 100, 100});
    EXPECT_EQ(At(25, 50), Case.Left) << Case.Name;
    EXPECT_EQ(At(75, 50), Case.Right) << Case.Name;
  }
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

// rops.wmf: cell k of 40 × 40 at (40 · (k mod 5), 40 · (k div 5)) is the destination orange over
// grey, the violet brush, and the 2 × 2 source red, green / blue, white stretched over it.
TEST_F(WmfPlayerTest, FifteenNamedRasterOperations) {
  PlayFixture("rops.wmf", 200, 120);
  const TColorRef Source[2][2] = {{Red, Green}, {Blue, White}};
  int K = 0;
  for (const test::TRopFormula& Op : test::NamedRops) {
    const int X = 40 * (K % 5), Y = 40 * (K / 5);
    ++K;
    for (int Row = 0; Row < 2; ++Row)
      for (int Column = 0; Column < 2; ++Column) {
        // Quadrant centres, and the corners next to the quadrant borders.
        const TColorRef Expected = Op(Violet, Source[Row][Column], Row == 0 ? Orange : Grey);
        EXPECT_EQ(At(X + 10 + 20 * Column, Y + 10 + 20 * Row), Expected) << Op.Name << " quadrant " << Row << Column;
        EXPECT_EQ(At(X + 19 + Column, Y + 19 + Row), Op(Violet, Source[Row][Column], Row == 0 ? Orange : Grey))
            << Op.Name << " inner corner " << Row << Column;
      }
  }
}

TEST_F(WmfPlayerTest, ClipsAreMovedAndCut) {
  PlayFixture("clips.wmf", 200, 100);
  ExpectProbes(
      {// INTERSECTCLIPRECT (10, 10, 50, 50) moved by (20, 30)
       {30, 40, Blue},
       {69, 79, Blue},
       {29, 50, White},
       {70, 50, White},
       {50, 39, White},
       {50, 80, White},
       {20, 20, White},
       // EXCLUDECLIPRECT holes in the red fill, the clip gone after RESTOREDC
       {120, 50, Red},
       {130, 29, Red},
       {129, 50, Red},
       {130, 30, White},
       {135, 35, White},
       {165, 65, White},
       {169, 69, White},
       {170, 50, Red},
       {150, 50, Green},
       {185, 85, White},
       {179, 85, Red},
       {190, 85, Red},
       // OFFSETCLIPRGN without a clip
       {5, 95, Green}},
      "clips.wmf");
}

TEST_F(WmfPlayerTest, RegionsAreFilledFramedPaintedInvertedAndClip) {
  PlayFixture("regions.wmf", 240, 100);
  ExpectProbes(
      {// FILLREGION: the L (10, 10)..(50, 30) + (10, 30)..(30, 60) in red
       {10, 10, Red},
       {49, 29, Red},
       {29, 59, Red},
       {30, 40, White},
       {50, 20, White},
       {29, 60, White},
       // FRAMEREGION at x + 60: strokes 2 wide, 3 high, inside the region
       {80, 10, Blue},
       {80, 12, Blue},
       {80, 13, White},
       {70, 40, Blue},
       {71, 40, Blue},
       {72, 40, White},
       {109, 20, Blue},
       {107, 20, White},
       {100, 27, Blue},
       {100, 26, White},
       {80, 28, White},
       {88, 45, Blue},
       {87, 45, White},
       {80, 58, Blue},
       {80, 56, White},
       {69, 40, White},
       // PAINTREGION with the selected green brush at x + 120
       {130, 10, Green},
       {149, 45, Green},
       {150, 45, White},
       // INVERTREGION on black at x + 180
       {190, 20, White},
       {200, 50, White},
       {215, 45, Black},
       {185, 5, Black},
       // SELECTCLIPREGION of two rectangles, then removed by selecting a brush
       {10, 70, Red},
       {49, 89, Red},
       {60, 80, White},
       {70, 80, Red},
       {109, 80, Red},
       {120, 80, White},
       {20, 66, White},
       {20, 90, White},
       {205, 94, Blue}},
      "regions.wmf");
}

// A region selected as an object clips as SELECTCLIPREGION does, and RESTOREDC brings back the
// clip of its level; regions follow the mapping like everything the file draws.
TEST_F(WmfPlayerTest, RegionClipsAreSavedAndMapped) {
  TWmfWriter W;
  W.Objects = 4;
  // One scan (100, 100)..(500, 300) and (600, 100)..(900, 300).
  W.Record(0x06FF, {0, 6, 0, 0, 34, 1, 4, 100, 100, 900, 300, 4, 100, 300, 100, 500, 600, 900, 4});
  W.Brush(0, Red).Brush(0, Blue);
  W.SaveDC().Select(0).Select(1).PatBlt(0, 0, 1000, 1000, cmPatCopy).RestoreDC(-1);
  W.Select(2).PatBlt(0, 400, 1000, 100, cmPatCopy);
  TMetafile M;
  ASSERT_TRUE(M.LoadFromData(W.File()));
  M.Play(Canvas, {0, 0, 100, 100});  // 1/10
  ExpectProbes({{10, 10, Red},
                {49, 29, Red},
                {55, 20, White},
                {60, 20, Red},
                {89, 29, Red},
                {90, 20, White},
                {10, 30, White},
                {50, 45, Blue}},
               "region clip");
  ASSERT_FALSE(Canvas.ClipRect().has_value());
}

TEST_F(WmfPlayerTest, DeviceBitmapsAndSetDibToDevice) {
  PlayFixture("devicebitmaps.wmf", 200, 100);
  ExpectProbes(
      {// monochrome: 0 bits in the text colour (red), 1 bits in the background colour (blue)
       {10, 10, Red},
       {17, 13, Red},
       {18, 10, Blue},
       {25, 13, Blue},
       {12, 14, Blue},
       {20, 17, Red},
       {26, 10, White},
       {12, 18, White},
       // 4 bits, stretched 20 times: dark red, dark green, red, blue
       {45, 20, 0x000080},
       {65, 20, 0x008000},
       {85, 20, Red},
       {105, 29, Blue},
       {120, 20, White},
       // SETDIBTODEV, whole and its upper right quadrant
       {141, 11, Red},
       {148, 11, Green},
       {141, 18, Blue},
       {148, 18, Yellow},
       {160, 10, Green},
       {164, 14, Green},
       {165, 12, White},
       // 24 bits: cyan, magenta
       {181, 15, 0xFFFF00},
       {188, 15, 0xFF00FF},
       // transfers without a bitmap: DSTINVERT on white, PATCOPY with the green brush
       {10, 40, Black},
       {39, 49, Black},
       {40, 45, White},
       {50, 40, Green},
       {79, 49, Green},
       // a DIB with the short OS/2 header
       {15, 65, Red},
       {35, 65, Yellow},
       {69, 69, Blue},
       {70, 65, White}},
      "devicebitmaps.wmf");
}

// <mode>.wmf: 2 × 1 inches in the mode's units, y up; red (0.25, 0.75)..(1, 0.25) inch in the
// mode, blue (1.25, 0.75)..(1.75, 0.25) inch in a second mode of other units.
TEST_F(WmfPlayerTest, FixedMapModesPointUpInTheirUnits) {
  for (const char* Name : {"lometric.wmf", "himetric.wmf", "loenglish.wmf", "hienglish.wmf", "twips.wmf"}) {
    TMetafile M;
    ASSERT_TRUE(M.LoadFromData(ReadFixture(Name))) << Name;
    EXPECT_EQ(M.Width(), 192) << Name;
    EXPECT_EQ(M.Height(), 96) << Name;
    PlayFixture(Name, 192, 96);
    ExpectProbes({{60, 48, Red},
                  {26, 26, Red},
                  {93, 69, Red},
                  {60, 24, Black},
                  {60, 21, White},
                  {60, 75, White},
                  {22, 48, White},
                  {144, 48, Blue},
                  {122, 26, Blue},
                  {165, 69, Blue},
                  {118, 48, White},
                  {170, 48, White},
                  {144, 21, White}},
                 Name);
  }

  // Without a placeable header the frame is the drawing, with its top at its larger y, and the
  // natural size follows the mode's unit: 508 units of 0.1 mm are 2 inches.
  TWmfWriter W;
  W.Record(0x0103, {2}).Brush(0, Red).Select(0).Rectangle(0, 0, 508, -254);
  W.Brush(0, Blue).Select(1).Rectangle(0, 0, 254, -127);  // the upper left quarter
  TMetafile M;
  ASSERT_TRUE(M.LoadFromData(W.File(false)));
  EXPECT_EQ(M.Frame(), Rect(0, 0, 509, -255));
  EXPECT_EQ(M.Width(), 192);
  EXPECT_EQ(M.Height(), 96);
  Image.fill(Qt::white);
  M.Play(Canvas, {0, 0, 192, 96});
  ExpectProbes({{20, 20, Blue}, {150, 20, Red}, {20, 70, Red}, {100, 60, Red}}, "MM_LOMETRIC without header");

  // Extents set in a fixed mode are ignored; back in MM_ANISOTROPIC the scale the fixed mode had
  // stays until the file sets extents again.
  TWmfWriter X;
  X.Record(0x0103, {2}).SetWindowExt(10, 10).Brush(0, Red).Select(0).Rectangle(0, 0, 254, -254);
  X.Record(0x0103, {8}).Brush(0, Blue).Select(1).Rectangle(254, 0, 508, -127);
  ASSERT_TRUE(M.LoadFromData(X.File(false)));
  Image.fill(Qt::white);
  M.Play(Canvas, {0, 0, 192, 96});
  ExpectProbes({{48, 48, Red}, {144, 24, Blue}, {144, 60, White}}, "leaving MM_LOMETRIC");
}

// The text of a font is read by its character set: Symbol and Wingdings by our tables, others by
// their code page. Each text is compared with the same characters drawn directly.
TEST_F(WmfPlayerTest, FontsFollowTheirCharacterSets) {
  PlayFixture("fonts.wmf", 300, 100);
  const QImage Played = Image.copy();
  const struct {
    const char* Face;
    int X, Y;
    const char16_t* Text;
  } Cases[] = {
      {"Symbol", 10, 10, u"\u03C0\u03B1"}, {"Wingdings", 10, 50, u"\u2714"},     {"Arial", 50, 50, u"\u0414\u0430"},
      {"Arial", 100, 50, u"\u03A3"},       {"Symbol", 140, 50, u"\u03B1\u03B2"},
  };
  for (const auto& C : Cases) {
    Image.fill(Qt::white);
    // Texts of the symbol fonts, once in Unicode, are drawn in a Unicode face.
    const bool Symbolic = std::strcmp(C.Face, "Arial") != 0;
    Canvas.Font = TFont{.Name = Symbolic ? QStringLiteral("Liberation Serif") : QString::fromLatin1(C.Face),
                        .Size = 18};  // 24 pixels
    Canvas.BkMode = bkTransparent;
    Canvas.TextOut(C.X, C.Y, QString::fromUtf16(C.Text));
    Canvas.Release();
    const TRect Cell{C.X, C.Y, C.X + 40, C.Y + 30};
    ASSERT_GT(Count(Cell, Black), 10) << C.Face << ": the reference has ink";
    EXPECT_EQ(Played.copy(C.X, C.Y, 40, 30), Image.copy(C.X, C.Y, 40, 30)) << C.Face << " at " << C.X << ", " << C.Y;
  }
  // The condensed parenthesis: an average width of 6 against the face's own at 60 pixels.
  Image = Played;
  QFont Face(QStringLiteral("Symbol"));
  Face.setPixelSize(60);
  const double Expected = 6.0 / QFontMetrics(Face, &Image).averageCharWidth();
  const int Own = InkWidth({200, 5, 250, 80}), Condensed = InkWidth({250, 5, 300, 80});
  ASSERT_GT(Own, 8);
  EXPECT_NEAR(Condensed, Own * Expected, 2.0);
  EXPECT_LT(Condensed, Own);
}

TEST(WmfTextTest, CharacterSetsAndSymbolFonts) {
  const struct {
    int Charset;
    const char* Face;
    QByteArray Bytes;
    const char16_t* Expected;
  } Cases[] = {
      {2, "Symbol", "abgpW", u"\u03B1\u03B2\u03B3\u03C0\u03A9"},
      {2, "Symbol", "\xE6\xE7\xE8\xF6\xF7\xF8", u"\u239B\u239C\u239D\u239E\u239F\u23A0"},
      {2, "Symbol", "\xB3\xB9\xA5\xD6\xE5\xF2", u"\u2265\u2260\u221E\u221A\u2211\u222B"},
      {2, "Symbol", "\x80\xF0", u"  "},  // no characters there: blanks keep their places
      {1, "symbol", "D", u"\u0394"},     // the default set with the Symbol face
      {0, "Symbol", "a", u"a"},          // ANSI asks for a text face
      {2, "Wingdings", "\xFC\xFB\xE8\x6C", u"\u2714\u2717\u27A1\u25CF"},
      {2, "Wingdings", "A", u" "},
      {204, "Arial", "\xC4\xE0", u"\u0414\u0430"},
      {161, "Arial", "\xD3", u"\u03A3"},
      {238, "Arial", "\x8A", u"\u0160"},
      {0, "Arial", "\x80\xE4", u"\u20AC\u00E4"},
      {77, "Arial", "\x8A", u"\u00E4"},
      {130, "Arial", "\xE4", u"\u00E4"},  // a set the system has no converter for: Windows-1252
  };
  for (const auto& C : Cases)
    EXPECT_EQ(DecodeMetafileText(C.Bytes, C.Charset, QString::fromLatin1(C.Face)), QString::fromUtf16(C.Expected))
        << C.Charset << " " << C.Face << " " << C.Bytes.toHex().constData();
}

// combined.wmf, the picture of docs/wmf.md: a few pixels of each part.
TEST_F(WmfPlayerTest, CombinedPicture) {
  PlayFixture("combined.wmf", 480, 320);
  ExpectProbes(
      {// BLACKNESS, and WHITENESS on its orange and grey destination
       {30, 30, Black},
       {225, 140, White},
       // the circle through the moved clip (330, 60)..(390, 120), nothing at its old place
       {340, 90, Blue},
       {389, 119, White},  // outside the circle
       {300, 50, White},
       {325, 90, White},
       // the excluded rectangles in the hatched rectangle
       {420, 50, White},
       {435, 150, White}},
      "combined.wmf");
  // The one-centimetre square drawn in MM_LOMETRIC: 100 units of 0.1 mm at 96 dpi, less its
  // one-pixel outline on either side.
  int Side = 0;
  for (int X = 270; X < 470; ++X) Side += At(X, 265) == Green;
  EXPECT_NEAR(Side, 100 * 96 / 254.0 - 2, 1.0);
}

// A file of very many cuts: the clip stops taking them when it becomes too fragmented, rather
// than growing without bound; and once a playback has spent its budget of region work, clips are
// taken as their bounding rectangles.
TEST_F(WmfPlayerTest, FragmentedClipsAreBounded) {
  const auto Staircase = [](int Cuts, int Restores) {
    TWmfWriter W;
    W.BoxRight = W.BoxBottom = 2000;
    for (int I = 0; I < Cuts; ++I) {
      const auto V = static_cast<std::uint16_t>(I);
      W.Record(0x0415, {static_cast<std::uint16_t>(V + 1), static_cast<std::uint16_t>(V + 1), V, V});
    }
    for (int I = 0; I < Restores; ++I) W.SaveDC().RestoreDC(-1);
    W.Brush(0, Red).Select(0).PatBlt(0, 0, 2000, 2000, cmPatCopy);
    return W.File();
  };
  QImage Large(2000, 2000, QImage::Format_RGB32);
  const auto Play = [&Large](const QByteArray& Data) {
    TMetafile M;
    ASSERT_TRUE(M.LoadFromData(Data));
    Large.fill(Qt::white);
    TCanvas C(&Large);
    M.Play(C, {0, 0, 2000, 2000});
  };
  Play(Staircase(2000, 0));
  EXPECT_EQ(Large.pixel(10, 10), qRgb(255, 255, 255));  // an early cut
  EXPECT_EQ(Large.pixel(11, 10), qRgb(255, 0, 0));
  EXPECT_EQ(Large.pixel(1990, 1990), qRgb(255, 0, 0));  // a late one, left out

  // 300 cuts (some 600 rectangles) applied again by 100 restores are kept; by 8000 restores
  // they are beyond the budget.
  Play(Staircase(300, 100));
  EXPECT_EQ(Large.pixel(10, 10), qRgb(255, 255, 255));
  Play(Staircase(300, 8000));
  EXPECT_EQ(Large.pixel(10, 10), qRgb(255, 0, 0));  // the hole is gone with the cuts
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

// BMP and PNG loading, saving, transparency and colour depth of TBitmap. The fixtures are written
// by tests/fixtures/bmp/make_fixtures.py: 5 × 3 pictures whose pixel (x, y) has the colour
// Colours[(x + 2y) mod n].
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace zol {
namespace {

QString Fixture(const QString& Name) {
  const QString Root = QStringLiteral(ZOL_FIXTURE_DIR);
  return Root + "/bmp/" + Name;
}

QByteArray ReadFixture(const QString& Name) {
  QFile F(Fixture(Name));
  EXPECT_TRUE(F.open(QIODevice::ReadOnly)) << Name.toStdString();
  return F.readAll();
}

constexpr TColorRef Colours[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000};

TColorRef PixelOf(TBitmap& B, int X, int Y) { return B.Canvas().GetPixel(X, Y); }

TEST(BitmapTest, LoadsEveryDepth) {
  const struct {
    const char* File;
    int Colours;
  } Cases[] = {
      {"bits1.bmp", 2},  {"bits4.bmp", 5},   {"bits8.bmp", 5},          {"bits16.bmp", 5},      {"bits16_565.bmp", 5},
      {"bits24.bmp", 5}, {"bits32.bmp", 5},  {"bits24_topdown.bmp", 5}, {"core24.bmp", 5},      {"rle4.bmp", 5},
      {"rle8.bmp", 5},   {"os2v2_8.bmp", 5}, {"os2v2short_4.bmp", 5},   {"os2v2_rle24.bmp", 5},
  };
  for (const auto& Case : Cases) {
    TBitmap B;
    ASSERT_TRUE(B.LoadFromFile(Fixture(Case.File))) << Case.File;
    ASSERT_EQ(B.Width(), 5) << Case.File;
    ASSERT_EQ(B.Height(), 3) << Case.File;
    for (int Y = 0; Y < 3; ++Y)
      for (int X = 0; X < 5; ++X)
        EXPECT_EQ(PixelOf(B, X, Y), Colours[(X + 2 * Y) % Case.Colours]) << Case.File << " (" << X << ", " << Y << ")";
  }
}

TEST(BitmapTest, RefusesTruncatedAndMalformedFiles) {
  TBitmap B(2, 2);
  EXPECT_FALSE(B.LoadFromFile(Fixture("truncated24.bmp")));
  EXPECT_FALSE(B.LoadFromFile(Fixture("missing.bmp")));
  EXPECT_EQ(B.Width(), 2);  // unchanged

  // Every proper prefix of every fixture is refused.
  for (const char* Name :
       {"bits1.bmp", "bits4.bmp", "bits8.bmp", "bits16_565.bmp", "bits24.bmp", "bits32.bmp", "core24.bmp", "rle4.bmp",
        "rle8.bmp", "os2v2_8.bmp", "os2v2short_4.bmp", "os2v2_rle24.bmp"}) {
    const QByteArray Whole = ReadFixture(Name);
    for (int N = 0; N < Whole.size(); ++N)
      EXPECT_TRUE(DecodeBmp(Whole.left(N)).isNull()) << Name << " cut to " << N << " bytes";
  }

  // Damaged header fields.
  const QByteArray Good = ReadFixture("bits8.bmp");
  const auto With = [&](int Offset, QByteArray Bytes) {
    QByteArray D = Good;
    D.replace(Offset, Bytes.size(), Bytes);
    return D;
  };
  const auto U32 = [](quint32 V) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(&V), 4) + QByteArray();  // little-endian host
  };
  const struct {
    const char* What;
    QByteArray Data;
  } Bad[] = {
      {"pixel data offset past the end", With(10, U32(5000))},
      {"pixel data offset inside the header", With(10, U32(20))},
      {"unknown header size", With(14, U32(41))},
      {"zero width", With(18, U32(0))},
      {"negative width", With(18, U32(0xFFFFFFF0))},
      {"huge picture", With(18, U32(30000)) + QByteArray()},
      {"two planes", With(26, QByteArray("\x02\x00", 2))},
      {"7 bits per pixel", With(28, QByteArray("\x07\x00", 2))},
      {"unknown compression", With(30, U32(9))},
      {"RLE4 with 8 bits", With(30, U32(2))},
      {"palette of 2^31 colours", With(46, U32(0x80000000))},
  };
  for (const auto& Case : Bad) EXPECT_TRUE(DecodeBmp(Case.Data).isNull()) << Case.What;

  // A run-length stream that writes past the picture's right edge and jumps past its top is
  // clipped, not refused.
  QByteArray Rle = ReadFixture("rle8.bmp");
  const int DataAt = 14 + 40 + 5 * 4;
  Rle.truncate(DataAt);
  Rle += QByteArray("\xFF\x02\x00\x02\x09\x09\xFF\x03\x00\x01", 10);
  const QImage Clipped = DecodeBmp(Rle);
  ASSERT_FALSE(Clipped.isNull());
  EXPECT_EQ(Clipped.pixel(4, 2), qRgb(255, 0, 0));  // palette colour 2 (red) in the bottom row
}

// The OS/2 2.x header, 64 bytes or its 16-byte short form, has 4-byte palette entries; its
// compression 3 is Huffman coding (refused), 4 the 24-bit run-length coding. Qt's own reader knows
// the 64-byte form and must agree with ours.
TEST(BitmapTest, ReadsTheOs2Header) {
  const QImage Long = DecodeBmp(ReadFixture("os2v2_8.bmp"));
  const QImage ByQt = QImage::fromData(ReadFixture("os2v2_8.bmp"), "BMP");
  ASSERT_FALSE(Long.isNull());
  ASSERT_FALSE(ByQt.isNull());
  EXPECT_EQ(Long, ByQt.convertToFormat(QImage::Format_RGB32));

  QByteArray Huffman = ReadFixture("os2v2_8.bmp");
  Huffman[30] = 3;  // compression
  EXPECT_TRUE(DecodeBmp(Huffman).isNull());
  // Other lengths between the two forms are OS/2 headers too: 20 bytes hold a zero compression
  // more than the short form and read the same.
  const QByteArray Short = ReadFixture("os2v2short_4.bmp");
  QByteArray Middle = Short;
  Middle.insert(30, QByteArray(4, '\0'));
  Middle[14] = 20;
  Middle[10] = static_cast<char>(Middle[10] + 4);  // the pixels start 4 bytes later
  EXPECT_EQ(DecodeBmp(Middle), DecodeBmp(Short));
  QByteArray Odd = ReadFixture("os2v2short_4.bmp");
  Odd[14] = 18;
  EXPECT_TRUE(DecodeBmp(Odd).isNull());
  // Run-length codes with the 24-bit picture in the short header are not mixed up with JPEG.
  QByteArray Rle = ReadFixture("os2v2_rle24.bmp");
  Rle[28] = 8;  // 8 bits with the 24-bit coding
  EXPECT_TRUE(DecodeBmp(Rle).isNull());
}

// Random damage to the fixtures: every result is refused or a picture within the file's claims;
// run under AddressSanitizer (make asan) this also proves no read leaves the buffer.
TEST(BitmapTest, SurvivesRandomDamage) {
  std::mt19937 Random(435);
  int Refused = 0;
  for (const char* Name :
       {"bits1.bmp", "bits4.bmp", "bits8.bmp", "bits16_565.bmp", "bits24_topdown.bmp", "bits32.bmp", "core24.bmp",
        "rle4.bmp", "rle8.bmp", "os2v2_8.bmp", "os2v2short_4.bmp", "os2v2_rle24.bmp"}) {
    const QByteArray Whole = ReadFixture(Name);
    for (int Round = 0; Round < 400; ++Round) {
      QByteArray D = Whole;
      const int Flips = 1 + static_cast<int>(Random() % 4);
      for (int I = 0; I < Flips; ++I) D[static_cast<int>(Random() % D.size())] = static_cast<char>(Random());
      const QImage Result = DecodeBmp(D);
      if (Result.isNull()) {
        ++Refused;
        continue;
      }
      EXPECT_LE(static_cast<qint64>(Result.width()) * Result.height(), qint64{1} << 26) << Name;
      EXPECT_EQ(Result.format(), QImage::Format_RGB32) << Name;
    }
  }
  EXPECT_GT(Refused, 0);
}

TEST(BitmapTest, SavesA24BitBmp) {
  TBitmap B;
  ASSERT_TRUE(B.LoadFromFile(Fixture("bits8.bmp")));
  QTemporaryDir Dir;
  const QString File = Dir.filePath("out.bmp");
  ASSERT_TRUE(B.SaveToFile(File));
  QFile F(File);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray Data = F.readAll();
  ASSERT_GE(Data.size(), 54);
  EXPECT_EQ(Data[28], 24);              // bits per pixel
  EXPECT_EQ(Data.size(), 54 + 16 * 3);  // rows of 15 bytes padded to 16
  TBitmap Again;
  ASSERT_TRUE(Again.LoadFromFile(File));
  EXPECT_EQ(Again.Image(), B.Image());
}

TEST(BitmapTest, LoadsPng) {
  QImage Source(3, 2, QImage::Format_RGB32);
  Source.fill(qRgb(10, 20, 30));
  Source.setPixel(2, 1, qRgb(200, 0, 0));
  QByteArray Png;
  QBuffer Buffer(&Png);
  Buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Source.save(&Buffer, "PNG"));
  TBitmap B;
  ASSERT_TRUE(B.LoadFromData(Png));
  EXPECT_EQ(PixelOf(B, 2, 1), 0x0000C8);
  EXPECT_EQ(PixelOf(B, 0, 0), RGBToColorRef(10, 20, 30));
  EXPECT_FALSE(B.LoadFromData(Png.left(Png.size() / 2)));
}

TEST(BitmapTest, PixelFormatReducesTheColours) {
  const struct {
    TPixelFormat Format;
    TColorRef In, Out;
  } Cases[] = {
      {pf1bit, RGBToColorRef(200, 190, 180), 0xFFFFFF},
      {pf1bit, RGBToColorRef(90, 20, 10), 0x000000},
      {pf4bit, RGBToColorRef(130, 10, 10), RGBToColorRef(128, 0, 0)},
      {pf8bit, RGBToColorRef(50, 100, 154), RGBToColorRef(51, 102, 153)},
      {pf15bit, RGBToColorRef(255, 7, 0), RGBToColorRef(255, 0, 0)},
      {pf16bit, RGBToColorRef(255, 7, 0), RGBToColorRef(255, 4, 0)},
      {pf24bit, RGBToColorRef(1, 2, 3), RGBToColorRef(1, 2, 3)},
  };
  for (const auto& Case : Cases) {
    TBitmap B(4, 4);
    B.SetPixelFormat(Case.Format);
    B.Canvas().Brush.Color = Case.In;
    B.Canvas().FillRect(Rect(0, 0, 4, 4));
    const QRgb P = B.Image().pixel(2, 2);
    EXPECT_EQ(RGBToColorRef(qRed(P), qGreen(P), qBlue(P)), Case.Out) << Case.Format;
  }
}

TEST(BitmapTest, CanvasSurvivesResizeAndTransparentColourFollowsBottomLeft) {
  TBitmap B(4, 4);
  TCanvas& C = B.Canvas();
  C.Brush.Color = 0x00FF00;
  C.FillRect(Rect(0, 0, 4, 4));
  B.SetSize(6, 5);
  EXPECT_EQ(&B.Canvas(), &C);
  EXPECT_EQ(C.GetPixel(3, 3), 0x00FF00);
  EXPECT_EQ(C.GetPixel(5, 4), 0xFFFFFF);
  EXPECT_EQ(B.TransparentColor(), 0xFFFFFF);  // (0, 4)
  C.Pixels(0, 4) = 0x123456;
  EXPECT_EQ(B.TransparentColor(), 0x123456);
  B.SetTransparentColor(0x00FF00);
  EXPECT_EQ(B.TransparentColor(), 0x00FF00);
}

}  // namespace
}  // namespace zol

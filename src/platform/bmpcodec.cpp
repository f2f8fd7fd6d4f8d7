// BMP files: every field is checked against the file's length before it is used, so a damaged
// or truncated file gives a null image and never a read outside the buffer.
#include <QList>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bitmap.h"

namespace zol {

namespace {

// Pictures larger than this are refused: a small RLE file could otherwise demand gigabytes.
constexpr std::int64_t MaxDimension = 32767;
constexpr std::int64_t MaxPixels = std::int64_t{1} << 26;

enum : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };
// The 24-bit run-length coding of the OS/2 2.x header (its number 4), kept apart from the
// Windows numbers, where 4 means JPEG.
constexpr std::uint32_t Os2Rle24 = 0x10004;

// OS/2 2.x headers are 16 to 64 bytes long (a multiple of 4), their fields up to the length given
// laid out as in the 40-byte Windows header; 40 itself is the Windows header.
bool IsOs2v2Header(std::uint32_t Size) { return Size >= 16 && Size <= 64 && Size % 4 == 0 && Size != 40; }

class TReader {
 public:
  explicit TReader(const QByteArray& Data)
      : Bytes(reinterpret_cast<const std::uint8_t*>(Data.constData())), Size(static_cast<std::size_t>(Data.size())) {}

  bool Has(std::size_t Offset, std::size_t Count) const { return Offset <= Size && Count <= Size - Offset; }
  std::uint8_t U8(std::size_t At) const { return Bytes[At]; }
  std::uint16_t U16(std::size_t At) const { return static_cast<std::uint16_t>(Bytes[At] | Bytes[At + 1] << 8); }
  std::uint32_t U32(std::size_t At) const {
    return static_cast<std::uint32_t>(Bytes[At]) | static_cast<std::uint32_t>(Bytes[At + 1]) << 8 |
           static_cast<std::uint32_t>(Bytes[At + 2]) << 16 | static_cast<std::uint32_t>(Bytes[At + 3]) << 24;
  }
  std::int32_t I32(std::size_t At) const { return static_cast<std::int32_t>(U32(At)); }
  std::size_t Length() const { return Size; }

 private:
  const std::uint8_t* Bytes;
  std::size_t Size;
};

// One colour channel of a 16- or 32-bit pixel, scaled to 0..255.
struct TChannel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  std::uint32_t Max = 0;

  explicit TChannel(std::uint32_t M = 0) : Mask(M) {
    if (M == 0) return;
    Shift = std::countr_zero(M);
    Max = M >> Shift;
  }
  int Get(std::uint32_t Pixel) const {
    if (Max == 0) return 0;
    return static_cast<int>((static_cast<std::uint64_t>((Pixel & Mask) >> Shift) * 255 + Max / 2) / Max);
  }
};

struct THeader {
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // positive
  bool TopDown = false;
  int Bits = 0;
  std::uint32_t Compression = BI_RGB;
  std::uint32_t ColorsUsed = 0;
  std::size_t PaletteAt = 0;
  int PaletteEntry = 4;  // bytes per palette entry (3 in the old core header)
  TChannel Red, Green, Blue;
};

std::optional<THeader> ReadHeader(const TReader& In) {
  if (!In.Has(0, 18) || In.U8(0) != 'B' || In.U8(1) != 'M') return std::nullopt;
  const std::uint32_t InfoSize = In.U32(14);
  THeader H;
  if (InfoSize == 12) {
    if (!In.Has(14, 12)) return std::nullopt;
    H.Width = In.U16(18);
    H.Height = In.U16(20);
    if (In.U16(22) != 1) return std::nullopt;
    H.Bits = In.U16(24);
    H.PaletteEntry = 3;
  } else if (InfoSize == 40 || InfoSize == 52 || InfoSize == 56 || InfoSize == 108 || InfoSize == 124) {
    if (!In.Has(14, InfoSize)) return std::nullopt;
    H.Width = In.I32(18);
    const std::int64_t RawHeight = In.I32(22);
    H.TopDown = RawHeight < 0;
    H.Height = RawHeight < 0 ? -RawHeight : RawHeight;
    if (In.U16(26) != 1) return std::nullopt;
    H.Bits = In.U16(28);
    H.Compression = In.U32(30);
    H.ColorsUsed = In.U32(46);
  } else if (IsOs2v2Header(InfoSize)) {
    // Fields beyond a short header are zero: no compression, a full palette. Compression 3 is
    // one-dimensional Huffman coding (refused) and 4 the 24-bit run-length coding.
    if (!In.Has(14, InfoSize)) return std::nullopt;
    const auto Field = [&](std::size_t Offset) { return Offset + 4 <= 14 + InfoSize ? In.U32(Offset) : 0u; };
    H.Width = In.I32(18);
    const std::int64_t RawHeight = In.I32(22);
    H.TopDown = RawHeight < 0;
    H.Height = RawHeight < 0 ? -RawHeight : RawHeight;
    if (In.U16(26) != 1) return std::nullopt;
    H.Bits = In.U16(28);
    H.Compression = Field(30);
    if (H.Compression == BI_BITFIELDS) return std::nullopt;
    if (H.Compression == 4) H.Compression = Os2Rle24;
    H.ColorsUsed = Field(46);
  } else {
    return std::nullopt;
  }
  H.PaletteAt = 14 + InfoSize;
  if (H.Width <= 0 || H.Height <= 0 || H.Width > MaxDimension || H.Height > MaxDimension ||
      H.Width * H.Height > MaxPixels)
    return std::nullopt;

  switch (H.Compression) {
    case BI_RGB:
      if (H.Bits != 1 && H.Bits != 4 && H.Bits != 8 && H.Bits != 16 && H.Bits != 24 && H.Bits != 32)
        return std::nullopt;
      if (H.Bits == 16) {
        H.Red = TChannel(0x7C00);
        H.Green = TChannel(0x03E0);
        H.Blue = TChannel(0x001F);
      } else if (H.Bits == 32) {
        H.Red = TChannel(0xFF0000);
        H.Green = TChannel(0x00FF00);
        H.Blue = TChannel(0x0000FF);
      }
      break;
    case BI_RLE8:
    case BI_RLE4:
      if (H.Bits != (H.Compression == BI_RLE8 ? 8 : 4) || H.TopDown) return std::nullopt;
      break;
    case Os2Rle24:
      if (H.Bits != 24 || H.TopDown) return std::nullopt;
      break;
    case BI_BITFIELDS: {
      if (H.Bits != 16 && H.Bits != 32) return std::nullopt;
      // The masks follow a 40-byte header; the later headers hold them inside.
      const std::size_t MasksAt = 14 + 40;
      if (!In.Has(MasksAt, 12)) return std::nullopt;
      H.Red = TChannel(In.U32(MasksAt));
      H.Green = TChannel(In.U32(MasksAt + 4));
      H.Blue = TChannel(In.U32(MasksAt + 8));
      if (InfoSize == 40) H.PaletteAt += 12;
      break;
    }
    default:
      return std::nullopt;
  }
  return H;
}

std::optional<QList<QRgb>> ReadPalette(const TReader& In, const THeader& H) {
  QList<QRgb> Palette;
  if (H.Bits > 8) return Palette;
  const std::uint32_t Full = 1u << H.Bits;
  const std::uint32_t Count = H.ColorsUsed == 0 || H.ColorsUsed > Full ? Full : H.ColorsUsed;
  if (!In.Has(H.PaletteAt, static_cast<std::size_t>(Count) * H.PaletteEntry)) return std::nullopt;
  for (std::uint32_t I = 0; I < Count; ++I) {
    const std::size_t At = H.PaletteAt + static_cast<std::size_t>(I) * H.PaletteEntry;
    Palette << qRgb(In.U8(At + 2), In.U8(At + 1), In.U8(At));
  }
  // Indices past the palette show black.
  while (Palette.size() < static_cast<qsizetype>(Full)) Palette << qRgb(0, 0, 0);
  return Palette;
}

bool DecodeUncompressed(const TReader& In, std::size_t DataAt, const THeader& H, const QList<QRgb>& Palette,
                        QImage& Out) {
  const std::uint64_t Stride = ((static_cast<std::uint64_t>(H.Width) * H.Bits + 31) / 32) * 4;
  if (!In.Has(DataAt, Stride * static_cast<std::uint64_t>(H.Height))) return false;
  for (std::int64_t Row = 0; Row < H.Height; ++Row) {
    const std::size_t Src = DataAt + static_cast<std::size_t>(Row * Stride);
    const int Y = static_cast<int>(H.TopDown ? Row : H.Height - 1 - Row);
    auto* Dst = reinterpret_cast<QRgb*>(Out.scanLine(Y));
    for (std::int64_t X = 0; X < H.Width; ++X) {
      switch (H.Bits) {
        case 1:
          Dst[X] = Palette[(In.U8(Src + X / 8) >> (7 - X % 8)) & 1];
          break;
        case 4:
          Dst[X] = Palette[(In.U8(Src + X / 2) >> (X % 2 == 0 ? 4 : 0)) & 0xF];
          break;
        case 8:
          Dst[X] = Palette[In.U8(Src + X)];
          break;
        case 16: {
          const std::uint32_t P = In.U16(Src + X * 2);
          Dst[X] = qRgb(H.Red.Get(P), H.Green.Get(P), H.Blue.Get(P));
          break;
        }
        case 24: {
          const std::size_t At = Src + X * 3;
          Dst[X] = qRgb(In.U8(At + 2), In.U8(At + 1), In.U8(At));
          break;
        }
        default: {
          const std::uint32_t P = In.U32(Src + X * 4);
          Dst[X] = qRgb(H.Red.Get(P), H.Green.Get(P), H.Blue.Get(P));
          break;
        }
      }
    }
  }
  return true;
}

// Run-length data: pixels the runs skip keep palette colour 0 (black without a palette); writes
// outside the picture are dropped; the data must end with its end-of-bitmap mark (without it the
// file is truncated). The 24-bit coding has a BGR colour where the others have an index byte.
bool DecodeRle(const TReader& In, std::size_t DataAt, const THeader& H, const QList<QRgb>& Palette, QImage& Out) {
  const bool Four = H.Compression == BI_RLE4;
  const bool Direct = H.Compression == Os2Rle24;
  Out.fill(Direct ? qRgb(0, 0, 0) : Palette[0]);
  std::int64_t X = 0;
  std::int64_t Row = 0;  // from the bottom
  const auto Put = [&](QRgb Colour) {
    if (X < H.Width && Row < H.Height)
      reinterpret_cast<QRgb*>(Out.scanLine(static_cast<int>(H.Height - 1 - Row)))[X] = Colour;
    ++X;
  };
  const auto Index = [&](int I) { Put(Palette[I]); };
  std::size_t At = DataAt;
  while (true) {
    if (!In.Has(At, 2)) return false;
    const int Count = In.U8(At);
    const int Value = In.U8(At + 1);
    At += 2;
    if (Count > 0 && Direct) {
      if (!In.Has(At, 2)) return false;
      const QRgb Colour = qRgb(In.U8(At + 1), In.U8(At), Value);
      At += 2;
      for (int I = 0; I < Count; ++I) Put(Colour);
      continue;
    }
    if (Count > 0) {
      for (int I = 0; I < Count; ++I) Index(Four ? (I % 2 == 0 ? Value >> 4 : Value & 0xF) : Value);
      continue;
    }
    if (Value == 0) {  // end of line
      X = 0;
      ++Row;
    } else if (Value == 1) {  // end of bitmap
      return true;
    } else if (Value == 2) {  // move right and up
      if (!In.Has(At, 2)) return false;
      X += In.U8(At);
      Row += In.U8(At + 1);
      At += 2;
    } else {  // a run of Value literal pixels, padded to a 16-bit boundary
      const auto N = static_cast<std::size_t>(Value);
      const std::size_t Bytes = Four ? (N + 1) / 2 : Direct ? 3 * N : N;
      if (!In.Has(At, Bytes)) return false;
      for (std::size_t I = 0; I < N; ++I) {
        if (Direct) {
          Put(qRgb(In.U8(At + 3 * I + 2), In.U8(At + 3 * I + 1), In.U8(At + 3 * I)));
          continue;
        }
        const int Byte = In.U8(At + (Four ? I / 2 : I));
        Index(Four ? (I % 2 == 0 ? Byte >> 4 : Byte & 0xF) : Byte);
      }
      At += Bytes + (Bytes % 2);
    }
  }
}

void Put16(QByteArray& Out, std::uint16_t V) {
  Out.append(static_cast<char>(V & 0xFF));
  Out.append(static_cast<char>(V >> 8));
}

void Put32(QByteArray& Out, std::uint32_t V) {
  for (int I = 0; I < 4; ++I) Out.append(static_cast<char>((V >> (8 * I)) & 0xFF));
}

}  // namespace

QImage DecodeBmp(const QByteArray& Data) {
  const TReader In(Data);
  const std::optional<THeader> H = ReadHeader(In);
  if (!H) return {};
  const std::optional<QList<QRgb>> Palette = ReadPalette(In, *H);
  if (!Palette) return {};
  const std::size_t DataAt = In.U32(10);
  if (DataAt < H->PaletteAt || DataAt >= In.Length()) return {};

  QImage Out(static_cast<int>(H->Width), static_cast<int>(H->Height), QImage::Format_RGB32);
  if (Out.isNull()) return {};
  const bool Ok = H->Compression == BI_RLE8 || H->Compression == BI_RLE4 || H->Compression == Os2Rle24
                      ? DecodeRle(In, DataAt, *H, *Palette, Out)
                      : DecodeUncompressed(In, DataAt, *H, *Palette, Out);
  return Ok ? Out : QImage();
}

QByteArray EncodeBmp24(const QImage& Image) {
  const QImage Rgb = Image.convertToFormat(QImage::Format_RGB32);
  const int W = Rgb.width();
  const int H = Rgb.height();
  const std::uint32_t Stride = (static_cast<std::uint32_t>(W) * 3 + 3) & ~3u;
  const std::uint32_t DataSize = Stride * static_cast<std::uint32_t>(H);
  QByteArray Out;
  Out.reserve(static_cast<qsizetype>(54 + DataSize));
  Out.append("BM");
  Put32(Out, 54 + DataSize);
  Put32(Out, 0);
  Put32(Out, 54);
  Put32(Out, 40);
  Put32(Out, static_cast<std::uint32_t>(W));
  Put32(Out, static_cast<std::uint32_t>(H));
  Put16(Out, 1);
  Put16(Out, 24);
  Put32(Out, BI_RGB);
  Put32(Out, DataSize);
  Put32(Out, 3780);  // 96 dpi in pixels per metre
  Put32(Out, 3780);
  Put32(Out, 0);
  Put32(Out, 0);
  for (int Y = H - 1; Y >= 0; --Y) {
    const auto* Row = reinterpret_cast<const QRgb*>(Rgb.constScanLine(Y));
    for (int X = 0; X < W; ++X) {
      Out.append(static_cast<char>(qBlue(Row[X])));
      Out.append(static_cast<char>(qGreen(Row[X])));
      Out.append(static_cast<char>(qRed(Row[X])));
    }
    for (std::uint32_t P = static_cast<std::uint32_t>(W) * 3; P < Stride; ++P) Out.append('\0');
  }
  return Out;
}

}  // namespace zol

// Windows metafiles: a checked reader that decodes every record it draws into a command list,
// and a player that draws the commands on a TCanvas with the desktop's device-context rules.
#include "platform/wmfplayer.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QStringDecoder>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <span>

#include "core/encoding/cp1252.h"
#include "platform/bitmap.h"

namespace zol {

// --- decoded form ------------------------------------------------------------------------------

struct TMetafile::TObjectDef {
  enum TKind { Pen, Brush, Font, Region, Other } Kind = Other;
  // Pen: style (PS_*), width in logical units (0 = one pixel), colour.
  // Brush: style (BS_*), colour, hatch (HS_*), and a pattern picture for pattern brushes.
  int Style = 0;
  int Width = 0;
  TColorRef Color = 0;
  int Hatch = 0;
  std::unique_ptr<TBitmap> Pattern;
  // Font: height in logical units (negative: em height, positive: cell height, 0: default),
  // average character width in logical units (0: the face's own), escapement in tenths of a
  // degree, weight, flags, character set and face name.
  int Height = 0;
  int AverageWidth = 0;
  int Escapement = 0;
  int Weight = 400;
  bool Italic = false, Underline = false, StrikeOut = false;
  int Charset = 0;
  QString Face;
  // Region: its rectangles in logical units, right and bottom outside.
  std::vector<TRect> Rects;
};

namespace {

enum class TOp : std::uint8_t {
  SetWindowOrg,     // x, y
  SetWindowExt,     // x, y
  OffsetWindowOrg,  // dx, dy
  SetViewportOrg,
  SetViewportExt,
  OffsetViewportOrg,
  ScaleWindowExt,  // x numerator, x denominator, y numerator, y denominator
  ScaleViewportExt,
  SetMapMode,  // MM_*
  SaveDC,
  RestoreDC,     // n (negative: relative)
  CreateObject,  // definition index, slot
  SelectObject,  // slot
  DeleteObject,  // slot
  SetTextColor,  // colour
  SetBkColor,
  SetBkMode,        // 1 transparent, 2 opaque
  SetPolyFillMode,  // 1 alternate, 2 winding
  SetTextAlign,     // TA_* bits
  SetRop2,          // R2_*
  MoveTo,           // x, y
  LineTo,
  Polyline,     // Points
  Polygon,      // Points
  PolyPolygon,  // Points, Counts
  Rectangle,    // left, top, right, bottom
  Ellipse,
  RoundRect,  // left, top, right, bottom, corner width, corner height
  Arc,        // left, top, right, bottom, xStart, yStart, xEnd, yEnd
  Pie,
  Chord,
  TextOut,        // x, y; Text
  ExtTextOut,     // x, y, options, left, top, right, bottom; Text, Counts (spacing, when given)
  SetPixel,       // x, y, colour
  IntersectClip,  // left, top, right, bottom
  ExcludeClip,    // left, top, right, bottom
  OffsetClip,     // dx, dy
  SelectClip,     // region slot
  FillRegion,     // region slot, brush slot
  FrameRegion,    // region slot, brush slot, stroke width, stroke height
  InvertRegion,   // region slot
  PaintRegion,    // region slot
  PatBlt,         // x, y, width, height, raster operation
  StretchBits,    // xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, rop; Picture
};

}  // namespace

struct TMetafile::TCommand {
  TOp Op;
  std::array<int, 9> A{};
  std::vector<QPoint> Points;
  std::vector<int> Counts;  // points per polygon of PolyPolygon; character spacing of ExtTextOut
  QByteArray Text;          // as stored: its characters depend on the font selected when it is drawn
  QImage Picture;           // StretchBits: the source, top row first
  bool Monochrome = false;  // Picture is a two-colour device bitmap: black takes the text colour, white the background
};

namespace {

using TCommand = TMetafile::TCommand;
using TObjectDef = TMetafile::TObjectDef;

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableSize = 22;
constexpr int HeaderSize = 18;
constexpr int MaxSaveDepth = 1024;
// Device coordinates are kept within this range: far outside any window, and small enough that
// the painter's fixed-point arithmetic cannot overflow.
constexpr double CoordLimit = 1 << 22;
constexpr int MaxPenWidth = 1000;  // pixels
// Pixels all pictures of one file may claim together: each may be as large as the BMP reader
// allows, but a small file of many compressed pictures must not demand gigabytes.
constexpr std::int64_t MaxPicturePixels = std::int64_t{1} << 26;
constexpr int MaxFontSize = 1000;  // points
// A region keeps at most this many rectangles (beyond, it is taken as its bounding rectangle), and
// all regions of one file together at most MaxRegionRectsPerFile.
constexpr std::size_t MaxRegionRects = 4096;
constexpr std::size_t MaxRegionRectsPerFile = std::size_t{1} << 20;
// A clip that would grow beyond this many rectangles takes no further cuts, and one playback does
// at most MaxRegionWork rectangles' worth of region arithmetic (applying a clip counts too); beyond
// it region records are left out and clips become their bounding rectangles, so that a file of
// many small clip records cannot keep the player busy for seconds.
constexpr int MaxClipRects = 1024;
constexpr std::int64_t MaxRegionWork = std::int64_t{1} << 22;

enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int {
  MM_TEXT = 1,
  MM_LOMETRIC = 2,
  MM_HIMETRIC = 3,
  MM_LOENGLISH = 4,
  MM_HIENGLISH = 5,
  MM_TWIPS = 6,
  MM_ISOTROPIC = 7,
  MM_ANISOTROPIC = 8
};
enum : int { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2 };

// The map modes of fixed units, with the y axis up: logical units per inch; 0 for the others.
constexpr int FixedUnitsPerInch(int Mode) {
  switch (Mode) {
    case MM_LOMETRIC:
      return 254;
    case MM_HIMETRIC:
      return 2540;
    case MM_LOENGLISH:
      return 100;
    case MM_HIENGLISH:
      return 1000;
    case MM_TWIPS:
      return 1440;
    default:
      return 0;
  }
}
enum : int { ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004 };
enum : unsigned { TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };

// Little-endian access to one record's parameters; every reader checks Has or HasWords first.
class TParams {
 public:
  TParams(const std::uint8_t* Data, std::size_t Size) : P(Data), N(Size) {}
  std::size_t Size() const { return N; }
  bool Has(std::size_t Offset, std::size_t Count) const { return Offset <= N && Count <= N - Offset; }
  bool HasWords(std::size_t Count) const { return Has(0, 2 * Count); }
  // Word I (two bytes at 2·I); the caller has checked HasWords.
  std::uint16_t W(std::size_t I) const { return static_cast<std::uint16_t>(P[2 * I] | P[2 * I + 1] << 8); }
  int S(std::size_t I) const { return static_cast<std::int16_t>(W(I)); }
  std::uint32_t D(std::size_t I) const { return W(I) | static_cast<std::uint32_t>(W(I + 1)) << 16; }
  TColorRef Color(std::size_t I) const { return static_cast<TColorRef>(D(I) & 0xFFFFFF); }
  const std::uint8_t* Bytes(std::size_t Offset) const { return P + Offset; }

 private:
  const std::uint8_t* P;
  std::size_t N;
};

// Headers of 40 bytes and more as the BMP reader knows them: the Windows ones and those of OS/2
// 2.x (16 to 64 bytes, a multiple of 4), laid out alike as far as they go.
bool LongDibHeader(std::uint32_t Size) {
  return Size == 40 || Size == 52 || Size == 56 || Size == 108 || Size == 124 ||
         (Size >= 16 && Size <= 64 && Size % 4 == 0);
}

// The pixels a packed DIB's header claims, counting only claims the BMP reader would accept
// (it refuses larger pictures and unknown headers before allocating anything).
std::int64_t DibPixels(const std::uint8_t* Data, std::size_t Size) {
  const TParams In(Data, Size);
  if (!In.HasWords(6)) return 0;
  std::int64_t Width = 0, Height = 0;
  const std::uint32_t InfoSize = In.D(0);
  if (InfoSize == 12) {
    Width = In.W(2);
    Height = In.W(3);
  } else if (LongDibHeader(InfoSize)) {
    Width = std::abs(std::int64_t{static_cast<std::int32_t>(In.D(2))});
    Height = std::abs(std::int64_t{static_cast<std::int32_t>(In.D(4))});
  }
  if (Width > 32767 || Height > 32767 || Width * Height > MaxPicturePixels) return 0;
  return Width * Height;
}

// A packed DIB (header, colour table, bits) as a top-row-first image; null when it is damaged
// or of a kind the BMP reader refuses. BottomUp tells how the file stores its rows.
QImage DecodeDib(const std::uint8_t* Data, std::size_t Size, bool* BottomUp) {
  if (Size < 12) return {};
  TParams In(Data, Size);
  const std::uint32_t InfoSize = In.D(0);
  std::uint64_t Table = 0;  // bytes between the header and the bits
  *BottomUp = true;
  if (InfoSize == 12) {
    const int Bits = In.W(5);
    if (Bits <= 8) Table = 3ull << Bits;
  } else if (LongDibHeader(InfoSize) && Size >= InfoSize) {
    // A short OS/2 header ends before the compression or the colour count: they are zero.
    const int Bits = In.W(7);
    const std::uint32_t Compression = InfoSize >= 20 ? In.D(8) : 0;
    const std::uint32_t Used = InfoSize >= 36 ? In.D(16) : 0;
    *BottomUp = static_cast<std::int32_t>(In.D(4)) > 0;
    if (Used != 0)
      Table = 4ull * Used;
    else if (Bits <= 8)
      Table = 4ull << Bits;
    if (Compression == 3 && InfoSize == 40) Table += 12;  // the three colour masks
  } else {
    return {};
  }
  const std::uint64_t Offset = 14 + std::uint64_t{InfoSize} + Table;
  if (Offset > 14 + std::uint64_t{Size}) return {};
  QByteArray File(14, '\0');
  const auto Put32 = [&File](int At, std::uint64_t V) {
    for (int I = 0; I < 4; ++I) File[At + I] = static_cast<char>((V >> (8 * I)) & 0xFF);
  };
  File[0] = 'B';
  File[1] = 'M';
  Put32(2, 14 + Size);
  Put32(10, Offset);
  File.append(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  return DecodeBmp(File);
}

// The pixels a device-dependent bitmap (Bitmap16: type, width, height, bytes per row, planes,
// bits per pixel, rows top first) claims; 0 when its size is implausible.
std::int64_t Bitmap16Pixels(const std::uint8_t* Data, std::size_t Size) {
  const TParams In(Data, Size);
  if (!In.HasWords(5)) return 0;
  const std::int64_t Width = In.S(1), Height = In.S(2);
  return Width > 0 && Height > 0 ? Width * Height : 0;
}

// The 256 colours an 8-bit device bitmap indexes: the display's palette when it was recorded. Its
// twenty static colours stand at 0..9 and 246..255 as on every palette display; what an
// application realized in between is not in the file, so those entries take the colours of a
// halftone palette: a 6 x 6 x 6 cube (10..225), then twenty greys (226..245).
const std::array<QRgb, 256>& DevicePalette() {
  static const std::array<QRgb, 256> Palette = [] {
    std::array<QRgb, 256> P{};
    static constexpr QRgb Low[10] = {qRgb(0, 0, 0),       qRgb(128, 0, 0),    qRgb(0, 128, 0),   qRgb(128, 128, 0),
                                     qRgb(0, 0, 128),     qRgb(128, 0, 128),  qRgb(0, 128, 128), qRgb(192, 192, 192),
                                     qRgb(192, 220, 192), qRgb(166, 202, 240)};
    static constexpr QRgb High[10] = {qRgb(255, 251, 240), qRgb(160, 160, 164), qRgb(128, 128, 128), qRgb(255, 0, 0),
                                      qRgb(0, 255, 0),     qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255),
                                      qRgb(0, 255, 255),   qRgb(255, 255, 255)};
    for (int I = 0; I < 10; ++I) {
      P[I] = Low[I];
      P[246 + I] = High[I];
    }
    for (int I = 0; I < 216; ++I) P[10 + I] = qRgb(I / 36 * 51, I / 6 % 6 * 51, I % 6 * 51);
    for (int I = 0; I < 20; ++I) {
      const int V = (I + 1) * 255 / 21;
      P[226 + I] = qRgb(V, V, V);
    }
    return P;
  }();
  return Palette;
}

// A device-dependent bitmap as an image. Such bitmaps carry no colours of their own: one bit per
// pixel (the usual case) is black and white, which the player turns into the text and background
// colours; 4 bits index the sixteen standard colours, 8 bits the display's palette
// (DevicePalette); 16, 24 and 32 bits are 5-5-5, BGR and BGRx. A planar bitmap (2 to 4 planes of
// one bit, each row of the picture holding the planes' rows in turn) takes bit k of a pixel's
// index from plane k: the sixteen standard colours again.
QImage DecodeBitmap16(const std::uint8_t* Data, std::size_t Size, bool* Monochrome) {
  const TParams In(Data, Size);
  if (!In.HasWords(5)) return {};
  const int Width = In.S(1), Height = In.S(2), Stride = In.S(3);
  const int Planes = Data[8], Bits = Data[9];
  const bool Planar = Planes > 1;
  if (Width <= 0 || Height <= 0) return {};
  if (Planar ? (Planes > 4 || Bits != 1)
             : (Planes != 1 || (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 16 && Bits != 24 && Bits != 32)))
    return {};
  const std::size_t RowBytes = std::size_t(Stride) * std::size_t(Planes);
  if (Stride < (std::int64_t{Width} * Bits + 7) / 8 || !In.Has(10, RowBytes * std::size_t(Height))) return {};
  static constexpr QRgb Standard[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                        0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                        0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
  *Monochrome = Bits == 1 && !Planar;
  QImage Out(Width, Height, *Monochrome ? QImage::Format_Indexed8 : QImage::Format_RGB32);
  if (Out.isNull()) return {};
  if (*Monochrome) Out.setColorTable({0xFF000000, 0xFFFFFFFF});
  for (int Y = 0; Y < Height; ++Y) {
    const std::uint8_t* Row = Data + 10 + std::size_t(Y) * RowBytes;
    uchar* Line = Out.scanLine(Y);
    auto* Rgb = reinterpret_cast<QRgb*>(Line);
    for (int X = 0; X < Width; ++X) {
      if (Planar) {
        int Index = 0;
        for (int K = 0; K < Planes; ++K) Index |= ((Row[std::size_t(K) * Stride + X / 8] >> (7 - X % 8)) & 1) << K;
        Rgb[X] = Standard[Index];
        continue;
      }
      switch (Bits) {
        case 1:
          Line[X] = (Row[X / 8] >> (7 - X % 8)) & 1;
          break;
        case 4:
          Rgb[X] = Standard[(Row[X / 2] >> (X % 2 == 0 ? 4 : 0)) & 0xF];
          break;
        case 8:
          Rgb[X] = DevicePalette()[Row[X]];
          break;
        case 16: {
          const int P = Row[2 * X] | Row[2 * X + 1] << 8;
          Rgb[X] = qRgb((P >> 10 & 31) * 255 / 31, (P >> 5 & 31) * 255 / 31, (P & 31) * 255 / 31);
          break;
        }
        default: {
          const std::uint8_t* Px = Row + std::size_t(X) * (Bits / 8);
          Rgb[X] = qRgb(Px[2], Px[1], Px[0]);
          break;
        }
      }
    }
  }
  return Out;
}

// The reader: frames records, decodes the ones the player draws, and keeps the object table as
// the file will use it, so that a bad index or an overfull table refuses the file.
class TReader {
 public:
  TReader(std::vector<TCommand>& Out, std::vector<std::unique_ptr<TObjectDef>>& Defs, int ObjectCount)
      : Commands(Out), ObjectDefs(Defs), Slots(ObjectCount) {
    for (int I = 0; I < ObjectCount; ++I) Free.insert(Free.end(), I);
  }

  // False when the record is damaged.
  bool Record(int Function, const TParams& In, std::uint32_t SizeWords);

  // Logical extent of what the file draws, the first window it sets (extents only while the map
  // mode leaves them to the file) and the map mode in force at its first drawing.
  std::optional<QPoint> WindowOrg, WindowExt;
  int MinX = std::numeric_limits<int>::max(), MinY = std::numeric_limits<int>::max();
  int MaxX = std::numeric_limits<int>::min(), MaxY = std::numeric_limits<int>::min();
  std::optional<int> DrawMode;

 private:
  TCommand& Add(TOp Op, std::initializer_list<int> Args = {}) {
    TCommand& C = Commands.emplace_back();
    C.Op = Op;
    std::copy(Args.begin(), Args.end(), C.A.begin());
    return C;
  }
  void Extend(int X, int Y) {
    if (!DrawMode) DrawMode = Mode;
    MinX = std::min(MinX, X);
    MaxX = std::max(MaxX, X);
    MinY = std::min(MinY, Y);
    MaxY = std::max(MaxY, Y);
  }
  bool CreateObject(std::unique_ptr<TObjectDef> Def);
  bool CreateRegion(const TParams& In);
  // Takes Pixels from the file's budget; false when they exceed it.
  bool Claim(std::int64_t Pixels) {
    if (Pixels > PixelBudget) return false;
    PixelBudget -= Pixels;
    return true;
  }
  bool ValidSlot(int Slot) const { return Slot >= 0 && Slot < Slots; }
  bool Points(const TParams& In, std::size_t FirstWord, std::size_t Count, std::vector<QPoint>& Out);
  bool Box(TOp Op, const TParams& In, std::size_t Words, bool Extends = true);
  bool DibBlit(const TParams& In, std::uint32_t Rop, std::array<int, 8> Geometry, std::size_t DibAt, bool StretchDib);
  bool DeviceBlit(const TParams& In, std::uint32_t Rop, std::array<int, 8> Geometry, std::size_t BitmapAt);
  void AddPicture(std::uint32_t Rop, const std::array<int, 8>& Geometry, QImage Picture, bool Monochrome);

  std::vector<TCommand>& Commands;
  std::vector<std::unique_ptr<TObjectDef>>& ObjectDefs;
  int Slots;           // size of the object table
  std::set<int> Free;  // its free slots: a new object takes the lowest
  std::int64_t PixelBudget = MaxPicturePixels;
  std::size_t RegionRectBudget = MaxRegionRectsPerFile;
  int Mode = MM_TEXT;  // the map mode as the records so far leave it
};

bool TReader::CreateObject(std::unique_ptr<TObjectDef> Def) {
  if (Free.empty()) return false;  // more objects alive than the header announced
  const int Slot = *Free.begin();
  Free.erase(Free.begin());
  Add(TOp::CreateObject, {static_cast<int>(ObjectDefs.size()), Slot});
  ObjectDefs.push_back(std::move(Def));
  return true;
}

// A region object: next in chain, type, object count (2 words), size, scan count, longest scan,
// bounding box (left, top, right, bottom), then the scans: count of x values, top, bottom, the x
// values in left/right pairs, and the count once more.
bool TReader::CreateRegion(const TParams& In) {
  if (!In.HasWords(11)) return false;
  auto Def = std::make_unique<TObjectDef>();
  Def->Kind = TObjectDef::Region;
  const TRect Bounds = TRect{In.S(7), In.S(8), In.S(9), In.S(10)}.Normalized();
  const int Scans = In.S(5);
  if (Scans < 0) return false;
  std::size_t At = 11;  // word of the next scan
  bool Oversized = false;
  for (int K = 0; K < Scans; ++K) {
    if (!In.HasWords(At + 3)) return false;
    const int Count = In.S(At), Top = In.S(At + 1), Bottom = In.S(At + 2);
    if (Count < 0 || Count % 2 != 0 || !In.HasWords(At + 3 + std::size_t(Count) + 1)) return false;
    for (int I = 0; I < Count && !Oversized; I += 2) {
      if (Def->Rects.size() == MaxRegionRects || RegionRectBudget == 0) {
        Oversized = true;
        break;
      }
      const TRect R = TRect{In.S(At + 3 + std::size_t(I)), Top, In.S(At + 4 + std::size_t(I)), Bottom}.Normalized();
      if (R.IsEmpty()) continue;
      Def->Rects.push_back(R);
      --RegionRectBudget;
    }
    At += 3 + std::size_t(Count) + 1;
  }
  // Without scans the bounding box is the region, as rectangle regions are sometimes written.
  if (Oversized || Scans == 0) Def->Rects.assign(Bounds.IsEmpty() ? 0 : 1, Bounds);
  return CreateObject(std::move(Def));
}

bool TReader::Points(const TParams& In, std::size_t FirstWord, std::size_t Count, std::vector<QPoint>& Out) {
  if (!In.HasWords(FirstWord + 2 * Count)) return false;
  Out.reserve(Out.size() + Count);
  for (std::size_t I = 0; I < Count; ++I) {
    const QPoint P(In.S(FirstWord + 2 * I), In.S(FirstWord + 2 * I + 1));
    Extend(P.x(), P.y());
    Out.push_back(P);
  }
  return true;
}

// Records whose parameters are a box (and more) in reverse order: ..., bottom, right, top, left.
bool TReader::Box(TOp Op, const TParams& In, std::size_t Words, bool Extends) {
  if (!In.HasWords(Words)) return false;
  TCommand& C = Add(Op);
  for (std::size_t I = 0; I < Words; ++I) C.A[I] = In.S(Words - 1 - I);
  // now left, top, right, bottom, then the corner width and height or the radials' x, y pairs
  if (Extends) {
    Extend(C.A[0], C.A[1]);
    Extend(C.A[2], C.A[3]);
  }
  return true;
}

// Geometry: xDest, yDest, destW, destH, xSrc, ySrc, srcW, srcH.
void TReader::AddPicture(std::uint32_t Rop, const std::array<int, 8>& G, QImage Picture, bool Monochrome) {
  TCommand& C = Add(TOp::StretchBits);
  std::copy(G.begin(), G.end(), C.A.begin());
  C.A[8] = static_cast<int>(Rop);
  C.Picture = std::move(Picture);
  C.Monochrome = Monochrome;
}

// A block transfer with a DIB at byte DibAt. A picture the BMP reader refuses drops the transfer,
// not the file.
bool TReader::DibBlit(const TParams& In, std::uint32_t Rop, std::array<int, 8> G, std::size_t DibAt, bool StretchDib) {
  if (!In.Has(DibAt, 0) || !Claim(DibPixels(In.Bytes(DibAt), In.Size() - DibAt))) return false;
  Extend(G[0], G[1]);
  Extend(G[0] + G[2], G[1] + G[3]);
  bool BottomUp = true;
  QImage Picture = DecodeDib(In.Bytes(DibAt), In.Size() - DibAt, &BottomUp);
  if (Picture.isNull()) return true;
  // StretchDIBits counts the source rows of a bottom-up DIB from its last row.
  if (StretchDib && BottomUp) G[5] = Picture.height() - G[5] - G[7];
  AddPicture(Rop, G, std::move(Picture), false);
  return true;
}

// The same with a device-dependent bitmap at byte BitmapAt (rows top first).
bool TReader::DeviceBlit(const TParams& In, std::uint32_t Rop, std::array<int, 8> G, std::size_t BitmapAt) {
  if (!In.Has(BitmapAt, 0) || !Claim(Bitmap16Pixels(In.Bytes(BitmapAt), In.Size() - BitmapAt))) return false;
  Extend(G[0], G[1]);
  Extend(G[0] + G[2], G[1] + G[3]);
  bool Monochrome = false;
  QImage Picture = DecodeBitmap16(In.Bytes(BitmapAt), In.Size() - BitmapAt, &Monochrome);
  if (!Picture.isNull()) AddPicture(Rop, G, std::move(Picture), Monochrome);
  return true;
}

bool TReader::Record(int Function, const TParams& In, std::uint32_t SizeWords) {
  // Transfers without a bitmap are as long as their parameters (one reserved word included).
  const bool Bare = SizeWords == (static_cast<unsigned>(Function) >> 8) + 3;
  switch (Function) {
    case 0x020B:    // SETWINDOWORG y, x
    case 0x020C:    // SETWINDOWEXT
    case 0x020F:    // OFFSETWINDOWORG
    case 0x020D:    // SETVIEWPORTORG
    case 0x020E:    // SETVIEWPORTEXT
    case 0x0211:    // OFFSETVIEWPORTORG
    case 0x0214:    // MOVETO
    case 0x0213: {  // LINETO
      if (!In.HasWords(2)) return false;
      const int X = In.S(1), Y = In.S(0);
      static constexpr std::pair<int, TOp> Ops[] = {{0x020B, TOp::SetWindowOrg},    {0x020C, TOp::SetWindowExt},
                                                    {0x020F, TOp::OffsetWindowOrg}, {0x020D, TOp::SetViewportOrg},
                                                    {0x020E, TOp::SetViewportExt},  {0x0211, TOp::OffsetViewportOrg},
                                                    {0x0214, TOp::MoveTo},          {0x0213, TOp::LineTo}};
      const TOp Op = std::find_if(std::begin(Ops), std::end(Ops), [&](auto& E) { return E.first == Function; })->second;
      Add(Op, {X, Y});
      if (Op == TOp::SetWindowOrg && !WindowOrg) WindowOrg = QPoint(X, Y);
      // Fixed map modes ignore the extents a file sets.
      if (Op == TOp::SetWindowExt && !WindowExt && FixedUnitsPerInch(Mode) == 0) WindowExt = QPoint(X, Y);
      if (Op == TOp::MoveTo || Op == TOp::LineTo) Extend(X, Y);
      return true;
    }
    case 0x0103:  // SETMAPMODE
      if (!In.HasWords(1)) return false;
      if (In.W(0) >= MM_TEXT && In.W(0) <= MM_ANISOTROPIC) {
        Mode = In.W(0);
        Add(TOp::SetMapMode, {Mode});
      }
      return true;
    case 0x001E:  // SAVEDC
      Add(TOp::SaveDC);
      return true;
    case 0x0127:  // RESTOREDC
      if (!In.HasWords(1)) return false;
      Add(TOp::RestoreDC, {In.S(0)});
      return true;
    case 0x02FA: {  // CREATEPENINDIRECT: style, width (x, y), colour
      if (!In.HasWords(5)) return false;
      auto Def = std::make_unique<TObjectDef>();
      Def->Kind = TObjectDef::Pen;
      Def->Style = In.W(0);
      Def->Width = In.S(1);
      Def->Color = In.Color(3);
      return CreateObject(std::move(Def));
    }
    case 0x02FC: {  // CREATEBRUSHINDIRECT: style, colour, hatch
      if (!In.HasWords(4)) return false;
      auto Def = std::make_unique<TObjectDef>();
      Def->Kind = TObjectDef::Brush;
      Def->Style = In.W(0);
      Def->Color = In.Color(1);
      Def->Hatch = In.W(3);
      return CreateObject(std::move(Def));
    }
    case 0x02FB: {  // CREATEFONTINDIRECT: height, width, escapement, orientation, weight, bytes, face
      if (!In.HasWords(9)) return false;
      auto Def = std::make_unique<TObjectDef>();
      Def->Kind = TObjectDef::Font;
      Def->Height = In.S(0);
      Def->AverageWidth = In.S(1);
      Def->Escapement = In.S(2);
      Def->Weight = In.S(4);
      const std::uint8_t* Flags = In.Bytes(10);
      Def->Italic = Flags[0] != 0;
      Def->Underline = Flags[1] != 0;
      Def->StrikeOut = Flags[2] != 0;
      Def->Charset = Flags[3];
      const std::size_t FaceMax = std::min<std::size_t>(32, In.Size() - 18);
      const std::uint8_t* Face = In.Bytes(18);
      const std::size_t FaceLength = std::find(Face, Face + FaceMax, 0) - Face;
      Def->Face = FromCp1252(reinterpret_cast<const char*>(Face), static_cast<qsizetype>(FaceLength)).trimmed();
      return CreateObject(std::move(Def));
    }
    case 0x0142: {  // DIBCREATEPATTERNBRUSH: style, colour usage, DIB
      if (!In.HasWords(2) || !Claim(DibPixels(In.Bytes(4), In.Size() - 4))) return false;
      auto Def = std::make_unique<TObjectDef>();
      Def->Kind = TObjectDef::Brush;
      Def->Style = 3;  // BS_PATTERN
      bool BottomUp = true;
      const QImage Pattern = In.W(1) == 0 ? DecodeDib(In.Bytes(4), In.Size() - 4, &BottomUp) : QImage();
      if (Pattern.isNull()) {
        Def->Kind = TObjectDef::Other;  // a brush that cannot be made: selecting it changes nothing
      } else {
        Def->Pattern = std::make_unique<TBitmap>();
        Def->Pattern->Assign(Pattern);
      }
      return CreateObject(std::move(Def));
    }
    case 0x06FF:  // CREATEREGION
      return CreateRegion(In);
    case 0x01F9:  // CREATEPATTERNBRUSH
    case 0x00F7:  // CREATEPALETTE: they take a slot like any object
      return CreateObject(std::make_unique<TObjectDef>());
    case 0x012D:    // SELECTOBJECT
    case 0x01F0:    // DELETEOBJECT
    case 0x012C:    // SELECTCLIPREGION
    case 0x012A:    // INVERTREGION
    case 0x012B: {  // PAINTREGION
      if (!In.HasWords(1) || !ValidSlot(In.W(0))) return false;
      const int Slot = In.W(0);
      if (Function == 0x01F0) Free.insert(Slot);
      Add(Function == 0x012D   ? TOp::SelectObject
          : Function == 0x01F0 ? TOp::DeleteObject
          : Function == 0x012C ? TOp::SelectClip
          : Function == 0x012A ? TOp::InvertRegion
                               : TOp::PaintRegion,
          {Slot});
      return true;
    }
    case 0x0228:    // FILLREGION: region, brush
    case 0x0429: {  // FRAMEREGION: region, brush, height, width
      const bool Frame = Function == 0x0429;
      if (!In.HasWords(Frame ? 4 : 2) || !ValidSlot(In.W(0)) || !ValidSlot(In.W(1))) return false;
      if (Frame)
        Add(TOp::FrameRegion, {In.W(0), In.W(1), In.S(3), In.S(2)});
      else
        Add(TOp::FillRegion, {In.W(0), In.W(1)});
      return true;
    }
    case 0x0209:  // SETTEXTCOLOR
    case 0x0201:  // SETBKCOLOR
      if (!In.HasWords(2)) return false;
      Add(Function == 0x0209 ? TOp::SetTextColor : TOp::SetBkColor, {In.Color(0)});
      return true;
    case 0x0102:  // SETBKMODE
    case 0x0106:  // SETPOLYFILLMODE
    case 0x012E:  // SETTEXTALIGN
    case 0x0104:  // SETROP2
      if (!In.HasWords(1)) return false;
      Add(Function == 0x0102   ? TOp::SetBkMode
          : Function == 0x0106 ? TOp::SetPolyFillMode
          : Function == 0x012E ? TOp::SetTextAlign
                               : TOp::SetRop2,
          {In.W(0)});
      return true;
    case 0x0325:    // POLYLINE
    case 0x0324: {  // POLYGON
      if (!In.HasWords(1)) return false;
      if (In.S(0) < 0) return false;
      TCommand& C = Add(Function == 0x0325 ? TOp::Polyline : TOp::Polygon);
      return Points(In, 1, static_cast<std::size_t>(In.S(0)), C.Points);
    }
    case 0x0538: {  // POLYPOLYGON: count, points per polygon, all points
      if (!In.HasWords(1)) return false;
      const int Polygons = In.W(0);
      if (!In.HasWords(1 + static_cast<std::size_t>(Polygons))) return false;
      TCommand& C = Add(TOp::PolyPolygon);
      std::size_t Total = 0;
      for (int I = 0; I < Polygons; ++I) {
        C.Counts.push_back(In.W(1 + static_cast<std::size_t>(I)));
        Total += static_cast<std::size_t>(C.Counts.back());
      }
      return Points(In, 1 + static_cast<std::size_t>(Polygons), Total, C.Points);
    }
    case 0x041B:  // RECTANGLE
      return Box(TOp::Rectangle, In, 4);
    case 0x0418:  // ELLIPSE
      return Box(TOp::Ellipse, In, 4);
    case 0x0416:  // INTERSECTCLIPRECT
      return Box(TOp::IntersectClip, In, 4);
    case 0x0415:  // EXCLUDECLIPRECT: a cut is no drawing
      return Box(TOp::ExcludeClip, In, 4, false);
    case 0x0220:  // OFFSETCLIPRGN: y, x
      if (!In.HasWords(2)) return false;
      Add(TOp::OffsetClip, {In.S(1), In.S(0)});
      return true;
    case 0x061C:  // ROUNDRECT
      return Box(TOp::RoundRect, In, 6);
    case 0x0817:  // ARC
      return Box(TOp::Arc, In, 8);
    case 0x081A:  // PIE
      return Box(TOp::Pie, In, 8);
    case 0x0830:  // CHORD
      return Box(TOp::Chord, In, 8);
    case 0x0521: {  // TEXTOUT: length, string (even length), y, x
      if (!In.HasWords(1)) return false;
      const int Length = In.S(0);
      if (Length < 0) return false;
      const std::size_t StringWords = (static_cast<std::size_t>(Length) + 1) / 2;
      if (!In.HasWords(1 + StringWords + 2)) return false;
      const int Y = In.S(1 + StringWords), X = In.S(2 + StringWords);
      TCommand& C = Add(TOp::TextOut, {X, Y});
      C.Text = QByteArray(reinterpret_cast<const char*>(In.Bytes(2)), Length);
      Extend(X, Y);
      return true;
    }
    case 0x0A32: {  // EXTTEXTOUT: y, x, length, options, [rectangle], string, [spacing]
      if (!In.HasWords(4)) return false;
      const int Y = In.S(0), X = In.S(1), Length = In.S(2), Options = In.W(3);
      if (Length < 0) return false;
      std::size_t At = 8;
      TCommand& C = Add(TOp::ExtTextOut, {X, Y, Options});
      if (Options & (ETO_OPAQUE | ETO_CLIPPED)) {
        if (!In.HasWords(8)) return false;
        C.A[3] = In.S(4);
        C.A[4] = In.S(5);
        C.A[5] = In.S(6);
        C.A[6] = In.S(7);
        At = 16;
      }
      if (!In.Has(At, static_cast<std::size_t>(Length))) return false;
      C.Text = QByteArray(reinterpret_cast<const char*>(In.Bytes(At)), Length);
      // The distances from each character to the next follow the string (padded to a word).
      const std::size_t SpacingAt = At + (static_cast<std::size_t>(Length) + 1) / 2 * 2;
      if (Length > 0 && In.Has(SpacingAt, 2 * static_cast<std::size_t>(Length))) {
        const TParams Spacing(In.Bytes(SpacingAt), 2 * static_cast<std::size_t>(Length));
        for (int I = 0; I < Length; ++I) C.Counts.push_back(Spacing.S(static_cast<std::size_t>(I)));
      }
      Extend(X, Y);
      return true;
    }
    case 0x0410:    // SCALEWINDOWEXT: yDenom, yNum, xDenom, xNum
    case 0x0412: {  // SCALEVIEWPORTEXT
      if (!In.HasWords(4)) return false;
      Add(Function == 0x0410 ? TOp::ScaleWindowExt : TOp::ScaleViewportExt, {In.S(3), In.S(2), In.S(1), In.S(0)});
      return true;
    }
    case 0x041F:  // SETPIXEL: colour, y, x
      if (!In.HasWords(4)) return false;
      Add(TOp::SetPixel, {In.S(3), In.S(2), In.Color(0)});
      Extend(In.S(3), In.S(2));
      return true;
    case 0x061D:  // PATBLT: rop, height, width, y, x
      if (!In.HasWords(6)) return false;
      Add(TOp::PatBlt, {In.S(5), In.S(4), In.S(3), In.S(2), static_cast<int>(In.D(0))});
      Extend(In.S(5), In.S(4));
      Extend(In.S(5) + In.S(3), In.S(4) + In.S(2));
      return true;
    case 0x0940:    // DIBBITBLT: rop, ySrc, xSrc, height, width, yDest, xDest, DIB
    case 0x0922: {  // BITBLT: the same with a device-dependent bitmap
      if (Bare) {   // without a bitmap: a pattern fill; a reserved word before the height
        if (!In.HasWords(9)) return false;
        Add(TOp::PatBlt, {In.S(8), In.S(7), In.S(6), In.S(5), static_cast<int>(In.D(0))});
        Extend(In.S(8), In.S(7));
        Extend(In.S(8) + In.S(6), In.S(7) + In.S(5));
        return true;
      }
      if (!In.HasWords(8)) return false;
      const std::array<int, 8> G{In.S(7), In.S(6), In.S(5), In.S(4), In.S(3), In.S(2), In.S(5), In.S(4)};
      return Function == 0x0940 ? DibBlit(In, In.D(0), G, 16, false) : DeviceBlit(In, In.D(0), G, 16);
    }
    case 0x0B41:    // DIBSTRETCHBLT: rop, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
    case 0x0B23: {  // STRETCHBLT: the same with a device-dependent bitmap
      if (Bare) {
        if (!In.HasWords(11)) return false;
        Add(TOp::PatBlt, {In.S(10), In.S(9), In.S(8), In.S(7), static_cast<int>(In.D(0))});
        Extend(In.S(10), In.S(9));
        Extend(In.S(10) + In.S(8), In.S(9) + In.S(7));
        return true;
      }
      if (!In.HasWords(10)) return false;
      const std::array<int, 8> G{In.S(9), In.S(8), In.S(7), In.S(6), In.S(5), In.S(4), In.S(3), In.S(2)};
      return Function == 0x0B41 ? DibBlit(In, In.D(0), G, 20, false) : DeviceBlit(In, In.D(0), G, 20);
    }
    case 0x0F43:  // STRETCHDIB: rop, usage, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
      if (!In.HasWords(11)) return false;
      if (In.W(2) != 0) return true;  // palette-relative colours: no palette to look them up in
      return DibBlit(In, In.D(0), {In.S(10), In.S(9), In.S(8), In.S(7), In.S(6), In.S(5), In.S(4), In.S(3)}, 22, true);
    case 0x0D33: {  // SETDIBTODEV: usage, scan count, start scan, yDib, xDib, height, width, yDest, xDest, DIB
      if (!In.HasWords(9)) return false;
      if (In.W(0) != 0) return true;
      // Unstretched: the destination has the source's size. The DIB holds the scans from the
      // start scan on, so the source rows count from there.
      const int Width = In.S(6), Height = In.S(5);
      return DibBlit(In, 0x00CC0020, {In.S(8), In.S(7), Width, Height, In.S(4), In.S(3) - In.S(2), Width, Height}, 18,
                     true);
    }
    default:
      return true;  // not drawn by this player
  }
}

std::uint32_t U32(const std::uint8_t* P) {
  return static_cast<std::uint32_t>(P[0]) | static_cast<std::uint32_t>(P[1]) << 8 |
         static_cast<std::uint32_t>(P[2]) << 16 | static_cast<std::uint32_t>(P[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* P) { return static_cast<std::uint16_t>(P[0] | P[1] << 8); }
std::int16_t S16(const std::uint8_t* P) { return static_cast<std::int16_t>(U16(P)); }

}  // namespace

// --- loading -----------------------------------------------------------------------------------

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

void TMetafile::Clear() {
  Commands.clear();
  ObjectDefs.clear();
  DefaultFrame = TRect();
  HasPlaceable = false;
  Loaded = false;
  Inch = 0;
  Objects = 0;
  FrameUnits = 96;
  FrameFixedUnits = 0;
}

bool TMetafile::LoadFromFile(const QString& FileName) {
  Clear();
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly) || File.size() > MaxFileSize) return false;
  return LoadFromData(File.read(MaxFileSize));
}

bool TMetafile::LoadFromData(const QByteArray& Data) {
  Clear();
  const auto* Bytes = reinterpret_cast<const std::uint8_t*>(Data.constData());
  const std::size_t Size = static_cast<std::size_t>(Data.size());
  std::size_t At = 0;
  std::optional<TRect> Bounds;
  int Units = 0;
  const bool WithPlaceable = Size >= 4 && U32(Bytes) == PlaceableKey;
  if (WithPlaceable) {
    if (Size < PlaceableSize) return false;
    const TRect R{S16(Bytes + 6), S16(Bytes + 8), S16(Bytes + 10), S16(Bytes + 12)};
    if (!R.Normalized().IsEmpty()) Bounds = R.Normalized();
    Units = U16(Bytes + 14);
    At = PlaceableSize;
  }
  if (Size - At < HeaderSize) return false;
  const int Type = U16(Bytes + At), HeaderWords = U16(Bytes + At + 2);
  if ((Type != 1 && Type != 2) || HeaderWords != HeaderSize / 2) return false;
  const int ObjectTable = U16(Bytes + At + 10);
  At += HeaderSize;

  std::vector<TCommand> Decoded;
  std::vector<std::unique_ptr<TObjectDef>> Defs;
  TReader Reader(Decoded, Defs, ObjectTable);
  for (;;) {
    if (Size - At < 6) return false;  // cut off before its end-of-file record
    const std::uint32_t Words = U32(Bytes + At);
    const int Function = U16(Bytes + At + 4);
    if (Words < 3 || Words > (Size - At) / 2) return false;
    if (Function == 0) break;  // EOF
    if (!Reader.Record(Function, TParams(Bytes + At + 6, 2 * std::size_t{Words} - 6), Words)) return false;
    At += 2 * std::size_t{Words};
  }

  Commands = std::move(Decoded);
  ObjectDefs = std::move(Defs);
  Objects = ObjectTable;
  HasPlaceable = WithPlaceable;
  Inch = Units;
  // A file that draws in a map mode of fixed units has its y axis up: its frame's top is its
  // larger y, and without a window of its own the frame runs from the window origin it sets (or
  // the drawing's top-left) to the far corner of its drawing.
  FrameFixedUnits = Reader.DrawMode ? FixedUnitsPerInch(*Reader.DrawMode) : 0;
  const bool YUp = FrameFixedUnits > 0;
  if (Bounds) {
    DefaultFrame = *Bounds;
    if (YUp) std::swap(DefaultFrame.Top, DefaultFrame.Bottom);
  } else if (Reader.WindowExt && Reader.WindowExt->x() != 0 && Reader.WindowExt->y() != 0) {
    const QPoint Org = Reader.WindowOrg.value_or(QPoint(0, 0));
    DefaultFrame = {Org.x(), Org.y(), Org.x() + Reader.WindowExt->x(), Org.y() + Reader.WindowExt->y()};
  } else if (Reader.MinX <= Reader.MaxX && YUp) {
    const QPoint Org = Reader.WindowOrg.value_or(QPoint(Reader.MinX, Reader.MaxY));
    DefaultFrame = {Org.x(), Org.y(), std::max(Reader.MaxX + 1, Org.x() + 1), std::min(Reader.MinY - 1, Org.y() - 1)};
  } else if (Reader.MinX <= Reader.MaxX) {
    DefaultFrame = {Reader.MinX, Reader.MinY, Reader.MaxX + 1, Reader.MaxY + 1};
  } else {
    DefaultFrame = {0, 0, 1, 1};
  }
  // How many frame units make an inch: the placeable header says; else those of the fixed map
  // mode the file draws in; else the frame is taken as pixels at 96 dpi.
  FrameUnits = HasPlaceable && Inch > 0 ? Inch : YUp ? FrameFixedUnits : 96;
  Loaded = true;
  return true;
}

int TMetafile::Width() const {
  const int W = std::abs(DefaultFrame.Width());
  return HasPlaceable || FrameFixedUnits > 0 ? static_cast<int>(std::lround(W * 96.0 / FrameUnits)) : W;
}

int TMetafile::Height() const {
  const int H = std::abs(DefaultFrame.Height());
  return HasPlaceable || FrameFixedUnits > 0 ? static_cast<int>(std::lround(H * 96.0 / FrameUnits)) : H;
}

// --- text --------------------------------------------------------------------------------------

namespace {

// The Symbol font's characters 0x20..0xFE as Unicode; 0 where the font has no character. Pieces
// of tall brackets, braces and integrals map to their Unicode bracket pieces.
constexpr char16_t SymbolTable[0xFF - 0x20] = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212,
    0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D,
    0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C,
    0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D,
    0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
    0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D,
    0x223C, 0,
    // 0x80, 0x90: none
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191,
    0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0,
    0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286,
    0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1,
    0x21D2, 0x21D3,
    // 0xE0: lozenge, angle bracket, sans-serif marks, sum, then the left bracket pieces
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8,
    0x23A9, 0x23AA,
    // 0xF0: angle bracket, integral and its pieces, the right bracket pieces
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD};

// The Wingdings characters in common use: bullets, boxes, arrows, check marks and crosses.
constexpr std::pair<std::uint8_t, char16_t> WingdingsTable[] = {
    {0x6C, 0x25CF}, {0x6D, 0x274D}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x72, 0x2752}, {0x73, 0x2B27},
    {0x74, 0x29EB}, {0x75, 0x25C6}, {0x76, 0x2756}, {0x77, 0x2B25}, {0x9F, 0x2022}, {0xA1, 0x25CB}, {0xA7, 0x25AA},
    {0xA8, 0x25FB}, {0xD8, 0x27A2}, {0xDF, 0x2190}, {0xE0, 0x2192}, {0xE1, 0x2191}, {0xE2, 0x2193}, {0xE7, 0x2B05},
    {0xE8, 0x27A1}, {0xE9, 0x2B06}, {0xEA, 0x2B07}, {0xEF, 0x21E6}, {0xF0, 0x21E8}, {0xF1, 0x21E7}, {0xF2, 0x21E9},
    {0xF3, 0x2B04}, {0xF4, 0x21F3}, {0xFB, 0x2717}, {0xFC, 0x2714}, {0xFD, 0x2612}, {0xFE, 0x2611}};

// Code pages of the character sets, by the names the text converter knows.
const char* CodePageName(int Charset) {
  switch (Charset) {
    case 77:
      return "macintosh";
    case 128:
      return "Shift_JIS";
    case 129:
      return "CP949";
    case 134:
      return "GBK";
    case 136:
      return "Big5";
    case 161:
      return "windows-1253";
    case 162:
      return "windows-1254";
    case 163:
      return "windows-1258";
    case 177:
      return "windows-1255";
    case 178:
      return "windows-1256";
    case 186:
      return "windows-1257";
    case 204:
      return "windows-1251";
    case 222:
      return "windows-874";
    case 238:
      return "windows-1250";
    case 255:
      return "IBM437";
    default:
      return nullptr;  // ANSI, default and unknown sets: Windows-1252
  }
}

}  // namespace

QString DecodeMetafileText(const QByteArray& Bytes, int Charset, const QString& Face) {
  const bool SymbolFace = Face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
  const bool WingdingsFace = Face.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
  if (Charset == SYMBOL_CHARSET || (Charset == DEFAULT_CHARSET && (SymbolFace || WingdingsFace))) {
    QString Out;
    Out.reserve(Bytes.size());
    for (const char Byte : Bytes) {
      const auto Code = static_cast<std::uint8_t>(Byte);
      char16_t U = 0;
      if (WingdingsFace) {
        for (const auto& [From, To] : WingdingsTable)
          if (From == Code) U = To;
      } else if (Code >= 0x20 && Code <= 0xFE) {
        U = SymbolTable[Code - 0x20];
      }
      Out += QChar(U != 0 ? U : u' ');  // a character the table lacks keeps its place
    }
    return Out;
  }
  if (const char* Name = CodePageName(Charset)) {
    QStringDecoder Decoder(Name);
    if (Decoder.isValid()) {
      QString Out = Decoder.decode(Bytes);
      if (!Decoder.hasError()) return Out;
    }
  }
  return FromCp1252(Bytes);
}

// --- playing -----------------------------------------------------------------------------------

namespace {

QRect ToQRect(const TRect& R) { return R.IsEmpty() ? QRect() : QRect(R.Left, R.Top, R.Width(), R.Height()); }
TRect ToTRect(const QRect& R) {
  return R.isEmpty() ? TRect{} : TRect{R.left(), R.top(), R.right() + 1, R.bottom() + 1};
}

// The union of many rectangles, by halves, so that it costs n log n rather than n².
QRegion UnionOf(std::span<const QRect> Rects) {
  if (Rects.size() <= 8) {
    QRegion R;
    for (const QRect& Q : Rects) R += Q;
    return R;
  }
  const std::size_t Half = Rects.size() / 2;
  return UnionOf(Rects.first(Half)).united(UnionOf(Rects.subspan(Half)));
}

// The device context of the playback: mapping, selected objects, colours and modes.
struct TDcState {
  QPointF WindowOrg, WindowExt{1, 1};
  QPointF ViewportOrg, ViewportExt{1, 1};
  int MapMode = MM_TEXT;
  const TObjectDef* Pen = nullptr;  // null: the stock black pen / white brush / default font
  const TObjectDef* Brush = nullptr;
  const TObjectDef* Font = nullptr;
  TColorRef TextColor = 0;
  TColorRef BkColor = 0xFFFFFF;
  int BkMode = OPAQUE;
  unsigned TextAlign = 0;
  int Rop2 = 13;                // R2_COPYPEN
  QPoint Position;              // logical
  std::optional<QRegion> Clip;  // device; none: the whole box
};

class TPlayer {
 public:
  TPlayer(TCanvas& C, const TRect& B, const TRect& Frame, int FrameUnitsPerInch, int ObjectCount)
      : Canvas(C),
        Box(B),
        FrameSize(std::abs(Frame.Width()), std::abs(Frame.Height())),
        FrameUnits(FrameUnitsPerInch),
        Table(static_cast<std::size_t>(ObjectCount), nullptr) {
    Dc.WindowOrg = QPointF(Frame.Left, Frame.Top);
    Dc.WindowExt = QPointF(Frame.Width(), Frame.Height());
    BaseClip = QRegion(ToQRect(Box));
    if (const std::optional<QRegion> Own = Canvas.ClipRegion()) BaseClip &= *Own;
    UpdateMapping();
  }

  void Run(const std::vector<TCommand>& Commands, const std::vector<std::unique_ptr<TObjectDef>>& Defs);

 private:
  static int Clamp(double V) {
    if (std::isnan(V)) return 0;
    return static_cast<int>(std::lround(std::clamp(V, -CoordLimit, CoordLimit)));
  }

  bool FixedMode() const { return FixedUnitsPerInch(Dc.MapMode) > 0; }
  QPointF BoxPerViewportUnit() const;
  void UpdateMapping();
  void SetMapMode(int Mode);
  QPoint Map(int X, int Y) const { return QPoint(Clamp(Ax * X + Bx), Clamp(Ay * Y + By)); }
  QPoint Map(const QPoint& P) const { return Map(P.x(), P.y()); }
  TRect MapBox(const std::array<int, 9>& A) const {
    const QPoint TopLeft = Map(A[0], A[1]), BottomRight = Map(A[2], A[3]);
    return {TopLeft.x(), TopLeft.y(), BottomRight.x(), BottomRight.y()};
  }
  int ScaleX(int Length) const { return Clamp(std::abs(Ax) * Length); }
  int ScaleY(int Length) const { return Clamp(std::abs(Ay) * Length); }

  // Region arithmetic is paid for from one budget per playback; false when it is spent.
  bool Charge(std::int64_t Rects) {
    RegionWork += Rects + 1;
    return RegionWork <= MaxRegionWork;
  }
  QRegion CurrentClip() const { return Dc.Clip ? *Dc.Clip : BaseClip; }
  void SetClip(const QRegion& Clip);
  void ApplyClip() {
    if (Dc.Clip && !Charge(Dc.Clip->rectCount())) Dc.Clip = QRegion(Dc.Clip->boundingRect());
    Canvas.SetClipRegion(Dc.Clip ? BaseClip.intersected(*Dc.Clip) : BaseClip);
  }
  std::optional<QRegion> MapRegion(const TObjectDef* Def);
  void SelectClipRegion(const TObjectDef* Def);
  void DrawRegion(const TCommand& C);

  void PreparePen();
  void PrepareLine();
  void PrepareFigure();
  void PrepareFont();
  void DrawPolyPolygon(const TCommand& C);
  void DrawText(const TCommand& C, QPoint Reference);
  void DrawPicture(const TCommand& C);
  double TextStretch();

  TCanvas& Canvas;
  TRect Box;
  QPointF FrameSize;  // logical units, positive
  int FrameUnits;     // frame units per inch
  QRegion BaseClip;   // the box within the canvas's own clip
  TDcState Dc;
  std::vector<TDcState> Saved;
  std::vector<const TObjectDef*> Table;  // the object table of the playback
  std::optional<QPointF> ReferenceViewportOrg, ReferenceViewportExt;
  double Ax = 1, Bx = 0, Ay = 1, By = 0;  // device = A · logical + B
  std::int64_t RegionWork = 0;
};

// Box pixels per unit of the viewport the file sets: the first viewport it set fills the box.
QPointF TPlayer::BoxPerViewportUnit() const {
  const QPointF VpExt0 = ReferenceViewportExt.value_or(QPointF(1, 1));
  return {Box.Width() / VpExt0.x(), Box.Height() / VpExt0.y()};
}

// The window fills the box. A viewport the file sets is measured against the first viewport it
// set, so that a file which sets its viewport once draws into the box like one that sets none.
// A map mode of fixed units ignores the extents: a logical unit is its fraction of an inch, with
// the y axis up, and the box is as many inches as the frame.
void TPlayer::UpdateMapping() {
  const QPointF VpOrg0 = ReferenceViewportOrg.value_or(QPointF(0, 0));
  const QPointF VpOrg = ReferenceViewportOrg ? Dc.ViewportOrg : QPointF(0, 0);
  if (FixedMode()) {
    const double Units = FixedUnitsPerInch(Dc.MapMode);
    const double PerInchX = Box.Width() * FrameUnits / FrameSize.x(),
                 PerInchY = Box.Height() * FrameUnits / FrameSize.y();
    Ax = PerInchX / Units;
    Ay = -PerInchY / Units;
    // Viewport origins are device pixels, taken at 96 dpi.
    Bx = Box.Left + (VpOrg.x() - VpOrg0.x()) * PerInchX / 96 - Dc.WindowOrg.x() * Ax;
    By = Box.Top + (VpOrg.y() - VpOrg0.y()) * PerInchY / 96 - Dc.WindowOrg.y() * Ay;
    return;
  }
  const QPointF VpExt = ReferenceViewportExt ? Dc.ViewportExt : QPointF(1, 1);
  // logical → viewport: (l − WindowOrg) · VpExt / WindowExt + VpOrg; viewport → box: (v − VpOrg0)
  // · BoxSize / VpExt0 + BoxTopLeft.
  const QPointF K = BoxPerViewportUnit();
  Ax = VpExt.x() / Dc.WindowExt.x() * K.x();
  Ay = VpExt.y() / Dc.WindowExt.y() * K.y();
  Bx = Box.Left + (VpOrg.x() - VpOrg0.x()) * K.x() - Dc.WindowOrg.x() * Ax;
  By = Box.Top + (VpOrg.y() - VpOrg0.y()) * K.y() - Dc.WindowOrg.y() * Ay;
}

// Leaving a fixed mode keeps its scale, as the desktop keeps the extents the fixed mode had.
void TPlayer::SetMapMode(int Mode) {
  if (FixedMode() && FixedUnitsPerInch(Mode) == 0) {
    const QPointF VpExt = ReferenceViewportExt ? Dc.ViewportExt : QPointF(1, 1);
    const QPointF K = BoxPerViewportUnit();
    Dc.WindowExt = QPointF(VpExt.x() * K.x() / Ax, VpExt.y() * K.y() / Ay);
  }
  Dc.MapMode = Mode;
  UpdateMapping();
}

void TPlayer::SetClip(const QRegion& Clip) {
  if (Clip.rectCount() > MaxClipRects) return;  // too fragmented: the cut is left out
  Dc.Clip = Clip;
  ApplyClip();
}

// A region object in device coordinates: its rectangles are logical, like everything the file draws.
std::optional<QRegion> TPlayer::MapRegion(const TObjectDef* Def) {
  if (Def == nullptr || Def->Kind != TObjectDef::Region || !Charge(static_cast<std::int64_t>(Def->Rects.size())))
    return std::nullopt;
  std::vector<QRect> Device;
  Device.reserve(Def->Rects.size());
  for (const TRect& R : Def->Rects) {
    const QPoint P1 = Map(R.Left, R.Top), P2 = Map(R.Right, R.Bottom);
    Device.push_back(ToQRect(TRect{P1.x(), P1.y(), P2.x(), P2.y()}.Normalized()));
  }
  return UnionOf(Device);
}

// Selecting a region makes a copy of it the clip; anything else in its place removes the clip.
void TPlayer::SelectClipRegion(const TObjectDef* Def) {
  if (Def == nullptr || Def->Kind != TObjectDef::Region) {
    Dc.Clip.reset();
    ApplyClip();
  } else if (const std::optional<QRegion> Region = MapRegion(Def)) {
    SetClip(*Region);
  }
}

// FILLREGION, FRAMEREGION, PAINTREGION and INVERTREGION: the region (or its frame) becomes a
// temporary clip, and the brush fills, or the destination is inverted, over its bounds.
void TPlayer::DrawRegion(const TCommand& C) {
  std::optional<QRegion> Area = MapRegion(Table[static_cast<std::size_t>(C.A[0])]);
  if (!Area || Area->isEmpty()) return;
  const TObjectDef* BrushDef = Dc.Brush;
  if (C.Op == TOp::FillRegion || C.Op == TOp::FrameRegion) {
    BrushDef = Table[static_cast<std::size_t>(C.A[1])];
    if (BrushDef == nullptr || BrushDef->Kind != TObjectDef::Brush) return;
  }
  if (C.Op == TOp::FrameRegion) {
    // The frame is what is left when the region is eroded by the stroke width and height.
    const int W = std::max(1, ScaleX(std::abs(C.A[2]))), H = std::max(1, ScaleY(std::abs(C.A[3])));
    if (!Charge(5 * static_cast<std::int64_t>(Area->rectCount()))) return;
    const QRegion Inner =
        *Area & Area->translated(W, 0) & Area->translated(-W, 0) & Area->translated(0, H) & Area->translated(0, -H);
    *Area -= Inner;
  }
  if (!Charge(Area->rectCount() + CurrentClip().rectCount())) return;
  const std::optional<QRegion> Before = Dc.Clip;
  Dc.Clip = CurrentClip() & *Area;
  ApplyClip();
  const TRect Bounds = ToTRect(Area->boundingRect());
  if (C.Op == TOp::InvertRegion) {
    Canvas.PatBlt(Bounds, cmDstInvert);
  } else {
    const TObjectDef* Selected = Dc.Brush;
    Dc.Brush = BrushDef;
    PrepareFigure();
    Dc.Brush = Selected;
    Canvas.FillRect(Bounds);
  }
  Dc.Clip = Before;
  ApplyClip();
}

void TPlayer::PreparePen() {
  TPen& P = Canvas.Pen;
  P = TPen();
  if (const TObjectDef* Def = Dc.Pen) {
    P.Color = Def->Color;
    switch (Def->Style & 0x0F) {
      case 1:
        P.Style = psDash;
        break;
      case 2:
        P.Style = psDot;
        break;
      case 3:
        P.Style = psDashDot;
        break;
      case 4:
        P.Style = psDashDotDot;
        break;
      case 5:
        P.Style = psClear;
        break;
      default:
        P.Style = psSolid;  // solid, inside-frame and the user-styled pens
        break;
    }
    P.Width = Def->Width <= 0 ? 1 : std::clamp(ScaleX(Def->Width), 1, MaxPenWidth);
  }
  switch (Dc.Rop2) {
    case 6:
      P.Mode = pmNot;
      break;
    case 7:
      P.Mode = pmXor;
      break;
    case 10:
      P.Mode = pmNotXor;
      break;
    default:
      P.Mode = pmCopy;
      break;
  }
}

// Lines: the gaps of a styled pen take the background colour while the background is opaque.
void TPlayer::PrepareLine() {
  PreparePen();
  Canvas.Brush = TBrush{.Color = Dc.BkColor, .Style = bsSolid};
  Canvas.BkMode = Dc.BkMode == TRANSPARENT ? bkTransparent : bkOpaque;
}

void TPlayer::PrepareFigure() {
  PreparePen();
  TBrush B;
  B.Color = 0xFFFFFF;
  if (const TObjectDef* Def = Dc.Brush) {
    B.Color = Def->Color;
    switch (Def->Style) {
      case 0:
        break;
      case 1:
        B.Style = bsClear;
        break;
      case 2: {
        static constexpr TBrushStyle Hatches[] = {bsHorizontal, bsVertical, bsFDiagonal,
                                                  bsBDiagonal,  bsCross,    bsDiagCross};
        B.Style = Def->Hatch >= 0 && Def->Hatch < 6 ? Hatches[Def->Hatch] : bsSolid;
        B.HatchBackground = Dc.BkMode == TRANSPARENT ? -1 : Dc.BkColor;
        break;
      }
      default:
        B.Bitmap = Def->Pattern.get();
        break;
    }
  }
  Canvas.Brush = B;
  Canvas.BkMode = Dc.BkMode == TRANSPARENT ? bkTransparent : bkOpaque;
}

void TPlayer::PrepareFont() {
  TFont F;
  int Em = 0;  // pixels
  if (const TObjectDef* Def = Dc.Font) {
    // A positive height is the cell (em plus internal leading); Arial's em is 0.87 of it.
    Em = Def->Height < 0 ? ScaleY(-Def->Height) : static_cast<int>(std::lround(ScaleY(Def->Height) * 0.87));
    if (!Def->Face.isEmpty()) F.Name = Def->Face;
    // Symbol and Wingdings texts are turned into Unicode characters (DecodeMetafileText); a font
    // installed under such a name here may map its glyphs to the symbol code points and show
    // nothing for them, so those texts are drawn in a Unicode face.
    const bool SymbolFace = Def->Face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0 ||
                            Def->Face.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
    if (Def->Charset == SYMBOL_CHARSET || (Def->Charset == DEFAULT_CHARSET && SymbolFace)) {
      F.Name = QStringLiteral("Liberation Serif");
    }
    if (Def->Weight >= 600) F.Style |= fsBold;
    if (Def->Italic) F.Style |= fsItalic;
    if (Def->Underline) F.Style |= fsUnderline;
    if (Def->StrikeOut) F.Style |= fsStrikeOut;
    F.Orientation = Def->Escapement % 3600;
    if (Def->Height == 0) Em = 0;
  }
  F.Size = Em > 0 ? std::clamp(static_cast<int>(std::lround(Em * 72.0 / Canvas.PixelsPerInch())), 1, MaxFontSize) : 10;
  F.Color = Dc.TextColor;
  Canvas.Font = F;
}

// How much the font's average character width asks to widen (above 1) or condense the face:
// the width wanted against the face's own average width at the canvas's size.
double TPlayer::TextStretch() {
  const TObjectDef* Def = Dc.Font;
  if (Def == nullptr || Def->AverageWidth == 0) return 1;
  QFont F(Canvas.Font.Name);
  F.setPixelSize(std::max(1, (Canvas.Font.Size * Canvas.PixelsPerInch() + 36) / 72));  // as the canvas sizes it
  F.setBold((Canvas.Font.Style & fsBold) != 0);
  F.setItalic((Canvas.Font.Style & fsItalic) != 0);
  const int Natural = QFontMetrics(F, Canvas.PaintDevice()).averageCharWidth();
  if (Natural <= 0) return 1;
  return std::clamp(std::abs(Ax) * std::abs(Def->AverageWidth) / Natural, 0.05, 20.0);
}

// All polygons fill as one region, so that an inner polygon cuts a hole: one polygon that runs
// through each of them and back to the first start point (the return paths cancel under the
// alternate rule), filled without a pen; then every outline with the pen.
void TPlayer::DrawPolyPolygon(const TCommand& C) {
  PrepareFigure();
  std::vector<QPoint> Fill;
  std::vector<std::vector<QPoint>> Outlines;
  std::size_t At = 0;
  for (const int Count : C.Counts) {
    std::vector<QPoint> Ring;
    for (int I = 0; I < Count && At < C.Points.size(); ++I) Ring.push_back(Map(C.Points[At++]));
    if (Ring.size() < 2) continue;
    Fill.insert(Fill.end(), Ring.begin(), Ring.end());
    Fill.push_back(Ring.front());
    Fill.push_back(Fill.front());
    Ring.push_back(Ring.front());
    Outlines.push_back(std::move(Ring));
  }
  if (Outlines.empty()) return;
  const TPen Pen = Canvas.Pen;
  Canvas.Pen.Style = psClear;
  Canvas.Polygon(Fill);
  Canvas.Pen = Pen;
  Canvas.Brush.Style = bsClear;
  Canvas.Brush.Bitmap = nullptr;
  for (const auto& Ring : Outlines) Canvas.Polyline(Ring);
}

void TPlayer::DrawText(const TCommand& C, QPoint Reference) {
  if (C.Text.isEmpty()) return;
  const TObjectDef* Def = Dc.Font;
  const QString Text = Def != nullptr ? DecodeMetafileText(C.Text, Def->Charset, Def->Face) : FromCp1252(C.Text);
  PrepareFont();
  const double Stretch = TextStretch();
  const bool UpdateCp = Dc.TextAlign & TA_UPDATECP;
  if (UpdateCp) Reference = Map(Dc.Position);
  // With a spacing array each character stands at its own distance from the first (one entry
  // per byte: a text of double-byte characters keeps the face's own advances).
  const bool Spaced = C.Counts.size() == static_cast<std::size_t>(Text.size());
  std::vector<double> Offsets;
  double Advance = 0;
  if (Spaced) {
    for (const int D : C.Counts) {
      Offsets.push_back(Advance / Stretch);  // the stretch below applies to them as well
      Advance += D * std::abs(Ax);
    }
  }
  // Positions along the text are taken unstretched and the stretch is applied around the
  // reference point, along the text's direction.
  const int Width = Spaced ? Clamp(Advance / Stretch) : Canvas.TextWidth(Text);
  double Dx = 0, Dy = 0;  // from the reference point to the cell's top-left, along the text
  if ((Dc.TextAlign & TA_CENTER) == TA_CENTER)
    Dx = -Width / 2.0;
  else if (Dc.TextAlign & TA_RIGHT)
    Dx = -Width;
  if ((Dc.TextAlign & TA_BASELINE) == TA_BASELINE)
    Dy = -Canvas.TextAscent();
  else if (Dc.TextAlign & TA_BOTTOM)
    Dy = -Canvas.TextHeight(Text);
  const double Angle = Canvas.Font.Orientation * std::numbers::pi / 1800.0;  // counter-clockwise on screen
  const double Cos = std::cos(Angle), Sin = std::sin(Angle);
  const auto At = [&](double Along) {
    return QPoint(Clamp(Reference.x() + (Dx + Along) * Cos + Dy * Sin),
                  Clamp(Reference.y() - (Dx + Along) * Sin + Dy * Cos));
  };
  Canvas.Brush = TBrush{.Color = Dc.BkColor, .Style = bsSolid};
  Canvas.BkMode = Dc.BkMode == TRANSPARENT ? bkTransparent : bkOpaque;
  Canvas.Pen.Mode = pmCopy;
  const bool Stretched = std::abs(Stretch - 1) > 0.005;
  if (Stretched && Canvas.Painter().isActive()) {
    // Scaling by Stretch along the unit direction (Cos, −Sin) about the reference point.
    const double K = Stretch - 1;
    const double M11 = 1 + K * Cos * Cos, M12 = -K * Cos * Sin, M22 = 1 + K * Sin * Sin;
    const double Rx = Reference.x(), Ry = Reference.y();
    Canvas.Painter().setWorldTransform(
        QTransform(M11, M12, M12, M22, Rx - (M11 * Rx + M12 * Ry), Ry - (M12 * Rx + M22 * Ry)));
  }
  if (Spaced) {
    for (qsizetype I = 0; I < Text.size(); ++I) {
      const QPoint P = At(Offsets[static_cast<std::size_t>(I)]);
      Canvas.TextOut(P.x(), P.y(), Text.mid(I, 1));
    }
  } else {
    const QPoint P = At(0);
    Canvas.TextOut(P.x(), P.y(), Text);
  }
  if (Stretched && Canvas.Painter().isActive()) Canvas.Painter().setWorldTransform(QTransform());
  if (UpdateCp && (Dc.TextAlign & TA_CENTER) != TA_CENTER && Ax != 0) {
    const double Moved = (Dc.TextAlign & TA_RIGHT) ? -Width * Stretch / Ax : Width * Stretch / Ax;
    Dc.Position.setX(Clamp(Dc.Position.x() + Moved));
  }
}

// A block transfer: the part of the picture, mirrored for negative sizes, combined with the
// destination and the selected brush by the raster operation on the canvas.
void TPlayer::DrawPicture(const TCommand& C) {
  const QPoint P1 = Map(C.A[0], C.A[1]), P2 = Map(C.A[0] + C.A[2], C.A[1] + C.A[3]);
  const bool MirrorX = (P2.x() < P1.x()) != (C.A[6] < 0);
  const bool MirrorY = (P2.y() < P1.y()) != (C.A[7] < 0);
  const QRect Source =
      QRect(std::min(C.A[4], C.A[4] + C.A[6]), std::min(C.A[5], C.A[5] + C.A[7]), std::abs(C.A[6]), std::abs(C.A[7]))
          .intersected(C.Picture.rect());
  const TRect Target = TRect{P1.x(), P1.y(), P2.x(), P2.y()}.Normalized();
  if (Source.isEmpty() || Target.IsEmpty()) return;
  QImage Part = C.Picture.copy(Source);
  if (C.Monochrome)  // black pixels take the text colour, white ones the background colour
    Part.setColorTable({ColorRefToQColor(Dc.TextColor).rgb(), ColorRefToQColor(Dc.BkColor).rgb()});
  if (MirrorX || MirrorY) Part = Part.mirrored(MirrorX, MirrorY);
  PrepareFigure();
  Canvas.StretchBlt(Target, Part, static_cast<std::uint32_t>(C.A[8]));
}

void TPlayer::Run(const std::vector<TCommand>& Commands, const std::vector<std::unique_ptr<TObjectDef>>& Defs) {
  ApplyClip();
  Canvas.BrushOrigin = QPoint(Box.Left, Box.Top);
  for (const TCommand& C : Commands) {
    const auto& A = C.A;
    switch (C.Op) {
      case TOp::SetWindowOrg:
        Dc.WindowOrg = QPointF(A[0], A[1]);
        UpdateMapping();
        break;
      case TOp::SetWindowExt:
        if (A[0] == 0 || A[1] == 0 || FixedMode()) break;  // refused, or ignored, as the desktop does
        Dc.WindowExt = QPointF(A[0], A[1]);
        UpdateMapping();
        break;
      case TOp::OffsetWindowOrg:
        Dc.WindowOrg += QPointF(A[0], A[1]);
        UpdateMapping();
        break;
      case TOp::SetViewportOrg:
        Dc.ViewportOrg = QPointF(A[0], A[1]);
        if (!ReferenceViewportOrg) ReferenceViewportOrg = Dc.ViewportOrg;
        UpdateMapping();
        break;
      case TOp::SetViewportExt:
        if (A[0] == 0 || A[1] == 0 || FixedMode()) break;
        Dc.ViewportExt = QPointF(A[0], A[1]);
        if (!ReferenceViewportExt) {
          ReferenceViewportExt = Dc.ViewportExt;
          if (!ReferenceViewportOrg) ReferenceViewportOrg = Dc.ViewportOrg;
        }
        UpdateMapping();
        break;
      case TOp::OffsetViewportOrg:
        Dc.ViewportOrg += QPointF(A[0], A[1]);
        if (!ReferenceViewportOrg) ReferenceViewportOrg = QPointF(0, 0);
        UpdateMapping();
        break;
      case TOp::ScaleWindowExt:
      case TOp::ScaleViewportExt: {
        if (A[1] == 0 || A[3] == 0 || FixedMode()) break;
        QPointF& Ext = C.Op == TOp::ScaleWindowExt ? Dc.WindowExt : Dc.ViewportExt;
        const QPointF Scaled(Ext.x() * A[0] / A[1], Ext.y() * A[2] / A[3]);
        // Repeated scaling could reach zero or infinity; such a step is refused like a zero extent.
        const auto Usable = [](double V) { return std::abs(V) >= 1e-6 && std::abs(V) <= 1e9; };
        if (!Usable(Scaled.x()) || !Usable(Scaled.y())) break;
        Ext = Scaled;
        if (C.Op == TOp::ScaleViewportExt && !ReferenceViewportExt) {
          ReferenceViewportExt = QPointF(1, 1);
          if (!ReferenceViewportOrg) ReferenceViewportOrg = Dc.ViewportOrg;
        }
        UpdateMapping();
        break;
      }
      case TOp::SetMapMode:
        SetMapMode(A[0]);
        break;
      case TOp::SaveDC:
        if (Saved.size() < MaxSaveDepth) Saved.push_back(Dc);
        break;
      case TOp::RestoreDC: {
        const long Level = A[0] < 0 ? static_cast<long>(Saved.size()) + A[0] : A[0] - 1L;
        if (A[0] == 0 || Level < 0 || Level >= static_cast<long>(Saved.size())) break;
        Dc = Saved[static_cast<std::size_t>(Level)];
        Saved.resize(static_cast<std::size_t>(Level));
        UpdateMapping();
        ApplyClip();
        break;
      }
      case TOp::CreateObject:
        Table[static_cast<std::size_t>(A[1])] = Defs[static_cast<std::size_t>(A[0])].get();
        break;
      case TOp::SelectObject:
        if (const TObjectDef* Def = Table[static_cast<std::size_t>(A[0])]) {
          if (Def->Kind == TObjectDef::Pen) Dc.Pen = Def;
          if (Def->Kind == TObjectDef::Brush) Dc.Brush = Def;
          if (Def->Kind == TObjectDef::Font) Dc.Font = Def;
          if (Def->Kind == TObjectDef::Region) SelectClipRegion(Def);
        }
        break;
      case TOp::DeleteObject:
        // The context keeps what it has selected; only the table entry goes.
        Table[static_cast<std::size_t>(A[0])] = nullptr;
        break;
      case TOp::SetTextColor:
        Dc.TextColor = A[0];
        break;
      case TOp::SetBkColor:
        Dc.BkColor = A[0];
        break;
      case TOp::SetBkMode:
        if (A[0] == TRANSPARENT || A[0] == OPAQUE) Dc.BkMode = A[0];
        break;
      case TOp::SetPolyFillMode:
        break;  // polygons fill by the alternate rule (docs/wmf.md)
      case TOp::SetTextAlign:
        Dc.TextAlign = static_cast<unsigned>(A[0]);
        break;
      case TOp::SetRop2:
        Dc.Rop2 = A[0];
        break;
      case TOp::MoveTo:
        Dc.Position = QPoint(A[0], A[1]);
        break;
      case TOp::LineTo: {
        PrepareLine();
        const QPoint From = Map(Dc.Position);
        Canvas.MoveTo(From.x(), From.y());
        const QPoint To = Map(A[0], A[1]);
        Canvas.LineTo(To.x(), To.y());
        Dc.Position = QPoint(A[0], A[1]);
        break;
      }
      case TOp::Polyline: {
        if (C.Points.size() < 2) break;
        PrepareLine();
        std::vector<QPoint> Device;
        Device.reserve(C.Points.size());
        for (const QPoint& P : C.Points) Device.push_back(Map(P));
        Canvas.Polyline(Device);
        break;
      }
      case TOp::Polygon: {
        if (C.Points.size() < 2) break;
        PrepareFigure();
        std::vector<QPoint> Device;
        Device.reserve(C.Points.size());
        for (const QPoint& P : C.Points) Device.push_back(Map(P));
        Canvas.Polygon(Device);
        break;
      }
      case TOp::PolyPolygon:
        DrawPolyPolygon(C);
        break;
      case TOp::Rectangle:
        PrepareFigure();
        Canvas.Rectangle(MapBox(A));
        break;
      case TOp::Ellipse:
        PrepareFigure();
        Canvas.Ellipse(MapBox(A));
        break;
      case TOp::RoundRect: {
        PrepareFigure();
        const TRect R = MapBox(A);
        Canvas.RoundRect(R.Left, R.Top, R.Right, R.Bottom, ScaleX(A[4]), ScaleY(A[5]));
        break;
      }
      case TOp::Arc:
      case TOp::Pie:
      case TOp::Chord: {
        const TRect R = MapBox(A);
        const QPoint S = Map(A[4], A[5]), E = Map(A[6], A[7]);
        if (C.Op == TOp::Arc) {
          PrepareLine();
          Canvas.Arc(R.Left, R.Top, R.Right, R.Bottom, S.x(), S.y(), E.x(), E.y());
        } else {
          PrepareFigure();
          if (C.Op == TOp::Pie)
            Canvas.Pie(R.Left, R.Top, R.Right, R.Bottom, S.x(), S.y(), E.x(), E.y());
          else
            Canvas.Chord(R.Left, R.Top, R.Right, R.Bottom, S.x(), S.y(), E.x(), E.y());
        }
        break;
      }
      case TOp::TextOut:
        DrawText(C, Map(A[0], A[1]));
        break;
      case TOp::ExtTextOut: {
        const TRect R =
            TRect{Map(A[3], A[4]).x(), Map(A[3], A[4]).y(), Map(A[5], A[6]).x(), Map(A[5], A[6]).y()}.Normalized();
        if (A[2] & ETO_OPAQUE) {
          Canvas.Brush = TBrush{.Color = Dc.BkColor, .Style = bsSolid};
          Canvas.FillRect(R);
        }
        if (A[2] & ETO_CLIPPED) {
          const std::optional<QRegion> Before = Dc.Clip;
          Dc.Clip = CurrentClip() & ToQRect(R);
          ApplyClip();
          DrawText(C, Map(A[0], A[1]));
          Dc.Clip = Before;
          ApplyClip();
        } else {
          DrawText(C, Map(A[0], A[1]));
        }
        break;
      }
      case TOp::SetPixel: {
        const QPoint P = Map(A[0], A[1]);
        Canvas.SetPixel(P.x(), P.y(), A[2]);
        break;
      }
      case TOp::IntersectClip:
      case TOp::ExcludeClip: {
        if (!Charge(CurrentClip().rectCount())) break;
        const QRect R = ToQRect(MapBox(A).Normalized());
        SetClip(C.Op == TOp::IntersectClip ? CurrentClip() & R : CurrentClip() - R);
        break;
      }
      case TOp::OffsetClip: {
        if (!Dc.Clip || !Charge(Dc.Clip->rectCount())) break;  // no clip: nothing to move
        const QPoint By(Clamp(A[0] * Ax), Clamp(A[1] * Ay));
        const QRect Bounds = Dc.Clip->boundingRect();
        // A clip moved far beyond the device clips everything; its coordinates must stay small.
        const auto Far = [](std::int64_t V) { return std::abs(V) > 4 * static_cast<std::int64_t>(CoordLimit); };
        if (Far(std::int64_t{Bounds.left()} + By.x()) || Far(std::int64_t{Bounds.right()} + By.x()) ||
            Far(std::int64_t{Bounds.top()} + By.y()) || Far(std::int64_t{Bounds.bottom()} + By.y()))
          Dc.Clip = QRegion();
        else
          Dc.Clip->translate(By);
        ApplyClip();
        break;
      }
      case TOp::SelectClip:
        SelectClipRegion(Table[static_cast<std::size_t>(A[0])]);
        break;
      case TOp::FillRegion:
      case TOp::FrameRegion:
      case TOp::InvertRegion:
      case TOp::PaintRegion:
        DrawRegion(C);
        break;
      case TOp::PatBlt: {
        const QPoint P1 = Map(A[0], A[1]), P2 = Map(A[0] + A[2], A[1] + A[3]);
        PrepareFigure();
        Canvas.PatBlt(TRect{P1.x(), P1.y(), P2.x(), P2.y()}, static_cast<std::uint32_t>(A[4]));
        break;
      }
      case TOp::StretchBits:
        DrawPicture(C);
        break;
    }
  }
}

}  // namespace

void TMetafile::Play(TCanvas& Canvas, const TRect& Box) const {
  const TRect Target = Box.Normalized();
  if (!Loaded || Target.IsEmpty() || DefaultFrame.Width() == 0 || DefaultFrame.Height() == 0) return;
  const int Level = Canvas.SaveDC();
  TPlayer(Canvas, Target, DefaultFrame, FrameUnits, Objects).Run(Commands, ObjectDefs);
  Canvas.RestoreDC(Level);
}

}  // namespace zol

// Windows metafiles: a checked reader that decodes every record it draws into a command list,
// and a player that draws the commands on a TCanvas with the desktop's device-context rules.
#include "platform/wmfplayer.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <set>

#include "core/encoding/cp1252.h"
#include "platform/bitmap.h"

namespace zol {

// --- decoded form ------------------------------------------------------------------------------

struct TMetafile::TObjectDef {
  enum TKind { Pen, Brush, Font, Other } Kind = Other;
  // Pen: style (PS_*), width in logical units (0 = one pixel), colour.
  // Brush: style (BS_*), colour, hatch (HS_*), and a pattern picture for pattern brushes.
  int Style = 0;
  int Width = 0;
  TColorRef Color = 0;
  int Hatch = 0;
  std::unique_ptr<TBitmap> Pattern;
  // Font: height in logical units (negative: em height, positive: cell height, 0: default),
  // escapement in tenths of a degree, weight, flags and face name.
  int Height = 0;
  int Escapement = 0;
  int Weight = 400;
  bool Italic = false, Underline = false, StrikeOut = false;
  QString Face;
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
  PatBlt,         // x, y, width, height, raster operation
  StretchBits,    // xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, rop; Picture
};

}  // namespace

struct TMetafile::TCommand {
  TOp Op;
  std::array<int, 9> A{};
  std::vector<QPoint> Points;
  std::vector<int> Counts;  // points per polygon of PolyPolygon; character spacing of ExtTextOut
  QString Text;
  QImage Picture;  // StretchBits: the source, top row first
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

enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004 };
enum : unsigned { TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };
enum : std::uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  NOTSRCCOPY = 0x00330008,
  PATCOPY = 0x00F00021,
  PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
};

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
  } else if (InfoSize == 40 || InfoSize == 52 || InfoSize == 56 || InfoSize == 108 || InfoSize == 124) {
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
  } else if (InfoSize >= 40 && Size >= 40) {
    const int Bits = In.W(7);
    const std::uint32_t Compression = In.D(8);
    const std::uint32_t Used = In.D(16);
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

  // Logical extent of what the file draws and the first window it sets.
  std::optional<QPoint> WindowOrg, WindowExt;
  int MinX = std::numeric_limits<int>::max(), MinY = std::numeric_limits<int>::max();
  int MaxX = std::numeric_limits<int>::min(), MaxY = std::numeric_limits<int>::min();

 private:
  TCommand& Add(TOp Op, std::initializer_list<int> Args = {}) {
    TCommand& C = Commands.emplace_back();
    C.Op = Op;
    std::copy(Args.begin(), Args.end(), C.A.begin());
    return C;
  }
  void Extend(int X, int Y) {
    MinX = std::min(MinX, X);
    MaxX = std::max(MaxX, X);
    MinY = std::min(MinY, Y);
    MaxY = std::max(MaxY, Y);
  }
  bool CreateObject(std::unique_ptr<TObjectDef> Def);
  // Takes the pixels the DIB at Data claims from the file's budget; false when they exceed it.
  bool Claim(const std::uint8_t* Data, std::size_t Size) {
    const std::int64_t Pixels = DibPixels(Data, Size);
    if (Pixels > PixelBudget) return false;
    PixelBudget -= Pixels;
    return true;
  }
  bool ValidSlot(int Slot) const { return Slot >= 0 && Slot < Slots; }
  bool Points(const TParams& In, std::size_t FirstWord, std::size_t Count, std::vector<QPoint>& Out);
  bool Box(TOp Op, const TParams& In, std::size_t Words);
  bool Blit(const TParams& In, std::uint32_t Rop, std::array<int, 8> Geometry, std::size_t DibAt, bool StretchDib);

  std::vector<TCommand>& Commands;
  std::vector<std::unique_ptr<TObjectDef>>& ObjectDefs;
  int Slots;           // size of the object table
  std::set<int> Free;  // its free slots: a new object takes the lowest
  std::int64_t PixelBudget = MaxPicturePixels;
};

bool TReader::CreateObject(std::unique_ptr<TObjectDef> Def) {
  if (Free.empty()) return false;  // more objects alive than the header announced
  const int Slot = *Free.begin();
  Free.erase(Free.begin());
  Add(TOp::CreateObject, {static_cast<int>(ObjectDefs.size()), Slot});
  ObjectDefs.push_back(std::move(Def));
  return true;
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
bool TReader::Box(TOp Op, const TParams& In, std::size_t Words) {
  if (!In.HasWords(Words)) return false;
  TCommand& C = Add(Op);
  for (std::size_t I = 0; I < Words; ++I) C.A[I] = In.S(Words - 1 - I);
  // now left, top, right, bottom, then the corner width and height or the radials' x, y pairs
  Extend(C.A[0], C.A[1]);
  Extend(C.A[2], C.A[3]);
  return true;
}

// A block transfer with a DIB at byte DibAt. Geometry: xDest, yDest, destW, destH, xSrc, ySrc,
// srcW, srcH. A picture the BMP reader refuses drops the transfer, not the file.
bool TReader::Blit(const TParams& In, std::uint32_t Rop, std::array<int, 8> G, std::size_t DibAt, bool StretchDib) {
  if (!In.Has(DibAt, 0) || !Claim(In.Bytes(DibAt), In.Size() - DibAt)) return false;
  Extend(G[0], G[1]);
  Extend(G[0] + G[2], G[1] + G[3]);
  bool BottomUp = true;
  QImage Picture = DecodeDib(In.Bytes(DibAt), In.Size() - DibAt, &BottomUp);
  if (Picture.isNull()) return true;
  // StretchDIBits counts the source rows of a bottom-up DIB from its last row.
  if (StretchDib && BottomUp) G[5] = Picture.height() - G[5] - G[7];
  TCommand& C = Add(TOp::StretchBits);
  std::copy(G.begin(), G.end(), C.A.begin());
  C.A[8] = static_cast<int>(Rop);
  C.Picture = std::move(Picture);
  return true;
}

bool TReader::Record(int Function, const TParams& In, std::uint32_t SizeWords) {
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
      if (Op == TOp::SetWindowExt && !WindowExt) WindowExt = QPoint(X, Y);
      if (Op == TOp::MoveTo || Op == TOp::LineTo) Extend(X, Y);
      return true;
    }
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
    case 0x02FB: {  // CREATEFONTINDIRECT
      if (!In.HasWords(9)) return false;
      auto Def = std::make_unique<TObjectDef>();
      Def->Kind = TObjectDef::Font;
      Def->Height = In.S(0);
      Def->Escapement = In.S(2);
      Def->Weight = In.S(4);
      const std::uint8_t* Flags = In.Bytes(10);
      Def->Italic = Flags[0] != 0;
      Def->Underline = Flags[1] != 0;
      Def->StrikeOut = Flags[2] != 0;
      const std::size_t FaceMax = std::min<std::size_t>(32, In.Size() - 18);
      const std::uint8_t* Face = In.Bytes(18);
      const std::size_t FaceLength = std::find(Face, Face + FaceMax, 0) - Face;
      Def->Face = FromCp1252(reinterpret_cast<const char*>(Face), static_cast<qsizetype>(FaceLength)).trimmed();
      return CreateObject(std::move(Def));
    }
    case 0x0142: {  // DIBCREATEPATTERNBRUSH: style, colour usage, DIB
      if (!In.HasWords(2) || !Claim(In.Bytes(4), In.Size() - 4)) return false;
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
    case 0x01F9:  // CREATEPATTERNBRUSH
    case 0x00F7:  // CREATEPALETTE
    case 0x06FF:  // CREATEREGION: they take a slot like any object
      return CreateObject(std::make_unique<TObjectDef>());
    case 0x012D:    // SELECTOBJECT
    case 0x01F0: {  // DELETEOBJECT
      if (!In.HasWords(1) || !ValidSlot(In.W(0))) return false;
      const int Slot = In.W(0);
      if (Function == 0x01F0) Free.insert(Slot);
      Add(Function == 0x012D ? TOp::SelectObject : TOp::DeleteObject, {Slot});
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
      C.Text = FromCp1252(reinterpret_cast<const char*>(In.Bytes(2)), Length);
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
      C.Text = FromCp1252(reinterpret_cast<const char*>(In.Bytes(At)), Length);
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
    case 0x0940:  // DIBBITBLT: rop, ySrc, xSrc, height, width, yDest, xDest, DIB
      if (SizeWords == (static_cast<unsigned>(Function) >> 8) + 3) {  // without a bitmap: a pattern fill
        if (!In.HasWords(9)) return false;
        Add(TOp::PatBlt, {In.S(8), In.S(7), In.S(6), In.S(5), static_cast<int>(In.D(0))});
        return true;
      }
      if (!In.HasWords(8)) return false;
      return Blit(In, In.D(0), {In.S(7), In.S(6), In.S(5), In.S(4), In.S(3), In.S(2), In.S(5), In.S(4)}, 16, false);
    case 0x0B41:  // DIBSTRETCHBLT: rop, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
      if (SizeWords == (static_cast<unsigned>(Function) >> 8) + 3) {
        if (!In.HasWords(11)) return false;
        Add(TOp::PatBlt, {In.S(10), In.S(9), In.S(8), In.S(7), static_cast<int>(In.D(0))});
        return true;
      }
      if (!In.HasWords(10)) return false;
      return Blit(In, In.D(0), {In.S(9), In.S(8), In.S(7), In.S(6), In.S(5), In.S(4), In.S(3), In.S(2)}, 20, false);
    case 0x0F43:  // STRETCHDIB: rop, usage, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
      if (!In.HasWords(11)) return false;
      if (In.W(2) != 0) return true;  // palette-relative colours: no palette to look them up in
      return Blit(In, In.D(0), {In.S(10), In.S(9), In.S(8), In.S(7), In.S(6), In.S(5), In.S(4), In.S(3)}, 22, true);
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
  if (Bounds) {
    DefaultFrame = *Bounds;
  } else if (Reader.WindowExt && Reader.WindowExt->x() != 0 && Reader.WindowExt->y() != 0) {
    const QPoint Org = Reader.WindowOrg.value_or(QPoint(0, 0));
    DefaultFrame = {Org.x(), Org.y(), Org.x() + Reader.WindowExt->x(), Org.y() + Reader.WindowExt->y()};
  } else if (Reader.MinX <= Reader.MaxX) {
    DefaultFrame = {Reader.MinX, Reader.MinY, Reader.MaxX + 1, Reader.MaxY + 1};
  } else {
    DefaultFrame = {0, 0, 1, 1};
  }
  Loaded = true;
  return true;
}

int TMetafile::Width() const {
  const int W = std::abs(DefaultFrame.Width());
  return HasPlaceable && Inch > 0 ? static_cast<int>(std::lround(W * 96.0 / Inch)) : W;
}

int TMetafile::Height() const {
  const int H = std::abs(DefaultFrame.Height());
  return HasPlaceable && Inch > 0 ? static_cast<int>(std::lround(H * 96.0 / Inch)) : H;
}

// --- playing -----------------------------------------------------------------------------------

namespace {

// The device context of the playback: mapping, selected objects, colours and modes.
struct TDcState {
  QPointF WindowOrg, WindowExt{1, 1};
  QPointF ViewportOrg, ViewportExt{1, 1};
  const TObjectDef* Pen = nullptr;  // null: the stock black pen / white brush / default font
  const TObjectDef* Brush = nullptr;
  const TObjectDef* Font = nullptr;
  TColorRef TextColor = 0;
  TColorRef BkColor = 0xFFFFFF;
  int BkMode = OPAQUE;
  unsigned TextAlign = 0;
  int Rop2 = 13;              // R2_COPYPEN
  QPoint Position;            // logical
  std::optional<TRect> Clip;  // device; from IntersectClipRect
};

class TPlayer {
 public:
  TPlayer(TCanvas& C, const TRect& B, const TRect& Frame, int ObjectCount)
      : Canvas(C), Box(B), Table(static_cast<std::size_t>(ObjectCount), nullptr) {
    Dc.WindowOrg = QPointF(Frame.Left, Frame.Top);
    Dc.WindowExt = QPointF(Frame.Width(), Frame.Height());
    BaseClip = Box;
    if (const std::optional<TRect> Own = Canvas.ClipRect()) BaseClip = Intersect(BaseClip, *Own);
    UpdateMapping();
  }

  void Run(const std::vector<TCommand>& Commands, const std::vector<std::unique_ptr<TObjectDef>>& Defs);

 private:
  static TRect Intersect(const TRect& A, const TRect& B) {
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  }
  static int Clamp(double V) {
    if (std::isnan(V)) return 0;
    return static_cast<int>(std::lround(std::clamp(V, -CoordLimit, CoordLimit)));
  }

  void UpdateMapping();
  QPoint Map(int X, int Y) const { return QPoint(Clamp(Ax * X + Bx), Clamp(Ay * Y + By)); }
  QPoint Map(const QPoint& P) const { return Map(P.x(), P.y()); }
  TRect MapBox(const std::array<int, 9>& A) const {
    const QPoint TopLeft = Map(A[0], A[1]), BottomRight = Map(A[2], A[3]);
    return {TopLeft.x(), TopLeft.y(), BottomRight.x(), BottomRight.y()};
  }
  int ScaleX(int Length) const { return Clamp(std::abs(Ax) * Length); }
  int ScaleY(int Length) const { return Clamp(std::abs(Ay) * Length); }
  void ApplyClip() {
    const TRect R = Dc.Clip ? Intersect(BaseClip, *Dc.Clip) : BaseClip;
    Canvas.SetClipRect(R.IsEmpty() ? TRect{Box.Left, Box.Top, Box.Left, Box.Top} : R);
  }

  void PreparePen();
  void PrepareLine();
  void PrepareFigure();
  void PrepareFont();
  void DrawPolyPolygon(const TCommand& C);
  void DrawText(const TCommand& C, QPoint Reference);
  void DrawPicture(const TCommand& C);
  void PatBlt(const TRect& R, std::uint32_t Rop);

  TCanvas& Canvas;
  TRect Box;
  TRect BaseClip;
  TDcState Dc;
  std::vector<TDcState> Saved;
  std::vector<const TObjectDef*> Table;  // the object table of the playback
  std::optional<QPointF> ReferenceViewportOrg, ReferenceViewportExt;
  double Ax = 1, Bx = 0, Ay = 1, By = 0;  // device = A · logical + B
};

// The window fills the box. A viewport the file sets is measured against the first viewport it
// set, so that a file which sets its viewport once draws into the box like one that sets none.
void TPlayer::UpdateMapping() {
  const QPointF VpOrg0 = ReferenceViewportOrg.value_or(QPointF(0, 0));
  const QPointF VpExt0 = ReferenceViewportExt.value_or(QPointF(1, 1));
  const QPointF VpOrg = ReferenceViewportOrg ? Dc.ViewportOrg : QPointF(0, 0);
  const QPointF VpExt = ReferenceViewportExt ? Dc.ViewportExt : QPointF(1, 1);
  // logical → viewport: (l − WindowOrg) · VpExt / WindowExt + VpOrg; viewport → box: (v − VpOrg0)
  // · BoxSize / VpExt0 + BoxTopLeft.
  const double Kx = Box.Width() / VpExt0.x(), Ky = Box.Height() / VpExt0.y();
  Ax = VpExt.x() / Dc.WindowExt.x() * Kx;
  Ay = VpExt.y() / Dc.WindowExt.y() * Ky;
  Bx = Box.Left + (VpOrg.x() - VpOrg0.x()) * Kx - Dc.WindowOrg.x() * Ax;
  By = Box.Top + (VpOrg.y() - VpOrg0.y()) * Ky - Dc.WindowOrg.y() * Ay;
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
  PrepareFont();
  const bool UpdateCp = Dc.TextAlign & TA_UPDATECP;
  if (UpdateCp) Reference = Map(Dc.Position);
  // With a spacing array each character stands at its own distance from the first.
  const bool Spaced = C.Counts.size() == static_cast<std::size_t>(C.Text.size());
  std::vector<double> Offsets;
  double Advance = 0;
  if (Spaced) {
    for (const int D : C.Counts) {
      Offsets.push_back(Advance);
      Advance += D * std::abs(Ax);
    }
  }
  const int Width = Spaced ? Clamp(Advance) : Canvas.TextWidth(C.Text);
  double Dx = 0, Dy = 0;  // from the reference point to the cell's top-left, along the text
  if ((Dc.TextAlign & TA_CENTER) == TA_CENTER)
    Dx = -Width / 2.0;
  else if (Dc.TextAlign & TA_RIGHT)
    Dx = -Width;
  if ((Dc.TextAlign & TA_BASELINE) == TA_BASELINE)
    Dy = -Canvas.TextAscent();
  else if (Dc.TextAlign & TA_BOTTOM)
    Dy = -Canvas.TextHeight(C.Text);
  const double Angle = Canvas.Font.Orientation * std::numbers::pi / 1800.0;  // counter-clockwise on screen
  const double Cos = std::cos(Angle), Sin = std::sin(Angle);
  const auto At = [&](double Along) {
    return QPoint(Clamp(Reference.x() + (Dx + Along) * Cos + Dy * Sin),
                  Clamp(Reference.y() - (Dx + Along) * Sin + Dy * Cos));
  };
  Canvas.Brush = TBrush{.Color = Dc.BkColor, .Style = bsSolid};
  Canvas.BkMode = Dc.BkMode == TRANSPARENT ? bkTransparent : bkOpaque;
  Canvas.Pen.Mode = pmCopy;
  if (Spaced) {
    for (qsizetype I = 0; I < C.Text.size(); ++I) {
      const QPoint P = At(Offsets[static_cast<std::size_t>(I)]);
      Canvas.TextOut(P.x(), P.y(), C.Text.mid(I, 1));
    }
  } else {
    const QPoint P = At(0);
    Canvas.TextOut(P.x(), P.y(), C.Text);
  }
  if (UpdateCp && (Dc.TextAlign & TA_CENTER) != TA_CENTER && Ax != 0) {
    const double Moved = (Dc.TextAlign & TA_RIGHT) ? -Width / Ax : Width / Ax;
    Dc.Position.setX(Clamp(Dc.Position.x() + Moved));
  }
}

void TPlayer::PatBlt(const TRect& R, std::uint32_t Rop) {
  const TRect N = R.Normalized();
  if (N.IsEmpty()) return;
  switch (Rop) {
    case PATCOPY:
      PrepareFigure();
      if (Canvas.Brush.Style == bsClear) return;
      Canvas.FillRect(N);
      return;
    case PATINVERT:
      PrepareFigure();
      Canvas.PatInvert(N);
      return;
    case DSTINVERT:
      Canvas.Brush = TBrush{.Color = 0xFFFFFF, .Style = bsSolid};
      Canvas.PatInvert(N);
      return;
    case BLACKNESS:
    case WHITENESS:
      Canvas.Brush = TBrush{.Color = Rop == BLACKNESS ? 0 : 0xFFFFFF, .Style = bsSolid};
      Canvas.FillRect(N);
      return;
    default:
      return;  // operations that read the destination with the pattern are not drawn
  }
}

void TPlayer::DrawPicture(const TCommand& C) {
  const QPoint P1 = Map(C.A[0], C.A[1]), P2 = Map(C.A[0] + C.A[2], C.A[1] + C.A[3]);
  const bool MirrorX = (P2.x() < P1.x()) != (C.A[6] < 0);
  const bool MirrorY = (P2.y() < P1.y()) != (C.A[7] < 0);
  const QRect Source =
      QRect(std::min(C.A[4], C.A[4] + C.A[6]), std::min(C.A[5], C.A[5] + C.A[7]), std::abs(C.A[6]), std::abs(C.A[7]))
          .intersected(C.Picture.rect());
  const QRect Target = QRect(QPoint(std::min(P1.x(), P2.x()), std::min(P1.y(), P2.y())),
                             QPoint(std::max(P1.x(), P2.x()) - 1, std::max(P1.y(), P2.y()) - 1));
  if (Source.isEmpty() || Target.isEmpty()) return;
  QImage Part = C.Picture.copy(Source);
  if (MirrorX || MirrorY) Part = Part.mirrored(MirrorX, MirrorY);
  QPainter::CompositionMode Mode = QPainter::CompositionMode_SourceOver;
  if (Canvas.HasPixels()) {
    switch (static_cast<std::uint32_t>(C.A[8])) {
      case SRCAND:
        Mode = QPainter::RasterOp_SourceAndDestination;
        break;
      case SRCPAINT:
        Mode = QPainter::RasterOp_SourceOrDestination;
        break;
      case SRCINVERT:
        Mode = QPainter::RasterOp_SourceXorDestination;
        break;
      case NOTSRCCOPY:
        Mode = QPainter::RasterOp_NotSource;
        break;
      default:
        break;  // SRCCOPY and the rest copy
    }
  }
  QPainter& Qp = Canvas.Painter();
  Qp.setCompositionMode(Mode);
  Qp.setRenderHint(QPainter::SmoothPixmapTransform, false);
  Qp.drawImage(Target, Part);
  Qp.setCompositionMode(QPainter::CompositionMode_SourceOver);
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
        if (A[0] == 0 || A[1] == 0) break;  // refused, as the desktop refuses it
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
        if (A[0] == 0 || A[1] == 0) break;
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
        if (A[1] == 0 || A[3] == 0) break;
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
          const TRect Before = Dc.Clip ? *Dc.Clip : BaseClip;
          Dc.Clip = Intersect(Before, R);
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
      case TOp::IntersectClip: {
        const TRect R = MapBox(A).Normalized();
        Dc.Clip = Intersect(Dc.Clip ? *Dc.Clip : BaseClip, R);
        ApplyClip();
        break;
      }
      case TOp::PatBlt: {
        const QPoint P1 = Map(A[0], A[1]), P2 = Map(A[0] + A[2], A[1] + A[3]);
        PatBlt({P1.x(), P1.y(), P2.x(), P2.y()}, static_cast<std::uint32_t>(A[4]));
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
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  const TFont Font = Canvas.Font;
  const QPoint PenPos = Canvas.PenPos, BrushOrigin = Canvas.BrushOrigin;
  const TBkMode BkMode = Canvas.BkMode;
  const std::optional<TRect> Clip = Canvas.ClipRect();
  TPlayer(Canvas, Target, DefaultFrame, Objects).Run(Commands, ObjectDefs);
  Canvas.Pen = Pen;
  Canvas.Brush = Brush;
  Canvas.Font = Font;
  Canvas.PenPos = PenPos;
  Canvas.BrushOrigin = BrushOrigin;
  Canvas.BkMode = BkMode;
  if (Clip)
    Canvas.SetClipRect(*Clip);
  else
    Canvas.ResetClipRect();
}

}  // namespace zol

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/colors.h"

namespace zol {

class TCanvas;

// Colour depth of a bitmap. pfDevice keeps the full colour of the screen; the others reduce
// every colour to what a bitmap of that depth can hold: pf1bit black and white, pf4bit the 16
// standard colours, pf8bit a fixed 256-colour palette (6 × 6 × 6 cube, the 16 standard colours,
// greys), pf15bit 5 bits per channel, pf16bit 5-6-5 bits; pf24bit and pf32bit keep every colour.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

// An off-screen picture with a canvas, loadable from BMP (1, 4, 8, 16, 24, 32 bits, RLE4, RLE8,
// bottom-up and top-down) and PNG files, savable as 24-bit BMP.
//
// The pixels are a QImage in RGB32 (ARGB32 premultiplied for pictures with alpha). Canvas()
// draws on it; the reduced colour depth of PixelFormat is applied when the picture is read
// (Image(), Draw onto another canvas, SaveToFile) and when PixelFormat is set.
class TBitmap {
 public:
  TBitmap();
  TBitmap(int Width, int Height);  // white
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return Pixels.width(); }
  int Height() const { return Pixels.height(); }
  bool Empty() const { return Pixels.isNull(); }
  // Resizes, keeping the top-left part of the picture; new area white.
  void SetSize(int Width, int Height);
  void SetWidth(int Width) { SetSize(Width, Height()); }
  void SetHeight(int Height) { SetSize(Width(), Height); }

  // Loads a BMP or PNG file (also Qt resource paths ":/…"). On failure returns false and leaves
  // the bitmap unchanged; malformed and truncated files are refused, never read past their end.
  bool LoadFromFile(const QString& FileName);
  bool LoadFromData(const QByteArray& Data);
  // Writes a 24-bit BMP file; false if it cannot be written.
  bool SaveToFile(const QString& FileName);
  // Replaces the picture by a copy of Image.
  void Assign(const QImage& Image);
  void Assign(const TBitmap& Source);

  // When Transparent, Draw leaves out the pixels of TransparentColor(): the bottom-left pixel's
  // colour unless SetTransparentColor fixed one.
  bool Transparent = false;
  TColorRef TransparentColor() const;
  void SetTransparentColor(TColorRef Color);  // negative: back to the bottom-left pixel

  TPixelFormat PixelFormat() const { return Format; }
  void SetPixelFormat(TPixelFormat Value);

  // The canvas drawing on this bitmap; created on first use, owned by the bitmap.
  TCanvas& Canvas();

  // The picture with PixelFormat applied. The reference stays valid until the bitmap changes.
  const QImage& Image() const;
  // The picture with the transparent colour's pixels made fully transparent (ARGB32 premultiplied)
  // when Transparent, else Image(). Cached.
  const QImage& DrawImage() const;
  // Counts changes of the picture (loads, resizes, canvas use), for caches built from it.
  std::uint64_t Generation() const { return Changes; }

 private:
  void Changed();
  void Settle() const;  // ends canvas drawing and applies PixelFormat when needed

  mutable QImage Pixels;
  TPixelFormat Format = pfDevice;
  TColorRef FixedTransparent = -1;
  std::unique_ptr<TCanvas> OwnCanvas;
  mutable std::uint64_t Changes = 1;
  mutable std::uint64_t SettledAt = 0;  // generation at which PixelFormat was last applied
  mutable QImage Masked;
  mutable std::uint64_t MaskedAt = 0;
  mutable TColorRef MaskedColor = -1;
};

// BMP decoding and encoding (bmpcodec.cpp). DecodeBmp gives an RGB32 image or a null image when
// Data is not a complete, well-formed BMP; EncodeBmp24 writes a bottom-up 24-bit BMP.
QImage DecodeBmp(const QByteArray& Data);
QByteArray EncodeBmp24(const QImage& Image);

// Reduces Image (RGB32) to the colours of a bitmap of depth Format; returns RGB32.
QImage ReduceToPixelFormat(const QImage& Image, TPixelFormat Format);

}  // namespace zol

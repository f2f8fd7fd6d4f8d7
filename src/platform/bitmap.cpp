/*
 * Keeps a picture as a 32-bit QImage with a change counter. The counter drives two lazy steps:
 * reducing the pixels to the chosen pixel format when they are read, and building a copy with the
 * transparent colour masked out for drawing. Resizing, assigning and changing the format bump the
 * counter. Handing out the canvas bumps it too, because the caller may draw through it. The canvas
 * is released before the pixels are replaced or settled.
 */
#include "platform/bitmap.h"

#include <QFile>

#include "platform/canvas.h"
#include "platform/savefile.h"

namespace zol {

namespace {

// Larger files are not pictures this program shows; refusing them bounds the memory a file costs.
constexpr qint64 MaxFileSize = 256 * 1024 * 1024;

// Pictures with alpha become premultiplied ARGB32 and all others RGB32, so Pixels holds one of
// these two formats.
QImage Normalised(const QImage& Source) {
  if (Source.isNull()) return Source;
  if (Source.hasAlphaChannel()) return Source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return Source.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int W, int H) { SetSize(W, H); }

TBitmap::~TBitmap() = default;

void TBitmap::Changed() { ++Changes; }

void TBitmap::SetSize(int W, int H) {
  W = std::max(0, W);
  H = std::max(0, H);
  if (W == Width() && H == Height()) return;
  if (OwnCanvas) OwnCanvas->Release();
  if (W == 0 || H == 0) {
    Pixels = QImage();
  } else {
    // Growing a 10×10 picture to 20×5 keeps its top 5 rows of 10 pixels and fills the new right
    // half with white. The Source mode copies alpha instead of blending it.
    QImage Next(W, H, Pixels.isNull() ? QImage::Format_RGB32 : Pixels.format());
    Next.fill(Qt::white);
    if (!Pixels.isNull()) {
      QPainter P(&Next);
      P.setCompositionMode(QPainter::CompositionMode_Source);
      P.drawImage(0, 0, Pixels);
    }
    Pixels = Next;
  }
  Changed();
}

bool TBitmap::LoadFromFile(const QString& FileName) {
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly) || File.size() > MaxFileSize) return false;
  return LoadFromData(File.readAll());
}

bool TBitmap::LoadFromData(const QByteArray& Data) {
  QImage Loaded;
  // Data starting with "BM" goes to the program's BMP decoder, and anything else to Qt's format
  // detection.
  if (Data.startsWith("BM")) {
    Loaded = DecodeBmp(Data);
  } else {
    Loaded = QImage::fromData(Data);
  }
  if (Loaded.isNull()) return false;
  Assign(Loaded);
  return true;
}

bool TBitmap::SaveToFile(const QString& FileName) {
  if (Empty()) return false;
  return WriteFileAtomically(FileName, EncodeBmp24(Image()));
}

void TBitmap::Assign(const QImage& Source) {
  if (OwnCanvas) OwnCanvas->Release();
  Pixels = Normalised(Source);
  Changed();
  if (Format != pfDevice) Settle();
}

void TBitmap::Assign(const TBitmap& Source) {
  if (&Source == this) return;
  Transparent = Source.Transparent;
  FixedTransparent = Source.FixedTransparent;
  // The format is copied before the pixels so the reduction in Assign uses the source's format.
  Format = Source.Format;
  Assign(Source.Image());
}

TColorRef TBitmap::TransparentColor() const {
  if (FixedTransparent >= 0) return FixedTransparent;
  if (Empty()) return 0;
  // Without a fixed colour the bottom-left pixel decides: in a 10×5 picture that is pixel (0, 4).
  const QRgb P = Image().pixel(0, Height() - 1);
  return RGBToColorRef(qRed(P), qGreen(P), qBlue(P));
}

void TBitmap::SetTransparentColor(TColorRef Color) { FixedTransparent = Color < 0 ? -1 : (Color & 0xFFFFFF); }

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == Format) return;
  Format = Value;
  Changed();
  Settle();
}

TCanvas& TBitmap::Canvas() {
  if (!OwnCanvas) OwnCanvas = std::make_unique<TCanvas>(&Pixels);
  // The caller may draw from now on: caches built from the picture must be rebuilt.
  Changed();
  return *OwnCanvas;
}

void TBitmap::Settle() const {
  if (OwnCanvas) OwnCanvas->Release();
  // Reduction runs at most once per change count; 24-bit, 32-bit and device formats keep the
  // pixels unreduced.
  if (SettledAt == Changes) return;
  if (Format != pfDevice && Format != pf24bit && Format != pf32bit && !Pixels.isNull())
    Pixels = ReduceToPixelFormat(Pixels, Format);
  SettledAt = Changes;
}

const QImage& TBitmap::Image() const {
  Settle();
  return Pixels;
}

const QImage& TBitmap::DrawImage() const {
  const QImage& Plain = Image();
  if (!Transparent || Plain.isNull()) return Plain;
  const TColorRef Key = TransparentColor();
  if (MaskedAt == Changes && MaskedColor == Key && !Masked.isNull()) return Masked;
  Masked = Plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The key holds red in its low byte and blue in bits 16 to 23. Only fully opaque pixels of
  // exactly that colour become transparent.
  const QRgb KeyRgb = qRgb(Key & 0xFF, (Key >> 8) & 0xFF, (Key >> 16) & 0xFF) & 0xFFFFFF;
  for (int Y = 0; Y < Masked.height(); ++Y) {
    auto* Row = reinterpret_cast<QRgb*>(Masked.scanLine(Y));
    for (int X = 0; X < Masked.width(); ++X)
      if (qAlpha(Row[X]) == 255 && (Row[X] & 0xFFFFFF) == KeyRgb) Row[X] = 0;
  }
  MaskedAt = Changes;
  MaskedColor = Key;
  return Masked;
}

QImage ReduceToPixelFormat(const QImage& Source, TPixelFormat Format) {
  const QImage Rgb = Source.convertToFormat(QImage::Format_RGB32);
  static const QList<QRgb> Standard16 = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  // Each reduction maps to a palette or to fewer bits and back to RGB32, so the colours change but
  // the format stays RGB32.
  switch (Format) {
    case pf1bit:
      return Rgb.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)})
          .convertToFormat(QImage::Format_RGB32);
    case pf4bit:
      return Rgb.convertToFormat(QImage::Format_Indexed8, Standard16).convertToFormat(QImage::Format_RGB32);
    case pf8bit: {
      static const QList<QRgb> Palette256 = [] {
        QList<QRgb> P;
        // Six levels per channel in steps of 51 give 216 colours. The eight standard colours with
        // a 128 or 192 channel are missing from them, making 224, and greys I*255/41 (6, 12, ...)
        // not yet present fill up to 256.
        for (int R = 0; R < 6; ++R)
          for (int G = 0; G < 6; ++G)
            for (int B = 0; B < 6; ++B) P << qRgb(R * 51, G * 51, B * 51);
        for (QRgb C : Standard16)
          if (!P.contains(C)) P << C;
        for (int I = 1; P.size() < 256; ++I) {
          const int V = I * 255 / 41;
          if (!P.contains(qRgb(V, V, V))) P << qRgb(V, V, V);
        }
        return P;
      }();
      return Rgb.convertToFormat(QImage::Format_Indexed8, Palette256).convertToFormat(QImage::Format_RGB32);
    }
    case pf15bit:
      return Rgb.convertToFormat(QImage::Format_RGB555).convertToFormat(QImage::Format_RGB32);
    case pf16bit:
      return Rgb.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB32);
    default:
      return Source;
  }
}

}  // namespace zol

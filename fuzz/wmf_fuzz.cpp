// The metafile reader and player on any bytes: nothing crashes, reads outside the input or hangs;
// a picture that loads is played into a small canvas, once into a plain box and once into a
// mirrored one, and leaves the canvas's state as it found it.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzzcommon.h"
#include "platform/canvas.h"
#include "platform/wmfplayer.h"

using namespace zol;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TMetafile Picture;
  if (!Picture.LoadFromData(QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size)))) {
    if (!Picture.Empty()) {
      std::fprintf(stderr, "a refused picture is not empty\n");
      std::abort();
    }
    return 0;
  }
  QImage Image(48, 48, QImage::Format_RGB32);
  Image.fill(Qt::white);
  TCanvas Canvas(&Image);
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  Picture.Play(Canvas, {4, 4, 44, 36});
  Picture.Play(Canvas, {40, 40, 8, 2});
  if (!(Canvas.Pen == Pen) || !(Canvas.Brush == Brush) || Canvas.ClipRect().has_value()) {
    std::fprintf(stderr, "playing changed the canvas's state\n");
    std::abort();
  }
  return 0;
}

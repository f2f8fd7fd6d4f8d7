// The clip opener on any bytes: nothing crashes, reads outside the input or hangs; a clip that
// opens gives frames of its stated size, in order, out of order and past its end.
#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fuzzcommon.h"
#include "platform/videoclip.h"

using namespace zol;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  auto Buffer = std::make_unique<QBuffer>();
  Buffer->setData(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  Buffer->open(QIODevice::ReadOnly);
  TVideoClip Clip;
  if (!Clip.Open(std::move(Buffer))) {
    if (Clip.IsOpen()) {
      std::fprintf(stderr, "a refused clip stays open\n");
      std::abort();
    }
    return 0;
  }
  const int Count = Clip.FrameCount();
  for (const int K : {1, Count - 1, 0, Count / 2, Count + 3, 2}) {
    const QImage Frame = Clip.Frame(K);
    if (!Frame.isNull() && Frame.size() != Clip.FrameSize()) {
      std::fprintf(stderr, "a frame of another size than the clip's\n");
      std::abort();
    }
  }
  return 0;
}

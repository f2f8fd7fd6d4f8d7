// A bitmap library container's bytes. The check must never read outside the input, and whatever
// it accepts must be safe for Qt's resource reader: every lookup of numbers 1..64 either finds a
// picture or fails.
#include <cstddef>
#include <cstdint>

#include "fuzzcommon.h"
#include "platform/bitmap.h"
#include "platform/bmplibrary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zol::fuzz::InitQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // A private copy: the check and Qt must not rely on anything past the input's end.
  const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  zol::TBitmapLibrary Library;
  if (!Library.LoadFromData(Bytes)) return 0;
  zol::TBitmap Picture;
  for (int Number = 1; Number <= 64; ++Number) Library.LoadBitmap(Number, Picture);
  return 0;
}

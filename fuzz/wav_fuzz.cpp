// The wave-file check on any bytes: it never reads outside the input, and what it accepts has
// its RIFF header and a data chunk inside the input.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/soundoutput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // A copy of exactly the input's length, so that any read past it is caught.
  const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  if (zol::IsPlayableWave(Bytes) && (Size < 44 || !Bytes.startsWith("RIFF") || !Bytes.contains("data"))) {
    std::fprintf(stderr, "an impossible wave file was accepted\n");
    std::abort();
  }
  return 0;
}

// The .zol reader on any text: it never crashes, and what it read, written and read again,
// writes the same text a second time.
#include <cstddef>
#include <cstdint>

#include "fuzzblock.h"
#include "persist/zolfile.h"

using namespace zol;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  auto& [Owner, Variables] = fuzz::FreshBlock();
  const QByteArray Input(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));

  TBlockSettings First;
  TElementList FirstList;
  ReadZolConfigurationText(Input, First, FirstList, &Owner, &Variables);
  const QByteArray FirstText = ZolConfigurationText(First, FirstList);

  TBlockSettings Second;
  TElementList SecondList;
  if (!ReadZolConfigurationText(FirstText, Second, SecondList, &Owner, &Variables)) {
    fuzz::Mismatch("the written configuration does not read again", FirstText, QByteArray());
  }
  const QByteArray SecondText = ZolConfigurationText(Second, SecondList);
  if (SecondText != FirstText) fuzz::Mismatch("the second write differs from the first", FirstText, SecondText);
  return 0;
}

// SetLineForm of every element type on any line: nothing crashes, and a line it accepts, written
// again and read back by a new element, writes the same line.
//
// Input: byte 0 picks the type (of the registry's 82), byte 1 the build the line claims to come
// from (84..435), the rest is the line after the keyword in Windows-1252.
#include <cstddef>
#include <cstdint>

#include "core/encoding/cp1252.h"
#include "elements/registry.h"
#include "fuzzblock.h"
#include "zol/version.h"

using namespace zol;

namespace {

// The line form without its keyword and TAB, as the readers hand it to SetLineForm.
QString FieldsOf(const QString& LineForm) {
  const qsizetype Tab = LineForm.indexOf(QLatin1Char('\t'));
  return Tab < 0 ? QString() : LineForm.mid(Tab + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::InitQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 2) return 0;
  const auto Types = ElementTypes();
  const TElementTypeEntry& Type = Types[Data[0] % Types.size()];
  const int Version = 84 + Data[1] * (BuildNumber - 84) / 255;
  QString Line = FromCp1252(reinterpret_cast<const char*>(Data + 2), static_cast<qsizetype>(Size - 2));

  auto& [Owner, Variables] = fuzz::FreshBlock();
  TElementList List;
  TGraph* Element = CreateElementByKeyword(List, &Owner, &Variables, QString::fromLatin1(Type.Keyword));
  if (!Element) {
    std::fprintf(stderr, "no element for the registry's keyword %s\n", Type.Keyword);
    std::abort();
  }
  SetFileVersion(Version);
  try {
    Element->SetLineForm(Line);
  } catch (const ELineFormError&) {
    return 0;
  }
  const QString First = Element->GetLineForm();

  // The line as this build writes it reads back into the same line.
  TGraph* Again = CreateElementByKeyword(List, &Owner, &Variables, QString::fromLatin1(Type.Keyword));
  SetFileVersion(BuildNumber);
  QString Fields = FieldsOf(First);
  try {
    Again->SetLineForm(Fields);
  } catch (const ELineFormError& E) {
    std::fprintf(stderr, "the written line is rejected: %s\n", E.what());
    fuzz::Mismatch("rejected", ToCp1252(First), QByteArray());
  }
  const QString Second = Again->GetLineForm();
  if (Second != First) fuzz::Mismatch("the second line differs from the first", ToCp1252(First), ToCp1252(Second));
  return 0;
}

/*
 * Formats and parses numbers under one C locale that is created once, so the decimal separator is
 * always "." whatever the process locale. FormatC switches the calling thread with a scoped guard
 * that restores the previous locale on every return path. ParseLongDoubleC passes the locale to
 * strtold_l directly.
 */
#include "core/format/cnumeric.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace zol {
namespace {

locale_t CLocale() {
  // The locale is created on the first call and kept for the program's lifetime.
  static const locale_t Loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return Loc;
}

// Switches the calling thread to the C locale for the lifetime of the object.
class TCLocaleScope {
 public:
  TCLocaleScope() : Previous(uselocale(CLocale())) {}
  ~TCLocaleScope() { uselocale(Previous); }
  TCLocaleScope(const TCLocaleScope&) = delete;
  TCLocaleScope& operator=(const TCLocaleScope&) = delete;

 private:
  locale_t Previous;
};

}  // namespace

std::string FormatC(const char* Format, ...) {
  TCLocaleScope Scope;
  char Small[128];
  va_list Args;
  va_start(Args, Format);
  va_list Again;
  va_copy(Again, Args);
  // Args is consumed by this call, hence the copy kept for a second pass.
  const int Needed = std::vsnprintf(Small, sizeof Small, Format, Args);
  va_end(Args);
  std::string Result;
  if (Needed < 0) {
    va_end(Again);
    return Result;
  }
  if (static_cast<std::size_t>(Needed) < sizeof Small) {
    Result.assign(Small, static_cast<std::size_t>(Needed));
  } else {
    // One extra byte holds the terminator vsnprintf writes and is cut afterwards: Needed 200
    // prints into 201 bytes and keeps 200.
    Result.resize(static_cast<std::size_t>(Needed) + 1);
    std::vsnprintf(Result.data(), Result.size(), Format, Again);
    Result.resize(static_cast<std::size_t>(Needed));
  }
  va_end(Again);
  return Result;
}

std::size_t ParseLongDoubleC(const char* Text, long double& Value) {
  char* End = nullptr;
  Value = strtold_l(Text, &End, CLocale());
  return static_cast<std::size_t>(End - Text);
}

}  // namespace zol

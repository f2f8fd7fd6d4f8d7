#pragma once

#include <cfenv>

namespace zol {

// The library's arithmetic runs in its own floating-point environment. A host may have unmasked
// floating-point exceptions (a trap on an overflow would kill it) or changed the rounding or the
// x87 precision. The scope saves the caller's environment, masks every exception, rounds to
// nearest with the x87 unit at full (64-bit mantissa) precision, and on leaving restores the
// caller's environment exactly: exception flags raised meanwhile are dropped.
class TFloatingPointScope {
 public:
  TFloatingPointScope();
  ~TFloatingPointScope();
  TFloatingPointScope(const TFloatingPointScope&) = delete;
  TFloatingPointScope& operator=(const TFloatingPointScope&) = delete;

 private:
  std::fenv_t Saved;
};

}  // namespace zol

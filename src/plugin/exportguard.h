#pragma once

#include <exception>

#include "platform/fpenv.h"

// Functions exported to a host are marked for the dynamic symbol table; everything else of the
// library stays hidden (exports.map).
#define ZOL_EXPORT __attribute__((visibility("default")))

namespace zol {

// Runs Body in the library's own floating-point environment and swallows anything it throws: a
// host cannot handle C++ exceptions, and its floating-point environment must come back as it was.
template <typename TBody>
void Guarded(TBody&& Body) noexcept {
  const TFloatingPointScope FloatingPoint;
  try {
    Body();
  } catch (...) {
  }
}

template <typename TResult, typename TBody>
TResult Guarded(TResult Failure, TBody&& Body) noexcept {
  const TFloatingPointScope FloatingPoint;
  try {
    return Body();
  } catch (...) {
    return Failure;
  }
}

}  // namespace zol

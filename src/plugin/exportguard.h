#pragma once

#include <exception>

// Functions exported to a host are marked for the dynamic symbol table; everything else of the
// library stays hidden (exports.map).
#define ZOL_EXPORT __attribute__((visibility("default")))

namespace zol {

// Runs Body and swallows anything it throws: a host cannot handle C++ exceptions.
template <typename TBody>
void Guarded(TBody&& Body) noexcept {
  try {
    Body();
  } catch (...) {
  }
}

template <typename TResult, typename TBody>
TResult Guarded(TResult Failure, TBody&& Body) noexcept {
  try {
    return Body();
  } catch (...) {
    return Failure;
  }
}

}  // namespace zol

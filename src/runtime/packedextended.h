#pragma once

#include <cstring>

namespace zol {

// Signal arrays crossing the plug-in interface hold x87 extended values packed at a 10-byte
// stride; element K (0-based) starts at byte 10 * K. Never cast such an array to long double*.
inline constexpr int PackedExtendedSize = 10;

inline long double ReadPackedExtended(const void* Array, int K) {
  long double Value = 0.0L;
  std::memcpy(&Value, static_cast<const unsigned char*>(Array) + PackedExtendedSize * K, PackedExtendedSize);
  return Value;
}

inline void WritePackedExtended(void* Array, int K, long double Value) {
  std::memcpy(static_cast<unsigned char*>(Array) + PackedExtendedSize * K, &Value, PackedExtendedSize);
}

// The same without passing the value through the FPU: the 10 value bytes of Value are copied.
inline void CopyFromPacked(long double& Value, const void* Array, int K) {
  std::memcpy(&Value, static_cast<const unsigned char*>(Array) + PackedExtendedSize * K, PackedExtendedSize);
}

inline void CopyToPacked(void* Array, int K, const long double& Value) {
  std::memcpy(static_cast<unsigned char*>(Array) + PackedExtendedSize * K, &Value, PackedExtendedSize);
}

}  // namespace zol

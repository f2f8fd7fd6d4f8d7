#pragma once

#include <QColor>
#include <cstdint>

namespace zol {

// A colour as stored in files and properties: 0x00BBGGRR. Negative values mean "no colour"
// (no fill) to the callers that allow it; the conversion itself uses the low 24 bits.
using TColorRef = std::int32_t;

QColor ColorRefToQColor(TColorRef Color);
TColorRef QColorToColorRef(const QColor& Color);

inline constexpr TColorRef RGBToColorRef(int R, int G, int B) {
  return static_cast<TColorRef>((B & 0xFF) << 16 | (G & 0xFF) << 8 | (R & 0xFF));
}

}  // namespace zol

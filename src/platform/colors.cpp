/*
 * Converts between 0x00BBGGRR colour references and QColor, red in the low byte and blue in bits
 * 16..23.
 */
#include "platform/colors.h"

namespace zol {

QColor ColorRefToQColor(TColorRef Color) {
  const auto C = static_cast<std::uint32_t>(Color);
  return QColor(static_cast<int>(C & 0xFF), static_cast<int>((C >> 8) & 0xFF), static_cast<int>((C >> 16) & 0xFF));
}

TColorRef QColorToColorRef(const QColor& Color) {
  const QRgb Rgb = Color.rgb();
  return RGBToColorRef(qRed(Rgb), qGreen(Rgb), qBlue(Rgb));
}

}  // namespace zol

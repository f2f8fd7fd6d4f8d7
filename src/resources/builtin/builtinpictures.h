#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "platform/bitmap.h"

namespace zol {

// The pictures built into the program (drawn at build time, see docs/resources.md):
// "NORMAL_0".."NORMAL_15" (16 × 22), "SMALL_0".."SMALL_15" (11 × 15), "NORMAL7_0".."NORMAL7_15"
// (16 × 22), "BIG_0".."BIG_15" (32 × 44), "HFLOAT_BITMAP0".."4", "VFLOAT_BITMAP0".."4" (8 × 8),
// "LED", "RECTLED" (18 × 18), "DISABLE_BITMAP" (8 × 8).

// Characters of the 16 number glyphs, in glyph order: index 15 is the blank glyph.
inline constexpr char GlyphAlphabet[] = "0123456789E-+.* ";

// Loads the built-in picture Name into Bitmap. Returns false, leaving Bitmap unchanged, when
// there is no such picture.
bool LoadBuiltinBitmap(const QString& Name, TBitmap& Bitmap);

// The built-in picture Name as an RGB32 image; a null image when there is no such picture.
QImage BuiltinImage(const QString& Name);

// Prefix + "0" … Prefix + (Count − 1) in order, for the image lists of the digital displays
// (LoadGlyphSet("NORMAL_", 16)). Empty when any of them is missing.
std::vector<std::unique_ptr<TBitmap>> LoadGlyphSet(const QString& Prefix, int Count);

}  // namespace zol

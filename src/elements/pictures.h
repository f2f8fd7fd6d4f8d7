#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/bitmap.h"

namespace zol {

// The glyph sets of the digital displays, indexed by the glyph alphabet "0123456789E-+.* ".
enum class TGlyphSet {
  LCDNormal,   // dot matrix 16 x 22
  LCDSmall,    // dot matrix 11 x 15
  Seg7Normal,  // seven segments 16 x 22
  Seg7Big,     // seven segments 32 x 44
};

using TGlyphList = std::vector<std::unique_ptr<TBitmap>>;

// The pictures built into the program that elements draw with, loaded once per window. A
// picture that could not be loaded is an empty bitmap (a glyph set an empty list); elements
// treat it as a missing picture.
class TBuiltinPictures {
 public:
  static constexpr int LiquidPatternCount = 5;

  TBuiltinPictures();
  TBuiltinPictures(const TBuiltinPictures&) = delete;
  TBuiltinPictures& operator=(const TBuiltinPictures&) = delete;

  const TGlyphList& Glyphs(TGlyphSet Set) const { return GlyphSets[static_cast<std::size_t>(Set)]; }
  // "HFLOAT_BITMAP0".."4" (Vertical false) or "VFLOAT_BITMAP0".."4": the 8 x 8 moving liquid
  // patterns of tanks and pipes. Index is clamped to 0..4.
  const TBitmap& LiquidPattern(bool Vertical, int Index) const;
  const TBitmap& Led() const { return LedLamp; }          // "LED", 18 x 18, transparent
  const TBitmap& RectLed() const { return RectLedLamp; }  // "RECTLED", 18 x 18, transparent
  // "DISABLE_BITMAP": the 8 x 8 hatch disabled operator controls are inverted through.
  const TBitmap& Disabled() const { return DisabledHatch; }

 private:
  std::array<TGlyphList, 4> GlyphSets;
  std::array<TBitmap, LiquidPatternCount> HorizontalLiquid;
  std::array<TBitmap, LiquidPatternCount> VerticalLiquid;
  TBitmap LedLamp;
  TBitmap RectLedLamp;
  TBitmap DisabledHatch;
};

}  // namespace zol

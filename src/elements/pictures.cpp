/*
 * Loads the pictures elements draw with, once per window: four glyph sets, five horizontal and
 * five vertical liquid patterns, the two lamps (marked transparent) and the disabled hatch.
 * LiquidPattern hands a pattern out by index.
 */
#include "elements/pictures.h"

#include <algorithm>

#include "resources/builtin/builtinpictures.h"

namespace zol {

TBuiltinPictures::TBuiltinPictures() {
  // For a character array, sizeof also counts the terminating zero, so one less is the number of
  // glyphs each set loads.
  constexpr int GlyphCount = sizeof GlyphAlphabet - 1;
  GlyphSets[static_cast<std::size_t>(TGlyphSet::LCDNormal)] = LoadGlyphSet(QStringLiteral("NORMAL_"), GlyphCount);
  GlyphSets[static_cast<std::size_t>(TGlyphSet::LCDSmall)] = LoadGlyphSet(QStringLiteral("SMALL_"), GlyphCount);
  GlyphSets[static_cast<std::size_t>(TGlyphSet::Seg7Normal)] = LoadGlyphSet(QStringLiteral("NORMAL7_"), GlyphCount);
  GlyphSets[static_cast<std::size_t>(TGlyphSet::Seg7Big)] = LoadGlyphSet(QStringLiteral("BIG_"), GlyphCount);
  for (int I = 0; I < LiquidPatternCount; ++I) {
    LoadBuiltinBitmap(QStringLiteral("HFLOAT_BITMAP") + QString::number(I),
                      HorizontalLiquid[static_cast<std::size_t>(I)]);
    LoadBuiltinBitmap(QStringLiteral("VFLOAT_BITMAP") + QString::number(I),
                      VerticalLiquid[static_cast<std::size_t>(I)]);
  }
  LoadBuiltinBitmap(QStringLiteral("LED"), LedLamp);
  LoadBuiltinBitmap(QStringLiteral("RECTLED"), RectLedLamp);
  LedLamp.Transparent = true;
  RectLedLamp.Transparent = true;
  LoadBuiltinBitmap(QStringLiteral("DISABLE_BITMAP"), DisabledHatch);
}

const TBitmap& TBuiltinPictures::LiquidPattern(bool Vertical, int Index) const {
  // Out-of-range indices never read past the arrays: 7 gives pattern 4, and -2 gives pattern 0.
  const auto I = static_cast<std::size_t>(std::clamp(Index, 0, LiquidPatternCount - 1));
  return Vertical ? VerticalLiquid[I] : HorizontalLiquid[I];
}

}  // namespace zol

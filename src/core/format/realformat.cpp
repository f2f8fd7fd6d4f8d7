/*
 * Holds the process-wide family number settings and writes numbers back as text with them. Also
 * provides small helpers for integer minimum and maximum, for splitting delimited lists and for
 * busy waiting. FormatReal reads the settings on every call.
 */
#include "core/format/realformat.h"

#include <chrono>

#include "core/format/cnumeric.h"

namespace zol {

TFamilySettings& FamilySettings() {
  static TFamilySettings Settings;
  return Settings;
}

QString FormatReal(long double Value) {
  const TFamilySettings& S = FamilySettings();
  const int Width = S.FloatWidth;
  const int Precision = S.FloatPrecision;
  std::string Text;
  // Any notation other than 1 or 2 falls back to general.
  switch (S.FloatNotation) {
    case 1:
      Text = FormatC("%*.*Le", Width, Precision, Value);
      break;
    case 2:
      Text = FormatC("%*.*Lf", Width, Precision, Value);
      break;
    default:
      Text = FormatC("%*.*Lg", Width, Precision, Value);
      break;
  }
  // The width only pads, and trimming removes that padding: with the defaults, 1/3 gives
  // 0.333333333333.
  return QString::fromLatin1(Text).trimmed();
}

std::int32_t MinInt(std::int32_t A, std::int32_t B) { return A < B ? A : B; }

std::int32_t MaxInt(std::int32_t A, std::int32_t B) { return A > B ? A : B; }

int SplitItems(const QString& Text, QStringList& List, const QString& Delimiters) {
  const qsizetype FirstNew = List.size();
  QString Item;
  for (const QChar C : Text) {
    if (Delimiters.contains(C)) {
      List.append(Item.trimmed());
      Item.clear();
    } else {
      Item.append(C);
    }
  }
  List.append(Item.trimmed());
  // Remove empty appended items, but keep the list's last item even when empty.
  for (qsizetype I = List.size() - 2; I >= FirstNew; --I) {
    if (List.at(I).isEmpty()) List.removeAt(I);
  }
  return static_cast<int>(List.size());
}

void DelayMs(int Milliseconds) {
  const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
  while (std::chrono::steady_clock::now() < End) {
  }
}

}  // namespace zol

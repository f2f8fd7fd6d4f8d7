#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace zol {

// The number-format and diagram settings shared by the whole product family. Read once at
// start-up (ReadFamilySettings in support/); every value is held in one byte as stored.
struct TFamilySettings {
  std::uint8_t FloatNotation = 0;    // 0 general, 1 scientific, 2 fixed
  std::uint8_t FloatWidth = 16;      // field width (blanks are trimmed afterwards)
  std::uint8_t FloatPrecision = 12;  // significant digits (general, scientific) or decimals (fixed)
  std::uint8_t GridMode = 0;         // grid style of diagrams
};

// The library-wide settings used by FormatReal; defaults until ReadFamilySettings runs.
TFamilySettings& FamilySettings();

// A number the program holds as a number, written back as text: "%*.*g", "%*.*e" or
// "%*.*f" with the family settings, "." as separator, without surrounding blanks.
QString FormatReal(long double Value);

std::int32_t MinInt(std::int32_t A, std::int32_t B);
std::int32_t MaxInt(std::int32_t A, std::int32_t B);

// Appends the items of Text, cut at every character of Delimiters and trimmed, to List.
// Empty appended items are dropped except the last one of the list. Returns List's count.
int SplitItems(const QString& Text, QStringList& List, const QString& Delimiters);

// Busy-waits for the given number of milliseconds; deliberately processes no events.
void DelayMs(int Milliseconds);

}  // namespace zol

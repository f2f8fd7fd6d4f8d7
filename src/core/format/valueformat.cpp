#include "core/format/valueformat.h"

#include <cmath>
#include <string>

#include "core/format/cnumeric.h"

namespace zol {
namespace {

struct TConversion {
  std::string Flags;
  int Width = -1;
  int Precision = -1;
  char Kind = 0;
};

// Reads a run of decimal digits at Pos; fails (returns false) when the number exceeds the limit.
bool ReadField(const QString& Text, qsizetype& Pos, int& Value) {
  Value = 0;
  while (Pos < Text.size() && Text.at(Pos).isDigit() && Text.at(Pos).unicode() < 128) {
    Value = Value * 10 + (Text.at(Pos).unicode() - '0');
    if (Value > MaxFormatField) return false;
    ++Pos;
  }
  return true;
}

// Parses the conversion that starts after the "%" at Pos; Pos ends after the conversion letter.
bool ParseConversion(const QString& Text, qsizetype& Pos, TConversion& Conv) {
  static const QString FlagChars = QStringLiteral("-+ #0");
  while (Pos < Text.size() && FlagChars.contains(Text.at(Pos))) {
    if (Conv.Flags.size() >= 5) return false;
    Conv.Flags.push_back(static_cast<char>(Text.at(Pos).unicode()));
    ++Pos;
  }
  if (Pos < Text.size() && Text.at(Pos).isDigit()) {
    if (!ReadField(Text, Pos, Conv.Width)) return false;
  }
  if (Pos < Text.size() && Text.at(Pos) == QLatin1Char('.')) {
    ++Pos;
    if (!ReadField(Text, Pos, Conv.Precision)) return false;
  }
  if (Pos >= Text.size()) return false;
  const char16_t K = Text.at(Pos).unicode();
  static const std::u16string Known = u"diuxXeEfgG";
  if (Known.find(K) == std::u16string::npos) return false;
  Conv.Kind = static_cast<char>(K);
  ++Pos;
  return true;
}

std::string BuildFormat(const TConversion& Conv, const char* Length) {
  std::string F(1, '%');
  F.append(Conv.Flags);
  if (Conv.Width >= 0) F.append(std::to_string(Conv.Width));
  if (Conv.Precision >= 0) F.append(1, '.').append(std::to_string(Conv.Precision));
  F.append(Length).append(1, Conv.Kind);
  return F;
}

// True when Value lies exactly halfway between the two texts the conversion can give, judged
// on its exact decimal expansion (the C library prints it exactly).
bool IsExactTie(const TConversion& Conv, long double Value) {
  constexpr int Extra = 60;
  const bool Fixed = Conv.Kind == 'f';
  int Decimals = Conv.Precision < 0 ? 6 : Conv.Precision;
  if (Conv.Kind == 'g' || Conv.Kind == 'G') Decimals = (Decimals == 0 ? 1 : Decimals) - 1;
  const std::string Exact = Fixed ? FormatC("%.*Lf", Decimals + Extra, Value) : FormatC("%.*Le", Decimals + Extra, Value);
  const std::size_t Point = Exact.find('.');
  if (Point == std::string::npos) return false;
  const std::size_t First = Point + 1 + static_cast<std::size_t>(Decimals);
  if (First >= Exact.size() || Exact[First] != '5') return false;
  for (std::size_t I = First + 1; I < Exact.size() && Exact[I] != 'e'; ++I) {
    if (Exact[I] != '0') return false;
  }
  return true;
}

// Formats a floating value rounding exact ties away from zero (2.25 with "%.1f" gives 2.3),
// as users read decimal numbers; the C library alone would round them to even.
std::string FormatFloating(const TConversion& Conv, long double Value) {
  const std::string F = BuildFormat(Conv, "L");
  if (std::isfinite(Value) && IsExactTie(Conv, Value)) {
    Value = std::nextafter(Value, Value < 0 ? -HUGE_VALL : HUGE_VALL);
  }
  return FormatC(F.c_str(), Value);
}

bool IsIntegerKind(char Kind) { return Kind == 'd' || Kind == 'i' || Kind == 'u' || Kind == 'x' || Kind == 'X'; }

}  // namespace

std::optional<QString> FormatSingleValue(const QString& Format, const TFormatValue& Value) {
  QString Before;
  QString After;
  std::optional<TConversion> Conv;
  for (qsizetype Pos = 0; Pos < Format.size();) {
    const QChar C = Format.at(Pos);
    QString& Literal = Conv ? After : Before;
    if (C != QLatin1Char('%')) {
      Literal.append(C);
      ++Pos;
      continue;
    }
    ++Pos;
    if (Pos < Format.size() && Format.at(Pos) == QLatin1Char('%')) {
      Literal.append(QLatin1Char('%'));
      ++Pos;
      continue;
    }
    if (Conv) return std::nullopt;  // a second conversion
    TConversion Parsed;
    if (!ParseConversion(Format, Pos, Parsed)) return std::nullopt;
    Conv = Parsed;
  }
  if (!Conv) return Before;

  std::string Number;
  if (IsIntegerKind(Conv->Kind)) {
    const auto* I = std::get_if<std::int64_t>(&Value);
    if (!I) return std::nullopt;
    const std::string F = BuildFormat(*Conv, "ll");
    Number = FormatC(F.c_str(), static_cast<long long>(*I));
  } else {
    const auto* R = std::get_if<long double>(&Value);
    if (!R) return std::nullopt;
    Number = FormatFloating(*Conv, *R);
  }
  return Before + QString::fromLatin1(Number) + After;
}

}  // namespace zol

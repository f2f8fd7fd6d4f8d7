/*
 * Converts reals to and from the 23-character file form. FormatFileReal rebuilds C-locale "%.14Le"
 * output with a four-digit exponent. ParseFileReal reads the first blank-delimited word and
 * accepts it only when it is entirely a finite number.
 */
#include "core/encoding/filereal.h"

#include <cmath>
#include <cstdlib>

#include "core/format/cnumeric.h"

namespace zol {

QString FormatFileReal(long double Value) {
  // Non-finite values are padded to the same 23-character width as numbers.
  if (std::isnan(Value)) return QStringLiteral("Nan").rightJustified(23);
  if (std::isinf(Value)) return (Value < 0 ? QStringLiteral("-Inf") : QStringLiteral("+Inf")).rightJustified(23);
  // "%.14Le" gives d.dddddddddddddde±XX[XX]; the exponent is widened to four digits.
  const std::string C = FormatC("%.14Le", Value);
  const std::size_t E = C.find('e');
  const bool Negative = C[0] == '-';
  const std::string Mantissa = C.substr(Negative ? 1 : 0, E - (Negative ? 1 : 0));
  const char ExpSign = C[E + 1];
  const int Exponent = std::atoi(C.c_str() + E + 2);
  // Example: -123000 gives "-1.23000000000000e+05" and becomes "-1.23000000000000E+0005".
  const std::string Text = FormatC("%c%sE%c%04d", Negative ? '-' : ' ', Mantissa.c_str(), ExpSign, Exponent);
  return QString::fromLatin1(Text);
}

bool ParseFileReal(const QString& Line, long double& Value) {
  Value = 0;
  qsizetype Start = 0;
  while (Start < Line.size() && Line.at(Start) == QLatin1Char(' ')) ++Start;
  qsizetype End = Line.indexOf(QLatin1Char(' '), Start);
  if (End < 0) End = Line.size();
  const QByteArray Text = Line.mid(Start, End - Start).toLatin1();
  if (Text.isEmpty()) return false;
  long double Parsed = 0;
  // The whole word must be consumed, so "1.5x" fails, and non-finite results are rejected.
  if (ParseLongDoubleC(Text.constData(), Parsed) != static_cast<std::size_t>(Text.size()) || !std::isfinite(Parsed)) {
    return false;
  }
  Value = Parsed;
  return true;
}

}  // namespace zol

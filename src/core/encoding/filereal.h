#pragma once

#include <QString>

namespace zol {

// Reals in configuration and host files: 23 characters in scientific form, a blank or "-",
// one digit, ".", 14 digits, "E", the exponent's sign and 4 digits (" 1.00000000000000E+0000").
QString FormatFileReal(long double Value);

// Reads a real line: leading blanks are skipped and the number ends at the next blank or at the
// end. False when that text is not a number (Value is then 0).
bool ParseFileReal(const QString& Line, long double& Value);

}  // namespace zol

#pragma once

#include <string>

// Number text in the "C" convention ("." as decimal separator) whatever locale the
// process runs under: Qt calls setlocale(LC_ALL, "") at start-up, so plain printf
// and strtold would follow a German desktop and write ",".
namespace zol {

// printf into a std::string under the C locale. Only ever called with formats that
// this program built itself; never pass a user's text as Format.
std::string FormatC(const char* Format, ...) __attribute__((format(printf, 1, 2)));

// strtold under the C locale. Returns the number of characters consumed (0 when no
// number was found) and stores the value.
std::size_t ParseLongDoubleC(const char* Text, long double& Value);

}  // namespace zol

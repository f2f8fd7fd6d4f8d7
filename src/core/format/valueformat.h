#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace zol {

// The one value a user format is applied to: a floating value or an integer.
using TFormatValue = std::variant<long double, std::int64_t>;

// Applies a user's format text (as typed into a property grid) to one value.
//
// Accepted: literal text, "%%", and at most one conversion made of flags (-+ #0), a width,
// a precision and one of d i u x X (integer value) or e E f g G (floating value). A text
// without a conversion is returned as it is. Everything else fails: a second conversion,
// "*", "%n", "%s", "%p", length modifiers, a conversion that does not suit the value's kind,
// a dangling "%", or a width or precision above MaxFormatField.
//
// The text is parsed here and a format of our own is handed to the C library, never the
// user's text.
std::optional<QString> FormatSingleValue(const QString& Format, const TFormatValue& Value);

// Widest field a user format may ask for; more would only exhaust memory.
inline constexpr int MaxFormatField = 512;

}  // namespace zol

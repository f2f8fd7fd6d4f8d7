/*
 * Checks that FormatSingleValue accepts exactly one printf-style conversion matching the value's
 * type: long double for f, e, E, g, G, and a 64-bit integer for d, i, u, x, X. Anything else is
 * rejected by returning no value.
 */
#include <gtest/gtest.h>

#include "core/format/valueformat.h"

namespace zol {
namespace {

// Value is given a long double or a std::int64_t literal in each case, and the literal decides
// which conversions may match.
struct TCase {
  const char* Format;
  TFormatValue Value;
  const char* Expected;  // nullptr: must fail
};

// A failing ASSERT here returns from this helper, so the remaining cases of the list are skipped.
void CheckCases(std::initializer_list<TCase> Cases) {
  for (const TCase& C : Cases) {
    const auto Result = FormatSingleValue(QString::fromUtf8(C.Format), C.Value);
    if (C.Expected) {
      ASSERT_TRUE(Result.has_value()) << C.Format;
      EXPECT_EQ(*Result, QString::fromUtf8(C.Expected)) << C.Format;
    } else {
      EXPECT_FALSE(Result.has_value()) << C.Format << " gave " << Result->toStdString();
    }
  }
}

// Rounding follows the exact binary value, with ties going away from zero. %% gives one percent
// sign, text without a conversion comes back unchanged, and non-ASCII text is kept.
TEST(FormatSingleValueTest, AcceptedFormats) {
  CheckCases({
      {"%4.1f", 2.25L, " 2.3"},  // an exact tie rounds away from zero
      {"%.1f", -2.25L, "-2.3"},
      {"%.0f", 0.5L, "1"},
      {"%.2e", 1.125L, "1.13e+00"},
      {"%.2g", 0.125L, "0.13"},
      {"%.1f", 2.2500000001L, "2.3"},
      {"%.1f", 2.2499999999L, "2.2"},
      {"%.2f", 2.675L, "2.67"},  // 2.675 is not exact in binary: it lies below the tie
      {"Level: %6.2f m", 1.5L, "Level:   1.50 m"},
      {"%d", std::int64_t{42}, "42"},
      {"%i", std::int64_t{-7}, "-7"},
      {"%05d", std::int64_t{42}, "00042"},
      {"%-5d|", std::int64_t{42}, "42   |"},
      {"%+.3e", 1234.5L, "+1.235e+03"},
      {"%E", 0.5L, "5.000000E-01"},
      {"%g", 1e-5L, "1e-05"},
      {"%G", 1e20L, "1E+20"},
      {"%x", std::int64_t{255}, "ff"},
      {"%#X", std::int64_t{255}, "0XFF"},
      {"%u", std::int64_t{17}, "17"},
      {"100%% = %.0f%%", 1.0L, "100% = 1%"},
      {"plain text", 1.0L, "plain text"},
      {"plain text", std::int64_t{1}, "plain text"},
      {"Grad °C: %.1f", 21.24L, "Grad °C: 21.2"},
      {"", 3.0L, ""},
  });
}

// Rejected formats include conversions for strings, pointers, characters or counts; length
// modifiers; star and positional arguments; more than one conversion; a specification cut off at
// the end; and a field wider than 512 or a huge precision.
TEST(FormatSingleValueTest, MismatchedAndHostileFormatsFail) {
  CheckCases({
      {"%d", 2.5L, nullptr},
      {"%f", std::int64_t{2}, nullptr},
      {"%s", 1.0L, nullptr},
      {"%n", std::int64_t{1}, nullptr},
      {"%p", 1.0L, nullptr},
      {"%*d", std::int64_t{1}, nullptr},
      {"%.*f", 1.0L, nullptr},
      {"%f%f", 1.0L, nullptr},
      {"%d %d", std::int64_t{1}, nullptr},
      {"%", 1.0L, nullptr},
      {"abc %", 1.0L, nullptr},
      {"%5", 1.0L, nullptr},
      {"%5.", 1.0L, nullptr},
      {"%lf", 1.0L, nullptr},
      {"%Lf", 1.0L, nullptr},
      {"%lld", std::int64_t{1}, nullptr},
      {"%hhn", std::int64_t{1}, nullptr},
      {"%1$d", std::int64_t{1}, nullptr},
      {"%c", std::int64_t{65}, nullptr},
      {"%999999999999f", 1.0L, nullptr},
      {"%.99999f", 1.0L, nullptr},
      {"%513d", std::int64_t{1}, nullptr},
      {"%٣d", std::int64_t{1}, nullptr},  // a non-ASCII digit is not a width
  });
}

// 512 is the widest accepted field, while 513 fails in the test above.
TEST(FormatSingleValueTest, LargestAllowedFieldWorks) {
  const auto Result = FormatSingleValue(QStringLiteral("%512.0f"), 1.0L);
  ASSERT_TRUE(Result.has_value());
  EXPECT_EQ(Result->size(), 512);
}

}  // namespace
}  // namespace zol

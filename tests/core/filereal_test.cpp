/*
 * Checks that reals are written as fixed 23-character fields and read back exactly, including a
 * value followed by comment text.
 */
#include <gtest/gtest.h>

#include "core/encoding/filereal.h"

namespace zol {
namespace {

// Each field has a sign column, 15 significant digits and a four-digit exponent:
// 123456789.0123456789 rounds to 1.23456789012346E+0008.
TEST(FileRealTest, WrittenInTwentyThreeCharacters) {
  const struct {
    long double Value;
    const char* Text;
  } Cases[] = {
      {1.0L, " 1.00000000000000E+0000"},    {-1.0e30L, "-1.00000000000000E+0030"},
      {0.0L, " 0.00000000000000E+0000"},    {2.5L, " 2.50000000000000E+0000"},
      {-0.125L, "-1.25000000000000E-0001"}, {1e-300L, " 1.00000000000000E-0300"},
      {1e4000L, " 1.00000000000000E+4000"}, {123456789.0123456789L, " 1.23456789012346E+0008"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(FormatFileReal(C.Value), QString::fromLatin1(C.Text));
    EXPECT_EQ(FormatFileReal(C.Value).size(), 23);
  }
}

TEST(FileRealTest, ReadBack) {
  for (long double V : {1.0L, -1.0e30L, 1.0e30L, 2.5L, 0.0L, -0.125L, 1e-300L}) {
    long double Back = -7;
    // Fifteen digits are enough for each of these values to come back equal.
    ASSERT_TRUE(ParseFileReal(FormatFileReal(V), Back));
    EXPECT_EQ(Back, V);
  }
  long double V = -7;
  EXPECT_TRUE(ParseFileReal(QStringLiteral("   2.5 Gain"), V));  // a constant line: value, blank, comment
  EXPECT_EQ(V, 2.5L);
  // V holds 2.5 here, so reading 0 afterwards shows that a rejected text also resets the output.
  for (const char* Bad : {"", "   ", "abc", "1,5", "2.5x", "nan", "inf"}) {
    EXPECT_FALSE(ParseFileReal(QString::fromLatin1(Bad), V)) << Bad;
    EXPECT_EQ(V, 0.0L);
  }
}

}  // namespace
}  // namespace zol

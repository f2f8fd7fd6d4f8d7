/*
 * Tests real formatting under the shared FamilySettings, its independence from the C locale, and
 * small string, integer and delay helpers. FormatReal reads the settings on each call, so tests
 * change them in place and the fixture restores the defaults.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>

#include "core/format/cnumeric.h"
#include "core/format/realformat.h"
#include "core/format/valueformat.h"

namespace zol {
namespace {

// Every test starts from the defaults and leaves them behind.
class FormatRealTest : public testing::Test {
 protected:
  void TearDown() override { FamilySettings() = TFamilySettings(); }
};

// Gives twelve significant digits as with %.12g: 123456789012 still fits, and one digit more
// switches to exponent form.
TEST_F(FormatRealTest, DefaultsGiveTwelveSignificantDigits) {
  const struct {
    long double Value;
    const char* Text;
  } Cases[] = {
      {0.5L, "0.5"},        {1.0L, "1"},          {1.0L / 3.0L, "0.333333333333"}, {-2.25L, "-2.25"},
      {0.0L, "0"},          {1e30L, "1e+30"},     {-1e-30L, "-1e-30"},             {123456789012.0L, "123456789012"},
      {1234567890123.0L, "1.23456789012e+12"},
  };
  for (const auto& C : Cases) EXPECT_EQ(FormatReal(C.Value), QString::fromLatin1(C.Text)) << C.Text;
}

// Notation 2 writes fixed decimals and notation 1 exponent form, both with FloatPrecision digits
// after the point.
TEST_F(FormatRealTest, FixedNotationUsesPrecisionAsDecimals) {
  FamilySettings().FloatNotation = 2;
  FamilySettings().FloatPrecision = 3;
  EXPECT_EQ(FormatReal(2.5L), QStringLiteral("2.500"));
  FamilySettings().FloatNotation = 1;
  EXPECT_EQ(FormatReal(2.5L), QStringLiteral("2.500e+00"));
}

// FloatWidth never adds padding, whatever the notation, for widths from 0 to 255.
TEST_F(FormatRealTest, NeverSurroundedByBlanks) {
  for (int Notation = 0; Notation <= 2; ++Notation) {
    for (int Width : {0, 1, 16, 40, 255}) {
      FamilySettings().FloatNotation = static_cast<std::uint8_t>(Notation);
      FamilySettings().FloatWidth = static_cast<std::uint8_t>(Width);
      const QString Text = FormatReal(-3.75L);
      EXPECT_EQ(Text, Text.trimmed()) << Notation << " " << Width;
      EXPECT_FALSE(Text.isEmpty());
    }
  }
}

// Exponents like 4000 lie beyond double, so the parse must consume the whole text as long double
// for the values to compare equal.
TEST_F(FormatRealTest, ExtremeValuesReadBack) {
  FamilySettings().FloatPrecision = 21;  // enough digits for an exact 80-bit round trip
  for (int Notation = 0; Notation <= 1; ++Notation) {
    FamilySettings().FloatNotation = static_cast<std::uint8_t>(Notation);
    for (long double V : {1e4000L, -3.5e-4000L, 1.18973149535723176502e+4932L, 1e-300L, 7.0L / 3.0L}) {
      const QByteArray Text = FormatReal(V).toLatin1();
      long double Back = 0;
      ASSERT_EQ(ParseLongDoubleC(Text.constData(), Back), static_cast<std::size_t>(Text.size())) << Text.constData();
      EXPECT_EQ(Back, V) << Text.constData();
    }
  }
}

TEST_F(FormatRealTest, NumbersKeepThePointOnAGermanDesktop) {
  // The German locale uses a comma as decimal point. All results are taken first and the locale is
  // restored before any check, so a failing expectation cannot leave it set for later tests.
  ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << "scripts/install-deps generates this locale";
  const QString Real = FormatReal(2.5L);
  const auto Formatted = FormatSingleValue(QStringLiteral("%.2f"), 1.5L);
  long double Back = 0;
  const std::size_t Used = ParseLongDoubleC("0.25", Back);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(Real, QStringLiteral("2.5"));
  ASSERT_TRUE(Formatted.has_value());
  EXPECT_EQ(*Formatted, QStringLiteral("1.50"));
  EXPECT_EQ(Used, 4u);
  EXPECT_EQ(Back, 0.25L);
}

// A trailing empty item is kept, while inner and leading empty items are dropped, and empty text
// gives one empty item.
TEST(SplitItemsTest, CutsTrimsAndDropsEmptyInnerItems) {
  const struct {
    const char* Text;
    QStringList Items;
  } Cases[] = {
      {"Item1#Item2#Item3", {"Item1", "Item2", "Item3"}},
      {"A##B", {"A", "B"}},
      {"A#", {"A", ""}},
      {" A # B ", {"A", "B"}},
      {"#A", {"A"}},
      {"", {""}},
  };
  for (const auto& C : Cases) {
    QStringList List;
    EXPECT_EQ(SplitItems(QString::fromLatin1(C.Text), List, QStringLiteral("#")), C.Items.size()) << C.Text;
    EXPECT_EQ(List, C.Items) << C.Text;
  }
}

// Each character of the third argument acts as a separator. Items are appended, and the return is
// the list's new total size, 4 with the two old entries.
TEST(SplitItemsTest, AppendsAndKeepsExistingItems) {
  QStringList List{QStringLiteral("old"), QString()};
  EXPECT_EQ(SplitItems(QStringLiteral("x;;y"), List, QStringLiteral(";,")), 4);
  EXPECT_EQ(List, (QStringList{QStringLiteral("old"), QString(), QStringLiteral("x"), QStringLiteral("y")}));
}

TEST(IntegerHelpersTest, MinMax) {
  EXPECT_EQ(MinInt(3, -4), -4);
  EXPECT_EQ(MaxInt(3, -4), 3);
  EXPECT_EQ(MaxInt(0, MinInt(12, 10)), 10);
}

// Only a lower bound is checked, on the steady clock.
TEST(DelayMsTest, WaitsAtLeastTheGivenTime) {
  const auto Start = std::chrono::steady_clock::now();
  DelayMs(20);
  EXPECT_GE(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace zol

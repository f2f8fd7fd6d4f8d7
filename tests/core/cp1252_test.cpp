/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions. All 256 byte
 * values map to single characters and come back unchanged, chosen bytes give their known
 * characters, and characters outside the code page each become one "?".
 */
#include <gtest/gtest.h>

#include "core/encoding/cp1252.h"

namespace zol {
namespace {

TEST(Cp1252Test, AllBytesRoundTrip) {
  QByteArray All;
  for (int B = 0; B < 256; ++B) All.append(static_cast<char>(B));
  const QString Text = FromCp1252(All);
  ASSERT_EQ(Text.size(), 256);
  EXPECT_EQ(ToCp1252(Text), All);
}

TEST(Cp1252Test, KnownCharacters) {
  const struct {
    unsigned char Byte;
    char16_t Unicode;
  } Cases[] = {{0x41, u'A'}, {0x80, u'€'}, {0x8A, u'Š'}, {0x96, u'–'}, {0x9F, u'Ÿ'},
               {0xA0, 0xA0}, {0xC4, u'Ä'}, {0xDF, u'ß'}, {0xFC, u'ü'}, {0xFF, u'ÿ'}};
  for (const auto& C : Cases) {
    const char Byte = static_cast<char>(C.Byte);
    EXPECT_EQ(FromCp1252(QByteArray(1, Byte)), QString(QChar(C.Unicode))) << int(C.Byte);
    EXPECT_EQ(ToCp1252(QString(QChar(C.Unicode))), QByteArray(1, Byte)) << int(C.Byte);
  }
  // The literal is split after \xD6 because a hex escape would otherwise take the following "ff"
  // as more hex digits.
  EXPECT_EQ(FromCp1252(QByteArray("Fehler beim \xD6" "ffnen")), QStringLiteral("Fehler beim Öffnen"));
}

TEST(Cp1252Test, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(ToCp1252(QStringLiteral("a\u0100b\u4E2D")), QByteArray("a?b?"));
  // The emoji is two UTF-16 units in the QString, yet it still yields a single "?".
  EXPECT_EQ(ToCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));  // one "?" per emoji
}

}  // namespace
}  // namespace zol

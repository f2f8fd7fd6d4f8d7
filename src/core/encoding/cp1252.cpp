#include "core/encoding/cp1252.h"

#include <array>

namespace zol {
namespace {

// Unicode code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char EncodeChar(char16_t U) {
  if (U < 0x80 || (U >= 0xA0 && U <= 0xFF)) return static_cast<char>(U);
  for (std::size_t I = 0; I < High.size(); ++I) {
    if (High[I] == U) return static_cast<char>(0x80 + I);
  }
  return '?';
}

}  // namespace

QString FromCp1252(const char* Data, qsizetype Size) {
  QString Text(Size, Qt::Uninitialized);
  QChar* Out = Text.data();
  for (qsizetype I = 0; I < Size; ++I) {
    const auto B = static_cast<unsigned char>(Data[I]);
    Out[I] = (B >= 0x80 && B < 0xA0) ? QChar(High[B - 0x80]) : QChar(B);
  }
  return Text;
}

QString FromCp1252(const QByteArray& Bytes) { return FromCp1252(Bytes.constData(), Bytes.size()); }

QByteArray ToCp1252(const QString& Text) {
  QByteArray Bytes;
  Bytes.reserve(Text.size());
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const QChar C = Text.at(I);
    // A character outside the basic plane is one "?" for its surrogate pair, not two.
    if (C.isHighSurrogate() && I + 1 < Text.size() && Text.at(I + 1).isLowSurrogate()) {
      ++I;
      Bytes.append('?');
      continue;
    }
    Bytes.append(EncodeChar(C.unicode()));
  }
  return Bytes;
}

}  // namespace zol

#include "support/familysettings.h"

#include <cstdint>

#include "core/format/realformat.h"
#include "platform/settings.h"

namespace zol {

void ReadFamilySettings() {
  const Settings Reg(QString::fromLatin1(FamilyRegistryKey));
  const QString Section = QStringLiteral("General Settings");
  TFamilySettings Defaults;
  TFamilySettings& S = FamilySettings();
  // Each value is held in one byte, as the family's other tools store it.
  auto Byte = [&](const char* Name, std::uint8_t Default) {
    return static_cast<std::uint8_t>(Reg.ReadInteger(Section, QString::fromLatin1(Name), Default));
  };
  S.FloatNotation = Byte("Default Float Notation", Defaults.FloatNotation);
  S.FloatWidth = Byte("Default Float Width", Defaults.FloatWidth);
  S.FloatPrecision = Byte("Default Float Precision", Defaults.FloatPrecision);
  S.GridMode = Byte("Default Grid Mode", Defaults.GridMode);
}

}  // namespace zol

#pragma once

#include <QString>
#include <QStringList>

namespace zol {

// The current user's registry, kept in INI files under $XDG_CONFIG_HOME.
//
// A key "Software\Vendor\Product" is the file "Vendor/Product.conf"; deeper keys are folders
// ("Software\Vendor\Product\Part" is "Vendor/Product/Part.conf"). The section is the INI group and the value name the key in it.
// Example: key "Software\Harnwick\ZOL", section "Desktop", value "Grid" is [Desktop] Grid=
// in "$XDG_CONFIG_HOME/Harnwick/ZOL.conf". Reads of a missing file, section or value give
// the caller's default.
class Settings {
 public:
  Settings(QString Key);

  // Absolute path of the INI file that holds this key.
  QString FilePath() const;

  // Names of the values in a section, in the order the file holds them.
  QStringList ValueNames(const QString& Section) const;
  bool ValueExists(const QString& Section, const QString& Name) const;
  int ReadInteger(const QString& Section, const QString& Name, int Default) const;
  QString ReadString(const QString& Section, const QString& Name, const QString& Default) const;
  bool ReadBool(const QString& Section, const QString& Name, bool Default) const;
  void WriteInteger(const QString& Section, const QString& Name, int Value);
  void WriteString(const QString& Section, const QString& Name, const QString& Value);
  void WriteBool(const QString& Section, const QString& Name, bool Value);
  void DeleteValue(const QString& Section, const QString& Name);

 private:
  QString Path;
};

// Key names the program uses.
inline constexpr const char* ZolRegistryKey = "Software\\Harnwick\\ZOL";
inline constexpr const char* FamilyRegistryKey = "Software\\Harnwick\\Morvane 98";

}  // namespace zol

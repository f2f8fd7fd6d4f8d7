/*
 * Maps a registry-style key to one INI file under the user's generic config folder and reads or
 * writes single values in it. Each call opens its own QSettings on the stored Path and lets it go
 * at once, so there is no cached state and a write is saved when that temporary object is
 * destroyed. Booleans are stored as the integers 1 and 0.
 */
#include "platform/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace zol {
namespace {

// Backslashes split the key; empty parts are skipped, so doubled or trailing backslashes add no
// folders. Example: "Software\Harnwick\ZOL" becomes "Harnwick/ZOL.conf".
QString KeyToRelativePath(const QString& Key) {
  QStringList Parts = Key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  // Only a leading "Software" is dropped, in any letter case; one deeper in the key stays a
  // folder.
  if (!Parts.isEmpty() && Parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0) {
    Parts.removeFirst();
  }
  // An empty key, or one that is only "Software", falls back to this fixed file name.
  if (Parts.isEmpty()) return QStringLiteral("Zolvanta.conf");
  // Every level but the last is a folder; the last is the file.
  return Parts.join(QLatin1Char('/')) + QStringLiteral(".conf");
}

QString GroupKey(const QString& Section, const QString& Name) { return Section + QLatin1Char('/') + Name; }

}  // namespace

Settings::Settings(QString Key) {
  const QString Base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  Path = QDir(Base).filePath(KeyToRelativePath(Key));
}

QString Settings::FilePath() const { return Path; }

QStringList Settings::ValueNames(const QString& Section) const {
  QSettings Ini(Path, QSettings::IniFormat);
  Ini.beginGroup(Section);
  return Ini.childKeys();
}

bool Settings::ValueExists(const QString& Section, const QString& Name) const {
  return QSettings(Path, QSettings::IniFormat).contains(GroupKey(Section, Name));
}

// A value that is missing or does not parse as an integer (for example "abc") gives Default.
int Settings::ReadInteger(const QString& Section, const QString& Name, int Default) const {
  const QVariant V = QSettings(Path, QSettings::IniFormat).value(GroupKey(Section, Name));
  bool Ok = false;
  const int Value = V.toInt(&Ok);
  return Ok ? Value : Default;
}

QString Settings::ReadString(const QString& Section, const QString& Name, const QString& Default) const {
  const QVariant V = QSettings(Path, QSettings::IniFormat).value(GroupKey(Section, Name));
  // A value that is present but empty is returned as an empty string, not Default.
  return V.isValid() ? V.toString() : Default;
}

bool Settings::ReadBool(const QString& Section, const QString& Name, bool Default) const {
  // Goes through ReadInteger, so only numeric text counts: "0" is false, "1" or "7" is true, and
  // "true" gives Default.
  return ReadInteger(Section, Name, Default ? 1 : 0) != 0;
}

void Settings::WriteInteger(const QString& Section, const QString& Name, int Value) {
  QSettings(Path, QSettings::IniFormat).setValue(GroupKey(Section, Name), Value);
}

void Settings::WriteString(const QString& Section, const QString& Name, const QString& Value) {
  QSettings(Path, QSettings::IniFormat).setValue(GroupKey(Section, Name), Value);
}

void Settings::WriteBool(const QString& Section, const QString& Name, bool Value) {
  WriteInteger(Section, Name, Value ? 1 : 0);
}

void Settings::DeleteValue(const QString& Section, const QString& Name) {
  QSettings(Path, QSettings::IniFormat).remove(GroupKey(Section, Name));
}

}  // namespace zol

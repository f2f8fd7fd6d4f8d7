/*
 * Reads and writes the editor's desktop values in the Desktop section of the program's settings
 * key. It does so by walking two tables that pair each stored name with a pointer to one field of
 * a TEditorDesktop. Reading starts from a default object, so a missing value keeps its default.
 */
#include "editor/desktopsettings.h"

#include <QString>
#include <array>
#include <utility>

#include "platform/settings.h"

namespace zol {
namespace {

const QString Section = QStringLiteral("Desktop");

// Every integer value with its name, in the order they are written.
template <typename TDesktop>
auto IntegerValues(TDesktop& D) {
  // The pointer type is taken from one field, so every field listed here must be an int; a name
  // added to this table is then both read and written with no other change.
  return std::to_array<std::pair<const char*, decltype(&D.LastLeftDlg)>>({
      {"LastLeftDlg", &D.LastLeftDlg},
      {"LastTopDlg", &D.LastTopDlg},
      {"LastWidthDlg", &D.LastWidthDlg},
      {"LastHeightDlg", &D.LastHeightDlg},
      {"LastLeftElForm", &D.LastLeftElForm},
      {"LastTopElForm", &D.LastTopElForm},
      {"LastLeftIOForm", &D.LastLeftIOForm},
      {"LastTopIOForm", &D.LastTopIOForm},
      {"LastHeightIOForm", &D.LastHeightIOForm},
      {"LastStateIOForm", &D.LastStateIOForm},
      {"LastActiveElPage", &D.LastActiveElPage},
  });
}

template <typename TDesktop>
auto BoolValues(TDesktop& D) {
  return std::to_array<std::pair<const char*, decltype(&D.Locked)>>({
      {"Locked", &D.Locked},
      {"Sound", &D.Sound},
      {"Grid", &D.Grid},
      {"Snap", &D.Snap},
  });
}

}  // namespace

TEditorDesktop ReadEditorDesktop() {
  const Settings Registry(QString::fromLatin1(ZolRegistryKey));
  TEditorDesktop D;
  // Each field passes its current value as the fallback, so the defaults live only in the struct.
  for (const auto& [Name, Value] : IntegerValues(D)) {
    *Value = Registry.ReadInteger(Section, QLatin1String(Name), *Value);
  }
  for (const auto& [Name, Value] : BoolValues(D)) *Value = Registry.ReadBool(Section, QLatin1String(Name), *Value);
  return D;
}

void WriteEditorDesktop(const TEditorDesktop& Desktop) {
  Settings Registry(QString::fromLatin1(ZolRegistryKey));
  TEditorDesktop D = Desktop;
  for (const auto& [Name, Value] : IntegerValues(D)) Registry.WriteInteger(Section, QLatin1String(Name), *Value);
  for (const auto& [Name, Value] : BoolValues(D)) Registry.WriteBool(Section, QLatin1String(Name), *Value);
}

}  // namespace zol

/*
 * Builds the table of entry names once, on first use, and VariableName hands those names out; any
 * index outside 1..326 gets the same empty name.
 */
#include "core/signals/variabletable.h"

#include <vector>

namespace zol {
namespace {

std::vector<QString> BuildNames() {
  // Sized Count + 1 so each 1-based index has its own slot, which leaves entry 0 empty.
  std::vector<QString> Names(VariableTable::Count + 1);
  for (int I = 1; I <= 54; ++I) Names[I] = QStringLiteral("I%1").arg(I);
  Names[VariableTable::ClientWidth] = QStringLiteral("CW");
  Names[VariableTable::ClientHeight] = QStringLiteral("CH");
  for (int I = 1; I <= 50; ++I) Names[VariableTable::Output1 + I - 1] = QStringLiteral("O%1").arg(I);
  for (int I = 1; I <= 20; ++I) Names[VariableTable::Constant1 + I - 1] = QStringLiteral("C%1").arg(I);
  for (int I = 1; I <= 200; ++I) Names[VariableTable::External1 + I - 1] = QStringLiteral("E%1").arg(I);
  return Names;
}

}  // namespace

const QString& VariableName(int Index) {
  static const std::vector<QString> Names = BuildNames();
  static const QString None;
  return VariableTable::IsValidIndex(Index) ? Names[static_cast<std::size_t>(Index)] : None;
}

}  // namespace zol

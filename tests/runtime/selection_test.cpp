// The element grid's row selection: plain, Ctrl and Shift moves of the current row.
#include <gtest/gtest.h>

#include "elements/registry.h"
#include "runtime/selection.h"

namespace zol {
namespace {

// Five elements with the selection given as a string of '0'/'1', moved to Row.
QString Selected(const char* Before, int Row, bool Shift, bool Ctrl) {
  VariableTable Vars;
  TElementList Elements;
  for (int I = 0; Before[I]; ++I) {
    CreateElementByKeyword(Elements, nullptr, &Vars, QStringLiteral("RECT"))->Selected = Before[I] == '1';
  }
  ApplyRowSelection(Elements, Row, Shift, Ctrl);
  QString After;
  for (const auto& E : Elements) After += E->Selected ? QLatin1Char('1') : QLatin1Char('0');
  return After;
}

TEST(RowSelectionTest, PlainCtrlAndShiftMoves) {
  const struct {
    const char* Before;
    int Row;
    bool Shift, Ctrl;
    const char* After;
  } Cases[] = {
      {"11001", 3, false, false, "00100"},  // a plain click selects one
      {"10001", 3, false, true, "10101"},   // Ctrl adds one
      {"01000", 4, true, false, "01110"},   // Shift below the selection: from the first selected
      {"00010", 1, true, false, "11110"},   // Shift above it: up to the last selected
      {"01001", 3, true, false, "01100"},   // the range runs from the first selected only
      {"10001", 3, true, true, "11101"},    // Shift+Ctrl keeps what lies outside the range
      {"00100", 3, true, false, "00100"},   // Shift on the only selected element
      {"00000", 2, true, false, "01000"},   // Shift without a selection is a plain click
      {"11111", 6, false, false, "00000"},  // the empty row clears the selection
      {"10100", 6, false, true, "10100"},   // ... unless Ctrl is held
      {"01000", 6, true, false, "01111"},   // Shift on the empty row: up to the last element
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Selected(C.Before, C.Row, C.Shift, C.Ctrl), QString::fromLatin1(C.After))
        << C.Before << " row " << C.Row << " shift " << C.Shift << " ctrl " << C.Ctrl;
  }
}

TEST(RowSelectionTest, OnlyTheRowsElementIsPrimary) {
  VariableTable Vars;
  TElementList Elements;
  for (int I = 0; I < 3; ++I) CreateElementByKeyword(Elements, nullptr, &Vars, QStringLiteral("RECT"))->Primary = true;
  SetPrimaryRow(Elements, 2);
  EXPECT_FALSE(Elements[0]->Primary);
  EXPECT_TRUE(Elements[1]->Primary);
  EXPECT_FALSE(Elements[2]->Primary);
  SetPrimaryRow(Elements, 4);
  EXPECT_FALSE(Elements[1]->Primary);
}

}  // namespace
}  // namespace zol

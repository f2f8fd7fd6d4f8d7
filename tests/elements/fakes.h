#pragma once

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "elements/graph.h"
#include "elements/grid.h"
#include "elements/owner.h"

namespace zol {

// A string grid held in memory.
class TMemoryGrid : public TGridAccess {
 public:
  QString Cell(int Col, int Row) const override {
    const auto It = Cells.find({Col, Row});
    return It == Cells.end() ? QString() : It->second;
  }
  void SetCell(int Col, int Row, const QString& Text) override { Cells[{Col, Row}] = Text; }
  int RowCount() const override { return Rows; }
  void SetRowCount(int Count) override { Rows = Count; }

 private:
  std::map<std::pair<int, int>, QString> Cells;
  int Rows = 2;
};

// A window without a screen: records what elements ask of it.
class TFakeOwner : public TElementOwner {
 public:
  bool IsDesignMode() const override { return Design; }
  bool IsSimRunning() const override { return false; }
  int WindowBackColor() const override { return 0xFFFFFF; }
  bool IsMouseTaken() const override { return Taken; }
  void SetMouseTaken(bool T) override { Taken = T; }
  void DeselectAll() override {
    for (TGraph* E : Elements) E->Selected = false;
  }
  int IndexOf(const TGraph* Element) const override {
    for (std::size_t I = 0; I < Elements.size(); ++I) {
      if (Elements[I] == Element) return static_cast<int>(I);
    }
    return -1;
  }
  bool ValidationPending() const override { return Pending; }
  bool LayoutLocked() const override { return Locked; }
  void SelectElementRow(int Row) override { SelectedRow = Row; }
  void ShowElementInGrids(TGraph*) override { ++ShownInGrids; }
  void RepaintWindow() override { ++Repaints; }
  bool LoadLibraryBitmap(int Number, TBitmap*) override { return Number == LibraryPicture; }

  std::vector<TGraph*> Elements;
  bool Design = true;
  bool Taken = false;
  bool Pending = false;
  bool Locked = false;
  int SelectedRow = 0;
  int ShownInGrids = 0;
  int Repaints = 0;
  int LibraryPicture = 7;
};

// Expected lines in tests are written with '|' for TAB.
inline QString Tabbed(const char* Line) { return QString::fromUtf8(Line).replace(QLatin1Char('|'), QLatin1Char('\t')); }

// Creates an element of type T, as the registry's factories do.
template <class T>
std::unique_ptr<TGraph> Make(TElementOwner* Owner, VariableTable* Variables) {
  return std::make_unique<T>(Owner, Variables);
}

using TFactory = std::unique_ptr<TGraph> (*)(TElementOwner* Owner, VariableTable* Variables);

// The grid rows that get a value button, as "<row><C colour|F font|V video|S sound|L file or
// text>", with "*" for a row set only with its button; the dialog places its buttons by these
// row numbers.
inline QString ButtonRows(TGraph& E) {
  TMemoryGrid Elements, Props;
  E.PrepareGrids(Elements, Props, 1, false);
  QStringList Rows;
  for (int Row = CommonPropCount + 1; Row < Props.RowCount(); ++Row) {
    for (const TPropertyDef& Def : E.TypeInfo().Own) {
      if (Props.Cell(0, Row) != QString::fromUtf8(Def.Name) || Def.Button == TValueButton::None) continue;
      char Letter = 'L';
      if (Def.Button == TValueButton::Color) Letter = 'C';
      if (Def.Button == TValueButton::Font) Letter = 'F';
      if (Def.Button == TValueButton::Video) Letter = 'V';
      if (Def.Button == TValueButton::Sound) Letter = 'S';
      Rows << QString::number(Row) + QLatin1Char(Letter) +
                  ((Def.Flags & PropButtonOnly) ? QStringLiteral("*") : QString());
    }
  }
  return Rows.join(QLatin1Char(' '));
}

}  // namespace zol

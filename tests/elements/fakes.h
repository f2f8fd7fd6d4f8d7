#pragma once

#include <map>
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

}  // namespace zol

#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace zol {

class TForm1;

// The configuration dialog's tab "Grafik- und Bedienelemente". It holds the element grid's
// current row (row n shows element n; the row after the last element is empty) and applies the
// grid's selection rules when the row changes.
//
// Not finished: the element grid, the property grid and their buttons (the element list editor)
// are not built yet. Until they are, the page says so, nothing is read back from a property grid
// and a validation failure only moves the current row.
class TElementListPage : public QWidget {
  Q_OBJECT

 public:
  // Block must outlive the page (the dialog that owns the page lives shorter than the block).
  TElementListPage(TForm1& Block, QWidget* Parent);

  int CurrentRow() const { return Row; }
  // The keyword of the element in the current row; empty for a row without element.
  QString CurrentKeyword() const;

  // While set, a row change leaves the selection flags as they are.
  void SetSuppressFlag(bool Suppress) { Suppressed = Suppress; }
  bool SuppressFlag() const { return Suppressed; }

  // The row change of the element grid: the row's element becomes primary and, unless
  // suppressed, the selection follows the Shift and Ctrl states of the moment. Returns true when
  // Row became the current row (the dialog then previews), false when it already was current or
  // is the row of a pending validation failure (the dialog then only repaints the window).
  bool SelectElementRow(int Row);

  // Reads the property grid back into the element of the current row; throws ECheckError when a
  // value is rejected. There is no property grid yet, so there is nothing to read.
  void ReadBackCurrentElement();

  // The handler of message 2048: the element grid to the failing row, the property grid to the
  // failing property row (kept for the property grid), the focus to the property grid.
  void ShowFailure(int ElementRow, int PropertyRow);
  int FailurePropertyRow() const { return PropertyRow; }

  // After the element list was replaced or changed: the page shows it again.
  void Refill();

 private:
  TForm1& Block;
  int Row = 1;
  int PropertyRow = 0;
  bool Suppressed = false;
  QLabel* Count;  // owned by the page
};

}  // namespace zol

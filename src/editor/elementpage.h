#pragma once

#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>
#include <array>

#include "elements/grid.h"

class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class QToolButton;

namespace zol {

class TForm1;
class TForm2;
class TGraph;

// Mime types of what can be dropped on the element grid: a palette button (its palette number)
// and a row of the element grid itself (the row number).
inline constexpr const char* PaletteMimeType = "application/x-zol-palette-number";
inline constexpr const char* ElementRowMimeType = "application/x-zol-element-row";

// A table widget as the element framework sees a string grid: row 0 is the header, row r the
// table's row r - 1. Cells that do not exist yet read as empty and are made when written.
class TTableGridAccess : public TGridAccess {
 public:
  explicit TTableGridAccess(QTableWidget* Table) : Table(Table) {}
  QString Cell(int Col, int Row) const override;
  void SetCell(int Col, int Row, const QString& Text) override;
  int RowCount() const override;
  void SetRowCount(int Rows) override;

 private:
  QTableWidget* Table;  // not owned
};

// The "..." buttons of the property grid, by what they choose.
enum class TValueChooser { None, Color, File, Media, Font };

// Which "..." button the property row Row of an element of Keyword offers.
TValueChooser ValueChooserFor(const QString& Keyword, int Row);
// The rows whose value is set only with their "..." button.
bool IsChooserOnlyRow(const QString& Keyword, int Row);
// True while a cell editor of one of the page's grids is open.
bool IsEditingCell(const QTableWidget* Grid);

// The configuration dialog's tab "Grafik- und Bedienelemente": the element grid (one row per
// element in drawing order, the row after the last one empty), the property grid of the element
// in the current row, the "..." buttons and the value field for its values, and the buttons that
// delete, reorder, copy, paste and search elements. Elements come from the palette (a click
// appends, a drop inserts) and rows of the element grid can be dragged to another place.
//
// The property grid always shows the element of the current row; every command that changes the
// elements first reads it back, and a rejected value stops the command (the dialog reports it).
class TElementListPage : public QWidget {
  Q_OBJECT

 public:
  // Block and Dialog must outlive the page (the dialog owns it).
  TElementListPage(TForm1& Block, TForm2& Dialog, QWidget* Parent);
  ~TElementListPage() override;

  int CurrentRow() const { return Row; }
  // The keyword of the element in the current row; empty for a row without element.
  QString CurrentKeyword() const;
  // The element of the current row; nullptr for the empty row.
  TGraph* CurrentElement() const;
  // The element shown in ElementRow; nullptr for rows without element.
  TGraph* ElementAtRow(int ElementRow) const;

  // While set, a row change leaves the selection flags as they are.
  void SetSuppressFlag(bool Suppress) { Suppressed = Suppress; }
  bool SuppressFlag() const { return Suppressed; }

  // ---- Rows ----
  // The row change of the element grid: the element of the row it leaves takes its values back
  // (a rejected value is reported and keeps the row), the row's element is shown and becomes
  // primary and, unless suppressed, the selection follows the Shift and Ctrl states of the
  // moment; then the window is previewed. False when a rejected value kept the row.
  bool SelectElementRow(int NewRow);
  // The property grid's row change: the value cell is editable only for the element's own rows.
  void SelectPropertyRow(int PropertyRow);
  // Shows and places the "..." buttons for the current value cell and enables the command
  // buttons and the "Wert:" field for the current element and selection.
  void UpdateValueButtons();
  // Writes every element into the element grid again and shows the current row's element.
  void RefillElementGrid();
  // After the element list was replaced or changed from outside the page.
  void Refill() { RefillElementGrid(); }
  // Shows the values of the element in ElementRow again when it is the current row's.
  void ShowElementRow(int ElementRow);

  // Reads the property grid back into the element of the current row; throws ECheckError when a
  // value is rejected.
  void ReadBackCurrentElement();

  // The handler of message 2048: the element grid to the failing row, the property grid to the
  // failing property row with its editor open.
  void ShowFailure(int ElementRow, int PropertyRow);
  int FailurePropertyRow() const { return FailedPropertyRow; }

  // ---- Commands ----
  // Inserts an element of palette number Number at Row (the empty row after the last element
  // appends) and makes it the current row. False when the current element rejected a value or
  // the number names no type.
  bool AddElement(int Number, int ElementRow);
  // A click on a palette button: this tab in front, the element appended and its row current.
  void AddFromPalette(int Number);
  // A row of the element grid dropped on ElementRow: the element then stands directly before the
  // element that row showed (last when it is the empty row). False when nothing moved.
  bool MoveElementRow(int FromRow, int ToRow);
  // What a drop of Data on ElementRow does: a palette button inserts, an element row moves.
  bool DropOnElementGrid(const QMimeData& Data, int ElementRow);
  void DeleteSelected();    // "Eintrag löschen"
  void DeleteAll();         // "Komplett löschen", after asking
  void MoveSelectedUp();    // "Auf"
  void MoveSelectedDown();  // "Ab"
  void CopySelected();      // "Eintrag kopieren": the selected elements into the clipboard file
  void PasteElements();     // "Eintrag einfügen": the clipboard file's elements appended, selected
  // "Start": the first row whose comment holds Text (any case) becomes the current row.
  bool Search(const QString& Text);

  // ---- The "..." buttons (non-blocking choosers; the choice fills the cells and previews) ----
  void ChooseValue(TValueChooser Chooser);
  // What a choice writes: File into the current row; a bitmap's size and a metafile's placement
  // into the rows above it, as the element's type has them.
  void ApplyChosenFile(int PropertyRow, const QString& FileName);
  void ApplyChosenColor(int PropertyRow, const QColor& Color);
  void ApplyChosenFont(int PropertyRow, const QString& Family);

  // ---- For the dialog and its tests ----
  QTableWidget* ElementGrid() const { return Elements; }
  QTableWidget* PropertyGrid() const { return Properties; }
  QToolButton* ChooserButton(TValueChooser Chooser) const;
  QSpinBox* ValueField() const { return Value; }
  QTimer* ScrollTimer() const { return Scroll; }
  int ScrollDirection() const { return ScrollStep; }
  // Where the hint of a cell whose text does not fit would show; null when none shows.
  QWidget* HintWindow() const;
  // Starts or stops the scroll timer as a drag at grid-client height Y would.
  void DragOverAt(int Y);
  void StopScrolling();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // Reads the current element back; a rejected value is reported and gives false.
  bool TakeBackCurrent();
  // The element of ElementRow in the property grid (names, then values); empty for none.
  void ShowProperties(int ElementRow);
  // Keyword and comment of every element, the rest of the grid empty; rows added as needed.
  void FillElementRows();
  void GrowElementGrid();
  // Makes ElementRow the table's current row without the table's row-change handling.
  void SetTableRow(int ElementRow);
  void SetCellEditable(QTableWidget* Table, int TableRow, int Col, bool Editable);
  void Preview();
  // Mouse and drag events of the element grid's client area.
  bool ElementGridEvent(QEvent* Event);
  void ScrollTick();
  // The hint of the cell under Pos of Table's client area.
  void UpdateHint(QTableWidget* Table, const QPoint& Pos);
  void HideHint();
  void KeyPressed(int Key);
  int SelectedBounds(int& Last) const;

  TForm1& Block;
  TForm2& Dialog;
  QTableWidget* Elements;    // "Elemente:"
  QTableWidget* Properties;  // "Elementeigenschaften:"
  TTableGridAccess ElementAccess;
  TTableGridAccess PropertyAccess;
  std::array<QToolButton*, 5> Choosers{};  // by TValueChooser
  QSpinBox* Value;                         // "Wert:"
  QPushButton* DeleteButton;
  QPushButton* DeleteAllButton;
  QPushButton* UpButton;
  QPushButton* DownButton;
  QPushButton* CopyButton;
  QPushButton* PasteButton;
  QLineEdit* SearchEdit;
  QPushButton* SearchButton;
  QTimer* Scroll;      // scroll timer while something is dragged over the element grid
  int ScrollStep = 0;  // -1 up, +1 down
  QLabel* Hint;        // the hint window for cells whose text does not fit
  QTimer* HintTimer;
  bool HintUsed = false;  // a hint was shown; the next one waits for a cell whose text fits
  int Row = 1;
  int FailedPropertyRow = 0;
  int DragRow = 0;  // the row under the last press in the element grid
  QPoint DragStart;
  bool Suppressed = false;
  int Updating = 0;  // the page itself writes into the grids: no reactions
};

// The element and property grids' cell painting: the current row, the selected elements, the
// separators' colour and the colour of a value by what it holds.
class TElementGridDelegate : public QStyledItemDelegate {
 public:
  TElementGridDelegate(TElementListPage& Page, bool PropertyGrid);
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

 private:
  TElementListPage& Page;
  bool ForProperties;
};

}  // namespace zol

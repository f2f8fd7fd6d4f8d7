#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "editor/problems.h"

class QAction;
class QLabel;
class QTableWidget;

namespace zol {

class TForm1;
class TForm2;

// "Probleme": a tool window of the configuration dialog that lists the panel's problems
// (CheckPanel over the block's elements and signal values) with element row, keyword, comment,
// property, value and reason. The dialog refreshes it after every preview; a double click (or
// Enter) on a line goes to that property's cell. The tool bar button "Probleme" shows and hides
// it. Being the dialog's own window, it stays usable beside the modal plug-in dialog and goes
// when the dialog goes.
class TProblemsView : public QWidget {
  Q_OBJECT

 public:
  // Block and Dialog must outlive the view; the dialog owns it. Adds the button "Probleme" to
  // the dialog's tool bar, after "I/O-Fenster ein-/ausblenden".
  TProblemsView(TForm1& Block, TForm2& Dialog);

  // Checks the panel again, when the window is shown (a hidden one is checked when it is shown).
  void Refresh();
  const std::vector<TPanelProblem>& Problems() const { return Found; }

  // The element tab in front, the problem's element row current and its property row the
  // current cell of the property grid. False when the element no longer exists or its row could
  // not be left (a rejected value, which the dialog reports).
  bool GoToProblem(int Index);

  QTableWidget* Table() const { return List; }
  QAction* ToggleAction() const { return Toggle; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  void Fill();
  void PlaceBesideDialog();

  TForm1& Block;
  TForm2& Dialog;
  QTableWidget* List;
  QLabel* Summary;
  QAction* Toggle = nullptr;
  std::vector<TPanelProblem> Found;
  std::pair<int, int> PendingCell;  // element and property row to open once the dialog is active
  bool Placed = false;
  bool DialogHidden = false;  // the dialog hid the view and shows it again with itself
};

}  // namespace zol

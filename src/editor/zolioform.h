#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QPushButton;
class QTableWidget;

namespace zol {

class VariableTable;

// The I/O control window "Ein-/Ausgänge": the designer types values for the block inputs
// i1..i50 and the external I/Os e1..e200 and watches the outputs o1..o50 without a running
// simulation. Rows 1..50 are the block's signals, rows 51..250 the external I/Os; the names show
// when the window is widened with ">>". Closing it only hides it.
class TZOLIOForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int NarrowWidth = 208;
  static constexpr int WideningStep = 320;

  // Variables and the name arrays ([1..50]) belong to the block and must outlive the window.
  TZOLIOForm(VariableTable& Variables, const QString* InNames, const QString* OutNames, QWidget* Parent);

  // Runs after the inputs were applied: the dialog's preview.
  std::function<void()> Preview;
  // Runs when the window is shown or hidden.
  std::function<void(bool Visible)> VisibilityChanged;

  void ShowInputs();   // columns "Eingang" and "Name Eingang" from the block
  void ShowOutputs();  // columns "Ausgang" and "Name Ausgang" from the block
  // Column "Eingang" into i1..i50 and e1..e200 (cells that hold no number leave their entry),
  // then the preview.
  void ApplyInputs();
  // A step button: the current cell's number plus Amount, written back and applied; nothing
  // when the cell holds no number.
  void StepCurrent(long double Amount);
  // ">>" widens the window to show the names, "<<" narrows it again.
  void ToggleNames();
  bool NamesShown() const { return Wide; }

  QTableWidget* Grid() const { return Table; }
  QPushButton* SwitchButton() const { return Switch; }
  // The step buttons by their captions ("+0.01" … "-100").
  QPushButton* StepButton(const QString& Caption) const;

 protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void SetWidthLimits();

  VariableTable& Variables;
  const QString* InNames;
  const QString* OutNames;
  QTableWidget* Table;
  QPushButton* Switch;
  std::array<QPushButton*, 10> Steps{};
  bool Wide = false;
  int Filling = 0;  // the window itself writes into the grid
};

}  // namespace zol

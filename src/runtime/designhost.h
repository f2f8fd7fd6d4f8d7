#pragma once

#include <QString>

class QWidget;

namespace zol {

// What the animation window needs from the configuration dialog while it is open. The dialog
// implements it, so the runtime builds and is tested without the editor.
class TDesignHost {
 public:
  virtual ~TDesignHost() = default;

  virtual QWidget* DialogWidget() = 0;
  // Row of the element shown in the property grid, -1 when none.
  virtual int CurrentElementRow() const = 0;
  // True while the dialog itself changes the selection, so the window must not echo it back.
  virtual bool SuppressSelectionEcho() const = 0;
  // True when the layout is locked: elements cannot be dragged.
  virtual bool LayoutLocked() const = 0;
  virtual void SetStatusText(const QString& Text) = 0;
  // True when the property grid holds a value that failed validation; the window then refuses
  // to change the selection.
  virtual bool HasPendingValidationError() const = 0;
  // Makes Row (element index + 1) the element grid's current row without the grid's own
  // selection logic; the property grid shows that element.
  virtual void SelectElementRow(int Row) = 0;
  // Shows the values of the element in Row in the property grid again (after a drag).
  virtual void ShowElementRow(int Row) = 0;
};

}  // namespace zol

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

  // ---- Element grid ----
  // The element grid's current row (row n shows element n; the row after the last is empty).
  virtual int CurrentElementRow() const = 0;
  // The keyword in the current row's first cell; empty for the empty row.
  virtual QString CurrentRowKeyword() const = 0;
  // While set, a change of the current row leaves the selection flags alone (the dialog still
  // shows the row's element and makes it primary).
  virtual void SetSuppressFlag(bool Suppress) = 0;
  // Makes Row the element grid's current row and runs the grid's row selection
  // (ApplyRowSelection with the Shift and Ctrl states of the moment, unless suppressed).
  virtual void MoveCurrentRow(int Row) = 0;
  // Shows the values of the element in Row in the property grid again and repaints the grid.
  virtual void ShowElementRow(int Row) = 0;

  // ---- State the window asks for ----
  // "Elemente verriegeln" is down: elements cannot be dragged.
  virtual bool LayoutLocked() const = 0;
  // A property value failed validation and is waiting to be mended: clicks select nothing.
  virtual bool HasPendingValidationError() const = 0;
  virtual QString TitleFieldText() const = 0;     // the "Fenstertitel" field
  virtual QString HelpFileFieldText() const = 0;  // the help-file field

  // ---- What the window tells the dialog ----
  // The status bar's second panel (the mouse position in design mode).
  virtual void SetStatusText(const QString& Text) = 0;
  // The window's new client size, in pixels, for the dialog's size fields.
  virtual void SetSizeFields(int Width, int Height) = 0;
  // Refreshes the output column of the I/O control window.
  virtual void ShowOutputs() = 0;
  // A press of the left button on the window was released: a drag or a band has ended, so the
  // dialog can take what moved as one change.
  virtual void DesignGestureEnded() {}
  // Dragged elements snap to the design grid (their position properties to multiples of
  // DesignGridStep).
  virtual bool SnapToGrid() const { return false; }

  // ---- The window's popup menu ----
  virtual void ShowConfigDialog() = 0;  // restored and in front
  virtual void ShowPalette() = 0;       // the element palette in front
  virtual void ShowIOWindow() = 0;      // the I/O control window shown and in front
  // Whether the palette and the I/O control window exist; the popup shows the entries of those
  // that do not disabled.
  virtual bool HasPalette() const { return true; }
  virtual bool HasIOWindow() const { return true; }
};

}  // namespace zol

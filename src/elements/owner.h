#pragma once

#include <QRect>

namespace zol {

class TGraph;
class TBitmap;

// What an element needs from the window that owns it. The animation window implements it;
// tests use a small fake. Element code never sees the window class itself.
class TElementOwner {
 public:
  virtual ~TElementOwner() = default;

  virtual bool IsDesignMode() const = 0;
  virtual bool IsSimRunning() const = 0;
  virtual int WindowBackColor() const = 0;  // COLORREF of the window background

  // Set while one element has taken the current left-button press.
  virtual bool IsMouseTaken() const = 0;
  virtual void SetMouseTaken(bool Taken) = 0;

  // Selection support for the base mouse handling.
  virtual void DeselectAll() = 0;
  virtual int IndexOf(const TGraph* Element) const = 0;  // 0-based, -1 when not in the list

  // The configuration dialog's side; all of these do nothing while no dialog is open.
  virtual bool ValidationPending() const = 0;  // a rejected grid value is waiting to be mended
  virtual bool LayoutLocked() const = 0;       // "Elemente verriegeln" is down
  // Makes Row the element grid's current row without the grid's own selection logic.
  virtual void SelectElementRow(int Row) = 0;
  // Shows the element's values in the property grid again (after a drag).
  virtual void ShowElementInGrids(TGraph* Element) = 0;

  // Repaints the whole window at once.
  virtual void RepaintWindow() = 0;

  // Operator controls' window commands. The size toggle: N <= 2000 changes the height by
  // N - 1000, else the width by N - 2000; the window calls Control's UpdateOutput afterwards.
  virtual void PostSizeChange(TGraph* /*Control*/, int /*N*/) {}
  // The pause command: clears the pause flag and starts the 500 ms pause timer.
  virtual void StartPause() {}
  virtual bool IsPauseReady() const { return true; }

  // Loads picture Number from the standard library, else from the user library; false when
  // neither has it. A null Bitmap only asks.
  virtual bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) = 0;
};

}  // namespace zol

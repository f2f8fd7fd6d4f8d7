#pragma once

#include <QRect>
#include <QString>
#include <Qt>
#include <cstdint>

class QImage;
class QWidget;

namespace zol {

class TGraph;
class TBitmap;
class TBuiltinPictures;

// Everything an element may ask of the window that owns it: the element's whole view of the
// world besides its own properties and the signal table. The animation window implements it;
// tests use TFakeOwner (tests/elements/fakes.h), which answers every call with a harmless default
// and records what elements asked. Element code never sees the window class itself.
class TElementOwner {
 public:
  virtual ~TElementOwner() = default;

  // ---- Window state ----
  virtual bool IsDesignMode() const = 0;
  virtual bool IsSimRunning() const = 0;
  virtual int WindowBackColor() const = 0;  // COLORREF of the window background
  virtual bool IsSoundMuted() const = 0;    // the dialog's sound button is up
  // The size toggle of size buttons (output numbers above 1000) has enlarged the window.
  virtual bool IsWindowExpanded() const { return false; }
  // The step width the host passed at run start, in seconds of simulation time.
  virtual long double RunStepWidth() const = 0;

  // ---- Outputs ----
  // Writes Value to the signal-table entry an output reference addresses (OutputReferenceIndex:
  // 1..50 o1..o50, 101..300 e1..e200, other numbers below 100 o1). False, writing nothing, when
  // the reference has no target. Nothing outside the table can be written this way.
  virtual bool WriteOutputReference(long double Reference, long double Value) = 0;
  // Set while a control that writes an output may repaint the window at once; the window clears
  // it during the per-step output pass, radio groups while they switch their members.
  virtual bool IsRepaintFromOutput() const = 0;
  virtual void SetRepaintFromOutput(bool On) = 0;

  // ---- The element list, in drawing order ----
  virtual int ElementCount() const = 0;
  virtual TGraph* ElementAt(int Index) const = 0;        // 0-based; nullptr outside the list
  virtual int IndexOf(const TGraph* Element) const = 0;  // 0-based, -1 when not in the list

  // ---- Pictures ----
  // The built-in pictures (glyph sets, liquid patterns, lamps, the disabled hatch); they live as
  // long as the window.
  virtual const TBuiltinPictures& Pictures() const = 0;
  // Loads picture Number from the standard library, else from the user library; false when
  // neither has it. A null Bitmap only asks.
  virtual bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) = 0;
  // The window's picture as last painted (client size; null before the first paint), for the
  // print, clipboard and recording commands.
  virtual const QImage& WindowPicture() const = 0;

  // ---- Child widgets ----
  // The parent of the native controls elements place on the window (client coordinates); the
  // window deletes remaining children only after the elements are gone.
  virtual QWidget* ControlParent() const = 0;
  // A control whose element draws its whole look on the canvas itself carries this property
  // (true), so the window's picture does not render the control over it a second time.
  static constexpr const char* DrawnOnCanvas = "zolDrawnOnCanvas";
  // A mouse event on an element's control, in client coordinates, handed on to the window's own
  // mouse handling (selection and dragging in design mode).
  virtual void ForwardMouseDown(Qt::MouseButton Button, int X, int Y) = 0;
  virtual void ForwardMouseMove(int X, int Y) = 0;
  virtual void ForwardMouseUp(Qt::MouseButton Button, int X, int Y) = 0;

  // ---- Clock ----
  // Milliseconds of a steady clock (the tick counter animated elements step by).
  virtual std::int64_t TickCount() const = 0;

  // ---- Design-mode selection (the base mouse handling) ----
  // Set while one element has taken the current left-button press.
  virtual bool IsMouseTaken() const = 0;
  virtual void SetMouseTaken(bool Taken) = 0;
  virtual void DeselectAll() = 0;

  // ---- The configuration dialog's side; all of these do nothing while no dialog is open ----
  virtual bool ValidationPending() const = 0;  // a rejected grid value is waiting to be mended
  virtual bool LayoutLocked() const = 0;       // "Elemente verriegeln" is down
  // Makes Row the element grid's current row without the grid's own selection logic.
  virtual void SelectElementRow(int Row) = 0;
  // Shows the element's values in the property grid again (after a drag).
  virtual void ShowElementInGrids(TGraph* Element) = 0;

  // ---- Window commands ----
  // Repaints the whole window at once.
  virtual void RepaintWindow() = 0;
  // The size toggle: N <= 2000 changes the height by N - 1000, else the width by N - 2000; the
  // window calls Control's UpdateOutput afterwards.
  virtual void PostSizeChange(TGraph* Control, int N) = 0;
  // The pause command: clears the pause flag and starts the 500 ms pause timer.
  virtual void StartPause() = 0;
  virtual bool IsPauseReady() const = 0;
  // Sends a command event (ZOL_HOST_EVENT_COMMAND_1..5) to the host's main window, or posts
  // ZOL_HOST_EVENT_QUIT; false when there is no host window.
  virtual bool SendHostCommand(int EventType) = 0;
  // The window's "Hilfe" command.
  virtual void ShowHelp() = 0;
  // Shows the window and brings it to the front when its option "activate by key" is set.
  virtual void ActivateByKey() = 0;
};

}  // namespace zol

#pragma once

#include <QImage>
#include <memory>

#include "elements/owner.h"
#include "platform/bmplibrary.h"
#include "runtime/blockstate.h"
#include "runtime/counters.h"

class QWindow;

namespace zol {

class TAnimationWindow;
class TDesignHost;

// One block: its whole run-time state (TBlockState), its animation window and the step that
// connects them. Created hidden; the plug-in or the stand-alone start shows it.
class TForm1 : public TBlockState, public TElementOwner {
 public:
  // Client size of a new window: the outer 273 x 238 of a frame with 4-pixel borders and a
  // 19-pixel caption.
  static constexpr int DefaultClientWidth = 265;
  static constexpr int DefaultClientHeight = 211;

  TForm1();
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // ---- The window ----
  QWidget* Window() const;
  bool IsWindowVisible() const;
  bool IsWindowMinimized() const;
  void ShowWindow();  // shows it as it is (visible and in front)
  void ShowNormal();  // shows it restored from minimized or maximized
  void Minimize();
  void HideWindow();
  // Top of the z-order without moving, sizing or activating.
  void RaiseToTop();
  // Moves the window's top-left corner to the screen position (X, Y), keeping its size.
  void MoveWindow(int X, int Y);
  // The window that owns this one (stays in front of it, minimizes with it); nullptr for none.
  void SetOwnerWindow(QWindow* Owner);
  // Schedules a paint through the platform (the next event-loop round).
  void Invalidate();

  // Paints the whole window now, if it is visible and not minimized: the off-screen bitmap is
  // redrawn and copied to the screen. Counts the paints it made (RepaintCount).
  void Repaint();
  int RepaintCount() const { return Repaints; }
  // Redraws the off-screen bitmap at the window's client size whether or not the window is
  // shown (headless rendering), and returns it.
  const QImage& RenderOffscreen();
  const QImage& OffscreenBitmap() const { return Bitmap; }

  // ---- Element passes, in list order ----
  void UpdateInputs(long double T);  // every element's UpdateInput
  void UpdateOutputs();              // every element's UpdateOutput
  void Init();                       // every element's ResetData

  // ---- Cycle counters i51..i53 ----
  void AdvanceCounters();
  void ResetCounters();

  // ---- The host's run: arrays are packed 10-byte extended values ----
  void SimulateDLL(long double T, const void* Inputs, void* Outputs);
  void InitSimulationDLL2(long double NewStepWidth, const void* Inputs, void* Outputs);
  void EndSimulationDLL2();

  // Writes Value to the entry addressed by an output reference (OutputReferenceIndex).
  // Returns false, writing nothing, when the reference has no target.
  bool WriteOutputReference(long double Reference, long double Value);

  // The configuration dialog while it exists (plug-in) or for the whole run (stand-alone);
  // not owned.
  TDesignHost* ConfigDialog = nullptr;

  // Set while an element has taken the current left-button press.
  bool MouseTaken = false;

  // ---- What the elements ask of their window ----
  bool IsDesignMode() const override { return DesignMode; }
  bool IsSimRunning() const override { return SimRunning; }
  int WindowBackColor() const override { return BackColor; }
  bool IsMouseTaken() const override { return MouseTaken; }
  void SetMouseTaken(bool Taken) override { MouseTaken = Taken; }
  void DeselectAll() override;
  int IndexOf(const TGraph* Element) const override;
  bool ValidationPending() const override;
  bool LayoutLocked() const override;
  void SelectElementRow(int Row) override;
  void ShowElementInGrids(TGraph* Element) override;
  void RepaintWindow() override { Repaint(); }
  bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) override;

 private:
  friend class TAnimationWindow;
  void PaintOffscreen();  // the paint itself: bitmap sized to the client, background, CW/CH

  std::unique_ptr<TAnimationWindow> Form;
  QImage Bitmap;  // off-screen bitmap every paint draws into
  int Repaints = 0;
  bool BitmapFresh = false;  // Repaint just drew the bitmap; the widget only copies it
  TCycleCounters Counters;
  // The window's own pair of bitmap libraries, bound when it is created (the standard library
  // first, then the user's); a missing one stays unloaded and finds nothing.
  TBitmapLibrary StandardLibrary;
  TBitmapLibrary UserLibrary;
};

}  // namespace zol

#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <memory>
#include <vector>

#include "elements/owner.h"
#include "elements/pictures.h"
#include "platform/bmplibrary.h"
#include "runtime/blockstate.h"
#include "runtime/counters.h"

class QMenu;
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
  // The client area below the menu bar: elements draw here, mouse positions are relative to it,
  // and window controls of elements are its children.
  QWidget* ClientArea() const;
  QSize ClientSize() const;
  bool IsWindowVisible() const;
  bool IsWindowMinimized() const;
  void ShowWindow();  // shows it as it is (visible and in front)
  void ShowNormal();  // shows it restored from minimized or maximized
  // Minimizes on the program's own behalf (a host's command); only the user's minimize command
  // is refused in design mode.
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

  // ---- Border and placement as the files store them (windowplacement.cpp) ----
  // 0 none, 1 single (fixed size, no maximize box), 2 sizeable; sets BorderStyle. Any other
  // value leaves the window and BorderStyle as they are.
  void SetBorderStyle(int Style);
  // Outer geometry in screen pixels, frame included.
  QRect OuterGeometry() const;
  // Sizes the window to an outer Width x Height, frame included (at least one client pixel).
  void SetOuterSize(int Width, int Height);
  // Sizes the window so that its client area (below a shown menu) is Width x Height.
  void SetClientSize(int Width, int Height);
  // The stand-alone program's main window has no close box whatever its border style; true by
  // default.
  void SetCloseBoxAllowed(bool Allowed);
  // 0 normal, 1 minimized, 2 maximized. Setting 0 or another value leaves the window as it is.
  int WindowStateCode() const;
  void SetWindowStateCode(int State);
  // Moves the window the least distance that puts its whole frame on the available area of the
  // screen it is on, once its final size is known: a configuration that enlarges a window placed
  // at the right edge would otherwise hang over it.
  void KeepOnScreen();
  // What a block read from the host file does at once: centred on its screen (CenterWindow),
  // maximized (AlwaysMaximized), then shown or hidden by VisibleBeforeRun.
  void ApplyStartPlacement();

  // Paints the whole window now, if it is visible and not minimized: the off-screen bitmap is
  // redrawn and copied to the screen, then bitmap sequences are captured and the I/O window's
  // outputs refreshed. Counts the paints it made (RepaintCount).
  void Repaint();
  int RepaintCount() const { return Repaints; }
  // Redraws the off-screen bitmap at the window's client size whether or not the window is
  // shown (headless rendering), and returns it.
  const QImage& RenderOffscreen();
  const QImage& OffscreenBitmap() const { return Bitmap; }

  // ---- Element passes, in list order ----
  void UpdateInputs(long double T);  // every element's UpdateInput
  void UpdateOutputs();              // every element's UpdateOutput
  // UpdateOutputs for a caller that repaints the whole window afterwards: controls writing an
  // output in this pass do not repaint one by one.
  void UpdateOutputsBeforeRepaint();
  void Init();  // every element's ResetData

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
  // A selection rectangle is being spanned from a press on empty space in design mode. BandRect
  // holds the start corner and the moving corner; Right = BandNotMoved until the mouse moves.
  bool BandActive = false;
  TRect BandRect;
  static constexpr int BandNotMoved = 99999;
  // Snapping a drag to the design grid: where the press was and where the taken element's
  // position was then.
  static constexpr int DesignGridStep = 25;
  bool DragAnchored = false;
  int DragAxes = 0;  // bit 0: x snaps, bit 1: y snaps
  QPoint DragPress;
  QPoint DragAnchor;

  // ---- Window events (the platform calls them; tests may too) ----
  // Client size changed: CW/CH, UpdateOutputs, paint, the dialog's size fields.
  void FormResize();
  // o(ActiveSignalOutput) := 5 on activation, 0 on deactivation, when ActiveSignal is set.
  void FormActivate();
  void FormDeactivate();
  // The user minimized the window: refused with a beep in design mode. True when refused.
  bool RefuseMinimize();

  // ---- Mouse and keys, in client coordinates and virtual-key numbers ----
  void FormMouseDown(Qt::MouseButton Button, int X, int Y);
  void FormMouseMove(int X, int Y);
  void FormMouseUp(Qt::MouseButton Button, int X, int Y);
  void FormKeyDown(int Key);
  void FormKeyUp(int Key);

  // ---- Size toggle (window message 2049) ----
  // Posts message 2049 with WParam N for Control (an operator control of this window): N <= 2000
  // toggles the height by N - 1000, else the width by N - 2000.
  void PostSizeChange(TGraph* Control, int N) override;
  // The handler: grows or shrinks the client, inverts WindowExpanded, then UpdateOutput of the
  // control that asked (when it is still in the list).
  void HandleSizeMessage(int N);

  // ---- Pause timer (500 ms) ----
  bool PauseReady = false;     // set when the pause started by StartPause has run out
  void StartPause() override;  // clears PauseReady and starts the timer
  bool IsPauseReady() const override { return PauseReady; }
  void PauseTimerTimer();

  // ---- Menus ----
  // The main menu's single entry "Hilfe" (hidden until shown; the dialog follows HelpMenu).
  void SetHelpMenuVisible(bool Visible);
  bool HelpMenuVisible() const;
  // Opens the help setting (the dialog's help-file field in design mode, else HelpFile).
  void Hilfe1Click();
  // The popup menu of design mode and its entries.
  QMenu* PopupMenu() const;
  void Konfigurierungsdialog1Click();
  void Elementfenster1Click();
  void IOKontrollfenster1Click();
  void Alleanzeigen1Click();

  // ---- What the elements ask of their window (TElementOwner) ----
  bool IsDesignMode() const override { return DesignMode; }
  bool IsWindowExpanded() const override { return WindowExpanded; }
  bool IsSimRunning() const override { return SimRunning; }
  int WindowBackColor() const override { return BackColor; }
  bool IsSoundMuted() const override { return SoundMuted; }
  long double RunStepWidth() const override { return StepWidth; }
  bool IsRepaintFromOutput() const override { return RepaintFromOutput; }
  void SetRepaintFromOutput(bool On) override { RepaintFromOutput = On; }
  int ElementCount() const override { return static_cast<int>(Elements.size()); }
  TGraph* ElementAt(int Index) const override;
  int IndexOf(const TGraph* Element) const override;
  const TBuiltinPictures& Pictures() const override { return BuiltinPictures; }
  bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) override;
  const QImage& WindowPicture() const override { return Bitmap; }
  QWidget* ControlParent() const override { return ClientArea(); }
  void ForwardMouseDown(Qt::MouseButton Button, int X, int Y) override { FormMouseDown(Button, X, Y); }
  void ForwardMouseMove(int X, int Y) override { FormMouseMove(X, Y); }
  void ForwardMouseUp(Qt::MouseButton Button, int X, int Y) override { FormMouseUp(Button, X, Y); }
  std::int64_t TickCount() const override;
  bool IsMouseTaken() const override { return MouseTaken; }
  void SetMouseTaken(bool Taken) override { MouseTaken = Taken; }
  void DeselectAll() override;
  bool ValidationPending() const override;
  bool LayoutLocked() const override;
  void SelectElementRow(int Row) override;
  void ShowElementInGrids(TGraph* Element) override;
  void RepaintWindow() override { Repaint(); }
  bool SendHostCommand(int EventType) override;
  void ShowHelp() override { Hilfe1Click(); }
  void ActivateByKey() override;

  // ---- Pictures the window holds for its elements ----
  // The window's bitmap libraries, for the "Bitmap Library" viewer.
  const TBitmapLibrary& StandardBitmapLibrary() const { return StandardLibrary; }
  const TBitmapLibrary& UserBitmapLibrary() const { return UserLibrary; }

 private:
  friend class TAnimationWindow;
  friend class TClientArea;
  // The paint into the off-screen bitmap: sized to the client, background, CW/CH, elements,
  // design grid, colour depth, and the band while one is drawn.
  void PaintOffscreen();
  void DrawDesignGrid(TCanvas& Canvas, int Width, int Height);
  // After the picture reached the screen: bitmap-sequence capture and the I/O window.
  void AfterPaint();
  void CaptureBitmapSequences();
  // XORs the band's focus rectangle onto the bitmap and the screen (twice erases it).
  void ToggleBand();
  void FinishBand();
  // Moves the dialog's current row with the suppress flag set (the selection stays as it is).
  void MoveRowSuppressed(int Row);
  // Moves the dialog's current row with the grid's selection logic.
  void MoveRowWithSelection(int Row);
  void WriteOutput(int Output, long double Value);  // o(Output) for 1..50, else nothing

  std::unique_ptr<TAnimationWindow> Form;
  QImage Bitmap;  // off-screen bitmap every paint draws into
  int Repaints = 0;
  bool BitmapFresh = false;         // Repaint just drew the bitmap; the widget only copies it
  bool BandDrawn = false;           // the band's focus rectangle is on the bitmap
  bool OwnMinimize = false;         // Minimize() is changing the state, not the user
  TGraph* SizeRequester = nullptr;  // the control that posted the last size message; not owned
  bool CloseBoxAllowed = true;      // SetCloseBoxAllowed
  QSize HandledClientSize;          // the client size FormResize last reacted to
  QString CaptionBeforeKey;         // caption shown before "Tastencode: " when no dialog is open
  TCycleCounters Counters;
  // The window's own pair of bitmap libraries, bound when it is created (the standard library
  // first, then the user's); a missing one stays unloaded and finds nothing.
  TBitmapLibrary StandardLibrary;
  TBitmapLibrary UserLibrary;
  TBuiltinPictures BuiltinPictures;
  // Library pictures elements could not find, each told the user once (TellMissingPicture).
  QStringList ToldMissingPictures;
  void TellMissingPicture(const QString& Text);
};

}  // namespace zol

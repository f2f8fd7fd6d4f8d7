#pragma once

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "editor/arrange.h"
#include "editor/desktopsettings.h"
#include "persist/blocksettings.h"
#include "runtime/blockoptions.h"
#include "runtime/designhost.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QWindow;

namespace zol {

class ECheckError;
class TConfigSnapshot;
class TEditHistory;
class TElementForm;
class TElementListPage;
class TForm1;
class TIntegerSpinEdit;
class TProblemsView;
class TRealEdit;
class TZOLBMPLibDialog;
class TZOLIOForm;

// The dialog's private message 2048 (0x800): after a rejected property value it moves the grids to
// the failing cell once the message box is gone.
inline constexpr QEvent::Type Msg2048 = static_cast<QEvent::Type>(2048);

class TMsg2048Event : public QEvent {
 public:
  TMsg2048Event(int ElementRow, int PropertyRow) : QEvent(Msg2048), ElementRow(ElementRow), PropertyRow(PropertyRow) {}
  const int ElementRow;
  const int PropertyRow;
};

// The configuration dialog "ZOL-Konfigurierung": edits one block (its inputs and outputs, the
// window's look and behaviour, the cycle counters, constants, external I/Os and, on its tab
// "Grafik- und Bedienelemente", the elements). While it exists the animation window talks to it
// as its TDesignHost.
//
// Fields marked live in the tables write to the block at once; the others are kept in the
// dialog's working copy of the block's options and reach the block when the dialog is accepted
// in the plug-in. Cancel puts the configuration back as it was when the dialog opened (from the
// dialog's temporary file). In the stand-alone program the dialog stays open for the whole run,
// has no Cancel, and its OK ends the program.
class TForm2 : public QDialog, public TDesignHost {
  Q_OBJECT

 public:
  enum class TMode {
    PlugIn,      // opened modally by the host for one block
    StandAlone,  // the editor program's main dialog, beside its window
  };

  // The move buttons' directions, numbered as the move timer counts them.
  enum TMoveDirection : int { MoveUp = 1, MoveRight = 2, MoveDown = 3, MoveLeft = 4 };

  // Creates the dialog for Block (which must outlive it) and records it as the block's
  // configuration dialog: every control filled from the block, the dialog placed at the bottom
  // left and the window moved to the top right of the screen, the configuration kept in the
  // temporary file, the registry settings applied. Not shown yet.
  TForm2(TForm1& Block, TMode Mode);
  ~TForm2() override;

  TMode Mode() const { return DialogMode; }
  // The window the window manager is given as its owner on accept (the host's main window).
  void SetManagerOwner(std::uintptr_t Window) { ManagerOwner = Window; }

  // ---- The commands ----
  // Takes over the current element's values, recomputes the outputs, repaints the window,
  // refreshes the I/O window; the data count as changed since the last save.
  void Preview();
  // "OK". Plug-in: takes over the fields and closes with Accepted; false (dialog open) when a
  // value is rejected. Stand-alone: ends the program, after asking when the data are not saved;
  // false when the user keeps it running.
  bool AcceptDialog();
  // "Abbrechen": the configuration as it was when the dialog opened, the window back in its
  // place; closes with Rejected.
  void CancelDialog();
  // "ZOL-Datei öffnen" and "ZOL-Datei speichern" with a file chosen already. Open replaces the
  // configuration only when the whole file loads; save writes the dialog's values and the
  // elements. Both report failures in a message box and return false.
  bool OpenConfigurationFile(const QString& FileName);
  bool SaveConfigurationFile(const QString& FileName);
  // The text "ZOL-Datei speichern" writes for the configuration as it is now.
  QByteArray ConfigurationFileText();
  // The tool bar's file choosers (non-blocking dialogs; the choice runs the commands above).
  void ChooseFileToOpen();
  void ChooseFileToSave();
  // "&Farbe...": the chosen colour becomes the window's background at once.
  void ChooseBackColor();
  void ApplyBackColor(TColorRef Color);
  // "..." of the help file: the chosen name goes into "Hilfe-Datei:".
  void ChooseHelpFile();
  // "Info über ZOL", "Hilfe" ("ZOL.HLP" in the program folder) and "Bitmap Library Viewer".
  void ShowAbout();
  void ShowHelp();
  void ShowBitmapLibrary();
  // Moves every selected, movable element one pixel (ten with Shift) in Direction, then
  // previews.
  void MoveSelection(int Direction);
  // A tick of the move timer: faster by 100 ms down to 100 ms, and one more move while the
  // pointer is still over the pressed button.
  void MoveTimerTimer();

  // A rejected property value: the message (one box at a time, and none while the last one's
  // message 2048 is still on its way), then message 2048 to itself.
  void ReportValidationError(const ECheckError& Error);
  // The tab "Grafik- und Bedienelemente" in front.
  void ShowElementPage();
  // "I/O-Fenster ein-/ausblenden".
  void SetIOWindowVisible(bool Visible);

  // ---- Undo, redo, align ----
  // "Rückgängig" (Ctrl+Z) and "Wiederholen" (Ctrl+Y, Ctrl+Shift+Z): a value still being typed
  // counts as a change first. False when there was no step.
  bool Undo();
  bool Redo();
  // Lines up the selected elements; the status bar says how many could not be moved.
  void Arrange(TArrangement How);
  // Takes every change since the last one as one undo step (Source: the settings field behind
  // it, whose keystrokes merge).
  void RecordChange(const void* Source = nullptr);
  TEditHistory* History() const { return EditHistory; }
  // The status bar's first panel: what the last command has to say.
  QString MessageText() const;

  // ---- State ----
  // The configuration is as it was last saved or opened (undo back to that point counts).
  bool IsSaved() const;
  // The working copy as the controls show it now (the counter increments unchecked).
  TBlockOptions CurrentOptions();
  QString TemporaryFileName() const;
  // Where "Eintrag kopieren" keeps elements: the temporary folder's "ZOL.TMP".
  QString ClipboardFileName() const { return ClipboardFile; }
  const TEditorDesktop& Desktop() const { return DesktopSettings; }
  TElementListPage* ElementPage() const { return ElementTab; }
  TZOLBMPLibDialog* BitmapLibraryDialog() const { return BitmapLibrary; }
  TElementForm* Palette() const { return ElementForm; }
  TZOLIOForm* IOWindow() const { return IOForm; }
  TProblemsView* ProblemsView() const { return Problems; }
  QTimer* MoveTimer() const { return MoveRepeat; }
  int MoveTimerDirection() const { return MoveRepeatDirection; }

  // ---- TDesignHost ----
  QWidget* DialogWidget() override { return this; }
  int CurrentElementRow() const override;
  QString CurrentRowKeyword() const override;
  void SetSuppressFlag(bool Suppress) override;
  void MoveCurrentRow(int Row) override;
  void ShowElementRow(int Row) override;
  bool LayoutLocked() const override;
  bool HasPendingValidationError() const override;
  QString TitleFieldText() const override;
  QString HelpFileFieldText() const override;
  void SetStatusText(const QString& Text) override;
  void SetSizeFields(int Width, int Height) override;
  void ShowOutputs() override;
  void DesignGestureEnded() override;
  bool SnapToGrid() const override;
  void ShowConfigDialog() override;
  void ShowPalette() override;
  void ShowIOWindow() override;

 public slots:
  void reject() override;

 protected:
  bool event(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  // ---- Building (form2pages.cpp) ----
  void BuildToolBar();
  QWidget* BuildSignalsPage();
  QWidget* BuildWindowPage();
  QWidget* BuildCountersPage();
  QWidget* BuildConstantsPage();
  QWidget* BuildExternalPage();
  void ConnectLiveFields();

  // ---- Filling and taking over ----
  // Every control from the working copy and the window.
  void FillControls();
  void ShowInput(int Number);
  void ShowOutputName(int Number);
  // The OK fields of the controls into the working copy. With Checked, the counter increments
  // must compile: a rejected one gets the focus, its message is shown and nothing is taken.
  bool TakeControls(bool Checked);
  // Reads the current element back; a rejected value is reported and gives false.
  bool ReadBackCurrentElement();

  // ---- Life ----
  void PlaceWindows();
  // The top of the dialog when its bottom edge is 30 pixels above the bottom of the screen.
  int BottomPlacedTop() const;
  // The block's window to the top-right corner of the screen.
  void PlaceWindowTopRight();
  // Places both windows again by their frames once the desktop has framed them; Tries more
  // attempts, 20 ms apart, while the frames are not known.
  void CorrectDefaultPlaces(int Tries);
  void ApplyDesktop();
  void StoreDesktop();
  void ExemptWindowFromModality(bool Exempt);
  bool BlockAlive() const { return !BlockWindow.isNull(); }
  // ---- Undo ----
  void BuildEditActions(QToolBar* Bar);
  void StartHistory();
  // The settings as "ZOL-Datei speichern" writes them.
  TBlockSettings SettingsToSave();
  void ApplyRecordedSettings(const TBlockSettings& Settings);
  void AfterHistoryStep();

  TForm1& Block;
  const TMode DialogMode;
  QPointer<QWidget> BlockWindow;  // the block's window; null once a host destroyed the block
  TBlockOptions Options;          // the working copy
  std::unique_ptr<TConfigSnapshot> Snapshot;
  TEditorDesktop DesktopSettings;
  std::uintptr_t ManagerOwner = 0;
  QPoint WindowPosition;  // where the window was before the dialog moved it
  TColorRef WindowColor;  // the window colour when the dialog opened
  QPointer<QWidget> PreviouslyActive;
  QPointer<QWindow> WindowOwner;  // the window's owner before the dialog took it (plug-in)
  QString ClipboardFile;
  bool Finished = false;       // accepted or cancelled
  bool ClosingWindow = false;  // the stand-alone accept closes the window itself
  bool ErrorBoxShown = false;
  bool FailurePosted = false;  // message 2048 is on its way
  bool PlacedAtBottom = true;  // the dialog is at its default place, not at the registry's
  bool FirstShow = true;
  QPoint WindowPlacedAt;  // where the dialog put the window
  int InputNumber = 1;    // the input whose name and scaling are shown
  int OutputNumber = 1;   // the output whose name is shown

  // ---- Controls; all owned through the dialog's widget tree ----
  QTabWidget* Pages = nullptr;
  TElementListPage* ElementTab = nullptr;
  QWidget* CountersPage = nullptr;
  QStatusBar* Status = nullptr;
  QLabel* MessagePanel = nullptr;  // the first panel: what the last command has to say
  QLabel* StatusPanel = nullptr;   // the second panel: the mouse position
  QAction* AboutAction = nullptr;
  QAction* SaveAction = nullptr;
  QAction* OpenAction = nullptr;
  QAction* PreviewAction = nullptr;
  QAction* IOWindowAction = nullptr;
  QAction* SoundAction = nullptr;
  QAction* GridAction = nullptr;
  QAction* LockAction = nullptr;
  QAction* HelpAction = nullptr;
  QAction* BitmapLibraryAction = nullptr;
  QAction* OkAction = nullptr;
  QAction* CancelAction = nullptr;
  QAction* UndoAction = nullptr;
  QAction* RedoAction = nullptr;
  QAction* SnapAction = nullptr;
  QToolButton* AlignButton = nullptr;
  TEditHistory* EditHistory = nullptr;
  std::array<QToolButton*, 5> MoveButtons{};  // [1..4] by TMoveDirection
  QTimer* MoveRepeat = nullptr;
  int MoveRepeatDirection = 0;

  // "Blockein-/ausgänge"
  TIntegerSpinEdit* NumInputsEdit = nullptr;
  TIntegerSpinEdit* NumOutputsEdit = nullptr;
  TIntegerSpinEdit* InputNumberEdit = nullptr;
  QLineEdit* InputNameEdit = nullptr;
  TRealEdit* FactorEdit = nullptr;
  TRealEdit* OffsetEdit = nullptr;
  TRealEdit* MinValueEdit = nullptr;
  TRealEdit* MaxValueEdit = nullptr;
  TIntegerSpinEdit* OutputNumberEdit = nullptr;
  QLineEdit* OutputNameEdit = nullptr;

  // "Visualisierungsfenster"
  TIntegerSpinEdit* RefreshEveryEdit = nullptr;
  QLineEdit* HelpFileEdit = nullptr;
  QCheckBox* HelpMenuBox = nullptr;
  TIntegerSpinEdit* ClientWidthEdit = nullptr;
  TIntegerSpinEdit* ClientHeightEdit = nullptr;
  QComboBox* PixelFormatBox = nullptr;
  std::array<QRadioButton*, 3> BorderButtons{};  // by border style: 0 none, 1 single, 2 sizeable
  QLineEdit* TitleEdit = nullptr;
  // The option check boxes and number fields taken over on OK, with the option each one edits.
  std::vector<std::pair<QCheckBox*, bool TBlockOptions::*>> OptionBoxes;
  std::vector<std::pair<TIntegerSpinEdit*, int TBlockOptions::*>> OptionNumbers;

  // "Zähler", "Konstanten"
  std::array<TRealEdit*, CounterCount + 1> CounterLimitEdits{};  // [1..3]
  std::array<QLineEdit*, CounterCount + 1> CounterExprEdits{};   // [1..3]
  std::array<TRealEdit*, ConstantCount + 1> ConstantEdits{};     // [1..20]
  std::array<QLineEdit*, ConstantCount + 1> CommentEdits{};      // [1..20]

  TZOLBMPLibDialog* BitmapLibrary = nullptr;  // "Bitmap Library", a child window of the dialog
  TElementForm* ElementForm = nullptr;        // the element palette, a tool window of the dialog
  TZOLIOForm* IOForm = nullptr;               // the I/O control window, a tool window of the dialog
  TProblemsView* Problems = nullptr;          // "Probleme", a tool window of the dialog
};

}  // namespace zol

/*
 * Edits a block's configuration in a dialog with a tool bar and six tabs. Settings go into a
 * working copy, Options, which reaches the block on OK. Element edits, previews and arranging act
 * on the block at once. In stand-alone mode the dialog is the program's editor, and closing it
 * closes the block's window. In plug-in mode it is application-modal to the host, and Cancel
 * restores the block from a snapshot taken at construction. An undo history is fed through
 * RecordChange by the settings fields, the element page and design gestures. The dialog also owns
 * the palette, the I/O window and the bitmap library, and stores their places when it is accepted.
 */
#include "editor/form2.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>

#include "core/expr/expression.h"
#include "editor/bmplibdialog.h"
#include "editor/configfile.h"
#include "editor/edithistory.h"
#include "editor/elementform.h"
#include "editor/elementpage.h"
#include "editor/problemsview.h"
#include "editor/toolicons.h"
#include "editor/zolioform.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "platform/dialogs.h"
#include "platform/launchers.h"
#include "platform/paths.h"
#include "runtime/form1.h"
#include "support/auxdialogs.h"
#include "support/mvcomps.h"
#include "zolman/zolman.h"

namespace zol {
namespace {

// Lower bound for the first size: the constructor widens the laid-out size to at least this.
constexpr int DefaultWidth = 800;
constexpr int DefaultHeight = 520;
constexpr int ScreenBottomGap = 30;  // the dialog's bottom edge above the bottom of the screen

// Filters in the Windows form, with descriptions and patterns alternating between bars; FileDialog
// converts them for QFileDialog.
const char* const ZolFilter = "ZOL-Konfigurationsdateien (*.zol)|*.zol";
// The second pair, the HTML pages, is the one ChooseHelpFile preselects with index 1.
const char* const HelpFilter =
    "Windows-Hilfe-Dateien (*.hlp)|*.hlp|HTML-Dateien (*.htm; *.html)|*.htm;*.html|Compilierte HTML-Datei "
    "(*.chm)|*.chm|Texte-Dateien (*.txt)|*.txt";

// Brings a window to the front; platforms without a stacking order (offscreen) only complain.
void BringToFront(QWidget* Window) {
  // Worked out once, on the first call; the platform name does not change while the application
  // runs.
  static const bool HasStacking = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                  QGuiApplication::platformName() != QLatin1String("minimal");
  if (HasStacking) Window->raise();
  Window->activateWindow();
}

QScreen* ScreenOf(const QWidget* Widget) {
  // Falls back to the primary screen when the widget reports none, so callers can always read a
  // geometry.
  QScreen* Screen = Widget->screen();
  return Screen ? Screen : QGuiApplication::primaryScreen();
}

// A file dialog that frees itself when closed and runs Chosen with the file picked.
template <typename TChosen>
QFileDialog* FileDialog(QWidget* Parent, const QString& Caption, const QString& WindowsFilter, TChosen Chosen) {
  auto* Dialog = new QFileDialog(Parent, Caption);  // owned by Parent until it closes
  Dialog->setAttribute(Qt::WA_DeleteOnClose);
  Dialog->setNameFilters(ConvertWindowsFilter(WindowsFilter));
  // Parent is the connection's context: if Parent is destroyed first, the connection goes with it
  // and Chosen never runs.
  QObject::connect(Dialog, &QFileDialog::fileSelected, Parent, Chosen);
  return Dialog;
}

}  // namespace

// Builds every control, fills them, places the windows, takes the snapshot, reads the stored
// desktop and starts the history. ApplyDesktop and StartHistory use the actions from BuildToolBar
// and the palette and I/O window made here, so this order matters. In stand-alone mode the block's
// window is the parent; in plug-in mode the dialog has no parent and gets a transient parent
// further down.
TForm2::TForm2(TForm1& Owner, TMode Mode)
    : QDialog(Mode == TMode::StandAlone ? Owner.Window() : nullptr,
              // No close box: the dialog ends with its OK and Abbrechen buttons only.
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  (Mode == TMode::StandAlone ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0))),
      Block(Owner),
      DialogMode(Mode),
      BlockWindow(Owner.Window()),
      Options(Owner),
      WindowColor(Owner.BackColor),
      MoveRepeat(new QTimer(this)) {
  setObjectName(QStringLiteral("TForm2"));
  setWindowTitle(QStringLiteral("ZOL-Konfigurierung"));
  auto* Layout = new QVBoxLayout(this);  // owned by the dialog
  Layout->setContentsMargins(4, 0, 4, 0);
  BuildToolBar();
  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  ElementTab = new TElementListPage(Block, *this, Pages);
  ElementTab->setObjectName(QStringLiteral("ElementsPage"));
  Pages->addTab(BuildSignalsPage(), QStringLiteral("Blockein-/ausgänge"));
  Pages->addTab(BuildWindowPage(), QStringLiteral("Visualisierungsfenster"));
  Pages->addTab(ElementTab, QStringLiteral("Grafik- und Bedienelemente"));
  // Kept so that TakeControls can switch to this tab when a counter expression fails.
  CountersPage = BuildCountersPage();
  Pages->addTab(CountersPage, QStringLiteral("Zähler"));
  Pages->addTab(BuildConstantsPage(), QStringLiteral("Konstanten"));
  Pages->addTab(BuildExternalPage(), QStringLiteral("Externe I/Os"));
  Layout->addWidget(Pages, 1);
  Status = new QStatusBar(this);
  Status->setObjectName(QStringLiteral("StatusBar"));
  Status->setSizeGripEnabled(false);
  MessagePanel = new QLabel(Status);
  MessagePanel->setObjectName(QStringLiteral("MessagePanel"));
  MessagePanel->setMinimumWidth(120);
  StatusPanel = new QLabel(Status);
  StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
  Status->addWidget(MessagePanel);
  Status->addWidget(StatusPanel, 1);
  Layout->addWidget(Status);
  ConnectLiveFields();
  connect(MoveRepeat, &QTimer::timeout, this, &TForm2::MoveTimerTimer);

  // The windows the dialog owns: the I/O control window (hidden), the palette, the bitmap
  // library viewer.
  IOForm = new TZOLIOForm(Block.Variables, Block.InNames.data(), Block.OutNames.data(), this);
  IOForm->Preview = [this] { Preview(); };
  // Signals are blocked so that setting the check mark reports nothing back to the action's
  // listeners.
  IOForm->VisibilityChanged = [this](bool Visible) {
    IOWindowAction->blockSignals(true);
    IOWindowAction->setChecked(Visible);
    IOWindowAction->blockSignals(false);
  };
  ElementForm = new TElementForm(Block, this);
  ElementForm->ElementClicked = [this](int Number) { ElementTab->AddFromPalette(Number); };
  ElementForm->ShowDialog = [this] { ShowConfigDialog(); };
  ElementForm->DragEnded = [this] { ElementTab->StopScrolling(); };
  BitmapLibrary = new TZOLBMPLibDialog(this);
  BitmapLibrary->SetLibraries(&Block.StandardBitmapLibrary(), &Block.UserBitmapLibrary());
  Problems = new TProblemsView(Block, *this);  // owned by the dialog; adds its tool bar button

  // Filled before sizing, so the layout measures the controls with their contents.
  FillControls();
  // The dialog's minimum size, with the style's metrics, before it is placed by its size.
  ensurePolished();
  Layout->activate();
  // For example, a laid-out size of 700 by 560 becomes 800 by 560.
  resize(size().expandedTo(QSize(DefaultWidth, DefaultHeight)));
  // Records the block window's place before moving it; accept and cancel move the window back
  // there.
  PlaceWindows();

  // The configuration as it was before any edit: CancelDialog restores it, and both accept paths
  // remove it.
  Snapshot = std::make_unique<TConfigSnapshot>(ZolConfigurationText(BlockSettingsOf(Block), Block.Elements));
  const QString TemporaryFolder = QDir::tempPath();  // empty when the folder does not exist
  if (!TemporaryFolder.isEmpty()) ClipboardFile = QDir(TemporaryFolder).filePath(QStringLiteral("ZOL.TMP"));

  ClearCheckFailure();
  HideZOLManForm();
  // Runs after PlaceWindows, so a stored value replaces the computed place only where one exists.
  ApplyDesktop();
  // Runs last, so the field signals it connects see none of the filling done above.
  StartHistory();

  Block.ConfigDialog = this;
  if (DialogMode == TMode::StandAlone) {
    setWindowTitle(QStringLiteral("Zolvanta"));
    CancelAction->setVisible(false);
    OkAction->setToolTip(QStringLiteral("Schließen"));
    OkAction->setText(QStringLiteral("Schließen"));
    // Catches close requests for the block's window; see eventFilter.
    Block.Window()->installEventFilter(this);
  } else {
    // Modal to the host; the block's window stays usable beside it (ExemptWindowFromModality).
    setWindowModality(Qt::ApplicationModal);
    // The transient parent the block's window had before; ExemptWindowFromModality puts it back.
    if (QWindow* Handle = Block.Window()->windowHandle()) WindowOwner = Handle->transientParent();
    // Forces a native window, so that windowHandle() is not null on the next line.
    winId();
    windowHandle()->setTransientParent(WindowOwner);
  }
  // A host may destroy the block while the dialog runs: the dialog then closes without touching it.
  connect(Block.Window(), &QObject::destroyed, this, [this] {
    // Set first, so that Preview, RecordChange and the accept and cancel paths stop before they
    // touch the block.
    Finished = true;
    QDialog::done(Rejected);
  });
}

TForm2::~TForm2() {
  // A cell editor still open hands its text over when the dialog goes: nothing may react then.
  Finished = true;
  ElementTab->ElementGrid()->blockSignals(true);
  ElementTab->PropertyGrid()->blockSignals(true);
  // Everything in this branch belongs to the block and is undone only while the block still
  // exists; ConfigDialog is cleared only if it still points here.
  if (BlockAlive()) {
    if (Block.ConfigDialog == this) Block.ConfigDialog = nullptr;
    Block.Window()->removeEventFilter(this);
    ExemptWindowFromModality(false);
  }
  // Pairs with HideZOLManForm in the constructor.
  ShowZOLManForm();
  // Gives activation back to the window that was active when PlaceWindows ran.
  if (PreviouslyActive) PreviouslyActive->activateWindow();
}

// ---- Placement and the registry ----

int TForm2::BottomPlacedTop() const {
  const QRect Screen = ScreenOf(Block.Window())->geometry();
  // Example: a screen with top 0 and height 1080 and a frame 560 high gives 1080 - 30 - 560 = 490.
  // A frame taller than the screen is clamped to the screen's top.
  return std::max(Screen.top(), Screen.top() + Screen.height() - ScreenBottomGap - frameGeometry().height());
}

void TForm2::PlaceWindowTopRight() {
  const QRect Screen = ScreenOf(Block.Window())->geometry();
  // Aligns the window's outer right edge with the screen's right edge; a 1920-wide screen and a
  // 400-wide frame give x = 1520.
  Block.MoveWindow(Screen.left() + Screen.width() - Block.OuterGeometry().width(), Screen.top());
  // Remembered so that CorrectDefaultPlaces can tell whether the window was moved since.
  WindowPlacedAt = Block.Window()->pos();
}

// Tries again every 20 ms, Tries times, until both windows have frames. Then it corrects the
// places anyway, so on a platform without frames it still ends. showEvent passes 25, about half a
// second.
void TForm2::CorrectDefaultPlaces(int Tries) {
  if (!BlockAlive() || !isVisible()) return;
  const QWidget* Window = Block.Window();
  const bool Framed = frameGeometry() != geometry() && Window->frameGeometry() != Window->geometry();
  if (!Framed && Tries > 0) {
    QTimer::singleShot(20, this, [this, Tries] { CorrectDefaultPlaces(Tries - 1); });
    return;
  }
  // Only when the top still came from BottomPlacedTop and not from stored values; the flag is
  // cleared, so this happens at most once.
  if (PlacedAtBottom) move(x(), BottomPlacedTop());
  PlacedAtBottom = false;
  // Unless someone moved the window meanwhile.
  if (Window->pos() == WindowPlacedAt) PlaceWindowTopRight();
}

void TForm2::PlaceWindows() {
  // The dialog starts at the left of the block window's screen, near its bottom.
  move(ScreenOf(Block.Window())->geometry().left(), BottomPlacedTop());
  WindowPosition = Block.Window()->pos();
  PlaceWindowTopRight();
  // WindowColor is the colour CancelDialog gives back to the block.
  PreviouslyActive = QApplication::activeWindow();
  WindowColor = Block.BackColor;
}

void TForm2::ApplyDesktop() {
  // NoValue marks an entry that was never stored; each coordinate and size is replaced on its own.
  DesktopSettings = ReadEditorDesktop();
  const TEditorDesktop& D = DesktopSettings;
  constexpr int None = TEditorDesktop::NoValue;
  QPoint Position = pos();
  if (D.LastLeftDlg != None) Position.setX(D.LastLeftDlg);
  if (D.LastTopDlg != None) Position.setY(D.LastTopDlg);
  // A place on no screen any more (a screen was removed) would hide the dialog.
  if (QGuiApplication::screenAt(Position + QPoint(20, 20))) {
    move(Position);
    // True when only the computed top is used, so CorrectDefaultPlaces redoes it once the real
    // frame height is known.
    PlacedAtBottom = D.LastTopDlg == None;
  }
  QSize Size = size();
  // Sizes of zero or less are ignored.
  if (D.LastWidthDlg != None && D.LastWidthDlg > 0) Size.setWidth(D.LastWidthDlg);
  if (D.LastHeightDlg != None && D.LastHeightDlg > 0) Size.setHeight(D.LastHeightDlg);
  resize(Size);
  QPoint PalettePlace = ElementForm->pos();
  if (D.LastLeftElForm != None) PalettePlace.setX(D.LastLeftElForm);
  if (D.LastTopElForm != None) PalettePlace.setY(D.LastTopElForm);
  if (QGuiApplication::screenAt(PalettePlace + QPoint(20, 20))) ElementForm->move(PalettePlace);
  ElementForm->SetActivePage(D.LastActiveElPage);
  QPoint IOPlace = IOForm->pos();
  if (D.LastLeftIOForm != None) IOPlace.setX(D.LastLeftIOForm);
  if (D.LastTopIOForm != None) IOPlace.setY(D.LastTopIOForm);
  if (QGuiApplication::screenAt(IOPlace + QPoint(20, 20))) IOForm->move(IOPlace);
  if (D.LastHeightIOForm != None && D.LastHeightIOForm > 0) IOForm->resize(IOForm->width(), D.LastHeightIOForm);
  // Only the stored state 1 counts as shown; showEvent opens the I/O window when this is checked.
  IOWindowAction->setChecked(D.LastStateIOForm == 1);
  LockAction->setChecked(D.Locked);
  SoundAction->setChecked(D.Sound);
  // SoundMuted is the opposite of the Sound setting.
  Block.SoundMuted = !D.Sound;
  GridAction->blockSignals(true);  // no preview while the dialog is being made
  GridAction->setChecked(D.Grid);
  GridAction->blockSignals(false);
  Block.ShowGrid = D.Grid;
  SnapAction->setChecked(D.Snap);
}

void TForm2::StoreDesktop() {
  // AcceptDialog calls this in both modes; CancelDialog stores nothing.
  TEditorDesktop& D = DesktopSettings;
  D.LastLeftDlg = pos().x();
  D.LastTopDlg = pos().y();
  D.LastWidthDlg = width();
  D.LastHeightDlg = height();
  D.LastLeftElForm = ElementForm->pos().x();
  D.LastTopElForm = ElementForm->pos().y();
  D.LastActiveElPage = ElementForm->ActivePage();
  D.LastLeftIOForm = IOForm->pos().x();
  D.LastTopIOForm = IOForm->pos().y();
  D.LastHeightIOForm = IOForm->height();
  D.LastStateIOForm = IOWindowAction->isChecked() ? 1 : 0;  // the dialog may be hidden already
  D.Locked = LockAction->isChecked();
  D.Sound = SoundAction->isChecked();
  D.Grid = GridAction->isChecked();
  // SnapToGrid returns false while SnapAction does not exist.
  D.Snap = SnapToGrid();
  WriteEditorDesktop(D);
}

void TForm2::ExemptWindowFromModality(bool Exempt) {
  if (DialogMode != TMode::PlugIn) return;
  QWindow* Window = Block.Window()->windowHandle();
  if (!Window) return;
  // A modal dialog blocks every window but those it is an ancestor of: while it is shown the
  // block's window is made its transient child, so that it stays usable beside it.
  if (Exempt && windowHandle()) {
    Window->setTransientParent(windowHandle());
  } else if (Window->transientParent() == windowHandle()) {
    Window->setTransientParent(WindowOwner);
  }
}

void TForm2::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  ExemptWindowFromModality(true);
  // The palette stands beside the dialog; the I/O window as it was left.
  if (!ElementForm->isVisible()) {
    // The default place is used only on the first show and only when no place was stored: 8 pixels
    // right of the dialog's frame, at its top.
    if (FirstShow && DesktopSettings.LastLeftElForm == TEditorDesktop::NoValue) {
      ElementForm->move(frameGeometry().right() + 8, frameGeometry().top());
    }
    ElementForm->show();
  }
  if (IOWindowAction->isChecked()) IOForm->show();
  // Window frames are known only once the desktop has framed the windows: the places made by
  // size are made again then (waiting at most half a second for the frames).
  if (FirstShow) {
    FirstShow = false;
    QTimer::singleShot(0, this, [this] { CorrectDefaultPlaces(25); });
  }
}

void TForm2::hideEvent(QHideEvent* Event) {
  QDialog::hideEvent(Event);
  // The tool windows go with the dialog; the I/O window's state is kept for the registry.
  const bool IOShown = IOForm->isVisible();
  ElementForm->hide();
  IOForm->hide();
  IOWindowAction->setChecked(IOShown);
  if (BlockAlive()) ExemptWindowFromModality(false);
}

// ---- Events ----

bool TForm2::event(QEvent* Event) {
  // Posted by ReportValidationError, so this runs after the message box has closed and the failing
  // edit has returned. Clearing FailurePosted lets the next failure be reported.
  if (Event->type() == Msg2048) {
    const auto* Failure = static_cast<TMsg2048Event*>(Event);
    FailurePosted = false;
    Pages->setCurrentWidget(ElementTab);
    ElementTab->ShowFailure(Failure->ElementRow, Failure->PropertyRow);
    return true;
  }
  // Leaving the dialog previews the edits. This is skipped while an error box is up, because the
  // box itself deactivates the dialog and would read back the same failing value again.
  if (Event->type() == QEvent::WindowDeactivate && isVisible() && !Finished && !ErrorBoxShown) Preview();
  return QDialog::event(Event);
}

bool TForm2::eventFilter(QObject* Watched, QEvent* Event) {
  // The stand-alone window has no close box; a close request from elsewhere (a shortcut of the
  // desktop) runs the accept, which asks about unsaved data, once the request is done.
  if (Watched == BlockWindow && Event->type() == QEvent::Close && !ClosingWindow) {
    // ClosingWindow is set only by AcceptDialog, just before it closes the window itself, so that
    // close passes.
    Event->ignore();
    QTimer::singleShot(0, this, [this] { AcceptDialog(); });
    return true;
  }
  return QDialog::eventFilter(Watched, Event);
}

void TForm2::closeEvent(QCloseEvent* Event) {
  // There is no working close box: the stand-alone dialog accepts instead, the plug-in's stays.
  Event->ignore();
  if (DialogMode == TMode::StandAlone && !Finished) QTimer::singleShot(0, this, [this] { AcceptDialog(); });
}

void TForm2::reject() {
  // Escape: as a request to close the dialog.
  if (!BlockAlive()) return QDialog::reject();
  if (DialogMode == TMode::StandAlone && !Finished) AcceptDialog();
}

// ---- Commands ----

bool TForm2::ReadBackCurrentElement() {
  // A check failure is reported and turned into false, so callers only test the result.
  try {
    ElementTab->ReadBackCurrentElement();
    return true;
  } catch (const ECheckError& Error) {
    ReportValidationError(Error);
    return false;
  }
}

void TForm2::ReportValidationError(const ECheckError& Error) {
  // A commit of the cell and the row change that caused it may both find the same value.
  if (ErrorBoxShown || FailurePosted) return;
  // MessageBox runs its own event loop; the flag stops Preview on deactivation from reporting
  // again meanwhile.
  ErrorBoxShown = true;
  MessageBox(Error.Message(), QString(), MB_OK, this);
  ErrorBoxShown = false;
  // Stays set until the posted event is handled, so one failure gives one box even when two paths
  // find it.
  FailurePosted = true;
  // Posted, not called, so that the jump to the failing cell happens after the current editing
  // call has returned.
  QCoreApplication::postEvent(this, new TMsg2048Event(Error.ElementRow(), Error.PropertyRow()));
}

void TForm2::ShowElementPage() { Pages->setCurrentWidget(ElementTab); }

void TForm2::SetIOWindowVisible(bool Visible) {
  if (Visible) {
    // Inputs and outputs are refreshed before the window appears.
    IOForm->ShowInputs();
    IOForm->ShowOutputs();
    IOForm->show();
    BringToFront(IOForm);
  } else {
    IOForm->hide();
  }
}

void TForm2::Preview() {
  if (!BlockAlive() || Finished) return;
  // A failing element stops everything: nothing is repainted or recorded.
  if (!ReadBackCurrentElement()) return;
  Block.UpdateOutputsBeforeRepaint();
  Block.Repaint();
  ShowOutputs();
  Problems->Refresh();
  // The title field is shown on the block's window live, before any OK.
  Block.Window()->setWindowTitle(TitleEdit->text());
  // Recorded last, so that the step holds the state that was just previewed.
  RecordChange();
}

// With Checked, every counter expression is checked first. The first failure shows a message and
// returns false before any option is written, so Options is unchanged. Counters and constants use
// indices 1 to the count; slot 0 is not read here.
bool TForm2::TakeControls(bool Checked) {
  if (Checked) {
    for (int K = 1; K <= CounterCount; ++K) {
      QLineEdit* Edit = CounterExprEdits[static_cast<std::size_t>(K)];
      QString Accepted;
      try {
        // The callback switches to the counters tab, focuses the field and selects its text.
        CheckExpression(Edit->text(), Accepted, [this, Edit] {
          Pages->setCurrentWidget(CountersPage);
          Edit->setFocus(Qt::OtherFocusReason);
          Edit->selectAll();
        });
      } catch (const ECheckError& Error) {
        MessageBox(Error.Message(), QString(), MB_OK, this);
        return false;
      }
    }
  }
  // OptionBoxes and OptionNumbers pair each control with a pointer to the member of Options it
  // sets.
  for (const auto& [Box, Field] : OptionBoxes) Options.*Field = Box->isChecked();
  for (const auto& [Edit, Field] : OptionNumbers) Options.*Field = Edit->GetValue();
  Options.HelpFile = HelpFileEdit->text();
  Options.PixelFormat = PixelFormatBox->currentIndex();
  for (int K = 1; K <= CounterCount; ++K) {
    Options.CounterLimit[K] = CounterLimitEdits[static_cast<std::size_t>(K)]->GetValue();
    Options.CounterExpr[K] = CounterExprEdits[static_cast<std::size_t>(K)]->text();
  }
  for (int K = 1; K <= ConstantCount; ++K) Options.ConstComment[K] = CommentEdits[static_cast<std::size_t>(K)]->text();
  // The size toggle of the window's controls is the window's, not the dialog's.
  Options.WindowExpanded = Block.WindowExpanded;
  return true;
}

TBlockOptions TForm2::CurrentOptions() {
  // Unchecked, so expressions are taken as they stand and this never fails; it also updates
  // Options.
  TakeControls(false);
  return Options;
}

bool TForm2::AcceptDialog() {
  if (Finished || !BlockAlive()) return false;
  QWidget* Window = Block.Window();
  if (DialogMode == TMode::StandAlone) {
    // Stand-alone: unsaved edits need a Yes; any other answer keeps the dialog open.
    if (!IsSaved() && MessageBox(QStringLiteral("Die aktuellen Daten wurden noch nicht gespeichert! Programm "
                                                "dennoch beenden?"),
                                 QStringLiteral("Bestätigen"), MB_YESNO | MB_ICONQUESTION, this) != IDYES) {
      return false;
    }
    // Set before closing, so that the close and hide events that follow do nothing more.
    Finished = true;
    Snapshot->Remove();
    StoreDesktop();
    hide();
    ClosingWindow = true;
    Window->close();  // the main window: the program ends
    return true;
  }

  // Plug-in: the current element and every counter expression must pass first, or the dialog stays
  // open.
  if (!ReadBackCurrentElement() || !TakeControls(true)) return false;
  // Copies only the options part of the block; the rest of the block stays as it is.
  static_cast<TBlockOptions&>(Block) = Options;
  for (int K = 1; K <= ConstantCount; ++K) {
    // Constant K goes to slot Constant1 + K - 1, so constant 1 goes to Constant1 itself.
    Block.Variables[VariableTable::Constant1 + K - 1] = ConstantEdits[static_cast<std::size_t>(K)]->GetValue();
  }
  if (Options.UseWindowManager) {
    InitZOLManager(ManagerOwner);
    AddZOLFormMan(Window);
  } else {
    RemoveZOLFormMan(Window);
  }
  Window->setWindowTitle(TitleEdit->text());
  SetZOLFormCaption(Window);
  Block.SetBorderStyle(Options.BorderStyle);
  Block.SetHelpMenuVisible(Options.HelpMenu);

  Finished = true;
  // The dialog is closed before the window is moved, so the move does not happen under the modal
  // dialog.
  QDialog::done(Accepted);
  if (Options.CenterWindow) {
    const QRect Screen = ScreenOf(Window)->geometry();
    const QRect Outer = Block.OuterGeometry();
    // Example: a 1920 by 1080 screen and a 400 by 300 window give (760, 390).
    Block.MoveWindow(Screen.left() + (Screen.width() - Outer.width()) / 2,
                     Screen.top() + (Screen.height() - Outer.height()) / 2);
  } else {
    Block.MoveWindow(WindowPosition.x(), WindowPosition.y());
  }
  Snapshot->Remove();
  StoreDesktop();
  return true;
}

void TForm2::CancelDialog() {
  // Stand-alone mode has no cancel; its Cancel action is hidden.
  if (Finished || !BlockAlive() || DialogMode == TMode::StandAlone) return;
  Finished = true;
  Block.MoveWindow(WindowPosition.x(), WindowPosition.y());
  Block.BackColor = WindowColor;
  // The position and colour are restored first. A failed restore is reported, but the dialog still
  // closes.
  if (!Snapshot->RestoreInto(Block)) {
    // Neither the file nor the copy loads: the block keeps what it has, and the user is told.
    MessageBox(QStringLiteral("Fehler beim Öffnen der Datei!"), QStringLiteral("Fehler"), MB_OK | MB_ICONERROR, this);
  }
  Snapshot->Remove();
  Block.UpdateOutputsBeforeRepaint();
  Block.Repaint();
  // The grid is filled again from the restored elements.
  ElementTab->Refill();
  QDialog::done(Rejected);
}

bool TForm2::OpenConfigurationFile(const QString& FileName) {
  if (!LoadConfigurationInto(Block, FileName)) {
    MessageBox(QStringLiteral("Fehler beim Öffnen der Datei!"), QStringLiteral("Fehler"), MB_OK | MB_ICONERROR, this);
    return false;
  }
  // Copies the loaded block's options part into the working copy, so that FillControls shows them.
  Options = Block;
  FillControls();
  ElementTab->Refill();
  Preview();
  // The steps before belong to another configuration.
  EditHistory->Clear();
  return true;
}

// The block's settings with the options and title taken from the controls, so unconfirmed field
// edits are saved without being written into the block.
TBlockSettings TForm2::SettingsToSave() {
  TBlockSettings Settings = BlockSettingsOf(Block);
  static_cast<TBlockOptions&>(Settings) = CurrentOptions();
  Settings.Caption = TitleEdit->text();
  return Settings;
}

QByteArray TForm2::ConfigurationFileText() { return ZolConfigurationText(SettingsToSave(), Block.Elements); }

bool TForm2::SaveConfigurationFile(const QString& FileName) {
  if (!ReadBackCurrentElement()) return false;
  // Records first, so that the state marked clean below is the one written.
  RecordChange();
  // On a failed write the history is not marked clean, and IsSaved stays false.
  if (!WriteWholeFile(FileName, ConfigurationFileText())) {
    MessageBox(QStringLiteral("Fehler beim Speichern der Datei!"), QStringLiteral("Fehler"), MB_OK | MB_ICONERROR,
               this);
    return false;
  }
  EditHistory->SetClean();
  return true;
}

void TForm2::ChooseFileToOpen() {
  QFileDialog* Dialog = FileDialog(this, QStringLiteral("ZOL-Datei öffnen"), QString::fromUtf8(ZolFilter),
                                   [this](const QString& File) { OpenConfigurationFile(File); });
  Dialog->setObjectName(QStringLiteral("OpenDialog"));
  Dialog->setFileMode(QFileDialog::ExistingFile);
  Dialog->setDefaultSuffix(QStringLiteral("zol"));
  Dialog->selectFile(QStringLiteral("*.zol"));
  Dialog->open();
}

void TForm2::ChooseFileToSave() {
  // A failing element stops the save before the file dialog opens.
  if (!ReadBackCurrentElement()) return;
  QFileDialog* Dialog = FileDialog(this, QStringLiteral("ZOL-Datei speichern"), QString::fromUtf8(ZolFilter),
                                   [this](const QString& File) { SaveConfigurationFile(File); });
  Dialog->setObjectName(QStringLiteral("SaveDialog"));
  Dialog->setAcceptMode(QFileDialog::AcceptSave);
  Dialog->setFileMode(QFileDialog::AnyFile);
  Dialog->setDefaultSuffix(QStringLiteral("zol"));
  Dialog->selectFile(QStringLiteral("*.zol"));
  Dialog->open();
}

void TForm2::ChooseHelpFile() {
  QFileDialog* Dialog = FileDialog(this, QStringLiteral("Hilfe-Datei"), QString::fromUtf8(HelpFilter),
                                   [this](const QString& File) { HelpFileEdit->setText(File); });
  Dialog->setObjectName(QStringLiteral("HelpFileDialog"));
  Dialog->setFileMode(QFileDialog::ExistingFile);
  // value returns an empty filter if there are fewer than two, and then nothing is preselected.
  Dialog->selectNameFilter(Dialog->nameFilters().value(1));  // the HTML pages
  Dialog->open();
}

void TForm2::ChooseBackColor() {
  auto* Dialog = new QColorDialog(ColorRefToQColor(Block.BackColor), this);  // owned by the dialog until closed
  Dialog->setObjectName(QStringLiteral("ColorDialog"));
  Dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(Dialog, &QColorDialog::colorSelected, this,
          [this](const QColor& Color) { ApplyBackColor(QColorToColorRef(Color)); });
  Dialog->open();
}

void TForm2::ApplyBackColor(TColorRef Color) {
  // Set in both places so the preview shows the colour at once; in plug-in mode CancelDialog gives
  // back WindowColor.
  Options.BackColor = Color;
  Block.BackColor = Color;
  Preview();
}

void TForm2::ShowAbout() {
  auto* About = new TZOLInfoDialog(this);  // owned by the dialog until closed
  About->setAttribute(Qt::WA_DeleteOnClose);
  About->open();
}

void TForm2::ShowHelp() { OpenWithAssociatedProgram(this, QDir(ProgramFolder()).filePath(QStringLiteral("ZOL.HLP"))); }

void TForm2::ShowBitmapLibrary() {
  BitmapLibrary->show();
  BringToFront(BitmapLibrary);
}

void TForm2::MoveSelection(int Direction) {
  if (!ReadBackCurrentElement()) return;
  // Shift makes the step 10 pixels: MoveLeft with Shift gives DX = -10 and DY = 0; any other
  // direction gives 0 for that axis.
  const int Step = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier ? 10 : 1;
  const int DX = Direction == MoveRight ? Step : Direction == MoveLeft ? -Step : 0;
  const int DY = Direction == MoveDown ? Step : Direction == MoveUp ? -Step : 0;
  for (std::size_t I = 0; I < Block.Elements.size(); ++I) {
    TGraph& Element = *Block.Elements[I];
    if (!Element.Selected) continue;
    // An element whose position does not evaluate stays where it is.
    try {
      // Inside the try, because IsMovable can also throw for an element whose position does not
      // evaluate.
      if (!Element.IsMovable()) continue;
      TBounds Bounds = Element.GetBounds();
      Bounds.Left += DX;
      Bounds.Right += DX;
      Bounds.Top += DY;
      Bounds.Bottom += DY;
      Element.MoveToBounds(Bounds);
    } catch (const std::exception&) {
      continue;
    }
    // The grid shows the new place of the element in the current row, so that the preview
    // reads it back unchanged.
    ShowElementRow(static_cast<int>(I) + 1);
  }
  // One preview after all the moves, so the whole move is one recorded step.
  Preview();
}

void TForm2::MoveTimerTimer() {
  // Each tick shortens the interval by 100 ms until it is 100 or less; from 400 it goes 300, 200,
  // 100 and then stays.
  if (MoveRepeat->interval() > 100) MoveRepeat->setInterval(MoveRepeat->interval() - 100);
  const QToolButton* Button = MoveButtons[static_cast<std::size_t>(MoveRepeatDirection)];
  // Moves only while the cursor is over the direction's button; a missing button stops the repeat
  // moves.
  if (Button && Button->rect().contains(Button->mapFromGlobal(QCursor::pos()))) MoveSelection(MoveRepeatDirection);
}

// ---- Undo, redo and arranging ----

void TForm2::BuildEditActions(QToolBar* Bar) {
  Bar->addSeparator();
  UndoAction = Bar->addAction(ToolIcon(TToolIcon::Undo), QStringLiteral("Rückgängig"));  // owned by the tool bar
  UndoAction->setObjectName(QStringLiteral("UndoAction"));
  UndoAction->setToolTip(QStringLiteral("Rückgängig"));
  UndoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  RedoAction = Bar->addAction(ToolIcon(TToolIcon::Redo), QStringLiteral("Wiederholen"));
  RedoAction->setObjectName(QStringLiteral("RedoAction"));
  RedoAction->setToolTip(QStringLiteral("Wiederholen"));
  RedoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(UndoAction, &QAction::triggered, this, [this] { Undo(); });
  connect(RedoAction, &QAction::triggered, this, [this] { Redo(); });

  AlignButton = new QToolButton(Bar);  // owned by the tool bar
  AlignButton->setObjectName(QStringLiteral("AlignButton"));
  AlignButton->setIcon(ToolIcon(TToolIcon::Align));
  AlignButton->setToolTip(QStringLiteral("Ausrichten und Verteilen"));
  AlignButton->setAutoRaise(true);
  AlignButton->setPopupMode(QToolButton::InstantPopup);
  auto* Menu = new QMenu(AlignButton);  // owned by the button
  const std::pair<TArrangement, const char*> Entries[] = {
      {TArrangement::Left, "Links ausrichten"},
      {TArrangement::Right, "Rechts ausrichten"},
      {TArrangement::Top, "Oben ausrichten"},
      {TArrangement::Bottom, "Unten ausrichten"},
      {TArrangement::CentresVertical, "Mittig untereinander"},
      {TArrangement::CentresHorizontal, "Mittig nebeneinander"},
      {TArrangement::SpaceHorizontal, "Horizontal gleich verteilen"},
      {TArrangement::SpaceVertical, "Vertikal gleich verteilen"}};
  for (const auto& [How, Text] : Entries) {
    if (How == TArrangement::SpaceHorizontal) Menu->addSeparator();
    QAction* Entry = Menu->addAction(QString::fromUtf8(Text));
    // The binding is copied into How, because a C++17 lambda cannot capture a structured binding.
    connect(Entry, &QAction::triggered, this, [this, How = How] { Arrange(How); });
  }
  AlignButton->setMenu(Menu);
  Bar->addWidget(AlignButton);
  SnapAction = Bar->addAction(ToolIcon(TToolIcon::Snap), QStringLiteral("Beim Ziehen am Entwurfsraster einrasten"));
  SnapAction->setObjectName(QStringLiteral("SnapAction"));
  SnapAction->setToolTip(SnapAction->text());
  SnapAction->setCheckable(true);
}

void TForm2::StartHistory() {
  // The history keeps the client size, not the outer one: a frame the desktop adds or changes is
  // no change of the configuration.
  const auto Settings = [this] {
    TBlockSettings Now = SettingsToSave();
    const QSize Client = Block.ClientSize();
    Now.Width = Client.width();
    Now.Height = Client.height();
    return Now;
  };
  // The history gets two callbacks: one reads the present settings, and one applies a recorded
  // state through ApplyRecordedSettings.
  EditHistory = new TEditHistory(
      Block, Settings, [this](const TBlockSettings& Settings) { ApplyRecordedSettings(Settings); },
      this);  // owned by the dialog
  QUndoStack* Steps = EditHistory->Stack();
  // Disabled by hand, because the stack's signals fire only when the state changes.
  UndoAction->setEnabled(false);
  RedoAction->setEnabled(false);
  connect(Steps, &QUndoStack::canUndoChanged, UndoAction, &QAction::setEnabled);
  connect(Steps, &QUndoStack::canRedoChanged, RedoAction, &QAction::setEnabled);
  // The shortcuts work wherever the designer is: the dialog, the window, the palette.
  for (QWidget* Window : {Block.Window(), static_cast<QWidget*>(ElementForm)})
    Window->addActions({UndoAction, RedoAction});
  // Every field of the settings tabs: a change is a step; the keystrokes of one field merge.
  for (int I = 0; I < Pages->count(); ++I) {
    QWidget* Page = Pages->widget(I);
    if (Page == ElementTab) continue;
    // textEdited fires only on user edits, not on setText, so FillControls records nothing;
    // passing the field lets its keystrokes merge.
    for (QLineEdit* Edit : Page->findChildren<QLineEdit*>())
      connect(Edit, &QLineEdit::textEdited, this, [this, Edit] { RecordChange(Edit); });
    for (TIntegerSpinEdit* Edit : Page->findChildren<TIntegerSpinEdit*>())
      connect(Edit, &TIntegerSpinEdit::SpinClick, this, [this, Edit] { RecordChange(Edit); });
    for (QAbstractButton* Button : Page->findChildren<QAbstractButton*>()) {
      // clicked and activated also come only from the user, so setting the controls in code
      // records no step.
      if (Button->isCheckable()) connect(Button, &QAbstractButton::clicked, this, [this] { RecordChange(); });
    }
    for (QComboBox* Box : Page->findChildren<QComboBox*>())
      connect(Box, &QComboBox::activated, this, [this] { RecordChange(); });
  }
}

void TForm2::RecordChange(const void* Source) {
  // Nothing is recorded before the history exists, after the dialog has finished, or once the
  // block is gone.
  if (!EditHistory || Finished || !BlockAlive()) return;
  EditHistory->Record(QString(), Source);
}

// True while no history exists.
bool TForm2::IsSaved() const { return !EditHistory || EditHistory->IsClean(); }

QString TForm2::MessageText() const { return MessagePanel->text(); }

bool TForm2::Undo() {
  if (!EditHistory || Finished || !BlockAlive() || !ReadBackCurrentElement()) return false;
  // Records any edit not yet recorded, so that the undo starts from the present state.
  RecordChange();
  if (!EditHistory->Undo()) return false;
  AfterHistoryStep();
  return true;
}

bool TForm2::Redo() {
  if (!EditHistory || Finished || !BlockAlive() || !ReadBackCurrentElement()) return false;
  RecordChange();
  if (!EditHistory->Redo()) return false;
  AfterHistoryStep();
  return true;
}

void TForm2::AfterHistoryStep() {
  // The restored state replaces the failing value, so a pending failure no longer applies.
  ClearCheckFailure();
  ElementTab->Refill();
  Block.UpdateOutputsBeforeRepaint();
  Block.Repaint();
  ShowOutputs();
  Block.Window()->setWindowTitle(TitleEdit->text());
  EditHistory->Rebase();
}

void TForm2::ApplyRecordedSettings(const TBlockSettings& Settings) {
  const TBlockOptions Before = Block;
  TBlockSettings WithoutSize = Settings;
  WithoutSize.Width = 0;  // the recorded size is the client size
  ApplyBlockSettings(Block, WithoutSize, TSettingsSource::ZolFile);
  // The recorded size is the client size, so it is applied as such and not through
  // ApplyBlockSettings.
  Block.SetClientSize(Settings.Width, Settings.Height);
  Options = Settings;
  // The expand toggle belongs to the window, so a recorded state does not change it.
  Options.WindowExpanded = Block.WindowExpanded = Before.WindowExpanded;
  if (DialogMode == TMode::PlugIn) {
    // What the plug-in's dialog takes over only on OK stays out of the block until then.
    TBlockOptions Live = Before;
    Live.InNames = Block.InNames;
    Live.OutNames = Block.OutNames;
    Live.Factor = Block.Factor;
    Live.Offset = Block.Offset;
    Live.MinValue = Block.MinValue;
    Live.MaxValue = Block.MaxValue;
    Live.ConstComment = Block.ConstComment;
    Live.BackColor = Block.BackColor;
    Live.BorderStyle = Block.BorderStyle;
    Live.HelpMenu = Block.HelpMenu;
    static_cast<TBlockOptions&>(Block) = Live;
  }
  FillControls();
}

void TForm2::Arrange(TArrangement How) {
  if (!BlockAlive() || Finished || !ReadBackCurrentElement()) return;
  const TArrangeResult Result = ArrangeSelection(Block.Elements, How);
  // The grid shows the current element's new place, so that the preview reads it back unchanged.
  ElementTab->ShowElementRow(ElementTab->CurrentRow());
  // Cleared when nothing was skipped; with three skipped the count 3 fills the plural text.
  MessagePanel->setText(
      Result.Skipped == 0 ? QString()
      : Result.Skipped == 1
          ? QStringLiteral("1 Element übersprungen (Position ist ein Ausdruck)")
          : QStringLiteral("%1 Elemente übersprungen (Position ist ein Ausdruck)").arg(Result.Skipped));
  Preview();
}

// ---- TDesignHost ----

int TForm2::CurrentElementRow() const { return ElementTab->CurrentRow(); }

QString TForm2::CurrentRowKeyword() const { return ElementTab->CurrentKeyword(); }

void TForm2::SetSuppressFlag(bool Suppress) { ElementTab->SetSuppressFlag(Suppress); }

void TForm2::MoveCurrentRow(int Row) { ElementTab->SelectElementRow(Row); }

void TForm2::ShowElementRow(int Row) { ElementTab->ShowElementRow(Row); }

bool TForm2::LayoutLocked() const { return LockAction->isChecked(); }

// Rows start at 1, so row 0 means no failure is pending.
bool TForm2::HasPendingValidationError() const { return PendingCheckFailure().ElementRow != 0; }

QString TForm2::TitleFieldText() const { return TitleEdit->text(); }

QString TForm2::HelpFileFieldText() const { return HelpFileEdit->text(); }

void TForm2::SetStatusText(const QString& Text) { StatusPanel->setText(Text); }

void TForm2::SetSizeFields(int Width, int Height) {
  ClientWidthEdit->SetValue(Width);
  ClientHeightEdit->SetValue(Height);
}

void TForm2::ShowOutputs() {
  if (IOForm) IOForm->ShowOutputs();
}

void TForm2::DesignGestureEnded() { RecordChange(); }

bool TForm2::SnapToGrid() const { return SnapAction && SnapAction->isChecked(); }

void TForm2::ShowConfigDialog() {
  // showNormal also brings the dialog back when it is minimized.
  showNormal();
  BringToFront(this);
}

void TForm2::ShowPalette() {
  ElementForm->show();
  BringToFront(ElementForm);
}

void TForm2::ShowIOWindow() { SetIOWindowVisible(true); }

// Empty when there is no snapshot.
QString TForm2::TemporaryFileName() const { return Snapshot ? Snapshot->FileName() : QString(); }

}  // namespace zol

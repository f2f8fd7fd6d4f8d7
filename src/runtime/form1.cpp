#include "runtime/form1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <chrono>

#include "zol/plugin.h"

#include "elements/fileaccess.h"
#include "elements/valves.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "runtime/animationwindow.h"
#include "runtime/designhost.h"

namespace zol {

namespace {

// Platforms without a stacking order (offscreen rendering) only complain about raise().
void RaiseWindow(QWidget* Window) {
  static const bool HasStacking = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                  QGuiApplication::platformName() != QLatin1String("minimal");
  if (HasStacking) Window->raise();
}

}  // namespace

TForm1::TForm1() : Form(std::make_unique<TAnimationWindow>(*this)) {
  Variables[VariableTable::ClientWidth] = Form->width();
  Variables[VariableTable::ClientHeight] = Form->height();
  // New windows appear at the right edge of the screen.
  if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
    const QRect Area = Screen->availableGeometry();
    Form->move(Area.x() + Area.width() - Form->frameGeometry().width(), Form->y());
  }
  HandledClientSize = ClientSize();
  ReadSearchPaths(QString::fromLatin1(ZolSearchPathKey));  // each new window reads them again
  const QDir LibraryFolder(BitmapLibraryFolder());
  StandardLibrary.Load(LibraryFolder.filePath(QLatin1String(StandardBitmapLibraryName)));
  UserLibrary.Load(LibraryFolder.filePath(QLatin1String(UserBitmapLibraryName)));
}

TForm1::~TForm1() {
  // Elements may hold child controls of the window: free them while it still exists.
  Elements.clear();
  Form.reset();
}

QWidget* TForm1::Window() const { return Form.get(); }

QWidget* TForm1::ClientArea() const { return Form->Client; }

QSize TForm1::ClientSize() const { return {Form->width(), std::max(0, Form->height() - Form->MenuHeight())}; }

bool TForm1::IsWindowVisible() const { return Form->isVisible(); }

bool TForm1::IsWindowMinimized() const { return Form->isMinimized(); }

void TForm1::ShowWindow() {
  const bool Opening = !Form->isVisible();
  Form->show();
  // The window system's frame is known only now: it must not push the window off the screen.
  if (Opening) KeepOnScreen();
  RaiseWindow(Form.get());
}

void TForm1::ShowNormal() {
  Form->showNormal();
  RaiseWindow(Form.get());
}

void TForm1::Minimize() {
  OwnMinimize = true;
  Form->showMinimized();
  OwnMinimize = false;
}

void TForm1::HideWindow() { Form->hide(); }

void TForm1::RaiseToTop() { RaiseWindow(Form.get()); }

void TForm1::MoveWindow(int X, int Y) { Form->move(X, Y); }

void TForm1::SetOwnerWindow(QWindow* Owner) {
  Form->winId();  // the native window must exist to carry a transient parent
  if (QWindow* Handle = Form->windowHandle()) Handle->setTransientParent(Owner);
}

void TForm1::Invalidate() { Form->Client->update(); }

void TForm1::PaintOffscreen() {
  // The rounding mode is checked once for the whole paint (a host may have changed it).
  const TRoundingScope Rounding;
  const QSize Client = ClientSize();
  if (Bitmap.size() != Client) Bitmap = QImage(Client, QImage::Format_RGB32);
  Bitmap.fill(ColorRefToQColor(BackColor));
  Variables[VariableTable::ClientWidth] = Client.width();
  Variables[VariableTable::ClientHeight] = Client.height();
  QStringList MissingPictures;  // told when the picture is finished
  {
    TCanvas Canvas(&Bitmap);
    for (const auto& Element : Elements) {
      // A fault while painting one element stays with that element; the others still paint.
      try {
        Element->DrawElement(Canvas);
      } catch (const EResNotFound& Missing) {
        MissingPictures << QString::fromStdString(Missing.what());
      } catch (...) {
      }
    }
    if (DesignMode && ShowGrid) DrawDesignGrid(Canvas, Client.width(), Client.height());
  }
  // The native controls of elements lie above everything drawn; the picture shows them where
  // they are, so renderings, prints, copies and recordings match the screen.
  {
    QPainter Painter(&Bitmap);
    for (QObject* Child : Form->Client->children()) {
      auto* Control = qobject_cast<QWidget*>(Child);
      if (!Control || Control->isWindow() || Control->isHidden()) continue;
      if (Control->property(TElementOwner::DrawnOnCanvas).toBool()) continue;
      Control->render(&Painter, Control->pos(), QRegion(), QWidget::DrawChildren);
    }
  }
  // The colour depth is emulated by reducing the finished picture to what a bitmap of that
  // depth holds.
  if (PixelFormat >= 1 && PixelFormat <= 7) {
    Bitmap = ReduceToPixelFormat(Bitmap, static_cast<TPixelFormat>(PixelFormat));
  }
  // A band being spanned stays on the picture when something else repaints meanwhile.
  if (BandDrawn) {
    TCanvas Canvas(&Bitmap);
    Canvas.DrawFocusRect(BandRect.Normalized());
  }
  for (const QString& Text : MissingPictures) TellMissingPicture(Text);
}

// A missing library picture would be met again at every paint: it is told once. While an event
// loop runs, the box waits for the paint to end, so that no paint runs inside another.
void TForm1::TellMissingPicture(const QString& Text) {
  if (ToldMissingPictures.contains(Text)) return;
  ToldMissingPictures << Text;
  const auto Tell = [Text] { MessageBox(Text, QStringLiteral("Fehler"), MB_OK | MB_ICONERROR); };
  if (QThread::currentThread()->loopLevel() == 0) {
    Tell();
  } else {
    QTimer::singleShot(0, Form.get(), Tell);
  }
}

void TForm1::Repaint() {
  if (!Form->isVisible() || Form->isMinimized()) return;
  PaintOffscreen();
  ++Repaints;
  BitmapFresh = true;
  Form->Client->repaint();  // synchronous: no event loop is needed to bring the bitmap on screen
  BitmapFresh = false;
  AfterPaint();
}

void TForm1::AfterPaint() {
  if (SimRunning) CaptureBitmapSequences();
  if (DesignMode && ConfigDialog) ConfigDialog->ShowOutputs();
}

const QImage& TForm1::RenderOffscreen() {
  PaintOffscreen();
  return Bitmap;
}

void TForm1::UpdateInputs(long double T) {
  for (const auto& Element : Elements) Element->UpdateInput(T);
}

void TForm1::UpdateOutputs() {
  for (const auto& Element : Elements) Element->UpdateOutput();
}

void TForm1::UpdateOutputsBeforeRepaint() {
  const bool Was = RepaintFromOutput;
  RepaintFromOutput = false;
  UpdateOutputs();
  RepaintFromOutput = Was;
}

void TForm1::Init() {
  for (const auto& Element : Elements) Element->ResetData();
}

void TForm1::AdvanceCounters() { Counters.Advance(Variables, CounterExpr, CounterLimit); }

void TForm1::ResetCounters() { TCycleCounters::Reset(Variables); }

bool TForm1::WriteOutputReference(long double Reference, long double Value) {
  const int Index = OutputReferenceIndex(Reference);
  if (Index == 0) return false;
  Variables[Index] = Value;
  return true;
}

// ---- What the elements ask of their window ----

void TForm1::DeselectAll() {
  for (const auto& Element : Elements) Element->Selected = false;
}

TGraph* TForm1::ElementAt(int Index) const {
  return Index >= 0 && Index < ElementCount() ? Elements[static_cast<std::size_t>(Index)].get() : nullptr;
}

int TForm1::IndexOf(const TGraph* Element) const {
  for (std::size_t I = 0; I < Elements.size(); ++I) {
    if (Elements[I].get() == Element) return static_cast<int>(I);
  }
  return -1;
}

bool TForm1::ValidationPending() const { return ConfigDialog && ConfigDialog->HasPendingValidationError(); }

bool TForm1::LayoutLocked() const { return ConfigDialog && ConfigDialog->LayoutLocked(); }

void TForm1::SelectElementRow(int Row) { MoveRowSuppressed(Row); }

void TForm1::ShowElementInGrids(TGraph* Element) {
  if (ConfigDialog) ConfigDialog->ShowElementRow(IndexOf(Element) + 1);
}

// ---- Window events ----

void TForm1::FormResize() {
  if (!Form) return;  // the window is still being built
  const QSize Client = ClientSize();
  // Showing the window delivers the size it already had.
  if (Client == HandledClientSize) return;
  HandledClientSize = Client;
  Variables[VariableTable::ClientWidth] = Client.width();
  Variables[VariableTable::ClientHeight] = Client.height();
  UpdateOutputsBeforeRepaint();  // window controls follow the new size
  Repaint();
  if (DesignMode && ConfigDialog) ConfigDialog->SetSizeFields(Client.width(), Client.height());
}

void TForm1::FormActivate() {
  if (ActiveSignal) WriteOutput(ActiveSignalOutput, 5.0L);
}

void TForm1::FormDeactivate() {
  if (ActiveSignal) WriteOutput(ActiveSignalOutput, 0.0L);
}

void TForm1::WriteOutput(int Output, long double Value) {
  // Only o1..o50: an output number outside them names no entry of the table.
  if (Output >= 1 && Output <= MaxSignals) Variables[VariableTable::Output1 + Output - 1] = Value;
}

bool TForm1::RefuseMinimize() {
  if (!DesignMode || OwnMinimize) return false;
  Beep();
  return true;
}

void TForm1::PostSizeChange(TGraph* Control, int N) {
  SizeRequester = Control;
  QCoreApplication::postEvent(Form.get(), new TMsg2049Event(N));
}

void TForm1::HandleSizeMessage(int N) {
  const bool Height = N <= 2000;
  const int D = (Height ? N - 1000 : N - 2000) * (WindowExpanded ? -1 : 1);
  const QSize Outer = Height ? QSize(Form->width(), Form->height() + D) : QSize(Form->width() + D, Form->height());
  // A window the user cannot size (single border) still changes size on request.
  if (Form->minimumSize() == Form->maximumSize())
    Form->setFixedSize(Outer);
  else
    Form->resize(Outer);
  WindowExpanded = !WindowExpanded;
  // The control may have been deleted since it asked.
  if (SizeRequester && IndexOf(SizeRequester) >= 0) SizeRequester->UpdateOutput();
}

void TForm1::StartPause() {
  PauseReady = false;
  Form->PauseTimer->start();
}

void TForm1::PauseTimerTimer() {
  PauseReady = true;
  Form->PauseTimer->stop();
}

// ---- Menus ----

void TForm1::SetHelpMenuVisible(bool Visible) {
  if (Form->MainMenu->isHidden() != Visible) return;
  Form->MainMenu->setVisible(Visible);
  Form->LayoutChildren();
}

bool TForm1::HelpMenuVisible() const { return !Form->MainMenu->isHidden(); }

QMenu* TForm1::PopupMenu() const { return Form->Popup; }

void TForm1::Konfigurierungsdialog1Click() {
  if (ConfigDialog) ConfigDialog->ShowConfigDialog();
}

void TForm1::Elementfenster1Click() {
  if (ConfigDialog) ConfigDialog->ShowPalette();
}

void TForm1::IOKontrollfenster1Click() {
  if (ConfigDialog) ConfigDialog->ShowIOWindow();
}

void TForm1::Alleanzeigen1Click() {
  Konfigurierungsdialog1Click();
  Elementfenster1Click();
  IOKontrollfenster1Click();
}

// The standard library first, then the user's own.
std::int64_t TForm1::TickCount() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TForm1::SendHostCommand(int EventType) {
  const bool Quit = EventType == ZOL_HOST_EVENT_QUIT;
  if (!Quit && (EventType < ZOL_HOST_EVENT_COMMAND_1 || EventType > ZOL_HOST_EVENT_COMMAND_5)) return false;
  // The host is the process that loaded us: its main window is found by title and class name.
  for (QWidget* Candidate : QApplication::topLevelWidgets()) {
    if (!Candidate->windowTitle().contains(QLatin1String("PALOR")) ||
        !QLatin1String(Candidate->metaObject()->className()).contains(QLatin1String("TMainForm"))) {
      continue;
    }
    if (Quit) {
      QCoreApplication::postEvent(Candidate, new QEvent(static_cast<QEvent::Type>(EventType)));
    } else {
      QEvent Command(static_cast<QEvent::Type>(EventType));
      QCoreApplication::sendEvent(Candidate, &Command);
    }
    return true;
  }
  return false;
}

void TForm1::ActivateByKey() {
  if (!KeyActivate) return;
  ShowNormal();
  Form->raise();
  Form->activateWindow();
}

bool TForm1::LoadLibraryBitmap(int Number, TBitmap* Bitmap) {
  for (const TBitmapLibrary* Library : {&StandardLibrary, &UserLibrary}) {
    if (Bitmap ? Library->LoadBitmap(Number, *Bitmap) : Library->HasBitmap(Number)) return true;
  }
  return false;
}

}  // namespace zol

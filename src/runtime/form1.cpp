#include "runtime/form1.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/canvas.h"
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

bool TForm1::IsWindowVisible() const { return Form->isVisible(); }

bool TForm1::IsWindowMinimized() const { return Form->isMinimized(); }

void TForm1::ShowWindow() {
  Form->show();
  RaiseWindow(Form.get());
}

void TForm1::ShowNormal() {
  Form->showNormal();
  RaiseWindow(Form.get());
}

void TForm1::Minimize() { Form->showMinimized(); }

void TForm1::HideWindow() { Form->hide(); }

void TForm1::RaiseToTop() { RaiseWindow(Form.get()); }

void TForm1::MoveWindow(int X, int Y) { Form->move(X, Y); }

void TForm1::SetOwnerWindow(QWindow* Owner) {
  Form->winId();  // the native window must exist to carry a transient parent
  if (QWindow* Handle = Form->windowHandle()) Handle->setTransientParent(Owner);
}

void TForm1::Invalidate() { Form->update(); }

void TForm1::PaintOffscreen() {
  const QSize Client = Form->size();
  if (Bitmap.size() != Client) Bitmap = QImage(Client, QImage::Format_RGB32);
  Bitmap.fill(ColorRefToQColor(BackColor));
  Variables[VariableTable::ClientWidth] = Client.width();
  Variables[VariableTable::ClientHeight] = Client.height();
  TCanvas Canvas(&Bitmap);
  for (const auto& Element : Elements) {
    // A fault while painting one element stays with that element; the others still paint.
    try {
      Element->DrawElement(Canvas);
    } catch (...) {
    }
  }
  // Not finished: the design grid and rulers, and the bitmap-sequence capture, come with the
  // animation-window work.
}

void TForm1::Repaint() {
  if (!Form->isVisible() || Form->isMinimized()) return;
  PaintOffscreen();
  ++Repaints;
  BitmapFresh = true;
  Form->repaint();  // synchronous: no event loop is needed to bring the bitmap on screen
  BitmapFresh = false;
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

int TForm1::IndexOf(const TGraph* Element) const {
  for (std::size_t I = 0; I < Elements.size(); ++I) {
    if (Elements[I].get() == Element) return static_cast<int>(I);
  }
  return -1;
}

bool TForm1::ValidationPending() const { return ConfigDialog && ConfigDialog->HasPendingValidationError(); }

bool TForm1::LayoutLocked() const { return ConfigDialog && ConfigDialog->LayoutLocked(); }

void TForm1::SelectElementRow(int Row) {
  if (ConfigDialog) ConfigDialog->SelectElementRow(Row);
}

void TForm1::ShowElementInGrids(TGraph* Element) {
  if (ConfigDialog) ConfigDialog->ShowElementRow(IndexOf(Element) + 1);
}

bool TForm1::LoadLibraryBitmap(int Number, TBitmap* Bitmap) {
  for (const TBitmapLibrary* Library : {&StandardLibrary, &UserLibrary}) {
    if (Bitmap ? Library->LoadBitmap(Number, *Bitmap) : Library->HasBitmap(Number)) return true;
  }
  return false;
}

}  // namespace zol

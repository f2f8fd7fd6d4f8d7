#include "runtime/animationwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "platform/fpenv.h"
#include "platform/vkeys.h"
#include "runtime/designhost.h"
#include "runtime/form1.h"

namespace zol {

// ---- Client area ---------------------------------------------------------------------------

TClientArea::TClientArea(TForm1& Owner, QWidget* Parent) : QWidget(Parent), Block(Owner) {
  // Every paint covers the whole client area from the off-screen bitmap.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Run-mode moves reach the elements without a button held.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

bool TClientArea::event(QEvent* Event) {
  // Paints, clicks and keys evaluate elements: never in the host's floating-point environment.
  const TFloatingPointScope FloatingPoint;
  return QWidget::event(Event);
}

void TClientArea::paintEvent(QPaintEvent*) {
  const bool Fresh = Block.BitmapFresh;
  Block.BitmapFresh = false;
  if (!Fresh && Block.Form->isMinimized()) return;
  // A paint the platform asked for (expose, resize) redraws the bitmap; one that Repaint just
  // drew only copies it.
  if (!Fresh) Block.PaintOffscreen();
  {
    QPainter Painter(this);
    Painter.drawImage(0, 0, Block.Bitmap);
  }
  if (!Fresh) Block.AfterPaint();
}

void TClientArea::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Block.FormResize();
}

void TClientArea::mousePressEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  Block.FormMouseDown(Event->button(), P.x(), P.y());
}

void TClientArea::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  Block.FormMouseMove(P.x(), P.y());
}

void TClientArea::mouseReleaseEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  Block.FormMouseUp(Event->button(), P.x(), P.y());
}

// Keys are handled by the window's preview; taking them here keeps them from travelling on to
// the window, where the preview would see them a second time.
void TClientArea::keyPressEvent(QKeyEvent* Event) { Event->accept(); }
void TClientArea::keyReleaseEvent(QKeyEvent* Event) { Event->accept(); }

// ---- Window --------------------------------------------------------------------------------

TAnimationWindow::TAnimationWindow(TForm1& Owner)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint),
      Client(new TClientArea(Owner, this)),
      MainMenu(new QMenuBar(this)),
      Popup(new QMenu(this)),
      PauseTimer(new QTimer(this)),
      Block(Owner) {
  setWindowTitle(QStringLiteral("Zolvanta"));
  QPalette White = palette();
  White.setColor(QPalette::Window, Qt::white);
  setPalette(White);

  HelpAction = MainMenu->addAction(QStringLiteral("Hilfe"));
  connect(HelpAction, &QAction::triggered, this, [this] { Block.Hilfe1Click(); });
  MainMenu->setNativeMenuBar(false);  // the entry belongs to this window, not to a global bar
  MainMenu->hide();

  connect(Popup->addAction(QStringLiteral("Konfigurierungsdialog")), &QAction::triggered, this,
          [this] { Block.Konfigurierungsdialog1Click(); });
  QAction* PaletteEntry = Popup->addAction(QStringLiteral("Elementfenster"));
  connect(PaletteEntry, &QAction::triggered, this, [this] { Block.Elementfenster1Click(); });
  QAction* IOWindowEntry = Popup->addAction(QStringLiteral("I/O-Kontrollfenster"));
  connect(IOWindowEntry, &QAction::triggered, this, [this] { Block.IOKontrollfenster1Click(); });
  // Entries for windows the dialog does not have are shown, disabled.
  connect(Popup, &QMenu::aboutToShow, this, [this, PaletteEntry, IOWindowEntry] {
    const TDesignHost* Dialog = Block.ConfigDialog;
    PaletteEntry->setEnabled(!Dialog || Dialog->HasPalette());
    IOWindowEntry->setEnabled(!Dialog || Dialog->HasIOWindow());
  });
  Popup->addSeparator();
  connect(Popup->addAction(QStringLiteral("Alle anzeigen")), &QAction::triggered, this,
          [this] { Block.Alleanzeigen1Click(); });

  PauseTimer->setInterval(500);
  PauseTimer->setSingleShot(true);
  connect(PauseTimer, &QTimer::timeout, this, [this] { Block.PauseTimerTimer(); });

  resize(TForm1::DefaultClientWidth, TForm1::DefaultClientHeight);
  LayoutChildren();
  qApp->installEventFilter(this);
}

TAnimationWindow::~TAnimationWindow() { qApp->removeEventFilter(this); }

int TAnimationWindow::MenuHeight() const { return MainMenu->isHidden() ? 0 : MainMenu->sizeHint().height(); }

void TAnimationWindow::LayoutChildren() {
  const int Menu = MenuHeight();
  if (Menu > 0) MainMenu->setGeometry(0, 0, width(), Menu);
  Client->setGeometry(0, Menu, width(), std::max(0, height() - Menu));
}

bool TAnimationWindow::event(QEvent* Event) {
  // Events reach us from the host's event loop, in the host's floating-point environment.
  const TFloatingPointScope FloatingPoint;
  if (Event->type() == Msg2049) {
    Block.HandleSizeMessage(static_cast<TMsg2049Event*>(Event)->WParam);
    return true;
  }
  return QWidget::event(Event);
}

void TAnimationWindow::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  if (Event->type() == QEvent::WindowStateChange) {
    if (isMinimized() && Block.RefuseMinimize()) setWindowState(windowState() & ~Qt::WindowMinimized);
  } else if (Event->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      Block.FormActivate();
    else
      Block.FormDeactivate();
  }
}

void TAnimationWindow::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  LayoutChildren();
}

bool TAnimationWindow::IsFirstKeyDelivery(QObject* Receiver) const {
  // A key goes first to the focus widget (or the window when it has none) and then, while
  // ignored, to each parent in turn.
  const QWidget* Focus = QApplication::focusWidget();
  if (Focus && Focus->window() == this) return Receiver == Focus;
  return Receiver == this || Receiver == Client;
}

bool TAnimationWindow::eventFilter(QObject* Watched, QEvent* Event) {
  const QEvent::Type Type = Event->type();
  if (Type != QEvent::KeyPress && Type != QEvent::KeyRelease) return false;
  const TFloatingPointScope FloatingPoint;
  const auto* Widget = qobject_cast<QWidget*>(Watched);
  if (!Widget || Widget->window() != this || !IsFirstKeyDelivery(Watched)) return false;
  const auto* Key = static_cast<QKeyEvent*>(Event);
  const int VirtualKey = QtKeyToVirtualKey(Key->key(), Key->modifiers());
  if (VirtualKey == 0) return false;
  if (Type == QEvent::KeyPress) {
    Block.FormKeyDown(VirtualKey);
  } else if (!Key->isAutoRepeat()) {
    // Held keys repeat their key-down only, as the desktop the configurations come from does.
    Block.FormKeyUp(VirtualKey);
  }
  return false;
}

void TAnimationWindow::keyPressEvent(QKeyEvent* Event) { Event->accept(); }
void TAnimationWindow::keyReleaseEvent(QKeyEvent* Event) { Event->accept(); }

}  // namespace zol

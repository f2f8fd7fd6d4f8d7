// The window's border, outer size, state and start placement: what a stored configuration
// sets on the window besides its contents.
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "runtime/animationwindow.h"
#include "runtime/form1.h"

namespace zol {

void TForm1::SetBorderStyle(int Style) {
  if (Style < 0 || Style > 2) return;
  QWidget* W = Window();
  const bool Visible = W->isVisible();
  Qt::WindowFlags Flags = W->windowFlags();
  Flags.setFlag(Qt::FramelessWindowHint, Style == 0);
  Flags.setFlag(Qt::WindowMaximizeButtonHint, Style != 1);
  Flags.setFlag(Qt::CustomizeWindowHint, Style == 1);
  if (Style == 1) {
    Flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  }
  if (!CloseBoxAllowed) {
    Flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint;
    Flags &= ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  }
  W->setWindowFlags(Flags);
  if (Style == 1) {
    W->setFixedSize(W->size());
  } else {
    W->setMinimumSize(0, 0);
    W->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  BorderStyle = Style;
  if (Visible) W->show();  // changing the flags hides a window
}

QRect TForm1::OuterGeometry() const { return Window()->frameGeometry(); }

void TForm1::SetOuterSize(int Width, int Height) {
  QWidget* W = Window();
  // The frame the window system adds around the client.
  const QSize Extra = W->frameGeometry().size() - W->geometry().size();
  const QSize Client(std::max(1, Width - Extra.width()), std::max(1, Height - Extra.height()));
  if (W->minimumSize() == W->maximumSize())
    W->setFixedSize(Client);  // a single border keeps it fixed
  else
    W->resize(Client);
}

void TForm1::SetClientSize(int Width, int Height) {
  QWidget* W = Window();
  const QSize Outer(std::max(1, Width), std::max(1, Height) + Form->MenuHeight());
  if (W->minimumSize() == W->maximumSize())
    W->setFixedSize(Outer);
  else
    W->resize(Outer);
}

void TForm1::SetCloseBoxAllowed(bool Allowed) {
  CloseBoxAllowed = Allowed;
  SetBorderStyle(BorderStyle);
}

int TForm1::WindowStateCode() const {
  const QWidget* W = Window();
  return W->isMinimized() ? 1 : W->isMaximized() ? 2 : 0;
}

void TForm1::SetWindowStateCode(int State) {
  if (State == 1) Window()->showMinimized();
  if (State == 2) Window()->showMaximized();
}

void TForm1::KeepOnScreen() {
  QWidget* W = Window();
  const QRect Frame = W->frameGeometry();
  const QScreen* Screen = QGuiApplication::screenAt(Frame.center());
  if (!Screen) Screen = W->screen();
  if (!Screen) return;
  const QRect Area = Screen->availableGeometry();
  // Right and bottom edges first, so that a window larger than the screen keeps its top-left
  // corner (title bar and close box) visible.
  const int X = std::max(Area.left(), std::min(Frame.left(), Area.left() + Area.width() - Frame.width()));
  const int Y = std::max(Area.top(), std::min(Frame.top(), Area.top() + Area.height() - Frame.height()));
  if (X != Frame.left() || Y != Frame.top()) W->move(X, Y);
}

void TForm1::ApplyStartPlacement() {
  QWidget* W = Window();
  if (CenterWindow) {
    if (const QScreen* Screen = W->screen()) {
      const QRect Area = Screen->availableGeometry();
      const QRect Frame = W->frameGeometry();
      W->move(Area.x() + (Area.width() - Frame.width()) / 2, Area.y() + (Area.height() - Frame.height()) / 2);
    }
  }
  if (AlwaysMaximized) W->showMaximized();
  if (VisibleBeforeRun) {
    if (!W->isVisible()) ShowWindow();
  } else {
    HideWindow();
  }
}

}  // namespace zol

#include "runtime/animationwindow.h"

#include <QPaintEvent>
#include <QPainter>

#include "runtime/form1.h"

namespace zol {

TAnimationWindow::TAnimationWindow(TForm1& Owner)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), Block(Owner) {
  setWindowTitle(QStringLiteral("Zolvanta"));
  // Every paint covers the whole client area from the off-screen bitmap.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  resize(TForm1::DefaultClientWidth, TForm1::DefaultClientHeight);
}

void TAnimationWindow::paintEvent(QPaintEvent*) {
  // A paint the platform asked for (expose, resize) redraws the bitmap; one that Repaint just
  // drew only copies it.
  if (!Block.BitmapFresh) Block.PaintOffscreen();
  Block.BitmapFresh = false;
  QPainter Painter(this);
  Painter.drawImage(0, 0, Block.Bitmap);
}

void TAnimationWindow::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Block.Variables[VariableTable::ClientWidth] = width();
  Block.Variables[VariableTable::ClientHeight] = height();
}

}  // namespace zol

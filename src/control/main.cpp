// ZOLControl: the sample host. `ZOLControl --smoke` runs a few ticks and ends by itself.
#include <QApplication>
#include <QTimer>

#include "control/controlwindow.h"

int main(int argc, char* argv[]) {
  QApplication App(argc, argv);
  zol::TControlWindow Window;
  Window.show();
  if (App.arguments().contains(QStringLiteral("--smoke"))) {
    Window.Start();
    QTimer::singleShot(5 * zol::TControlWindow::TickMs + 50, &Window, &QWidget::close);
  }
  return App.exec();
}

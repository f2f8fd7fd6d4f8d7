// The stand-alone start: `zol [FILE.zol]` opens the editor, `zol --render FILE.zol OUT.png`
// paints a configuration headless.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "support/familysettings.h"
#include "zol/version.h"

namespace {

// Client size of a window that holds no configuration yet.
constexpr int EmptyWidth = 640;
constexpr int EmptyHeight = 480;

bool HasDisplay() {
  return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
         qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// Until configurations can be loaded, every window is empty: white client area.
QImage PaintEmptyWindow() {
  QImage Image(EmptyWidth, EmptyHeight, QImage::Format_RGB32);
  Image.fill(Qt::white);
  return Image;
}

int Render(const QString& Output) {
  if (!PaintEmptyWindow().save(Output, "PNG")) {
    std::fprintf(stderr, "zol: cannot write %s\n", qPrintable(Output));
    return 1;
  }
  std::printf("%s\n", qPrintable(QDir(Output).absolutePath()));
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool Headless = !HasDisplay();
  if (Headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zol"));
  QApplication::setApplicationVersion(QStringLiteral(ZOL_VERSION_STRING));
  zol::ReadFamilySettings();

  QCommandLineParser Parser;
  Parser.setApplicationDescription(QStringLiteral("Zolvanta animation and operator-panel editor"));
  Parser.addHelpOption();
  Parser.addVersionOption();
  QCommandLineOption RenderOption(QStringLiteral("render"),
                                  QStringLiteral("Paint FILE.zol headless into OUT.png and exit."),
                                  QStringLiteral("FILE.zol"));
  Parser.addOption(RenderOption);
  Parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Configuration to open (render: the PNG)."));
  Parser.process(App);
  const QStringList Args = Parser.positionalArguments();

  if (Parser.isSet(RenderOption)) {
    if (Args.size() != 1) {
      std::fprintf(stderr, "zol: --render FILE.zol OUT.png\n");
      return 2;
    }
    const QString Source = Parser.value(RenderOption);
    if (!QFileInfo(Source).isReadable()) {
      std::fprintf(stderr, "zol: cannot open %s\n", qPrintable(Source));
      return 1;
    }
    // Not finished: configurations are not read yet, so the window is painted empty.
    std::fprintf(stderr, "zol: reading configurations is not built yet; painting an empty window\n");
    return Render(Args.first());
  }

  if (Headless) {
    const QString Output = QDir(QDir::tempPath()).filePath(QStringLiteral("zol-window.png"));
    std::fprintf(stderr, "zol: no display; painting the window headless instead\n");
    return Render(Output);
  }

  QWidget Window;
  Window.setWindowTitle(QStringLiteral("Zolvanta"));
  Window.resize(EmptyWidth, EmptyHeight);
  Window.setAutoFillBackground(true);
  QPalette Palette = Window.palette();
  Palette.setColor(QPalette::Window, Qt::white);
  Window.setPalette(Palette);
  Window.show();
  return App.exec();
}

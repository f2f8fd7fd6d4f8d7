// The stand-alone start: `zol [FILE.zol]` opens the editor, `zol --render FILE.zol OUT.png`
// paints a configuration headless.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/dialogs.h"
#include "plugin/blockfiles.h"
#include "runtime/form1.h"
#include "support/familysettings.h"
#include "zol/version.h"

namespace {

bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Without a screen nobody could answer a message box: its text goes to standard error.
void MessagesToStandardError() {
  zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) {
    std::fprintf(stderr, "zol: %s\n", qPrintable(Text));
    return static_cast<int>(zol::IDOK);
  });
}

// Paints the block's window off-screen, shown or not, and saves it.
int Render(zol::TForm1& Block, const QString& Output) {
  if (!Block.RenderOffscreen().save(Output, "PNG")) {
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
    MessagesToStandardError();
    zol::TForm1 Block;
    if (!zol::LoadConfigurationFile(Block, Parser.value(RenderOption), 0)) return 1;
    return Render(Block, Args.first());
  }

  // The stand-alone editor: the block's window is the main window, permanently in design mode,
  // with minimize and maximize buttons only (no system menu, hence no close box).
  zol::TForm1 Block;
  Block.DesignMode = true;
  QWidget* Window = Block.Window();
  Window->setWindowFlags((Window->windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)) |
                         Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
  // Not finished: the configuration dialog (modeless, Cancel hidden, OK hinted "Schließen",
  // caption "Zolvanta") is created here once it exists.

  if (Headless) MessagesToStandardError();
  if (!Args.isEmpty()) zol::LoadConfigurationFile(Block, Args.first(), 0);

  if (Headless) {
    const QString Output = QDir(QDir::tempPath()).filePath(QStringLiteral("zol-window.png"));
    std::fprintf(stderr, "zol: no display; painting the window headless instead\n");
    return Render(Block, Output);
  }

  Block.ShowWindow();
  return App.exec();
}

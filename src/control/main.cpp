// ZOLControl [FILE.zol]: the sample host. With a file, the block loads it through LoadZOLFile
// as a host restores a block, so the panel is there to drive at once. `--smoke` runs a few
// ticks and ends by itself.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "control/controlwindow.h"
#include "core/encoding/cp1252.h"
#include "platform/windowsystem.h"
#include "zol/plugin.h"
#include "zol/version.h"

namespace {

bool AsksForTextOnly(int argc, char* argv[]) {
  for (int K = 1; K < argc; ++K) {
    for (const char* Option : {"--help", "-h", "-?", "--help-all", "--version", "-v"}) {
      if (std::strcmp(argv[K], Option) == 0) return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  zol::ChooseWindowSystem(AsksForTextOnly(argc, argv));
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZOLControl"));
  QApplication::setApplicationVersion(QStringLiteral(ZOL_VERSION_STRING));

  QCommandLineParser Parser;
  Parser.setApplicationDescription(
      QStringLiteral("The sample host: drives one Zolvanta block with three inputs and shows three outputs.\n"
                     "\"Konfigurieren\" opens the block's configuration dialog, \"Start\" steps it ten times a "
                     "second."));
  Parser.addHelpOption();
  Parser.addVersionOption();
  const QCommandLineOption Smoke(QStringLiteral("smoke"), QStringLiteral("Run five ticks and end (for tests)."));
  Parser.addOption(Smoke);
  Parser.addPositionalArgument(QStringLiteral("FILE.zol"), QStringLiteral("Configuration the block loads at start."),
                               QStringLiteral("[FILE.zol]"));
  if (!Parser.parse(QCoreApplication::arguments())) {
    std::fprintf(stderr, "ZOLControl: %s\nTry 'ZOLControl --help'.\n", qPrintable(Parser.errorText()));
    return 2;
  }
  if (Parser.isSet(QStringLiteral("help"))) Parser.showHelp(0);
  if (Parser.isSet(QStringLiteral("version"))) Parser.showVersion();
  const QStringList Files = Parser.positionalArguments();
  if (Files.size() > 1) {
    std::fprintf(stderr, "ZOLControl: one configuration file, not %lld\n", static_cast<long long>(Files.size()));
    return 2;
  }
  // A host window nobody can see or close has nothing to do: say so instead of running on.
  if (const QString Display = zol::UnreachableDisplay(); !Display.isEmpty()) {
    std::fprintf(stderr, "ZOLControl: cannot open the display \"%s\"\n", qPrintable(Display));
    return 1;
  }

  zol::TControlWindow Window;
  if (!Files.isEmpty()) {
    QFile File(Files.first());
    if (!File.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "ZOLControl: cannot read %s: %s\n", qPrintable(Files.first()),
                   qPrintable(File.errorString()));
      return 1;
    }
    // Names cross the interface in Windows-1252, as a host hands them over.
    LoadZOLFile(Window.Block(), zol::ToCp1252(QFileInfo(File).absoluteFilePath()).constData());
  }
  Window.show();
  if (Parser.isSet(Smoke)) {
    Window.Start();
    QTimer::singleShot(5 * zol::TControlWindow::TickMs + 50, &Window, &QWidget::close);
  }
  return App.exec();
}

// The stand-alone start: `zol [FILE.zol]` opens the editor, `zol --render FILE.zol OUT.png
// [--steps N] [--input k=v ...]` paints a configuration headless, after a run if asked.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/expr/expression.h"
#include "platform/dialogs.h"
#include "plugin/blockfiles.h"
#include "runtime/form1.h"
#include "runtime/packedextended.h"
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

// Host inputs as the host hands them over: 50 packed extended values.
using TRunInputs = std::array<unsigned char, zol::MaxSignals * zol::PackedExtendedSize>;

// Reads "--steps N" and the "k=v" inputs; false (with a message) when one is not understood.
bool ParseRunOptions(const QString& StepsText, const QStringList& InputTexts, int& Steps, TRunInputs& Inputs) {
  bool Ok = false;
  Steps = StepsText.toInt(&Ok);
  if (!Ok || Steps < 0) {
    std::fprintf(stderr, "zol: --steps needs a number of steps, not %s\n", qPrintable(StepsText));
    return false;
  }
  for (const QString& Text : InputTexts) {
    const qsizetype Eq = Text.indexOf(QLatin1Char('='));
    int K = 0;
    long double Value = 0;
    const bool Good = Eq > 0 && zol::TryToInt(Text.left(Eq), K) && K >= 1 && K <= zol::MaxSignals &&
                      zol::TryToFloat(Text.mid(Eq + 1), Value);
    if (!Good) {
      std::fprintf(stderr, "zol: --input needs k=v with k from 1 to 50, not %s\n", qPrintable(Text));
      return false;
    }
    zol::WritePackedExtended(Inputs.data(), K - 1, Value);
  }
  return true;
}

// A run as a host drives it: run start (with its step at time 0), then one step per time unit.
void Run(zol::TForm1& Block, int Steps, const TRunInputs& Inputs) {
  TRunInputs Outputs{};
  Block.InitSimulationDLL2(1.0L, Inputs.data(), Outputs.data());
  for (int Step = 1; Step <= Steps; ++Step) Block.SimulateDLL(Step, Inputs.data(), Outputs.data());
  Block.EndSimulationDLL2();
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
  QCommandLineOption StepsOption(QStringLiteral("steps"),
                                 QStringLiteral("Run the simulation for N steps (time 1, 2, ... N) before painting."),
                                 QStringLiteral("N"), QStringLiteral("0"));
  Parser.addOption(StepsOption);
  QCommandLineOption InputOption(QStringLiteral("input"),
                                 QStringLiteral("Host input k (1..50) has value v during the steps; repeatable."),
                                 QStringLiteral("k=v"));
  Parser.addOption(InputOption);
  Parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Configuration to open (render: the PNG)."));
  Parser.process(App);
  const QStringList Args = Parser.positionalArguments();

  if (Parser.isSet(RenderOption)) {
    if (Args.size() != 1) {
      std::fprintf(stderr, "zol: --render FILE.zol OUT.png\n");
      return 2;
    }
    MessagesToStandardError();
    TRunInputs Inputs{};
    int Steps = 0;
    if (!ParseRunOptions(Parser.value(StepsOption), Parser.values(InputOption), Steps, Inputs)) return 2;
    zol::TForm1 Block;
    if (!zol::LoadConfigurationFile(Block, Parser.value(RenderOption), 0)) return 1;
    if (Steps > 0) Run(Block, Steps, Inputs);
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

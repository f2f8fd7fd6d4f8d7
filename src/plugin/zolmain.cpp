// The stand-alone start: `zol [FILE.zol]` opens the editor (the configuration dialog beside the
// block's window), `zol --render FILE.zol OUT.png [--steps N] [--input k=v ...] [--clock T]` paints a
// configuration headless, after a run if asked, and `zol --run FILE.zol [--step-ms MS]
// [--input k=v ...]` plays it as a host would.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/expr/expression.h"
#include "editor/configfile.h"
#include "editor/form2.h"
#include "editor/ytanalyzedialog.h"
#include "elements/displays.h"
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
// Returns the handler it replaced.
zol::TMessageBoxHandler MessagesToStandardError() {
  return zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) {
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

// A run as a host drives it: run start (with its step at time 0), then one step per step width.
void Run(zol::TForm1& Block, int Steps, long double StepWidth, const TRunInputs& Inputs) {
  TRunInputs Outputs{};
  Block.InitSimulationDLL2(StepWidth, Inputs.data(), Outputs.data());
  for (int Step = 1; Step <= Steps; ++Step) Block.SimulateDLL(Step * StepWidth, Inputs.data(), Outputs.data());
  Block.EndSimulationDLL2();
}

// Plays the block on screen: a step every StepMs milliseconds, the time advancing by the step
// width in seconds, until the window is closed; then the run ends as a host ends it.
// StepLimit > 0 ends the run after that many steps as if the window had been closed.
int Play(QApplication& App, zol::TForm1& Block, int StepMs, int StepLimit, const TRunInputs& Inputs) {
  const long double StepWidth = StepMs / 1000.0L;
  TRunInputs Outputs{};
  Block.ShowWindow();
  Block.InitSimulationDLL2(StepWidth, Inputs.data(), Outputs.data());
  long long Step = 0;
  QTimer Timer;
  QObject::connect(&Timer, &QTimer::timeout, [&] {
    ++Step;
    Block.SimulateDLL(Step * StepWidth, Inputs.data(), Outputs.data());
    if (StepLimit > 0 && Step >= StepLimit) App.quit();
  });
  Timer.start(StepMs);
  const int Status = App.exec();
  Timer.stop();
  Block.EndSimulationDLL2();
  return Status;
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

// The editor: the configuration dialog beside the block's window for the whole run. A file that
// does not load leaves the new, empty configuration. The program ends when the dialog's OK closes
// the window.
int Edit(QApplication& App, zol::TForm1& Block, const QString& FileName) {
  if (!FileName.isEmpty() && !zol::LoadConfigurationInto(Block, FileName)) {
    zol::MessageBox(QStringLiteral("Fehler beim Öffnen der Datei!"), QStringLiteral("Fehler"),
                    zol::MB_OK | zol::MB_ICONERROR);
  }
  zol::TForm2 Dialog(Block, zol::TForm2::TMode::StandAlone);
  Block.ShowWindow();
  Dialog.show();
  return App.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool Headless = !HasDisplay();
  if (Headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zol"));
  zol::InstallPlotDialogs();  // the analysis button's dialog and the plots' print dialog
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
  QCommandLineOption StepsOption(
      QStringLiteral("steps"),
      QStringLiteral("--render: run N steps (time 1, 2, ... N) before painting; --run: stop after N steps."),
      QStringLiteral("N"), QStringLiteral("0"));
  Parser.addOption(StepsOption);
  QCommandLineOption InputOption(QStringLiteral("input"),
                                 QStringLiteral("Host input k (1..50) has value v during the steps; repeatable."),
                                 QStringLiteral("k=v"));
  Parser.addOption(InputOption);
  QCommandLineOption RunOption(QStringLiteral("run"),
                               QStringLiteral("Play FILE.zol as a host would until its window is closed "
                                              "(without a display: 100 steps, then paint it into a PNG)."),
                               QStringLiteral("FILE.zol"));
  Parser.addOption(RunOption);
  QCommandLineOption StepMsOption(QStringLiteral("step-ms"),
                                  QStringLiteral("With --run: one step every MS milliseconds (1..60000); the "
                                                 "simulation time advances by MS/1000 per step."),
                                  QStringLiteral("MS"), QStringLiteral("50"));
  Parser.addOption(StepMsOption);
  QCommandLineOption ClockOption(QStringLiteral("clock"),
                                 QStringLiteral("With --render: clocks and dates show this moment (local time) instead "
                                                "of the computer's, for reproducible pictures."),
                                 QStringLiteral("YYYY-MM-DD hh:mm:ss"));
  Parser.addOption(ClockOption);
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
    if (Parser.isSet(ClockOption)) {
      const std::optional<QDateTime> Moment = zol::ParseWallClockSetting(Parser.value(ClockOption));
      if (!Moment) {
        std::fprintf(stderr, "zol: --clock needs \"YYYY-MM-DD hh:mm:ss\", not %s\n",
                     qPrintable(Parser.value(ClockOption)));
        return 2;
      }
      zol::SetWallClock([Moment] { return *Moment; });
    }
    zol::TForm1 Block;
    if (!zol::LoadConfigurationFile(Block, Parser.value(RenderOption), 0)) return 1;
    if (Steps > 0) Run(Block, Steps, 1.0L, Inputs);
    return Render(Block, Args.first());
  }

  if (Parser.isSet(RunOption)) {
    if (!Args.isEmpty()) {
      std::fprintf(stderr, "zol: --run FILE.zol [--step-ms MS] [--input k=v ...]\n");
      return 2;
    }
    bool Ok = false;
    const int StepMs = Parser.value(StepMsOption).toInt(&Ok);
    if (!Ok || StepMs < 1 || StepMs > 60000) {
      std::fprintf(stderr, "zol: --step-ms needs milliseconds from 1 to 60000, not %s\n",
                   qPrintable(Parser.value(StepMsOption)));
      return 2;
    }
    TRunInputs Inputs{};
    int Steps = 0;
    if (!ParseRunOptions(Parser.value(StepsOption), Parser.values(InputOption), Steps, Inputs)) return 2;
    // Started from a terminal: what goes wrong while loading is told there, and a file that does
    // not load ends the program; messages of the running panel are boxes again.
    const zol::TMessageBoxHandler Boxes = MessagesToStandardError();
    zol::TForm1 Block;
    if (!zol::LoadConfigurationFile(Block, Parser.value(RunOption), 0)) return 1;
    if (!Headless) zol::SetMessageBoxHandler(Boxes);
    if (Headless) {
      // Nobody could watch: run a stretch of the simulation and leave a picture of it instead.
      if (Steps == 0) Steps = 100;
      std::fprintf(stderr, "zol: no display; running %d steps headless and painting the window\n", Steps);
      Run(Block, Steps, StepMs / 1000.0L, Inputs);
      return Render(Block, QDir(QDir::tempPath()).filePath(QStringLiteral("zol-run.png")));
    }
    return Play(App, Block, StepMs, Steps, Inputs);
  }

  // The stand-alone editor: the block's window is the main window, permanently in design mode,
  // with minimize and maximize buttons only (no system menu, hence no close box).
  zol::TForm1 Block;
  Block.DesignMode = true;
  Block.SetCloseBoxAllowed(false);

  if (Headless) {
    MessagesToStandardError();
    if (!Args.isEmpty()) zol::LoadConfigurationFile(Block, Args.first(), 0);
    const QString Output = QDir(QDir::tempPath()).filePath(QStringLiteral("zol-window.png"));
    std::fprintf(stderr, "zol: no display; painting the window headless instead\n");
    return Render(Block, Output);
  }
  return Edit(App, Block, Args.value(0));
}

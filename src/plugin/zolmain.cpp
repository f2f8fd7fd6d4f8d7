// The stand-alone start: `zol [FILE.zol]` opens the editor (the configuration dialog beside the
// block's window), `zol --render FILE.zol OUT.png|bmp|jpg|pdf [--steps N] [--input k=v ...] [--clock T]`
// paints a configuration headless, after a run if asked, `zol --run FILE.zol [--step-ms MS]
// [--input k=v ...] [--watch]` plays it as a host would (reloading it when it changes on disk),
// and `zol --check FILE.zol` lists the properties that silently evaluate to 0.
//
// Exit status: 0 done, 1 a file could not be read or written (with --strict also: the reader
// skipped lines), 2 the command line was not understood. --check: 0 no problems, 1 problems,
// 2 the file could not be read or the command line was not understood.
#include <unistd.h>
#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/expr/expression.h"
#include "editor/configfile.h"
#include "editor/form2.h"
#include "editor/problems.h"
#include "editor/ytanalyzedialog.h"
#include "elements/displays.h"
#include "persist/lines.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/windowsystem.h"
#include "plugin/blockfiles.h"
#include "plugin/livereload.h"
#include "runtime/form1.h"
#include "runtime/packedextended.h"
#include "support/familysettings.h"
#include "zol/version.h"

namespace {

constexpr int ExitFailed = 1;  // a file could not be read or written
constexpr int ExitUsage = 2;   // the command line was not understood
// One step every 50 ms, the simulation time advancing by 0.05 per step, for --run and --render.
constexpr int DefaultStepMs = 50;

void Complain(const QString& Text) { std::fprintf(stderr, "zol: %s\n", qPrintable(Text)); }

// ---- The window system -------------------------------------------------------------------

// --render, --help and --version never need a display, whatever the environment names.
bool NeedsNoDisplay(int argc, char* argv[]) {
  for (int K = 1; K < argc; ++K) {
    const char* A = argv[K];
    if (std::strcmp(A, "--") == 0) break;
    for (const char* Option : {"--render", "--check", "--help", "--help-all", "-h", "-?", "--version", "-v"}) {
      const std::size_t N = std::strlen(Option);
      if (std::strncmp(A, Option, N) == 0 && (A[N] == '\0' || (Option[1] == '-' && A[N] == '='))) return true;
    }
  }
  return false;
}

// ---- Reading and writing -----------------------------------------------------------------

// Without a screen nobody could answer a message box: its text goes to standard error.
// Returns the handler it replaced.
zol::TMessageBoxHandler MessagesToStandardError() {
  return zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) {
    Complain(Text);
    return static_cast<int>(zol::IDOK);
  });
}

// While it lives, every line the reader skips or stops at is told on standard error with the
// file's name and the line's number.
class TReadWarnings {
 public:
  explicit TReadWarnings(const QString& FileName)
      : Previous(zol::SetReadWarningHandler([this, FileName](int LineNumber, const QString& What) {
          Last = LineNumber > 0 ? QStringLiteral("line %1: %2").arg(LineNumber).arg(What) : What;
          std::fprintf(stderr, "zol: %s:%d: %s\n", qPrintable(FileName), LineNumber, qPrintable(What));
          ++Count;
        })) {}
  ~TReadWarnings() { zol::SetReadWarningHandler(Previous); }
  TReadWarnings(const TReadWarnings&) = delete;
  TReadWarnings& operator=(const TReadWarnings&) = delete;

  int Count = 0;
  QString Last;  // where the reader stopped, when a file did not load

 private:
  zol::TReadWarningHandler Previous;
};

// "cannot read FILE: reason": the system's reason when the file does not open, else where the
// reader stopped.
void TellNotLoaded(const QString& FileName, const TReadWarnings& Warnings) {
  QFile File(FileName);
  const QString Reason = !File.open(QIODevice::ReadOnly) ? File.errorString()
                         : Warnings.Last.isEmpty()       ? QStringLiteral("not a configuration file")
                                                         : Warnings.Last;
  Complain(QStringLiteral("cannot read %1: %2").arg(FileName, Reason));
}

// Loads FileName into Block, telling skipped lines and why a file did not load. With Strict a
// skipped line fails the load as well.
bool LoadFromCommandLine(zol::TForm1& Block, const QString& FileName, bool Strict) {
  TReadWarnings Warnings(FileName);
  if (!zol::LoadConfigurationFile(Block, FileName, 0)) {
    TellNotLoaded(FileName, Warnings);
    return false;
  }
  if (Strict && Warnings.Count > 0) {
    Complain(QStringLiteral("%1: %2 line(s) skipped; --strict fails the load").arg(FileName).arg(Warnings.Count));
    return false;
  }
  return true;
}

// Writes Bytes as the whole of FileName; false with the system's reason. A device or pipe
// (/dev/stdout, /dev/null) is written in place: a temporary file beside it would replace it.
bool WriteOutputFile(const QString& FileName, const QByteArray& Bytes, QString& Reason) {
  const QFileInfo Info(FileName);
  if (Info.exists() && !Info.isFile() && !Info.isDir()) {
    QFile File(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || File.write(Bytes) != Bytes.size()) {
      Reason = File.errorString();
      return false;
    }
    return true;
  }
  QSaveFile File(FileName);
  // Unbuffered, so that a failing write is seen at once and the old file stays.
  if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || File.write(Bytes) != Bytes.size()) {
    Reason = File.errorString();
    File.cancelWriting();
    return false;
  }
  if (!File.commit()) {
    Reason = File.errorString();
    return false;
  }
  return true;
}

// ---- Pictures ----------------------------------------------------------------------------

// The image formats by extension; an empty answer for PDF, which is drawn, not encoded. A name
// without an extension (/dev/stdout) gets a PNG.
QByteArray ImageFormatOf(const QString& Suffix) {
  if (Suffix.isEmpty() || Suffix == QLatin1String("png")) return "PNG";
  if (Suffix == QLatin1String("bmp")) return "BMP";
  if (Suffix == QLatin1String("jpg") || Suffix == QLatin1String("jpeg")) return "JPG";
  return {};
}

bool IsOutputSuffix(const QString& Suffix) {
  return !ImageFormatOf(Suffix).isEmpty() || Suffix == QLatin1String("pdf");
}

// The window's contents as a one-page PDF of the client size: the elements draw through the
// canvas's device output, so lines, shapes and text stay vectors (pictures stay pictures).
QByteArray PdfOf(zol::TForm1& Block) {
  const QSize Client = Block.RenderOffscreen().size();  // also updates CW and CH
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  QPdfWriter Writer(&Buffer);
  Writer.setCreator(QStringLiteral("Zolvanta %1").arg(QStringLiteral(ZOL_VERSION_STRING)));
  Writer.setTitle(Block.Window()->windowTitle());
  Writer.setResolution(96);  // one device unit per window pixel
  Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  Writer.setPageSize(QPageSize(QSizeF(Client) * 72.0 / 96.0, QPageSize::Point));
  {
    zol::TCanvas Canvas(static_cast<QPaintDevice*>(&Writer));
    Canvas.Brush.Color = Block.BackColor;
    Canvas.FillRect({0, 0, Client.width(), Client.height()});
    for (const auto& Element : Block.Elements) {
      try {
        Element->DrawElement(Canvas);
      } catch (...) {  // a fault in one element stays with it, as on screen
      }
    }
  }
  return Bytes;
}

// Paints the block's window off-screen, shown or not, and saves it in the format its extension
// names; prints the absolute path on success.
int Render(zol::TForm1& Block, const QString& Output) {
  const QString Suffix = QFileInfo(Output).suffix().toLower();
  QByteArray Bytes;
  if (Suffix == QLatin1String("pdf")) {
    Bytes = PdfOf(Block);
  } else {
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Block.RenderOffscreen().save(&Buffer, ImageFormatOf(Suffix).constData());
  }
  QString Reason;
  if (!WriteOutputFile(Output, Bytes, Reason)) {
    Complain(QStringLiteral("cannot write %1: %2").arg(Output, Reason));
    return ExitFailed;
  }
  std::printf("%s\n", qPrintable(QFileInfo(Output).absoluteFilePath()));
  return 0;
}

// ---- Runs --------------------------------------------------------------------------------

// Host inputs as the host hands them over: 50 packed extended values.
using TRunInputs = std::array<unsigned char, zol::MaxSignals * zol::PackedExtendedSize>;

struct TRunOptions {
  int Steps = 0;
  int StepMs = DefaultStepMs;
  bool HasInputs = false;  // any --input: the run start shows them even without steps
  TRunInputs Inputs{};
};

// Reads --steps, --step-ms and the "k=v" inputs; false (with a message) when one is not
// understood.
bool ParseRunOptions(const QString& StepsText, const QString& StepMsText, const QStringList& InputTexts,
                     TRunOptions& Run) {
  bool Ok = false;
  Run.Steps = StepsText.toInt(&Ok);
  if (!Ok || Run.Steps < 0) {
    Complain(QStringLiteral("--steps needs a number of steps, not %1").arg(StepsText));
    return false;
  }
  Run.StepMs = StepMsText.toInt(&Ok);
  if (!Ok || Run.StepMs < 1 || Run.StepMs > 60000) {
    Complain(QStringLiteral("--step-ms needs milliseconds from 1 to 60000, not %1").arg(StepMsText));
    return false;
  }
  for (const QString& Text : InputTexts) {
    const qsizetype Eq = Text.indexOf(QLatin1Char('='));
    int K = 0;
    long double Value = 0;
    const bool Good = Eq > 0 && zol::TryToInt(Text.left(Eq), K) && K >= 1 && K <= zol::MaxSignals &&
                      zol::TryToFloat(Text.mid(Eq + 1), Value);
    if (!Good) {
      Complain(QStringLiteral("--input needs k=v with k from 1 to 50, not %1").arg(Text));
      return false;
    }
    zol::WritePackedExtended(Run.Inputs.data(), K - 1, Value);
    Run.HasInputs = true;
  }
  return true;
}

// Steps done and steps per second on standard error, twice a second, when it is a terminal;
// nothing in a pipe or a file, and nothing for runs shorter than that.
class TProgress {
 public:
  explicit TProgress(int Total) : Total(Total), Shown(isatty(STDERR_FILENO) != 0) {}
  ~TProgress() {
    if (Printed) std::fputc('\n', stderr);
  }
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;

  void Done(int Steps) {
    if (!Shown) return;
    const auto Now = Clock::now();
    if (Now - Last < std::chrono::milliseconds(500)) return;
    Last = Now;
    const double Seconds = std::chrono::duration<double>(Now - Start).count();
    std::fprintf(stderr, "\rzol: step %d of %d (%.0f steps/s)", Steps, Total, Steps / Seconds);
    std::fflush(stderr);
    Printed = true;
  }

 private:
  using Clock = std::chrono::steady_clock;
  int Total;
  bool Shown;
  bool Printed = false;
  Clock::time_point Start = Clock::now();
  Clock::time_point Last = Start;
};

// A run as a host drives it: run start (with its step at time 0), then one step per step width.
void Run(zol::TForm1& Block, const TRunOptions& Options) {
  const long double StepWidth = Options.StepMs / 1000.0L;
  TRunInputs Outputs{};
  TProgress Progress(Options.Steps);
  Block.InitSimulationDLL2(StepWidth, Options.Inputs.data(), Outputs.data());
  for (int Step = 1; Step <= Options.Steps; ++Step) {
    Block.SimulateDLL(Step * StepWidth, Options.Inputs.data(), Outputs.data());
    Progress.Done(Step);
  }
  Block.EndSimulationDLL2();
}

// Plays the block on screen: a step every StepMs milliseconds, the time advancing by the step
// width in seconds, until the window is closed; then the run ends as a host ends it.
// Steps > 0 ends the run after that many steps as if the window had been closed.
int Play(QApplication& App, zol::TForm1& Block, const TRunOptions& Options) {
  const long double StepWidth = Options.StepMs / 1000.0L;
  TRunInputs Outputs{};
  Block.ShowWindow();
  Block.InitSimulationDLL2(StepWidth, Options.Inputs.data(), Outputs.data());
  long long Step = 0;
  QTimer Timer;
  QObject::connect(&Timer, &QTimer::timeout, [&] {
    ++Step;
    Block.SimulateDLL(Step * StepWidth, Options.Inputs.data(), Outputs.data());
    if (Options.Steps > 0 && Step >= Options.Steps) App.quit();
  });
  Timer.start(Options.StepMs);
  const int Status = App.exec();
  Timer.stop();
  Block.EndSimulationDLL2();
  return Status;
}

// The editor: the configuration dialog beside the block's window for the whole run. A file that
// does not load leaves the new, empty configuration. The program ends when the dialog's OK closes
// the window.
int Edit(QApplication& App, zol::TForm1& Block, const QString& FileName) {
  if (!FileName.isEmpty()) {
    TReadWarnings Warnings(FileName);
    if (!zol::LoadConfigurationInto(Block, FileName)) {
      TellNotLoaded(FileName, Warnings);
      zol::MessageBox(QStringLiteral("Fehler beim Öffnen der Datei!"), QStringLiteral("Fehler"),
                      zol::MB_OK | zol::MB_ICONERROR);
    }
  }
  zol::TForm2 Dialog(Block, zol::TForm2::TMode::StandAlone);
  Block.ShowWindow();
  Dialog.show();
  return App.exec();
}

// ---- Checking ----------------------------------------------------------------------------

// `zol --check FILE.zol`: one line per problem on standard output, "FILE:LINE: KEYWORD, PROPERTY
// = TEXT: reason", with the line of the element in the file; lines the reader skips are problems
// as well ("FILE:LINE: what"). The values are those of the loaded panel as the window first
// shows it (inputs 0 unless the file holds others, the file's constants, CW and CH of its size).
int Check(const QString& FileName) {
  MessagesToStandardError();
  QFile File(FileName);
  QByteArray Text;
  if (File.open(QIODevice::ReadOnly)) Text = File.readAll();
  if (!File.isOpen() || File.error() != QFileDevice::NoError) {
    Complain(QStringLiteral("cannot read %1: %2").arg(FileName, File.errorString()));
    return ExitUsage;
  }
  // Problems by line; the reader's come first within a line.
  std::vector<std::pair<int, QString>> Report;
  QString Stopped;
  const zol::TReadWarningHandler Previous = zol::SetReadWarningHandler([&](int LineNumber, const QString& What) {
    Report.emplace_back(LineNumber, QStringLiteral("%1:%2: %3").arg(FileName, QString::number(LineNumber), What));
    Stopped = LineNumber > 0 ? QStringLiteral("line %1: %2").arg(LineNumber).arg(What) : What;
  });
  zol::TForm1 Block;
  const bool Loaded = zol::ReadConfigurationInto(Block, Text);
  zol::SetReadWarningHandler(Previous);
  if (!Loaded) {
    Complain(QStringLiteral("cannot read %1: %2")
                 .arg(FileName, Stopped.isEmpty() ? QStringLiteral("not a configuration file") : Stopped));
    return ExitUsage;
  }
  Block.UpdateOutputsBeforeRepaint();
  Block.RenderOffscreen();  // CW and CH as the window shows the panel

  const std::vector<int> Lines = zol::ElementLineNumbers(Text);
  for (const zol::TPanelProblem& P : zol::CheckPanel(Block.Elements, Block.Variables)) {
    const std::size_t Index = static_cast<std::size_t>(P.ElementRow - 1);
    const int Line = Index < Lines.size() ? Lines[Index] : 0;
    Report.emplace_back(
        Line, QStringLiteral("%1:%2: %3, %4 = %5: %6")
                  .arg(FileName, QString::number(Line), P.Keyword, P.Property, P.Text, zol::ProblemReasonInEnglish(P)));
  }
  std::stable_sort(Report.begin(), Report.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  for (const auto& Problem : Report) std::printf("%s\n", Problem.second.toUtf8().constData());
  std::fflush(stdout);
  if (Report.empty()) return 0;
  Complain(QStringLiteral("%1: %2 problem(s)").arg(FileName).arg(Report.size()));
  return ExitFailed;
}

// ---- The command line --------------------------------------------------------------------

struct TCommandLine {
  QCommandLineParser Parser;
  QCommandLineOption Render{QStringLiteral("render"),
                            QStringLiteral("Paint FILE.zol headless into OUT and exit; OUT ends in .png, .bmp, "
                                           ".jpg or .pdf (vectors and text)."),
                            QStringLiteral("FILE.zol")};
  QCommandLineOption RunFile{QStringLiteral("run"),
                             QStringLiteral("Play FILE.zol as a host would until its window is closed "
                                            "(without a display: 100 steps, then paint it into a PNG)."),
                             QStringLiteral("FILE.zol")};
  QCommandLineOption Steps{QStringLiteral("steps"),
                           QStringLiteral("--render: run N steps before painting; --run: stop after N steps."),
                           QStringLiteral("N"), QStringLiteral("0")};
  QCommandLineOption StepMs{QStringLiteral("step-ms"),
                            QStringLiteral("--render and --run: the step width; the simulation time advances by "
                                           "MS/1000 per step (1..60000, default %1, so step k is at time k * %2)")
                                .arg(DefaultStepMs)
                                .arg(DefaultStepMs / 1000.0),
                            QStringLiteral("MS"), QString::number(DefaultStepMs)};
  QCommandLineOption Input{QStringLiteral("input"),
                           QStringLiteral("Host input k (1..50) has value v during the run; repeatable. With "
                                          "--render it starts the run even without --steps, so that it shows."),
                           QStringLiteral("k=v")};
  QCommandLineOption Clock{QStringLiteral("clock"),
                           QStringLiteral("--render: clocks and dates show this moment (local time) instead of the "
                                          "computer's, so pictures of a panel with a clock repeat."),
                           QStringLiteral("YYYY-MM-DD hh:mm:ss")};
  QCommandLineOption CheckFile{QStringLiteral("check"),
                               QStringLiteral("List every property of FILE.zol that does not compile, names a signal "
                                              "that does not exist or cannot be evaluated, one line each; exit "
                                              "status 0 none, 1 problems, 2 the file cannot be read."),
                               QStringLiteral("FILE.zol")};
  QCommandLineOption Watch{QStringLiteral("watch"),
                           QStringLiteral("--run: read FILE.zol again whenever it changes on disk; the run and "
                                          "the signal values go on.")};
  QCommandLineOption Strict{QStringLiteral("strict"),
                            QStringLiteral("--render and --run: a line of FILE.zol that the reader skips fails "
                                           "the load (exit status 1) instead of a warning.")};

  TCommandLine() {
    Parser.setApplicationDescription(
        QStringLiteral("Zolvanta animation and operator-panel editor.\n\n"
                       "  zol [FILE.zol]                        open the editor\n"
                       "  zol --render FILE.zol OUT [options]   paint a panel headless\n"
                       "  zol --run FILE.zol [options]          play a panel as a host would\n"
                       "  zol --check FILE.zol                  list the panel's expression problems\n\n"
                       "Exit status: 0 done, 1 a file could not be read or written, 2 a usage error.\n"
                       "--check: 0 no problems, 1 problems, 2 the file cannot be read or a usage error."));
    Parser.addHelpOption();
    Parser.addVersionOption();
    Parser.addOptions({Render, RunFile, CheckFile, Steps, StepMs, Input, Clock, Strict, Watch});
    Parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The configuration to edit; with --render, the picture OUT."),
                                 QStringLiteral("[FILE.zol | OUT]"));
  }

  // Options that only a run takes, given without one.
  QStringList RunOnlyOptionsSet() const {
    QStringList Set;
    for (const QCommandLineOption* O : {&Steps, &StepMs, &Input, &Strict}) {
      if (Parser.isSet(*O)) Set << QStringLiteral("--") + O->names().first();
    }
    return Set;
  }
};

int Usage(const QString& Problem) {
  Complain(Problem);
  std::fprintf(stderr, "Try 'zol --help'.\n");
  return ExitUsage;
}

// Checks that the arguments make one command; an empty answer when they do.
QString ContradictionIn(const TCommandLine& C) {
  const QStringList Args = C.Parser.positionalArguments();
  const int Renders = static_cast<int>(C.Parser.values(C.Render).size());
  const int Runs = static_cast<int>(C.Parser.values(C.RunFile).size());
  const int Checks = static_cast<int>(C.Parser.values(C.CheckFile).size());
  if (Renders + Runs + Checks > 1) return QStringLiteral("give one of --render, --run and --check, once");
  if (C.Parser.isSet(C.Watch) && Runs != 1) return QStringLiteral("--watch only with --run");
  if (Checks == 1) {
    if (!Args.isEmpty()) return QStringLiteral("--check takes no further file: %1").arg(Args.join(QLatin1Char(' ')));
    QStringList Set = C.RunOnlyOptionsSet();
    if (C.Parser.isSet(C.Clock)) Set << QStringLiteral("--clock");
    if (!Set.isEmpty()) return QStringLiteral("%1 not with --check").arg(Set.join(QStringLiteral(", ")));
    return {};
  }
  if (Renders == 1) {
    if (Args.size() != 1) return QStringLiteral("--render FILE.zol OUT: one output file, not %1").arg(Args.size());
    const QString Suffix = QFileInfo(Args.first()).suffix().toLower();
    if (!IsOutputSuffix(Suffix)) {
      return QStringLiteral("%1: unknown picture format \"%2\"; use .png, .bmp, .jpg or .pdf")
          .arg(Args.first(), Suffix);
    }
    return {};
  }
  if (C.Parser.isSet(C.Clock)) return QStringLiteral("--clock only with --render");
  if (Runs == 1) {
    if (!Args.isEmpty()) return QStringLiteral("--run takes no further file: %1").arg(Args.join(QLatin1Char(' ')));
    return {};
  }
  if (Args.size() > 1) return QStringLiteral("the editor opens one file, not %1").arg(Args.size());
  if (const QStringList Set = C.RunOnlyOptionsSet(); !Set.isEmpty()) {
    return QStringLiteral("%1 only with --render or --run").arg(Set.join(QStringLiteral(", ")));
  }
  return {};
}

}  // namespace

int main(int argc, char* argv[]) {
  zol::ChooseWindowSystem(NeedsNoDisplay(argc, argv));
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zol"));
  QApplication::setApplicationVersion(QStringLiteral(ZOL_VERSION_STRING));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/zolvanta/zolvanta.svg")));
  zol::InstallPlotDialogs();  // the analysis button's dialog and the plots' print dialog
  zol::ReadFamilySettings();

  TCommandLine C;
  if (!C.Parser.parse(QCoreApplication::arguments())) return Usage(C.Parser.errorText());
  if (C.Parser.isSet(QStringLiteral("help"))) C.Parser.showHelp(0);
  if (C.Parser.isSet(QStringLiteral("version"))) C.Parser.showVersion();
  if (const QString Problem = ContradictionIn(C); !Problem.isEmpty()) return Usage(Problem);
  if (C.Parser.isSet(C.CheckFile)) return Check(C.Parser.value(C.CheckFile));

  const bool Headless = !zol::HasScreen();
  if (const QString Display = zol::UnreachableDisplay(); !Display.isEmpty()) {
    Complain(QStringLiteral("cannot open the display \"%1\"; running headless").arg(Display));
  }
  const QStringList Args = C.Parser.positionalArguments();

  if (C.Parser.isSet(C.Render) || C.Parser.isSet(C.RunFile)) {
    TRunOptions Options;
    if (!ParseRunOptions(C.Parser.value(C.Steps), C.Parser.value(C.StepMs), C.Parser.values(C.Input), Options)) {
      return ExitUsage;
    }
    const bool Strict = C.Parser.isSet(C.Strict);
    // What goes wrong while loading is told on the terminal, and a file that does not load ends
    // the program; messages of a panel playing on screen are boxes again.
    const zol::TMessageBoxHandler Boxes = MessagesToStandardError();
    zol::TForm1 Block;

    if (C.Parser.isSet(C.Render)) {
      if (C.Parser.isSet(C.Clock)) {
        const std::optional<QDateTime> Moment = zol::ParseWallClockSetting(C.Parser.value(C.Clock));
        if (!Moment)
          return Usage(QStringLiteral("--clock needs \"YYYY-MM-DD hh:mm:ss\", not %1").arg(C.Parser.value(C.Clock)));
        zol::SetWallClock([Moment] { return *Moment; });
      }
      if (!LoadFromCommandLine(Block, C.Parser.value(C.Render), Strict)) return ExitFailed;
      if (Options.Steps > 0 || Options.HasInputs) Run(Block, Options);
      return Render(Block, Args.first());
    }

    const QString FileName = C.Parser.value(C.RunFile);
    if (!LoadFromCommandLine(Block, FileName, Strict)) return ExitFailed;
    // --watch: from now on every change of the file is read into the running block.
    std::unique_ptr<TReadWarnings> ReloadWarnings;
    std::unique_ptr<zol::TConfigurationWatcher> Watcher;
    if (C.Parser.isSet(C.Watch)) {
      ReloadWarnings = std::make_unique<TReadWarnings>(FileName);
      Watcher = std::make_unique<zol::TConfigurationWatcher>(Block, FileName);
      Watcher->Reloaded = [&FileName, Warnings = ReloadWarnings.get()](bool Loaded) {
        if (Loaded) {
          Complain(QStringLiteral("%1 changed; reloaded").arg(FileName));
        } else {
          const QString Reason = Warnings->Last.isEmpty() ? QStringLiteral("not a configuration file") : Warnings->Last;
          Complain(QStringLiteral("cannot read %1: %2; the run goes on with the configuration it had")
                       .arg(FileName, Reason));
        }
        Warnings->Last.clear();
      };
    }
    if (Headless) {
      // Nobody could watch: run a stretch of the simulation and leave a picture of it instead.
      // Watching a file needs time to pass, so a watched run is played at its step width.
      if (Options.Steps == 0) Options.Steps = 100;
      Complain(QStringLiteral("no display; running %1 steps headless and painting the window").arg(Options.Steps));
      if (Watcher) {
        Complain(QStringLiteral("watching %1 for changes").arg(FileName));
        Play(App, Block, Options);
      } else {
        Run(Block, Options);
      }
      return Render(Block, QDir(QDir::tempPath()).filePath(QStringLiteral("zol-run.png")));
    }
    if (Watcher) Complain(QStringLiteral("watching %1 for changes").arg(FileName));
    zol::SetMessageBoxHandler(Boxes);
    return Play(App, Block, Options);
  }

  // The stand-alone editor: the block's window is the main window, permanently in design mode,
  // with minimize and maximize buttons only (no system menu, hence no close box).
  zol::TForm1 Block;
  Block.DesignMode = true;
  Block.SetCloseBoxAllowed(false);

  if (Headless) {
    MessagesToStandardError();
    if (!Args.isEmpty() && !LoadFromCommandLine(Block, Args.first(), false)) return ExitFailed;
    const QString Output = QDir(QDir::tempPath()).filePath(QStringLiteral("zol-window.png"));
    Complain(QStringLiteral("no display; painting the window headless instead"));
    return Render(Block, Output);
  }
  return Edit(App, Block, Args.value(0));
}

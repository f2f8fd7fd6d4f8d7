// The zol program as users call it: --render (headless picture, optionally after a run), --run
// (plays a panel), and what it says and returns when something is wrong.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace {

struct TResult {
  int ExitCode = -1;
  QString Output;
  QString Errors;
};

// Runs zol without a display unless Environment names one.
TResult RunProgram(const QString& Program, const QStringList& Arguments,
                   const std::function<void(QProcessEnvironment&)>& Environment = {}) {
  QProcess Process;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.remove(QStringLiteral("DISPLAY"));
  Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (Environment) Environment(Env);
  Process.setProcessEnvironment(Env);
  Process.start(Program, Arguments);
  EXPECT_TRUE(Process.waitForFinished(60000)) << Arguments.join(QLatin1Char(' ')).toStdString();
  return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
          QString::fromLocal8Bit(Process.readAllStandardOutput()),
          QString::fromLocal8Bit(Process.readAllStandardError())};
}

TResult RunZol(const QStringList& Arguments, const std::function<void(QProcessEnvironment&)>& Environment = {}) {
  return RunProgram(QStringLiteral(ZOL_PROGRAM_PATH), Arguments, Environment);
}

const QString Demo = QStringLiteral(ZOL_EXAMPLES_DIR "/demo.zol");
const QString TankPanel = QStringLiteral(ZOL_FIXTURE_DIR "/zol/tankpanel.zol");

QString Describe(const QStringList& Arguments, const TResult& R) {
  return Arguments.join(QLatin1Char(' ')) + QStringLiteral("\n") + R.Errors;
}

TEST(ZolProgramTest, RendersTheDemoPanelAfterARun) {
  QTemporaryDir Dir;
  const QString Png = Dir.filePath(QStringLiteral("demo.png"));
  const TResult R = RunZol({QStringLiteral("--render"), Demo, Png, QStringLiteral("--steps"), QStringLiteral("3"),
                            QStringLiteral("--input"), QStringLiteral("1=0.5")});
  EXPECT_EQ(R.ExitCode, 0) << R.Errors.toStdString();
  EXPECT_EQ(R.Output.trimmed(), QFileInfo(Png).absoluteFilePath());
  const QImage Image(Png);
  ASSERT_FALSE(Image.isNull());
  // The demo asks for an outer size of 720 x 520; without a window frame that is the client.
  EXPECT_EQ(Image.size(), QSize(720, 520));
}

// The extension names the format; an extension the program does not write is a usage error
// found before anything is loaded.
TEST(ZolProgramTest, TheOutputFormatFollowsTheExtension) {
  QTemporaryDir Dir;
  const struct {
    const char* Name;
    QByteArray Format;  // as QImageReader detects it from the content
  } Cases[] = {{"a.png", "png"}, {"a.BMP", "bmp"}, {"a.jpg", "jpeg"}, {"a.jpeg", "jpeg"}};
  for (const auto& Case : Cases) {
    const QString Out = Dir.filePath(QString::fromLatin1(Case.Name));
    const TResult R = RunZol({QStringLiteral("--render"), Demo, Out});
    EXPECT_EQ(R.ExitCode, 0) << Case.Name << R.Errors.toStdString();
    QImageReader Reader(Out);
    Reader.setDecideFormatFromContent(true);
    EXPECT_EQ(Reader.format(), Case.Format) << Case.Name;
    EXPECT_EQ(Reader.size(), QSize(720, 520)) << Case.Name;
  }
  const QString Gif = Dir.filePath(QStringLiteral("a.gif"));
  const TResult Unknown = RunZol({QStringLiteral("--render"), Demo, Gif});
  EXPECT_EQ(Unknown.ExitCode, 2);
  EXPECT_TRUE(Unknown.Errors.contains(QStringLiteral("unknown picture format"))) << Unknown.Errors.toStdString();
  EXPECT_FALSE(QFile::exists(Gif));
}

// The PDF is drawn, not a picture in a page: pdftoppm paints it at the window's size with the
// same colours, and its labels are text.
TEST(ZolProgramTest, RendersAPdfThatPopplerReads) {
  QTemporaryDir Dir;
  const QString Pdf = Dir.filePath(QStringLiteral("demo.pdf"));
  const QString Png = Dir.filePath(QStringLiteral("demo.png"));
  ASSERT_EQ(RunZol({QStringLiteral("--render"), Demo, Pdf}).ExitCode, 0);
  ASSERT_EQ(RunZol({QStringLiteral("--render"), Demo, Png}).ExitCode, 0);

  QProcess ToPng;
  ToPng.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), Pdf, Dir.filePath(QStringLiteral("page"))});
  ASSERT_TRUE(ToPng.waitForFinished(60000));
  ASSERT_EQ(ToPng.exitCode(), 0) << ToPng.readAllStandardError().toStdString();
  const QImage Page(Dir.filePath(QStringLiteral("page.png")));
  const QImage Window(Png);
  ASSERT_EQ(Page.size(), Window.size());
  // Inside the flat areas (window background, the grey panel, the tank's empty space) the two agree.
  for (const QPoint P : {QPoint(3, 3), QPoint(470, 5), QPoint(200, 505), QPoint(100, 150), QPoint(395, 330)}) {
    EXPECT_EQ(Page.pixelColor(P), Window.pixelColor(P)) << P.x() << "," << P.y();
  }

  QProcess ToText;
  ToText.start(QStringLiteral("pdftotext"), {Pdf, QStringLiteral("-")});
  ASSERT_TRUE(ToText.waitForFinished(60000));
  const QString Text = QString::fromUtf8(ToText.readAllStandardOutput());
  EXPECT_TRUE(Text.contains(QStringLiteral("Pumpe"))) << Text.toStdString();
  EXPECT_TRUE(Text.contains(QStringLiteral("Füllstandsregelung"))) << Text.toStdString();
}

// Clocks and dates of a render follow --clock, so a picture of a panel with a clock repeats.
TEST(ZolProgramTest, RenderClockFixesTheTimeShown) {
  QTemporaryDir Dir;
  const QString Panel = QStringLiteral(ZOL_EXAMPLES_DIR "/displays.zol");
  const auto RenderAt = [&](const char* Moment, const char* Name) {
    const QString Png = Dir.filePath(QString::fromLatin1(Name));
    const TResult R =
        RunZol({QStringLiteral("--render"), Panel, Png, QStringLiteral("--clock"), QString::fromLatin1(Moment)});
    EXPECT_EQ(R.ExitCode, 0) << R.Errors.toStdString();
    return QImage(Png);
  };
  const QImage First = RenderAt("2024-03-07 09:05:04", "a.png");
  const QImage Again = RenderAt("2024-03-07 09:05:04", "b.png");
  const QImage Later = RenderAt("2025-11-28 17:46:59", "c.png");
  ASSERT_FALSE(First.isNull());
  EXPECT_EQ(First, Again);
  EXPECT_NE(First, Later);
  const struct {
    QStringList Arguments;
  } Refused[] = {{{QStringLiteral("--render"), Panel, Dir.filePath(QStringLiteral("d.png")), QStringLiteral("--clock"),
                   QStringLiteral("2024-13-07 09:05:04")}},
                 {{QStringLiteral("--run"), Panel, QStringLiteral("--clock"), QStringLiteral("2024-03-07 09:05:04")}}};
  for (const auto& Case : Refused) {
    const TResult Bad = RunZol(Case.Arguments);
    EXPECT_EQ(Bad.ExitCode, 2);
    EXPECT_TRUE(Bad.Errors.contains(QStringLiteral("--clock"))) << Bad.Errors.toStdString();
  }
}

// --input alone starts the run (its step at time 0), so the inputs show in the picture.
TEST(ZolProgramTest, AnInputWithoutStepsShows) {
  QTemporaryDir Dir;
  const QString Empty = Dir.filePath(QStringLiteral("empty.png"));
  const QString Full = Dir.filePath(QStringLiteral("full.png"));
  ASSERT_EQ(
      RunZol({QStringLiteral("--render"), TankPanel, Empty, QStringLiteral("--input"), QStringLiteral("1=0")}).ExitCode,
      0);
  ASSERT_EQ(RunZol({QStringLiteral("--render"), TankPanel, Full, QStringLiteral("--input"), QStringLiteral("1=0.9")})
                .ExitCode,
            0);
  EXPECT_NE(QImage(Empty), QImage(Full));
}

// A failed write is reported with the system's reason and a non-zero status; no path is printed.
TEST(ZolProgramTest, AFailedWriteIsAnError) {
  const struct {
    const char* Output;
    const char* Reason;
  } Cases[] = {{"/dev/full", "No space left on device"},
               {"/proc/version", ""},
               {"/nonexistent-folder/x.png", "No such file or directory"}};
  for (const auto& Case : Cases) {
    const QStringList Arguments{QStringLiteral("--render"), Demo, QString::fromLatin1(Case.Output)};
    const TResult R = RunZol(Arguments);
    EXPECT_EQ(R.ExitCode, 1) << Describe(Arguments, R).toStdString();
    EXPECT_TRUE(R.Errors.contains(
        QStringLiteral("cannot write %1: %2").arg(QLatin1String(Case.Output), QLatin1String(Case.Reason))))
        << R.Errors.toStdString();
    EXPECT_TRUE(R.Output.isEmpty()) << R.Output.toStdString();
  }
  // Written in place, never replaced by a file of ours.
  EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
}

TEST(ZolProgramTest, ALoadFailureSaysWhichFileAndWhy) {
  QTemporaryDir Dir;
  const QString Missing = Dir.filePath(QStringLiteral("fehlt.zol"));
  const QString NotAPanel = Dir.filePath(QStringLiteral("text.zol"));
  {
    QFile File(NotAPanel);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("Hallo\r\n");
  }
  const QString Png = Dir.filePath(QStringLiteral("x.png"));
  const struct {
    QStringList Arguments;
    QString Expected;
  } Cases[] = {
      {{QStringLiteral("--render"), Missing, Png},
       QStringLiteral("cannot read %1: No such file or directory").arg(Missing)},
      {{QStringLiteral("--run"), Missing}, QStringLiteral("cannot read %1: No such file or directory").arg(Missing)},
      {{QStringLiteral("--render"), NotAPanel, Png},
       QStringLiteral("cannot read %1: line 1: no build number").arg(NotAPanel)},
  };
  for (const auto& Case : Cases) {
    const TResult R = RunZol(Case.Arguments);
    EXPECT_EQ(R.ExitCode, 1) << Describe(Case.Arguments, R).toStdString();
    // The window's German message, then the command line's own.
    EXPECT_TRUE(R.Errors.contains(QStringLiteral("Fehler beim Öffnen der Datei!"))) << R.Errors.toStdString();
    EXPECT_TRUE(R.Errors.contains(Case.Expected)) << R.Errors.toStdString();
  }
  EXPECT_FALSE(QFile::exists(Png));
}

// Lines the reader skips are told with their numbers; they fail the load only with --strict.
TEST(ZolProgramTest, SkippedLinesAreToldAndFailOnlyWhenStrict) {
  QTemporaryDir Dir;
  QFile Source(TankPanel);
  ASSERT_TRUE(Source.open(QIODevice::ReadOnly));
  QList<QByteArray> Lines = Source.readAll().split('\n');
  // Line 4 becomes an element this program does not know; line 3 counts it.
  Lines[2] = "8\r";
  Lines.insert(3, "ZAUBERSTAB\t1\t2\t3\r");
  const qsizetype Back = Lines.indexOf("16777215\r", 12);  // the background colour line
  ASSERT_GT(Back, 0);
  Lines[Back] = "weiss\r";
  const QString Damaged = Dir.filePath(QStringLiteral("damaged.zol"));
  {
    QFile File(Damaged);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Lines.join('\n'));
  }
  const QString Short = Dir.filePath(QStringLiteral("short.zol"));
  {
    QFile File(Short);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("435\r\nKurz\r\n5\r\nRECT\t0\t14737632\t2\t-1\t0\t0\tX\t20\t260\t180\t220\t0\r\n");
  }
  const QString Png = Dir.filePath(QStringLiteral("x.png"));
  const struct {
    QString File;
    QStringList Expected;
  } Cases[] = {
      {Damaged,
       {QStringLiteral("%1:4: unknown element \"ZAUBERSTAB\"; line skipped").arg(Damaged),
        QStringLiteral("%1:%2: \"weiss\" is not an integer; read as 0").arg(Damaged).arg(Back + 1)}},
      {Short, {QStringLiteral("%1:4: the file ends after 1 of its 5 elements").arg(Short)}},
  };
  for (const auto& Case : Cases) {
    const TResult Lenient = RunZol({QStringLiteral("--render"), Case.File, Png});
    EXPECT_EQ(Lenient.ExitCode, 0) << Lenient.Errors.toStdString();
    for (const QString& Line : Case.Expected) {
      EXPECT_TRUE(Lenient.Errors.contains(Line)) << Line.toStdString() << "\n" << Lenient.Errors.toStdString();
    }
    const TResult Strict = RunZol({QStringLiteral("--render"), Case.File, Png, QStringLiteral("--strict")});
    EXPECT_EQ(Strict.ExitCode, 1) << Strict.Errors.toStdString();
  }
  // A sound file says nothing.
  const TResult Clean = RunZol({QStringLiteral("--render"), TankPanel, Png, QStringLiteral("--strict")});
  EXPECT_EQ(Clean.ExitCode, 0);
  EXPECT_FALSE(Clean.Errors.contains(QStringLiteral("zol:"))) << Clean.Errors.toStdString();
}

// Arguments that make no single command are refused before anything runs.
TEST(ZolProgramTest, ExtraOrContradictoryArgumentsAreUsageErrors) {
  const QString Png = QStringLiteral("/nonexistent-folder/x.png");
  const QStringList Cases[] = {
      {QStringLiteral("a.zol"), QStringLiteral("b.zol")},
      {QStringLiteral("--run"), Demo, QStringLiteral("--render"), Demo, Png},
      {QStringLiteral("--render"), Demo, Png, QStringLiteral("extra.png")},
      {QStringLiteral("--render"), Demo},
      {QStringLiteral("--render"), Demo, QStringLiteral("--render"), Demo, Png},
      {QStringLiteral("--run"), Demo, QStringLiteral("extra.zol")},
      {QStringLiteral("--steps"), QStringLiteral("3"), Demo},
      {QStringLiteral("--strict"), Demo},
      {QStringLiteral("--no-such-option"), Demo},
      {QStringLiteral("--render"), Demo, Png, QStringLiteral("--steps"), QStringLiteral("-1")},
      {QStringLiteral("--render"), Demo, Png, QStringLiteral("--step-ms"), QStringLiteral("0")},
      {QStringLiteral("--run"), Demo, QStringLiteral("--input"), QStringLiteral("0=1")},
      {QStringLiteral("--run"), Demo, QStringLiteral("--input"), QStringLiteral("51=1")},
  };
  for (const QStringList& Arguments : Cases) {
    const TResult R = RunZol(Arguments);
    EXPECT_EQ(R.ExitCode, 2) << Describe(Arguments, R).toStdString();
    EXPECT_TRUE(R.Errors.contains(QStringLiteral("zol: "))) << Describe(Arguments, R).toStdString();
  }
}

// A display that is named but cannot be reached: --render, --version and --help never need it;
// --run falls back to headless and says so.
TEST(ZolProgramTest, AnUnreachableDisplayIsNoCrash) {
  QTemporaryDir Dir;
  const auto Unreachable = [&Dir](QProcessEnvironment& Env) {
    Env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    Env.insert(QStringLiteral("DISPLAY"), QStringLiteral("unreachable.invalid:97"));
    Env.insert(QStringLiteral("TMPDIR"), Dir.path());
  };
  const QString Png = Dir.filePath(QStringLiteral("x.png"));
  const struct {
    QStringList Arguments;
    bool SaysHeadless;
  } Cases[] = {
      {{QStringLiteral("--version")}, false},
      {{QStringLiteral("--help")}, false},
      {{QStringLiteral("--render"), Demo, Png}, false},
      {{QStringLiteral("--run"), Demo, QStringLiteral("--steps"), QStringLiteral("2")}, true},
  };
  for (const auto& Case : Cases) {
    const TResult R = RunZol(Case.Arguments, Unreachable);
    EXPECT_EQ(R.ExitCode, 0) << Describe(Case.Arguments, R).toStdString();
    EXPECT_EQ(R.Errors.contains(QStringLiteral("cannot open the display")), Case.SaysHeadless)
        << Describe(Case.Arguments, R).toStdString();
  }
  EXPECT_FALSE(QImage(Png).isNull());
  EXPECT_FALSE(QImage(Dir.filePath(QStringLiteral("zol-run.png"))).isNull());
  EXPECT_TRUE(RunZol({QStringLiteral("--version")}, Unreachable).Output.startsWith(QStringLiteral("zol 1.")));
}

// Progress goes to a terminal only: a pipe gets no step counts.
TEST(ZolProgramTest, NoProgressInAPipe) {
  QTemporaryDir Dir;
  const TResult R = RunZol({QStringLiteral("--render"), Demo, Dir.filePath(QStringLiteral("x.png")),
                            QStringLiteral("--steps"), QStringLiteral("400")});
  EXPECT_EQ(R.ExitCode, 0);
  EXPECT_FALSE(R.Errors.contains(QStringLiteral("steps/s"))) << R.Errors.toStdString();
}

// --run plays the panel on the (offscreen) screen; --steps ends the play as a closed window would.
TEST(ZolProgramTest, RunPlaysUntilTheStepLimit) {
  const TResult R = RunZol({QStringLiteral("--run"), Demo, QStringLiteral("--step-ms"), QStringLiteral("5"),
                            QStringLiteral("--steps"), QStringLiteral("20")});
  EXPECT_EQ(R.ExitCode, 0) << R.Errors.toStdString();
}

// The other programs answer --help and --version on standard output with status 0, and refuse
// what they do not take with status 2.
TEST(ZolProgramTest, TheToolsAnswerHelpAndVersion) {
  for (const QString& Program : {QStringLiteral(ZOLBMPLIB_PROGRAM_PATH), QStringLiteral(ZOLCONTROL_PROGRAM_PATH)}) {
    const TResult Help = RunProgram(Program, {QStringLiteral("--help")});
    EXPECT_EQ(Help.ExitCode, 0) << Program.toStdString() << Help.Errors.toStdString();
    EXPECT_TRUE(Help.Output.contains(QStringLiteral("Usage:"))) << Help.Output.toStdString();
    const TResult Version = RunProgram(Program, {QStringLiteral("--version")});
    EXPECT_EQ(Version.ExitCode, 0);
    EXPECT_TRUE(Version.Output.contains(QStringLiteral("1.0.0.435"))) << Version.Output.toStdString();
    EXPECT_EQ(RunProgram(Program, {QStringLiteral("--no-such-option")}).ExitCode, 2) << Program.toStdString();
  }
  EXPECT_EQ(RunProgram(QStringLiteral(ZOLCONTROL_PROGRAM_PATH), {Demo, Demo}).ExitCode, 2);
  const TResult Missing = RunProgram(QStringLiteral(ZOLCONTROL_PROGRAM_PATH), {QStringLiteral("/nonexistent/x.zol")});
  EXPECT_EQ(Missing.ExitCode, 1);
  EXPECT_TRUE(Missing.Errors.contains(QStringLiteral("cannot read /nonexistent/x.zol: No such file or directory")))
      << Missing.Errors.toStdString();
  // Without a reachable display the sample host says so and ends instead of aborting.
  const TResult NoDisplay = RunProgram(QStringLiteral(ZOLCONTROL_PROGRAM_PATH), {}, [](QProcessEnvironment& Env) {
    Env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    Env.insert(QStringLiteral("DISPLAY"), QStringLiteral("unreachable.invalid:97"));
  });
  EXPECT_EQ(NoDisplay.ExitCode, 1);
  EXPECT_TRUE(NoDisplay.Errors.contains(QStringLiteral("ZOLControl: cannot open the display")))
      << NoDisplay.Errors.toStdString();
}

}  // namespace

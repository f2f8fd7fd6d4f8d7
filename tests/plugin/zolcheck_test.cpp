// `zol --check` and `zol --run --watch` as users and build scripts call them: the lines, the
// exit status, the usage errors, and a watched run that picks up an edited file.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "editor/configfile.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "runtime/form1.h"

namespace {

// ExitCode stays -1 when the process did not exit normally, so a crash never matches an expected
// status of 0, 1 or 2.
struct TResult {
  int ExitCode = -1;
  QString Output;
  QString Errors;
};

// Removing both display variables and forcing offscreen keeps zol away from any real screen; a
// given folder becomes TMPDIR, where the watched run leaves zol-run.png.
QProcessEnvironment Headless(const QString& TemporaryFolder = {}) {
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.remove(QStringLiteral("DISPLAY"));
  Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (!TemporaryFolder.isEmpty()) Env.insert(QStringLiteral("TMPDIR"), TemporaryFolder);
  return Env;
}

// Waits up to a minute; a timeout fails the test, but whatever output there is still gets read and
// returned.
TResult RunZol(const QStringList& Arguments) {
  QProcess Process;
  Process.setProcessEnvironment(Headless());
  Process.start(QStringLiteral(ZOL_PROGRAM_PATH), Arguments);
  EXPECT_TRUE(Process.waitForFinished(60000)) << Arguments.join(QLatin1Char(' ')).toStdString();
  // exitCode only means something after a normal exit.
  return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
          QString::fromUtf8(Process.readAllStandardOutput()), QString::fromUtf8(Process.readAllStandardError())};
}

// What zol itself said on standard error (the platform may add notes of its own).
QStringList ZolLines(const QString& Errors) {
  QStringList Lines;
  // SkipEmptyParts drops the empty piece after the last newline, so a trailing newline adds no
  // line.
  for (const QString& Line : Errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (Line.startsWith(QLatin1String("zol:"))) Lines << Line;
  }
  return Lines;
}

const QString ProblemsPanel = QStringLiteral(ZOL_FIXTURE_DIR "/zol/problems.zol");
const QString TankPanel = QStringLiteral(ZOL_FIXTURE_DIR "/zol/tankpanel.zol");

TEST(ZolCheckTest, OneLinePerProblemWithFileLineKeywordPropertyAndReason) {
  const TResult R = RunZol({QStringLiteral("--check"), ProblemsPanel});
  EXPECT_EQ(R.ExitCode, 1) << R.Errors.toStdString();
  const QString F = ProblemsPanel;
  const QStringList Expected = {
      F + ":5: RECT, x = 2*-3: syntax error",
      F + ":6: unknown element \"FOO\"; line skipped",
      F + ":7: RECT, x = X1+10: unknown name \"X1\"",
      F + ":7: RECT, y = LEVEL: unknown name \"LEVEL\"",
      F + ":8: RECT, RGBFill = 100/I1: division by zero with the current signal values",
      F + ":9: CIRCLE, r = LN(0)+10: invalid argument of a function or power with the current signal values",
      F + ":10: RECT, CIn = I1: not a signal number: the visibility condition is ignored",
  };
  // The output is compared whole and in order, so an extra, missing or reordered problem line
  // fails.
  EXPECT_EQ(R.Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts), Expected);
  // The summary goes to standard error and its count must equal the number of problem lines.
  EXPECT_EQ(ZolLines(R.Errors), QStringList{QStringLiteral("zol: %1: 7 problem(s)").arg(F)});
}

TEST(ZolCheckTest, APanelWithoutProblemsPrintsNothingAndSucceeds) {
  const TResult R = RunZol({QStringLiteral("--check"), TankPanel});
  EXPECT_EQ(R.ExitCode, 0) << R.Output.toStdString() << R.Errors.toStdString();
  EXPECT_TRUE(R.Output.isEmpty()) << R.Output.toStdString();
  EXPECT_TRUE(ZolLines(R.Errors).isEmpty()) << R.Errors.toStdString();
}

// Status 2 covers both texts that cannot be read as a configuration, a folder among them, and
// command lines that make no single command.
TEST(ZolCheckTest, UnreadableFilesAndUsageErrorsAreStatusTwo) {
  QTemporaryDir Dir;
  const QString Missing = Dir.filePath(QStringLiteral("missing.zol"));
  const QString Text = Dir.filePath(QStringLiteral("notes.zol"));
  {
    QFile File(Text);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("just some notes\r\n");
  }
  // Says only has to appear somewhere in standard error, so a path prefix or notes of the platform
  // do not matter.
  const struct {
    QStringList Arguments;
    const char* Says;
  } Cases[] = {
      {{QStringLiteral("--check"), Missing}, "No such file or directory"},
      {{QStringLiteral("--check"), Text}, "line 1: no build number: not a configuration file"},
      {{QStringLiteral("--check"), Dir.path()}, "cannot read"},
      {{QStringLiteral("--check")}, "Missing value after '--check'"},
      {{QStringLiteral("--check"), TankPanel, TankPanel}, "--check takes no further file"},
      {{QStringLiteral("--check"), TankPanel, QStringLiteral("--steps"), QStringLiteral("3")},
       "--steps not with --check"},
      {{QStringLiteral("--check"), TankPanel, QStringLiteral("--run"), TankPanel},
       "give one of --render, --run and --check"},
      {{QStringLiteral("--watch"), TankPanel}, "--watch only with --run"},
      {{QStringLiteral("--render"), TankPanel, Dir.filePath(QStringLiteral("a.png")), QStringLiteral("--watch")},
       "--watch only with --run"},
  };
  for (const auto& Case : Cases) {
    const TResult R = RunZol(Case.Arguments);
    EXPECT_EQ(R.ExitCode, 2) << Case.Arguments.join(QLatin1Char(' ')).toStdString() << "\n" << R.Errors.toStdString();
    EXPECT_TRUE(R.Errors.contains(QLatin1String(Case.Says)))
        << Case.Arguments.join(QLatin1Char(' ')).toStdString() << "\n"
        << R.Errors.toStdString();
    // A refused call prints nothing on standard output, whatever it says on standard error.
    EXPECT_TRUE(R.Output.isEmpty()) << R.Output.toStdString();
  }
}

// A panel of one rectangle at (20, 20) to (80, 60) filled with Fill, saved as a .zol text.
QByteArray OneRectangle(int Fill) {
  zol::TForm1 Block;
  zol::CreateElementFromLine(QStringLiteral("RECT\t0\t%1\t1\t-1\t0\t0\tFläche\t20\t60\t60\t40\t0").arg(Fill),
                             Block.Elements, &Block, &Block.Variables);
  return zol::ZolConfigurationText(zol::BlockSettingsOf(Block), Block.Elements);
}

void WriteFile(const QString& Name, const QByteArray& Bytes) {
  QFile File(Name);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(File.write(Bytes), Bytes.size());
}

// Waits until the process's standard error holds Text; all of it is kept in Errors.
bool WaitForErrors(QProcess& Process, QString& Errors, const QString& Text) {
  // The 30-second deadline covers the whole wait; a process that has ended returns false at once,
  // because no more output can come.
  QDeadlineTimer Deadline(30000);
  // Errors keeps all earlier text, so a later wait for something already seen returns at once.
  while (!Errors.contains(Text)) {
    if (Deadline.hasExpired() || Process.state() == QProcess::NotRunning) return false;
    Process.waitForReadyRead(100);
    Errors += QString::fromUtf8(Process.readAllStandardError());
  }
  return true;
}

TEST(ZolWatchTest, AWatchedRunReloadsAFileThatIsReplacedAndRunsOn) {
  QTemporaryDir Dir;
  const QString Panel = Dir.filePath(QStringLiteral("live.zol"));
  WriteFile(Panel, OneRectangle(0x0000FF));  // red
  QProcess Process;
  // TMPDIR inside Dir puts the picture the run leaves into the temporary folder, where the test
  // reads it and from where it is removed.
  Process.setProcessEnvironment(Headless(Dir.path()));
  // 150 steps of 20 ms give the run about three seconds, time for the rename and the reload before
  // it ends on its own.
  Process.start(QStringLiteral(ZOL_PROGRAM_PATH),
                {QStringLiteral("--run"), Panel, QStringLiteral("--watch"), QStringLiteral("--steps"),
                 QStringLiteral("150"), QStringLiteral("--step-ms"), QStringLiteral("20")});
  QString Errors;
  // Replacing the file before "watching" appears could happen before the watch exists and go
  // unseen.
  ASSERT_TRUE(WaitForErrors(Process, Errors, QStringLiteral("watching"))) << Errors.toStdString();
  // As editors save: a new file renamed over the old one.
  const QString Saved = Dir.filePath(QStringLiteral("live.zol.new"));
  WriteFile(Saved, OneRectangle(0x00FF00));  // green
  // The rename puts a new file under the old name instead of rewriting the old one, as editors
  // that save by rename do.
  ASSERT_EQ(std::rename(Saved.toLocal8Bit().constData(), Panel.toLocal8Bit().constData()), 0);
  EXPECT_TRUE(WaitForErrors(Process, Errors, QStringLiteral("changed; reloaded"))) << Errors.toStdString();
  ASSERT_TRUE(Process.waitForFinished(60000));
  // The last part of standard error is read after the exit, so the count below sees all of it.
  Errors += QString::fromUtf8(Process.readAllStandardError());
  EXPECT_EQ(Process.exitCode(), 0) << Errors.toStdString();
  // Exactly one reload: the single rename must not be read twice.
  EXPECT_EQ(Errors.count(QStringLiteral("reloaded")), 1) << Errors.toStdString();
  // The run went on to its last step and the window shows the new rectangle.
  const QImage Picture(Dir.filePath(QStringLiteral("zol-run.png")));
  ASSERT_FALSE(Picture.isNull());
  // Pixel (50, 40) lies inside the rectangle; the top byte is masked off so only red, green and
  // blue are compared.
  EXPECT_EQ(Picture.pixel(50, 40) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace

// The zol program: --render (headless picture, optionally after a run) and --run (plays a panel).
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct TResult {
  int ExitCode = -1;
  QString Errors;
};

TResult RunZol(const QStringList& Arguments) {
  QProcess Process;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.remove(QStringLiteral("DISPLAY"));
  Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  Process.setProcessEnvironment(Env);
  Process.start(QStringLiteral(ZOL_PROGRAM_PATH), Arguments);
  EXPECT_TRUE(Process.waitForFinished(60000));
  return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
          QString::fromLocal8Bit(Process.readAllStandardError())};
}

TEST(ZolProgramTest, RendersTheDemoPanelAfterARun) {
  QTemporaryDir Dir;
  const QString Png = Dir.filePath(QStringLiteral("demo.png"));
  const TResult R =
      RunZol({QStringLiteral("--render"), QStringLiteral(ZOL_EXAMPLES_DIR "/demo.zol"), Png, QStringLiteral("--steps"),
              QStringLiteral("3"), QStringLiteral("--input"), QStringLiteral("1=0.5")});
  EXPECT_EQ(R.ExitCode, 0) << R.Errors.toStdString();
  const QImage Image(Png);
  ASSERT_FALSE(Image.isNull());
  // The demo asks for an outer size of 720 x 520; without a window frame that is the client.
  EXPECT_EQ(Image.size(), QSize(720, 520));
}

TEST(ZolProgramTest, FailuresEndWithAStatusAndAMessageInsteadOfABox) {
  QTemporaryDir Dir;
  const QString Png = Dir.filePath(QStringLiteral("x.png"));
  const TResult Missing = RunZol({QStringLiteral("--render"), Dir.filePath(QStringLiteral("fehlt.zol")), Png});
  EXPECT_NE(Missing.ExitCode, 0);
  EXPECT_TRUE(Missing.Errors.contains(QStringLiteral("Fehler beim Öffnen der Datei!"))) << Missing.Errors.toStdString();
  const TResult BadInput = RunZol({QStringLiteral("--render"), QStringLiteral(ZOL_EXAMPLES_DIR "/demo.zol"), Png,
                                   QStringLiteral("--input"), QStringLiteral("51=1")});
  EXPECT_EQ(BadInput.ExitCode, 2);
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
  const TResult Bad = RunZol({QStringLiteral("--render"), Panel, Dir.filePath(QStringLiteral("d.png")),
                              QStringLiteral("--clock"), QStringLiteral("2024-13-07 09:05:04")});
  EXPECT_EQ(Bad.ExitCode, 2);
  EXPECT_TRUE(Bad.Errors.contains(QStringLiteral("--clock"))) << Bad.Errors.toStdString();
}

}  // namespace

namespace {

// --run plays the panel on the (offscreen) screen; --steps ends the play as a closed window would.
TEST(ZolProgramTest, RunPlaysUntilTheStepLimitAndRefusesBadOptions) {
  const QString Demo = QStringLiteral(ZOL_EXAMPLES_DIR "/demo.zol");
  const struct {
    QStringList Arguments;
    int ExitCode;
  } Cases[] = {
      {{QStringLiteral("--run"), Demo, QStringLiteral("--step-ms"), QStringLiteral("5"), QStringLiteral("--steps"),
        QStringLiteral("20")},
       0},
      {{QStringLiteral("--run"), QStringLiteral("/nonexistent/fehlt.zol"), QStringLiteral("--steps"),
        QStringLiteral("1")},
       1},
      {{QStringLiteral("--run"), Demo, QStringLiteral("--step-ms"), QStringLiteral("0")}, 2},
      {{QStringLiteral("--run"), Demo, QStringLiteral("--step-ms"), QStringLiteral("abc")}, 2},
      {{QStringLiteral("--run"), Demo, QStringLiteral("--input"), QStringLiteral("0=1")}, 2},
  };
  for (const auto& Case : Cases) {
    const TResult R = RunZol(Case.Arguments);
    EXPECT_EQ(R.ExitCode, Case.ExitCode) << Case.Arguments.join(QLatin1Char(' ')).toStdString() << "\n"
                                         << R.Errors.toStdString();
  }
}

}  // namespace

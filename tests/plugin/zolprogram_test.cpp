// zol --render: loads a configuration without a display, optionally runs it, saves a PNG.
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
  // The demo asks for an outer size of 420 x 300; without a window frame that is the client.
  EXPECT_EQ(Image.size(), QSize(420, 300));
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

}  // namespace

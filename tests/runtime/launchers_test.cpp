// Help and document launchers: the command built from a desktop file's Exec line, the MIME
// types asked for, and the failure messages.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/launchers.h"
#include "windowtestkit.h"

namespace zol {
namespace {

// Each case passes an Exec line and its parameters to BuildLaunchCommand and compares the program
// and arguments it returns. The cases cover %f, %U and %F standing for the whole parameter list,
// and a quoted program path with spaces. They also cover a code inside a word joining the
// parameters into one argument, escapes inside quotes and %%, an empty quoted argument, and
// surrounding blanks.
TEST(LaunchCommandTest, ExecLinesBecomeProgramAndArguments) {
  // The three parameters the CHM launcher passes: the -mapid flag, its number and the file.
  const QStringList Chm = {QStringLiteral("-mapid"), QStringLiteral("12"), QStringLiteral("x.chm")};
  const struct {
    const char* Exec;
    QStringList Parameters;
    const char* Program;
    QStringList Arguments;
  } Cases[] = {
      {"viewer %f", {"a b.txt"}, "viewer", {"a b.txt"}},
      {"xchm --new %U", Chm, "xchm", {"--new", "-mapid", "12", "x.chm"}},
      {"\"/opt/my viewer/bin/xchm\" %F", Chm, "/opt/my viewer/bin/xchm", Chm},
      {"app %i %c --x %k %f", {"f"}, "app", {"--x", "f"}},  // other field codes are dropped
      {"app --file=%f", Chm, "app", {"--file=-mapid 12 x.chm"}},
      {"app", {"f"}, "app", {"f"}},  // without a field code the file is appended
      {"app \"say \\\"hi\\\" \\\\ $\" 100%% %f", {"f"}, "app", {"say \"hi\" \\ $", "100%", "f"}},
      {"app \"\" %f", {"f"}, "app", {"", "f"}},
      {"  app   %u  ", {"f; rm -rf /"}, "app", {"f; rm -rf /"}},  // never through a shell
  };
  for (const auto& C : Cases) {
    const auto Command = BuildLaunchCommand(QString::fromUtf8(C.Exec), C.Parameters);
    ASSERT_TRUE(Command.has_value()) << C.Exec;
    EXPECT_EQ(Command->Program, QString::fromUtf8(C.Program)) << C.Exec;
    EXPECT_EQ(Command->Arguments, C.Arguments) << C.Exec;
  }
  // Empty or blank lines and lines holding only a field code leave no program, so no command is
  // built.
  for (const char* Exec : {"", "   ", "%f", "%i"}) {
    EXPECT_FALSE(BuildLaunchCommand(QString::fromLatin1(Exec), {"f"}).has_value()) << Exec;
  }
}

// The file holds Exec keys in action groups before and after the entry group. Only the one under
// [Desktop Entry] is returned, and blanks around its equals sign are allowed.
TEST(LaunchCommandTest, DesktopFileExecLineIsReadFromItsEntryGroupWithEscapes) {
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("v.desktop"));
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(
      "# comment\n[Desktop Action new]\nExec=other\n[Desktop Entry]\nName=V\nExec = \"/opt/a\\\\\\\\b/v\" %f\n"
      "[Desktop Action x]\nExec=wrong\n");
  File.close();
  // The literal writes four backslashes into the file. Reading the desktop file halves them to
  // two, and parsing the quoted program halves them again to one.
  EXPECT_EQ(ReadDesktopExecLine(Path), "\"/opt/a\\\\b/v\" %f");
  const auto Command = BuildLaunchCommand(ReadDesktopExecLine(Path), {"f"});
  ASSERT_TRUE(Command);
  EXPECT_EQ(Command->Program, "/opt/a\\b/v");
  // A file that cannot be read gives an empty Exec line.
  EXPECT_EQ(ReadDesktopExecLine(Dir.filePath(QStringLiteral("missing.desktop"))), "");
}

// TLaunchRecorder collects the MIME type each launcher asks a program for and the command it would
// start; the first command shows the recorded program is named viewer.
TEST(LaunchersTest, EachLauncherAsksForItsTypeAndPassesItsParameters) {
  TLaunchRecorder Launches;
  // Without a map id the CHM launcher passes only the file.
  EXPECT_TRUE(OpenChmFile(nullptr, QStringLiteral("x.chm"), 12));
  EXPECT_TRUE(OpenChmFile(nullptr, QStringLiteral("x.chm")));
  EXPECT_TRUE(OpenHtmlFile(nullptr, QStringLiteral("page.php")));
  // The PDF type is found despite the dot in the folder name and the upper-case extension.
  EXPECT_TRUE(OpenWithAssociatedProgram(nullptr, QStringLiteral("/tmp/v1.2/Bericht.PDF")));
  // The help-file launcher puts its keyword after -mapid, as the CHM launcher does with its
  // number.
  EXPECT_TRUE(OpenHlpFile(nullptr, QStringLiteral("a.hlp"), QStringLiteral("HAUPT_INDEX")));
  EXPECT_EQ(Launches.Mimes, QStringList({"application/vnd.ms-htmlhelp", "application/vnd.ms-htmlhelp", "text/html",
                                         "application/pdf", "application/winhlp"}));
  ASSERT_EQ(Launches.Commands.size(), 5u);
  EXPECT_EQ(Launches.Commands[0], (TLaunchCommand{"viewer", {"-mapid", "12", "x.chm"}}));
  EXPECT_EQ(Launches.Commands[1].Arguments, QStringList({"x.chm"}));
  EXPECT_EQ(Launches.Commands[2].Arguments, QStringList({"page.php"}));
  EXPECT_EQ(Launches.Commands[3].Arguments, QStringList({"/tmp/v1.2/Bericht.PDF"}));
  EXPECT_EQ(Launches.Commands[4].Arguments, QStringList({"-mapid", "HAUPT_INDEX", "a.hlp"}));
}

// With Associated cleared no program is found for any type. Three launchers each show their own
// message box, but OpenWithTextProgram fails without one, so four failures leave three texts.
TEST(LaunchersTest, FailuresAreReportedWithTheirOwnMessages) {
  TLaunchRecorder Launches;
  TBoxRecorder Boxes;
  Launches.Associated = false;
  EXPECT_FALSE(OpenHtmlFile(nullptr, QStringLiteral("a.htm")));
  EXPECT_FALSE(OpenChmFile(nullptr, QStringLiteral("a.chm"), 3));
  EXPECT_FALSE(OpenWithAssociatedProgram(nullptr, QStringLiteral("a.xyz")));
  EXPECT_FALSE(OpenWithTextProgram(QStringLiteral("a.txt")));
  EXPECT_EQ(Boxes.Texts, QStringList({"HTML-Browser nicht gefunden!", "Anzeigeprogramm für CHM-Dateien nicht gefunden!",
                                      "Anzeigeprogramm Datei a.xyz nicht gefunden!"}));

  // A program that does not start counts as not found.
  Launches.Associated = true;
  // SetProcessStarter returns the starter it replaces, kept so it can be put back after this one
  // check.
  const TProcessStarter Recorder = SetProcessStarter([](const TLaunchCommand&) { return false; });
  EXPECT_FALSE(OpenHtmlFile(nullptr, QStringLiteral("a.htm")));
  SetProcessStarter(Recorder);
  // The failed start adds a fourth message box to the three above.
  EXPECT_EQ(Boxes.Texts.size(), 4);
}

}  // namespace
}  // namespace zol

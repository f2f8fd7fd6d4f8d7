#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "fakes.h"
#include "persist/zolfile.h"
#include "platform/bmplibrary.h"

namespace zol {
namespace {

QByteArray Fixture(const char* Name) {
  QFile F(QStringLiteral(ZOL_FIXTURE_DIR "/zol/") + QString::fromLatin1(Name));
  EXPECT_TRUE(F.open(QIODevice::ReadOnly)) << Name;
  return F.readAll();
}

class ZolFileTest : public testing::Test {
 protected:
  bool Read(const QByteArray& Text) { return ReadZolConfigurationText(Text, S, List, &Owner, &Vars); }
  VariableTable Vars;
  TFakeOwner Owner;
  TElementList List;
  TBlockSettings S;
  const TBlockSettings Defaults;
};

TEST_F(ZolFileTest, Build84HasOnlyTheEarlyLines) {
  S.RefreshEvery = 9;  // not in the file: must stay
  ASSERT_TRUE(Read(Fixture("build84.zol")));
  EXPECT_EQ(S.Caption, QStringLiteral("Alter Kessel"));
  ASSERT_EQ(List.size(), 2u);
  EXPECT_EQ(List[0]->GetLineForm(), QStringLiteral("RECT\t0\t16777215\t1\t-1\t0\t0\talt\t10\t20\t30\t40\t0"));
  EXPECT_EQ(List[1]->Keyword(), QStringLiteral("SEPARATOR"));
  EXPECT_EQ(S.BorderStyle, 1);
  EXPECT_EQ(S.NumInputs, 2);
  EXPECT_EQ(S.InNames[1], QStringLiteral("Temperatur Kessel"));
  EXPECT_EQ(S.Factor[1], 2.0L);
  EXPECT_EQ(S.Offset[1], 1.0L);
  EXPECT_EQ(S.InNames[2], QStringLiteral("Druck"));
  EXPECT_EQ(S.MinValue[1], -1.0e30L);
  EXPECT_EQ(S.BackColor, 255);
  EXPECT_EQ(S.CounterLimit, Defaults.CounterLimit);
  EXPECT_EQ(S.CounterExpr, Defaults.CounterExpr);
  EXPECT_EQ(S.NumOutputs, 0);
  EXPECT_EQ(S.RefreshEvery, 9);
}

TEST_F(ZolFileTest, Build300HasTheHelpGroupButNotItsLaterLines) {
  S.AlwaysMaximized = true;
  S.WindowExpanded = true;
  ASSERT_TRUE(Read(Fixture("build300.zol")));
  EXPECT_TRUE(List.empty());
  EXPECT_EQ(S.BorderStyle, 1);  // the later exact style wins over the old flag (0: sizeable)
  EXPECT_EQ(S.InNames[1], QStringLiteral("Füllstand"));
  EXPECT_EQ(S.Offset[1], -1.0L);
  EXPECT_EQ(S.BackColor, 16711680);
  EXPECT_EQ(S.CounterLimit[1], 20.0L);
  EXPECT_EQ(S.CounterExpr[2], QStringLiteral("I1*2"));
  EXPECT_EQ(S.Width, 400);
  EXPECT_EQ(S.Height, 300);
  EXPECT_EQ(S.NumOutputs, 2);
  EXPECT_EQ(S.OutNames[2], QStringLiteral("Pumpe"));
  EXPECT_EQ(S.RefreshEvery, 3);
  EXPECT_TRUE(S.StaticContent);
  EXPECT_TRUE(S.HelpMenu);
  EXPECT_EQ(S.HelpFile, QStringLiteral("hilfe.htm"));
  EXPECT_TRUE(S.CenterWindow);
  EXPECT_TRUE(S.AlwaysMaximized);  // no such line in build 300: unchanged
  EXPECT_TRUE(S.WindowExpanded);
  EXPECT_EQ(S.Constant[1], 2.5L);
  EXPECT_EQ(S.ConstComment[1], QStringLiteral("Gain"));
  EXPECT_FALSE(S.VisibleByInput);
}

TEST_F(ZolFileTest, Build435WithEveryOptionReadsAndWritesByteForByte) {
  const QByteArray Text = Fixture("build435.zol");
  ASSERT_TRUE(Read(Text));
  ASSERT_EQ(List.size(), 3u);
  EXPECT_EQ(S.MaxValue[2], 100.0L);
  EXPECT_EQ(S.ConstComment[20], QStringLiteral("Sieben  mit  Blanks"));
  EXPECT_EQ(S.Constant[2], -1.0e30L);
  EXPECT_EQ(S.Constant[3], 0.1L);
  EXPECT_EQ(S.HelpFile, QStringLiteral("C:\\Hilfe\\anlage.chm"));
  EXPECT_TRUE(S.AlwaysMaximized);
  EXPECT_TRUE(S.WindowExpanded);
  EXPECT_EQ(S.VisibleInput, 3);
  EXPECT_EQ(S.ActivateInput, 4);
  EXPECT_EQ(S.RefreshInput, 5);
  EXPECT_EQ(S.ActiveSignalOutput, 6);
  EXPECT_TRUE(S.VisibleByInput && S.ActivateByInput && S.RefreshByInput && S.ActiveSignal);
  EXPECT_FALSE(S.VisibleBeforeRun);
  EXPECT_FALSE(S.VisibleAfterRun);
  EXPECT_FALSE(S.KeyActivate);
  EXPECT_TRUE(S.AlwaysOnTop);
  EXPECT_TRUE(S.UseWindowManager);
  EXPECT_EQ(S.PixelFormat, 6);
  EXPECT_TRUE(S.SaveExternalIO);
  EXPECT_EQ(ZolConfigurationText(S, List), Text);
}

TEST_F(ZolFileTest, RealsSurviveWriteAndRead) {
  // The file holds 15 significant digits: values with no more survive exactly, others are
  // rounded once and then stay as they are.
  for (long double V : {-1.0e30L, 1.0L, 0.1L, -0.0L, 2.5L, 1.0e-300L}) {
    TBlockSettings Out;
    Out.Constant[1] = V;
    TBlockSettings In;
    TElementList None;
    ASSERT_TRUE(ReadZolConfigurationText(ZolConfigurationText(Out, None), In, None, &Owner, &Vars));
    EXPECT_EQ(In.Constant[1], V);
    EXPECT_EQ(std::signbit(In.Constant[1]), std::signbit(V));
  }
  for (long double V : {1.0L / 3.0L, 1.18973149535723176502e+4932L, 3.36210314311209350626e-4932L}) {
    TBlockSettings Out;
    Out.Constant[1] = V;
    TBlockSettings Once, Twice;
    TElementList None;
    ASSERT_TRUE(ReadZolConfigurationText(ZolConfigurationText(Out, None), Once, None, &Owner, &Vars));
    EXPECT_NEAR(static_cast<double>(Once.Constant[1] / V), 1.0, 1e-14);
    const QByteArray First = ZolConfigurationText(Once, None);
    ASSERT_TRUE(ReadZolConfigurationText(First, Twice, None, &Owner, &Vars));
    EXPECT_EQ(ZolConfigurationText(Twice, None), First);
  }
}

TEST_F(ZolFileTest, EmptyListAndNamesWithBlanks) {
  TBlockSettings Out;
  Out.NumInputs = 1;
  Out.InNames[1] = QStringLiteral("  Name mit Blanks  ");
  const QByteArray Text = ZolConfigurationText(Out, List);
  EXPECT_TRUE(Text.startsWith("435\r\nZolvanta\r\n0\r\n0\r\n1\r\n  Name mit Blanks  \r\n"));
  ASSERT_TRUE(Read(Text));
  EXPECT_EQ(S.InNames[1], QStringLiteral("  Name mit Blanks  "));
}

TEST_F(ZolFileTest, ReadingStopsAtTheBadLineAndKeepsWhatWasRead) {
  EXPECT_FALSE(Read("kein Build\r\nTitel\r\n"));
  EXPECT_EQ(S.Caption, Defaults.Caption);

  // An element whose LType is no integer stops the read after the first element.
  EXPECT_FALSE(
      Read("435\r\nTitel\r\n2\r\nRECT\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t0\r\n"
           "RECT\t0\t0\tdick\t-1\t0\t0\t\t1\t2\t3\t4\t0\r\n1\r\n0\r\n99\r\n"));
  EXPECT_EQ(S.Caption, QStringLiteral("Titel"));
  EXPECT_EQ(List.size(), 1u);
  EXPECT_EQ(S.BackColor, Defaults.BackColor);

  // A counter limit that is not a number stops the read too.
  List.clear();
  EXPECT_FALSE(Read("435\r\nT\r\n0\r\n1\r\n0\r\n77\r\nzehn\r\n"));
  EXPECT_EQ(S.BackColor, 77);
}

TEST_F(ZolFileTest, LenientLinesAndUnknownKeywords) {
  ASSERT_TRUE(
      Read("300\r\nT\r\n2\r\nGIBTESNICHT\t1\t2\r\nRECT\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\r\n"
           "x\r\n0\r\nblau\r\n"));
  ASSERT_EQ(List.size(), 1u);  // the unknown line is skipped, the next element is read
  EXPECT_EQ(List[0]->Keyword(), QStringLiteral("RECT"));
  EXPECT_EQ(S.BackColor, 0);           // not a number: 0, and reading goes on
  EXPECT_EQ(S.CounterLimit[1], 0.0L);  // past the end numbers read as 0, without an error
}

TEST_F(ZolFileTest, FilesOnDisk) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("anlage.zol"));
  S.Caption = QStringLiteral("Über");
  ASSERT_TRUE(SaveZolFile(Name, S, List));
  TBlockSettings Back;
  ASSERT_TRUE(LoadZolFile(Name, Back, List, &Owner, &Vars));
  EXPECT_EQ(Back.Caption, QStringLiteral("Über"));
  EXPECT_FALSE(LoadZolFile(Dir.filePath(QStringLiteral("fehlt.zol")), Back, List, &Owner, &Vars));
  EXPECT_FALSE(SaveZolFile(Dir.filePath(QStringLiteral("kein/ordner.zol")), S, List));
}

// A target that cannot take the whole file (a file-size limit, as a full disk or a quota would
// do): the save reports failure and the file saved before stays byte for byte.
TEST_F(ZolFileTest, SaveThatCannotBeCompletedLeavesTheOldFile) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("anlage.zol"));
  S.Caption = QStringLiteral("alt");
  ASSERT_TRUE(SaveZolFile(Name, S, List));
  QFile Old(Name);
  ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
  const QByteArray Before = Old.readAll();
  Old.close();
  ASSERT_LT(Before.size(), 4000);

  // A large configuration, saved by a child process whose files may not grow beyond 4 000 bytes.
  TBlockSettings Large = S;
  Large.Caption = QString(3000, QLatin1Char('x'));
  Large.NumInputs = MaxSignals;
  for (int K = 1; K <= MaxSignals; ++K) Large.InNames[K] = QString(60, QLatin1Char('n'));
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // an oversized write fails with EFBIG instead of ending the process
    const rlimit Limit{4000, 4000};
    setrlimit(RLIMIT_FSIZE, &Limit);
    _exit(SaveZolFile(Name, Large, List) ? 0 : 3);
  }
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 3) << "the save reported success";
  ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
  EXPECT_EQ(Old.readAll(), Before);
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("anlage.zol")})
      << "a partial temporary file was left behind";
}

}  // namespace
}  // namespace zol

namespace zol {
namespace {

// A window whose library pictures are those of the shipped standard library.
class TStandardLibraryOwner : public TFakeOwner {
 public:
  bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) override {
    return Bitmap ? Library.LoadBitmap(Number, *Bitmap) : Library.HasBitmap(Number);
  }
  TBitmapLibrary Library{QStringLiteral(ZOL_STANDARD_BITMAP_LIBRARY)};
};

// The shipped panels and a mixed fixture load completely, without a message (every picture they
// name is in the standard library), and are rewritten byte for byte.
TEST(ZolExampleTest, PanelsRewriteByteForByte) {
  const struct {
    const char* Path;
    std::size_t Elements;
  } Cases[] = {
      {ZOL_FIXTURE_DIR "/zol/tankpanel.zol", 7},
      {ZOL_FIXTURE_DIR "/../../examples/demo.zol", 43},
      {ZOL_FIXTURE_DIR "/../../examples/shapes-reference.zol", 61},
      {ZOL_FIXTURE_DIR "/../../examples/vessels.zol", 71},
      {ZOL_FIXTURE_DIR "/../../examples/conveyors.zol", 77},
      {ZOL_FIXTURE_DIR "/../../examples/displays.zol", 44},
      {ZOL_FIXTURE_DIR "/../../examples/gauges.zol", 50},
      {ZOL_FIXTURE_DIR "/../../examples/plots.zol", 22},
      {ZOL_FIXTURE_DIR "/../../examples/switches.zol", 30},
      {ZOL_FIXTURE_DIR "/../../examples/bmpswitches.zol", 20},
      {ZOL_FIXTURE_DIR "/../../examples/tables.zol", 17},
      {ZOL_FIXTURE_DIR "/../../examples/valves.zol", 104},
      {ZOL_FIXTURE_DIR "/../../examples/inputs.zol", 38},
      {ZOL_FIXTURE_DIR "/../../examples/media.zol", 67},
  };
  // Panels name their clips and sounds relative to the source folder, where `make demo` runs.
  const QString Previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QStringLiteral(ZOL_FIXTURE_DIR "/../..")));
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Path);
    QFile F(QString::fromUtf8(Case.Path));
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QByteArray Text = F.readAll();
    VariableTable Vars;
    TStandardLibraryOwner Owner;
    ASSERT_TRUE(Owner.Library.IsLoaded());
    TElementList List;
    TBlockSettings S;
    ASSERT_TRUE(ReadZolConfigurationText(Text, S, List, &Owner, &Vars));
    EXPECT_EQ(List.size(), Case.Elements);
    const QList<QByteArray> Written = ZolConfigurationText(S, List).split('\n');
    const QList<QByteArray> Original = Text.split('\n');
    ASSERT_EQ(Written.size(), Original.size());
    for (qsizetype I = 0; I < Written.size(); ++I) EXPECT_EQ(Written[I], Original[I]) << "line " << I + 1;
  }
  QDir::setCurrent(Previous);
}

}  // namespace
}  // namespace zol

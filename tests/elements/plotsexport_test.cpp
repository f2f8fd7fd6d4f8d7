// Exports of the plots' recordings: the save dialogs asked, the text form, CSV, failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <string_view>

#include "../support/supporttesting.h"
#include "core/encoding/filereal.h"
#include "elements/plots.h"
#include "fakes.h"

namespace zol {
namespace {

constexpr int Own = CommonPropCount;
constexpr int YTInput = Own + 4, YTGroup = Own + 5;

// One question of a save dialog and the answer given.
struct TAsked {
  // Filter string the save dialog was given.
  QString Filter;
  // File name the save dialog proposed.
  QString Proposed;
};

// The fixture swaps in a save dialog that records each question in Asked and takes its answer from
// the front of Answers, so each test scripts the dialogs in the order the plots open them.
class PlotsExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Owner.Variables = &Vars;
    // SetPlotDialogs returns the dialogs in force before, which TearDown puts back so later tests
    // get them unchanged.
    Previous = SetPlotDialogs(
        {.ChooseSaveFile =
             [this](const QString& Filter, const QString& Proposed, QString& FileName, int& FilterIndex, QWidget*) {
               Asked.push_back({Filter, Proposed});
               // A test that scripts fewer answers than dialogs sees every dialog past the last
               // answer cancelled.
               if (Answers.empty()) return false;  // cancelled
               const auto [Name, Index] = Answers.front();
               Answers.erase(Answers.begin());
               // An empty name scripts a cancel, as the first answer in the leader test does.
               if (Name.isEmpty()) return false;
               // Relative names land in the temporary directory, so the tests can read them back
               // through Read.
               FileName = Name.startsWith(QLatin1Char('/')) ? Name : Dir.filePath(Name);
               FilterIndex = Index;
               return true;
             },
         .StartPrintJob = {}});
  }
  void TearDown() override { SetPlotDialogs(Previous); }

  // Adds a plot to Plots, which owns it, and to Owner.Elements, where plots of one group find each
  // other. Group -1 is the default.
  template <class T>
  T& Add(const char* Comment, int Group = -1) {
    Plots.push_back(std::make_unique<T>(&Owner, &Vars));
    T& P = static_cast<T&>(*Plots.back());
    P.Comment = QString::fromUtf8(Comment);
    // The group property has a different index in a YT plot than in an XY plot, so the keyword
    // chooses between them.
    P.SetPropText(std::string_view(T::Type.Keyword) == "YTPLOT" ? YTGroup : Own + 6, QString::number(Group));
    Owner.Elements.push_back(&P);
    // ResetData runs after the comment and group are set and before any point is recorded.
    P.ResetData();
    return P;
  }
  // A file that will not open fails the test with its name, and the empty array returned then
  // fails the comparison that follows.
  QByteArray Read(const QString& Name) {
    QFile F(Dir.filePath(Name));
    EXPECT_TRUE(F.open(QIODevice::ReadOnly)) << Name.toStdString();
    return F.readAll();
  }

  // Members are destroyed in reverse order, so Plots goes before the Owner whose Elements point
  // into it and before the Vars each plot was given.
  QTemporaryDir Dir;
  VariableTable Vars;
  TFakeOwner Owner;
  std::vector<std::unique_ptr<TGraph>> Plots;
  TPlotDialogs Previous;
  std::vector<TAsked> Asked;
  std::vector<std::pair<QString, int>> Answers;  // file name (empty: cancel) and filter index
};

TEST_F(PlotsExportTest, YTTextFormIsOneLinePerPointWithTwentyThreeCharacterNumbers) {
  auto& P = Add<TYTPlotGraph>("Fuellstand");
  // Index 1 is the variable a YT plot reads by default.
  Vars[1] = 0.1L;
  P.UpdateInput(0);
  Answers = {{QStringLiteral("a.sim"), 0}};
  P.SaveData();
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0].Filter, QStringLiteral("Simulationsdateien (*.sim)|*.SIM|CSV (*.csv)|*.CSV"));
  EXPECT_EQ(Asked[0].Proposed, QStringLiteral("Fuellstand.sim"));
  // 0.1 comes back as 1.00000001490116E-0001 because the recorded value is the nearest float. Each
  // number takes 23 characters with a blank in the sign position, then one separating blank, then
  // CR LF.
  EXPECT_EQ(Read(QStringLiteral("a.sim")), QByteArray(" 0.00000000000000E+0000  1.00000001490116E-0001\r\n"));
}

TEST_F(PlotsExportTest, XYTextFormHasThreeBlanksBetweenTheNumbers) {
  auto& XY = Add<TXYPlotGraph>("Kennlinie");
  // An XY plot reads its x from variable 1 and its y from variable 2 by default.
  Vars[1] = -2;
  Vars[2] = 1;
  XY.UpdateInput(0);
  Answers = {{QStringLiteral("k.xy"), 0}};
  XY.SaveData();
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0].Filter, QStringLiteral("xy-Wertepaardateien (*.xy)|*.XY|CSV (*.csv)|*.CSV"));
  EXPECT_EQ(Asked[0].Proposed, QStringLiteral("Kennlinie.xy"));
  // The minus of x fills its sign position. The blank sign of the positive y follows the three
  // separating blanks, which is why four spaces show.
  EXPECT_EQ(Read(QStringLiteral("k.xy")), QByteArray("-2.00000000000000E+0000    1.00000000000000E+0000\r\n"));
}

TEST_F(PlotsExportTest, ASimFileReadsBackIntoTheSameNumbers) {
  auto& P = Add<TYTPlotGraph>("lauf");
  std::mt19937 Random(7);
  std::uniform_real_distribution<double> Uniform(-1, 1);
  std::vector<std::pair<float, float>> Expected;
  for (int K = 0; K < 5000; ++K) {
    // Every magnitude from 1e-30 to 1e30, and some exact values.
    const long double V = K % 50 == 0 ? K : Uniform(Random) * std::pow(10.0L, (K % 61) - 30);
    Vars[1] = V;
    P.UpdateInput(K * 0.01L);
    // The file holds float values, so the expected values are rounded to float in the same way.
    Expected.emplace_back(static_cast<float>(K * 0.01L), static_cast<float>(V));
  }
  Answers = {{QStringLiteral("lauf.sim"), 0}};
  P.SaveData();
  const QList<QByteArray> Lines = Read(QStringLiteral("lauf.sim")).split('\n');
  ASSERT_EQ(Lines.size(), 5001);  // the last line break ends the file
  EXPECT_TRUE(Lines.back().isEmpty());
  for (int K = 0; K < 5000; ++K) {
    const QByteArray& Line = Lines[K];
    // One line is 23 + 1 + 23 + 1 = 48 characters, because split removed the LF.
    ASSERT_EQ(Line.size(), 23 + 1 + 23 + 1) << K;  // and the CR
    ASSERT_TRUE(Line.endsWith('\r'));
    long double T = 0, V = 0;
    ASSERT_TRUE(ParseFileReal(QString::fromLatin1(Line.left(23)), T)) << Line.constData();
    // The second number starts after the separating blank at index 23.
    ASSERT_TRUE(ParseFileReal(QString::fromLatin1(Line.mid(24, 23)), V)) << Line.constData();
    EXPECT_EQ(static_cast<float>(T), Expected[K].first) << K;
    EXPECT_EQ(static_cast<float>(V), Expected[K].second) << K;
  }
}

TEST_F(PlotsExportTest, CsvHasAHeaderOfSignalNamesAndShortestNumbers) {
  auto& P = Add<TYTPlotGraph>("werte");
  P.SetPropText(Own + 19, QStringLiteral("1"));  // minutes
  Vars[1] = 0.1L;
  P.UpdateInput(90);
  Vars[1] = -2.5e-7L;
  P.UpdateInput(120);
  // Filter index 1, the second filter, chooses CSV.
  Answers = {{QStringLiteral("w.csv"), 1}};
  P.SaveData();
  // 90 s and 120 s are 1.5 and 2 minutes. The header names the time column with its unit and the
  // input as i1.
  EXPECT_EQ(Read(QStringLiteral("w.csv")), QByteArray("t [min],i1\r\n1.5,0.1\r\n2,-2.5e-07\r\n"));

  // A name with a comma or quote is quoted; the extension alone also chooses CSV.
  auto& XY = Add<TXYPlotGraph>("paare");
  // Input 104 reads Vars[Output1 + 3], which the header names o4.
  XY.SetPropText(TXYPlotGraph::XInputProp, QStringLiteral("104"));
  XY.SetPropText(TXYPlotGraph::YInputProp, QStringLiteral("A,\"B\""));  // not an expression: 0
  Vars[VariableTable::Output1 + 3] = 3;
  XY.UpdateInput(0);
  // Filter index 0 asks for the text form, yet the .CSV extension, even in capitals, gives CSV.
  Answers = {{QStringLiteral("p.CSV"), 0}};
  XY.SaveData();
  // The y name is quoted, with its quotes doubled. Its value is 0.
  EXPECT_EQ(Read(QStringLiteral("p.CSV")), QByteArray("o4,\"A,\"\"B\"\"\"\r\n3,0\r\n"));
}

TEST_F(PlotsExportTest, TheLeaderSavesItsFollowersEachWithItsOwnDialog) {
  auto& A = Add<TYTPlotGraph>("A", 5);
  auto& Empty = Add<TYTPlotGraph>("leer", 5);
  auto& B = Add<TYTPlotGraph>("B", 5);
  auto& C = Add<TYTPlotGraph>("C", 5);
  Empty.SetPropText(YTInput, QStringLiteral("-1"));
  // Each plot records one point at time 1. Empty's input -1 gives it none.
  for (TGraph* E : Owner.Elements) E->UpdateInput(1);
  // A cancelled dialog skips only its own plot; a plot without points asks nothing.
  Answers = {{QString(), 0}, {QStringLiteral("b.sim"), 0}, {QStringLiteral("c.sim"), 0}};
  C.SaveData();  // given to a follower: the leader saves the group
  ASSERT_EQ(Asked.size(), 3u);
  EXPECT_EQ(Asked[0].Proposed, QStringLiteral("A.sim"));
  EXPECT_EQ(Asked[1].Proposed, QStringLiteral("B.sim"));
  EXPECT_EQ(Asked[2].Proposed, QStringLiteral("C.sim"));
  EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("A.sim"))));
  // 49 bytes is one line: 23 + 1 + 23 characters and CR LF.
  EXPECT_EQ(Read(QStringLiteral("b.sim")).size(), 49);
  EXPECT_EQ(Read(QStringLiteral("c.sim")).size(), 49);
  (void)A;
  (void)B;
}

TEST_F(PlotsExportTest, APlotWithoutPointsOpensNoDialog) {
  auto& P = Add<TYTPlotGraph>("nichts");
  P.SaveData();
  auto& XY = Add<TXYPlotGraph>("nichts");
  XY.SaveData();
  EXPECT_TRUE(Asked.empty());
}

TEST_F(PlotsExportTest, AFailedWriteIsReportedLeavesTheOldFileAndEndsTheCommand) {
  testing::TDialogRecorder Recorder;
  auto& A = Add<TYTPlotGraph>("A", 1);
  Add<TYTPlotGraph>("B", 1);
  for (TGraph* E : Owner.Elements) E->UpdateInput(1);
  // The chosen name is a folder: nothing can be written there.
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("ordner")));
  // The answer b.sim is never taken, because the failure ends the command.
  Answers = {{QStringLiteral("ordner"), 0}, {QStringLiteral("b.sim"), 0}};
  A.SaveData();
  ASSERT_EQ(Recorder.Boxes.size(), 1u);
  EXPECT_TRUE(Recorder.Boxes[0].Text.contains(QStringLiteral("kann nicht geschrieben werden")))
      << Recorder.Boxes[0].Text.toStdString();
  EXPECT_EQ(Asked.size(), 1u) << "the follower is not saved after a failure";

  // Written through a temporary file: what stood there before is replaced only when all is
  // written, and a write that cannot start leaves it.
  QFile Old(Dir.filePath(QStringLiteral("alt.sim")));
  ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
  Old.write("alt\r\n");
  Old.close();
  QString Error;
  // A path in a missing folder makes the write fail at its start. Error is filled and alt.sim
  // keeps its content.
  EXPECT_FALSE(A.WriteRecording(Dir.filePath(QStringLiteral("fehlt/alt.sim")), false, &Error));
  EXPECT_FALSE(Error.isEmpty());
  EXPECT_EQ(Read(QStringLiteral("alt.sim")), QByteArray("alt\r\n"));
  EXPECT_TRUE(A.WriteRecording(Dir.filePath(QStringLiteral("alt.sim")), false));
  // One line of 49 bytes has replaced the old five bytes.
  EXPECT_EQ(Read(QStringLiteral("alt.sim")).size(), 49);
  // The folder ordner does not count under QDir::Files, so one file means alt.sim alone.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}

}  // namespace
}  // namespace zol

// Plots: line forms, recording, groups, ranges, the recording store and its number form.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <random>

#include "core/encoding/filereal.h"
#include "elements/analysis.h"
#include "elements/plots.h"
#include "fakes.h"
#include "support/mvgraphic.h"
#include "testkit.h"

namespace zol {
namespace {

constexpr int Own = CommonPropCount;
// YTPLOT own indices (line-form order).
constexpr int YTX = Own + 0, YTInput = Own + 4, YTGroup = Own + 5, YTAutoTime = Own + 7, YTAutoAmp = Own + 8,
              YTTimeMin = Own + 10, YTTimeMax = Own + 11, YTRecorder = Own + 18, YTTimeMode = Own + 19;
// XYPLOT own indices.
constexpr int XYUpdateRate = Own + 17;

// Column Col of the property grid rows 1.. as PrepareGrids with defaults leaves it, joined by "|".
QString GridColumn(TGraph& Element, int Col) {
  TMemoryGrid Elements, Props;
  Element.PrepareGrids(Elements, Props, 1, true);
  QStringList Cells;
  // Column 0 holds the field names and column 1 the values, as the expectations below show; row 0
  // is left out of the join.
  for (int R = 1; R < Props.RowCount(); ++R) Cells << Props.Cell(Col, R);
  return Cells.join(QLatin1Char('|'));
}

// Plots owns every element made by AddYT and AddXY, while Owner.Elements holds plain pointers in
// window order. Group leadership and PlotBefore read that order, so the order of Add calls matters
// in each test.
class PlotsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The file version is a global that decides which trailing fields SetLineForm reads. Tests
    // below change it, so each test starts again from 435.
    SetFileVersion(435);
    // Owner and elements share the fixture's variable table, so values written to Vars are what
    // inputs such as "1" or "I3*2" read.
    Owner.Variables = &Vars;
  }
  // A YTPLOT in the window's list, recording i(Input).
  TYTPlotGraph& AddYT(int Group = -1) {
    Plots.push_back(std::make_unique<TYTPlotGraph>(&Owner, &Vars));
    // The group is set before the pointer enters Owner.Elements; -1 leaves the plot alone.
    Plots.back()->SetPropText(YTGroup, QString::number(Group));
    Owner.Elements.push_back(Plots.back().get());
    return static_cast<TYTPlotGraph&>(*Plots.back());
  }
  TXYPlotGraph& AddXY() {
    Plots.push_back(std::make_unique<TXYPlotGraph>(&Owner, &Vars));
    Owner.Elements.push_back(Plots.back().get());
    return static_cast<TXYPlotGraph&>(*Plots.back());
  }
  // One step as the window makes it: time, inputs, every element's UpdateInput.
  void Step(long double T) {
    // Time goes into the table first, then each element in list order sees it.
    Vars[VariableTable::Time] = T;
    for (TGraph* E : Owner.Elements) E->UpdateInput(T);
  }
  void ResetAll() {
    for (TGraph* E : Owner.Elements) E->ResetData();
  }
  // The axes the analysis drawing of Plot would use (no recorder trimming).
  std::pair<TAxisScale, TAxisScale> Axes(TYTPlotGraph& Plot) {
    // This is a scratch canvas on the fixture image, and SetupAnalysis fills the graphic's scales.
    // std::nullopt means no range comes from the analysis dialog; a given range replaces the
    // amplitude range, as AutomaticAmplitudeCoversTheWholeGroup shows.
    TCanvas C(&Image);
    TMVGraphic G(C, QRect(0, 0, Image.width(), Image.height()));
    Plot.SetupAnalysis(G, std::nullopt);
    return {G.XScale, G.YScale};
  }
  void Paint(TGraph& E) {
    TCanvas C(&Image);
    // Painting is where recorder mode moves its window and drops old points, so tests that check
    // trimming must call this.
    E.DrawElement(C);
  }

  VariableTable Vars;
  TFakeOwner Owner;
  std::vector<std::unique_ptr<TGraph>> Plots;
  // 400 × 300 matches the QRect the analysis tests pass.
  QImage Image{400, 300, QImage::Format_RGB32};
};

// --- line forms ---------------------------------------------------------------------------------

TEST_F(PlotsTest, NewElementsWriteTheirDefaultLinesAndReadThemBack) {
  // Each maker's fresh element must write exactly this default line and read it back unchanged.
  // The YTPLOT line's last three fields are DrawGrid, RecorderMode and TimeMode.
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {{&Make<TYTPlotGraph>,
        Tabbed("YTPLOT|0|16777215|1|-1|0|0||20|150|200|120|1|-1|1|1|1|0|0.0|10.0|0.0|1.0|1|t|y|0|0|0")},
       {&Make<TXYPlotGraph>,
        Tabbed("XYPLOT|0|16777215|1|-1|0|0||20|150|200|120|1|2|-1|1|1|0.0|1.0|0.0|1.0|1|x|y|0|0.0")},
       {&Make<TYTAnalyzeGraph>, Tabbed("YTANALYZE|0|12632256|1|-1|0|0||Caption|40|50|80|25|0|*.BMP|0|8|1|1|1")}});
}

TEST_F(PlotsTest, GridDefaultsProposeASmallerDiagramThanANewElementHas) {
  TYTPlotGraph YT(&Owner, &Vars);
  // Compared with the line form, the grid drops the empty field after the six common ones. It also
  // proposes y 100, w 100, h 80 instead of 150, 200, 120.
  EXPECT_EQ(GridColumn(YT, 1),
            QStringLiteral("0|16777215|1|-1|0|0|20|100|100|80|1|-1|1|1|1|0|0.0|10.0|0.0|1.0|1|t|y|0|0|0"));
  // section(…, 23) keeps the names from index 23 on, the last three of the 26 fields.
  EXPECT_EQ(GridColumn(YT, 0).section(QLatin1Char('|'), 23),
            QStringLiteral("DrawGrid (0/1)|RecorderMode (0/1)|TimeMode (0/1/2)"));
  TXYPlotGraph XY(&Owner, &Vars);
  EXPECT_EQ(GridColumn(XY, 0).section(QLatin1Char('|'), 10, 11), QStringLiteral("x-Input|y-Input"));
  TYTAnalyzeGraph Button(&Owner, &Vars);
  // The button's grid puts x, y, w, h before Caption. It has no column for the pressed state that
  // the line form stores after h.
  EXPECT_EQ(GridColumn(Button, 0), QStringLiteral("RGBStroke|RGBFill|LType|CIn|CInMin|CInMax|x|y|w|h|Caption|FontSize|"
                                                  "BMPFile or Id|BMPPosition (0/1)|SaveButton (0/1)|PrintButton (0/1)|"
                                                  "SimEnabled (0/1)"));
  EXPECT_EQ(GridColumn(Button, 1), QStringLiteral("0|12632256|1|-1|0|0|40|50|80|25|Caption|8|*.BMP|0|1|1|1"));
}

TEST_F(PlotsTest, FieldsOfLaterBuildsKeepTheirInitialValues) {
  // Everything up to AmpText "Wert" is the same line for every version. Its TimeMin is -1, checked
  // below to show that the version-dependent tail does not shift earlier fields.
  const QString Common =
      QStringLiteral("0\t0\t2\t-1\t0\t0\tc\t1\t2\t3\t4\t5\t1\t0\t0\t0\t1\t-1\t9\t-2\t2\t2\tZeit\tWert");
  const struct {
    int Version;
    const char* Tail;  // fields after AmpText
    const char* Expected;
  } YTCases[] = {
      {224, "", "\tZeit\tWert\t0\t0\t0"},  // the last field is not consumed again
      {271, "\t1", "\tZeit\tWert\t1\t0\t0"},
      {371, "\t1\t1", "\tZeit\tWert\t1\t1\t0"},
      {372, "\t1\t1\t2", "\tZeit\tWert\t1\t1\t2"},
  };
  // Each version reads only the tail fields it knows, and fields it lacks keep 0. For example, 271
  // reads DrawGrid 1 and leaves RecorderMode and TimeMode at 0.
  for (const auto& C : YTCases) {
    SetFileVersion(C.Version);
    // A new plot per version, so unread fields show their initial values rather than the previous
    // case's.
    TYTPlotGraph YT(&Owner, &Vars);
    QString Text = Common + QString::fromUtf8(C.Tail);
    YT.SetLineForm(Text);
    EXPECT_TRUE(YT.GetLineForm().endsWith(QString::fromUtf8(C.Expected)))
        << C.Version << " " << YT.GetLineForm().toStdString();
    EXPECT_EQ(YT.PropText(YTTimeMin), QStringLiteral("-1")) << C.Version;
  }

  SetFileVersion(404);
  TXYPlotGraph XY(&Owner, &Vars);
  // Version 404 has no update-rate field: the line ends after the last 1, and the written line
  // adds the initial 0.0. From 405 on, the 0.5 is read.
  QString Old = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t3\t1\t0\t-1\t1\t-1\t1\t2\tu\tv\t1");
  XY.SetLineForm(Old);
  EXPECT_TRUE(XY.GetLineForm().endsWith(QStringLiteral("\t2\tu\tv\t1\t0.0")));
  SetFileVersion(405);
  TXYPlotGraph Newer(&Owner, &Vars);
  QString New = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t3\t1\t0\t-1\t1\t-1\t1\t2\tu\tv\t1\t0.5");
  Newer.SetLineForm(New);
  EXPECT_TRUE(Newer.GetLineForm().endsWith(QStringLiteral("\t2\tu\tv\t1\t0.5")));

  TYTPlotGraph YT(&Owner, &Vars);
  // The group field holds "A". A group that is not a number makes SetLineForm throw
  // ELineFormError.
  QString BadGroup = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\tA\t1");
  EXPECT_THROW(YT.SetLineForm(BadGroup), ELineFormError);

  TYTAnalyzeGraph Button(&Owner, &Vars);
  // The version is set after the button was made, so what counts is the version in force when
  // SetLineForm runs.
  SetFileVersion(389);
  // Before 390 the line has one field fewer, and the 1 after h is the pressed state. The written
  // form appends the missing last field with its initial 1.
  QString OldButton = QStringLiteral("0\t0\t1\t-1\t0\t0\t\tA#B\t1\t2\t3\t4\t1\t7\t1\t9\t0\t0");
  Button.SetLineForm(OldButton);
  EXPECT_TRUE(Button.Pressed());
  EXPECT_EQ(Button.GetLineForm(),
            QStringLiteral("YTANALYZE\t0\t0\t1\t-1\t0\t0\t\tA#B\t1\t2\t3\t4\t1\t7\t1\t9\t0\t0\t1"));
  SetFileVersion(390);
  // From 390 on, the last field is read too (here 0), and the pressed field 0 clears Pressed.
  QString NewButton = QStringLiteral("0\t0\t1\t-1\t0\t0\t\tA#B\t1\t2\t3\t4\t0\t7\t1\t9\t0\t0\t0");
  Button.SetLineForm(NewButton);
  EXPECT_FALSE(Button.Pressed());
  EXPECT_TRUE(Button.GetLineForm().endsWith(QStringLiteral("\t0\t0\t0")));
}

// --- recording ----------------------------------------------------------------------------------

TEST_F(PlotsTest, YTRecordsTimeAndValueAsFloatsInTheUnitOfTimeMode) {
  // Vars 1, 3, 7 and output 4 all carry the signal, so each input reads the case's value. Time is
  // divided by 60 for mode 1 and by 3600 for mode 2, e.g. 5400 s / 3600 = 1.5 h.
  const struct {
    const char* Input;
    int TimeMode;
    long double T, Signal;
    float ExpectedTime, ExpectedValue;
  } Cases[] = {
      {"1", 0, 1.5L, 0.1L, 1.5f, 0.1f},  // i1
      {"3", 1, 120, -2, 2.0f, -2.0f},    // minutes
      {"3", 2, 5400, 7, 1.5f, 7.0f},     // hours
      {"I3*2", 0, 2, 4, 2.0f, 8.0f},     // an expression
      {"104", 0, 3, 6, 3.0f, 6.0f},      // o4
      {"1/0", 0, 4, 1, 4.0f, 0.0f},      // an expression that fails is 0
      {"7", 5, 9, 1, 9.0f, 1.0f},        // an unknown time mode counts seconds
  };
  for (const auto& C : Cases) {
    // A new plot per case keeps each recording at exactly one point.
    TYTPlotGraph& P = AddYT();
    P.SetPropText(YTInput, QString::fromLatin1(C.Input));
    P.SetPropText(YTTimeMode, QString::number(C.TimeMode));
    // Clears any earlier recording before the single UpdateInput below.
    P.ResetData();
    Vars[1] = C.Signal;
    Vars[3] = C.Signal;
    Vars[7] = C.Signal;
    Vars[VariableTable::Output1 + 3] = C.Signal;
    P.UpdateInput(C.T);
    ASSERT_EQ(P.Recording().Size(), 1u) << C.Input;
    // Exact comparison holds because the store keeps floats: 0.1L rounded to float equals 0.1f.
    EXPECT_EQ(P.Recording().X(0), C.ExpectedTime) << C.Input << " mode " << C.TimeMode;
    EXPECT_EQ(P.Recording().Y(0), C.ExpectedValue) << C.Input;
  }

  // Time of day: hours since midnight at run start plus the run's hours.
  TYTPlotGraph& Clock = AddYT();
  // Mode 3 counts hours of the day, so 7200 s adds 2 h to StartClockHours. Float storage of values
  // below 26 stays well inside the 1e-4 tolerance.
  Clock.SetPropText(YTTimeMode, QStringLiteral("3"));
  Clock.ResetData();
  Clock.UpdateInput(7200);
  EXPECT_NEAR(Clock.Recording().X(0), Clock.StartClockHours() + 2, 1e-4);
  EXPECT_GE(Clock.StartClockHours(), 0);
  EXPECT_LT(Clock.StartClockHours(), 24);
}

TEST_F(PlotsTest, APointWithoutValueIsSkippedNotRecordedAsAGap) {
  TYTPlotGraph& P = AddYT();
  // None of these inputs yields a value, and neither does -99999. Each UpdateInput then adds
  // nothing, so no NaN or gap point appears.
  for (const char* NoSignal : {"-1", "57", "0", "99"}) {
    P.SetPropText(YTInput, QString::fromLatin1(NoSignal));
    P.UpdateInput(1);
  }
  P.SetPropText(YTInput, QStringLiteral("-99999"));
  P.UpdateInput(1);
  EXPECT_TRUE(P.Recording().Empty());

  TXYPlotGraph& XY = AddXY();
  // Without a y value the XY pair is skipped as well.
  XY.SetPropText(TXYPlotGraph::YInputProp, QStringLiteral("-1"));
  Step(1);
  EXPECT_TRUE(XY.Recording().Empty());
}

TEST_F(PlotsTest, XYTakesAPairPerUpdateRateOfSimulationTime) {
  TXYPlotGraph& XY = AddXY();
  XY.SetPropText(XYUpdateRate, QStringLiteral("0.5"));
  XY.ResetData();
  for (int K = 0; K <= 20; ++K) {
    Vars[1] = K;
    Vars[2] = -K;
    // Steps run at t = 0, 0.1 … 2.0, with x = 10·t and y = -x.
    Step(K / 10.0L);
  }
  // Pairs at t = 0.5, 1.0, 1.5, 2.0: the first one where t reaches the rate.
  ASSERT_EQ(XY.Recording().Size(), 4u);
  for (std::size_t I = 0; I < 4; ++I) {
    EXPECT_EQ(XY.Recording().X(I), 5.0f * (I + 1));
    EXPECT_EQ(XY.Recording().Y(I), -5.0f * (I + 1));
  }

  // Rate 0 takes every step; a run start clears the pairs and the last time.
  XY.SetPropText(XYUpdateRate, QStringLiteral("0"));
  XY.ResetData();
  // With rate 0 every step records, t = 0 included: three steps give three pairs.
  for (int K = 0; K < 3; ++K) Step(K);
  EXPECT_EQ(XY.Recording().Size(), 3u);
}

TEST_F(PlotsTest, RecordingsSurviveTheRunEndAndAreClearedAtTheNextStart) {
  TYTPlotGraph& P = AddYT();
  P.ResetData();
  Step(0);
  Step(1);
  // SimulationEnd leaves the points in place; only the ResetData of the next run start empties
  // them.
  P.SimulationEnd();
  EXPECT_EQ(P.Recording().Size(), 2u);
  ResetAll();
  EXPECT_TRUE(P.Recording().Empty());
}

// --- groups ---------------------------------------------------------------------------------------

TEST_F(PlotsTest, TheFirstPlotOfAGroupLeadsAndTheLaterOnesFollow) {
  TYTPlotGraph& A = AddYT(1);
  TYTPlotGraph& Alone = AddYT(-1);
  TYTPlotGraph& B = AddYT(1);
  TYTPlotGraph& Other = AddYT(2);
  TXYPlotGraph& XY = AddXY();  // other kind: never a member
  // Own + 6 is where the XY line form keeps its group, one field later than YTPLOT's Own + 5.
  XY.SetPropText(Own + 6, QStringLiteral("1"));
  TYTPlotGraph& C = AddYT(1);
  for (TGraph* Away : {static_cast<TGraph*>(&Alone), static_cast<TGraph*>(&Other), static_cast<TGraph*>(&XY)}) {
    // Own + 0 is x, so moving these plots to x 300 keeps them away from the click at (100, 100).
    Away->SetPropText(Own + 0, QStringLiteral("300"));
  }
  ResetAll();

  // The first plot of group 1 in list order leads. A plot with group -1, a group of its own, or
  // another kind leads itself.
  EXPECT_EQ(A.Leader(), &A);
  EXPECT_EQ(B.Leader(), &A);
  EXPECT_EQ(C.Leader(), &A);
  EXPECT_EQ(Alone.Leader(), &Alone);
  EXPECT_EQ(Other.Leader(), &Other);
  EXPECT_EQ(XY.Leader(), &XY);
  EXPECT_EQ(A.Followers(), (std::vector<TPlotGraph*>{&B, &C}));
  EXPECT_TRUE(B.Followers().empty());

  // A follower has no bounds: a click inside the diagram selects the leader.
  EXPECT_EQ(B.GetBounds(), NoBounds);
  // From x 20, y 150, w 200, h 120: 150 − 120 = 30 and 20 + 200 = 220, so y is the diagram's lower
  // edge.
  EXPECT_EQ(A.GetBounds(), (TBounds{20, 30, 220, 150}));
  Owner.Design = true;
  // The click goes from the last element to the first. C and B have no bounds, so neither takes
  // it, and it reaches A.
  for (auto It = Owner.Elements.rbegin(); It != Owner.Elements.rend(); ++It) (*It)->MouseDown(100, 100);
  EXPECT_TRUE(A.Selected);
  EXPECT_FALSE(B.Selected);
  EXPECT_FALSE(C.Selected);
  EXPECT_FALSE(B.MouseDownOnMe);

  // The list changes (the leader goes away): B leads now, C follows it.
  Owner.Elements.erase(Owner.Elements.begin());
  EXPECT_EQ(B.Leader(), &B);
  EXPECT_EQ(C.Leader(), &B);
  EXPECT_EQ(B.Followers(), std::vector<TPlotGraph*>{&C});

  // A changed group is seen in design mode's update.
  C.SetPropText(YTGroup, QStringLiteral("2"));
  // Calling UpdateOutput rereads C's group. In group 2 Other comes first in the list, so Other
  // leads C and B loses its last follower.
  for (TGraph* E : Owner.Elements) E->UpdateOutput();
  EXPECT_EQ(C.Leader(), &Other);
  EXPECT_TRUE(B.Followers().empty());
}

TEST_F(PlotsTest, ButtonsFindTheNearestPlotBeforeThemAndItsLeader) {
  TYTPlotGraph& A = AddYT(3);
  TXYPlotGraph& XY = AddXY();
  TYTPlotGraph& B = AddYT(3);
  Owner.Elements.push_back(nullptr);                              // stands for the button
  // The second argument is the caller's index, and only indices below it are searched. From index
  // 3 the nearest YTPLOT is B at index 2, and B's leader is what comes back.
  EXPECT_EQ(PlotBefore(Owner, 3, QStringLiteral("YTPLOT")), &A);  // B leads to A
  EXPECT_EQ(PlotBefore(Owner, 3, QStringLiteral("XYPLOT")), &XY);
  // From index 1 only A at index 0 lies below. From 0 or -1 nothing does, and no element has the
  // kind MSGLIST.
  EXPECT_EQ(PlotBefore(Owner, 1, QStringLiteral("YTPLOT")), &A);
  EXPECT_EQ(PlotBefore(Owner, 0, QStringLiteral("YTPLOT")), nullptr);
  EXPECT_EQ(PlotBefore(Owner, -1, QStringLiteral("YTPLOT")), nullptr);
  EXPECT_EQ(PlotBefore(Owner, 2, QStringLiteral("MSGLIST")), nullptr);
  (void)B;
}

// --- ranges ---------------------------------------------------------------------------------------

TEST_F(PlotsTest, TimeAxisFromFixedRangesAutomaticDataAndTimeMode) {
  TYTPlotGraph& P = AddYT();
  P.ResetData();
  // Nothing recorded: 0 … 1 on both axes.
  auto [X, Y] = Axes(P);
  // With nothing recorded, the axes are 0 … 1.
  EXPECT_DOUBLE_EQ(X.AxisMin, 0);
  EXPECT_DOUBLE_EQ(X.AxisMax, 1);
  EXPECT_DOUBLE_EQ(Y.AxisMax, 1);

  // TimeMode 1 with a 120 s run: the time axis ends at 2.
  P.SetPropText(YTTimeMode, QStringLiteral("1"));
  // Times are recorded in minutes, so the automatic axis ends at the latest time, 120 s / 60 = 2.
  for (int T = 0; T <= 120; ++T) Step(T);
  std::tie(X, Y) = Axes(P);
  EXPECT_DOUBLE_EQ(X.AxisMin, 0);
  EXPECT_DOUBLE_EQ(X.AxisMax, 2);

  // Automatic off: exactly TimeMin … TimeMax, and TimeMin … TimeMin + 1 when TimeMax is not above.
  P.SetPropText(YTAutoTime, QStringLiteral("0"));
  P.SetPropText(YTTimeMin, QStringLiteral("0.5"));
  P.SetPropText(YTTimeMax, QStringLiteral("1.75"));
  std::tie(X, Y) = Axes(P);
  EXPECT_DOUBLE_EQ(X.AxisMin, 0.5);
  EXPECT_DOUBLE_EQ(X.AxisMax, 1.75);
  // TimeMax 2 is not above TimeMin 3, so the axis becomes 3 … 3 + 1 = 4.
  P.SetPropText(YTTimeMin, QStringLiteral("3"));
  P.SetPropText(YTTimeMax, QStringLiteral("2"));
  std::tie(X, Y) = Axes(P);
  EXPECT_DOUBLE_EQ(X.AxisMin, 3);
  EXPECT_DOUBLE_EQ(X.AxisMax, 4);
}

TEST_F(PlotsTest, AutomaticAmplitudeCoversTheWholeGroup) {
  TYTPlotGraph& A = AddYT(1);
  TYTPlotGraph& B = AddYT(1);
  // B reads input 2 and A input 1, so the group holds 0.2 and 7.6.
  B.SetPropText(YTInput, QStringLiteral("2"));
  ResetAll();
  Vars[1] = 0.2L;
  Vars[2] = 7.6L;
  Step(0);
  Step(1);
  const auto [X, Y] = Axes(A);
  // A's automatic axis covers both plots' points, and its top is rounded up no further than 10.
  EXPECT_LE(Y.AxisMin, 0.2);
  EXPECT_GE(Y.AxisMax, 7.6);
  EXPECT_LE(Y.AxisMax, 10);
  // The follower is drawn in the leader's diagram: the same axes.
  const auto [FX, FY] = Axes(B);
  EXPECT_DOUBLE_EQ(FY.AxisMax, Y.AxisMax);
  EXPECT_DOUBLE_EQ(FX.AxisMax, X.AxisMax);

  // A fixed range is used exactly; the analysis dialog's range replaces both.
  A.SetPropText(YTAutoAmp, QStringLiteral("0"));
  // Own + 12 and Own + 13 are the fixed amplitude min and max. They are set on the leader A, yet
  // B's axis shows them, since a follower takes the leader's range.
  A.SetPropText(Own + 12, QStringLiteral("-1"));
  A.SetPropText(Own + 13, QStringLiteral("1.5"));
  EXPECT_DOUBLE_EQ(Axes(B).second.AxisMax, 1.5);
  TCanvas C(&Image);
  TMVGraphic G(C, QRect(0, 0, 400, 300));
  // A range from the analysis dialog overrides the fixed range for the follower as well.
  B.SetupAnalysis(G, TValueRange{2, 3});
  EXPECT_DOUBLE_EQ(G.YScale.AxisMin, 2);
  EXPECT_DOUBLE_EQ(G.YScale.AxisMax, 3);
}

TEST_F(PlotsTest, RecorderModeMovesItsWindowByHalvesAndDropsOldPointsOfTheWholeGroup) {
  TYTPlotGraph& A = AddYT(1);
  TYTPlotGraph& B = AddYT(1);
  // Recorder mode is set on the leader only; B, following A, is trimmed with it.
  A.SetPropText(YTRecorder, QStringLiteral("1"));
  ResetAll();
  std::vector<double> Starts;
  // The window is 10 wide here and moves by 5 when a point passes its end. t = 11 moves it to 5 …
  // 15, t = 16 to 10 and t = 21 to 15, while t = 25 still fits.
  for (int T = 0; T <= 25; ++T) {
    Step(T);
    Paint(A);
    Paint(B);
    if (Starts.empty() || Starts.back() != A.RecorderStart()) Starts.push_back(A.RecorderStart());
  }
  EXPECT_EQ(Starts, (std::vector<double>{0, 5, 10, 15}));
  const auto [X, Y] = Axes(A);
  EXPECT_DOUBLE_EQ(X.AxisMin, 15);
  EXPECT_DOUBLE_EQ(X.AxisMax, 25);
  // Points before the start 15 are dropped in both plots, and 15 … 25 leaves 11.
  EXPECT_EQ(A.Recording().Size(), 11u);
  EXPECT_EQ(A.Recording().X(0), 15.0f);
  EXPECT_EQ(B.Recording().Size(), 11u);
  EXPECT_EQ(B.Recording().X(0), 15.0f);

  // A window painted seldom catches up at once, so the newest points stay in view.
  ResetAll();
  // With Step alone and no Paint, nothing is trimmed.
  for (int T = 0; T <= 30; ++T) Step(T);
  EXPECT_EQ(A.Recording().Size(), 31u) << "a window that is not painted keeps all points";
  // One paint moves the start several halves at once, from 0 to 20. That is the first start at
  // which t = 30 fits in the 10-wide window.
  Paint(A);
  EXPECT_DOUBLE_EQ(A.RecorderStart(), 20);
  EXPECT_EQ(A.Recording().X(0), 20.0f);
}

TEST_F(PlotsTest, XYKeepsTheExtremesOfItsPairs) {
  TXYPlotGraph& XY = AddXY();
  XY.ResetData();
  Vars[1] = -3;
  Vars[2] = 40;
  Step(0);
  Vars[1] = 8;
  Vars[2] = 60;
  Step(1);
  EXPECT_EQ(XY.Recording().Size(), 2u);
  float Lo, Hi;
  // XExtent gives the smallest and largest x of all pairs, here -3 and 8.
  ASSERT_TRUE(XY.Recording().XExtent(Lo, Hi));
  EXPECT_EQ(Lo, -3.0f);
  EXPECT_EQ(Hi, 8.0f);
}

// --- the recording store ----------------------------------------------------------------------

TEST(PlotRecording, GrowsInBlocksKeepsOrderAndDropsFromTheFront) {
  TRecording R;
  constexpr std::size_t N = 300000;
  // Enough pairs to fill many blocks; the index checks sample the front, the middle and the end,
  // and order must hold across the blocks.
  for (std::size_t I = 0; I < N; ++I) R.Append(static_cast<float>(I), static_cast<float>(I % 1000) - 500);
  ASSERT_EQ(R.Size(), N);
  for (const std::size_t I :
       {std::size_t{0}, std::size_t{255}, std::size_t{256}, std::size_t{131071}, std::size_t{200000}, N - 1}) {
    EXPECT_EQ(R.X(I), static_cast<float>(I));
  }
  // 8 bytes a pair and 8 per chunk of pairs, and the last block at most a block's worth ahead.
  const auto Bytes = [](std::size_t Pairs) { return 8 * Pairs + 8 * Pairs / TRecording::ChunkPairs; };
  EXPECT_LE(R.MemoryBytes(), Bytes(N + TRecording::MaxBlockPairs));
  float Lo, Hi;
  // Y cycles through I % 1000 − 500, so it spans -500 … 499.
  ASSERT_TRUE(R.YExtent(Lo, Hi));
  EXPECT_EQ(Lo, -500.0f);
  EXPECT_EQ(Hi, 499.0f);

  std::size_t Visited = 0;
  float Expected = 0;
  bool InOrder = true;
  // ForEachBlock hands out the blocks in order. x must run 0, 1, 2 … without a gap, and the blocks
  // together must cover all N pairs.
  R.ForEachBlock([&](std::span<const float> Xs, std::span<const float> Ys) {
    EXPECT_EQ(Xs.size(), Ys.size());
    for (const float V : Xs) InOrder = InOrder && V == Expected++;
    Visited += Xs.size();
  });
  EXPECT_TRUE(InOrder);
  EXPECT_EQ(Visited, N);

  // LeadingBelow counts the pairs at the front whose x is below the bound: x 0 … 1000 gives 1001.
  EXPECT_EQ(R.LeadingBelow(1000.5), 1001u);
  // Dropping the 299500 pairs with x below 299500 leaves x 299500 … 299999, i.e. 500 pairs. The
  // memory bound below shows the dropped blocks are given back.
  R.RemoveFirst(R.LeadingBelow(299500));
  EXPECT_EQ(R.Size(), 500u);
  EXPECT_EQ(R.X(0), 299500.0f);
  ASSERT_TRUE(R.XExtent(Lo, Hi));
  EXPECT_EQ(Lo, 299500.0f);
  EXPECT_LE(R.MemoryBytes(), Bytes(TRecording::MaxBlockPairs));

  // Removing more than Size empties the store, and extents then report false.
  R.RemoveFirst(1000);
  EXPECT_TRUE(R.Empty());
  EXPECT_FALSE(R.XExtent(Lo, Hi));
  R.Append(1, 2);
  EXPECT_EQ(R.Size(), 1u);
  R.Clear();
  // Clear gives back all memory, not just the points.
  EXPECT_EQ(R.MemoryBytes(), 0u);
}

TEST(PlotRecording, ExtremesSkipValuesThatAreNotFinite) {
  TRecording R;
  // Non-finite values are ignored by the extents, so with only NaN and infinity YExtent finds
  // nothing.
  R.Append(NAN, INFINITY);
  float Lo, Hi;
  EXPECT_FALSE(R.YExtent(Lo, Hi));
  R.Append(2, -INFINITY);
  R.Append(1, 3);
  // The x values NaN, 2, 1 give 1 … 2; the y values inf, -inf, 3 give 3 … 3.
  ASSERT_TRUE(R.XExtent(Lo, Hi));
  EXPECT_EQ(Lo, 1.0f);
  EXPECT_EQ(Hi, 2.0f);
  ASSERT_TRUE(R.YExtent(Lo, Hi));
  EXPECT_EQ(Lo, 3.0f);
  EXPECT_EQ(Hi, 3.0f);
}

// --- the number form of the exports -------------------------------------------------------------

TEST(PlotNumbers, SimNumbersAreTheFileRealFormOfTheFloat) {
  // FormatSimNumber fills exactly SimNumberWidth characters, so the QString is built from that
  // length rather than from a terminator.
  const auto Sim = [](float V) {
    char Out[SimNumberWidth];
    FormatSimNumber(V, Out);
    return QString::fromLatin1(Out, SimNumberWidth);
  };
  EXPECT_EQ(Sim(1), QStringLiteral(" 1.00000000000000E+0000"));
  // 0.1f is formatted from the float's exact binary value, 1.00000001490116E-1, not from the
  // decimal 0.1.
  EXPECT_EQ(Sim(0.1f), QStringLiteral(" 1.00000001490116E-0001"));
  EXPECT_EQ(Sim(0), QStringLiteral(" 0.00000000000000E+0000"));
  EXPECT_EQ(Sim(-2.5e-40f), FormatFileReal(-2.5e-40f));  // subnormal: a three-digit exponent
  EXPECT_EQ(Sim(NAN), FormatFileReal(NAN));
  EXPECT_EQ(Sim(-INFINITY), FormatFileReal(-INFINITY));

  // Every kind of finite float, against the general file form.
  std::mt19937 Random(42);
  // The fixed seed keeps the 200000 bit patterns the same on every run.
  int Different = 0;
  for (int I = 0; I < 200000; ++I) {
    const std::uint32_t Bits = Random();
    float V;
    // memcpy reinterprets the random bits as a float, so every exponent and sign is reached.
    std::memcpy(&V, &Bits, sizeof V);
    if (!std::isfinite(V)) continue;
    // Only the first four differences are printed, but the count goes on and must end at zero.
    if (Sim(V) != FormatFileReal(V) && ++Different < 5) {
      ADD_FAILURE() << Sim(V).toStdString() << " vs " << FormatFileReal(V).toStdString();
    }
  }
  EXPECT_EQ(Different, 0);
}

}  // namespace
}  // namespace zol

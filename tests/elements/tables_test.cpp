/*
 * Tests the TABLE and MSGLIST elements in three ways: how their line forms and property grids are
 * written and read, how the lines of a reference panel file round-trip through them, and how they
 * behave in runs. The run tests go through TLogWindowTest: elements are added with named
 * properties, outputs are updated, and then Start and Step drive the run while the fixture's
 * variables are set by hand. Within a group, the first element in list order leads and owns the
 * shared grid or list; the followers write into it and hide their own controls.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include "../support/supporttesting.h"
#include "core/encoding/cp1252.h"
#include "elements/registry.h"
#include "elements/tables.h"
#include "fakes.h"
#include "tablestesting.h"

namespace zol {
namespace {

class TablesTest : public ::testing::Test {
 protected:
  // Every test runs under file version 435, set before its elements are made.
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(TablesTest, NewElementsLineForm) {
  TTableGraph Table(&Owner, &Vars);
  // A fresh element writes its keyword and then every field tab-separated, so a default that
  // changes shows up here as a changed string.
  EXPECT_EQ(Table.GetLineForm(),
            QStringLiteral("TABLE\t0\t16777215\t1\t-1\t0\t0\t\t20\t150\t200\t120\t1\t-1\tCaption\t60"
                           "\t15\t%8.3f\tCOURIER NEW\t8\t1\t0\t60\t%6.2f"));
  TMsgListGraph List(&Owner, &Vars);
  // Threshold is held as a number: its "0.0" is written back as 0. The empty file name ends the line.
  EXPECT_EQ(List.GetLineForm(), QStringLiteral("MSGLIST\t0\t16777215\t1\t-1\t0\t0\t\t20\t150\t200\t120\t1\t-1"
                                               "\tCOURIER NEW\t8\t1\tMessage\t0\t0\t0\t0\t0\t"));
  EXPECT_FALSE(Table.IsDynamic());  // controls are repainted after a step only with a condition input
}

TEST_F(TablesTest, GridRowsAndNumbersHeldAsNumbers) {
  TTableGraph Table(&Owner, &Vars);
  TMemoryGrid Elements, Props;
  Table.PrepareGrids(Elements, Props, 1, true);
  EXPECT_EQ(Props.RowCount(), 23);
  EXPECT_EQ(Props.Cell(0, 17), QStringLiteral("Font"));  // set with the font button only
  EXPECT_EQ(Props.Cell(1, 8), QStringLiteral("100"));    // the grid proposes another height than a new element has
  Table.ShowInGrids(Elements, Props, 1);
  // A decimal comma is accepted on reading; the check below shows it written back as 0.25 with a
  // point.
  Props.SetCell(1, 20, QStringLiteral("0,25"));  // OutputInterval
  Table.ReadFromGrids(Elements, Props, 1);
  EXPECT_EQ(Table.PropNumber(CommonPropCount + 13), 0.25L);
  EXPECT_TRUE(Table.GetLineForm().endsWith(QStringLiteral("\t1\t0.25\t60\t%6.2f")));

  TMsgListGraph List(&Owner, &Vars);
  // No keyword here, because SetLineForm takes only the fields after it, as the round trip below
  // also shows; "2,5" is read as 2.5 and written back as "2.5".
  QString Text = QStringLiteral(
      "0\t8421504\t1\t-1\t0\t0\tAlarme\t5\t6\t7\t8\t3\t2\tARIAL\t9\t2\tÜberdruck %.1f bar"
      "\t2,5\t1\t255\t1\tI1>0\tC:\\log.txt");
  List.SetLineForm(Text);
  EXPECT_EQ(List.PropNumber(CommonPropCount + 10), 2.5L);
  EXPECT_EQ(List.GetLineForm(), QStringLiteral("MSGLIST\t0\t8421504\t1\t-1\t0\t0\tAlarme\t5\t6\t7\t8\t3\t2\tARIAL\t9\t2"
                                               "\tÜberdruck %.1f bar\t2.5\t1\t255\t1\tI1>0\tC:\\log.txt"));
}

// The reference panel's element lines are read and written again byte for byte.
TEST_F(TablesTest, ReferencePanelLinesRoundTrip) {
  QFile File(QStringLiteral(ZOL_FIXTURE_DIR "/../../examples/tables.zol"));
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  // The file is read as CP1252 and split at CRLF; its third line holds the count of element lines
  // that follow it.
  const QStringList Lines = FromCp1252(File.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_GT(Lines.size(), 3);
  const int Count = Lines[2].toInt();
  ASSERT_GE(Lines.size(), 3 + Count);
  TElementList List;
  int Logs = 0;
  for (int I = 3; I < 3 + Count; ++I) {
    // Each element line is its keyword, a tab, then the fields that SetLineForm parses.
    QString Fields = Lines[I].section(QLatin1Char('\t'), 1);
    TGraph* E = CreateElementByKeyword(List, &Owner, &Vars, Lines[I].section(QLatin1Char('\t'), 0, 0));
    ASSERT_NE(E, nullptr) << "line " << I + 1;
    E->SetLineForm(Fields);
    EXPECT_EQ(E->GetLineForm(), Lines[I]) << "line " << I + 1;
    // Counts the elements of the TLogGraph family, which the reference panel holds nine of.
    Logs += dynamic_cast<TLogGraph*>(E) != nullptr;
  }
  EXPECT_EQ(Logs, 9);
}

// --- TABLE -------------------------------------------------------------------------------------

class TableRunTest : public TLogWindowTest {};

TEST_F(TableRunTest, GroupSharesOneGridWithATimeColumn) {
  auto& First = Add<TTableGraph>({{"Group", "2"}, {"Caption", "Druck"}, {"ColumnWidth", "70"}, {"Input", "1"}});
  // The follower's TimeColumnWidth of 99 has no effect, because the shared time column keeps the
  // leader's 60.
  auto& Second = Add<TTableGraph>({{"Group", "2"},
                                   {"Caption", "Temp"},
                                   {"ColumnWidth", "55"},
                                   {"Input", "2"},
                                   {"Format", "%5.1f"},
                                   {"TimeColumnWidth", "99"}});
  UpdateOutputs();
  EXPECT_TRUE(First.IsLeader());
  EXPECT_EQ(Second.Leader(), &First);
  EXPECT_EQ(Second.MemberNumber(), 2);
  ASSERT_EQ(Second.ColCount(), 3);
  EXPECT_EQ(First.Cell(0, 0), "  t");
  EXPECT_EQ(First.Cell(1, 0), "Druck");
  EXPECT_EQ(First.Cell(2, 0), "Temp");
  // Column widths: the leader's time column, then each member's own.
  EXPECT_EQ(First.ColWidth(0), 60);
  EXPECT_EQ(First.ColWidth(1), 70);
  EXPECT_EQ(First.ColWidth(2), 55);
  // Only the leader's control shows; the follower cannot be picked.
  EXPECT_FALSE(First.Control()->isHidden());
  EXPECT_TRUE(Second.Control()->isHidden());
  EXPECT_EQ(Second.GetBounds(), NoBounds);
  EXPECT_EQ(First.GetBounds(), (TBounds{17, 27, 223, 153}));  // (20, 30, 220, 150) widened by 3

  // The t = 0 row is logged by Start with these values; Step(0.1) logs the second row with 2.25.
  Vars[1] = 1.5L;
  Vars[2] = -20;
  Start();
  Vars[1] = 2.25L;
  Step(0.1L);
  ASSERT_EQ(Second.RowCount(), 4);  // header, two logged rows, the empty row
  // The time cells use "%6.2f" and the leader's values "%8.3f", so 1.5 becomes "   1.500"; the
  // follower's "%5.1f" gives "-20.0".
  EXPECT_EQ(First.Cell(0, 1), "  0.00");
  EXPECT_EQ(First.Cell(1, 1), "   1.500");
  EXPECT_EQ(First.Cell(2, 1), "-20.0");
  EXPECT_EQ(First.Cell(0, 2), "  0.10");
  EXPECT_EQ(First.Cell(1, 2), "   2.250");
  EXPECT_EQ(First.Cell(0, 3), "");
  // A run start empties the rows below the header.
  Start();
  EXPECT_EQ(First.RowCount(), 3);
  // Resetting a follower empties the shared grid down to its header and the empty row, and the
  // captions stay.
  Second.ResetData();
  EXPECT_EQ(First.RowCount(), 2);
  EXPECT_EQ(First.Cell(2, 0), "Temp");
}

TEST_F(TableRunTest, OutputIntervalLogsOnItsMultiples) {
  auto& Table = Add<TTableGraph>({{"OutputInterval", "0.5"}});
  UpdateOutputs();
  Vars[1] = 7;
  Start();
  // The steps run from 0.1 to 2.0; rows are logged at 0.5, 1.0, 1.5 and 2.0, which with the header
  // and the empty row makes 6.
  for (int K = 1; K <= 20; ++K) Step(K * 0.1L);
  ASSERT_EQ(Table.RowCount(), 6);
  EXPECT_EQ(Table.Cell(0, 1), "  0.50");  // not at t = 0
  EXPECT_EQ(Table.Cell(0, 2), "  1.00");
  EXPECT_EQ(Table.Cell(0, 3), "  1.50");
  EXPECT_EQ(Table.Cell(0, 4), "  2.00");
  EXPECT_EQ(Table.Cell(1, 4), "   7.000");
}

TEST_F(TableRunTest, WithoutTimeColumnValuesStartInColumnZero) {
  // Without a time column, the one value column sits at index 0; the input is an expression, so I1
  // = 3 logs 6.000.
  auto& Table = Add<TTableGraph>({{"TimeMode", "0"}, {"Caption", "Pegel"}, {"Input", "I1*2"}});
  UpdateOutputs();
  EXPECT_EQ(Table.ColCount(), 1);
  EXPECT_EQ(Table.Cell(0, 0), "Pegel");
  Vars[1] = 3;
  Start();
  EXPECT_EQ(Table.Cell(0, 1), "   6.000");
}

TEST_F(TableRunTest, ClockTimeColumns) {
  auto& Clock = Add<TTableGraph>({{"TimeMode", "2"}});
  auto& Date = Add<TTableGraph>({{"TimeMode", "3"}});
  UpdateOutputs();
  Start();
  // Clock times come from the wall clock, so only their shape is checked: TimeMode 2 gives
  // hh:mm:ss and 3 gives dd.mm.yyyy hh:mm:ss.
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(Clock.Cell(0, 1)).hasMatch())
      << qPrintable(Clock.Cell(0, 1));
  EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(Date.Cell(0, 1)).hasMatch())
      << qPrintable(Date.Cell(0, 1));
}

TEST_F(TableRunTest, FormatsThatFailLeaveTheRowAsItIs) {
  // A value format that takes no floating value: the row is completed with its time, the value
  // cell stays empty and the next step tries again.
  auto& Table = Add<TTableGraph>({{"Format", "%d"}, {"OutputInterval", "1"}});
  UpdateOutputs();
  Start();
  Step(1);
  EXPECT_EQ(Table.RowCount(), 3);
  EXPECT_EQ(Table.Cell(0, 1), "  1.00");
  EXPECT_EQ(Table.Cell(1, 1), "");
  // The interval is 1 and the last logged time is still 0, so 1.1 is due and logs another row.
  Step(1.1L);
  EXPECT_EQ(Table.RowCount(), 4) << "the last logged time stayed at 0";
  // A time format that fails completes no row at all.
  auto& NoTime = Add<TTableGraph>({{"TimeFormat", "%s"}});
  NoTime.UpdateOutput();
  NoTime.ResetData();
  Step(2);
  EXPECT_EQ(NoTime.RowCount(), 2);
}

TEST_F(TableRunTest, FollowerWritesIntoTheRowTheLeaderCompletedLast) {
  auto& Leader = Add<TTableGraph>({{"Group", "1"}, {"OutputInterval", "0.5"}, {"Caption", "A"}});
  // I54 follows the time passed to Step: at 0.7 the follower logs 7.000.
  auto& Follower = Add<TTableGraph>({{"Group", "1"}, {"Input", "I54*10"}, {"Caption", "B"}});
  UpdateOutputs();
  Start();
  // The leader logs nothing at 0: the follower has no row and leaves the header alone.
  EXPECT_EQ(Leader.RowCount(), 2);
  EXPECT_EQ(Leader.Cell(2, 0), "B");
  Step(0.5L);
  // Only the leader's row at 0.5 exists, so at 0.6 and 0.7 the follower overwrites that row's cell
  // instead of adding rows.
  Step(0.6L);
  Step(0.7L);
  ASSERT_EQ(Follower.RowCount(), 3);
  EXPECT_EQ(Leader.Cell(2, 1), "   7.000");  // overwritten at every step of the follower
}

TEST_F(TableRunTest, AFollowerUpdatesItsLeaderOutsideARun) {
  Owner.Design = true;
  auto& Leader = Add<TTableGraph>({{"Group", "5"}});
  auto& Follower = Add<TTableGraph>({{"Group", "5"}, {"Caption", "Neu"}});
  Follower.UpdateOutput();
  EXPECT_EQ(Owner.Repaints, 1);
  EXPECT_FALSE(Leader.Control()->isHidden()) << "placed by the follower's update";
  EXPECT_EQ(Leader.Cell(2, 0), "Neu");
  // With RepaintFromOutput off, the follower's update asks for no repaint.
  Owner.RepaintFromOutput = false;
  Follower.UpdateOutput();
  EXPECT_EQ(Owner.Repaints, 1);
  Owner.RepaintFromOutput = true;
  Owner.Running = true;
  Follower.UpdateOutput();
  EXPECT_EQ(Owner.Repaints, 1) << "not while a run goes on";
  // The leader taken out of the list: the follower leads its own grid from its next update.
  Owner.Running = false;
  // The follower is now first of its group in the owner's list.
  Owner.Elements.erase(Owner.Elements.begin());
  Follower.UpdateOutput();
  EXPECT_TRUE(Follower.IsLeader());
  EXPECT_FALSE(Follower.Control()->isHidden());
  // As leader, its one value column is column 1, after the time column.
  EXPECT_EQ(Follower.Cell(1, 0), "Neu");
}

TEST_F(TableRunTest, HostileSizesAreClamped) {
  // The row height of 0 becomes 1, the column width of -5 becomes 0 and the width of 1e30 is cut
  // to 32767.
  auto& Table = Add<TTableGraph>({{"RowHeight", "0"}, {"FontSize", "100000"}, {"ColumnWidth", "-5"}, {"w", "1e30"}});
  UpdateOutputs();
  EXPECT_EQ(Table.RowHeight(), 1);
  EXPECT_EQ(Table.ColWidth(1), 0);
  EXPECT_EQ(Table.Control()->width(), 32767);
  Table.SetPropText(Prop(Table, "x"), QStringLiteral("1e30"));
  Table.UpdateOutput();
  EXPECT_TRUE(Table.Control()->isHidden()) << "a control that cannot be placed is not shown";
  EXPECT_EQ(Table.GetBounds(), NoBounds);
}

// --- MSGLIST -----------------------------------------------------------------------------------

class MsgListRunTest : public TLogWindowTest {};

TEST_F(MsgListRunTest, RisingAndFallingCrossings) {
  const struct {
    const char* Mode;
    std::vector<long double> Inputs;
    std::vector<QString> Expected;
  } Cases[] = {
      {"0", {0, 2, 2, 0, 3}, {"Wert 2.0", "Wert 3.0"}},
      {"0", {5, 5}, {"Wert 5.0"}},  // beyond the threshold from the start: at once
      {"1", {2, 0.5L, 3, 1}, {"Wert 0.5", "Wert 1.0"}},
      {"1", {-3}, {"Wert -3.0"}},
      {"2", {0, 5, 0, 5}, {}},  // no other mode triggers
  };
  for (const auto& Case : Cases) {
    // Both lists are cleared so that each case has only its own message list, which then leads no
    // group.
    Elements.clear();
    Owner.Elements.clear();
    auto& List = Add<TMsgListGraph>(
        {{"Threshold", "1"}, {"MsgMode (0/1)", Case.Mode}, {"TimeMode", "0"}, {"MsgText", "Wert %.1f"}});
    UpdateOutputs();
    // The first input is set before Start, so the start value itself is judged against the
    // threshold.
    Vars[1] = Case.Inputs[0];
    Start();
    for (std::size_t K = 1; K < Case.Inputs.size(); ++K) {
      Vars[1] = Case.Inputs[K];
      Step(static_cast<long double>(K));
    }
    std::vector<QString> Items;
    for (qsizetype I = 0; I < List.ItemCount(); ++I) Items.push_back(List.Item(I));
    EXPECT_EQ(Items, Case.Expected) << "mode " << Case.Mode << ", first input " << static_cast<double>(Case.Inputs[0]);
  }
}

TEST_F(MsgListRunTest, NoValueIsRememberedAsThePreviousValue) {
  auto& List = Add<TMsgListGraph>({{"Input", "I1"}, {"Threshold", "-200000"}, {"TimeMode", "0"}});
  UpdateOutputs();
  Vars[1] = 0;
  Start();  // 0 rises above -200000 from the start value: one message
  List.SetPropText(Prop(List, "Input"), QStringLiteral("-1"));
  Step(1);  // no input: no message, but -99999 becomes the previous value
  List.SetPropText(Prop(List, "Input"), QStringLiteral("I1"));
  Step(2);
  // From -99999 back to 0, both values lie above -200000, so no second message.
  EXPECT_EQ(List.ItemCount(), 1);
  List.SetPropText(Prop(List, "Threshold"), QStringLiteral("-50000"));
  List.SetPropText(Prop(List, "Input"), QStringLiteral("-1"));
  Step(3);
  List.SetPropText(Prop(List, "Input"), QStringLiteral("I1"));
  Step(4);  // from -99999 to 0 crosses -50000
  EXPECT_EQ(List.ItemCount(), 2);
}

TEST_F(MsgListRunTest, SimulationTimePrefix) {
  // TimeMode is left at its default, which prefixes the simulation time as "T = 2.5" followed by
  // two spaces and a tab.
  auto& List = Add<TMsgListGraph>({{"Threshold", "1"}, {"MsgText", "Druck %.3f bar"}});
  UpdateOutputs();
  Start();
  Vars[1] = 3;
  Step(2.5L);
  ASSERT_EQ(List.ItemCount(), 1);
  EXPECT_EQ(List.Item(0), QStringLiteral("T = 2.5  \tDruck 3.000 bar"));
  auto& Clock = Add<TMsgListGraph>({{"Threshold", "1"}, {"TimeMode", "3"}, {"MsgText", "x"}});
  // This list joins mid-run; the input of 3 is already above 1, so its next step gives a message
  // with a date-and-time prefix.
  Clock.ResetData();
  Step(3);
  EXPECT_TRUE(
      QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d  \tx$").match(Clock.Item(0)).hasMatch())
      << qPrintable(Clock.Item(0));
}

TEST_F(MsgListRunTest, FollowersWriteInTheirOwnColourIntoTheLeadersList) {
  auto& High = Add<TMsgListGraph>(
      {{"Group", "4"}, {"Threshold", "8"}, {"MsgText", "hoch"}, {"MsgColor", "255"}, {"TimeMode", "0"}});
  auto& Low = Add<TMsgListGraph>({{"Group", "4"},
                                  {"Threshold", "2"},
                                  {"MsgMode (0/1)", "1"},
                                  {"MsgText", "tief"},
                                  {"MsgColor", "16711680"},
                                  {"TimeMode", "0"}});
  UpdateOutputs();
  EXPECT_TRUE(Low.Control()->isHidden());
  EXPECT_EQ(Low.GetBounds(), NoBounds);
  Vars[1] = 5;
  Start();
  // From 5 to 9 rises past 8 for High; the next step, 9 to 1, falls to 2 or below for Low.
  Vars[1] = 9;
  Step(1);
  Vars[1] = 1;
  Step(2);
  ASSERT_EQ(High.ItemCount(), 2);
  EXPECT_EQ(High.Item(0), "hoch");
  EXPECT_EQ(High.ItemColor(0), 255);
  EXPECT_EQ(High.Item(1), "tief");
  EXPECT_EQ(High.ItemColor(1), 16711680);
  EXPECT_EQ(Low.ItemCount(), 2) << "a follower reads the leader's list";
}

TEST_F(MsgListRunTest, AFormatThatFailsShowsTheTextAsTyped) {
  // "% v" is no usable conversion, so formatting fails and the text is kept unchanged.
  auto& List = Add<TMsgListGraph>({{"Threshold", "1"}, {"MsgText", "Tank 50% voll"}, {"TimeMode", "0"}});
  UpdateOutputs();
  Vars[1] = 2;
  Start();
  ASSERT_EQ(List.ItemCount(), 1);
  EXPECT_EQ(List.Item(0), "Tank 50% voll");
}

TEST_F(MsgListRunTest, BeepsWithEachMessageWhenAsked) {
  testing::TDialogRecorder Recorder;
  Add<TMsgListGraph>({{"Threshold", "1"}, {"MsgBeep (0/1)", "1"}});
  // This second list does not beep, so the two beeps counted come from the first list's messages
  // at Start and at step 2.
  Add<TMsgListGraph>({{"Threshold", "1"}});
  UpdateOutputs();
  Vars[1] = 2;
  Start();
  Vars[1] = 0;
  Step(1);
  Vars[1] = 2;
  Step(2);
  EXPECT_EQ(Recorder.Beeps, 2);
}

TEST_F(MsgListRunTest, LineHeightFollowsTheLeadersFont) {
  auto& List = Add<TMsgListGraph>({{"Font", "ARIAL"}, {"FontSize", "20"}});
  auto& Follower = Add<TMsgListGraph>({{"Group", "1"}});
  // The group is set after the follower is added; List stays first in list order and so leads, and
  // its font sets the follower's line height.
  List.SetPropText(Prop(List, "Group"), QStringLiteral("1"));
  UpdateOutputs();
  QImage Probe(1, 1, QImage::Format_RGB32);
  TCanvas C(&Probe);
  C.Font.Name = QStringLiteral("ARIAL");
  C.Font.Size = 20;
  // The line height is the text height of "Message" in the leader's font times 1.05, rounded.
  EXPECT_EQ(Follower.ItemHeight(), RoundToInt(1.05L * C.TextHeight(QStringLiteral("Message"))));
}

// --- the target of commands -14 and -15 --------------------------------------------------------

TEST_F(MsgListRunTest, CommandButtonsFindTheNearestListBeforeThemAndItsLeader) {
  auto& Before = Add<TMsgListGraph>();
  auto& Leader = Add<TMsgListGraph>({{"Group", "3"}});
  auto& Table = Add<TTableGraph>();
  auto& Follower = Add<TMsgListGraph>({{"Group", "3"}});
  auto& Button = Add<TTableGraph>();  // stands for the button: any element of the list
  auto& After = Add<TMsgListGraph>();
  // The nearest list before Button is Follower, and the command goes to Follower's leader; Table's
  // nearest is Leader itself, Leader's is Before, and nothing precedes Before.
  EXPECT_EQ(FindMsgListTarget(Button), &Leader) << "the follower writes into its leader's list";
  EXPECT_EQ(FindMsgListTarget(Table), &Leader);
  EXPECT_EQ(FindMsgListTarget(Leader), &Before);
  EXPECT_EQ(FindMsgListTarget(Before), nullptr);
  EXPECT_FALSE(RunMsgListCommand(Before, TMsgListCommand::Save)) << "no list before it: nothing happens";
  (void)Follower;
  (void)After;
}

}  // namespace
}  // namespace zol

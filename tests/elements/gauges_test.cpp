/*
 * Checks the gauge elements' saved line form and property grids. Each test starts at file version
 * 435 through SetUp, and a test that needs an older layout lowers the version before it builds its
 * element. Each case builds its element with the Make<T> factory against a shared fake owner and
 * variable table. It then checks one of three things: the default line written and read back, the
 * property rows the grid shows, or how one edited cell changes the written line.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "elements/gauges.h"
#include "testkit.h"

namespace zol {
namespace {

class GaugesTest : public testing::Test {
 protected:
  // Runs before each test, so a version lowered inside one test does not carry into the next.
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(GaugesTest, NewElementsWriteTheirDefaultsAndReadThemBack) {
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {
          {Make<THBarGraph>, Tabbed("HBAR|16777215|8421376|1|-1|0|0||40|40|100|16|0|1|1")},
          {Make<TVBarGraph>, Tabbed("VBAR|16777215|8421376|1|-1|0|0||40|120|16|100|0|1|1")},
          {Make<TProgressBarGraph>, Tabbed("PROGRESSBAR|0|16777215|1|-1|0|0||50|80|150|16|0|1|1")},
          {Make<TVExtBarGraphGraph>,
           Tabbed("VBARGRAPH|16777215|65280|1|-1|0|0||40|140|16|100|0.0|1.0|0|1|65535|255|0.5|0.75|6|8|1|Caption|0")},
          {Make<THExtBarGraphGraph>,
           Tabbed("HBARGRAPH|16777215|65280|1|-1|0|0||40|140|100|16|0.0|1.0|0|1|65535|255|0.5|0.75|6|8|1|Caption|0")},
          {Make<TVScaleGraph>, Tabbed("VSCALE|0|16777215|1|-1|0|0||40|140|6|100|0|1|6|4|8|0")},
          {Make<THScaleGraph>, Tabbed("HSCALE|0|16777215|1|-1|0|0||40|140|100|6|0|1|6|4|8|0")},
          {Make<TAnaDispGraph>,
           Tabbed("ANADISP|5242880|12648447|2|-1|0|0||100|150|100|60|1|-1|1|-10000|Caption|U|2|1|60|1")},
          {Make<TThMeterGraph>, Tabbed("THMETER|16777215|16711680|1|-1|0|0||40|150|20|100|0|100|1|1|6|8|1|Caption")},
      });
}

TEST_F(GaugesTest, RelabelledRowsAndGridDefaults) {
  // Each case gives a factory, the expected number of property rows, and six sampled rows as row
  // index, label in column 0 and default text in column 1. Only these rows are checked, not every
  // row.
  const struct {
    std::unique_ptr<TGraph> (*Create)(TElementOwner*, VariableTable*);
    int RowCount;
    struct {
      int Row;
      const char* Name;
      const char* Default;
    } Rows[6];
  } Cases[] = {
      {Make<TVExtBarGraphGraph>,
       23,
       {{1, "RGBBack", "16777215"},
        {2, "RGBFill", "32768"},
        {3, "Input", "1"},
        {13, "SymmMode (0-2)", "0"},
        {14, "RGBFill2", "65535"},
        {22, "ShowZeroLine (0/1)", "0"}}},
      {Make<THExtBarGraphGraph>,
       23,
       {{1, "RGBBack", "16777215"},
        {3, "Input", "1"},
        {12, "Max", "1.0"},
        {15, "RGBFill3", "255"},
        {20, "ShowScale (0/1)", "1"},
        {21, "Caption", "Caption"}}},
      {Make<TVBarGraph>,
       13,
       {{1, "RGBBack", "16777215"},
        {2, "RGBFill", "8421376"},
        {3, "Input", "1"},
        {8, "y", "120"},
        {11, "Min", "0.0"},
        {12, "Max", "1.0"}}},
      {Make<TProgressBarGraph>,
       13,
       {{1, "RGBStroke", "0"},
        {2, "RGBFill", "16777215"},
        {3, "Input", "1"},
        {7, "x", "50"},
        {11, "Min", "0.0"},
        {12, "Max", "1.0"}}},
      {Make<TThMeterGraph>,
       18,
       {{1, "RGBBack", "16777215"},
        {2, "RGBFill", "16711680"},
        {3, "Input", "1"},
        {12, "Max", "100"},
        {13, "Shadow (0=none)", "1"},
        {17, "Caption", "Caption"}}},
      {Make<TAnaDispGraph>,
       21,
       {{1, "RGBStroke", "0"},
        {3, "LType", "1"},
        {11, "Input", "1"},
        {12, "MinValue", "-1.0"},
        {14, "RedValue", "-10000"},
        {20, "ShowScale (0/1)", "1"}}},
      {Make<TVScaleGraph>,
       17,
       {{1, "RGBStroke", "0"},
        {3, "LType", "1"},
        {11, "Min", "0.0"},
        {12, "Max", "1.0"},
        {14, "SmallTicks", "4"},
        {16, "ScaleAlign (0-3)", "1"}}},
  };
  for (const auto& C : Cases) {
    // Each element is freshly made, so the values read from the grid are its defaults and not
    // values left by an earlier case.
    std::unique_ptr<TGraph> E = C.Create(&Owner, &Vars);
    TMemoryGrid Elements, Props;
    E->PrepareGrids(Elements, Props, 1, true);
    // The keyword streamed after each failure tells which case of the table failed.
    EXPECT_EQ(Props.RowCount(), C.RowCount) << E->Keyword().toStdString();
    for (const auto& R : C.Rows) {
      EXPECT_EQ(Props.Cell(0, R.Row), QString::fromUtf8(R.Name)) << E->Keyword().toStdString() << " row " << R.Row;
      EXPECT_EQ(Props.Cell(1, R.Row), QString::fromUtf8(R.Default)) << E->Keyword().toStdString() << " row " << R.Row;
    }
  }
}

// Sets up a non-default line, edits the Input cell in the grid and checks that the rewritten line
// and the line type both come out right.
TEST_F(GaugesTest, InputEditedInRowThreeKeepsTheLineType) {
  TVExtBarGraphGraph Bar(&Owner, &Vars);
  // The line passed to SetLineForm has no keyword, while GetLineForm writes the line with
  // VBARGRAPH in front.
  QString Line = Tabbed("255|0|3|-1|0|0|Füllstand|10|200|20|150|-1|1|1|5|65535|255|0.5|0.75|3|10|2|%5.2f m|1");
  Bar.SetLineForm(Line);
  TMemoryGrid Elements, Props;
  Bar.PrepareGrids(Elements, Props, 2, false);
  Bar.ShowInGrids(Elements, Props, 2);
  // Row 3 shows the Input field, which is the 15th field of the line ("5").
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("5"));
  EXPECT_EQ(Props.Cell(1, 13), QStringLiteral("1"));  // SymmMode
  // A lower-case expression is typed here; the expected line below holds it as "I4*2", so it is
  // stored upper-cased.
  Props.SetCell(1, 3, QStringLiteral("i4*2"));
  Bar.ReadFromGrids(Elements, Props, 2);
  EXPECT_EQ(Bar.GetLineForm(),
            Tabbed("VBARGRAPH|255|0|3|-1|0|0|Füllstand|10|200|20|150|-1|1|1|I4*2|65535|255|0.5|0.75|3|10|2|%5.2f m|1"));
  // LType stays 3, the value it had from the line, after the Input cell is read back.
  EXPECT_EQ(Bar.LType(), 3);
}

TEST_F(GaugesTest, OlderLinesLackTheZeroLineField) {
  // Build 380 ended with the caption; reading one field too many would meet the caption again
  // in an integer field.
  SetFileVersion(380);
  THExtBarGraphGraph Old(&Owner, &Vars);
  // The field "1,5" uses a comma as the decimal mark; the expected output writes it as "1.5".
  QString Line = Tabbed("0|0|1|-1|0|0||40|140|100|16|0|2|0|3|65535|255|1,5|1.75|5|8|0|Wert %g");
  Old.SetLineForm(Line);
  // At version 380 the caption is the last field read. The written line adds a trailing 0 for the
  // zero-line field.
  EXPECT_EQ(Old.GetLineForm(),
            Tabbed("HBARGRAPH|0|0|1|-1|0|0||40|140|100|16|0|2|0|3|65535|255|1.5|1.75|5|8|0|Wert %g|0"));

  SetFileVersion(381);
  THExtBarGraphGraph Newer(&Owner, &Vars);
  QString NewLine = Tabbed("0|0|1|-1|0|0||40|140|100|16|0|2|0|3|65535|255|1.5|1.75|5|8|0|Wert %g|1");
  Newer.SetLineForm(NewLine);
  // From version 381 the trailing zero-line field is read, so its 1 survives the round trip.
  EXPECT_TRUE(Newer.GetLineForm().endsWith(Tabbed("|Wert %g|1")));
}

TEST_F(GaugesTest, ValueButtonsSitOnTheRowsTheDialogExpects) {
  TVExtBarGraphGraph V(&Owner, &Vars);
  THExtBarGraphGraph H(&Owner, &Vars);
  TThMeterGraph T(&Owner, &Vars);
  // Both extended bar graphs put value buttons on rows 14 and 15, while the thermometer has none
  // and gives an empty string.
  EXPECT_EQ(ButtonRows(V), QStringLiteral("14C 15C"));
  EXPECT_EQ(ButtonRows(H), QStringLiteral("14C 15C"));
  EXPECT_EQ(ButtonRows(T), QString());
}

}  // namespace
}  // namespace zol

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "elements/vessels.h"
#include "testkit.h"

namespace zol {
namespace {

class VesselsTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(VesselsTest, NewElementsWriteTheirDefaultsAndReadThemBack) {
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {
          {Make<TTankGraph>, Tabbed("TANK|0|16760445|1|-1|0|0||100|150|50|80|50|0|50|0|16777215|0|0")},
          {Make<THPipeGraph>, Tabbed("HPIPE|0|16760445|1|-1|0|0||40|60|100|7|1|0|0|0|0|50|16760445")},
          {Make<TVPipeGraph>, Tabbed("VPIPE|0|16760445|1|-1|0|0||40|150|7|100|1|0|0|0|0|50|16760445")},
      });
}

TEST_F(VesselsTest, GridProposesTheGridDefaultsNotTheConstructorValues) {
  THPipeGraph Pipe(&Owner, &Vars);
  TMemoryGrid Elements, Props;
  Pipe.PrepareGrids(Elements, Props, 1, true);
  EXPECT_EQ(Props.RowCount(), 18);
  EXPECT_EQ(Props.Cell(1, 2), QStringLiteral("16777215"));  // the constructor's liquid colour is not proposed
  EXPECT_EQ(Props.Cell(0, 16), QStringLiteral("Delay"));
  EXPECT_EQ(Props.Cell(1, 16), QStringLiteral("30"));
  EXPECT_EQ(Props.Cell(0, 17), QStringLiteral("RGBFill-"));
  EXPECT_EQ(Props.Cell(1, 17), QStringLiteral("16777215"));

  TTankGraph Tank(&Owner, &Vars);
  Tank.PrepareGrids(Elements, Props, 2, true);
  EXPECT_EQ(Props.RowCount(), 18);
  EXPECT_EQ(Props.Cell(0, 15), QStringLiteral("RGBBack"));
  EXPECT_EQ(Props.Cell(0, 17), QStringLiteral("Agitator (0/1)"));
}

TEST_F(VesselsTest, OlderLinesLackTheLaterFields) {
  // Build 349 wrote no RGBFill-: the pipe takes its RGBFill instead.
  SetFileVersion(349);
  TVPipeGraph Old(&Owner, &Vars);
  QString Line = Tabbed("0|255|1|-1|0|0||40|150|7|100|1|0|5|2|3|30");
  Old.SetLineForm(Line);
  EXPECT_EQ(Old.GetLineForm(), Tabbed("VPIPE|0|255|1|-1|0|0||40|150|7|100|1|0|5|2|3|30|255"));

  SetFileVersion(350);
  TVPipeGraph Newer(&Owner, &Vars);
  QString NewLine = Tabbed("0|255|1|-1|0|0||40|150|7|100|1|0|5|2|3|30|65280");
  Newer.SetLineForm(NewLine);
  EXPECT_TRUE(Newer.GetLineForm().endsWith(Tabbed("|30|65280")));

  // Build 363 wrote no agitator; the repeated last field (Move 3) must not reach it.
  SetFileVersion(363);
  TTankGraph Tank(&Owner, &Vars);
  QString TankLine = Tabbed("0|0|1|-1|0|0||1|2|3|4|I1*10|1|20|3|0|3");
  Tank.SetLineForm(TankLine);
  EXPECT_EQ(Tank.GetLineForm(), Tabbed("TANK|0|0|1|-1|0|0||1|2|3|4|I1*10|1|20|3|0|3|0"));
}

TEST_F(VesselsTest, ValueButtonsSitOnTheRowsTheDialogExpects) {
  TTankGraph Tank(&Owner, &Vars);
  THPipeGraph HPipe(&Owner, &Vars);
  TVPipeGraph VPipe(&Owner, &Vars);
  EXPECT_EQ(ButtonRows(Tank), QStringLiteral("15C"));
  EXPECT_EQ(ButtonRows(HPipe), QStringLiteral("17C"));
  EXPECT_EQ(ButtonRows(VPipe), QStringLiteral("17C"));
}

}  // namespace
}  // namespace zol

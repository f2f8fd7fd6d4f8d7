#include <gtest/gtest.h>

#include "elements/tables.h"
#include "fakes.h"

namespace zol {
namespace {

class TablesTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(TablesTest, NewElementsLineForm) {
  TTableGraph Table(&Owner, &Vars);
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
  Props.SetCell(1, 20, QStringLiteral("0,25"));  // OutputInterval
  Table.ReadFromGrids(Elements, Props, 1);
  EXPECT_EQ(Table.PropNumber(CommonPropCount + 13), 0.25L);
  EXPECT_TRUE(Table.GetLineForm().endsWith(QStringLiteral("\t1\t0.25\t60\t%6.2f")));

  TMsgListGraph List(&Owner, &Vars);
  QString Text = QStringLiteral(
      "0\t8421504\t1\t-1\t0\t0\tAlarme\t5\t6\t7\t8\t3\t2\tARIAL\t9\t2\tÜberdruck %.1f bar"
      "\t2,5\t1\t255\t1\tI1>0\tC:\\log.txt");
  List.SetLineForm(Text);
  EXPECT_EQ(List.PropNumber(CommonPropCount + 10), 2.5L);
  EXPECT_EQ(List.GetLineForm(), QStringLiteral("MSGLIST\t0\t8421504\t1\t-1\t0\t0\tAlarme\t5\t6\t7\t8\t3\t2\tARIAL\t9\t2"
                                               "\tÜberdruck %.1f bar\t2.5\t1\t255\t1\tI1>0\tC:\\log.txt"));
}

}  // namespace
}  // namespace zol

#include <gtest/gtest.h>

#include <QStringList>

#include "elements/analysis.h"
#include "elements/plots.h"
#include "fakes.h"

namespace zol {
namespace {

// Column Col of the property grid rows 1.. as PrepareGrids with defaults leaves it, joined by "|".
QString GridColumn(TGraph& Element, int Col) {
  TMemoryGrid Elements, Props;
  Element.PrepareGrids(Elements, Props, 1, true);
  QStringList Cells;
  for (int R = 1; R < Props.RowCount(); ++R) Cells << Props.Cell(Col, R);
  return Cells.join(QLatin1Char('|'));
}

class PlotsTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(PlotsTest, NewPlotsLineFormAndGridDefaults) {
  TYTPlotGraph YT(&Owner, &Vars);
  EXPECT_EQ(YT.GetLineForm(), QStringLiteral("YTPLOT\t0\t16777215\t1\t-1\t0\t0\t\t20\t150\t200\t120\t1\t-1\t1\t1\t1\t0"
                                             "\t0.0\t10.0\t0.0\t1.0\t1\tt\ty\t0\t0\t0"));
  // The grid proposes a smaller diagram than a new element has.
  EXPECT_EQ(GridColumn(YT, 1),
            QStringLiteral("0|16777215|1|-1|0|0|20|100|100|80|1|-1|1|1|1|0|0.0|10.0|0.0|1.0|1|t|y|0|0|0"));
  EXPECT_EQ(GridColumn(YT, 0).section(QLatin1Char('|'), 23),
            QStringLiteral("DrawGrid (0/1)|RecorderMode (0/1)|TimeMode (0/1/2)"));

  TXYPlotGraph XY(&Owner, &Vars);
  EXPECT_EQ(XY.GetLineForm(), QStringLiteral("XYPLOT\t0\t16777215\t1\t-1\t0\t0\t\t20\t150\t200\t120\t1\t2\t-1\t1\t1"
                                             "\t0.0\t1.0\t0.0\t1.0\t1\tx\ty\t0\t0.0"));
  EXPECT_EQ(GridColumn(XY, 0).section(QLatin1Char('|'), 10, 11), QStringLiteral("x-Input|y-Input"));
}

TEST_F(PlotsTest, FieldsOfLaterBuildsKeepTheirInitialValues) {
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
  for (const auto& C : YTCases) {
    SetFileVersion(C.Version);
    TYTPlotGraph YT(&Owner, &Vars);
    QString Text = Common + QString::fromUtf8(C.Tail);
    YT.SetLineForm(Text);
    EXPECT_TRUE(YT.GetLineForm().endsWith(QString::fromUtf8(C.Expected)))
        << C.Version << " " << YT.GetLineForm().toStdString();
    EXPECT_EQ(YT.PropText(CommonPropCount + 10), QStringLiteral("-1")) << C.Version;  // TimeMin
  }

  SetFileVersion(404);
  TXYPlotGraph XY(&Owner, &Vars);
  QString Old = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t3\t1\t0\t-1\t1\t-1\t1\t2\tu\tv\t1");
  XY.SetLineForm(Old);
  EXPECT_TRUE(XY.GetLineForm().endsWith(QStringLiteral("\t2\tu\tv\t1\t0.0")));
  SetFileVersion(405);
  TXYPlotGraph Newer(&Owner, &Vars);
  QString New = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t3\t1\t0\t-1\t1\t-1\t1\t2\tu\tv\t1\t0.5");
  Newer.SetLineForm(New);
  EXPECT_TRUE(Newer.GetLineForm().endsWith(QStringLiteral("\t2\tu\tv\t1\t0.5")));
}

TEST_F(PlotsTest, IntegerFieldOfAPlotRefusesText) {
  TYTPlotGraph YT(&Owner, &Vars);
  QString BadGroup = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\tA\t1");
  EXPECT_THROW(YT.SetLineForm(BadGroup), ELineFormError);
}

TEST_F(PlotsTest, AnalysisButton) {
  TYTAnalyzeGraph Button(&Owner, &Vars);
  EXPECT_EQ(Button.GetLineForm(),
            QStringLiteral("YTANALYZE\t0\t12632256\t1\t-1\t0\t0\t\tCaption\t40\t50\t80\t25\t0\t*.BMP\t0\t8\t1\t1\t1"));
  EXPECT_EQ(GridColumn(Button, 0), QStringLiteral("RGBStroke|RGBFill|LType|CIn|CInMin|CInMax|x|y|w|h|Caption|FontSize|"
                                                  "BMPFile or Id|BMPPosition (0/1)|SaveButton (0/1)|PrintButton (0/1)|"
                                                  "SimEnabled (0/1)"));
  EXPECT_EQ(GridColumn(Button, 1), QStringLiteral("0|12632256|1|-1|0|0|40|50|80|25|Caption|8|*.BMP|0|1|1|1"));

  SetFileVersion(389);
  QString Old = QStringLiteral("0\t0\t1\t-1\t0\t0\t\tA#B\t1\t2\t3\t4\t1\t7\t1\t9\t0\t0");
  Button.SetLineForm(Old);
  EXPECT_TRUE(Button.Pressed());
  EXPECT_EQ(Button.GetLineForm(),
            QStringLiteral("YTANALYZE\t0\t0\t1\t-1\t0\t0\t\tA#B\t1\t2\t3\t4\t1\t7\t1\t9\t0\t0\t1"));
  SetFileVersion(390);
  QString New = QStringLiteral("0\t0\t1\t-1\t0\t0\t\tA#B\t1\t2\t3\t4\t0\t7\t1\t9\t0\t0\t0");
  Button.SetLineForm(New);
  EXPECT_FALSE(Button.Pressed());
  EXPECT_TRUE(Button.GetLineForm().endsWith(QStringLiteral("\t0\t0\t0")));
}

}  // namespace
}  // namespace zol

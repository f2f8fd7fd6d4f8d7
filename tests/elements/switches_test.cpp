#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "elements/switches.h"
#include "fakes.h"

namespace zol {
namespace {

using TMaker = std::function<std::unique_ptr<TGraph>(TElementOwner*, VariableTable*)>;

template <class T>
TMaker Maker() {
  return [](TElementOwner* O, VariableTable* V) { return std::make_unique<T>(O, V); };
}

// Column Col of the property grid rows 1.. as PrepareGrids with defaults leaves it, joined by "|".
QString GridColumn(TGraph& Element, int Col) {
  TMemoryGrid Elements, Props;
  Element.PrepareGrids(Elements, Props, 1, true);
  QStringList Cells;
  for (int R = 1; R < Props.RowCount(); ++R) Cells << Props.Cell(Col, R);
  return Cells.join(QLatin1Char('|'));
}

class SwitchesTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(SwitchesTest, NewElementsLineFormAndGrid) {
  const struct {
    TMaker Make;
    const char* Line;
    const char* Labels;
    const char* Defaults;
  } Cases[] = {
      {Maker<TSwitchGraph>(),
       "SWITCH\t0\t12632256\t1\t-1\t0\t0\t\tCaption\t40\t50\t80\t25\t5.0\t1\t0\t*.BMP\t0\t8\t-1\t\t1",
       "RGBStroke|RGBFill|Output|CIn|CInMin|CInMax|x|y|w|h|OnValue|Caption|FontSize|BMPFile or Id|"
       "BMPPosition (0/1)|Group|Password|SimEnabled (0/1)",
       "0|16777215|1|-1|0|0|40|50|80|25|5.0|Caption|8|*.BMP|0|-1||1"},
      {Maker<TButtonGraph>(), "BUTTON\t0\t12632256\t1\t-1\t0\t0\t\tCaption\t40\t50\t80\t25\t5.0\t1\t0\t*.BMP\t0\t8\t1",
       "RGBStroke|RGBFill|Output|CIn|CInMin|CInMax|x|y|w|h|OnValue|Caption|FontSize|BMPFile or Id|"
       "BMPPosition (0/1)|SimEnabled (0/1)",
       "0|16777215|1|-1|0|0|40|50|80|25|5.0|Caption|8|*.BMP|0|1"},
      {Maker<TDlgButtonGraph>(),
       "DLGBUTTON\t0\t12632256\t1\t-1\t0\t0\t\tCaption\t40\t50\t80\t25\t0\t*.BMP\t0\t8\t*.*\t1",
       "RGBStroke|RGBFill|LType|CIn|CInMin|CInMax|x|y|w|h|Caption|FontSize|BMPFile or Id|BMPPosition (0/1)|"
       "DisplayedFile|SimEnabled (0/1)",
       "0|16777215|1|-1|0|0|40|50|80|25|Caption|8|*.BMP|0|*.*|1"},
  };
  for (const auto& C : Cases) {
    const std::unique_ptr<TGraph> E = C.Make(&Owner, &Vars);
    EXPECT_EQ(E->GetLineForm(), QString::fromUtf8(C.Line));
    EXPECT_EQ(GridColumn(*E, 0), QString::fromUtf8(C.Labels)) << C.Line;
    EXPECT_EQ(GridColumn(*E, 1), QString::fromUtf8(C.Defaults)) << C.Line;
    EXPECT_TRUE(E->IsMovable());
  }
}

TEST_F(SwitchesTest, GridRowsLandInTheirLineFormFields) {
  TSwitchGraph Switch(&Owner, &Vars);
  TMemoryGrid Elements, Props;
  Switch.PrepareGrids(Elements, Props, 2, false);
  Switch.ShowInGrids(Elements, Props, 2);
  Props.SetCell(1, 3, QStringLiteral("7"));         // Output
  Props.SetCell(1, 7, QStringLiteral("i1+10"));     // x
  Props.SetCell(1, 11, QStringLiteral("c1"));       // OnValue: an expression
  Props.SetCell(1, 12, QStringLiteral("Aus#Ein"));  // Caption keeps its case
  Props.SetCell(1, 13, QStringLiteral("12"));       // FontSize
  Props.SetCell(1, 16, QStringLiteral("2"));        // Group
  Props.SetCell(1, 17, QStringLiteral("auf#zu"));   // Password
  Props.SetCell(1, 18, QStringLiteral("0"));        // SimEnabled
  Switch.ReadFromGrids(Elements, Props, 2);
  EXPECT_EQ(Switch.LType(), 7);
  EXPECT_EQ(Switch.GetLineForm(),
            QStringLiteral("SWITCH\t0\t12632256\t7\t-1\t0\t0\t\tAus#Ein\tI1+10\t50\t80\t25\tC1\t7\t0"
                           "\t*.BMP\t0\t12\t2\tauf#zu\t0"));
  EXPECT_FALSE(Switch.IsMovable());  // x is an expression

  Props.SetCell(1, 3, QStringLiteral("I1"));  // the output number is an integer only
  EXPECT_THROW(Switch.ReadFromGrids(Elements, Props, 2), ECheckError);
}

TEST_F(SwitchesTest, StateSurvivesTheLineForm) {
  TSwitchGraph Switch(&Owner, &Vars);
  QString Text = QStringLiteral("0\t255\t1\t-1\t0\t0\tPumpe\tEin\t10\t20\t30\t40\t2.5\t4\t1\t3\t1\t10\t-1\tgeheim\t1");
  Switch.SetLineForm(Text);
  EXPECT_TRUE(Switch.State());
  EXPECT_EQ(Switch.LType(), 4);  // the Output field overrides the common LType field
  EXPECT_EQ(
      Switch.GetLineForm(),
      QStringLiteral("SWITCH\t0\t255\t4\t-1\t0\t0\tPumpe\tEin\t10\t20\t30\t40\t2.5\t4\t1\t3\t1\t10\t-1\tgeheim\t1"));
  Switch.SetState(false);
  EXPECT_TRUE(Switch.GetLineForm().contains(QStringLiteral("\t2.5\t4\t0\t3\t")));

  TDlgButtonGraph Dlg(&Owner, &Vars);
  QString DlgText = QStringLiteral("0\t0\t1\t-1\t0\t0\t\tZeigen\t1\t2\t3\t4\t7\tbild.bmp\t1\t9\thilfe.txt\t0");
  Dlg.SetLineForm(DlgText);
  EXPECT_TRUE(Dlg.State());  // a state above 1 is written as 1
  EXPECT_EQ(Dlg.GetLineForm(),
            QStringLiteral("DLGBUTTON\t0\t0\t1\t-1\t0\t0\t\tZeigen\t1\t2\t3\t4\t1\tbild.bmp\t1\t9\thilfe.txt\t0"));
}

TEST_F(SwitchesTest, FieldsOfLaterBuildsKeepTheirInitialValues) {
  const struct {
    int Version;
    TMaker Make;
    const char* Fields;  // after the keyword
    const char* Expected;
  } Cases[] = {
      // Up to 219: no picture, position or font size.
      {219, Maker<TSwitchGraph>(), "0\t0\t3\t-1\t0\t0\t\tS\t1\t2\t3\t4\t1\t3\t1",
       "SWITCH\t0\t0\t3\t-1\t0\t0\t\tS\t1\t2\t3\t4\t1\t3\t1\t*.BMP\t0\t8\t-1\t\t1"},
      // Up to 272: no group; up to 375: no password.
      {272, Maker<TSwitchGraph>(), "0\t0\t3\t-1\t0\t0\t\tS\t1\t2\t3\t4\t1\t3\t1\tb.bmp\t1\t9",
       "SWITCH\t0\t0\t3\t-1\t0\t0\t\tS\t1\t2\t3\t4\t1\t3\t1\tb.bmp\t1\t9\t-1\t\t1"},
      {375, Maker<TSwitchGraph>(), "0\t0\t3\t-1\t0\t0\t\tS\t1\t2\t3\t4\t1\t3\t1\tb.bmp\t1\t9\t5",
       "SWITCH\t0\t0\t3\t-1\t0\t0\t\tS\t1\t2\t3\t4\t1\t3\t1\tb.bmp\t1\t9\t5\t\t1"},
      // Up to 389: always enabled.
      {389, Maker<TSwitchGraph>(), "0\t0\t3\t-1\t0\t0\t\tS\t1\t2\t3\t4\t1\t3\t1\tb.bmp\t1\t9\t5\tpw",
       "SWITCH\t0\t0\t3\t-1\t0\t0\t\tS\t1\t2\t3\t4\t1\t3\t1\tb.bmp\t1\t9\t5\tpw\t1"},
      {219, Maker<TButtonGraph>(), "0\t0\t-7\t-1\t0\t0\t\tB\t1\t2\t3\t4\t1\t-7\t0",
       "BUTTON\t0\t0\t-7\t-1\t0\t0\t\tB\t1\t2\t3\t4\t1\t-7\t0\t*.BMP\t0\t8\t1"},
      {389, Maker<TDlgButtonGraph>(), "0\t0\t1\t-1\t0\t0\t\tD\t1\t2\t3\t4\t0\tb.bmp\t1\t9\tx.txt",
       "DLGBUTTON\t0\t0\t1\t-1\t0\t0\t\tD\t1\t2\t3\t4\t0\tb.bmp\t1\t9\tx.txt\t1"},
  };
  for (const auto& C : Cases) {
    SetFileVersion(C.Version);
    const std::unique_ptr<TGraph> E = C.Make(&Owner, &Vars);
    QString Text = QString::fromUtf8(C.Fields);
    E->SetLineForm(Text);
    EXPECT_EQ(E->GetLineForm(), QString::fromUtf8(C.Expected)) << C.Version;
  }
}

}  // namespace
}  // namespace zol

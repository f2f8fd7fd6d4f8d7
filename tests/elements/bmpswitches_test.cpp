#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "elements/bmpswitches.h"
#include "testkit.h"

namespace zol {
namespace {

class BmpSwitchesTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

const QString NoPictures = QStringLiteral("*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP");

TEST_F(BmpSwitchesTest, NewElementsWriteTheirConstructorValuesAndReadThemBack) {
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {
          {Make<TDynBMPGraph>,
           QStringLiteral("DYNBMP\t0\t16777215\t1\t-1\t0\t0\t\t40\t50\t80\t25\t5.0\t1\t0\t*.BMP\t*.BMP\t0\t0\t1")},
          {Make<TBMPButtonGraph>,
           QStringLiteral("BMPBUTTON\t0\t16777215\t1\t-1\t0\t0\t\t40\t50\t80\t25\t0.0#5.0\t1\t2\t") + NoPictures +
               QStringLiteral("\t0\t1")},
          {Make<TKeyGraph>, QStringLiteral("KEY\t0\t16777215\t1\t-1\t0\t0\t\t40\t40\t20\t20\t5.0\t1\t0\t0\t0")},
          {Make<TKeyStateGraph>,
           QStringLiteral("KEYSTATE\t0\t16777215\t1\t-1\t0\t0\t\t40\t40\t20\t20\t5.0\t1\t0\t0\t0")},
      });
}

TEST_F(BmpSwitchesTest, OutputRowAndStateInTheLineForm) {
  TMemoryGrid Elements, Props;
  TDynBMPGraph Dyn(&Owner, &Vars);
  Dyn.PrepareGrids(Elements, Props, 1, true);
  ASSERT_EQ(Props.RowCount(), 17);  // Output is row 3; State has no row
  EXPECT_EQ(Props.Cell(0, 3), QStringLiteral("Output"));
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("1"));
  EXPECT_EQ(Props.Cell(0, 11), QStringLiteral("OnValue"));
  EXPECT_EQ(Props.Cell(0, 12), QStringLiteral("OnBMPFile or Id"));
  EXPECT_EQ(Props.Cell(0, 16), QStringLiteral("SimEnabled (0/1)"));

  // The repeated Output field is the output number too; the switch reopens as it was saved.
  QString Line = QStringLiteral("0\t0\t3\t-1\t0\t0\t\t1\t2\t3\t4\tI1\t7\t1\tON.BMP\tOFF.BMP\t1\t1\t0");
  Dyn.SetLineForm(Line);
  EXPECT_EQ(Dyn.LType(), 7);
  EXPECT_TRUE(Dyn.State());
  EXPECT_EQ(Dyn.GetLineForm(),
            QStringLiteral("DYNBMP\t0\t0\t7\t-1\t0\t0\t\t1\t2\t3\t4\tI1\t7\t1\tON.BMP\tOFF.BMP\t1\t1\t0"));
  Dyn.ShowInGrids(Elements, Props, 1);
  Props.SetCell(1, 3, QStringLiteral("12"));
  Dyn.ReadFromGrids(Elements, Props, 1);
  Dyn.SetState(false);
  EXPECT_EQ(Dyn.GetLineForm(),
            QStringLiteral("DYNBMP\t0\t0\t12\t-1\t0\t0\t\t1\t2\t3\t4\tI1\t12\t0\tON.BMP\tOFF.BMP\t1\t1\t0"));

  TKeyGraph Key(&Owner, &Vars);
  QString KeyLine = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5.0\t2\t1\t65\t1");
  Key.SetLineForm(KeyLine);
  EXPECT_TRUE(Key.State());
  EXPECT_EQ(Key.LType(), 2);

  TBMPButtonGraph Button(&Owner, &Vars);
  EXPECT_EQ(Button.Position, 1);
  Button.PrepareGrids(Elements, Props, 1, true);
  ASSERT_EQ(Props.RowCount(), 25);
  EXPECT_EQ(Props.Cell(0, 11), QStringLiteral("Values"));
  EXPECT_EQ(Props.Cell(0, 12), QStringLiteral("BMPCount"));
  EXPECT_EQ(Props.Cell(0, 22), QStringLiteral("BMPFile[10] or Id"));
}

TEST_F(BmpSwitchesTest, FieldsOfLaterBuildsKeepTheirDefaults) {
  // Transparent came after build 295, Mode after 317, SimEnabled after 389.
  const struct {
    int Version;
    const char* Fields;
    const char* Tail;
  } Cases[] = {
      {295, "\t1\t0\tA\tB", "\tA\tB\t0\t0\t1"},
      {317, "\t1\t0\tA\tB\t1", "\tA\tB\t1\t0\t1"},
      {389, "\t1\t0\tA\tB\t1\t1", "\tA\tB\t1\t1\t1"},
      {390, "\t1\t0\tA\tB\t1\t1\t0", "\tA\tB\t1\t1\t0"},
  };
  for (const auto& C : Cases) {
    SetFileVersion(C.Version);
    TDynBMPGraph Dyn(&Owner, &Vars);
    QString Line = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5.0") + QLatin1String(C.Fields);
    Dyn.SetLineForm(Line);
    EXPECT_TRUE(Dyn.GetLineForm().endsWith(QLatin1String(C.Tail)))
        << C.Version << ": " << Dyn.GetLineForm().toStdString();
  }
}

TEST_F(BmpSwitchesTest, ValueButtonsSitOnTheRowsTheDialogExpects) {
  const struct {
    TFactory Factory;
    const char* Rows;
  } Cases[] = {
      {Make<TDynBMPGraph>, "12L 13L"},
      {Make<TBMPButtonGraph>, "13L 14L 15L 16L 17L 18L 19L 20L 21L 22L"},
      {Make<TKeyGraph>, ""},
  };
  for (const auto& C : Cases) {
    const auto E = C.Factory(&Owner, &Vars);
    EXPECT_EQ(ButtonRows(*E), QString::fromLatin1(C.Rows)) << E->Keyword().toStdString();
  }
}

}  // namespace
}  // namespace zol

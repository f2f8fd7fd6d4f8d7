#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "elements/conveyors.h"
#include "testkit.h"

namespace zol {
namespace {

class ConveyorsTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  // Reads the fields (the line without its keyword) into a new element and writes it again.
  QString Read(const TFactory& Factory, QString Fields) {
    auto Element = Factory(&Owner, &Vars);
    Element->SetLineForm(Fields);
    return Element->GetLineForm();
  }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(ConveyorsTest, NewElementsWriteTheirConstructorValuesAndReadThemBack) {
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {
          {Make<TVMeasureGraph>,
           QStringLiteral("VMEASURE\t0\t16777215\t1\t-1\t0\t0\t\t50\t100\t25\t50\txx\t0000\t6\t25\t0")},
          {Make<THMeasureGraph>,
           QStringLiteral("HMEASURE\t0\t16777215\t1\t-1\t0\t0\t\t50\t100\t50\t25\txx\t0000\t6\t25\t0")},
          {Make<TSpringGraph>, QStringLiteral("SPRING\t0\t16777215\t1\t-1\t0\t0\t\t50\t100\t20\t50\t0\t7\t0")},
          {Make<TBeltGraph>,
           QStringLiteral("BELT\t0\t12632256\t1\t-1\t0\t0\t\t40\t60\t200\t20\t-1\t0\t0\t0\t2\t50\t0\t0")},
          {Make<TBelt2Graph>, QStringLiteral("BELT2\t0\t12632256\t1\t-1\t0\t0\t\t40\t60\t50\t30\t1\t0\t50")},
          {Make<TMotorGraph>,
           QStringLiteral("MOTOR\t0\t12632256\t2\t-1\t0\t0\t\t40\t60\t50\t-1\t12632256\t12632256\t0\t50")},
          {Make<TRollGraph>, QStringLiteral("ROLL\t0\t15917768\t1\t-1\t0\t0\t\t40\t60\t10\t40\t0.0\t1\t0\t50\t0")},
          {Make<THRollBeltGraph>,
           QStringLiteral("HROLLBELT\t0\t15917768\t1\t-1\t0\t0\t\t40\t60\t10\t40\t5\t1\t0\t50\t0")},
          {Make<TVRollBeltGraph>,
           QStringLiteral("VROLLBELT\t0\t15917768\t1\t-1\t0\t0\t\t40\t60\t10\t40\t5\t1\t0\t50\t0")},
          {Make<TPhotoSensorGraph>, QStringLiteral("PHOTOSENSOR\t0\t52479\t1\t-1\t0\t0\t\t40\t40\t100\t16\t5.0\t1\t0")},
      });
}

TEST_F(ConveyorsTest, GridRowsOfTheLightBarrierAndTheMotor) {
  TMemoryGrid Elements, Props;
  TPhotoSensorGraph Sensor(&Owner, &Vars);
  Sensor.PrepareGrids(Elements, Props, 1, true);
  ASSERT_EQ(Props.RowCount(), 13);
  EXPECT_EQ(Props.Cell(0, 3), QStringLiteral("Input"));
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("1"));
  EXPECT_EQ(Props.Cell(0, 11), QStringLiteral("OnValue"));
  EXPECT_EQ(Props.Cell(0, 12), QStringLiteral("Direction (0-3)"));

  // Row 3 holds the input as a number or expression; the line type stays as read.
  QString Line = QStringLiteral("0\t52479\t3\t-1\t0\t0\t\t40\t40\t100\t16\t5.0\t1\t2");
  Sensor.SetLineForm(Line);
  Sensor.ShowInGrids(Elements, Props, 1);
  Props.SetCell(1, 3, QStringLiteral("i2*0.5"));
  Sensor.ReadFromGrids(Elements, Props, 1);
  EXPECT_EQ(Sensor.GetLineForm(),
            QStringLiteral("PHOTOSENSOR\t0\t52479\t3\t-1\t0\t0\t\t40\t40\t100\t16\t5.0\tI2*0.5\t2"));

  TMotorGraph Motor(&Owner, &Vars);
  Motor.PrepareGrids(Elements, Props, 1, true);
  EXPECT_EQ(Props.Cell(0, 14), QStringLiteral("Delay"));
  EXPECT_EQ(Props.Cell(1, 14), QStringLiteral("30"));  // proposed by the grid; a new motor has 50
}

TEST_F(ConveyorsTest, FieldsOfLaterBuildsKeepTheirDefaults) {
  SetFileVersion(355);  // neither ColorRect nor ColorMode
  EXPECT_EQ(Read(Make<TBeltGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0.5\t2\t3\t20")),
            QStringLiteral("BELT\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0.5\t2\t3\t20\t0\t0"));
  SetFileVersion(405);  // ColorRect, not yet ColorMode
  EXPECT_EQ(Read(Make<TBeltGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0.5\t2\t3\t20\t1")),
            QStringLiteral("BELT\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0.5\t2\t3\t20\t1\t0"));
  SetFileVersion(374);
  EXPECT_EQ(Read(Make<TSpringGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t1\t9")),
            QStringLiteral("SPRING\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t1\t9\t0"));
}

TEST_F(ConveyorsTest, BeltKeepsAtLeastTwoWheels) {
  EXPECT_EQ(Read(Make<TBeltGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0\t0\t1\t20\t0\t0")),
            QStringLiteral("BELT\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0\t0\t2\t20\t0\t0"));
}

TEST_F(ConveyorsTest, ValueButtonsSitOnTheRowsTheDialogExpects) {
  const struct {
    TFactory Factory;
    const char* Rows;
  } Cases[] = {
      {Make<TMotorGraph>, "11C 12C"},
      {Make<TBeltGraph>, ""},
      {Make<TPhotoSensorGraph>, ""},
  };
  for (const auto& C : Cases) {
    const auto E = C.Factory(&Owner, &Vars);
    EXPECT_EQ(ButtonRows(*E), QString::fromLatin1(C.Rows)) << E->Keyword().toStdString();
  }
}

}  // namespace
}  // namespace zol

/*
 * Checks how the valve family writes its line form, reads it back, and shows itself in the
 * property grids. Each test builds elements through factories in a fake window with its own signal
 * table; Read feeds a line without its keyword into a fresh element and returns what that element
 * writes. File version 435 is set before each test, and OlderBuilds lowers it to see how older
 * lines get fields shifted or filled in. The last test checks which property rows carry value
 * buttons for each type.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "elements/valves.h"
#include "testkit.h"

namespace zol {
namespace {

class ValvesTest : public testing::Test {
 protected:
  // The file version is global, so every test resets it to 435; OlderBuilds changes it.
  void SetUp() override { SetFileVersion(435); }
  // Reads the fields (the line without its keyword) into a new element and writes it again.
  QString Read(const TFactory& Factory, QString Fields) {
    // Each call makes a new element, so one Read leaves nothing behind for the next.
    auto Element = Factory(&Owner, &Vars);
    Element->SetLineForm(Fields);
    return Element->GetLineForm();
  }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(ValvesTest, NewElementsWriteTheirConstructorValuesAndReadThemBack) {
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {
          {Make<THeatingGraph>, QStringLiteral("HEATING\t200\t5263440\t4\t-1\t0\t0\t\t100\t100\t30\t70\t-1\t5\t0")},
          {Make<TValveGraph>,
           QStringLiteral("VALVE\t0\t12632256\t1\t-1\t0\t0\t\t40\t60\t50\t25\t-1\t5\t0\t16777215\t0\t0")},
          {Make<TValve3Graph>,
           QStringLiteral("VALVE3\t0\t12632256\t1\t-1\t0\t0\t\t40\t60\t48\t48\t-1\t5\t0\t16777215\t0\t0\t1")},
          {Make<TPumpGraph>,
           QStringLiteral("PUMP\t0\t12632256\t1\t-1\t0\t0\t\t40\t60\t50\t-1\t5\t12632256\t12632256\t0")},
          {Make<THydCylGraph>,
           QStringLiteral("HYDCYL\t0\t8421376\t1\t-1\t0\t0\t\t100\t150\t30\t80\t50\t8421504\t0\t0\t11")},
          {Make<T32ValveGraph>, QStringLiteral("3/2-VALVE\t0\t16777215\t1\t-1\t0\t0\t\t40\t50\t120\t27\t5.0\t1\t0")},
          {Make<T52ValveGraph>, QStringLiteral("5/2-VALVE\t0\t16777215\t1\t-1\t0\t0\t\t40\t50\t120\t27\t5.0\t1\t0")},
      });
}

TEST_F(ValvesTest, RelabelledRows) {
  TMemoryGrid Elements, Props;
  THeatingGraph Heating(&Owner, &Vars);
  Heating.PrepareGrids(Elements, Props, 1, true);
  // The heating shows 14 rows, with its own labels on the common colour and line-type rows.
  ASSERT_EQ(Props.RowCount(), 14);
  EXPECT_EQ(Props.Cell(0, 1), QStringLiteral("RGBStrokeOn"));
  EXPECT_EQ(Props.Cell(0, 2), QStringLiteral("RGBStrokeOff"));
  EXPECT_EQ(Props.Cell(0, 3), QStringLiteral("LType"));
  EXPECT_EQ(Props.Cell(0, 13), QStringLiteral("Orientation (0-3)"));

  T52ValveGraph Valve(&Owner, &Vars);
  Valve.PrepareGrids(Elements, Props, 2, true);
  ASSERT_EQ(Props.RowCount(), 13);
  EXPECT_EQ(Props.Cell(1, 2), QStringLiteral("12632256"));  // proposed by the grid; a new valve keeps white
  EXPECT_EQ(Props.Cell(0, 3), QStringLiteral("Input"));
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("1"));
  EXPECT_EQ(Props.Cell(0, 11), QStringLiteral("OnValue"));
  EXPECT_EQ(Props.Cell(0, 12), QStringLiteral("Mode (0/1)"));

  // Row 3 is read as a number or expression and the line type stays.
  QString Line = QStringLiteral("0\t0\t2\t-1\t0\t0\t\t1\t2\t3\t4\t5.0\t1\t1");
  Valve.SetLineForm(Line);
  Valve.ShowInGrids(Elements, Props, 2);
  EXPECT_EQ(Props.Cell(1, 12), QStringLiteral("1"));
  // Typing 2.5 into row 3 changes the Input field near the end of the line, while the third field,
  // the line type 2, stays as it was.
  Props.SetCell(1, 3, QStringLiteral("2.5"));
  Valve.ReadFromGrids(Elements, Props, 2);
  EXPECT_EQ(Valve.GetLineForm(), QStringLiteral("5/2-VALVE\t0\t0\t2\t-1\t0\t0\t\t1\t2\t3\t4\t5.0\t2.5\t1"));
}

TEST_F(ValvesTest, OlderBuilds) {
  // Up to build 350 a valve had no DisplayMode and no actuator: orientation 1 becomes 5.
  SetFileVersion(300);
  // At version 300, orientation 1 is written back as 5, followed by a new 0 field.
  EXPECT_EQ(Read(Make<TValveGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t7\t8\t1")),
            QStringLiteral("VALVE\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t7\t8\t5\t0"));
  // The shift must not push a stored maximum past what an integer field can read back.
  EXPECT_EQ(Read(Make<TValveGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t7\t8\t2147483646")),
            QStringLiteral("VALVE\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t7\t8\t2147483647\t0"));
  SetFileVersion(351);
  // At 351 the line already has both fields and comes back unchanged.
  EXPECT_EQ(Read(Make<TValveGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t7\t8\t1\t1")),
            QStringLiteral("VALVE\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t7\t8\t1\t1"));
  // VALVE3 keeps its orientation; FixJunction arrived after build 353.
  SetFileVersion(353);
  // At 353 a VALVE3 line gains a trailing 1; at 350 a 0 is inserted for the missing field before
  // it.
  EXPECT_EQ(Read(Make<TValve3Graph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t7\t8\t2\t1")),
            QStringLiteral("VALVE3\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t7\t8\t2\t1\t1"));
  SetFileVersion(350);
  EXPECT_EQ(Read(Make<TValve3Graph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t7\t8\t2")),
            QStringLiteral("VALVE3\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t6\t7\t8\t2\t0\t1"));
}

TEST_F(ValvesTest, ValueButtonsSitOnTheRowsTheDialogExpects) {
  const struct {
    TFactory Factory;
    const char* Rows;
  } Cases[] = {
      {Make<TValveGraph>, "13C 14C"},  {Make<TValve3Graph>, "13C 14C"}, {Make<TPumpGraph>, "12C 13C"},
      {Make<THydCylGraph>, "12C 14C"}, {Make<THeatingGraph>, ""},       {Make<T32ValveGraph>, ""},
  };
  // An empty Rows string means the type expects no value buttons.
  for (const auto& C : Cases) {
    const auto E = C.Factory(&Owner, &Vars);
    EXPECT_EQ(ButtonRows(*E), QString::fromLatin1(C.Rows)) << E->Keyword().toStdString();
  }
}

}  // namespace
}  // namespace zol

/*
 * Checks the input element types without their widgets: the line form a new element writes, its
 * grid labels and defaults, how grid rows land in line-form fields, how operator state such as an
 * item index or a position survives SetLineForm and GetLineForm, and which fields older file
 * versions leave at their initial values. Maker turns each type into a factory, so one table of
 * cases can hold several types, and GridColumn builds fresh grids to read a single column. The
 * owner reports a grey background, and SetUp restores file version 435 before each test.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "elements/inputs.h"
#include "fakes.h"

namespace zol {
namespace {

using TMaker = std::function<std::unique_ptr<TGraph>(TElementOwner*, VariableTable*)>;

template <class T>
TMaker Maker() {
  // The lambda captures nothing; each call returns a new element that the caller owns.
  return [](TElementOwner* O, VariableTable* V) { return std::make_unique<T>(O, V); };
}

// Column Col of the property grid rows 1.. as PrepareGrids with defaults leaves it, joined by "|".
QString GridColumn(TGraph& Element, int Col) {
  // Fresh grids on each call, so no rows of another element remain; the loop starts at row 1 and
  // leaves row 0 out.
  TMemoryGrid Elements, Props;
  Element.PrepareGrids(Elements, Props, 1, true);
  QStringList Cells;
  for (int R = 1; R < Props.RowCount(); ++R) Cells << Props.Cell(Col, R);
  return Cells.join(QLatin1Char('|'));
}

// A window with a grey background, so that controls taking the background colour show it.
class TGreyOwner : public TFakeOwner {
 public:
  // 0xC0C0C0 is 12632256, the fill that CHECKBOX, COMBOBOX, LISTBOX and RADIOGROUP write in their
  // new line forms.
  int BackColor() const override { return 0xC0C0C0; }
};

class InputsTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TGreyOwner Owner;
};

// Labels of rows 1 to 6, shared by every input type, with row 3 labelled Output; the trailing bar
// joins them to the own labels.
constexpr const char* Common = "RGBStroke|RGBFill|Output|CIn|CInMin|CInMax|";

TEST_F(InputsTest, NewElementsLineFormAndGrid) {
  const struct {
    TMaker Make;
    const char* Line;
    const char* Labels;  // rows 7..
  } Cases[] = {
      {Maker<TEditGraph>(), "EDIT\t0\t16777215\t1\t-1\t0\t0\t\t0.0\t40\t40\t60\t21\t1\tMS Sans Serif\t8\t0\t0\t0\t1",
       "x|y|w|h|Font|FontSize|MinValue|MaxValue|UpdateMode|SimEnabled (0/1)"},
      {Maker<TSpinEditGraph>(),
       "SPINEDIT\t0\t16777215\t1\t-1\t0\t0\t\t0.0\t40\t40\t60\t27\t1\t0.1\t%7.3f\t0\t1e+30\t1\tMS Sans Serif\t10\t1",
       "x|y|w|h|Increment|MinValue|MaxValue|Format|NoBlanks (0/1)|Font|FontSize|SimEnabled (0/1)"},
      {Maker<TCheckboxGraph>(),
       "CHECKBOX\t0\t12632256\t1\t-1\t0\t0\t\tCaption\t40\t40\t80\t21\t5.0\t1\t0\tMS Sans Serif\t8\t1",
       "x|y|w|h|OnValue|Caption|Font|FontSize|SimEnabled (0/1)"},
      {Maker<TComboboxGraph>(),
       "COMBOBOX\t0\t12632256\t1\t-1\t0\t0\t\t40\t40\t80\t21\tItem1#Item2#Item3\t0.0#5.0#10.0\t1\t0\tMS Sans "
       "Serif\t8\t1",
       "x|y|w|h|Items|Values|Font|FontSize|SimEnabled (0/1)"},
      {Maker<TListboxGraph>(),
       "LISTBOX\t0\t12632256\t1\t-1\t0\t0\t\t40\t120\t80\t60\tItem1#Item2#Item3\t0.0#5.0#10.0\t1\t0\tMS Sans "
       "Serif\t8\t1",
       "x|y|w|h|Items|Values|Font|FontSize|SimEnabled (0/1)"},
      {Maker<TRadioGroupGraph>(),
       "RADIOGROUP\t0\t12632256\t1\t-1\t0\t0\t\t40\t120\t80\t60\tItem1#Item2#Item3\t0.0#5.0#10.0\t1\t0\tCaption\t1"
       "\tMS Sans Serif\t8\t1",
       "x|y|w|h|Items|Values|Caption|Columns|Font|FontSize|SimEnabled (0/1)"},
      {Maker<TTrackbarGraph>(), "TRACKBAR\t0\t16777215\t1\t-1\t0\t0\t\t50\t50\t100\t30\t0\t1\t1\t0\t0\t1",
       "x|y|w|h|Min|Max|TickMode (0-2)|SimEnabled (0/1)"},
      {Maker<TVTrackbarGraph>(), "VTRACKBAR\t0\t16777215\t1\t-1\t0\t0\t\t50\t120\t40\t100\t0\t1\t1\t100\t0\t1",
       "x|y|w|h|Min|Max|TickMode (0-2)|SimEnabled (0/1)"},
      {Maker<TUpDownGraph>(), "UPDOWN\t0\t16777215\t1\t-1\t0\t0\t\t50\t60\t20\t40\t-1\t1\t1\t0\t0.1\t0\t1",
       "x|y|w|h|Min|Max|Increment|Orientation (0/1)|SimEnabled (0/1)"},
  };
  for (const auto& C : Cases) {
    const std::unique_ptr<TGraph> E = C.Make(&Owner, &Vars);
    EXPECT_EQ(E->GetLineForm(), QString::fromUtf8(C.Line));
    EXPECT_EQ(GridColumn(*E, 0), QString::fromUtf8(Common) + QString::fromUtf8(C.Labels)) << C.Line;
  }
  // The spin edit's grid orders its rows Increment, MinValue, MaxValue, Format, while its line
  // form has Increment, Format, MinValue, MaxValue; the upper limit shows as 1E30 in the grid and
  // as 1e+30 in the line form.
  TSpinEditGraph Spin(&Owner, &Vars);
  EXPECT_EQ(GridColumn(Spin, 1),
            QStringLiteral("0|16777215|1|-1|0|0|40|40|60|27|0.1|0|1E30|%7.3f|1|MS Sans Serif|10|1"));
  // Grid defaults do not follow the owner: the fill column shows 16777215, while the new
  // checkbox's line form holds the window's 12632256.
  TCheckboxGraph Check(&Owner, &Vars);
  EXPECT_EQ(GridColumn(Check, 1), QStringLiteral("0|16777215|1|-1|0|0|40|40|80|21|5.0|Caption|MS Sans Serif|8|1"));
}

TEST_F(InputsTest, GridRowsLandInTheirLineFormFields) {
  TSpinEditGraph Spin(&Owner, &Vars);
  TMemoryGrid Elements, Props;
  Spin.PrepareGrids(Elements, Props, 1, false);
  Spin.ShowInGrids(Elements, Props, 1);
  // Rows 11, 13 and 14 are Increment, MaxValue and Format; Output 104 appears twice in the line
  // form, in the common slot and again after h, and 0,5 is written as 0.5.
  Props.SetCell(1, 3, QStringLiteral("104"));  // e4
  Props.SetCell(1, 11, QStringLiteral("0,5"));
  Props.SetCell(1, 13, QStringLiteral("20"));
  Props.SetCell(1, 14, QStringLiteral("%5.0d"));
  Spin.ReadFromGrids(Elements, Props, 1);
  EXPECT_EQ(Spin.GetLineForm(), QStringLiteral("SPINEDIT\t0\t16777215\t104\t-1\t0\t0\t\t0.0\t40\t40\t60\t27\t104\t0.5"
                                               "\t%5.0d\t0\t20\t1\tMS Sans Serif\t10\t1"));
  Props.SetCell(1, 12, QStringLiteral("C1"));  // a limit must be a plain number
  EXPECT_THROW(Spin.ReadFromGrids(Elements, Props, 1), ECheckError);
}

TEST_F(InputsTest, OperatorStateSurvivesTheLineForm) {
  const struct {
    TMaker Make;
    const char* Fields;  // after the keyword
    const char* Expected;
  } Cases[] = {
      {Maker<TEditGraph>(), "0\t0\t2\t-1\t0\t0\t\t12.5\t1\t2\t3\t4\t2\tARIAL\t9\t-1,5\t10\t150\t0",
       "EDIT\t0\t0\t2\t-1\t0\t0\t\t12.5\t1\t2\t3\t4\t2\tARIAL\t9\t-1.5\t10\t150\t0"},
      {Maker<TCheckboxGraph>(), "0\t0\t2\t-1\t0\t0\t\tAn\t1\t2\t3\t4\tI1*2\t2\t1\tARIAL\t9\t0",
       "CHECKBOX\t0\t0\t2\t-1\t0\t0\t\tAn\t1\t2\t3\t4\tI1*2\t2\t1\tARIAL\t9\t0"},
      {Maker<TRadioGroupGraph>(), "0\t0\t2\t-1\t0\t0\t\t1\t2\t3\t4\ta#b\t1#2\t2\t-1\tWahl\t2\tARIAL\t9\t0",
       "RADIOGROUP\t0\t0\t2\t-1\t0\t0\t\t1\t2\t3\t4\ta#b\t1#2\t2\t-1\tWahl\t2\tARIAL\t9\t0"},
      // Positions are clamped to what the controls can show.
      {Maker<TVTrackbarGraph>(), "0\t0\t2\t-1\t0\t0\t\t1\t2\t3\t4\t0\t10\t2\t150\t2\t0",
       "VTRACKBAR\t0\t0\t2\t-1\t0\t0\t\t1\t2\t3\t4\t0\t10\t2\t100\t2\t0"},
      {Maker<TUpDownGraph>(), "0\t0\t2\t-1\t0\t0\t\t1\t2\t3\t4\t-1\t1\t2\t-40000\t0.01\t1\t0",
       "UPDOWN\t0\t0\t2\t-1\t0\t0\t\t1\t2\t3\t4\t-1\t1\t2\t-32768\t0.01\t1\t0"},
  };
  // Each line keeps its operator state: the edit's value text 12.5 with its limit -1,5 rewritten
  // as -1.5, the checkbox's 1 after the output, and the radio group's -1 after its output. The
  // clamped positions are traced: 150 becomes 100 and -40000 becomes -32768.
  for (const auto& C : Cases) {
    const std::unique_ptr<TGraph> E = C.Make(&Owner, &Vars);
    QString Text = QString::fromUtf8(C.Fields);
    E->SetLineForm(Text);
    EXPECT_EQ(E->GetLineForm(), QString::fromUtf8(C.Expected));
  }
  TComboboxGraph Combo(&Owner, &Vars);
  // The index follows the output copy, so index 2 shows as 1 then 2 before the font.
  Combo.SetItemIndex(2);
  EXPECT_EQ(Combo.ItemIndex(), 2);
  EXPECT_TRUE(Combo.GetLineForm().contains(QStringLiteral("\t1\t2\tMS Sans Serif")));
  TTrackbarGraph Track(&Owner, &Vars);
  // Trackbar positions stop at 100.
  Track.SetPosition(101);
  EXPECT_EQ(Track.Position(), 100);
}

TEST_F(InputsTest, FieldsOfLaterBuildsKeepTheirInitialValues) {
  const struct {
    int Version;
    TMaker Make;
    const char* Fields;
    const char* Expected;
  } Cases[] = {
      // Up to 348 no font; up to 357 no limits or update mode; up to 389 always enabled.
      {348, Maker<TEditGraph>(), "0\t0\t3\t-1\t0\t0\t\t7\t1\t2\t3\t4\t3",
       "EDIT\t0\t0\t3\t-1\t0\t0\t\t7\t1\t2\t3\t4\t3\tMS Sans Serif\t8\t0\t0\t0\t1"},
      {357, Maker<TEditGraph>(), "0\t0\t3\t-1\t0\t0\t\t7\t1\t2\t3\t4\t3\tARIAL\t9",
       "EDIT\t0\t0\t3\t-1\t0\t0\t\t7\t1\t2\t3\t4\t3\tARIAL\t9\t0\t0\t0\t1"},
      {389, Maker<TEditGraph>(), "0\t0\t3\t-1\t0\t0\t\t7\t1\t2\t3\t4\t3\tARIAL\t9\t1\t2\t1",
       "EDIT\t0\t0\t3\t-1\t0\t0\t\t7\t1\t2\t3\t4\t3\tARIAL\t9\t1\t2\t1\t1"},
      {348, Maker<TSpinEditGraph>(), "0\t0\t3\t-1\t0\t0\t\t 7.000\t1\t2\t3\t4\t3\t1\t%7.3f\t0\t9\t0",
       "SPINEDIT\t0\t0\t3\t-1\t0\t0\t\t 7.000\t1\t2\t3\t4\t3\t1\t%7.3f\t0\t9\t0\tMS Sans Serif\t10\t1"},
      {378, Maker<TTrackbarGraph>(), "0\t0\t3\t-1\t0\t0\t\t1\t2\t3\t4\t0\t5\t3\t40",
       "TRACKBAR\t0\t0\t3\t-1\t0\t0\t\t1\t2\t3\t4\t0\t5\t3\t40\t0\t1"},
      {380, Maker<TTrackbarGraph>(), "0\t0\t3\t-1\t0\t0\t\t1\t2\t3\t4\t0\t5\t3\t40\t2",
       "TRACKBAR\t0\t0\t3\t-1\t0\t0\t\t1\t2\t3\t4\t0\t5\t3\t40\t2\t1"},
  };
  // At 348 the edit line ends after the output 3, so the font MS Sans Serif 8, limits 0 0, mode 0
  // and enabled 1 all keep their initial values; at 389 only enabled does. The trackbar at 378
  // stops at position 40, while at 380 it also reads tick mode 2.
  for (const auto& C : Cases) {
    // Each case sets its own version before the element reads its fields, so the order of the
    // cases does not matter.
    SetFileVersion(C.Version);
    const std::unique_ptr<TGraph> E = C.Make(&Owner, &Vars);
    QString Text = QString::fromUtf8(C.Fields);
    E->SetLineForm(Text);
    EXPECT_EQ(E->GetLineForm(), QString::fromUtf8(C.Expected)) << C.Version;
  }
}

}  // namespace
}  // namespace zol

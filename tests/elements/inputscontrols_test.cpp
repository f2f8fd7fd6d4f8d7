// The input controls with their native widgets: typing, clicks, keys and the wheel on each kind,
// the outputs read back from the signal table, placement, visibility, enabling, design-mode
// mouse hand-over and the lifetime of the widgets.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <utility>

#include "core/format/realformat.h"
#include "elements/inputs.h"
#include "elements/switches.h"
#include "fakes.h"

namespace zol {
namespace {

// The value-list index of an own property by its grid name (or its line-form name).
int Prop(const TGraph& E, const char* Name) {
  // Searches the type's own property list; the index is offset by CommonPropCount because own
  // values follow the common ones. A miss records a failure, and the caller goes on with index 0.
  const auto& Own = E.TypeInfo().Own;
  for (std::size_t I = 0; I < Own.size(); ++I) {
    if (QLatin1String(Own[I].Name) == QLatin1String(Name)) return CommonPropCount + static_cast<int>(I);
  }
  ADD_FAILURE() << "no property " << Name;
  return 0;
}

void Set(TGraph& E, std::initializer_list<std::pair<const char*, const char*>> Props) {
  for (const auto& [Name, Text] : Props) {
    // Output is the grid label of the common LType slot, not an own property, so it goes to
    // PropLType.
    if (QLatin1String(Name) == QLatin1String("Output"))
      E.SetPropText(PropLType, QString::fromUtf8(Text));
    else
      E.SetPropText(Prop(E, Name), QString::fromUtf8(Text));
  }
}

class InputsControlTest : public testing::Test {
 protected:
  void SetUp() override {
    SetFileVersion(435);
    Owner.Variables = &Vars;
    // Outside design mode the controls act on input; the design-mode test switches it on for
    // itself.
    Owner.Design = false;
    Owner.ControlParent()->resize(600, 400);
    QWidget* Window = Owner.ControlParent();
    // The window is shown and made active because key clicks go to the focused widget; the ASSERT
    // ends SetUp if activation never comes.
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
  }
  // A new element of type T on the window, its control placed (the window's first output pass).
  template <class T>
  std::unique_ptr<T> Make(std::initializer_list<std::pair<const char*, const char*>> Props = {}) {
    auto E = std::make_unique<T>(&Owner, &Vars);
    Set(*E, Props);
    // The element is listed with the owner before its first UpdateOutput places the control; the
    // owner keeps only the raw pointer, while the returned unique_ptr owns the element.
    Owner.Elements.push_back(E.get());
    E->UpdateOutput();
    return E;
  }
  template <class W>
  static W* ControlOf(const TWindowControlGraph& E) {
    // qobject_cast gives null for a control of another widget class; EXPECT rather than ASSERT
    // records this and lets the test go on.
    auto* Widget = qobject_cast<W*>(E.Control());
    EXPECT_NE(Widget, nullptr);
    return Widget;
  }
  // K counts from 1, so Out(1) reads Output1.
  long double Out(int K) const { return Vars[VariableTable::Output1 + K - 1]; }

  VariableTable Vars;
  TFakeOwner Owner;
};

// ---- EDIT ---------------------------------------------------------------------------------------

TEST_F(InputsControlTest, EditTakesOverEveryChangeAndShowsBadOrLimitedNumbers) {
  const struct {
    const char* Min;
    const char* Max;
    const char* Typed;
    long double Written;
    TColorRef Font;  // of the text: RGBStroke (here 8388608), red or magenta
  } Cases[] = {
      {"0", "0", "12", 12, 8388608},     {"0", "10", "12", 10, 16711935}, {"0", "10", "-3", 0, 16711935},
      {"0", "10", "7,5", 7.5L, 8388608}, {"0", "0", "1x", 0, 255},        {"-5", "0", "-9", -5, 16711935},
  };
  // Traced: with both limits 0 there is no limit, so 12 is written in the stroke colour; with
  // 0..10, 12 and -3 are clipped to 10 and 0 and shown magenta (16711935); 7,5 is read as 7.5; the
  // unreadable 1x writes 0 and shows red (255).
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Typed);
    auto Edit = Make<TEditGraph>({{"Output", "2"}, {"MinValue", C.Min}, {"MaxValue", C.Max}});
    Edit->SetPropText(PropRGBStroke, QStringLiteral("8388608"));
    auto* Field = ControlOf<QLineEdit>(*Edit);
    // Clearing first keeps the typed text from being appended to the initial 0.0.
    Field->clear();
    QTest::keyClicks(Field, QString::fromLatin1(C.Typed));
    EXPECT_EQ(Out(2), C.Written);
    EXPECT_EQ(Field->text(), QString::fromLatin1(C.Typed)) << "the text itself is left as typed";
    EXPECT_EQ(Edit->PropText(TEditGraph::ValueTextProp), QString::fromLatin1(C.Typed));
    EXPECT_EQ(QColorToColorRef(Field->palette().color(QPalette::Active, QPalette::Text)), C.Font);
    // The element dies at the end of each pass, so the owner's list is emptied first and holds no
    // pointer to it.
    Owner.Elements.clear();
  }
}

TEST_F(InputsControlTest, EditInModeOneWaitsForEnterOrLeavingTheField) {
  auto Edit = Make<TEditGraph>({{"Output", "3"}, {"UpdateMode", "1"}});
  // A second field at y 100 gives the focus a place to go.
  auto Other = Make<TEditGraph>({{"Output", "4"}, {"y", "100"}});
  // During a run a step keeps the typed text; the next test shows the opposite outside a run.
  Owner.Running = true;
  auto* Field = ControlOf<QLineEdit>(*Edit);
  Field->setFocus();
  Field->selectAll();
  QTest::keyClicks(Field, QStringLiteral("3"));
  Edit->UpdateOutput();  // a step while the operator types
  EXPECT_EQ(Out(3), 0);
  EXPECT_EQ(Field->text(), QStringLiteral("3")) << "a step does not undo the typing";
  QTest::keyClick(Field, Qt::Key_Return);
  EXPECT_EQ(Out(3), 3);

  // The cursor sits after the 3, so the new 4 makes 34, which is committed only when the focus
  // leaves.
  QTest::keyClicks(Field, QStringLiteral("4"));
  EXPECT_EQ(Out(3), 3);
  ControlOf<QLineEdit>(*Other)->setFocus();  // leaving the field
  EXPECT_EQ(Out(3), 34);
  EXPECT_EQ(Edit->GetDocLine(), QStringLiteral("EDIT (OUTPUT = 3, VALUE = 34)\n\r"));
}

TEST_F(InputsControlTest, EditOutsideARunShowsItsValueText) {
  auto Edit = Make<TEditGraph>({{"Output", "1"}, {"UpdateMode", "1"}});
  auto* Field = ControlOf<QLineEdit>(*Edit);
  QTest::keyClicks(Field, QStringLiteral("99"));
  Edit->UpdateOutput();  // the dialog's preview, a resize: the committed text comes back
  EXPECT_EQ(Field->text(), QStringLiteral("0.0"));
  EXPECT_EQ(Out(1), 0);
}

// A BUTTON whose output is -150 takes over the text of every EDIT in mode 150, and only of those.
TEST_F(InputsControlTest, ATakeOverButtonCommitsTheFieldsOfItsMode) {
  auto Taken = Make<TEditGraph>({{"Output", "5"}, {"UpdateMode", "150"}});
  auto Left = Make<TEditGraph>({{"Output", "6"}, {"UpdateMode", "151"}, {"y", "80"}});
  auto Button = std::make_unique<TButtonGraph>(&Owner, &Vars);
  Set(*Button, {{"Output", "-150"}, {"x", "200"}});
  Owner.Elements.push_back(Button.get());
  Owner.Running = true;
  for (const auto& [Field, Typed] :
       {std::pair{ControlOf<QLineEdit>(*Taken), "5"}, {ControlOf<QLineEdit>(*Left), "6"}}) {
    Field->selectAll();
    QTest::keyClicks(Field, QString::fromLatin1(Typed));
  }
  // In modes 150 and 151 a step commits neither field.
  Taken->UpdateOutput();
  Left->UpdateOutput();
  EXPECT_EQ(Out(5), 0);
  EXPECT_EQ(Out(6), 0);

  // The press and release at (210, 40) land on the button placed at x 200; only the field in mode
  // 150 is committed.
  Button->MouseDown(210, 40);
  Button->MouseUp(210, 40);
  EXPECT_EQ(Out(5), 5);
  EXPECT_EQ(Taken->PropText(TEditGraph::ValueTextProp), QStringLiteral("5"));
  EXPECT_EQ(Out(6), 0);
  EXPECT_EQ(ControlOf<QLineEdit>(*Left)->text(), QStringLiteral("6")) << "typing of other modes stays";
}

// ---- SPINEDIT -----------------------------------------------------------------------------------

TEST_F(InputsControlTest, SpinEditStepsWithKeysAndWheelAndFormatsItsValue) {
  // Increment 0.25 makes two Up keys give 0.5; the default %7.3f pads it to seven characters, and
  // NoBlanks 1 strips the blanks, leaving 0.500.
  auto Spin = Make<TSpinEditGraph>({{"Output", "7"}, {"Increment", "0.25"}, {"MaxValue", "1"}});
  auto* Box = ControlOf<QAbstractSpinBox>(*Spin);
  EXPECT_EQ(Box->text(), QStringLiteral("0.000"));
  QTest::keyClick(Box, Qt::Key_Up);
  QTest::keyClick(Box, Qt::Key_Up);
  EXPECT_EQ(Out(7), 0.5L);
  EXPECT_EQ(Spin->PropText(TSpinEditGraph::ValueTextProp), QStringLiteral("0.500"));
  // One wheel notch is 120 units of angle delta, so one step up, to 0.75.
  QWheelEvent Wheel(QPointF(5, 5), Box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Box, &Wheel);
  EXPECT_EQ(Out(7), 0.75L);
  // Three more steps would reach 1.5; MaxValue 1 holds the value at 1.
  for (int I = 0; I < 3; ++I) QTest::keyClick(Box, Qt::Key_Up);
  EXPECT_EQ(Out(7), 1) << "MaxValue holds";
  EXPECT_EQ(Spin->GetDocLine(), QStringLiteral("SPINEDIT (OUTPUT = 7, VALUE = 1.000)\n\r"));
}

TEST_F(InputsControlTest, SpinEditFormatsWholeNumbersAndKeepsBlanksWhenAsked) {
  const struct {
    const char* Format;
    const char* NoBlanks;
    const char* Shown;
  } Cases[] = {{"%5d", "1", "3"}, {"%5d", "0", "    3"}, {"%6.2f", "0", "  2.60"}, {"%d Stk", "1", "3 Stk"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Format);
    auto Spin = Make<TSpinEditGraph>({{"Output", "8"}, {"Format", C.Format}, {"NoBlanks (0/1)", C.NoBlanks}});
    // %5d rounds 2.6 to 3 rather than cutting it, NoBlanks 0 keeps the four leading blanks of
    // width 5, and text after the conversion stays.
    EXPECT_EQ(Spin->FormatValue(2.6L), QString::fromLatin1(C.Shown));
  }
  // Typing a number takes it over while the operator's text stays.
  auto Spin = Make<TSpinEditGraph>({{"Output", "8"}, {"Format", "%5d"}});
  auto* Box = ControlOf<QAbstractSpinBox>(*Spin);
  // The spin box's own line edit holds the text; clearing it first makes the typed 12 the whole
  // text.
  auto* Text = Box->findChild<QLineEdit*>();
  ASSERT_NE(Text, nullptr);
  Text->clear();
  QTest::keyClicks(Box, QStringLiteral("12"));
  EXPECT_EQ(Out(8), 12);
  EXPECT_EQ(Text->text(), QStringLiteral("12"));
  EXPECT_EQ(Spin->PropText(TSpinEditGraph::ValueTextProp), QStringLiteral("12"));
}

TEST_F(InputsControlTest, SpinEditReadsItsValueTextFromTheLineForm) {
  auto Spin = std::make_unique<TSpinEditGraph>(&Owner, &Vars);
  // After h come output 9, Increment 0.1, Format %7.3f, MinValue 0, MaxValue 100 and NoBlanks 0,
  // so the value text " 7.250" is read as 7.25 and shown padded to seven characters.
  QString Line = QStringLiteral("0\t0\t9\t-1\t0\t0\t\t 7.250\t40\t40\t60\t27\t9\t0.1\t%7.3f\t0\t100\t0\tARIAL\t10\t1");
  Spin->SetLineForm(Line);
  // This element is not listed with the owner; UpdateOutput alone writes output 9 and fills the
  // control.
  Spin->UpdateOutput();
  EXPECT_EQ(Out(9), 7.25L);
  EXPECT_EQ(ControlOf<QAbstractSpinBox>(*Spin)->text(), QStringLiteral("  7.250"));
}

// ---- CHECKBOX -----------------------------------------------------------------------------------

TEST_F(InputsControlTest, CheckBoxWritesOnValueWhileTicked) {
  Vars[1] = 4;
  // Output 101 addresses External1; with I1 = 4, OnValue I1*2.5 writes 10 while the box is ticked.
  auto Check = Make<TCheckboxGraph>({{"Output", "101"}, {"OnValue", "I1*2.5"}, {"Caption", "Pumpe"}});
  auto* Box = ControlOf<QCheckBox>(*Check);
  EXPECT_EQ(Box->text(), QStringLiteral("Pumpe"));
  // The click at x 6 lands near the left edge, where the indicator sits in a left-to-right layout.
  QTest::mouseClick(Box, Qt::LeftButton, Qt::NoModifier, QPoint(6, Box->height() / 2));
  EXPECT_TRUE(Check->Checked());
  EXPECT_EQ(Vars[VariableTable::External1], 10) << "output 101 is e1";
  Vars[1] = 2;
  Check->UpdateOutput();
  EXPECT_EQ(Vars[VariableTable::External1], 5) << "OnValue is evaluated at every step";
  // Space toggles the focused box; once unticked, the output drops to 0.
  QTest::keyClick(Box, Qt::Key_Space);
  EXPECT_FALSE(Check->Checked());
  EXPECT_EQ(Vars[VariableTable::External1], 0);
  EXPECT_EQ(Check->GetDocLine(), QStringLiteral("CHECKBOX (OUTPUT = 101, VALUE = 0)\n\r"));
}

// ---- COMBOBOX, LISTBOX, RADIOGROUP ------------------------------------------------------------

TEST_F(InputsControlTest, ComboBoxSelectsByKeysAndValuesMatchByPosition) {
  // Three items but two values: positions 0 and 1 map to 0 and 50, and the third has no value.
  auto Combo = Make<TComboboxGraph>({{"Output", "10"}, {"Items", "Aus#Halb#Voll"}, {"Values", "0#50"}});
  auto* Box = ControlOf<QComboBox>(*Combo);
  EXPECT_EQ(Box->count(), 3);
  EXPECT_EQ(Box->currentIndex(), 0);
  QTest::keyClick(Box, Qt::Key_Down);
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Out(10), 50);
  QTest::keyClick(Box, Qt::Key_Down);
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Out(10), 0) << "the third item has no value";
  EXPECT_EQ(Combo->GetDocLine(), QStringLiteral("COMBOBOX (OUTPUT = 10, VALUE = 0)\n\r"));
  // A drop-down list keeps its own height, with its bottom edge at y.
  EXPECT_EQ(Box->geometry().bottom() + 1, 40);
  EXPECT_EQ(Box->height(), Box->sizeHint().height());
}

TEST_F(InputsControlTest, ListBoxDropsEmptyItemsAndTakesClicks) {
  // The empty middle item is dropped, leaving Wasser and Dampf; values are matched to the shown
  // positions, so Dampf at position 1 writes 2, not the 3 that followed it in the text.
  auto List = Make<TListboxGraph>({{"Output", "11"}, {"Items", "Wasser##Dampf"}, {"Values", "1#2#3"}});
  auto* Box = ControlOf<QListWidget>(*List);
  ASSERT_EQ(Box->count(), 2);
  EXPECT_EQ(Box->item(1)->text(), QStringLiteral("Dampf"));
  QTest::mouseClick(Box->viewport(), Qt::LeftButton, Qt::NoModifier, Box->visualItemRect(Box->item(1)).center());
  EXPECT_EQ(List->ItemIndex(), 1);
  EXPECT_EQ(Out(11), 2);
  // Up moves the selection to position 0, which writes 1.
  QTest::keyClick(Box, Qt::Key_Up);
  EXPECT_EQ(Out(11), 1);
  // Items changed in the grid: the list follows and shows the element's selection.
  Set(*List, {{"Items", "A#B#C"}});
  List->UpdateOutput();
  EXPECT_EQ(Box->count(), 3);
  EXPECT_EQ(Box->currentRow(), 0);
  // Index -1 clears the widget's selection, and the output becomes 0.
  List->SetItemIndex(-1);
  List->UpdateOutput();
  EXPECT_TRUE(Box->selectedItems().isEmpty());
  EXPECT_EQ(Out(11), 0) << "no selection";
}

TEST_F(InputsControlTest, RadioGroupShowsCaptionAndColumnsAndTakesClicks) {
  auto Radio = Make<TRadioGroupGraph>({{"Output", "12"},
                                       {"Items", "1#2#3#4#5"},
                                       {"Values", "10#20#30#40#50"},
                                       {"Caption", "Stufe"},
                                       {"Columns", "2"},
                                       {"w", "160"},
                                       {"h", "90"}});
  auto* Group = ControlOf<QGroupBox>(*Radio);
  EXPECT_EQ(Group->title(), QStringLiteral("Stufe"));
  const QList<QRadioButton*> Buttons = Group->findChildren<QRadioButton*>();
  ASSERT_EQ(Buttons.size(), 5);
  EXPECT_TRUE(Buttons[0]->isChecked());
  // Three rows in the first column, the rest in the second.
  EXPECT_EQ(Buttons[3]->x(), Buttons[4]->x());
  EXPECT_GT(Buttons[3]->x(), Buttons[2]->x());
  EXPECT_EQ(Buttons[3]->y(), Buttons[0]->y());
  // Clicking the fourth button gives index 3, and the values list maps that to 40.
  QTest::mouseClick(Buttons[3], Qt::LeftButton, Qt::NoModifier, QPoint(6, Buttons[3]->height() / 2));
  EXPECT_EQ(Radio->ItemIndex(), 3);
  EXPECT_EQ(Out(12), 40);
  EXPECT_EQ(Radio->GetDocLine(), QStringLiteral("RADIOGROUP (OUTPUT = 12, VALUE = 40)\n\r"));
}

// ---- TRACKBAR, VTRACKBAR ----------------------------------------------------------------------

TEST_F(InputsControlTest, TrackBarsWriteTheirShareOfTheRange) {
  auto Bar = Make<TTrackbarGraph>({{"Output", "13"}, {"Max", "10"}});
  auto Vertical = Make<TVTrackbarGraph>({{"Output", "14"}, {"Max", "10"}, {"x", "200"}});
  // Both get position 30 with Max 10 and Min 0: the horizontal bar writes 30 % of the range, 3,
  // and the vertical one, counting from its top, writes (100 - 30) % of it, 7.
  for (TTrackbarGraph* E : {Bar.get(), static_cast<TTrackbarGraph*>(Vertical.get())}) {
    E->SetPosition(30);
    E->UpdateOutput();
  }
  EXPECT_NEAR(static_cast<double>(Out(13)), 3.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(Out(14)), 7.0, 1e-15);

  auto* Slider = ControlOf<QSlider>(*Bar);
  EXPECT_EQ(Slider->value(), 30);
  // The tick interval is 10 on the 0..100 position scale.
  EXPECT_EQ(Slider->tickInterval(), 10);
  QTest::keyClick(Slider, Qt::Key_Right);
  EXPECT_EQ(Bar->Position(), 31);
  // PageUp steps 20 positions, from 31 to 51, which writes 5.1.
  QTest::keyClick(Slider, Qt::Key_PageUp);
  EXPECT_EQ(Bar->Position(), 51);
  EXPECT_NEAR(static_cast<double>(Out(13)), 5.1, 1e-15);

  // The vertical bar's top end is position 0; the up key moves toward it.
  auto* Upright = ControlOf<QSlider>(*Vertical);
  // Up moves from 30 to 29, which writes (100 - 29) % of 10, that is 7.1.
  QTest::keyClick(Upright, Qt::Key_Up);
  EXPECT_EQ(Vertical->Position(), 29);
  EXPECT_NEAR(static_cast<double>(Out(14)), 7.1, 1e-15);
  QWheelEvent Wheel(QPointF(20, 50), Upright->mapToGlobal(QPointF(20, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Upright, &Wheel);
  EXPECT_LT(Vertical->Position(), 29) << "the wheel turned away moves the knob up";
  EXPECT_EQ(Vertical->GetDocLine(),
            QStringLiteral("VTRACKBAR (OUTPUT = 14, VALUE = ") + FormatReal(Out(14)) + QStringLiteral(")\n\r"));

  const struct {
    const char* Mode;
    QSlider::TickPosition Ticks;
  } Modes[] = {{"0", QSlider::TicksBelow},
               {"1", QSlider::TicksAbove},
               {"2", QSlider::TicksBothSides},
               {"7", QSlider::TicksBelow}};
  // Mode 7 lies outside 0..2 and falls back to ticks below, like 0.
  for (const auto& M : Modes) {
    Set(*Bar, {{"TickMode (0-2)", M.Mode}});
    Bar->UpdateOutput();
    EXPECT_EQ(Slider->tickPosition(), M.Ticks) << M.Mode;
  }
}

// ---- UPDOWN -----------------------------------------------------------------------------------

TEST_F(InputsControlTest, UpDownCountsInIncrementsWithinItsLimits) {
  auto Arrows = Make<TUpDownGraph>({{"Output", "15"}});  // Min -1, Max 1, Increment 0.1
  QWidget* Control = Arrows->Control();
  const QPoint Up(Control->width() / 2, 3), Down(Control->width() / 2, Control->height() - 3);
  // The upper arrow adds one increment, giving position 1 and value 0.1; outside a run the tooltip
  // shows that value.
  QTest::mouseClick(Control, Qt::LeftButton, Qt::NoModifier, Up);
  EXPECT_EQ(Arrows->Position(), 1);
  EXPECT_NEAR(static_cast<double>(Out(15)), 0.1, 1e-15);
  EXPECT_EQ(Control->toolTip(), FormatReal(Out(15)));
  // 25 clicks down would reach -24, but the limit is Min / Increment = -10, so the value stays at
  // -1.
  for (int I = 0; I < 25; ++I) QTest::mouseClick(Control, Qt::LeftButton, Qt::NoModifier, Down);
  EXPECT_EQ(Arrows->Position(), -10) << "Min / Increment";
  EXPECT_NEAR(static_cast<double>(Out(15)), -1.0, 1e-15);
  EXPECT_EQ(Arrows->GetDocLine(), QStringLiteral("UPDOWN (OUTPUT = 15, VALUE = -1)\n\r"));

  // Increment 0: both limits become 1, and the position cannot leave them.
  Set(*Arrows, {{"Increment", "0"}});
  Arrows->UpdateOutput();
  QTest::mouseClick(Control, Qt::LeftButton, Qt::NoModifier, Down);
  EXPECT_EQ(Arrows->Position(), 1);

  // Horizontal: the right arrow counts up; no hint while a run goes on.
  Set(*Arrows, {{"Increment", "0.5"}, {"Orientation (0/1)", "1"}, {"w", "40"}, {"h", "20"}});
  Owner.Running = true;
  Arrows->UpdateOutput();
  // With Increment 0.5 the limits become -2 and 2; the click at (35, 10) hits the right half of
  // the 40-wide control and moves position 1 to 2, which writes 1.
  QTest::mouseClick(Control, Qt::LeftButton, Qt::NoModifier, QPoint(35, 10));
  EXPECT_EQ(Arrows->Position(), 2);
  EXPECT_EQ(Out(15), 1);
  EXPECT_TRUE(Control->toolTip().isEmpty());
}

// ---- What all of them share -------------------------------------------------------------------

TEST_F(InputsControlTest, ControlsArePlacedFromTheBottomEdgeAndBoundedWithAMargin) {
  auto Edit = Make<TEditGraph>({{"x", "30"}, {"y", "100"}, {"w", "70"}, {"h", "20"}});
  // y is the bottom edge, so the top is 100 - 20 = 80; the bounds add 5 on each side, giving 25,
  // 75, 105, 105.
  EXPECT_EQ(Edit->Control()->geometry(), QRect(30, 80, 70, 20));
  EXPECT_EQ(Edit->GetBounds(), (TBounds{25, 75, 105, 105}));
  EXPECT_TRUE(Edit->IsMovable());
  // The offset (10, -5) moves the control from (30, 80) to (40, 75).
  Edit->MoveToBounds(Edit->GetBounds().Offset(10, -5));
  EXPECT_EQ(Edit->Control()->geometry(), QRect(40, 75, 70, 20)) << "a move takes the control along";
  Set(*Edit, {{"x", "I1+40"}});
  EXPECT_FALSE(Edit->IsMovable());
}

TEST_F(InputsControlTest, ConditionHidesTheControlButNotItsOutput) {
  auto Check = Make<TCheckboxGraph>({{"Output", "16"}});
  // Ticked with the default OnValue 5.0; CIn 2 must lie within 1..9, and I2 is 0, so the control
  // hides while 5 is still written.
  Check->SetChecked(true);
  Check->SetPropText(PropCIn, QStringLiteral("2"));
  Check->SetPropText(PropCInMin, QStringLiteral("1"));
  Check->SetPropText(PropCInMax, QStringLiteral("9"));
  Check->UpdateOutput();
  EXPECT_TRUE(Check->Control()->isHidden());
  EXPECT_EQ(Out(16), 5);
  // I2 = 3 lies within the bounds, so the control shows again.
  Vars[2] = 3;
  Check->UpdateOutput();
  EXPECT_FALSE(Check->Control()->isHidden());
  // A position with no pixel hides the control, and the output is still written.
  Set(*Check, {{"x", "1e30"}});
  Check->SetChecked(false);
  Check->UpdateOutput();
  EXPECT_TRUE(Check->Control()->isHidden());
  EXPECT_EQ(Out(16), 0);
}

TEST_F(InputsControlTest, SimEnabledDecidesDuringARunOnly) {
  auto On = Make<TTrackbarGraph>();
  auto Off = Make<TTrackbarGraph>({{"SimEnabled (0/1)", "0"}});
  // SimulationStart applies SimEnabled to the control; SimulationEnd enables the disabled one
  // again.
  for (TGraph* E : {static_cast<TGraph*>(On.get()), static_cast<TGraph*>(Off.get())}) E->SimulationStart();
  EXPECT_TRUE(On->Control()->isEnabled());
  EXPECT_FALSE(Off->Control()->isEnabled());
  Owner.Running = true;
  QTest::keyClick(Off->Control(), Qt::Key_Right);
  EXPECT_EQ(Off->Position(), 0) << "a disabled control ignores the operator";
  Off->SimulationEnd();
  EXPECT_TRUE(Off->Control()->isEnabled());
}

// In design mode the control is a picture of itself: the window gets the mouse (in its own
// coordinates) and the control does not change.
TEST_F(InputsControlTest, DesignModeHandsTheMouseToTheWindow) {
  // With y 60 and the default h 21 the checkbox's top is at 39, so the window receives local (4,
  // 5) as (54, 44) and (14, 8) as (64, 47), once each for the press, the move and the release.
  auto Check = Make<TCheckboxGraph>({{"x", "50"}, {"y", "60"}});
  auto Bar = Make<TTrackbarGraph>({{"x", "200"}});
  Owner.Design = true;
  auto* Box = ControlOf<QCheckBox>(*Check);
  QTest::mousePress(Box, Qt::LeftButton, Qt::NoModifier, QPoint(4, 5));
  QTest::mouseMove(Box, QPoint(14, 8));
  QTest::mouseRelease(Box, Qt::LeftButton, Qt::NoModifier, QPoint(14, 8));
  EXPECT_EQ(Owner.Forwarded, (std::vector<std::pair<int, int>>{{54, 44}, {64, 47}, {64, 47}}));
  EXPECT_FALSE(Check->Checked());
  EXPECT_FALSE(Box->isChecked());
  QTest::keyClick(Bar->Control(), Qt::Key_Right);  // keys are not the mouse: the control still works
  EXPECT_EQ(Bar->Position(), 1);

  // Outside design mode the press still reaches the window once, and the control works.
  Owner.Design = false;
  Owner.Forwarded.clear();
  QTest::mouseClick(Box, Qt::LeftButton, Qt::NoModifier, QPoint(4, 5));
  EXPECT_EQ(Owner.Forwarded, (std::vector<std::pair<int, int>>{{54, 44}}));
  EXPECT_TRUE(Check->Checked());
}

TEST_F(InputsControlTest, AControlDiesWithItsElement) {
  QWidget* Parent = Owner.ControlParent();
  // Direct children are counted beforehand, so the later check shows the control is gone.
  const int Before = static_cast<int>(Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
  QPointer<QWidget> Control;
  {
    auto Radio = Make<TRadioGroupGraph>();
    Control = Radio->Control();
    ASSERT_FALSE(Control.isNull());
    EXPECT_EQ(Control->parentWidget(), Parent);
    // Cleared before the scope ends, so the owner holds no pointer to the destroyed element.
    Owner.Elements.clear();
  }
  // The QPointer turns null when the widget is deleted, so destroying the element took its control
  // along.
  EXPECT_TRUE(Control.isNull());
  EXPECT_EQ(Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), Before);
  // An element without a window has no control and still writes its output.
  TEditGraph Alone(nullptr, &Vars);
  EXPECT_EQ(Alone.Control(), nullptr);
  Alone.UpdateOutput();
}

}  // namespace
}  // namespace zol

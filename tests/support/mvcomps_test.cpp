/*
 * Tests the numeric input controls: integer and real line edits, integer and real spin edits, and
 * a colour list box. A failed check returns the old text and focus at once and posts an event of
 * type Msg32521; only when that event is delivered does the warning box appear, which
 * TDialogRecorder captures along with beeps instead of showing it. The tests cover range and zero
 * rules, per-key character filtering with a beep for each refused key, spin stepping, and format
 * strings. The first group is parametrised so each check runs with the string library file loaded
 * and without it, and must give the same texts both ways.
 */
#include "support/mvcomps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/format/realformat.h"
#include "support/mvstrings.h"
#include "supporttesting.h"

namespace zol {
namespace {

// A shown, active window holding the control under test and a second field to move the focus to.
class EditWindow {
 public:
  // The layout is installed on Window through its constructor argument. Other exists only so that
  // focus can be moved away from the control under test.
  EditWindow() {
    new QHBoxLayout(&Window);
    Other = new QLineEdit(&Window);
    Window.layout()->addWidget(Other);
  }

  template <class T>
  T* Add() {
    auto* Control = new T(&Window);
    Window.layout()->addWidget(Control);
    Control->show();
    return Control;
  }

  // Keyboard focus and focus-out events only reach widgets of the active window. The result is
  // false if activation does not arrive in time.
  bool Show() {
    Window.show();
    QApplication::setActiveWindow(&Window);
    return QTest::qWaitForWindowActive(&Window);
  }

  // Types Text into Control as a user would: focus, select all, keys, then focus elsewhere.
  void TypeAndLeave(QWidget* Control, const QString& Text) {
    // A spin edit keeps its text in an inner QLineEdit, so select-all goes there. Selecting all
    // makes the typed text replace the old value instead of being appended, and moving focus to
    // Other triggers the check on leaving.
    Control->setFocus(Qt::TabFocusReason);
    auto* Edit = qobject_cast<QLineEdit*>(Control);
    (Edit ? Edit : Control->findChild<QLineEdit*>())->selectAll();
    QTest::keyClicks(Control, Text);
    Other->setFocus(Qt::TabFocusReason);
  }

  QWidget Window;
  QLineEdit* Other;
};

// Runs each check once with the string container and once without it: the texts agree.
class NumericEditTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // A path that does not exist must leave the library unloaded, so the two parameter values
    // really exercise different text sources.
    SetStringLibraryFile(GetParam() ? QStringLiteral(ZOL_STRING_LIBRARY_FILE)
                                    : QStringLiteral("/nonexistent/MVSTRING5.DLL"));
    ASSERT_EQ(StringLibraryLoaded(), GetParam());
    ASSERT_TRUE(Win.Show());
  }
  // Resetting to an empty path keeps later suites from inheriting this suite's library choice.
  void TearDown() override { SetStringLibraryFile(QString()); }

  // Rec is declared before Win, so it is destroyed after it and still records while the controls
  // are torn down.
  testing::TDialogRecorder Rec;
  EditWindow Win;
};

INSTANTIATE_TEST_SUITE_P(WithAndWithoutContainer, NumericEditTest, ::testing::Bool());

TEST_P(NumericEditTest, TooLargeValueIsReportedAfterLeavingAndTheOldValueReturns) {
  auto* Edit = Win.Add<TRealEdit>();
  Edit->SetMinValue(0);
  Edit->SetMaxValue(10);
  Edit->SetValue(5);
  Win.TypeAndLeave(Edit, QStringLiteral("12"));

  // The message is posted, not shown at once; text and focus are back already.
  EXPECT_TRUE(Rec.Boxes.empty());
  EXPECT_EQ(Edit->text(), QStringLiteral("5"));
  EXPECT_EQ(QApplication::focusWidget(), Edit);
  // Delivering only the pending Msg32521 event for Edit produces the box now, without running a
  // full event loop.
  QCoreApplication::sendPostedEvents(Edit, Msg32521);
  ASSERT_EQ(Rec.Boxes.size(), 1u);
  EXPECT_EQ(Rec.Boxes[0].Text, QStringLiteral("Zahlenwert zu groß"));
  EXPECT_EQ(Rec.Boxes[0].Caption, QStringLiteral("Fehler"));
  EXPECT_EQ(Rec.Boxes[0].Flags, MB_OK | MB_ICONWARNING);
  EXPECT_EQ(Edit->GetValue(), 5);
}

// Each row builds a fresh control, calls Check directly without any focus change, then delivers
// the posted event. No value is ever set, so the value left after a failure is the initial 0.
TEST_P(NumericEditTest, EachFailureClassHasItsMessage) {
  struct Row {
    const char* Control;
    long double Min, Max;
    bool ZeroAllowed;
    const char* Text;
    const char* Message;  // nullptr: the check passes
  };
  // Min and Max both 0 mean there is no range, which is why -1e300 passes.
  const Row Rows[] = {
      {"real", 0, 10, true, "1e", "Falsches Zahlenformat"},
      {"real", 0, 10, true, "-3", "Zahlenwert zu klein"},
      {"real", 5, 1, true, "3", "Zahlenwert zu klein"},  // below Min wins over above Max
      {"real", 0, 0, false, "0.0", "Zahlenwert 0 nicht erlaubt"},
      {"real", 0, 0, true, "-1e300", nullptr},
      {"integer", 0, 0, false, "0", "Zahlenwert 0 nicht erlaubt"},
      {"integer", 0, 100, true, "12.5", nullptr},  // passes the check, the integer value stays
      {"integer", 0, 100, true, "101", "Zahlenwert zu groß"},
      {"intspin", 0, 0, false, "0", nullptr},  // integer spin edits ignore IsZeroAllowed
      {"intspin", 0, 0, true, "2.5", "Falsches Zahlenformat"},
      {"realspin", -1, 1, false, "0", "Zahlenwert 0 nicht erlaubt"},
      {"realspin", -1, 1, true, "1.5", "Zahlenwert zu groß"},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(std::string(R.Control) + " " + R.Text);
    Rec.Boxes.clear();
    QWidget* Control = nullptr;
    std::function<bool()> Check;
    std::function<long double()> Value;
    if (std::string(R.Control) == "real") {
      auto* E = Win.Add<TRealEdit>();
      E->SetMinValue(R.Min), E->SetMaxValue(R.Max), E->SetIsZeroAllowed(R.ZeroAllowed), E->setText(R.Text);
      Control = E, Check = [E] { return E->Check(); }, Value = [E] { return E->Value(); };
    } else if (std::string(R.Control) == "integer") {
      auto* E = Win.Add<TIntegerEdit>();
      E->SetMinValue(static_cast<int>(R.Min)), E->SetMaxValue(static_cast<int>(R.Max));
      E->SetIsZeroAllowed(R.ZeroAllowed), E->setText(R.Text);
      Control = E, Check = [E] { return E->Check(); }, Value = [E] { return E->Value(); };
    } else if (std::string(R.Control) == "intspin") {
      auto* E = Win.Add<TIntegerSpinEdit>();
      E->SetMinValue(static_cast<int>(R.Min)), E->SetMaxValue(static_cast<int>(R.Max));
      E->SetIsZeroAllowed(R.ZeroAllowed), E->SetText(R.Text);
      Control = E, Check = [E] { return E->Check(); }, Value = [E] { return E->Value(); };
    } else {
      auto* E = Win.Add<TRealSpinEdit>();
      E->SetMinValue(R.Min), E->SetMaxValue(R.Max), E->SetIsZeroAllowed(R.ZeroAllowed), E->SetText(R.Text);
      Control = E, Check = [E] { return E->Check(); }, Value = [E] { return E->Value(); };
    }
    const bool Passed = Check();
    QCoreApplication::sendPostedEvents(Control, Msg32521);
    EXPECT_EQ(Passed, R.Message == nullptr);
    if (R.Message) {
      ASSERT_EQ(Rec.Boxes.size(), 1u);
      EXPECT_EQ(Rec.Boxes[0].Text, QString::fromUtf8(R.Message));
      EXPECT_EQ(Value(), 0);
    } else {
      EXPECT_TRUE(Rec.Boxes.empty());
    }
    // Deleting each control removes it from the window, so posted events and boxes of one row
    // cannot mix with the next.
    delete Control;
  }
  // Failed checks report only through a box and never beep.
  EXPECT_EQ(Rec.Beeps, 0);
}

// A right click on a control, or on the spin edit's inner edit, shows one range box. The spin edit
// with default limits reports no restriction for both click targets. The separators stand as
// written: "\n\r" inside the text and "\r\n" before the zero note.
TEST_P(NumericEditTest, RightClickExplainsTheRange) {
  auto* Real = Win.Add<TRealEdit>();
  Real->SetMinValue(-0.5);
  Real->SetMaxValue(10);
  Real->SetIsZeroAllowed(false);
  auto* Spin = Win.Add<TIntegerSpinEdit>();
  QTest::mouseClick(Real, Qt::RightButton);
  // The spin edit's text area is its inner line edit.
  QTest::mouseClick(Spin->findChild<QLineEdit*>(), Qt::RightButton);
  QTest::mouseClick(Spin, Qt::RightButton);
  ASSERT_EQ(Rec.Boxes.size(), 3u);
  EXPECT_EQ(Rec.Boxes[0].Text,
            QStringLiteral("Zulässiger Wertebereich:\n\rvon: -0.5\n\rbis: 10\r\n(Wert 0 nicht erlaubt)"));
  EXPECT_EQ(Rec.Boxes[0].Caption, QStringLiteral("Zulässiger Wertebereich"));
  EXPECT_EQ(Rec.Boxes[0].Flags, MB_OK | MB_ICONWARNING);
  EXPECT_EQ(Rec.Boxes[1].Text, QStringLiteral("Zulässiger Wertebereich:\n\rkeine Einschränkungen"));
  EXPECT_EQ(Rec.Boxes[2].Text, Rec.Boxes[1].Text);
}

// ---- values ----

struct ValueRow {
  const char* Text;
  long double Value;  // GetValue's answer
  int Signals;        // ValueChanged signals it raised
};

// The spin edits are no QLineEdit, so they need their own overload. TRealSpinEdit takes the spin
// overload as well, since its signals are spied through TIntegerSpinEdit below.
void SetTextOf(QLineEdit& Edit, const QString& Text) { Edit.setText(Text); }
void SetTextOf(TIntegerSpinEdit& Spin, const QString& Text) { Spin.SetText(Text); }

// Types each row's text into a new T and asks GetValue; the range is -5..10 and 0 is forbidden.
template <class T>
void ExpectValues(std::initializer_list<ValueRow> Rows) {
  T Control;
  Control.SetMinValue(-5);
  Control.SetMaxValue(10);
  Control.SetIsZeroAllowed(false);
  // The spy is cleared after the text is set, so only the signals raised by GetValue are counted.
  QSignalSpy Spy(&Control, &T::ValueChanged);
  for (const ValueRow& R : Rows) {
    SCOPED_TRACE(std::string(Control.metaObject()->className()) + " " + R.Text);
    SetTextOf(Control, QString::fromLatin1(R.Text));
    Spy.clear();
    EXPECT_EQ(static_cast<long double>(Control.GetValue()), R.Value);
    EXPECT_EQ(Spy.count(), R.Signals);
  }
}

// GetValue takes only a number of the control's kind inside its range (the zero rule belongs to
// the check) and signals each change once.
TEST(NumericValueTest, GetValueTakesValidNumbersAndSignalsEachChangeOnce) {
  // The rows run in order on one control, so each expected value is whatever the rows before left
  // behind. "11" and "2.5" are refused and 7 stays, "-6" keeps -5, and " 0 " is taken despite the
  // zero rule. For "" the value is already 0, so there is no signal.
  const auto IntegerRows = {ValueRow{"7", 7, 1},   ValueRow{"7", 7, 0},   ValueRow{"11", 7, 0},
                            ValueRow{"2.5", 7, 0}, ValueRow{"x", 7, 0},   ValueRow{"-5", -5, 1},
                            ValueRow{"-6", -5, 0}, ValueRow{" 0 ", 0, 1}, ValueRow{"", 0, 0}};
  // "2.50" equals the current 2.5, so it raises no signal. "10.5" and "1e" are refused, "-5.01"
  // lies below the minimum and keeps -5, and "1e1" reads as 10, exactly the maximum.
  const auto RealRows = {ValueRow{"2.5", 2.5L, 1}, ValueRow{"2.50", 2.5L, 0}, ValueRow{"10.5", 2.5L, 0},
                         ValueRow{"1e", 2.5L, 0},  ValueRow{"-5", -5, 1},     ValueRow{"-5.01", -5, 0},
                         ValueRow{"0", 0, 1},      ValueRow{"1e1", 10, 1}};
  ExpectValues<TIntegerEdit>(IntegerRows);
  ExpectValues<TIntegerSpinEdit>(IntegerRows);
  ExpectValues<TRealEdit>(RealRows);
  ExpectValues<TRealSpinEdit>(RealRows);
}

// A read-only control passes its check whatever it shows, and posts nothing.
TEST(NumericValueTest, ReadOnlyControlsPassTheirCheck) {
  TIntegerEdit Integer;
  TRealEdit Real;
  TIntegerSpinEdit IntegerSpin;
  TRealSpinEdit RealSpin;
  Integer.setText(QStringLiteral("x"));
  Real.setText(QStringLiteral("x"));
  IntegerSpin.SetText(QStringLiteral("x"));
  RealSpin.SetText(QStringLiteral("x"));
  // Read-only is set through whichever base each control has: a line edit or a spin box.
  for (QWidget* W : std::initializer_list<QWidget*>{&Integer, &Real, &IntegerSpin, &RealSpin}) {
    if (auto* Edit = qobject_cast<QLineEdit*>(W)) Edit->setReadOnly(true);
    if (auto* Spin = qobject_cast<QAbstractSpinBox*>(W)) Spin->setReadOnly(true);
  }
  EXPECT_TRUE(Integer.Check());
  EXPECT_TRUE(Real.Check());
  EXPECT_TRUE(IntegerSpin.Check());
  EXPECT_TRUE(RealSpin.Check());
  testing::TDialogRecorder Rec;
  for (QWidget* W : std::initializer_list<QWidget*>{&Integer, &Real, &IntegerSpin, &RealSpin}) {
    QCoreApplication::sendPostedEvents(W, Msg32521);
  }
  EXPECT_TRUE(Rec.Boxes.empty());
  // The check neither parses nor resets the text, so the value stays at its initial 0 and "x" is
  // still shown.
  EXPECT_EQ(Integer.Value(), 0);
  EXPECT_EQ(RealSpin.Text(), QStringLiteral("x"));
}

// ---- keys ----

class NumericKeyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Win.Show()); }
  testing::TDialogRecorder Rec;
  EditWindow Win;
};

QString TextOf(QWidget* W) {
  if (auto* Edit = qobject_cast<QLineEdit*>(W)) return Edit->text();
  // Anything that is not a line edit here is a spin edit, and TRealSpinEdit is reached through the
  // TIntegerSpinEdit cast.
  return static_cast<TIntegerSpinEdit*>(W)->Text();
}

// Each row starts from an empty field and types one character at a time. Each refused character is
// dropped with one beep, and filtering works per character rather than by syntax, so "-12+" is
// kept whole. Integer controls refuse '.' and 'e', real controls refuse ',', and spaces are
// refused as well.
TEST_F(NumericKeyTest, OnlyNumberCharactersAreTyped) {
  struct Row {
    QWidget* Control;
    const char* Typed;
    const char* Text;  // text after typing into an empty field
    int Beeps;
  };
  auto* IntEdit = Win.Add<TIntegerEdit>();
  auto* RealEdit = Win.Add<TRealEdit>();
  auto* IntSpin = Win.Add<TIntegerSpinEdit>();
  auto* RealSpin = Win.Add<TRealSpinEdit>();
  const Row Rows[] = {
      {IntEdit, "x", "", 1},
      {RealEdit, "x", "", 1},
      {IntSpin, "x", "", 1},
      {RealSpin, "x", "", 1},
      {IntEdit, "-12+", "-12+", 0},
      {IntEdit, "1.5e3", "153", 2},
      {RealEdit, "-1.5e3", "-1.5e3", 0},
      {RealEdit, "1,5", "15", 1},
      {IntSpin, "1.5", "15", 1},
      {RealSpin, "+2.5E-1", "+2.5E-1", 0},
      {RealSpin, "a ", "", 2},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(std::string(R.Control->metaObject()->className()) + " " + R.Typed);
    if (auto* E = qobject_cast<QLineEdit*>(R.Control)) E->clear();
    if (auto* S = qobject_cast<TIntegerSpinEdit*>(R.Control)) S->SetText(QString());
    Rec.Beeps = 0;
    QTest::keyClicks(R.Control, QString::fromUtf8(R.Typed));
    EXPECT_EQ(TextOf(R.Control), QString::fromUtf8(R.Text));
    EXPECT_EQ(Rec.Beeps, R.Beeps);
  }
}

// Backspace and the arrow keys pass without a beep. Return in a spin edit beeps just as in the
// line edit. With its editor disabled, editing keys beep and the text stays, yet Up still steps
// from 0.5 to 0.6.
TEST_F(NumericKeyTest, ControlKeysFollowEachControlsRules) {
  auto* IntEdit = Win.Add<TIntegerEdit>();
  auto* Spin = Win.Add<TRealSpinEdit>();
  IntEdit->setText(QStringLiteral("12"));
  IntEdit->setFocus();
  IntEdit->end(false);
  QTest::keyClick(IntEdit, Qt::Key_Backspace);
  QTest::keyClick(IntEdit, Qt::Key_Left);
  EXPECT_EQ(IntEdit->text(), QStringLiteral("1"));
  EXPECT_EQ(Rec.Beeps, 0);
  QTest::keyClick(IntEdit, Qt::Key_Return);  // no dialog takes Enter here: a refused character
  EXPECT_EQ(Rec.Beeps, 1);

  Spin->SetText(QStringLiteral("0.5"));
  Spin->setFocus();
  QTest::keyClick(Spin, Qt::Key_Return);
  EXPECT_EQ(Rec.Beeps, 2);
  Spin->SetEditorEnabled(false);
  QTest::keyClick(Spin, Qt::Key_Backspace);
  QTest::keyClick(Spin, Qt::Key_5);
  EXPECT_EQ(Rec.Beeps, 4);
  EXPECT_EQ(Spin->Text(), QStringLiteral("0.5"));
  QTest::keyClick(Spin, Qt::Key_Up);  // spinning still works
  EXPECT_EQ(Spin->Value(), 0.6L);
}

// Inside a QDialog, Return reaches the default button and Escape rejects the dialog, both without
// a beep, unlike in the plain window used above.
TEST(NumericDialogKeyTest, EnterAndEscapeBelongToTheDialog) {
  testing::TDialogRecorder Rec;
  QDialog Dialog;
  auto* Edit = new TIntegerEdit(&Dialog);
  auto* Ok = new QPushButton(QStringLiteral("OK"), &Dialog);
  Ok->setDefault(true);
  QSignalSpy Clicked(Ok, &QPushButton::clicked);
  QSignalSpy Rejected(&Dialog, &QDialog::rejected);
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  Edit->setFocus();
  QTest::keyClick(Edit, Qt::Key_Return);
  EXPECT_EQ(Clicked.count(), 1);
  QTest::keyClick(Edit, Qt::Key_Escape);
  EXPECT_EQ(Rejected.count(), 1);
  EXPECT_EQ(Rec.Beeps, 0);
  EXPECT_TRUE(Rec.Boxes.empty());
}

// ---- spin steps ----

TEST(RealSpinStepTest, GoesToTheNextMultipleOfTheIncrement) {
  // RealSpinStep moves to the next multiple of S strictly beyond V, in the chosen direction. From
  // 0.25 that is 0.3 up and 0.2 down. From a multiple such as 0.3 it moves a whole step, 7 down by
  // 2.5 gives 5, and an increment of 0 leaves the value unchanged. EXPECT_NEAR is used because
  // multiples of 0.1 are inexact in binary.
  struct Row {
    long double V, S;
    bool Up;
    long double Expected;
  };
  const Row Rows[] = {
      {0.25L, 0.1L, true, 0.3L},   {0.25L, 0.1L, false, 0.2L},
      {-0.25L, 0.1L, true, -0.2L}, {-0.25L, 0.1L, false, -0.3L},
      {0, 0.1L, false, -0.1L},     {0, 0.1L, true, 0.1L},
      {0.3L, 0.1L, true, 0.4L},    {0.3L, 0.1L, false, 0.2L},
      {7, 2.5L, false, 5},         {1, 0, true, 1},
  };
  for (const Row& R : Rows) {
    EXPECT_NEAR(static_cast<double>(RealSpinStep(R.V, R.S, R.Up)), static_cast<double>(R.Expected), 1e-15)
        << static_cast<double>(R.V) << (R.Up ? " up" : " down");
  }
}

TEST_F(NumericKeyTest, RealSpinArrowsStepAndRaiseTheirEvents) {
  auto* Spin = Win.Add<TRealSpinEdit>();
  Spin->SetFormat(QStringLiteral("%7.3f"));
  QSignalSpy Up(Spin, &TIntegerSpinEdit::UpClick);
  QSignalSpy Down(Spin, &TIntegerSpinEdit::DownClick);
  QSignalSpy Spun(Spin, &TIntegerSpinEdit::SpinClick);
  Spin->SetValue(0.25L);
  Spin->setFocus();
  // With "%7.3f" the padded text is trimmed to "0.300". Each arrow key raises its own signal and
  // also SpinClick, hence the count of two at the end.
  QTest::keyClick(Spin, Qt::Key_Up);
  EXPECT_EQ(Spin->Text(), QStringLiteral("0.300"));
  Spin->SetValue(-0.25L);
  QTest::keyClick(Spin, Qt::Key_Down);
  EXPECT_EQ(Spin->Text(), QStringLiteral("-0.300"));
  EXPECT_EQ(Up.count(), 1);
  EXPECT_EQ(Down.count(), 1);
  EXPECT_EQ(Spun.count(), 2);

  // Outside a set range the step is ignored; a failing text stops the step.
  Spin->SetMinValue(-1);
  Spin->SetMaxValue(0.35L);
  Spin->SetValue(0.3L);
  // Stepping up from 0.3 would give 0.4, above the maximum of 0.35, so the value stays where it
  // is.
  Spin->stepBy(1);
  EXPECT_EQ(Spin->Value(), 0.3L);
  Spin->SetText(QStringLiteral("abc"));
  // "abc" fails the check, so no step happens and a format box is posted instead.
  Spin->stepBy(-1);
  EXPECT_EQ(Spin->Value(), 0.3L);
  QCoreApplication::sendPostedEvents(Spin, Msg32521);
  ASSERT_EQ(Rec.Boxes.size(), 1u);
  EXPECT_EQ(Rec.Boxes[0].Text, QStringLiteral("Falsches Zahlenformat"));

  Spin->setReadOnly(true);
  // Stepping a read-only spin edit beeps once and leaves the value.
  Spin->stepBy(1);
  EXPECT_EQ(Rec.Beeps, 1);
  EXPECT_EQ(Spin->Value(), 0.3L);
}

// Steps add the increment rather than moving to a multiple, so 3 becomes 8. The next step would
// give 13, above 12, and is clamped to the maximum, unlike the real spin edit, which ignores such
// a step.
TEST_F(NumericKeyTest, IntegerSpinStepsByItsIncrementWithinTheRange) {
  auto* Spin = Win.Add<TIntegerSpinEdit>();
  Spin->SetIncrement(5);
  Spin->SetMinValue(-10);
  Spin->SetMaxValue(12);
  Spin->SetValue(3);
  Spin->stepBy(1);
  EXPECT_EQ(Spin->Value(), 8);
  Spin->stepBy(1);
  EXPECT_EQ(Spin->Value(), 12);
  EXPECT_EQ(Spin->Text(), QStringLiteral("12"));
}

// ---- formats ----

TEST(NumericEditFormatTest, ValuesShowInTheirFormat) {
  TRealEdit Real;
  Real.SetValue(0.5L);
  EXPECT_EQ(Real.text(), QStringLiteral("0.5"));  // "%16.10g", blanks trimmed
  // With NoBlanks off the padding of the 16-wide format stays: 13 spaces, then "0.5".
  Real.SetNoBlanks(false);
  Real.SetValue(0.5L);
  EXPECT_EQ(Real.text(), QStringLiteral("             0.5"));
  Real.SetFormat(QStringLiteral("default"));
  Real.SetValue(1.0L / 3);
  EXPECT_EQ(Real.text(), FormatReal(1.0L / 3));
  EXPECT_EQ(Real.text(), QStringLiteral("0.333333333333"));
  // "%d" applied to a real value rounds 2.6 up to 3 rather than truncating it.
  Real.SetFormat(QStringLiteral("%d"));
  Real.SetValue(2.6L);
  EXPECT_EQ(Real.text(), QStringLiteral("3"));

  TIntegerEdit Int;
  EXPECT_EQ(Int.text(), QStringLiteral("0"));
  Int.SetValue(7);
  EXPECT_EQ(Int.text(), QStringLiteral("7"));
  // An integer edit accepts a floating format: 7 under "%05.1f" is zero-padded to width 5, giving
  // "007.0".
  Int.SetFormat(QStringLiteral("%05.1f"));
  Int.SetValue(7);
  EXPECT_EQ(Int.text(), QStringLiteral("007.0"));

  // The spin edits' initial formats are no printf formats: plain numbers, never format letters.
  TRealSpinEdit RealSpin;
  EXPECT_EQ(RealSpin.Text(), QStringLiteral("0.00"));
  RealSpin.SetValue(2.5L);
  EXPECT_EQ(RealSpin.Text(), QStringLiteral("2.5"));
  RealSpin.SetFormat(QStringLiteral("%7.3f"));
  RealSpin.SetValue(2.5L);
  EXPECT_EQ(RealSpin.Text(), QStringLiteral("2.500"));
  TIntegerSpinEdit IntSpin;
  IntSpin.SetValue(-42);
  EXPECT_EQ(IntSpin.Text(), QStringLiteral("-42"));
}

// ---- colour list box ----

TEST(ColorListboxTest, LinesAreDrawnInTheirColours) {
  TColorListbox Box;
  Box.resize(200, 80);
  // The test checks pixels: an unselected line draws its text in its own colour on the Base
  // background, and a selected line is filled with its colour.
  Box.SetItemHeight(20);
  const TColorRef Red = RGBToColorRef(255, 0, 0), Blue = RGBToColorRef(0, 0, 255);
  Box.AddLine(QStringLiteral("MMMM\tWWWW"), Red);
  Box.AddLine(QStringLiteral("MMMM"), Blue);
  Box.setCurrentRow(1);
  EXPECT_EQ(Box.LineColor(0), Red);
  Box.show();
  const QImage Image = Box.viewport()->grab().toImage();
  const QRect Line0 = Box.visualItemRect(Box.item(0)), Line1 = Box.visualItemRect(Box.item(1));
  EXPECT_EQ(Line0.height(), 20);
  // Unselected: text pixels in the line's colour on the normal background.
  // Pixels close to a colour (text edges are smoothed).
  auto Count = [&](const QRect& R, QRgb Colour) {
    int N = 0;
    for (int Y = R.top(); Y <= R.bottom(); ++Y) {
      for (int X = R.left(); X <= R.right(); ++X) {
        const QRgb P = Image.pixel(X, Y);
        N += std::abs(qRed(P) - qRed(Colour)) < 60 && std::abs(qGreen(P) - qGreen(Colour)) < 60 &&
             std::abs(qBlue(P) - qBlue(Colour)) < 60;
      }
    }
    return N;
  };
  EXPECT_GT(Count(Line0, qRgb(255, 0, 0)), 20);
  EXPECT_EQ(Count(Line0, qRgb(0, 0, 255)), 0);
  EXPECT_EQ(Image.pixel(Line0.right() - 2, Line0.center().y()), Box.palette().color(QPalette::Base).rgb());
  // The tab moves the second word far to the right of the first.
  const int Tab = 8 * Box.fontMetrics().averageCharWidth();
  EXPECT_GT(Count(QRect(Line0.left() + Tab + 2, Line0.top(), 10, Line0.height()), qRgb(255, 0, 0)), 0);
  // Selected: the whole line filled with its colour.
  EXPECT_EQ(Image.pixel(Line1.right() - 2, Line1.center().y()), qRgb(0, 0, 255));
  // More than half of the line being near blue shows a full fill and not just coloured text.
  EXPECT_GT(Count(Line1, qRgb(0, 0, 255)), Line1.width() * Line1.height() / 2);
}

}  // namespace
}  // namespace zol

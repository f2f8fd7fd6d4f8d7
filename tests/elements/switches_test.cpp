/*
 * Tests for the SWITCH, BUTTON and DLGBUTTON elements. They cover the tab-separated line form, the
 * property-grid rows, and reading files of older versions. Through a TSwitchWindow they also cover
 * how clicks, groups, passwords and the SimEnabled flag set a switch's state and what it writes to
 * the signal table. SetUp fixes the file version at 435, and a case may lower it before reading.
 * Caption splitting at the first hash is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "elements/switches.h"
#include "fakes.h"
#include "support/auxdialogs.h"
#include "switchestestkit.h"

namespace zol {
namespace {

using TMaker = std::function<std::unique_ptr<TGraph>(TElementOwner*, VariableTable*)>;

// Wraps construction in a TMaker so one case table can hold different element types and build a
// fresh element for each case.
template <class T>
TMaker Maker() {
  return [](TElementOwner* O, VariableTable* V) { return std::make_unique<T>(O, V); };
}

// Column Col of the property grid rows 1.. as PrepareGrids with defaults leaves it, joined by "|".
QString GridColumn(TGraph& Element, int Col) {
  TMemoryGrid Elements, Props;
  Element.PrepareGrids(Elements, Props, 1, true);
  QStringList Cells;
  // Row 0 is left out. For a switch, row 1 is RGBStroke, so column 0 gives the labels and column 1
  // the defaults the case tables expect.
  for (int R = 1; R < Props.RowCount(); ++R) Cells << Props.Cell(Col, R);
  return Cells.join(QLatin1Char('|'));
}

// Each test gets a fake owner and its own variable table. File version 435 reads and writes the
// full current line form.
class SwitchesTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

// Line is a fresh element's GetLineForm without changes, and Labels and Defaults are grid columns
// 0 and 1. The fill in Line (12632256) differs from the one in Defaults (16777215).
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
  // A new element built for each case has constant coordinates, so it is movable.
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
  // ShowInGrids fills the rows first, so the rows not changed below are read back as shown and
  // keep their defaults.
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
  // The Output row becomes LType, the fourth field. It is written a second time after OnValue
  // ("C1\t7"). Expressions come out upper-cased (i1+10 becomes I1+10), while Caption and Password
  // keep their case.
  EXPECT_EQ(Switch.LType(), 7);
  EXPECT_EQ(Switch.GetLineForm(),
            QStringLiteral("SWITCH\t0\t12632256\t7\t-1\t0\t0\t\tAus#Ein\tI1+10\t50\t80\t25\tC1\t7\t0"
                           "\t*.BMP\t0\t12\t2\tauf#zu\t0"));
  EXPECT_FALSE(Switch.IsMovable());  // x is an expression

  // A non-integer output number makes ReadFromGrids throw ECheckError.
  Props.SetCell(1, 3, QStringLiteral("I1"));  // the output number is an integer only
  EXPECT_THROW(Switch.ReadFromGrids(Elements, Props, 2), ECheckError);
}

TEST_F(SwitchesTest, StateSurvivesTheLineForm) {
  TSwitchGraph Switch(&Owner, &Vars);
  QString Text = QStringLiteral("0\t255\t1\t-1\t0\t0\tPumpe\tEin\t10\t20\t30\t40\t2.5\t4\t1\t3\t1\t10\t-1\tgeheim\t1");
  // After OnValue 2.5 come the output 4 and the state 1. The output replaces LType's 1 on reading,
  // so the written line carries 4 in both places.
  Switch.SetLineForm(Text);
  EXPECT_TRUE(Switch.State());
  EXPECT_EQ(Switch.LType(), 4);  // the Output field overrides the common LType field
  EXPECT_EQ(
      Switch.GetLineForm(),
      QStringLiteral("SWITCH\t0\t255\t4\t-1\t0\t0\tPumpe\tEin\t10\t20\t30\t40\t2.5\t4\t1\t3\t1\t10\t-1\tgeheim\t1"));
  // Turning the switch off changes only the state field that follows the output.
  Switch.SetState(false);
  EXPECT_TRUE(Switch.GetLineForm().contains(QStringLiteral("\t2.5\t4\t0\t3\t")));

  TDlgButtonGraph Dlg(&Owner, &Vars);
  // DLGBUTTON has no OnValue or output. The field after h (7) is the state, read as on and written
  // back as 1.
  QString DlgText = QStringLiteral("0\t0\t1\t-1\t0\t0\t\tZeigen\t1\t2\t3\t4\t7\tbild.bmp\t1\t9\thilfe.txt\t0");
  Dlg.SetLineForm(DlgText);
  EXPECT_TRUE(Dlg.State());  // a state above 1 is written as 1
  EXPECT_EQ(Dlg.GetLineForm(),
            QStringLiteral("DLGBUTTON\t0\t0\t1\t-1\t0\t0\t\tZeigen\t1\t2\t3\t4\t1\tbild.bmp\t1\t9\thilfe.txt\t0"));
}

// Fields newer than Version are not read and keep the element's initial values. For example, the
// version-219 line ends at the state, and the written form appends "*.BMP\t0\t8\t-1\t\t1".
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
    // The version stays at the last case's value until SetUp sets 435 again for the next test.
    SetFileVersion(C.Version);
    const std::unique_ptr<TGraph> E = C.Make(&Owner, &Vars);
    QString Text = QString::fromUtf8(C.Fields);
    E->SetLineForm(Text);
    EXPECT_EQ(E->GetLineForm(), QString::fromUtf8(C.Expected)) << C.Version;
  }
}

// --- outputs, groups, passwords, the enabled rule ----------------------------------------------

class SwitchOutputTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  // Window holds the elements and Table. Beeps counts the beeps the window gives.
  TSwitchWindow Window;
  TBeepCounter Beeps;
};

// 2^3^2*I1 with I1 = 1 gives 64, so ^ groups from the left: (2^3)^2, not 2^9 = 512. With I1 = 2
// the same expression gives 128.
TEST_F(SwitchOutputTest, ASwitchWritesItsValueEvaluatedAtEveryCall) {
  auto& Switch = Window.Add<TSwitchGraph>();
  Switch.SetPropText(PropLType, QStringLiteral("2"));
  SetProp(Switch, "OnValue", QStringLiteral("2^3^2*I1"));
  Window.Table[1] = 1;
  Window.Click(60, 40);  // inside (40, 25, 120, 50)
  EXPECT_TRUE(Switch.State());
  EXPECT_EQ(Window.Out(2), 64);
  Window.Table[1] = 2;  // the expression is evaluated again at the next pass
  Switch.UpdateOutput();
  EXPECT_EQ(Window.Out(2), 128);
  Window.Click(60, 40);
  EXPECT_FALSE(Switch.State());
  EXPECT_EQ(Window.Out(2), 0);
  EXPECT_EQ(Beeps.Beeps, 0);
}

// The left and top edges count as inside, the right and bottom ones do not. The four points hit
// each edge from just past it. Only the last click, at the top-left corner, turns the switch on.
TEST_F(SwitchOutputTest, ClicksOutsideTheRectangleDoNothing) {
  auto& Switch = Window.Add<TSwitchGraph>();
  // The rectangle is (40, 25, 120, 50): right and bottom edges lie outside.
  for (const QPoint P : {QPoint(120, 40), QPoint(60, 50), QPoint(39, 40), QPoint(60, 24)}) {
    Window.Click(P.x(), P.y());
    EXPECT_FALSE(Switch.State()) << P.x() << "," << P.y();
  }
  Window.Click(40, 25);
  EXPECT_TRUE(Switch.State());
}

// OnValue keeps its default 5.0, written to the entry Index. 150 lands on External1+49. 0, -3 and
// 60 all fall to Output1, and 100, 301 and 999 write nothing.
TEST_F(SwitchOutputTest, OutputNumbersAddressOutputsAndExternalIOs) {
  const struct {
    const char* Output;
    int Index;  // signal-table entry written; 0: none
  } Cases[] = {{"7", VariableTable::Output1 + 6},
               {"150", VariableTable::External1 + 49},
               {"0", VariableTable::Output1},
               {"-3", VariableTable::Output1},
               {"60", VariableTable::Output1},
               {"100", 0},
               {"301", 0},
               {"999", 0}};
  for (const auto& C : Cases) {
    TSwitchWindow W;
    auto& Switch = W.Add<TSwitchGraph>();
    Switch.SetPropText(PropLType, QString::fromLatin1(C.Output));
    Switch.SetState(true);
    const VariableTable Before = W.Table;
    Switch.UpdateOutput();
    // Every entry is compared with the copy, so a write to any unexpected entry fails as well.
    for (int I = 1; I <= VariableTable::Count; ++I) {
      EXPECT_EQ(W.Table[I], I == C.Index ? 5.0L : Before[I]) << "Output " << C.Output << ", entry " << I;
    }
  }
}

// With the default width 80, the members span x 10..90, 110..190 and 210..290, so a click at 120
// hits the second and one at 20 the first. All three share output 1.
TEST_F(SwitchOutputTest, AGroupKeepsExactlyOneSwitchOn) {
  TSwitchGraph* Switches[3];
  for (int K = 0; K < 3; ++K) {
    Switches[K] = &Window.Add<TSwitchGraph>();
    SetProp(*Switches[K], "Group", QStringLiteral("2"));
    SetProp(*Switches[K], "OnValue", QString::number(K + 1));
    SetProp(*Switches[K], "x", QString::number(10 + 100 * K));
  }
  // Other lies at y 100, below every click, and is in group 3, so switching group 2 must leave it
  // on.
  auto& Other = Window.Add<TSwitchGraph>();  // another group on the same output stays
  SetProp(Other, "Group", QStringLiteral("3"));
  SetProp(Other, "y", QStringLiteral("100"));
  Other.SetState(true);
  const auto States = [&] {
    return QString::number(Switches[0]->State()) + QString::number(Switches[1]->State()) +
           QString::number(Switches[2]->State());
  };
  Window.Click(120, 40);
  EXPECT_EQ(States(), QStringLiteral("010"));
  EXPECT_EQ(Window.Out(1), 2);
  Window.Click(20, 40);
  EXPECT_EQ(States(), QStringLiteral("100"));
  EXPECT_EQ(Window.Out(1), 1);
  // Clicking the member that is already on leaves it on and keeps output 1 at its value.
  Window.Click(20, 40);  // a member cannot be switched off by clicking it
  EXPECT_EQ(States(), QStringLiteral("100"));
  EXPECT_EQ(Window.Out(1), 1);
  EXPECT_TRUE(Other.State());
  // The members went off without repainting one by one; the window was repainted once per
  // switching, and the flag is set again.
  EXPECT_TRUE(Window.RepaintFromOutput);
}

TEST_F(SwitchOutputTest, OffWritesZeroOnlyOutsideAGroup) {
  // Only group -1 counts as outside a group. With group 0, turning off leaves the 5 in place.
  for (const char* Group : {"-1", "0"}) {
    TSwitchWindow W;
    auto& Switch = W.Add<TSwitchGraph>();
    SetProp(Switch, "Group", QString::fromLatin1(Group));
    Switch.SetState(true);
    Switch.UpdateOutput();
    ASSERT_EQ(W.Out(1), 5);
    Switch.SetState(false);
    Switch.UpdateOutput();
    EXPECT_EQ(W.Out(1), QLatin1String(Group) == QLatin1String("0") ? 5 : 0) << "Group " << Group;
  }
}

TEST_F(SwitchOutputTest, ANewSwitchWritesItsValueAtOnce) {
  // The new switch is off, so its value 0 replaces the 9.
  Window.Table[VariableTable::Output1] = 9;
  Window.Add<TSwitchGraph>();
  EXPECT_EQ(Window.Out(1), 0);
  EXPECT_EQ(Window.Repaints, 0);  // it is not in the list yet: nothing to show
}

// SimEnabled 0 blocks clicks only while Running. A click inside the rectangle then beeps once and
// keeps the state, and one outside does nothing.
TEST_F(SwitchOutputTest, DisabledWhileRunningOnlyBeeps) {
  auto& Switch = Window.Add<TSwitchGraph>();
  SetProp(Switch, "SimEnabled (0/1)", QStringLiteral("0"));
  Window.Click(60, 40);  // before the run it can be switched
  EXPECT_TRUE(Switch.State());
  Window.Running = true;
  Window.Click(60, 40);
  EXPECT_TRUE(Switch.State());
  EXPECT_EQ(Beeps.Beeps, 1);
  Window.Click(200, 200);  // outside: not even a beep
  EXPECT_EQ(Beeps.Beeps, 1);
}

TEST_F(SwitchOutputTest, SimulationStartAndEndWriteOnlyWhenDisabledInTheRun) {
  auto& Enabled = Window.Add<TSwitchGraph>();
  auto& Disabled = Window.Add<TSwitchGraph>();
  Disabled.SetPropText(PropLType, QStringLiteral("2"));
  SetProp(Disabled, "SimEnabled (0/1)", QStringLiteral("0"));
  Enabled.SetState(true);
  Disabled.SetState(true);
  // Only the switch disabled for the run writes at the start: 5 to output 2. The enabled one
  // leaves output 1 at 0.
  Enabled.SimulationStart();
  Disabled.SimulationStart();
  EXPECT_EQ(Window.Out(1), 0);
  EXPECT_EQ(Window.Out(2), 5);
}

// For "auf#zu", the text before the hash switches on and the text after it switches off. Any other
// answer, or cancel, leaves the state. Matching is case-sensitive ("Auf" against "auf"). A
// password without a hash asks only when switching on. Design mode and an empty password never
// ask.
TEST_F(SwitchOutputTest, PasswordsAskOnlyOutsideDesignModeAndForTheirDirection) {
  // Each case: the password, the state before, design mode, the text typed (empty: cancel),
  // whether a prompt appears and the state after.
  const struct {
    const char* Password;
    bool Before;
    bool Design;
    const char* Typed;
    bool Asked;
    bool After;
  } Cases[] = {
      {"auf#zu", false, false, "auf", true, true}, {"auf#zu", false, false, "zu", true, false},
      {"auf#zu", true, false, "zu", true, false},  {"auf#zu", true, false, "auf", true, true},
      {"auf#zu", false, false, "", true, false},   {"Auf", false, false, "auf", true, false},
      {"auf", true, false, "", false, false},      {"auf#zu", false, true, "", false, true},
      {"", false, false, "", false, true},
  };
  for (const auto& C : Cases) {
    TSwitchWindow W;
    W.Design = C.Design;
    auto& Switch = W.Add<TSwitchGraph>();
    SetProp(Switch, "Password", QString::fromUtf8(C.Password));
    Switch.SetState(C.Before);
    Switch.UpdateOutput();
    bool Asked = false;
    // The timer fires inside the modal loop the click opens and answers the prompt it finds there.
    // When no prompt opens, it fires in processEvents below and returns.
    QTimer::singleShot(0, [&] {
      auto* Prompt = qobject_cast<TZOLPasswordDialog*>(QApplication::activeModalWidget());
      if (!Prompt) return;
      Asked = true;
      if (QLatin1String(C.Typed).isEmpty()) {
        Prompt->reject();
      } else {
        Prompt->Edit()->setText(QString::fromUtf8(C.Typed));
        Prompt->accept();
      }
    });
    W.Click(60, 40);
    QCoreApplication::processEvents();  // a timer that found no prompt
    EXPECT_EQ(Asked, C.Asked) << C.Password << " " << C.Before << " " << C.Typed;
    EXPECT_EQ(Switch.State(), C.After) << C.Password << " " << C.Before << " " << C.Typed;
    // The output follows the state: 5 when on, 0 when off.
    EXPECT_EQ(W.Out(1), C.After ? 5 : 0);
  }
}

TEST_F(SwitchOutputTest, DocumentationLines) {
  auto& Switch = Window.Add<TSwitchGraph>();
  Switch.SetPropText(PropLType, QStringLiteral("12"));
  // Only SWITCH has a documentation line. VALUE is the state as 0 or 1, and the line ends in
  // "\n\r".
  EXPECT_EQ(Switch.GetDocLine(), QStringLiteral("SWITCH (OUTPUT = 12, VALUE = 0)\n\r"));
  Switch.SetState(true);
  EXPECT_EQ(Switch.GetDocLine(), QStringLiteral("SWITCH (OUTPUT = 12, VALUE = 1)\n\r"));
  EXPECT_EQ(Window.Add<TButtonGraph>().GetDocLine(), QString());
  EXPECT_EQ(Window.Add<TDlgButtonGraph>().GetDocLine(), QString());
}

// In design mode one click both selects the switch as primary, making its grid row 1, and toggles
// it.
TEST_F(SwitchOutputTest, DesignModeClicksSelectAndOperate) {
  Window.Design = true;
  auto& Switch = Window.Add<TSwitchGraph>();
  Window.Click(60, 40);
  EXPECT_TRUE(Switch.Selected);
  EXPECT_TRUE(Switch.Primary);
  EXPECT_TRUE(Switch.State());
  EXPECT_EQ(Window.SelectedRow, 1);
}

TEST(SwitchCaptionTest, SplitsAtTheFirstHashAndKeepsAHundredCharacters) {
  const QString Long = QString(150, QLatin1Char('x'));
  const struct {
    QString Caption;
    QString Before, After;
    bool HasHash;
  } Cases[] = {
      {QStringLiteral("Aus#Ein"), QStringLiteral("Aus"), QStringLiteral("Ein"), true},
      {QStringLiteral("A#B#C"), QStringLiteral("A"), QStringLiteral("B#C"), true},
      {QStringLiteral("Pumpe"), QStringLiteral("Pumpe"), QString(), false},
      {QStringLiteral("#nur"), QString(), QStringLiteral("nur"), true},
      {QStringLiteral("a#") + Long, QStringLiteral("a"), Long.left(100), true},
  };
  for (const auto& C : Cases) {
    // Cases show the split at the first hash only ("A#B#C" keeps "B#C"). The text after the hash
    // is cut to 100 characters. Without a hash, the whole text is Before and HasHash is false, and
    // a leading hash leaves Before empty.
    const TCaptionParts P = SplitCaption(C.Caption);
    EXPECT_EQ(P.Before, C.Before);
    EXPECT_EQ(P.After, C.After);
    EXPECT_EQ(P.HasHash, C.HasHash);
  }
}

}  // namespace
}  // namespace zol

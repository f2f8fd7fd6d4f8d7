/*
 * Exercises the graph elements' text and grid interfaces and a few drawing helpers. A line form is
 * a keyword followed by tab-separated fields: six common properties, a comment, then each type's
 * own fields. SetLineForm reads the fields after the keyword, and GetLineForm writes the keyword
 * back in front. Which trailing fields are read depends on the file version set through
 * SetFileVersion, so every fixture test starts from 435. The grid tests keep the order
 * PrepareGrids, ShowInGrids, edit cells, ReadFromGrids. RoundToInt is checked against ties, the
 * int limits, NaN and each floating-point rounding mode.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>

#include "elements/shapes.h"
#include "fakes.h"

namespace zol {
namespace {

class GraphTest : public testing::Test {
 protected:
  // SetFileVersion belongs to no element, so its setting outlives a test; resetting it here keeps
  // a test that lowers it from changing the next one.
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(GraphTest, NewRectangleLineForm) {
  TRectGraph Rect(&Owner, &Vars);
  // Fields after the keyword: stroke 0, fill 16777215, LType 1, CIn -1, CInMin and CInMax 0, an
  // empty comment, then x 40, y 60, w 50, h 30 and a last field 0, which is read only from build
  // 309 on.
  EXPECT_EQ(Rect.GetLineForm(), QStringLiteral("RECT\t0\t16777215\t1\t-1\t0\t0\t\t40\t60\t50\t30\t0"));
}

TEST_F(GraphTest, ConstructorValuesAndRelabelledRows) {
  // The own fields after the empty comment are 100, 100, 100, 200, then Input 1, OnValue 5,
  // LTypeOff 5 and Style3D 1; grid rows 7 to 14 hold them in the same order.
  TDynLineGraph Dyn(&Owner, &Vars);
  EXPECT_EQ(Dyn.GetLineForm(),
            QStringLiteral("DYNLINE\t10485760\t8421504\t5\t-1\t0\t0\t\t100\t100\t100\t200\t1\t5\t5\t1"));
  TMemoryGrid Elements, Props;
  Dyn.PrepareGrids(Elements, Props, 1, true);
  // Row 0, six common rows and eight own rows.
  EXPECT_EQ(Props.RowCount(), 15);
  // A type can relabel common rows: DYNLINE renames rows 1 and 3, and BITMAP below renames row 3
  // as Transp.
  EXPECT_EQ(Props.Cell(0, 1), QStringLiteral("RGBStrokeOn"));
  EXPECT_EQ(Props.Cell(0, 3), QStringLiteral("LTypeOn"));
  EXPECT_EQ(Props.Cell(1, 11), QStringLiteral("-1"));  // the grid default of Input differs from the constructor's
  EXPECT_EQ(Props.Cell(0, 14), QStringLiteral("Style3D (0/1)"));
  // PrepareGrids also writes the type keyword into column 0 of the given element row.
  EXPECT_EQ(Elements.Cell(0, 1), QStringLiteral("DYNLINE"));

  TBitmapGraph Bitmap(&Owner, &Vars);
  // The same grids are reused with element row 2; the labels and values of row 3 now come from
  // BITMAP.
  Bitmap.PrepareGrids(Elements, Props, 2, true);
  EXPECT_EQ(Props.Cell(0, 3), QStringLiteral("Transp"));
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("0"));
  // Row 12 is own field 5, which the line form writes last, as *.BMP after a 0.
  EXPECT_EQ(Props.Cell(0, 12), QStringLiteral("File or Id"));
  EXPECT_TRUE(Bitmap.GetLineForm().endsWith(QStringLiteral("\t0\t*.BMP")));
}

TEST_F(GraphTest, SeparatorDefaults) {
  TSeparator Sep(&Owner, &Vars);
  // The seventh field, where other types keep the comment, holds 35 equals signs, and no position
  // fields follow.
  EXPECT_EQ(Sep.GetLineForm(),
            QStringLiteral("SEPARATOR\t255\t16777215\t1\t-1\t0\t0\t") + QString(35, QLatin1Char('=')));
  EXPECT_FALSE(Sep.IsDynamic());
}

TEST_F(GraphTest, LineFormRoundTripKeepsEveryField) {
  TLineGraph Line(&Owner, &Vars);
  // Expressions such as I1*2, I1+10 and PI/4 come back exactly as typed, and a comment with a
  // space survives because only a TAB separates fields.
  QString Text = QStringLiteral("12\t-1\t3\t5\t0.5\tI1*2\tMein Kommentar\tI1+10\t20\t55\tPI/4\t1\t2");
  Line.SetLineForm(Text);
  EXPECT_EQ(Line.GetLineForm(),
            QStringLiteral("LINE\t12\t-1\t3\t5\t0.5\tI1*2\tMein Kommentar\tI1+10\t20\t55\tPI/4\t1\t2"));
  EXPECT_EQ(Line.LType(), 3);
  EXPECT_EQ(Line.Comment, QStringLiteral("Mein Kommentar"));
}

TEST_F(GraphTest, FieldsOfLaterBuildsKeepTheirDefaults) {
  // Build 302 wrote no arrow fields; the reader must not consume the (repeated) last field.
  SetFileVersion(302);
  TLineGraph Line(&Owner, &Vars);
  QString Text = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t0.1");
  Line.SetLineForm(Text);
  EXPECT_TRUE(Line.GetLineForm().endsWith(QStringLiteral("\t1\t2\t3\t0.1\t0\t0")));

  // Up to 308 the rectangle's last field is not read and stays 0; from 309 on it is read, giving
  // 2.
  SetFileVersion(308);
  TRectGraph Rect(&Owner, &Vars);
  QString Old = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4");
  Rect.SetLineForm(Old);
  EXPECT_TRUE(Rect.GetLineForm().endsWith(QStringLiteral("\t1\t2\t3\t4\t0")));

  SetFileVersion(309);
  TRectGraph Newer(&Owner, &Vars);
  QString New = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t2");
  Newer.SetLineForm(New);
  EXPECT_TRUE(Newer.GetLineForm().endsWith(QStringLiteral("\t1\t2\t3\t4\t2")));
}

TEST_F(GraphTest, ShortLineRepeatsItsLastField) {
  TRectGraph Rect(&Owner, &Vars);
  // Among the own fields only x (7) is present; y, w, h and the last field each repeat the last
  // value read, so all five come out as 7.
  QString Text = QStringLiteral("0\t0\t1\t-1\t0\t0\tc\t7");
  Rect.SetLineForm(Text);
  EXPECT_EQ(Rect.GetLineForm(), QStringLiteral("RECT\t0\t0\t1\t-1\t0\t0\tc\t7\t7\t7\t7\t7"));
}

TEST_F(GraphTest, IntegerFieldThatIsNoIntegerAbortsTheRead) {
  TRectGraph Rect(&Owner, &Vars);
  // Integer slots reject text that is not an integer instead of truncating it: x in LType here,
  // and 1.5 in the label's third own field below.
  QString BadLType = QStringLiteral("0\t0\tx\t-1\t0\t0\t\t1\t2\t3\t4\t0");
  EXPECT_THROW(Rect.SetLineForm(BadLType), ELineFormError);
  TLabelGraph Label(&Owner, &Vars);
  QString BadSize = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t1.5\tARIAL\tHallo\t0\t1");
  EXPECT_THROW(Label.SetLineForm(BadSize), ELineFormError);
}

TEST_F(GraphTest, NumbersHeldAsNumbersAreRewritten) {
  TDynLineGraph Dyn(&Owner, &Vars);
  // OnValue, own field 5, is held as a number, so the comma in 2,5 is read as a decimal separator
  // and written back as 2.5.
  QString Text = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t1\t2,5\t5\t1");
  Dyn.SetLineForm(Text);
  EXPECT_EQ(Dyn.PropNumber(CommonPropCount + 5), 2.5L);
  EXPECT_TRUE(Dyn.GetLineForm().endsWith(QStringLiteral("\t1\t2.5\t5\t1")));
}

TEST_F(GraphTest, GetValueAndGetInputValue) {
  for (int I = 1; I <= VariableTable::Count; ++I) Vars[I] = I * 10;
  TRectGraph E(&Owner, &Vars);
  const struct {
    const char* Text;
    long double Expected;
  } Cases[] = {
      {"-1", NoInputValue},  {"3", 30},    {"101", 570},  {"100", 560},       {"56", 560}, {"57", NoInputValue},
      {"151", NoInputValue}, {"I3*2", 60}, {"2.5", 2.5L}, {"0", NoInputValue}};
  // Traced: 3 and 56 read slots 3 and 56; 100, 101 and 150 read slots 56, 57 and 106, shifted down
  // by 44; 0, -1, 57 and 151 name no slot and give NoInputValue; I3*2 is evaluated as an
  // expression (60) and 2.5 is a plain number.
  for (const auto& C : Cases) EXPECT_EQ(E.GetValue(QString::fromLatin1(C.Text)), C.Expected) << C.Text;
  // Where GetValue gives NoInputValue for a signal number, GetInputValue gives 0.
  EXPECT_EQ(E.GetInputValue(0), 0);
  EXPECT_EQ(E.GetInputValue(151), 0);
  EXPECT_EQ(E.GetInputValue(150), Vars[106]);
}

TEST_F(GraphTest, VisibilityCondition) {
  TRectGraph E(&Owner, &Vars);
  EXPECT_TRUE(E.IsConditionMet());  // CIn -1: always shown
  // With CIn 3 and both bounds 0, the element shows only while I3 lies in [0, 0]: 0 passes, 0.001
  // fails.
  E.SetPropText(PropCIn, QStringLiteral("3"));
  Vars[3] = 0;
  EXPECT_TRUE(E.IsConditionMet());
  Vars[3] = 0.001L;
  EXPECT_FALSE(E.IsConditionMet());
  // Raising CInMax to I4 = 1 lets 0.001 pass; CIn 101 then reads slot 57, whose value 2 lies above
  // that bound.
  E.SetPropText(PropCInMax, QStringLiteral("I4"));
  Vars[4] = 1;
  EXPECT_TRUE(E.IsConditionMet());
  E.SetPropText(PropCIn, QStringLiteral("101"));  // o1
  Vars[57] = 2;
  EXPECT_FALSE(E.IsConditionMet());
}

TEST_F(GraphTest, ReadFromGridsStoresUpperCaseAndReportsTheFirstFailure) {
  TLabelGraph Label(&Owner, &Vars);
  TMemoryGrid Elements, Props;
  Label.PrepareGrids(Elements, Props, 4, false);
  Label.ShowInGrids(Elements, Props, 4);
  Props.SetCell(1, 1, QStringLiteral("i1*255"));
  Props.SetCell(1, 11, QStringLiteral("Hallo\tWelt"));  // Caption keeps its case; no TAB survives
  // The CR and the LF of the comment each become a space, so "Neu\r\n" turns into "Neu" followed
  // by two spaces.
  Elements.SetCell(1, 4, QStringLiteral("Neu\r\n"));
  Label.ReadFromGrids(Elements, Props, 4);
  EXPECT_EQ(Label.PropText(PropRGBStroke), QStringLiteral("I1*255"));
  EXPECT_EQ(Label.PropText(CommonPropCount + 4), QStringLiteral("Hallo Welt"));
  EXPECT_EQ(Label.Comment, QStringLiteral("Neu  "));

  Props.SetCell(1, 2, QStringLiteral("i2"));   // accepted before the failure
  Props.SetCell(1, 7, QStringLiteral("abc"));  // x: integer or expression
  Props.SetCell(1, 8, QStringLiteral("99"));   // after the failure: not read
  try {
    Label.ReadFromGrids(Elements, Props, 4);
    FAIL() << "abc was accepted";
  } catch (const ECheckError& Error) {
    // The message names the element row, its keyword and the property label, then gives the reason
    // together with the offending text.
    EXPECT_EQ(Error.Message(), QStringLiteral("Element-Zeile 4 (LABEL), Eigenschaft x:\n\r"
                                              "Ausdruck kann nicht interpretiert werden (abc)"));
    EXPECT_EQ(Error.ElementRow(), 4);
    EXPECT_EQ(Error.PropertyRow(), 7);
  }
  // Rows are read top down and the first failure stops the read: row 2 has already become I2, row
  // 7 keeps 40, and row 8 is never reached, so it keeps 40 too.
  EXPECT_EQ(Label.PropText(PropRGBFill), QStringLiteral("I2"));
  EXPECT_EQ(Label.PropText(CommonPropCount + 0), QStringLiteral("40"));
  EXPECT_EQ(Label.PropText(CommonPropCount + 1), QStringLiteral("40"));
}

TEST_F(GraphTest, GridRejectsWhatTheKindForbids) {
  const struct {
    int Row;
    const char* Entered;
    const char* Detail;
  } Cases[] = {
      {3, "2.5", "Fehlerhafter Integer-Parameter (2.5)"},            // LType: integer only
      {4, "I1", "Fehlerhafter Integer-Parameter (I1)"},              // CIn: a signal number only
      {5, "I1+", "Ausdruck kann nicht interpretiert werden (I1+)"},  // CInMin: number or expression
      {12, "I1", "Fehlerhafter Fließkomma-Parameter ( I1)"},         // OnValue: a number held as number
      {13, "x", "Fehlerhafter Integer-Parameter (x)"},               // LTypeOff: integer only
  };
  for (const auto& C : Cases) {
    // A fresh element and fresh grids per case, so no partial read from an earlier case carries
    // over.
    TDynLineGraph Dyn(&Owner, &Vars);
    TMemoryGrid Elements, Props;
    Dyn.PrepareGrids(Elements, Props, 1, false);
    Dyn.ShowInGrids(Elements, Props, 1);
    Props.SetCell(1, C.Row, QString::fromUtf8(C.Entered));
    try {
      Dyn.ReadFromGrids(Elements, Props, 1);
      ADD_FAILURE() << C.Entered << " accepted in row " << C.Row;
    } catch (const ECheckError& Error) {
      // Only the end of the message is compared, because its start depends on the element row and
      // the label.
      EXPECT_TRUE(Error.Message().endsWith(QString::fromUtf8(C.Detail))) << Error.Message().toStdString();
      EXPECT_EQ(Error.PropertyRow(), C.Row);
    }
  }
  TDynLineGraph Dyn(&Owner, &Vars);
  TMemoryGrid Elements, Props;
  Dyn.PrepareGrids(Elements, Props, 1, false);
  Dyn.ShowInGrids(Elements, Props, 1);
  // The accepted counterpart: 3,5 in OnValue is read as 3.5.
  Props.SetCell(1, 12, QStringLiteral("3,5"));
  Dyn.ReadFromGrids(Elements, Props, 1);
  EXPECT_EQ(Dyn.PropNumber(CommonPropCount + 5), 3.5L);
}

TEST_F(GraphTest, DesignModeClickSelectsAndDragMovesPlainPositions) {
  TRectGraph A(&Owner, &Vars);
  TRectGraph B(&Owner, &Vars);
  // A and B are rows 1 and 2 of the owner; C becomes row 3, which SelectedRow reports after the
  // click.
  Owner.Elements = {&A, &B};
  A.Selected = true;
  // The type's bounds come with its drawing; here a box around (x, y) stands in.
  struct TBoxed : TRectGraph {
    using TRectGraph::TRectGraph;
    // Indices 6 to 9 are read as x, y, w, h, with y the bottom edge, so the box spans y - h to y;
    // the defaults 40, 60, 50, 30 give 40..90 by 30..60, which holds the click at (50, 45).
    TBounds GetBounds() override {
      return FinishBounds(
          TBounds{EvaluateInt(6), EvaluateInt(7) - EvaluateInt(9), EvaluateInt(6) + EvaluateInt(8), EvaluateInt(7)});
    }
  } C(&Owner, &Vars);
  Owner.Elements.push_back(&C);
  C.MouseDown(50, 45);
  EXPECT_TRUE(C.Selected);
  EXPECT_TRUE(C.Primary);
  EXPECT_FALSE(A.Selected);  // no Shift or Control: the old selection goes
  EXPECT_EQ(Owner.SelectedRow, 3);
  // Dragging from (50, 45) to (55, 43) moves x by +5 to 45 and y by -2 to 58, and the grids are
  // refreshed once.
  C.DesignMouseMove(55, 43);
  EXPECT_EQ(C.PropText(6), QStringLiteral("45"));
  EXPECT_EQ(C.PropText(7), QStringLiteral("58"));
  EXPECT_EQ(Owner.ShownInGrids, 1);
  C.MouseUp(55, 43);
  EXPECT_FALSE(Owner.IsMouseTaken());

  C.SetPropText(6, QStringLiteral("I1"));  // a position given by an expression cannot be dragged
  EXPECT_FALSE(C.IsMovable());
  Owner.Pending = true;  // a pending grid error blocks selection
  C.Selected = false;
  C.MouseDown(50, 45);
  EXPECT_FALSE(C.Selected);
}

}  // namespace
}  // namespace zol

namespace zol {
namespace {

TEST(GraphDrawingTest, SetupCanvasFollowsTheCommonProperties) {
  VariableTable Vars;
  TFakeOwner Owner;
  Owner.Design = false;
  TRectGraph E(&Owner, &Vars);
  QImage Image(20, 20, QImage::Format_RGB32);
  TCanvas Canvas(&Image);
  const struct {
    const char* Stroke;
    const char* Fill;
    const char* LType;
    TColorRef Pen;
    TBrushStyle Brush;
    TPenStyle Style;
    int Width;
  } Cases[] = {
      {"255", "16777215", "1", 255, bsSolid, psSolid, 1},
      {"I1*2", "-1", "0", 20, bsClear, psClear, 1},
      {"0", "0", "3", 0, bsSolid, psSolid, 3},
      {"0", "0", "-1", 0, bsSolid, psDash, 1},
      {"0", "0", "-4", 0, bsSolid, psDashDotDot, 1},
  };
  Vars[1] = 10;
  // Traced: I1*2 with I1 = 10 gives pen 20; fill -1 clears the brush; LType 0 clears the pen; a
  // positive LType sets a solid width, here 3; a negative one picks a dash style at width 1, -1
  // for dash and -4 for dash-dot-dot. In each case the font colour equals the pen colour.
  for (const auto& C : Cases) {
    E.SetPropText(PropRGBStroke, QString::fromLatin1(C.Stroke));
    E.SetPropText(PropRGBFill, QString::fromLatin1(C.Fill));
    E.SetPropText(PropLType, QString::fromLatin1(C.LType));
    // One canvas serves all cases, and each case sets all three properties before SetupCanvas.
    E.SetupCanvas(Canvas);
    EXPECT_EQ(Canvas.Pen.Color, C.Pen) << C.Stroke;
    EXPECT_EQ(Canvas.Font.Color, C.Pen) << C.Stroke;
    EXPECT_EQ(Canvas.Brush.Style, C.Brush) << C.Fill;
    EXPECT_EQ(Canvas.Pen.Style, C.Style) << C.LType;
    EXPECT_EQ(Canvas.Pen.Width, C.Width) << C.LType;
  }
}

TEST(GraphDrawingTest, SelectionFrameDotsEveryOtherPixelInXorColour) {
  VariableTable Vars;
  TFakeOwner Owner;
  TRectGraph E(&Owner, &Vars);  // plain positions: movable
  QImage Image(60, 60, QImage::Format_RGB32);
  Image.fill(Qt::white);
  TCanvas Canvas(&Image);
  E.FrameRect = Rect(30, 30, 20, 20);  // reversed on purpose: normalised first
  E.Primary = true;
  // Dots fall on even offsets, so 14 and 16 are marked while 15 stays white, and the inside at
  // (20, 20) is left alone; a TColorRef keeps red in its low byte, hence 0x0000FF.
  E.PaintFrame(Canvas);
  // Cyan XOR white is red; the frame lies 6 pixels outside: 14..36.
  EXPECT_EQ(Canvas.GetPixel(14, 14), 0x0000FF);
  EXPECT_EQ(Canvas.GetPixel(15, 14), 0xFFFFFF);
  EXPECT_EQ(Canvas.GetPixel(16, 14), 0x0000FF);
  EXPECT_EQ(Canvas.GetPixel(36, 36), 0x0000FF);
  EXPECT_EQ(Canvas.GetPixel(14, 30), 0x0000FF);
  EXPECT_EQ(Canvas.GetPixel(20, 20), 0xFFFFFF);
  // The frame colour follows the state: cyan for the primary selection, green for another selected
  // element, grey when an expression makes the position unmovable.
  E.Primary = false;
  E.PaintFrame(Canvas);
  EXPECT_EQ(Canvas.GetPixel(14, 14), 0xFF00FF);  // green XOR white: magenta
  E.SetPropText(6, QStringLiteral("I1"));
  E.PaintFrame(Canvas);
  EXPECT_EQ(Canvas.GetPixel(14, 14), 0x7F7F7F);  // grey XOR white
}

// Halves to even, the limits, NaN and infinities: the same with and without a paint's rounding
// scope, and when the scope finds a rounding mode other than the default.
TEST(RoundToIntTest, TiesLimitsAndSpecialValuesInEveryRoundingMode) {
  constexpr int Max = std::numeric_limits<int>::max();
  constexpr int Min = std::numeric_limits<int>::min();
  const long double Inf = std::numeric_limits<long double>::infinity();
  // The largest long double below 0.5 must give 0, and so must its negative.
  const long double BelowHalf = std::nextafter(0.5L, 0.0L);
  const struct {
    long double Value;
    int Expected;
  } Cases[] = {
      {0.5L, 0},
      {1.5L, 2},
      {2.5L, 2},
      {-0.5L, 0},
      {-1.5L, -2},
      {-2.5L, -2},
      {BelowHalf, 0},
      {std::nextafter(0.5L, 1.0L), 1},
      {-BelowHalf, 0},
      {7.4999L, 7},
      {-7.5001L, -8},
      {2147483646.5L, 2147483646},
      {2147483647.4L, Max},
      {2147483647.5L, Max},
      {1e30L, Max},
      {-2147483647.5L, Min},
      {-2147483646.5L, -2147483646},
      {-2147483648.5L, Min},
      {-2147483649.0L, Min},
      {-1e30L, Min},
      {Inf, Max},
      {-Inf, Min},
      {std::numeric_limits<long double>::quiet_NaN(), 0},
      {-std::numeric_limits<long double>::quiet_NaN(), 0},
  };
  const struct {
    const char* Name;
    int Mode;
    bool Scope;
  } Modes[] = {
      {"no scope", FE_TONEAREST, false},           {"scope, to nearest", FE_TONEAREST, true},
      {"scope, upward", FE_UPWARD, true},          {"scope, downward", FE_DOWNWARD, true},
      {"scope, toward zero", FE_TOWARDZERO, true},
  };
  // Ties go to even (2.5 to 2, -2.5 to -2); values beyond int saturate, so 2147483647.5 and 1e30
  // give Max while -2147483648.5 gives Min; a NaN of either sign gives 0.
  for (const auto& M : Modes) {
    // The ASSERT ends the test if the mode cannot be set, instead of checking under the wrong
    // mode.
    ASSERT_EQ(std::fesetround(M.Mode), 0);
    {
      // The optional lets one loop body run with and without a scope; the scope is destroyed at
      // the closing brace, before the mode is reset.
      std::optional<TRoundingScope> Scope;
      if (M.Scope) Scope.emplace();
      for (const auto& C : Cases) EXPECT_EQ(RoundToInt(C.Value), C.Expected) << M.Name << ": " << double(C.Value);
    }
    // Back to the default, so the next mode starts clean and later tests do not run under a
    // changed mode; a failed EXPECT does not skip this line.
    std::fesetround(FE_TONEAREST);
  }
}

}  // namespace
}  // namespace zol

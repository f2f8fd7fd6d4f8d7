/*
 * Tests the property checkers. CheckIntegerProperty and CheckFloatProperty pass back the
 * upper-cased text through an out-parameter. On failure they throw ECheckError with a German
 * message headed by element row, element type and property name, and the exception also carries
 * both rows. CheckExpression checks a single field with a fixed message and an optional focus
 * callback. The helpers below turn each call into a TResult, so the tables can compare accepted
 * and rejected cases alike.
 */
#include <gtest/gtest.h>

#include "core/expr/expression.h"

namespace zol {
namespace {

// The heading line ends with "\n\r", in that order, before the detail text.
const QString Lf = QStringLiteral("\n\r");

struct TResult {
  bool Accepted = false;
  QString Stored;
  QString Message;
  // Both rows stay at -1 when the check succeeds; only a thrown ECheckError fills them.
  int ElementRow = -1;
  int PropertyRow = -1;
};

TResult CheckInteger(const QString& Text, bool AllowExpression) {
  TResult R;
  try {
    // The two numbers are property row 2 and element row 5, which reappear in the heading and in
    // the exception.
    CheckIntegerProperty(Text, QStringLiteral("RECT"), QStringLiteral("RGBFill"), R.Stored, AllowExpression, 2, 5);
    R.Accepted = true;
  } catch (const ECheckError& E) {
    R.Message = E.Message();
    R.ElementRow = E.ElementRow();
    R.PropertyRow = E.PropertyRow();
  }
  return R;
}

TResult CheckFloat(const QString& Text) {
  TResult R;
  try {
    // Property row 6 and element row 12, as the float heading shows.
    CheckFloatProperty(Text, QStringLiteral("TANK"), QStringLiteral("CInMax"), R.Stored, 6, 12);
    R.Accepted = true;
  } catch (const ECheckError& E) {
    R.Message = E.Message();
    R.ElementRow = E.ElementRow();
    R.PropertyRow = E.PropertyRow();
  }
  return R;
}

// Without AllowExpression only a 32-bit integer literal passes, so "2147483648" fails. With it,
// anything that compiles passes, even "1.5". Stored is upper-cased whether or not the text is
// accepted, while the message quotes the text as entered: "i1*2" is stored as "I1*2" but quoted as
// "i1*2".
TEST(CheckerTest, IntegerProperty) {
  const QString Head = QStringLiteral("Element-Zeile 5 (RECT), Eigenschaft RGBFill:") + Lf;
  const struct {
    const char* Text;
    bool AllowExpression;
    bool Accepted;
    const char* Stored;
    const char* Detail;  // after the heading when rejected
  } Cases[] = {
      {"16777215", false, true, "16777215", ""},
      {"-1", false, true, "-1", ""},
      {"1.5", false, false, "1.5", "Fehlerhafter Integer-Parameter (1.5)"},
      {"i1*2", false, false, "I1*2", "Fehlerhafter Integer-Parameter (i1*2)"},
      {"2147483648", false, false, "2147483648", "Fehlerhafter Integer-Parameter (2147483648)"},
      {"i1*2", true, true, "I1*2", ""},
      {"1.5", true, true, "1.5", ""},
      {"2147483648", true, true, "2147483648", ""},
      {"rgb(1)", true, false, "RGB(1)", "Ausdruck kann nicht interpretiert werden (rgb(1))"},
      {"2*-3", true, false, "2*-3", "Ausdruck kann nicht interpretiert werden (2*-3)"},
      {"", true, false, "", "Ausdruck kann nicht interpretiert werden ()"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TResult R = CheckInteger(QString::fromLatin1(C.Text), C.AllowExpression);
    EXPECT_EQ(R.Accepted, C.Accepted);
    EXPECT_EQ(R.Stored, QString::fromLatin1(C.Stored));
    if (!C.Accepted) {
      EXPECT_EQ(R.Message, Head + QString::fromLatin1(C.Detail));
      EXPECT_EQ(R.ElementRow, 5);
      EXPECT_EQ(R.PropertyRow, 2);
    }
  }
}

// A decimal comma passes unchanged and letters are upper-cased, so "1e3" is stored as "1E3".
TEST(CheckerTest, FloatProperty) {
  const QString Head = QStringLiteral("Element-Zeile 12 (TANK), Eigenschaft CInMax:") + Lf;
  TResult R = CheckFloat(QStringLiteral("2,5"));
  EXPECT_TRUE(R.Accepted);
  EXPECT_EQ(R.Stored, QStringLiteral("2,5"));
  R = CheckFloat(QStringLiteral("1e3"));
  EXPECT_TRUE(R.Accepted);
  EXPECT_EQ(R.Stored, QStringLiteral("1E3"));
  R = CheckFloat(QStringLiteral("sqrt(c3)/2"));
  EXPECT_TRUE(R.Accepted);
  EXPECT_EQ(R.Stored, QStringLiteral("SQRT(C3)/2"));
  R = CheckFloat(QStringLiteral("zwei"));
  EXPECT_FALSE(R.Accepted);
  EXPECT_EQ(R.Message, Head + QStringLiteral("Ausdruck kann nicht interpretiert werden (zwei)"));
  EXPECT_EQ(R.ElementRow, 12);
  EXPECT_EQ(R.PropertyRow, 6);
  // Valid but failing at evaluation is still accepted: only compiling decides.
  EXPECT_TRUE(CheckFloat(QStringLiteral("1/0")).Accepted);
  // German text in the cell comes back as entered (upper-casing touches ASCII only).
  R = CheckFloat(QStringLiteral("größe"));
  EXPECT_EQ(R.Stored, QStringLiteral("GRößE"));
  EXPECT_EQ(R.Message, Head + QStringLiteral("Ausdruck kann nicht interpretiert werden (größe)"));
}

// The position of the last failure is kept between calls. A failing check sets it, and a passing
// one resets both rows to 0.
TEST(CheckerTest, FailurePositionIsRememberedUntilTheNextCheck) {
  ClearCheckFailure();
  EXPECT_EQ(PendingCheckFailure().ElementRow, 0);
  CheckInteger(QStringLiteral("x"), true);
  EXPECT_EQ(PendingCheckFailure().ElementRow, 5);
  EXPECT_EQ(PendingCheckFailure().PropertyRow, 2);
  CheckFloat(QStringLiteral("y"));
  EXPECT_EQ(PendingCheckFailure().ElementRow, 12);
  CheckFloat(QStringLiteral("1"));
  EXPECT_EQ(PendingCheckFailure().ElementRow, 0);
  EXPECT_EQ(PendingCheckFailure().PropertyRow, 0);
}

// CheckExpression has no heading. On failure it calls the focus callback once and throws, yet it
// still stores the upper-cased text. The callback may be left out.
TEST(CheckerTest, SingleExpressionField) {
  int Focused = 0;
  const auto Focus = [&] { ++Focused; };
  QString Stored;
  EXPECT_NO_THROW(CheckExpression(QStringLiteral("0,5"), Stored, Focus));
  EXPECT_EQ(Stored, QStringLiteral("0,5"));
  EXPECT_NO_THROW(CheckExpression(QStringLiteral("step(i51-5)"), Stored, Focus));
  EXPECT_EQ(Stored, QStringLiteral("STEP(I51-5)"));
  EXPECT_EQ(Focused, 0);
  try {
    CheckExpression(QStringLiteral("i1+"), Stored, Focus);
    ADD_FAILURE() << "accepted";
  } catch (const ECheckError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Ausdruck kann nicht interpretiert werden!"));
  }
  EXPECT_EQ(Stored, QStringLiteral("I1+"));
  EXPECT_EQ(Focused, 1);
  EXPECT_THROW(CheckExpression(QStringLiteral("("), Stored), ECheckError);  // without a control
}

}  // namespace
}  // namespace zol

/*
 * Tests the expression language and its number helpers. Each case goes through paths that must
 * agree: TryToFloat for plain numbers, Compile then Evaluate, EvaluateProperty and the TExpression
 * handle. Texts that do not compile or that fail when evaluated give 0. Further tests pin the
 * limits of length, nesting and pending operators, and compare the combined program bit for bit
 * with the plain program and with the reference walk over the tokens. They also cover name lookup,
 * caller name lists, registered functions, the RANDOM recurrence, conversion to numbers and
 * half-even rounding.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>

#include "core/expr/expression.h"
#include "core/expr/exprinternal.h"
#include "reference.h"

namespace zol {
namespace {

// Pi to long double precision, so exact comparisons such as "PI" and "ASIN(1)" can use it.
constexpr long double Pi = 3.141592653589793238462643383279502884L;

// How a text fares: a plain number, a valid expression, one that does not compile, or one that
// compiles but fails when evaluated. The last two give 0.
enum EOutcome { Number, Valid, NoCompile, EvalError };

struct TCase {
  const char* Text;
  EOutcome Outcome;
  long double Expected;
  long double Tolerance;  // 0: exact
};

// The table every case below is evaluated over: I1 = 2, I2 = 3, C3 = 8, E200 = 7.
VariableTable Table() {
  // Constant1 + 2 is C3, the third constant, and 326 is E200.
  VariableTable T;
  T[1] = 2.0L;
  T[2] = 3.0L;
  T[VariableTable::Constant1 + 2] = 8.0L;
  T[326] = 7.0L;
  return T;
}

std::string Repeat(const std::string& Part, int Count) {
  std::string Result;
  for (int K = 0; K < Count; ++K) Result += Part;
  return Result;
}

// Checks one text five ways. TryToFloat must succeed only for Number. Compile must succeed for
// Valid and EvalError. Evaluate must report failure only for EvalError and then write 0.
// EvaluateProperty must give Expected, or 0 for the two failing kinds. The TExpression handle must
// give the same value as EvaluateProperty.
void CheckCase(const QString& Text, EOutcome Outcome, long double Expected, long double Tolerance) {
  SCOPED_TRACE(Text.left(80).toStdString());
  const VariableTable Variables = Table();
  long double Converted = 0.0L;
  EXPECT_EQ(TryToFloat(Text, Converted), Outcome == Number);
  TCompiledExpression Compiled;
  const bool Compiles = Compile(Text, Compiled);
  // For a plain number the result of Compile is not asserted: "3,5" converts, while "1,5+1" shows
  // the comma has no place in compiled text.
  if (Outcome != Number) {
    EXPECT_EQ(Compiles, Outcome == Valid || Outcome == EvalError);
  }
  if (Compiles) {
    // Starting from -1 lets the check below see that a failing Evaluate writes 0 rather than
    // leaving Result alone.
    long double Result = -1.0L;
    EXPECT_EQ(Evaluate(Compiled, Variables, false, Result), Outcome != EvalError);
    if (Outcome == EvalError) {
      EXPECT_EQ(Result, 0.0L);
    }
  }
  const long double Want = Outcome == NoCompile || Outcome == EvalError ? 0.0L : Expected;
  const long double Got = EvaluateProperty(Text, Variables);
  const long double Handle = TExpression(Text).Evaluate(Variables);
  if (Tolerance == 0.0L) {
    EXPECT_EQ(Got, Want);
  } else {
    EXPECT_LE(std::fabs(Got - Want), Tolerance) << static_cast<double>(Got);
  }
  // NaN never equals itself, so two NaN results count as agreeing.
  EXPECT_TRUE(Handle == Got || (std::isnan(Handle) && std::isnan(Got)));
}

// Numbers: a comma is a decimal point only in a text that is a whole number. Blanks between digits
// join them, so "2 3" is 23, and a literal beyond long double range such as 1E5000 does not
// compile. Signs: a leading minus before a literal belongs to the literal, so "-2^2" is (-2)^2 =
// 4, while "-i1^2" and "-(2)^2" are -4. A sign may stand only at the start or after "(", so "2*-3"
// does not compile. Powers chain to the left: 2^3^2 = 8^2 = 64.
TEST(ExpressionTest, LanguageCases) {
  // Division by zero, a negative base with a non-integer exponent, and LN or LOG of 0 or less are
  // evaluation errors, while 0^0 and 0^(-1) give 0. Results are bounded: 10^608 passes and 10^609
  // fails, and EXP passes at 1400 and fails at 1401. ROUND sends ties to the even neighbour (2.5
  // to 2, 3.5 to 4), and STEP(0) is 1.
  const TCase Cases[] = {
      // numbers and the comma
      {"3.5", Number, 3.5L, 0},
      {"3,5", Number, 3.5L, 0},
      {" -3.5 ", Number, -3.5L, 0},
      {".5", Number, 0.5L, 0},
      {"5.", Number, 5.0L, 0},
      {"1e3", Number, 1000.0L, 0},
      {"1,5+1", NoCompile, 0, 0},
      {"3 ,5", NoCompile, 0, 0},
      {"1 000", Valid, 1000.0L, 0},
      {"2 3", Valid, 23.0L, 0},
      {"1.2.3", NoCompile, 0, 0},
      {".", NoCompile, 0, 0},
      {"1E5000", NoCompile, 0, 0},
      {"(1E5000)", NoCompile, 0, 0},
      {"(1E-3)", Valid, 0.001L, 0},
      {"(2E+1)", Valid, 20.0L, 0},
      {"1E", NoCompile, 0, 0},
      {"2E1+E1", Valid, 20.0L, 0},
      // blanks and case
      {"i1 + 2", Valid, 4.0L, 0},
      {"i1+2", Valid, 4.0L, 0},
      {"sin(pi/2)", Valid, 1.0L, 1e-18L},
      {"SIN(PI/2)", Valid, 1.0L, 1e-18L},
      {"e200*c3", Valid, 56.0L, 0},
      // precedence, associativity, signs
      {"1+2*3", Valid, 7.0L, 0},
      {"(1+2)*3", Valid, 9.0L, 0},
      {"10-2*3+1", Valid, 5.0L, 0},
      {"8/4/2", Valid, 1.0L, 0},
      {"8-4-2", Valid, 2.0L, 0},
      {"2*3^2", Valid, 18.0L, 0},
      {"2^3^2", Valid, 64.0L, 0},
      {"-2^2", Valid, 4.0L, 0},
      {"-(2)^2", Valid, -4.0L, 0},
      {"-(2^2)", Valid, -4.0L, 0},
      {"-i1^2", Valid, -4.0L, 0},
      {"-i1*3+1", Valid, -5.0L, 0},
      {"(-2)^3", Valid, -8.0L, 0},
      {"2*(-3)", Valid, -6.0L, 0},
      {"2*-3", NoCompile, 0, 0},
      {"2+-3", NoCompile, 0, 0},
      {"2^-1", NoCompile, 0, 0},
      {"+3", Number, 3.0L, 0},
      {"(+3)", Valid, 3.0L, 0},
      {"(+i1)*2", Valid, 4.0L, 0},
      {"++3", NoCompile, 0, 0},
      {"+-3", NoCompile, 0, 0},
      {"--3", NoCompile, 0, 0},
      {"(-i1)", Valid, -2.0L, 0},
      {"-(-(-i1))", Valid, -2.0L, 0},
      {"*2", NoCompile, 0, 0},
      {"/2", NoCompile, 0, 0},
      {"^2", NoCompile, 0, 0},
      {"2*", NoCompile, 0, 0},
      {"-", NoCompile, 0, 0},
      {"", NoCompile, 0, 0},
      {"   ", NoCompile, 0, 0},
      // parentheses
      {"()", NoCompile, 0, 0},
      {"(", NoCompile, 0, 0},
      {")", NoCompile, 0, 0},
      {"1)", NoCompile, 0, 0},
      {"(1", NoCompile, 0, 0},
      {"1(2)", NoCompile, 0, 0},
      {"(1)(2)", NoCompile, 0, 0},
      {"((i1))", Valid, 2.0L, 0},
      // names
      {"X1", NoCompile, 0, 0},
      {"I55", NoCompile, 0, 0},
      {"E201", NoCompile, 0, 0},
      {"I01", NoCompile, 0, 0},
      {"ABCDE", NoCompile, 0, 0},
      {"I1000", NoCompile, 0, 0},
      {"CW+CH", Valid, 0.0L, 0},
      {"PI", Valid, Pi, 0},
      {"2*pi", Valid, 2 * Pi, 0},
      {"PI2", NoCompile, 0, 0},
      {"PIX", NoCompile, 0, 0},
      {"2PI", NoCompile, 0, 0},
      {"PI(1)", NoCompile, 0, 0},
      {"SIN", NoCompile, 0, 0},
      {"SIN2", NoCompile, 0, 0},
      {"SIN 2", NoCompile, 0, 0},
      {"SIN(2)(3)", NoCompile, 0, 0},
      {"SIN (0)", Valid, 0.0L, 0},
      {"sinh(0)+cosh(0)", Valid, 1.0L, 0},
      {"1,5", Number, 1.5L, 0},
      {"1;5", NoCompile, 0, 0},
      {"i1_2", NoCompile, 0, 0},
      // division and powers
      {"1/0", EvalError, 0, 0},
      {"1/(i1-2)", EvalError, 0, 0},
      {"0/0", EvalError, 0, 0},
      {"0^0", Valid, 0.0L, 0},
      {"0^(-1)", Valid, 0.0L, 0},
      {"(-8)^(1/3)", EvalError, 0, 0},
      {"8^(1/3)", Valid, 2.0L, 1e-18L},
      {"2^0.5", Valid, std::sqrt(2.0L), 1e-18L},
      {"(-2)^0.5", EvalError, 0, 0},
      {"2^10", Valid, 1024.0L, 0},
      {"3^40", Valid, 12157665459056928801.0L, 0},
      {"1.5^1030", Valid, std::pow(1.5L, 1030.0L), 0},
      {"2^7", Valid, 128.0L, 0},
      {"10^2", Valid, 100.0L, 0},
      {"2^(-2)", Valid, 0.25L, 0},
      {"(-2)^(-3)", Valid, -0.125L, 0},
      {"10^608", Valid, 1e608L, 1e590L},
      {"10^609", EvalError, 0, 0},
      {"(-10)^609", EvalError, 0, 0},
      {"0.1^(-609)", EvalError, 0, 0},
      {"0.1^(-608)", Valid, 1e608L, 1e592L},
      {"10^(-5000)", Valid, 0.0L, 0},
      {"1^1E30", Valid, 1.0L, 0},
      // functions at their boundaries
      {"EXP(1400)", Valid, std::exp(1400.0L), std::exp(1400.0L) * 1e-18L},
      {"EXP(1401)", EvalError, 0, 0},
      {"EXP(-1E6)", Valid, 0.0L, 0},
      {"LN(0)", EvalError, 0, 0},
      {"LN(-1)", EvalError, 0, 0},
      {"LN(1)", Valid, 0.0L, 0},
      {"LOG(100)", Valid, 2.0L, 1e-18L},
      {"LOG(0)", EvalError, 0, 0},
      {"ACOS(1)", EvalError, 0, 0},
      {"ACOS(-1)", EvalError, 0, 0},
      {"ACOS(0)", Valid, Pi / 2, 0},
      {"ACOS(0.5)", Valid, Pi / 3, 1e-18L},
      {"ACOS(-0.5)", Valid, 2 * Pi / 3, 1e-18L},
      {"ASIN(1)", Valid, Pi / 2, 0},
      {"ASIN(-1)", Valid, -Pi / 2, 0},
      {"ASIN(0.5)", Valid, Pi / 6, 1e-18L},
      {"ASIN(1.0000001)", EvalError, 0, 0},
      {"ATAN(1)", Valid, Pi / 4, 1e-18L},
      {"TAN(PI/4)", Valid, 1.0L, 1e-18L},
      {"TAN(1E19)", EvalError, 0, 0},
      {"TAN(PI/2)/1E19", Valid, -3.987L, 0.001L},  // cos of a long double never is exactly 0
      {"TAN(-1E19)", EvalError, 0, 0},
      {"SIN(1E19)", Valid, 0.0L, 0},
      {"COS(1E19)", Valid, 0.0L, 0},
      {"COS(0)", Valid, 1.0L, 0},
      {"SQR(1E2466)", Valid, 1e2466L * 1e2466L, 0},
      {"SQR(-1.1E2466)", EvalError, 0, 0},
      {"SQR(i2)", Valid, 9.0L, 0},
      {"SQRT(-1)", EvalError, 0, 0},
      {"SQRT(0)", Valid, 0.0L, 0},
      {"SQRT(i1*8)", Valid, 4.0L, 0},
      {"SINH(1400)", Valid, std::sinh(1400.0L), std::sinh(1400.0L) * 1e-17L},
      {"SINH(1401)", EvalError, 0, 0},
      {"COSH(-1401)", EvalError, 0, 0},
      {"TANH(-1401)", EvalError, 0, 0},
      {"TANH(1400)", Valid, 1.0L, 0},
      {"TANH(0.5)", Valid, std::tanh(0.5L), 1e-18L},
      {"ABS(-2.5)", Valid, 2.5L, 0},
      {"INT(-2.7)", Valid, -2.0L, 0},
      {"INT(2.7)", Valid, 2.0L, 0},
      {"FRAC(-2.7)", Valid, -2.7L + 2.0L, 0},
      {"SIGN(-3)", Valid, -1.0L, 0},
      {"SIGN(0)", Valid, 0.0L, 0},
      {"SIGN(1E-300)", Valid, 1.0L, 0},
      {"STEP(0)", Valid, 1.0L, 0},
      {"STEP(-1E-9)", Valid, 0.0L, 0},
      {"DEG(PI)", Valid, 180.0L, 1e-16L},
      {"RAD(180)", Valid, Pi, 1e-18L},
      {"ROUND(2.5)", Valid, 2.0L, 0},
      {"ROUND(3.5)", Valid, 4.0L, 0},
      {"ROUND(-2.5)", Valid, -2.0L, 0},
      {"ROUND(-2.6)", Valid, -3.0L, 0},
      {"ROUND(1E30)", Valid, 1e30L, 0},
      {"RANDOM(0)", Valid, 0.0L, 0},
      {"RANDOM(1E30)", EvalError, 0, 0},
      {"SIN(COS(TAN(0)))", Valid, std::sin(1.0L), 0},
  };
  // The variable table is built afresh for every case inside CheckCase.
  for (const TCase& C : Cases) CheckCase(QString::fromLatin1(C.Text), C.Outcome, C.Expected, C.Tolerance);
}

// Byte counts of the compiled form, traced from these cases. "1.5+1.5" takes 23 bytes, so a real
// takes 11 and an operator 1: 21 reals and 20 operators make 251 of the 255 bytes, and 22 reals
// make 263. A one-digit integer takes 2: 85 of them make 254, and 86 make 257. I1 takes 3: 64 of
// them make 255, and 65 make 259.
TEST(ExpressionTest, LimitsOfLengthDepthAndPendingOperators) {
  // The 255-character cut: "1", 254 blanks and "+2" is 257 characters, cut to "1" and blanks,
  // which gives 1. With 252 blanks all 255 characters remain and give 3. With 253 blanks the cut
  // leaves a trailing "*", which does not compile.
  const struct {
    std::string Text;
    EOutcome Outcome;
    long double Expected;
  } Cases[] = {
      // a literal of at most 40 characters
      {Repeat("1", 40), Number, 1111111111111111111111111111111111111111.0L},
      {"(" + Repeat("1", 40) + ")", Valid, 1111111111111111111111111111111111111111.0L},
      {"(" + Repeat("1", 41) + ")", NoCompile, 0},
      {"(0." + Repeat("0", 37) + "1)", Valid, 1e-38L},
      {"(0." + Repeat("0", 38) + "1)", NoCompile, 0},
      // the compiled form: 21 reals of 11 bytes fit in 255, 22 do not; one-digit integers take 2
      {"1.5" + Repeat("+1.5", 20), Valid, 31.5L},
      {"1.5" + Repeat("+1.5", 21), NoCompile, 0},
      {"1" + Repeat("+1", 84), Valid, 85.0L},
      {"1" + Repeat("+1", 85), NoCompile, 0},
      {"I1" + Repeat("+I1", 63), Valid, 128.0L},
      {"I1" + Repeat("+I1", 64), NoCompile, 0},
      // the text is cut at 255 characters before compiling
      {"1" + Repeat(" ", 254) + "+2", Valid, 1.0L},
      {"1" + Repeat(" ", 252) + "+2", Valid, 3.0L},
      {"1" + Repeat(" ", 253) + "*2", NoCompile, 0},
      // parentheses need no pending operator
      {Repeat("(", 126) + "1" + Repeat(")", 126), Valid, 1.0L},
      {Repeat("(", 1000) + "1" + Repeat(")", 1000), NoCompile, 0},
      // twenty pending operators are allowed, the 21st is an evaluation error
      {"1" + Repeat("+(1", 19) + Repeat(")", 19), Valid, 20.0L},
      {"1" + Repeat("+(1", 20) + Repeat(")", 20), Valid, 21.0L},
      {"1" + Repeat("+(1", 21) + Repeat(")", 21), EvalError, 0},
      {Repeat("ABS(", 20) + "-5" + Repeat(")", 20), Valid, 5.0L},
      {Repeat("ABS(", 21) + "-5" + Repeat(")", 21), EvalError, 0},
      {Repeat("-(", 20) + "1" + Repeat(")", 20), Valid, 1.0L},
      {Repeat("-(", 21) + "1" + Repeat(")", 21), EvalError, 0},
      // left associativity keeps only one operator pending however long the chain
      {"1" + Repeat("-1", 60), Valid, -59.0L},
      {"2" + Repeat("^1", 60), Valid, 2.0L},
  };
  // Nesting alone is limited only at compile time: 126 parentheses pass while 1000 do not compile.
  // The limit of 20 pending operators shows only when evaluating.
  for (const auto& C : Cases) CheckCase(QString::fromStdString(C.Text), C.Outcome, C.Expected, 0.0L);
}

// Each bound is tried at its exact value and at the next representable value above it. I1^1 with
// I1 = e^1400 passes and one step higher gives 0. SQR passes at the square root of LDBL_MAX and
// fails one step above.
TEST(ExpressionTest, BoundsAreTheComputedOnes) {
  // The evaluator keeps e^1400 and the square root of the largest value as literals.
  const VariableTable Variables;
  const long double E1400 = std::exp(1400.0L);
  EXPECT_EQ(EvaluateProperty(QStringLiteral("EXP(1400)"), Variables), E1400);
  VariableTable V;
  V[1] = E1400;
  EXPECT_EQ(EvaluateProperty(QStringLiteral("I1^1"), V), E1400);
  V[1] = std::nextafter(E1400, INFINITY);
  EXPECT_EQ(EvaluateProperty(QStringLiteral("I1^1"), V), 0.0L);  // just above: error
  V[1] = std::sqrt(LDBL_MAX);
  EXPECT_EQ(EvaluateProperty(QStringLiteral("SQR(I1)"), V), V[1] * V[1]);
  V[1] = std::nextafter(V[1], INFINITY);
  EXPECT_EQ(EvaluateProperty(QStringLiteral("SQR(I1)"), V), 0.0L);
}

// signbit tells the zeros apart: the integer literal -0 gives +0 and the real -0.0 gives a
// negative zero. The most negative 32-bit integer, folded with its sign, stays exact.
TEST(ExpressionTest, FoldedSignKeepsTheLiteralKind) {
  const VariableTable Variables;
  EXPECT_FALSE(std::signbit(EvaluateProperty(QStringLiteral("(-0)"), Variables)));
  EXPECT_TRUE(std::signbit(EvaluateProperty(QStringLiteral("(-0.0)"), Variables)));
  EXPECT_EQ(EvaluateProperty(QStringLiteral("(-2147483648)+0"), Variables), -2147483648.0L);
}

// For each Latin-1 character C, "I1" C "2" compiles only when C is an operator or a blank. Alone
// or as 300 copies, C evaluates to its digit value or 0. 300 digits exceed the 40-character
// literal limit, yet EvaluateProperty still gives what ToFloat makes of them, so a text that is a
// plain number is evaluated by conversion.
TEST(ExpressionTest, EveryCharacterIsSafeAndOnlyTheLanguageCompiles) {
  const VariableTable Variables = Table();
  for (int Code = 0; Code <= 255; ++Code) {
    const QChar C(static_cast<char16_t>(Code));
    const bool Operator = C == u'+' || C == u'-' || C == u'*' || C == u'/' || C == u'^';
    const bool Digit = C >= u'0' && C <= u'9';
    const QString Text = QStringLiteral("I1") + C + QStringLiteral("2");
    TCompiledExpression Compiled;
    // A digit makes the name I1d2, which is no variable.
    EXPECT_EQ(Compile(Text, Compiled), Operator || C == u' ') << Code;
    // Alone, repeated beyond the limit, as an argument: a digit is a number, anything else 0.
    const long double D = Digit ? Code - '0' : 0.0L;
    EXPECT_EQ(EvaluateProperty(QString(C), Variables), D) << Code;
    EXPECT_EQ(EvaluateProperty(QString(300, C), Variables), Digit ? ToFloat(QString(300, C)) : 0.0L) << Code;
    // SIN of a non-digit does not compile and gives 0, which equals sin(0), so one expectation
    // covers both kinds.
    EXPECT_EQ(EvaluateProperty(QStringLiteral("SIN(") + C + u')', Variables), std::sin(D)) << Code;
  }
  // Characters beyond Latin-1 are invalid too.
  EXPECT_EQ(EvaluateProperty(QStringLiteral("I1+\u20ac"), Variables), 0.0L);
}

// Every index from 1 to Count has a name that reads back its own entry, in either case, and
// VariableIndex maps the name back to the index. The values K * 1.5 + 0.25 differ for each K, so a
// name that read a neighbour's entry would fail.
TEST(ExpressionTest, EachNameReadsItsOwnEntry) {
  VariableTable Variables;
  for (int K = 1; K <= VariableTable::Count; ++K) Variables[K] = K * 1.5L + 0.25L;
  for (int K = 1; K <= VariableTable::Count; ++K) {
    const QString Name = VariableName(K);
    EXPECT_EQ(EvaluateProperty(Name, Variables), K * 1.5L + 0.25L) << Name.toStdString();
    EXPECT_EQ(EvaluateProperty(Name.toLower() + QStringLiteral("*2"), Variables), (K * 1.5L + 0.25L) * 2) << K;
    EXPECT_EQ(VariableIndex(Name), K);
  }
}

// Tries every name of one to four characters that starts with a letter and goes on with letters or
// digits: 26, 936, 33696 and 1213056 names in turn. VariableIndex must be nonzero exactly for the
// listed names and map back to them. Found reaching Count shows that every listed name has that
// shape.
TEST(ExpressionTest, NameLookupMatchesTheNameListForEveryShortName) {
  QSet<QString> Known;
  for (int K = 1; K <= VariableTable::Count; ++K) Known.insert(VariableName(K));
  const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  int Found = 0;
  QString Name;
  for (int Length = 1; Length <= 4; ++Length) {
    std::vector<int> Digits(static_cast<std::size_t>(Length), 0);
    while (true) {
      Name.resize(Length);
      for (int K = 0; K < Length; ++K) Name[K] = QChar(Alphabet[Digits[static_cast<std::size_t>(K)]]);
      const int Index = VariableIndex(Name);
      ASSERT_EQ(Index != 0, Known.contains(Name)) << Name.toStdString();
      if (Index != 0) {
        ++Found;
        ASSERT_EQ(VariableName(Index), Name);
      }
      // Odometer step: increment the last position, and on overflow reset it and carry into the
      // one before. Position 0 holds letters only and wraps at 26; the others wrap at 36. A carry
      // out of position 0 means every name of this length was tried.
      int K = Length - 1;
      while (K >= 0 && ++Digits[static_cast<std::size_t>(K)] == (K == 0 ? 26 : 36))
        Digits[static_cast<std::size_t>(K--)] = 0;
      if (K < 0) break;
    }
  }
  EXPECT_EQ(Found, VariableTable::Count);
}

// The extra arguments of Compile here are the byte limit, how many names of the list are used, and
// the longest name length. Names match regardless of case. Only the first two names count, so
// "LEVEL" fails, and "SPEED" is longer than 4. With a list the built-in I1 is not known. Two reals
// and one operator need 23 bytes, so a limit of 20 fails.
TEST(ExpressionTest, CallerNameListsAreHonoured) {
  const QStringList Names = {QStringLiteral("Speed"), QStringLiteral("x"), QStringLiteral("Level")};
  VariableTable Variables;
  Variables[1] = 4.0L;
  Variables[2] = 5.0L;
  Variables[3] = 6.0L;
  TCompiledExpression Compiled;
  long double Result = 0.0L;
  ASSERT_TRUE(Compile(QStringLiteral("speed*X"), Compiled, 255, 2, 5, Names));
  EXPECT_TRUE(Evaluate(Compiled, Variables, true, Result));
  EXPECT_EQ(Result, 20.0L);
  EXPECT_FALSE(Compile(QStringLiteral("LEVEL"), Compiled, 255, 2, 5, Names));  // beyond NameCount
  EXPECT_FALSE(Compile(QStringLiteral("SPEED"), Compiled, 255, 3, 4, Names));  // longer than NameLength
  EXPECT_FALSE(Compile(QStringLiteral("I1"), Compiled, 255, 3, 5, Names));
  EXPECT_FALSE(Compile(QStringLiteral("1.5+1.5"), Compiled, 20, 3, 5, Names));  // 23 bytes
  EXPECT_TRUE(Compile(QStringLiteral("1.5+1.5"), Compiled, 23, 3, 5, Names));
  // A list longer than the table never reaches outside it.
  QStringList Many;
  for (int K = 0; K < 400; ++K) Many << QStringLiteral("V%1").arg(K + 1);
  // With 400 names, V327 is refused and V326 compiles, so no name binds past index 326.
  EXPECT_FALSE(Compile(QStringLiteral("V327"), Compiled, 255, 400, 4, Many));
  EXPECT_TRUE(Compile(QStringLiteral("V326"), Compiled, 255, 400, 4, Many));
}

// The 80 bits of a value: sign, exponent and significand, so that -0 differs from 0 and one NaN
// from another.
std::array<unsigned char, 10> Bits(long double V) {
  // Only the first 10 bytes are copied, so any padding bytes of long double are left out and
  // cannot make equal values compare unequal.
  std::array<unsigned char, 10> B{};
  std::memcpy(B.data(), &V, B.size());
  return B;
}

// The program (constants folded, instructions combined) must give exactly the bits of the plain
// program with one instruction per operand and operator, and of the operator-precedence walk over
// the token form, error for error, including the state of RANDOM's seed afterwards.
void ExpectSameAsReference(const QString& Text, const VariableTable& Variables) {
  // Only texts that tokenize are compared; the others have no program to run.
  std::vector<expr::TToken> Tokens;
  if (expr::Tokenize(Text, expr::TNameList{}, MaxExpressionLength, Tokens) != ExprOk) return;
  expr::TExprProgram Program, Plain;
  expr::Translate(Tokens, Program);
  // Plain holds one instruction per operand and operator, Program the combined instructions, and
  // both come from the same tokens.
  expr::Translate(Tokens, Plain, /*Combine=*/false);
  // Each path starts from the same seed, so RANDOM draws the same numbers in all three, and each
  // must leave the seed where the combined program left it.
  const std::uint32_t Seed = expr::RandomSeed();
  long double Fast = 0.0L;
  const int FastError = expr::Run(Program, Variables.Data(), Fast);
  const std::uint32_t FastSeed = expr::RandomSeed();
  expr::RandomSeed() = Seed;
  long double Straight = 0.0L;
  const int StraightError = expr::Run(Plain, Variables.Data(), Straight);
  ASSERT_EQ(expr::RandomSeed(), FastSeed) << Text.toStdString();
  expr::RandomSeed() = Seed;
  long double Slow = 0.0L;
  const int SlowError = expr::ReferenceEvaluate(Tokens, Variables.Data(), Slow);
  ASSERT_EQ(expr::RandomSeed(), FastSeed) << Text.toStdString();
  ASSERT_EQ(FastError, SlowError) << Text.toStdString();
  ASSERT_EQ(StraightError, SlowError) << Text.toStdString();
  ASSERT_EQ(Bits(Fast), Bits(Slow)) << Text.toStdString() << " = " << static_cast<double>(Fast) << ", walk "
                                    << static_cast<double>(Slow);
  ASSERT_EQ(Bits(Straight), Bits(Slow)) << Text.toStdString();
  // The handle has its own quick paths (a plain number is converted, not compiled).
  expr::RandomSeed() = Seed;
  const TExpression Handle(Text);
  long double Number = 0.0L;
  // A text that converts as a number gives that number. Otherwise the reference result is expected
  // when it succeeded, and 0 when it did not.
  const long double Expected = TryToFloat(Text, Number) ? Number : SlowError == ExprOk ? Slow : 0.0L;
  ASSERT_EQ(Bits(Handle.Evaluate(Variables)), Bits(Expected)) << Text.toStdString();
  ASSERT_EQ(expr::RandomSeed(), FastSeed) << Text.toStdString();
}

// Values of I1, I2, I3, O1, O2, O3, C3, E200 to evaluate over: ordinary, halves (ties of
// ROUND), equal pairs (STEP of a difference of 0), NaN of both signs, infinities, the largest and
// the smallest values, zeros of both signs.
std::vector<std::array<long double, 8>> SignalSets() {
  // 1E4000 and 1E-4000 lie within the long double range, and LDBL_TRUE_MIN is the smallest
  // subnormal, so operations on these sets reach overflow and underflow.
  const long double Inf = INFINITY, NaN = std::nanl(""), MinusNaN = -std::nanl(""), Max = LDBL_MAX,
                    Tiny = LDBL_TRUE_MIN;
  return {{0.75L, 1.5L, 0.0L, 1.0L, 3.0L, 0.3L, 2.0L, 7.0L},
          {2.5L, -1.5L, 0.5L, 3.5L, 3.5L, -0.5L, 2.5L, 1E-4000L},
          {NaN, 1.0L, -0.0L, MinusNaN, 2.0L, NaN, 0.0L, -7.0L},
          {Inf, -Inf, 1E4000L, -1E4000L, Inf, Max, -Max, 2.0L},
          {Tiny, -Tiny, LDBL_MIN, 1E-300L, -0.0L, 0.0L, Tiny, 1E2466L},
          {-2.0L, 1024.0L, -3.0L, 0.1L, 0.1L, 1.0L - LDBL_EPSILON, 1400.0L, -1400.0L}};
}

VariableTable TableOf(const std::array<long double, 8>& Set) {
  VariableTable V;
  // Every entry first gets a value of its own, so names other than the eight below still read
  // distinct numbers. For example, K = 9 gives 2 - 2.5 + 0.09 = -0.41.
  for (int K = 1; K <= VariableTable::Count; ++K) V[K] = (K % 7) - 2.5L + K / 100.0L;
  // I1, I2, I3, O1, O2, O3, C3 and E200, in the order of each set.
  const int Indices[] = {1,
                         2,
                         3,
                         VariableTable::Output1,
                         VariableTable::Output1 + 1,
                         VariableTable::Output1 + 2,
                         VariableTable::Constant1 + 2,
                         326};
  for (int K = 0; K < 8; ++K) V[Indices[K]] = Set[K];
  return V;
}

// Six signal sets, each run over the fixed shapes and then 5000 random texts. ASSERT inside the
// helper only leaves the helper, so HasFatalFailure stops the loops at the first mismatch.
TEST(ExpressionTest, CombinedProgramsGiveTheBitsOfThePlainEvaluation) {
  // The shapes of the example panels and of the combinations, with constants around them.
  const char* Shapes[] = {"I1*2+3",
                          "50+40*SIN(I1/7)",
                          "O1*STEP(O2-I2)",
                          "65280*STEP(O3-0.5)+4210752*(1-STEP(O3-0.5))",
                          "1+2*I1+3*I1^2+4*I1^3+5*I1^4+6*I1^5+7*I1^6+8*I1^7+9*I1^8+10*I1^9",
                          "100*(1-EXP(-I1/10))",
                          "40+FRAC(I1/120+0.5)*200",
                          "SIGN(SIN(I1/12))*15+50",
                          "100-I1*I1/200",
                          "0.8*O1*STEP(O2-I2)+2*O3*STEP(99-I2)",
                          "10*(5+5*SIN(I1*0.8))",
                          "2*3+I1",
                          "SIN(PI/4)*I1",
                          "(2+3)*(4-1)/I1",
                          "1/0+I1",
                          "I1+1/0",
                          "0^(-1)*I1",
                          "(-8)^(1/3)+I1",
                          "2^3^2*I1",
                          "-(2)^2*I1",
                          "-2^2*I1",
                          "I1^2.5",
                          "2^I1",
                          "3-I1",
                          "3/I1",
                          "I1-3",
                          "I1/0",
                          "EXP(1401)+I1",
                          "LN(0)*I1",
                          "STEP(I1-I2)",
                          "STEP(I1-0.5)",
                          "STEP(I1)",
                          "ROUND(I1)+RANDOM(10)*0",
                          "I1*I2+C3*E200",
                          "I2+I1*2+3",
                          "I1*(2+3)",
                          "(I1*2)+(3*I2)-(4/I3)",
                          "I1^(-3)+I2^1024+I3^0",
                          "-I1*2+3",
                          "2*I1^2",
                          "I1+2*I2^3",
                          "SQR(1E2467)+I1",
                          "TAN(PI/2)*I1",
                          "ACOS(1)+I1",
                          "ASIN(1)*I1"};
  // Random expressions from a small grammar that also produces invalid ones.
  const char* Atoms[] = {"I1", "I2",  "I3", "E200", "C3",  "O1",  "O2",   "O3", "2",    "0",
                         "-3", "1.5", "PI", "10",   "0.5", "1E3", "-2.5", "3",  "0.25", "1E-4000"};
  const char* Functions[] = {"SIN(",  "COS(",  "TAN(",  "LN(",   "LOG(",  "EXP(",   "SQR(",   "SQRT(",
                             "ASIN(", "ACOS(", "ATAN(", "SINH(", "COSH(", "TANH(",  "ABS(",   "INT(",
                             "FRAC(", "SIGN(", "STEP(", "DEG(",  "RAD(",  "ROUND(", "RANDOM("};
  const char* Operators[] = {"+", "-", "*", "/", "^"};
  constexpr int AtomCount = sizeof Atoms / sizeof Atoms[0];
  // A fixed seed makes the random texts the same on every run, so a failure can be repeated.
  std::mt19937 Random(12345);
  auto Pick = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
  std::function<std::string(int)> Generate = [&](int Depth) -> std::string {
    std::string Text;
    // One to four terms, or one to two beyond depth 3. Beyond depth 5 only atoms are picked, which
    // ends the recursion.
    const int Terms = 1 + Pick(Depth > 3 ? 2 : 4);
    for (int K = 0; K < Terms; ++K) {
      if (K > 0) Text += Operators[Pick(5)];
      // Kinds 0 to 2 pick an atom, 3 a parenthesized subexpression negated one time in three, and
      // 4 and 5 a function call.
      const int Kind = Depth > 5 ? 0 : Pick(6);
      if (Kind <= 2) {
        Text += Atoms[Pick(AtomCount)];
      } else if (Kind == 3) {
        Text += "(" + std::string(Pick(3) == 0 ? "-" : "") + Generate(Depth + 1) + ")";
      } else {
        Text += std::string(Functions[Pick(23)]) + Generate(Depth + 1) + ")";
      }
    }
    return Text;
  };
  int Compiled = 0;
  for (const auto& Set : SignalSets()) {
    const VariableTable Variables = TableOf(Set);
    for (const char* Shape : Shapes) {
      ExpectSameAsReference(QString::fromLatin1(Shape), Variables);
      if (HasFatalFailure()) return;
    }
    for (int K = 0; K < 5000; ++K) {
      // One text in four starts with a minus.
      std::string Text = (Pick(4) == 0 ? "-" : "") + Generate(0);
      std::vector<expr::TToken> Tokens;
      if (expr::Tokenize(QString::fromStdString(Text), expr::TNameList{}, MaxExpressionLength, Tokens) == ExprOk)
        ++Compiled;
      ExpectSameAsReference(QString::fromStdString(Text), Variables);
      if (HasFatalFailure()) return;
    }
  }
  // At least 3000 of the 30000 random texts must tokenize, so the comparison does not run mostly
  // over texts the helper skips.
  EXPECT_GT(Compiled, 3000);
}

// SetText replaces the compiled form. "2,5" becomes a number. "1/(i1-5)" with I1 = 5 divides by
// zero, so TryEvaluate fails and writes 0. "2*-3" is invalid and evaluates to 0 while Text still
// returns it. A copied handle evaluates like the original, and a default one gives 0.
TEST(ExpressionTest, HandlesCompileOnceAndFollowTheirText) {
  VariableTable Variables = Table();
  TExpression E(QStringLiteral("i1*10"));
  EXPECT_FALSE(E.IsNumber());
  EXPECT_TRUE(E.IsValid());
  EXPECT_EQ(E.Evaluate(Variables), 20.0L);
  Variables[1] = 5.0L;
  EXPECT_EQ(E.Evaluate(Variables), 50.0L);
  E.SetText(QStringLiteral("2,5"));
  EXPECT_TRUE(E.IsNumber());
  EXPECT_EQ(E.Evaluate(Variables), 2.5L);
  E.SetText(QStringLiteral("1/(i1-5)"));
  long double Result = -1.0L;
  EXPECT_FALSE(E.TryEvaluate(Variables, Result));
  EXPECT_EQ(Result, 0.0L);
  E.SetText(QStringLiteral("2*-3"));
  EXPECT_FALSE(E.IsValid());
  EXPECT_EQ(E.Evaluate(Variables), 0.0L);
  EXPECT_EQ(E.Text(), QStringLiteral("2*-3"));
  const TExpression Copy = TExpression(QStringLiteral("c3+1"));
  TExpression Other = Copy;
  EXPECT_EQ(Other.Evaluate(Variables), 9.0L);
  EXPECT_EQ(TExpression().Evaluate(Variables), 0.0L);
}

// 5000 distinct texts, walked twice, so cached entries must be dropped and compiled again. Every
// value must still be 2K + 1 with I1 = 2.
TEST(ExpressionTest, PropertyCacheStaysCorrectBeyondItsBound) {
  VariableTable Variables = Table();
  for (int Round = 0; Round < 2; ++Round) {
    for (int K = 0; K < 5000; ++K) {
      const QString Text = QStringLiteral("i1*%1+1").arg(K);
      ASSERT_EQ(EvaluateProperty(Text, Variables), 2.0L * K + 1.0L) << K;
    }
  }
}

long double Twice(long double X) { return 2.0L * X; }
// Throws for negative input, so a registered function that throws makes the expression give 0.
long double Reject(long double X) {
  if (X < 0.0L) throw std::domain_error("negative");
  return X;
}

// Registration ignores case and reaches handles compiled earlier: "twice(i1)+1" gives 0 before and
// 2 * 2 + 1 = 5 after. The name of 100 Q's is reached by a call with 80 Q's, while a call with all
// 100 gives 0.
TEST(ExpressionTest, RegisteredFunctions) {
  const VariableTable Variables = Table();
  TExpression Later(QStringLiteral("twice(i1)+1"));
  EXPECT_EQ(Later.Evaluate(Variables), 0.0L);  // not known yet
  EXPECT_EQ(EvaluateProperty(QStringLiteral("TWICE(3)"), Variables), 0.0L);
  RegisterFunction(QStringLiteral("Twice"), Twice);
  RegisterFunction(QStringLiteral("checked"), Reject);
  RegisterFunction(QString(100, u'Q'), Twice);
  EXPECT_EQ(Later.Evaluate(Variables), 5.0L);
  EXPECT_EQ(EvaluateProperty(QStringLiteral("TWICE(3)"), Variables), 6.0L);
  EXPECT_EQ(EvaluateProperty(QStringLiteral("CHECKED(3)"), Variables), 3.0L);
  EXPECT_EQ(EvaluateProperty(QStringLiteral("CHECKED(-3)"), Variables), 0.0L);  // the function threw
  EXPECT_EQ(EvaluateProperty(QString(80, u'Q') + QStringLiteral("(4)"), Variables), 8.0L);
  EXPECT_EQ(EvaluateProperty(QString(100, u'Q') + QStringLiteral("(4)"), Variables), 0.0L);
  // Built-in names keep their meaning.
  RegisterFunction(QStringLiteral("SIN"), Twice);
  EXPECT_EQ(EvaluateProperty(QStringLiteral("SIN(0)"), Variables), 0.0L);
}

// A handle keeps following registrations that change what its text means: "I" as a function
// makes "I1" a call without its parenthesis, and a new STEP replaces the library's.
int HandlesAfterRegistrations() {
  VariableTable V;
  V[1] = V[VariableTable::Output1] = 2.0L;
  const TExpression Affine(QStringLiteral("I1*2+3")), Step(QStringLiteral("STEP(O1-3)"));
  // I1 and O1 are both 2, so before any registration I1*2+3 = 7 and STEP(2-3) = 0.
  if (Affine.Evaluate(V) != 7.0L || Step.Evaluate(V) != 0.0L) return 1;
  RegisterFunction(QStringLiteral("I"), Twice);
  RegisterFunction(QStringLiteral("STEP"), Twice);
  // The registered "I" makes "I1" no longer a variable, so the handle becomes invalid and gives 0.
  if (Affine.Evaluate(V) != 0.0L || Affine.IsValid()) return 2;
  // The registered STEP is Twice: Twice(2 - 3) = -2.
  if (Step.Evaluate(V) != -2.0L) return 3;
  // Written as a call, Twice(1)*2+3 = 7.
  return TExpression(QStringLiteral("I(1)*2+3")).Evaluate(V) == 7.0L ? 0 : 4;
}

TEST(ExpressionDeathTest, HandlesFollowLaterRegistrations) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(HandlesAfterRegistrations()), testing::ExitedWithCode(0), "");
}

// The expected value is worked from the current seed before each call. The seed times 134775813
// plus 1 wraps modulo 2^32 in uint32_t, and with n = 1000 the result is the top 32 bits of 1000 *
// seed. The seed after the call must equal the one computed.
TEST(ExpressionTest, RandomFollowsItsRecurrence) {
  const VariableTable Variables = Table();
  TExpression Random(QStringLiteral("RANDOM(i1*500)"));  // n = 1000
  for (int K = 0; K < 100; ++K) {
    std::uint32_t Seed = expr::RandomSeed() * 134775813u + 1u;
    const long double Expected = static_cast<long double>((1000ull * Seed) >> 32);
    ASSERT_EQ(Random.Evaluate(Variables), Expected);
    ASSERT_EQ(expr::RandomSeed(), Seed);
  }
}

// The child of the death test starts from a fresh process image, so the seed is where the
// library starts it; the values were worked out by hand from
// seed := seed * 134775813 + 1 (mod 2^32), r := n * seed div 2^32.
int RandomSequenceAfterLoad() {
  const VariableTable Variables;
  // Each call advances the shared seed, so the RANDOM(1000) and RANDOM(-1) checks below continue
  // the same sequence after these eight draws.
  const long double Expected[] = {0, 0, 8, 2, 2, 6, 3, 1};
  for (long double E : Expected) {
    if (EvaluateProperty(QStringLiteral("RANDOM(10)"), Variables) != E) return 1;
  }
  if (EvaluateProperty(QStringLiteral("RANDOM(1000)"), Variables) != 372) return 2;
  if (EvaluateProperty(QStringLiteral("RANDOM(-1)"), Variables) != 1828254909) return 3;
  return 0;
}

TEST(ExpressionDeathTest, RandomSequenceAfterLoad) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(RandomSequenceAfterLoad()), testing::ExitedWithCode(0), "");
}

// Blanks around a number are allowed but a tab is not, and a comma works as the decimal point
// once. Values beyond the long double range are rejected, while 1e-5000 underflows to 0 and is
// accepted. ToFloat throws EConvertError exactly where TryToFloat fails.
TEST(NumberTest, ToFloat) {
  const struct {
    const char* Text;
    bool Valid;
    long double Value;
  } Cases[] = {
      {"0", true, 0},       {"-12.75", true, -12.75L}, {"+4", true, 4},    {"1e-3", true, 0.001L}, {"1E+3", true, 1000},
      {"  7  ", true, 7},   {"7,25", true, 7.25L},     {",5", true, 0.5L}, {"1,5,5", false, 0},    {"1.5,5", false, 0},
      {"", false, 0},       {" ", false, 0},           {"-", false, 0},    {".", false, 0},        {"1e", false, 0},
      {"e3", false, 0},     {"inf", false, 0},         {"nan", false, 0},  {"0x10", false, 0},     {"1 2", false, 0},
      {"1e5000", false, 0}, {"1e-5000", true, 0},      {"\t1", false, 0},  {"I1", false, 0},
  };
  for (const auto& C : Cases) {
    const QString Text = QString::fromLatin1(C.Text);
    long double Value = -1.0L;
    EXPECT_EQ(TryToFloat(Text, Value), C.Valid) << C.Text;
    if (C.Valid) {
      EXPECT_EQ(ToFloat(Text), C.Value) << C.Text;
    } else {
      EXPECT_THROW(ToFloat(Text), EConvertError) << C.Text;
    }
  }
}

// TryToInt accepts a leading blank but not a trailing one, and the full 32-bit range but nothing
// beyond it.
TEST(NumberTest, IntegersAndRounding) {
  const struct {
    const char* Text;
    bool Valid;
    std::int32_t Value;
  } Cases[] = {{"-1", true, -1},
               {"+12", true, 12},
               {" 3", true, 3},
               {"3 ", false, 0},
               {"2147483647", true, 2147483647},
               {"-2147483648", true, -2147483647 - 1},
               {"2147483648", false, 0},
               {"99999999999999999999", false, 0},
               {"1.0", false, 0},
               {"", false, 0},
               {"-", false, 0},
               {"0x1F", false, 0}};
  for (const auto& C : Cases) {
    std::int32_t Value = 0;
    EXPECT_EQ(TryToInt(QString::fromLatin1(C.Text), Value), C.Valid) << C.Text;
    if (C.Valid) {
      EXPECT_EQ(Value, C.Value) << C.Text;
    }
  }
  // Ties round to the even neighbour: 2.5 to 2 and -1.5 to -2. 4503599627370496.5 is 2^52 plus a
  // half, held exactly by long double, and rounds down to the even 2^52.
  const long double Rounding[][2] = {{0.5L, 0},    {1.5L, 2},      {2.5L, 2},
                                     {-0.5L, 0},   {-1.5L, -2},    {2.49L, 2},
                                     {-2.51L, -3}, {1e30L, 1e30L}, {4503599627370496.5L, 4503599627370496.0L}};
  for (const auto& R : Rounding) EXPECT_EQ(RoundHalfEven(R[0]), R[1]) << static_cast<double>(R[0]);
  std::int64_t I = 0;
  EXPECT_TRUE(TryRoundToInt64(-2.5L, I));
  EXPECT_EQ(I, -2);
  // 2^63 is one past the largest int64, so it is refused, like NaN and infinity.
  EXPECT_FALSE(TryRoundToInt64(9223372036854775808.0L, I));
  EXPECT_FALSE(TryRoundToInt64(NAN, I));
  EXPECT_FALSE(TryRoundToInt64(INFINITY, I));
  EXPECT_TRUE(std::isnan(RoundHalfEven(NAN)));
}

}  // namespace
}  // namespace zol

#pragma once

// The expression language: number conversion, compiling and evaluating arithmetic over a
// block's signal table, property values and the validating checkers of the property grids.
// QtCore only. Everything here runs on the one user-interface thread, except that the
// EvaluateProperty cache is per thread.

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/signals/variabletable.h"

namespace zol {

// A one-argument function of the language. A registered function signals an invalid argument
// by throwing (any exception); the evaluation then fails and gives 0.
using TExprFunction = long double (*)(long double);

// Thrown by ToFloat when the text is not a number.
class EConvertError : public std::exception {
 public:
  explicit EConvertError(QString Text) : Text(std::move(Text)) {}
  const char* what() const noexcept override { return "not a number"; }
  const QString& Input() const { return Text; }

 private:
  QString Text;
};

// Thrown by the checkers. Message is the complete German text the caller shows; the rows are
// those of the failing element and property (both 0 for CheckExpression).
class ECheckError : public std::exception {
 public:
  ECheckError(QString Message, int ElementRow, int PropertyRow)
      : Text(std::move(Message)), Element(ElementRow), Property(PropertyRow) {}
  const char* what() const noexcept override { return "value rejected"; }
  const QString& Message() const { return Text; }
  int ElementRow() const { return Element; }
  int PropertyRow() const { return Property; }

 private:
  QString Text;
  int Element;
  int Property;
};

// Internal error codes: they select no visible message, callers see only false and 0.
enum EExprError : int {
  ExprOk = 0,
  ExprDivisionByZero = 200,
  ExprOverflow = 205,
  ExprInvalidArgument = 207,
  ExprSyntax = 401,
  ExprInvalidCharacter = 402,
  ExprUnknownName = 403,
  ExprTooLong = 404,
  ExprParentheses = 405,
  ExprInvalidNumber = 406,
  ExprTooManyOperators = 450,
};

// Limits of the language.
inline constexpr int MaxExpressionLength = 255;  // characters of text, and of the compiled form
inline constexpr int MaxLiteralLength = 40;      // characters of one numeric literal
inline constexpr int MaxPendingOperators = 20;   // operators and calls not yet applied
inline constexpr int MaxFunctionNameLength = 80;

// --- Number conversion ----------------------------------------------------------------------

// The conversion of every numeric text: optional blanks, sign, digits with at most one ".",
// optional exponent; if that fails, the first "," is taken as "." and the text tried again.
// Throws EConvertError on failure. Infinite results (overflow) are failures.
long double ToFloat(const QString& Text);
// The same without the exception, for hot paths.
bool TryToFloat(const QString& Text, long double& Value);

// The "valid decimal integer" of the checkers and input references: optional leading blanks,
// optional sign, decimal digits, within 32 bits signed; nothing may follow.
bool TryToInt(const QString& Text, std::int32_t& Value);

// Rounds to the nearest integer, halves to the even neighbour (the integer rounding of every
// property value); NaN and infinities are returned unchanged.
long double RoundHalfEven(long double Value);
// RoundHalfEven as a 64-bit integer; false for NaN, infinities and |Value| >= 2^63.
bool TryRoundToInt64(long double Value, std::int64_t& Result);

// --- Compiling and evaluating -----------------------------------------------------------------

namespace expr {
struct TExprProgram;  // the compiled form, internal
// Generation of the function list; changes whenever RegisterFunction is called.
extern std::atomic<std::uint32_t> FunctionGenerationValue;
}  // namespace expr

// The result of Compile. Empty (invalid) until a successful compile; cheap to copy.
class TCompiledExpression {
 public:
  bool IsValid() const { return Program != nullptr; }
  // Internal error code of the last compile (ExprOk when valid).
  int Error() const { return ErrorCode; }
  const expr::TExprProgram* ProgramData() const { return Program.get(); }

 private:
  friend bool Compile(const QString&, TCompiledExpression&, int, int, int, const QStringList&);
  friend bool Compile(const QString&, TCompiledExpression&);
  std::shared_ptr<const expr::TExprProgram> Program;
  int ErrorCode = ExprSyntax;
};

// Compiles Source with the program-wide names: the 326 names of VariableTable, at most 4
// characters. True when Source is a valid expression.
bool Compile(const QString& Source, TCompiledExpression& Compiled);

// The general form. MaxLength limits the compiled form (at most 255); Names[k - 1] is the name
// of table entry k, for k up to NameCount (at most 326); names longer than NameLength never
// match.
bool Compile(const QString& Source, TCompiledExpression& Compiled, int MaxLength, int NameCount, int NameLength,
             const QStringList& Names);

// Evaluates over Variables. False on an evaluation error, Result is then 0. ShowErrors has no
// effect: errors are never shown.
bool Evaluate(const TCompiledExpression& Compiled, const VariableTable& Variables, bool ShowErrors,
              long double& Result);

// Adds a one-argument function (name upper-cased and cut to 80 characters). A name already
// registered is replaced. Names of the built-in functions and PI keep their built-in meaning.
void RegisterFunction(const QString& Name, TExprFunction Function);

// The table index (1..326) of a variable name in upper case, 0 when it is none.
int VariableIndex(const QString& Name);

// --- Property values -------------------------------------------------------------------------

// A property value kept with its text: a plain number is converted once and never compiled,
// anything else is compiled on first use and again only when the text changes (or a function
// is registered afterwards). Evaluating reads the table directly and gives exactly what
// EvaluateProperty gives for the same text.
class TExpression {
 public:
  TExpression() = default;
  explicit TExpression(const QString& Text) : FText(Text) {}

  void SetText(const QString& Text);
  const QString& Text() const { return FText; }

  // The value over Variables; 0 for a text that neither converts nor compiles, and on any
  // evaluation error.
  long double Evaluate(const VariableTable& Variables) const {
    if (State == EState::Number) return Number;
    // x*a+b, the commonest expression of all, without a call; a and b are doubles exactly (an
    // 80-bit load costs several times a 64-bit one), so the arithmetic is the program's.
    if (AffineIndex != 0 && Generation == expr::FunctionGenerationValue.load(std::memory_order_relaxed))
      return static_cast<long double>(Addend) + static_cast<long double>(Factor) * Variables[AffineIndex];
    return EvaluateSlow(Variables);
  }
  // The same, telling whether the value came without error (a plain number always does).
  bool TryEvaluate(const VariableTable& Variables, long double& Result) const;

  // True when the text is a plain number (ToFloat accepts it).
  bool IsNumber() const;
  // True when the text is a number or a valid expression.
  bool IsValid() const;

 private:
  enum class EState : std::uint8_t { Unknown, Number, Compiled, Invalid };
  void Prepare() const;
  long double EvaluateSlow(const VariableTable& Variables) const;

  QString FText;
  mutable EState State = EState::Unknown;
  mutable long double Number = 0.0L;
  // A compiled x*a+b whose constants are doubles: the table index of x (else 0), a and b.
  mutable std::int32_t AffineIndex = 0;
  mutable double Factor = 0.0, Addend = 0.0;
  mutable TCompiledExpression Compiled;
  mutable std::uint32_t Generation = 0;  // function-list generation the compiled form was made with
};

// The value of a property string: the number if ToFloat accepts Text, else the expression
// evaluated over Variables; 0 for text that does not compile and on evaluation errors.
// Compiled forms are kept in a bounded per-thread cache keyed by the text.
long double EvaluateProperty(const QString& Text, const VariableTable& Variables);

// --- Checkers of the configuration dialog -------------------------------------------------------

// Each checker sets Accepted to the upper-case text (the form that is stored) and returns when
// the value is acceptable; otherwise it throws ECheckError with the complete message.
//   Text: the entered value, the property grid's cell (1, PropertyRow)
//   ElementKeyword: the element grid's cell (0, ElementRow); PropertyName: cell (0, PropertyRow)
// Integer and float checkers clear the pending failure on entry and set it when they fail.
void CheckIntegerProperty(const QString& Text, const QString& ElementKeyword, const QString& PropertyName,
                          QString& Accepted, bool AllowExpression, int PropertyRow, int ElementRow);
void CheckFloatProperty(const QString& Text, const QString& ElementKeyword, const QString& PropertyName,
                        QString& Accepted, int PropertyRow, int ElementRow);
// For single edit fields (the counter increments). Focus, when given, is called before the
// error is thrown to put the input focus on the rejected control.
void CheckExpression(const QString& Text, QString& Accepted, const std::function<void()>& Focus = {});

// The element row and property row of the last failed property check, until the next check
// clears it. ElementRow 0 means none is pending.
struct TCheckFailure {
  int ElementRow = 0;
  int PropertyRow = 0;
};
TCheckFailure PendingCheckFailure();
void ClearCheckFailure();

}  // namespace zol

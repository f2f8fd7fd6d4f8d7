#pragma once

// Why a number or expression text gives 0: the expression engine answers only "0", which is
// what panels rely on at run time; editors and checks need to know which step failed and why.

#include <QString>
#include <cstdint>

#include "core/expr/expression.h"
#include "core/signals/variabletable.h"

namespace zol {

// The step at which a text failed.
enum class TExprStage : std::uint8_t {
  Fine,      // a plain number, or an expression that evaluated without error
  Compile,   // neither a number nor a valid expression
  Evaluate,  // a valid expression whose evaluation failed over the given values
};

struct TExprDiagnosis {
  TExprStage Stage = TExprStage::Fine;
  int Error = ExprOk;  // the engine's internal error code (EExprError)
  // ExprUnknownName: the name as written (upper case); ExprInvalidCharacter: the character.
  // Empty for the other errors.
  QString Detail;
  long double Value = 0.0L;  // the value (0 after a failure)
};

// Converts, compiles and evaluates Text over Variables exactly as a property value is evaluated
// (EvaluateProperty), telling the first failure. The RANDOM seed is left as it was, so a check
// does not change what a panel draws next.
TExprDiagnosis DiagnoseExpression(const QString& Text, const VariableTable& Variables);

}  // namespace zol

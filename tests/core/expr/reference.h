#pragma once

#include <vector>

#include "core/expr/exprinternal.h"

namespace zol::expr {

// Walks the token form exactly as the operator-precedence method describes it (one accumulator,
// an operand stack, an operator stack, a level per parenthesis and function argument), without
// the translation into a program. Returns ExprOk or the error code; Result is 0 on error.
int ReferenceEvaluate(const std::vector<TToken>& Tokens, const long double* Variables, long double& Result);

}  // namespace zol::expr

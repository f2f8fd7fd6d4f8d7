/*
 * Evaluates a token list by operator precedence: an operand loads the accumulator, and an operator
 * first applies pending operators of equal or higher precedence, then pushes itself together with
 * the accumulator. Parentheses and function arguments raise Level, which lifts precedences by
 * four. The first error from ApplyUnary or ApplyBinary zeroes Result and is returned.
 */
#include "reference.h"

namespace zol::expr {
namespace {

// Function tokens fall to the default, 4*Level+4. That value equals the bound 4*(Level+1) checked
// when their argument closes, so that closing applies them too.
int Precedence(ETokenKind Kind, int Level) {
  switch (Kind) {
    case ETokenKind::Add:
    case ETokenKind::Subtract:
      return 4 * Level + 1;
    case ETokenKind::Multiply:
    case ETokenKind::Divide:
    case ETokenKind::Negate:
      return 4 * Level + 2;
    case ETokenKind::Power:
      return 4 * Level + 3;
    default:
      return 4 * Level + 4;
  }
}

EOp BinaryCode(ETokenKind Kind) {
  switch (Kind) {
    case ETokenKind::Add:
      return EOp::Add;
    case ETokenKind::Subtract:
      return EOp::Subtract;
    case ETokenKind::Multiply:
      return EOp::Multiply;
    case ETokenKind::Divide:
      return EOp::Divide;
    default:
      return EOp::Power;
  }
}

}  // namespace

int ReferenceEvaluate(const std::vector<TToken>& Tokens, const long double* Variables, long double& Result) {
  struct TPending {
    int Precedence;
    const TToken* Token;
  };
  long double Accumulator = 0.0L;
  std::vector<long double> Operands;
  std::vector<TPending> Operators;
  int Level = 0;
  // Unary operators drop the saved operand and act on Accumulator alone, while binary ones take it
  // as the left side.
  auto ApplyTop = [&]() {
    const TToken& T = *Operators.back().Token;
    Operators.pop_back();
    const long double Left = Operands.back();
    Operands.pop_back();
    if (T.Kind == ETokenKind::Negate) return ApplyUnary(EOp::Negate, nullptr, Accumulator);
    if (T.Kind == ETokenKind::Function) return ApplyUnary(T.Function, T.Pointer, Accumulator);
    return ApplyBinary(BinaryCode(T.Kind), Left, Accumulator);
  };
  auto Fail = [&](int Error) {
    Result = 0.0L;
    return Error;
  };
  for (const TToken& T : Tokens) {
    switch (T.Kind) {
      case ETokenKind::Number:
      case ETokenKind::Pi:
        Accumulator = T.Value;
        break;
      case ETokenKind::Variable:
        Accumulator = Variables[T.Index];
        break;
      case ETokenKind::LeftParenthesis:
        ++Level;
        break;
      case ETokenKind::RightParenthesis:
        // Applies only operators pushed at this level (precedence at least 4*Level) and a function
        // that opened it, leaving outer ones pending.
        while (!Operators.empty() && Operators.back().Precedence >= 4 * Level) {
          if (const int Error = ApplyTop()) return Fail(Error);
        }
        --Level;
        break;
      default: {
        const int P = Precedence(T.Kind, Level);
        // The >= makes equal precedence left-associative, Power included: 2^3^2 applies 2^3 first.
        while (!Operators.empty() && Operators.back().Precedence >= P) {
          if (const int Error = ApplyTop()) return Fail(Error);
        }
        if (Operators.size() == MaxPendingOperators) return Fail(ExprTooManyOperators);
        Operands.push_back(Accumulator);
        Operators.push_back({P, &T});
        if (T.Kind == ETokenKind::Function) ++Level;
        break;
      }
    }
  }
  while (!Operators.empty()) {
    if (const int Error = ApplyTop()) return Fail(Error);
  }
  Result = Accumulator;
  return ExprOk;
}

}  // namespace zol::expr

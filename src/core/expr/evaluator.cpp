// Operator and function semantics and the program runner: the hot path of every paint.

#include <cfloat>
#include <cmath>

#include "core/expr/exprinternal.h"

namespace zol::expr {
namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double TwoTo63 = 9223372036854775808.0L;

// e^1400: a power whose exponent n * ln|L| (or R * ln L) exceeds 1400 is an error; comparing
// the magnitude with this bound decides the same without computing the logarithm.
const long double E1400 = std::exp(1400.0L);
const long double SqrMax = std::sqrt(LDBL_MAX);

// Sine and cosine give 0 beyond 2^63, where the argument has no fractional bits left.
inline long double SineOf(long double X) { return std::fabs(X) >= TwoTo63 ? 0.0L : std::sin(X); }
inline long double CosineOf(long double X) { return std::fabs(X) >= TwoTo63 ? 0.0L : std::cos(X); }

inline int Hyperbolic(EOp Op, long double& X) {
  if (std::fabs(X) > 1400.0L) return ExprOverflow;
  const long double Plus = std::exp(X);
  const long double Minus = std::exp(-X);
  switch (Op) {
    case EOp::Sinh:
      X = (Plus - Minus) / 2.0L;
      break;
    case EOp::Cosh:
      X = (Plus + Minus) / 2.0L;
      break;
    default:
      X = (Plus - Minus) / (Plus + Minus);
      break;
  }
  return ExprOk;
}

inline int Unary(EOp Op, TExprFunction Function, long double& X) {
  switch (Op) {
    case EOp::Negate:
      X = -X;
      return ExprOk;
    case EOp::Ln:
      if (X <= 0.0L) return ExprInvalidArgument;
      X = std::log(X);
      return ExprOk;
    case EOp::Log:
      if (X <= 0.0L) return ExprInvalidArgument;
      X = std::log(X) / std::log(10.0L);
      return ExprOk;
    case EOp::Sqr:
      if (std::fabs(X) > SqrMax) return ExprOverflow;
      X = X * X;
      return ExprOk;
    case EOp::Sqrt:
      if (X < 0.0L) return ExprInvalidArgument;
      X = std::sqrt(X);
      return ExprOk;
    case EOp::Exp:
      if (X > 1400.0L) return ExprOverflow;
      X = std::exp(X);
      return ExprOk;
    case EOp::Sin:
      X = SineOf(X);
      return ExprOk;
    case EOp::Cos:
      X = CosineOf(X);
      return ExprOk;
    case EOp::Tan: {
      const long double C = CosineOf(X);
      if (C == 0.0L) return ExprInvalidArgument;
      X = SineOf(X) / C;
      return ExprOk;
    }
    case EOp::Asin:
      if (X == 1.0L) {
        X = Pi / 2.0L;
      } else if (X == -1.0L) {
        X = -Pi / 2.0L;
      } else {
        if (std::fabs(X) > 1.0L) return ExprInvalidArgument;
        X = std::atan(X / std::sqrt(1.0L - X * X));
      }
      return ExprOk;
    case EOp::Acos:
      if (std::fabs(X) >= 1.0L) return ExprInvalidArgument;
      if (X == 0.0L) {
        X = Pi / 2.0L;
      } else {
        X = std::atan(std::sqrt(1.0L - X * X) / X);
        if (X < 0.0L) X += Pi;
      }
      return ExprOk;
    case EOp::Atan:
      X = std::atan(X);
      return ExprOk;
    case EOp::Sinh:
    case EOp::Cosh:
    case EOp::Tanh:
      return Hyperbolic(Op, X);
    case EOp::Abs:
      X = std::fabs(X);
      return ExprOk;
    case EOp::Int:
      X = std::trunc(X);
      return ExprOk;
    case EOp::Frac:
      X = X - std::trunc(X);
      return ExprOk;
    case EOp::Sign:
      X = X > 0.0L ? 1.0L : (X < 0.0L ? -1.0L : 0.0L);
      return ExprOk;
    case EOp::Call:
      try {
        X = Function(X);
      } catch (...) {
        return ExprInvalidArgument;
      }
      return ExprOk;
    default:
      return ExprSyntax;
  }
}

inline int Binary(EOp Op, long double Left, long double& Right) {
  switch (Op) {
    case EOp::Add:
      Right = Left + Right;
      return ExprOk;
    case EOp::Subtract:
      Right = Left - Right;
      return ExprOk;
    case EOp::Multiply:
      Right = Left * Right;
      return ExprOk;
    case EOp::Divide:
      if (Right == 0.0L) return ExprDivisionByZero;
      Right = Left / Right;
      return ExprOk;
    case EOp::Power:
      return Power(Left, Right, Right);
    default:
      return ExprSyntax;
  }
}

}  // namespace

int Power(long double Left, long double Right, long double& Result) {
  if (Left == 0.0L) {
    Result = 0.0L;  // also for a zero or negative exponent
    return ExprOk;
  }
  if (Right == std::trunc(Right)) {
    // A whole exponent: |L|^n exactly where representable, negated for a negative base and odd n.
    const long double Magnitude = Right == 2.0L ? Left * Left : std::pow(std::fabs(Left), Right);
    if (Magnitude > E1400) return ExprInvalidArgument;
    const bool Odd = std::isfinite(Right) && std::fmod(Right, 2.0L) != 0.0L;
    Result = Left < 0.0L && Odd ? -Magnitude : Magnitude;
    return ExprOk;
  }
  if (Left < 0.0L) return ExprInvalidArgument;
  const long double Magnitude = std::pow(Left, Right);
  if (Magnitude > E1400) return ExprInvalidArgument;
  Result = Magnitude;
  return ExprOk;
}

int ApplyBinary(EOp Op, long double Left, long double& Right) { return Binary(Op, Left, Right); }

int ApplyUnary(EOp Op, TExprFunction Function, long double& Value) { return Unary(Op, Function, Value); }

int Run(const TExprProgram& Program, const long double* Variables, long double& Result) {
  // The top of the stack lives in Acc; the first operand pushes a dummy below it.
  long double Stack[MaxStackDepth + 1];
  int Sp = 0;
  long double Acc = 0.0L;
  int Error = ExprOk;
  for (const TInstruction& I : Program.Code) {
    switch (I.Op) {
      case EOp::Constant:
        Stack[Sp++] = Acc;
        Acc = I.Value;
        break;
      case EOp::Variable:
        Stack[Sp++] = Acc;
        Acc = Variables[I.Index];
        break;
      case EOp::Add:
        Acc = Stack[--Sp] + Acc;
        break;
      case EOp::Subtract:
        Acc = Stack[--Sp] - Acc;
        break;
      case EOp::Multiply:
        Acc = Stack[--Sp] * Acc;
        break;
      case EOp::Divide:
        if (Acc == 0.0L) {
          Error = ExprDivisionByZero;
          break;
        }
        Acc = Stack[--Sp] / Acc;
        break;
      case EOp::Power:
        Error = Power(Stack[--Sp], Acc, Acc);
        break;
      case EOp::AddC:
        Acc = Acc + I.Value;
        break;
      case EOp::SubtractC:
        Acc = Acc - I.Value;
        break;
      case EOp::MultiplyC:
        Acc = Acc * I.Value;
        break;
      case EOp::DivideC:
        if (I.Value == 0.0L) {
          Error = ExprDivisionByZero;
          break;
        }
        Acc = Acc / I.Value;
        break;
      case EOp::PowerC:
        Error = Power(Acc, I.Value, Acc);
        break;
      case EOp::AddV:
        Acc = Acc + Variables[I.Index];
        break;
      case EOp::SubtractV:
        Acc = Acc - Variables[I.Index];
        break;
      case EOp::MultiplyV:
        Acc = Acc * Variables[I.Index];
        break;
      case EOp::DivideV: {
        const long double R = Variables[I.Index];
        if (R == 0.0L) {
          Error = ExprDivisionByZero;
          break;
        }
        Acc = Acc / R;
        break;
      }
      case EOp::PowerV:
        Error = Power(Acc, Variables[I.Index], Acc);
        break;
      case EOp::Negate:
        Acc = -Acc;
        break;
      case EOp::Sin:
        Acc = SineOf(Acc);
        break;
      case EOp::Cos:
        Acc = CosineOf(Acc);
        break;
      case EOp::Abs:
        Acc = std::fabs(Acc);
        break;
      case EOp::Fail:
        Error = I.Index;
        break;
      default:
        Error = Unary(I.Op, I.Function, Acc);
        break;
    }
    if (Error != ExprOk) {
      Result = 0.0L;
      return Error;
    }
  }
  Result = Acc;
  return ExprOk;
}

}  // namespace zol::expr

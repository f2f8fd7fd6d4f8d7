// Operator and function semantics and the program runner: the hot path of every paint.

#include <cmath>

#include "core/expr/exprinternal.h"

namespace zol::expr {
namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double TwoTo63 = 9223372036854775808.0L;

// e^1400 (expl(1400) to the last bit): a power whose exponent n * ln|L| (or R * ln L) exceeds
// 1400 is an error; comparing the magnitude with this bound decides the same without the
// logarithm. Literals, so that evaluations during static initialisation see them too.
constexpr long double E1400 = 0xd.abcd19188543fe7p+2016L;
// The square root of the largest long double (sqrtl(LDBL_MAX)).
constexpr long double SqrMax = 0xf.fffffffffffffffp+8188L;

// Sine and cosine give 0 beyond 2^63, where the argument has no fractional bits left.
inline long double SineOf(long double X) { return std::fabs(X) >= TwoTo63 ? 0.0L : std::sin(X); }
inline long double CosineOf(long double X) { return std::fabs(X) >= TwoTo63 ? 0.0L : std::cos(X); }

// The helpers take and return values: an 80-bit accumulator whose address is taken lives in
// memory, and every reload of a just-stored 80-bit value stalls the pipeline.
long double Hyperbolic(EOp Op, long double X, int& Error) {
  if (std::fabs(X) > 1400.0L) {
    Error = ExprOverflow;
    return 0.0L;
  }
  const long double Plus = std::exp(X);
  const long double Minus = std::exp(-X);
  switch (Op) {
    case EOp::Sinh:
      return (Plus - Minus) / 2.0L;
    case EOp::Cosh:
      return (Plus + Minus) / 2.0L;
    default:
      return (Plus - Minus) / (Plus + Minus);
  }
}

long double Invalid(int& Error, int Code) {
  Error = Code;
  return 0.0L;
}

// The one-argument operations; Error is set when the argument is outside the domain.
__attribute__((noinline)) long double Unary(EOp Op, TExprFunction Function, long double X, int& Error) {
  switch (Op) {
    case EOp::Negate:
      return -X;
    case EOp::Ln:
      return X <= 0.0L ? Invalid(Error, ExprInvalidArgument) : std::log(X);
    case EOp::Log:
      return X <= 0.0L ? Invalid(Error, ExprInvalidArgument) : std::log(X) / std::log(10.0L);
    case EOp::Sqr:
      return std::fabs(X) > SqrMax ? Invalid(Error, ExprOverflow) : X * X;
    case EOp::Sqrt:
      return X < 0.0L ? Invalid(Error, ExprInvalidArgument) : std::sqrt(X);
    case EOp::Exp:
      return X > 1400.0L ? Invalid(Error, ExprOverflow) : std::exp(X);
    case EOp::Sin:
      return SineOf(X);
    case EOp::Cos:
      return CosineOf(X);
    case EOp::Tan: {
      const long double C = CosineOf(X);
      return C == 0.0L ? Invalid(Error, ExprInvalidArgument) : SineOf(X) / C;
    }
    case EOp::Asin:
      if (X == 1.0L) return Pi / 2.0L;
      if (X == -1.0L) return -Pi / 2.0L;
      if (std::fabs(X) > 1.0L) return Invalid(Error, ExprInvalidArgument);
      return std::atan(X / std::sqrt(1.0L - X * X));
    case EOp::Acos: {
      if (std::fabs(X) >= 1.0L) return Invalid(Error, ExprInvalidArgument);
      if (X == 0.0L) return Pi / 2.0L;
      const long double A = std::atan(std::sqrt(1.0L - X * X) / X);
      return A < 0.0L ? A + Pi : A;
    }
    case EOp::Atan:
      return std::atan(X);
    case EOp::Sinh:
    case EOp::Cosh:
    case EOp::Tanh:
      return Hyperbolic(Op, X, Error);
    case EOp::Abs:
      return std::fabs(X);
    case EOp::Int:
      return std::trunc(X);
    case EOp::Frac:
      return X - std::trunc(X);
    case EOp::Sign:
      return X > 0.0L ? 1.0L : (X < 0.0L ? -1.0L : 0.0L);
    case EOp::Call:
      try {
        return Function(X);
      } catch (...) {
        return Invalid(Error, ExprInvalidArgument);
      }
    default:
      return Invalid(Error, ExprSyntax);
  }
}

// |L|^N for a whole N with |N| <= 1024 by repeated squaring: exact where the result is
// representable (exp(n * ln|L|) would miss the last bits: 2^7 = 127.99999999999999998).
inline long double WholePower(long double Base, long N) {
  unsigned long Count = static_cast<unsigned long>(N < 0 ? -N : N);
  long double Magnitude = 1.0L;
  while (Count != 0) {
    if (Count & 1u) Magnitude *= Base;
    Count >>= 1;
    if (Count != 0) Base *= Base;
  }
  return N < 0 ? 1.0L / Magnitude : Magnitude;
}

// L ^ n for a whole n with |n| <= 1024: what PowerOf gives for it.
inline long double PowerOfWhole(long double Left, long N, int& Error) {
  if (Left == 0.0L) return 0.0L;
  const long double Magnitude = WholePower(std::fabs(Left), N);
  if (Magnitude > E1400) return Invalid(Error, ExprInvalidArgument);
  return Left < 0.0L && (N & 1) != 0 ? -Magnitude : Magnitude;
}

// L ^ R. An exponent n * ln|L| or R * ln L above 1400 is an error; comparing the magnitude with
// e^1400 decides the same without the logarithm.
__attribute__((noinline)) long double PowerOf(long double Left, long double Right, int& Error) {
  if (Left == 0.0L) return 0.0L;  // also for a zero or negative exponent
  long double Magnitude;
  bool Odd = false;
  // Through double: exact for whole numbers of this size, and converting a double to an integer
  // needs no switch of the x87 control word.
  const long N = std::fabs(Right) <= 1024.0L ? static_cast<long>(static_cast<double>(Right)) : 0;
  if (std::fabs(Right) <= 1024.0L && static_cast<long double>(N) == Right) {
    Magnitude = WholePower(std::fabs(Left), N);
    Odd = (N & 1) != 0;
  } else if (Right == std::trunc(Right)) {
    Magnitude = std::pow(std::fabs(Left), Right);
    Odd = std::isfinite(Right) && std::fmod(Right, 2.0L) != 0.0L;
  } else {
    if (Left < 0.0L) return Invalid(Error, ExprInvalidArgument);
    Magnitude = std::pow(Left, Right);
  }
  if (Magnitude > E1400) return Invalid(Error, ExprInvalidArgument);
  return Left < 0.0L && Odd ? -Magnitude : Magnitude;
}

}  // namespace

int Power(long double Left, long double Right, long double& Result) {
  int Error = ExprOk;
  Result = PowerOf(Left, Right, Error);
  return Error;
}

int ApplyBinary(EOp Op, long double Left, long double& Right) {
  int Error = ExprOk;
  switch (Op) {
    case EOp::Add:
      Right = Left + Right;
      break;
    case EOp::Subtract:
      Right = Left - Right;
      break;
    case EOp::Multiply:
      Right = Left * Right;
      break;
    case EOp::Divide:
      if (Right == 0.0L) return ExprDivisionByZero;
      Right = Left / Right;
      break;
    case EOp::Power:
      Right = PowerOf(Left, Right, Error);
      break;
    default:
      return ExprSyntax;
  }
  return Error;
}

int ApplyUnary(EOp Op, TExprFunction Function, long double& Value) {
  int Error = ExprOk;
  Value = Unary(Op, Function, Value, Error);
  return Error;
}

int Run(const TExprProgram& Program, const long double* Variables, long double& Result) {
  int Error = ExprOk;
  Result = Execute(Program, Variables, Error);
  return Error;
}

__attribute__((always_inline)) inline long double ExecuteInline(const TExprProgram& Program,
                                                                const long double* Variables, int& Error) {
  // The top of the stack lives in Acc, the values below it in Stack. Only the operations that
  // can fail look at Error.
  long double Stack[MaxStackDepth + 1];
  int Sp = 0;
  long double Acc = 0.0L;
  for (const TInstruction& I : Program.Code) {
    switch (I.Op) {
      case EOp::FirstConstant:
        Acc = I.Value;
        break;
      case EOp::FirstVariable:
        Acc = Variables[I.Index];
        break;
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
        if (Acc == 0.0L) return Invalid(Error, ExprDivisionByZero);
        Acc = Stack[--Sp] / Acc;
        break;
      case EOp::Power:
        Acc = PowerOf(Stack[--Sp], Acc, Error);
        if (Error != ExprOk) return 0.0L;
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
        if (I.Value == 0.0L) return Invalid(Error, ExprDivisionByZero);
        Acc = Acc / I.Value;
        break;
      case EOp::PowerC:
        Acc = PowerOf(Acc, I.Value, Error);
        if (Error != ExprOk) return 0.0L;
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
        if (R == 0.0L) return Invalid(Error, ExprDivisionByZero);
        Acc = Acc / R;
        break;
      }
      case EOp::PowerV:
        Acc = PowerOf(Acc, Variables[I.Index], Error);
        if (Error != ExprOk) return 0.0L;
        break;
      case EOp::PowerN:
        Acc = PowerOfWhole(Acc, I.Exponent, Error);
        if (Error != ExprOk) return 0.0L;
        break;
      case EOp::VariablePowerN:
        Stack[Sp++] = Acc;
        Acc = PowerOfWhole(Variables[I.Index], I.Exponent, Error);
        if (Error != ExprOk) return 0.0L;
        break;
      case EOp::MultiplyAdd:
        Sp -= 2;
        Acc = Stack[Sp] + Stack[Sp + 1] * Acc;
        break;
      case EOp::AddL:
        Acc = I.Value + Acc;
        break;
      case EOp::SubtractL:
        Acc = I.Value - Acc;
        break;
      case EOp::MultiplyL:
        Acc = I.Value * Acc;
        break;
      case EOp::DivideL:
        if (Acc == 0.0L) return Invalid(Error, ExprDivisionByZero);
        Acc = I.Value / Acc;
        break;
      case EOp::PowerL:
        Acc = PowerOf(I.Value, Acc, Error);
        if (Error != ExprOk) return 0.0L;
        break;
      case EOp::MultiplyCAdd:
        Acc = Stack[--Sp] + I.Value * Acc;
        break;
      case EOp::MultiplyAddC:
        Acc = I.Value2 + Stack[--Sp] * Acc;
        break;
      case EOp::MultiplyAddCC:
        Acc = I.Value2 + I.Value * Acc;
        break;
      case EOp::FirstVariableMultiplyAddCC:
        Acc = I.Value2 + I.Value * Variables[I.Index];
        break;
      case EOp::VariableAddC:
        Stack[Sp++] = Acc;
        [[fallthrough]];
      case EOp::FirstVariableAddC:
        Acc = Variables[I.Index] + I.Value;
        break;
      case EOp::VariableSubtractC:
        Stack[Sp++] = Acc;
        [[fallthrough]];
      case EOp::FirstVariableSubtractC:
        Acc = Variables[I.Index] - I.Value;
        break;
      case EOp::VariableMultiplyC:
        Stack[Sp++] = Acc;
        [[fallthrough]];
      case EOp::FirstVariableMultiplyC:
        Acc = Variables[I.Index] * I.Value;
        break;
      case EOp::VariableDivideC:
        Stack[Sp++] = Acc;
        [[fallthrough]];
      case EOp::FirstVariableDivideC:
        if (I.Value == 0.0L) return Invalid(Error, ExprDivisionByZero);
        Acc = Variables[I.Index] / I.Value;
        break;
      case EOp::AddVariableTimesC:
        Acc = Acc + Variables[I.Index] * I.Value;
        break;
      case EOp::AddCTimesVariablePowerN: {
        const long double Term = PowerOfWhole(Variables[I.Index], I.Exponent, Error);
        if (Error != ExprOk) return 0.0L;
        Acc = Acc + I.Value * Term;
        break;
      }
      case EOp::AddVariablePowerN: {
        const long double Term = PowerOfWhole(Variables[I.Index], I.Exponent, Error);
        if (Error != ExprOk) return 0.0L;
        Acc = Acc + Term;
        break;
      }
      case EOp::AddLoadC:
      case EOp::SubtractLoadC:
      case EOp::MultiplyLoadC: {
        const long double V = Variables[I.Index];
        long double Term;
        switch (I.Inner) {
          case EOp::VariableAddC:
            Term = V + I.Value;
            break;
          case EOp::VariableSubtractC:
            Term = V - I.Value;
            break;
          case EOp::VariableMultiplyC:
            Term = V * I.Value;
            break;
          default:
            if (I.Value == 0.0L) return Invalid(Error, ExprDivisionByZero);
            Term = V / I.Value;
            break;
        }
        Acc = I.Op == EOp::AddLoadC ? Acc + Term : I.Op == EOp::SubtractLoadC ? Acc - Term : Acc * Term;
        break;
      }
      case EOp::Step:
        Acc = Acc >= 0.0L ? 1.0L : 0.0L;
        break;
      // The common functions without the call into the general one-argument switch.
      case EOp::Sin:
        Acc = SineOf(Acc);
        break;
      case EOp::Cos:
        Acc = CosineOf(Acc);
        break;
      case EOp::Sqrt:
        if (Acc < 0.0L) return Invalid(Error, ExprInvalidArgument);
        Acc = std::sqrt(Acc);
        break;
      case EOp::StepOfSubtractV:
        Acc = Acc - Variables[I.Index] >= 0.0L ? 1.0L : 0.0L;
        break;
      case EOp::StepOfSubtractC:
        Acc = Acc - I.Value >= 0.0L ? 1.0L : 0.0L;
        break;
      case EOp::Negate:
        Acc = -Acc;
        break;
      case EOp::Abs:
        Acc = std::fabs(Acc);
        break;
      case EOp::Fail:
        return Invalid(Error, I.Index);
      default:
        Acc = Unary(I.Op, I.Function, Acc, Error);
        if (Error != ExprOk) return 0.0L;
        break;
    }
  }
  return Acc;
}

__attribute__((noinline)) long double Execute(const TExprProgram& Program, const long double* Variables, int& Error) {
  return ExecuteInline(Program, Variables, Error);
}

}  // namespace zol::expr

namespace zol {

long double TExpression::EvaluateSlow(const VariableTable& Variables) const {
  if (State != EState::Compiled || Generation != expr::FunctionGeneration()) {
    Prepare();
    if (State == EState::Number) return Number;
    if (State != EState::Compiled) return 0.0L;
  }
  // Programs of one instruction that cannot fail (x*a+b, x/a, a plain load) skip the loop and its
  // stack: most properties are of this kind and the loop's set-up would cost more than the work.
  const expr::TExprProgram& Program = *Compiled.ProgramData();
  if (Program.Code.size() == 1) {
    const expr::TInstruction& I = Program.Code.front();
    const long double* V = Variables.Data();
    switch (I.Op) {
      case expr::EOp::FirstVariableMultiplyAddCC:
        return I.Value2 + I.Value * V[I.Index];
      case expr::EOp::FirstVariable:
        return V[I.Index];
      case expr::EOp::FirstConstant:
        return I.Value;
      case expr::EOp::FirstVariableAddC:
        return V[I.Index] + I.Value;
      case expr::EOp::FirstVariableSubtractC:
        return V[I.Index] - I.Value;
      case expr::EOp::FirstVariableMultiplyC:
        return V[I.Index] * I.Value;
      default:
        break;
    }
  }
  int Error = ExprOk;
  return expr::Execute(Program, Variables.Data(), Error);
}

}  // namespace zol

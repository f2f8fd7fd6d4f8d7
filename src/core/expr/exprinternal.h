#pragma once

// Internals of the expression language shared by the compiler, the evaluator, the tests and
// the fuzzer. Not for element code: use expression.h.

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/expr/expression.h"

namespace zol::expr {

// Operations of the compiled program. The built-in functions have their own codes so that the
// evaluator applies them without a call through a pointer.
enum class EOp : std::uint8_t {
  // operands; the First forms start a program and push nothing below their value
  Constant,
  Variable,
  FirstConstant,
  FirstVariable,
  // binary operators on the two top values; the C and V forms take their right operand from
  // the instruction (constant or table entry) instead of the stack
  Add,
  Subtract,
  Multiply,
  Divide,
  Power,
  AddC,
  SubtractC,
  MultiplyC,
  DivideC,
  PowerC,
  AddV,
  SubtractV,
  MultiplyV,
  DivideV,
  PowerV,
  // the left operand is the constant Value instead of the stack: Acc := Value op Acc
  AddL,
  SubtractL,
  MultiplyL,
  DivideL,
  PowerL,
  // fused forms: Acc ^ n for a whole constant n (|n| <= 1024) in Exponent; push and load table
  // entry Index raised to Exponent; Multiply directly followed by Add
  PowerN,
  VariablePowerN,
  MultiplyAdd,  // Acc := S[-2] + S[-1] * Acc, two popped
  // MultiplyAdd with constant operands (Value the factor, Value2 the addend)
  MultiplyCAdd,                // Acc := S[-1] + Value * Acc
  MultiplyAddC,                // Acc := Value2 + S[-1] * Acc
  MultiplyAddCC,               // Acc := Value2 + Value * Acc
  FirstVariableMultiplyAddCC,  // Acc := Value2 + Value * table entry Index
  // push, then load table entry Index combined with the constant Value; the First forms push nothing
  VariableAddC,
  VariableSubtractC,
  VariableMultiplyC,
  VariableDivideC,
  FirstVariableAddC,
  FirstVariableSubtractC,
  FirstVariableMultiplyC,
  FirstVariableDivideC,
  // terms of a sum: Acc := Acc + table entry Index * Value; Acc := Acc + Value * entry ^ Exponent;
  // Acc := Acc + entry ^ Exponent
  AddVariableTimesC,
  AddCTimesVariablePowerN,
  AddVariablePowerN,
  // Acc := Acc op (entry Index inner Value), the inner operation (VariableAddC … VariableDivideC)
  // in Inner: a combined load directly used by + - *
  AddLoadC,
  SubtractLoadC,
  MultiplyLoadC,
  // STEP of the library start-up (x >= 0 gives 1, else 0), alone and of a difference:
  // STEP(Acc - entry Index), STEP(Acc - Value)
  Step,
  StepOfSubtractV,
  StepOfSubtractC,
  // one-argument operations on the top value
  Negate,
  Ln,
  Sqr,
  Exp,
  Sin,
  Cos,
  Tan,
  Log,
  Abs,
  Int,
  Sqrt,
  Asin,
  Acos,
  Atan,
  Sinh,
  Cosh,
  Tanh,
  Frac,
  Sign,
  Call,  // a registered function
  // stops the evaluation with error Index (the 21st pending operator)
  Fail,
};

struct TInstruction {
  EOp Op = EOp::Fail;
  std::int32_t Index = 0;            // table index (Variable, ...V) or error code (Fail)
  std::int32_t Exponent = 0;         // PowerN, VariablePowerN
  EOp Inner = EOp::Fail;             // AddLoadC, SubtractLoadC, MultiplyLoadC
  long double Value = 0.0L;          // constant (Constant, ...C, ...L)
  long double Value2 = 0.0L;         // the addend of MultiplyAddC and MultiplyAddCC
  TExprFunction Function = nullptr;  // Call
};

// Token kinds of the checked token form, in source order after folding and dropping unary "+".
enum class ETokenKind : std::uint8_t {
  Number,
  Variable,
  Pi,
  Function,  // includes its opening parenthesis
  LeftParenthesis,
  RightParenthesis,
  Add,
  Subtract,
  Multiply,
  Divide,
  Power,
  Negate,  // a unary minus not folded into a literal
};

struct TToken {
  ETokenKind Kind = ETokenKind::Number;
  long double Value = 0.0L;         // Number
  std::int32_t Index = 0;           // Variable
  EOp Function = EOp::Fail;         // Function: a built-in code or EOp::Call
  TExprFunction Pointer = nullptr;  // Function: the registered function
};

struct TExprProgram {
  std::vector<TInstruction> Code;
  int StackDepth = 0;  // values the evaluator's stack must hold
};

// Largest stack depth the evaluator provides; the 20-operator limit keeps programs far below.
inline constexpr int MaxStackDepth = 32;

// How names are resolved: the program-wide list (Names null) or a caller's list.
struct TNameList {
  int Count = VariableTable::Count;
  int MaxLength = 4;
  const QStringList* Names = nullptr;
};

// Checks Source and produces the token form; returns ExprOk or the error code. The size of the
// byte form (tag and binary value per literal, tag and index per variable, one byte per other
// token) is measured against MaxLength.
int Tokenize(const QString& Source, const TNameList& Names, int MaxLength, std::vector<TToken>& Tokens);

// Translates the token form into a program by the operator-precedence method. Combine false
// keeps one instruction per operand and operator (no folding of constants, no combined
// instructions): the plain form the combined one is checked against.
void Translate(const std::vector<TToken>& Tokens, TExprProgram& Program, bool Combine = true);

// Runs a program; returns ExprOk or the error code, Result is 0 on error.
int Run(const TExprProgram& Program, const long double* Variables, long double& Result);
// The same returning the value (0 on error) and setting Error, which must be ExprOk on entry.
// The hot path: an 80-bit result passed through memory costs a store-forwarding stall.
long double Execute(const TExprProgram& Program, const long double* Variables, int& Error);

// Operator and function semantics shared by the evaluator and the reference walk.
int ApplyBinary(EOp Op, long double Left, long double& Right);
int ApplyUnary(EOp Op, TExprFunction Function, long double& Value);
int Power(long double Left, long double Right, long double& Result);

inline std::uint32_t FunctionGeneration() { return FunctionGenerationValue.load(std::memory_order_relaxed); }

// True for the STEP function the library registers at start-up (a later registration under the
// same name replaces it and is called like any other).
bool IsLibraryStep(TExprFunction Function);

// Looks a name (upper case, letters only) up among the built-in and registered functions.
bool FindFunction(std::string_view Name, EOp& Op, TExprFunction& Pointer);

// The program-wide variable lookup: table index of an upper-case name, 0 when it is none.
int FindVariable(std::string_view Name);

// Seed of RANDOM (library lifetime; starts at 0).
std::uint32_t& RandomSeed();

}  // namespace zol::expr

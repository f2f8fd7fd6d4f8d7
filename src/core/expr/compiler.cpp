// The compiler: lexical rules and the successor grammar produce the token form, which the
// operator-precedence method turns into a straight-line program.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/expr/exprinternal.h"
#include "core/format/cnumeric.h"

namespace zol::expr {
namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsLetter(char C) { return C >= 'A' && C <= 'Z'; }

// What the previous token allows next.
enum class EPrevious : std::uint8_t {
  Start,
  Operand,  // number, variable, PI
  Binary,
  LeftParenthesis,  // also a function's
  RightParenthesis,
  UnaryMinus,
  UnaryPlus,
};

bool OperandMayFollow(EPrevious P) {
  return P == EPrevious::Start || P == EPrevious::Binary || P == EPrevious::LeftParenthesis ||
         P == EPrevious::UnaryMinus || P == EPrevious::UnaryPlus;
}
bool OperatorMayFollow(EPrevious P) { return P == EPrevious::Operand || P == EPrevious::RightParenthesis; }

// Size of a literal in the byte form: a type tag and the smallest of signed 8-bit, unsigned
// 8-bit, signed 32-bit (unsigned 16-bit never wins after it) that holds an integer, else an
// 80-bit real.
int LiteralSize(bool IsInteger, long double Value) {
  if (IsInteger) {
    if (Value >= -128.0L && Value <= 255.0L) return 2;
    if (Value >= -2147483648.0L && Value <= 2147483647.0L) return 5;
  }
  return 11;
}

// Converts the literal Text (digits, at most one point, optional exponent). Error 406 when it is
// no valid decimal number, longer than 40 characters or out of range.
int ConvertLiteral(std::string_view Text, long double& Value) {
  if (Text.size() > static_cast<std::size_t>(MaxLiteralLength)) return ExprInvalidNumber;
  int Points = 0;
  int Digits = 0;
  for (char C : Text) {
    if (C == 'E') break;
    if (C == '.') ++Points;
    if (IsDigit(C)) ++Digits;
  }
  if (Points > 1 || Digits == 0) return ExprInvalidNumber;
  char Buffer[MaxLiteralLength + 1];
  Text.copy(Buffer, Text.size());
  Buffer[Text.size()] = '\0';
  if (ParseLongDoubleC(Buffer, Value) != Text.size() || !std::isfinite(Value)) return ExprInvalidNumber;
  return ExprOk;
}

}  // namespace

int FindVariable(std::string_view Name) {
  if (Name == "CW") return VariableTable::ClientWidth;
  if (Name == "CH") return VariableTable::ClientHeight;
  if (Name.size() < 2 || Name.size() > 4 || Name[1] == '0') return 0;
  int Number = 0;
  for (char C : Name.substr(1)) {
    if (!IsDigit(C)) return 0;
    Number = Number * 10 + (C - '0');
  }
  struct TGroup {
    char Letter;
    int First;
    int Count;
  };
  static constexpr TGroup Groups[] = {{'I', VariableTable::Input1, 54},
                                      {'O', VariableTable::Output1, 50},
                                      {'C', VariableTable::Constant1, 20},
                                      {'E', VariableTable::External1, 200}};
  for (const TGroup& G : Groups) {
    if (Name[0] == G.Letter) return Number >= 1 && Number <= G.Count ? G.First + Number - 1 : 0;
  }
  return 0;
}

int Tokenize(const QString& Source, const TNameList& Names, int MaxLength, std::vector<TToken>& Tokens) {
  Tokens.clear();
  // Cut to 255 characters, drop blanks, upper-case; anything outside ASCII is an invalid character.
  char Text[MaxExpressionLength];
  int Length = 0;
  const int Count = static_cast<int>(std::min<qsizetype>(Source.size(), MaxExpressionLength));
  for (int K = 0; K < Count; ++K) {
    char16_t C = Source[K].unicode();
    if (C == u' ') continue;
    if (C >= u'a' && C <= u'z') C = static_cast<char16_t>(C - u'a' + u'A');
    Text[Length++] = C < 128 ? static_cast<char>(C) : '\x7f';
  }

  EPrevious Previous = EPrevious::Start;
  int Depth = 0;
  int Size = 0;
  int Pos = 0;
  auto PushOperator = [&](ETokenKind Kind) {
    TToken T;
    T.Kind = Kind;
    Tokens.push_back(T);
    ++Size;
  };

  while (Pos < Length) {
    const char C = Text[Pos];
    if (IsDigit(C) || C == '.') {
      int End = Pos;
      while (End < Length && (IsDigit(Text[End]) || Text[End] == '.')) ++End;
      bool IsInteger = true;
      for (int K = Pos; K < End; ++K) IsInteger = IsInteger && Text[K] != '.';
      // An exponent only when E is followed by digits, optionally after a sign.
      if (End < Length && Text[End] == 'E') {
        int Exp = End + 1;
        if (Exp < Length && (Text[Exp] == '+' || Text[Exp] == '-')) ++Exp;
        if (Exp < Length && IsDigit(Text[Exp])) {
          while (Exp < Length && IsDigit(Text[Exp])) ++Exp;
          End = Exp;
          IsInteger = false;
        }
      }
      if (!OperandMayFollow(Previous)) return ExprSyntax;
      long double Value = 0.0L;
      if (const int Error = ConvertLiteral(std::string_view(Text + Pos, static_cast<std::size_t>(End - Pos)), Value))
        return Error;
      if (Previous == EPrevious::UnaryMinus) {
        // The sign belongs to the literal: it binds tighter than any operator.
        Tokens.pop_back();
        --Size;
        // An integer literal stays an integer: -0 is 0, not the real -0.0.
        Value = IsInteger ? 0.0L - Value : -Value;
      }
      TToken T;
      T.Kind = ETokenKind::Number;
      T.Value = Value;
      Tokens.push_back(T);
      Size += LiteralSize(IsInteger, Value);
      Previous = EPrevious::Operand;
      Pos = End;
      continue;
    }
    if (IsLetter(C)) {
      int LettersEnd = Pos;
      while (LettersEnd < Length && IsLetter(Text[LettersEnd])) ++LettersEnd;
      int End = LettersEnd;
      while (End < Length && (IsLetter(Text[End]) || IsDigit(Text[End]))) ++End;
      if (!OperandMayFollow(Previous)) return ExprSyntax;
      const std::string_view Letters(Text + Pos, static_cast<std::size_t>(LettersEnd - Pos));
      TToken T;
      EOp Op = EOp::Fail;
      TExprFunction Pointer = nullptr;
      if (Letters == "PI") {
        T.Kind = ETokenKind::Pi;
        T.Value = Pi;
        Tokens.push_back(T);
        Size += 1;
        Previous = EPrevious::Operand;
        Pos = LettersEnd;
        continue;
      }
      if (FindFunction(Letters, Op, Pointer)) {
        // The function's opening parenthesis is part of it.
        if (LettersEnd >= Length || Text[LettersEnd] != '(') return ExprSyntax;
        T.Kind = ETokenKind::Function;
        T.Function = Op;
        T.Pointer = Pointer;
        Tokens.push_back(T);
        Size += 1;
        ++Depth;
        Previous = EPrevious::LeftParenthesis;
        Pos = LettersEnd + 1;
        continue;
      }
      const std::string_view Name(Text + Pos, static_cast<std::size_t>(End - Pos));
      if (static_cast<int>(Name.size()) > Names.MaxLength) return ExprUnknownName;
      int Index = 0;
      if (Names.Names == nullptr) {
        Index = FindVariable(Name);
        if (Index > Names.Count) Index = 0;
      } else {
        const QString Wanted = QString::fromLatin1(Name.data(), static_cast<qsizetype>(Name.size()));
        const int Limit = std::min<int>({Names.Count, static_cast<int>(Names.Names->size()), VariableTable::Count});
        for (int K = 0; K < Limit && Index == 0; ++K) {
          if ((*Names.Names)[K].toUpper() == Wanted) Index = K + 1;
        }
      }
      if (Index == 0) return ExprUnknownName;
      T.Kind = ETokenKind::Variable;
      T.Index = Index;
      Tokens.push_back(T);
      Size += 3;
      Previous = EPrevious::Operand;
      Pos = End;
      continue;
    }
    switch (C) {
      case '+':
        if (Previous == EPrevious::Start || Previous == EPrevious::LeftParenthesis) {
          Previous = EPrevious::UnaryPlus;  // dropped
        } else if (OperatorMayFollow(Previous)) {
          PushOperator(ETokenKind::Add);
          Previous = EPrevious::Binary;
        } else {
          return ExprSyntax;
        }
        break;
      case '-':
        if (Previous == EPrevious::Start || Previous == EPrevious::LeftParenthesis) {
          PushOperator(ETokenKind::Negate);
          Previous = EPrevious::UnaryMinus;
        } else if (OperatorMayFollow(Previous)) {
          PushOperator(ETokenKind::Subtract);
          Previous = EPrevious::Binary;
        } else {
          return ExprSyntax;
        }
        break;
      case '*':
      case '/':
      case '^':
        if (!OperatorMayFollow(Previous)) return ExprSyntax;
        PushOperator(C == '*' ? ETokenKind::Multiply : C == '/' ? ETokenKind::Divide : ETokenKind::Power);
        Previous = EPrevious::Binary;
        break;
      case '(':
        if (!OperandMayFollow(Previous)) return ExprSyntax;
        PushOperator(ETokenKind::LeftParenthesis);
        ++Depth;
        Previous = EPrevious::LeftParenthesis;
        break;
      case ')':
        if (!OperatorMayFollow(Previous)) return ExprSyntax;
        if (Depth == 0) return ExprParentheses;
        PushOperator(ETokenKind::RightParenthesis);
        --Depth;
        Previous = EPrevious::RightParenthesis;
        break;
      default:
        return ExprInvalidCharacter;
    }
    ++Pos;
  }
  if (!OperatorMayFollow(Previous)) return ExprSyntax;
  if (Depth != 0) return ExprParentheses;
  if (Size > MaxLength) return ExprTooLong;
  return ExprOk;
}

namespace {

// Precedences within one level; each parenthesis or function argument adds 4.
int BasePrecedence(ETokenKind Kind) {
  switch (Kind) {
    case ETokenKind::Add:
    case ETokenKind::Subtract:
      return 1;
    case ETokenKind::Multiply:
    case ETokenKind::Divide:
    case ETokenKind::Negate:
      return 2;
    case ETokenKind::Power:
      return 3;
    default:
      return 4;  // function
  }
}

EOp OperatorCode(const TToken& T) {
  switch (T.Kind) {
    case ETokenKind::Add:
      return EOp::Add;
    case ETokenKind::Subtract:
      return EOp::Subtract;
    case ETokenKind::Multiply:
      return EOp::Multiply;
    case ETokenKind::Divide:
      return EOp::Divide;
    case ETokenKind::Power:
      return EOp::Power;
    case ETokenKind::Negate:
      return EOp::Negate;
    default:
      return T.Function;
  }
}

bool IsBinary(EOp Op) { return Op >= EOp::Add && Op <= EOp::Power; }
bool IsBuiltinUnary(EOp Op) { return Op >= EOp::Negate && Op < EOp::Call; }

// Emits one operator. Combining, an operator whose operands are all constants is applied now
// (when it succeeds: an error stays an error of the evaluation), and a binary one whose right
// operand was just loaded takes it along. The arithmetic is the evaluator's, in the same order.
void Emit(TExprProgram& Program, const TToken& T, bool Combine) {
  TInstruction I;
  I.Op = OperatorCode(T);
  I.Function = T.Pointer;
  auto& Code = Program.Code;
  if (!Combine || Code.empty()) {
    Code.push_back(I);
    return;
  }
  TInstruction& Last = Code.back();
  if (IsBinary(I.Op) && Last.Op == EOp::Constant && Code.size() >= 2 && Code[Code.size() - 2].Op == EOp::Constant) {
    long double Right = Last.Value;
    if (ApplyBinary(I.Op, Code[Code.size() - 2].Value, Right) == ExprOk) {
      Code.pop_back();
      Code.back().Value = Right;
      return;
    }
  }
  if (IsBuiltinUnary(I.Op) && Last.Op == EOp::Constant) {
    long double Value = Last.Value;
    if (ApplyUnary(I.Op, nullptr, Value) == ExprOk) {
      Last.Value = Value;
      return;
    }
  }
  if (IsBinary(I.Op) && (Last.Op == EOp::Constant || Last.Op == EOp::Variable)) {
    const int Offset = static_cast<int>(I.Op) - static_cast<int>(EOp::Add);
    const EOp First = Last.Op == EOp::Constant ? EOp::AddC : EOp::AddV;
    Last.Op = static_cast<EOp>(static_cast<int>(First) + Offset);
    return;
  }
  Code.push_back(I);
}

// How an instruction moves the stack below the accumulator: values pushed (before it loads a new
// accumulator) and values popped.
bool Pushes(EOp Op) {
  switch (Op) {
    case EOp::Constant:
    case EOp::Variable:
    case EOp::VariablePowerN:
    case EOp::VariableAddC:
    case EOp::VariableSubtractC:
    case EOp::VariableMultiplyC:
    case EOp::VariableDivideC:
      return true;
    default:
      return false;
  }
}
int Pops(EOp Op) {
  if (IsBinary(Op)) return 1;
  switch (Op) {
    case EOp::MultiplyAdd:
      return 2;
    case EOp::MultiplyCAdd:
    case EOp::MultiplyAddC:
      return 1;
    default:
      return 0;
  }
}

// A constant that is pushed by the next load and later popped as a left operand (or a term of a
// multiply-add) is taken into the instruction that pops it instead: one push, one load and one
// pop fewer, the same operations on the same values.
bool TakeConstantsIntoTheirUsers(std::vector<TInstruction>& Code) {
  bool Changed = false;
  for (std::size_t P = 0; P + 1 < Code.size(); ++P) {
    if (Code[P].Op != EOp::Constant || !Pushes(Code[P + 1].Op)) continue;
    // Values above the constant on the stack while walking on.
    int Above = 0;
    std::size_t User = 0;
    int Role = 0;  // of the constant at the user: 0 the top popped value, 1 the one below it
    for (std::size_t Q = P + 2; Q < Code.size() && User == 0; ++Q) {
      const EOp Op = Code[Q].Op;
      if (Op == EOp::Fail) break;
      const int N = Pops(Op);
      if (N > Above) {
        User = Q;
        Role = Above;
      } else {
        Above -= N;
      }
      if (Pushes(Op)) ++Above;
    }
    if (User == 0) continue;
    TInstruction& U = Code[User];
    const long double C = Code[P].Value;
    switch (U.Op) {
      case EOp::Add:
      case EOp::Subtract:
      case EOp::Multiply:
      case EOp::Divide:
      case EOp::Power:
        U.Op = static_cast<EOp>(static_cast<int>(EOp::AddL) + (static_cast<int>(U.Op) - static_cast<int>(EOp::Add)));
        U.Value = C;
        break;
      case EOp::MultiplyAdd:
        // Popped: the addend, then the factor on top.
        if (Role == 0) {
          U.Op = EOp::MultiplyCAdd;
          U.Value = C;
        } else {
          U.Op = EOp::MultiplyAddC;
          U.Value2 = C;
        }
        break;
      case EOp::MultiplyCAdd:  // the popped value is the addend
        U.Op = EOp::MultiplyAddCC;
        U.Value2 = C;
        break;
      case EOp::MultiplyAddC:  // the popped value is the factor
        U.Op = EOp::MultiplyAddCC;
        U.Value = C;
        break;
      default:
        continue;
    }
    Code.erase(Code.begin() + static_cast<std::ptrdiff_t>(P));
    Changed = true;
    --P;
  }
  return Changed;
}

// Replaces common sequences by one instruction computing exactly the same.
void Fuse(std::vector<TInstruction>& Code) {
  std::vector<TInstruction> Out;
  Out.reserve(Code.size());
  for (const TInstruction& I : Code) {
    TInstruction Next = I;
    if (Next.Op == EOp::PowerC && std::fabs(Next.Value) <= 1024.0L && Next.Value == std::trunc(Next.Value)) {
      Next.Op = EOp::PowerN;
      Next.Exponent = static_cast<std::int32_t>(Next.Value);
    }
    if (Next.Op == EOp::PowerN && !Out.empty() && Out.back().Op == EOp::Variable) {
      Out.back().Op = EOp::VariablePowerN;
      Out.back().Exponent = Next.Exponent;
      continue;
    }
    if (Next.Op == EOp::Add && !Out.empty() && Out.back().Op == EOp::Multiply) {
      Out.back().Op = EOp::MultiplyAdd;
      continue;
    }
    // A load combined with a constant: I1/7, and 2*I1 (both orders give the same product).
    if (Next.Op >= EOp::AddC && Next.Op <= EOp::DivideC && !Out.empty() && Out.back().Op == EOp::Variable) {
      Out.back().Op = static_cast<EOp>(static_cast<int>(EOp::VariableAddC) +
                                       (static_cast<int>(Next.Op) - static_cast<int>(EOp::AddC)));
      Out.back().Value = Next.Value;
      continue;
    }
    if ((Next.Op == EOp::AddV || Next.Op == EOp::MultiplyV) && !Out.empty() && Out.back().Op == EOp::Constant) {
      Out.back().Op = Next.Op == EOp::AddV ? EOp::VariableAddC : EOp::VariableMultiplyC;
      Out.back().Index = Next.Index;
      continue;
    }
    Out.push_back(Next);
  }
  Code.swap(Out);

  while (TakeConstantsIntoTheirUsers(Code)) {
  }

  Out.clear();
  for (const TInstruction& I : Code) {
    TInstruction Next = I;
    if (Next.Op == EOp::Call && IsLibraryStep(Next.Function)) Next.Op = EOp::Step;
    TInstruction* Last = Out.empty() ? nullptr : &Out.back();
    if (Last && Next.Op == EOp::AddC && Last->Op == EOp::MultiplyC) {
      Last->Op = EOp::MultiplyAddCC;
      Last->Value2 = Next.Value;
      continue;
    }
    if (Last && Next.Op == EOp::AddC && Last->Op == EOp::VariableMultiplyC) {
      // I1*2+3: the load alone, then one multiply-add (a load at the start joins it below).
      Last->Op = EOp::Variable;
      TInstruction MultiplyAdd = *Last;
      MultiplyAdd.Op = EOp::MultiplyAddCC;
      MultiplyAdd.Value2 = Next.Value;
      Out.push_back(MultiplyAdd);
      continue;
    }
    if (Last && Next.Op == EOp::MultiplyCAdd && Last->Op == EOp::VariablePowerN) {
      Last->Op = EOp::AddCTimesVariablePowerN;
      Last->Value = Next.Value;
      continue;
    }
    if (Last && Next.Op == EOp::Add && Last->Op == EOp::VariableMultiplyC) {
      Last->Op = EOp::AddVariableTimesC;
      continue;
    }
    if (Last && Next.Op == EOp::Add && Last->Op == EOp::VariablePowerN) {
      Last->Op = EOp::AddVariablePowerN;
      continue;
    }
    if (Last && (Next.Op == EOp::Add || Next.Op == EOp::Subtract || Next.Op == EOp::Multiply) &&
        Last->Op >= EOp::VariableAddC && Last->Op <= EOp::VariableDivideC) {
      Last->Inner = Last->Op;
      Last->Op = Next.Op == EOp::Add        ? EOp::AddLoadC
                 : Next.Op == EOp::Subtract ? EOp::SubtractLoadC
                                            : EOp::MultiplyLoadC;
      continue;
    }
    if (Last && Next.Op == EOp::Step && (Last->Op == EOp::SubtractV || Last->Op == EOp::SubtractC)) {
      Last->Op = Last->Op == EOp::SubtractV ? EOp::StepOfSubtractV : EOp::StepOfSubtractC;
      continue;
    }
    Out.push_back(Next);
  }
  Code.swap(Out);

  // The first instruction has nothing below it to keep.
  if (Code.empty()) return;
  TInstruction& First = Code.front();
  if (First.Op == EOp::Constant) First.Op = EOp::FirstConstant;
  if (First.Op == EOp::Variable) First.Op = EOp::FirstVariable;
  if (First.Op >= EOp::VariableAddC && First.Op <= EOp::VariableDivideC) {
    First.Op = static_cast<EOp>(static_cast<int>(First.Op) - static_cast<int>(EOp::VariableAddC) +
                                static_cast<int>(EOp::FirstVariableAddC));
  }
  if (First.Op == EOp::FirstVariable && Code.size() >= 2 && Code[1].Op == EOp::MultiplyAddCC) {
    First.Op = EOp::FirstVariableMultiplyAddCC;
    First.Value = Code[1].Value;
    First.Value2 = Code[1].Value2;
    Code.erase(Code.begin() + 1);
  }
}

}  // namespace

void Translate(const std::vector<TToken>& Tokens, TExprProgram& Program, bool Combine) {
  Program.Code.clear();
  struct TPending {
    int Precedence;
    const TToken* Token;
  };
  TPending Pending[MaxPendingOperators];
  int Count = 0;
  int Level = 0;
  auto ApplyWhile = [&](int Precedence) {
    while (Count > 0 && Pending[Count - 1].Precedence >= Precedence) Emit(Program, *Pending[--Count].Token, Combine);
  };
  bool Stopped = false;
  for (auto It = Tokens.begin(); It != Tokens.end() && !Stopped; ++It) {
    const TToken& T = *It;
    switch (T.Kind) {
      case ETokenKind::Number:
      case ETokenKind::Pi: {
        TInstruction I;
        I.Op = EOp::Constant;
        I.Value = T.Value;
        Program.Code.push_back(I);
        break;
      }
      case ETokenKind::Variable: {
        TInstruction I;
        I.Op = EOp::Variable;
        I.Index = T.Index;
        Program.Code.push_back(I);
        break;
      }
      case ETokenKind::LeftParenthesis:
        ++Level;
        break;
      case ETokenKind::RightParenthesis:
        ApplyWhile(4 * Level);
        --Level;
        break;
      default: {
        const int Precedence = 4 * Level + BasePrecedence(T.Kind);
        ApplyWhile(Precedence);
        if (Count == MaxPendingOperators) {
          // The evaluation stops here; what was applied before still happened.
          TInstruction I;
          I.Op = EOp::Fail;
          I.Index = ExprTooManyOperators;
          Program.Code.push_back(I);
          Stopped = true;
          break;
        }
        Pending[Count++] = {Precedence, &T};
        if (T.Kind == ETokenKind::Function) ++Level;
        break;
      }
    }
  }
  if (!Stopped) ApplyWhile(0);
  if (Combine) {
    Fuse(Program.Code);
  } else if (!Program.Code.empty() && Program.Code.front().Op == EOp::Constant) {
    Program.Code.front().Op = EOp::FirstConstant;
  } else if (!Program.Code.empty() && Program.Code.front().Op == EOp::Variable) {
    Program.Code.front().Op = EOp::FirstVariable;
  }
  int Depth = 0;
  Program.StackDepth = 0;
  for (const TInstruction& I : Program.Code) {
    Depth += (Pushes(I.Op) ? 1 : 0) - Pops(I.Op);
    Program.StackDepth = std::max(Program.StackDepth, Depth);
  }
  // Twenty pending operators keep the depth at 21; never let a program outgrow the stack.
  if (Program.StackDepth > MaxStackDepth) {
    Program.Code.assign(1, TInstruction{EOp::Fail, ExprTooManyOperators, 0, EOp::Fail, 0.0L, 0.0L, nullptr});
    Program.StackDepth = 0;
  }
}

}  // namespace zol::expr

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
        Value = -Value;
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

// Emits one operator; a binary one whose right operand was just loaded takes it along.
void Emit(TExprProgram& Program, const TToken& T) {
  TInstruction I;
  I.Op = OperatorCode(T);
  I.Function = T.Pointer;
  auto& Code = Program.Code;
  const bool IsBinary = I.Op >= EOp::Add && I.Op <= EOp::Power;
  if (IsBinary && !Code.empty() && (Code.back().Op == EOp::Constant || Code.back().Op == EOp::Variable)) {
    const int Offset = static_cast<int>(I.Op) - static_cast<int>(EOp::Add);
    const EOp First = Code.back().Op == EOp::Constant ? EOp::AddC : EOp::AddV;
    Code.back().Op = static_cast<EOp>(static_cast<int>(First) + Offset);
    return;
  }
  Code.push_back(I);
}

}  // namespace

void Translate(const std::vector<TToken>& Tokens, TExprProgram& Program) {
  Program.Code.clear();
  struct TPending {
    int Precedence;
    const TToken* Token;
  };
  TPending Pending[MaxPendingOperators];
  int Count = 0;
  int Level = 0;
  auto ApplyWhile = [&](int Precedence) {
    while (Count > 0 && Pending[Count - 1].Precedence >= Precedence) Emit(Program, *Pending[--Count].Token);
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
  int Depth = 0;
  Program.StackDepth = 0;
  for (const TInstruction& I : Program.Code) {
    if (I.Op == EOp::Constant || I.Op == EOp::Variable) {
      ++Depth;
    } else if (I.Op >= EOp::Add && I.Op <= EOp::Power) {
      --Depth;
    }
    Program.StackDepth = std::max(Program.StackDepth, Depth);
  }
  // Twenty pending operators keep the depth at 21; never let a program outgrow the stack.
  if (Program.StackDepth > MaxStackDepth) {
    Program.Code.assign(1, TInstruction{EOp::Fail, ExprTooManyOperators, 0.0L, nullptr});
    Program.StackDepth = 0;
  }
}

}  // namespace zol::expr

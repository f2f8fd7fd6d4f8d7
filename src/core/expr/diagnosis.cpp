// The diagnosis of a property text: the public compiler for the error code, the program runner
// for the evaluation error, and a scan of the text for the name or character an error is about.

#include "core/expr/diagnosis.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/expr/exprinternal.h"

namespace zol {
namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsLetter(char C) { return C >= 'A' && C <= 'Z'; }
bool IsOperatorOrParenthesis(char C) {
  return C == '+' || C == '-' || C == '*' || C == '/' || C == '^' || C == '(' || C == ')';
}

// The first character of Text the compiler does not accept, as written.
QString FirstInvalidCharacter(const QString& Text) {
  const qsizetype Count = std::min<qsizetype>(Text.size(), MaxExpressionLength);
  for (qsizetype K = 0; K < Count; ++K) {
    const char16_t C = Text[K].unicode();
    if (C == u' ') continue;
    const bool Ascii = C < 128;
    const char A = Ascii ? static_cast<char>(C >= u'a' && C <= u'z' ? C - u'a' + u'A' : C) : '\x7f';
    if (!Ascii || !(IsDigit(A) || IsLetter(A) || A == '.' || IsOperatorOrParenthesis(A))) return QString(Text[K]);
  }
  return {};
}

// The first name of Text that is neither PI, a function nor one of the 326 signal names. The
// scan reads names and numbers as the compiler does (blanks dropped, letters upper-cased, a
// function or PI matched by its leading letters, an exponent only when digits follow the E).
QString FirstUnknownName(const QString& Source) {
  std::string Text;
  const qsizetype Count = std::min<qsizetype>(Source.size(), MaxExpressionLength);
  for (qsizetype K = 0; K < Count; ++K) {
    char16_t C = Source[K].unicode();
    if (C == u' ') continue;
    if (C >= u'a' && C <= u'z') C = static_cast<char16_t>(C - u'a' + u'A');
    Text += C < 128 ? static_cast<char>(C) : '\x7f';
  }
  const std::size_t Length = Text.size();
  std::size_t Pos = 0;
  while (Pos < Length) {
    const char C = Text[Pos];
    if (IsDigit(C) || C == '.') {
      while (Pos < Length && (IsDigit(Text[Pos]) || Text[Pos] == '.')) ++Pos;
      if (Pos < Length && Text[Pos] == 'E') {
        std::size_t Exp = Pos + 1;
        if (Exp < Length && (Text[Exp] == '+' || Text[Exp] == '-')) ++Exp;
        if (Exp < Length && IsDigit(Text[Exp])) {
          while (Exp < Length && IsDigit(Text[Exp])) ++Exp;
          Pos = Exp;
        }
      }
      continue;
    }
    if (!IsLetter(C)) {
      ++Pos;
      continue;
    }
    std::size_t LettersEnd = Pos;
    while (LettersEnd < Length && IsLetter(Text[LettersEnd])) ++LettersEnd;
    std::size_t End = LettersEnd;
    while (End < Length && (IsLetter(Text[End]) || IsDigit(Text[End]))) ++End;
    const std::string_view Letters(Text.data() + Pos, LettersEnd - Pos);
    expr::EOp Op = expr::EOp::Fail;
    TExprFunction Function = nullptr;
    if (Letters == "PI" || expr::FindFunction(Letters, Op, Function)) {
      Pos = LettersEnd;
      continue;
    }
    const std::string_view Name(Text.data() + Pos, End - Pos);
    if (Name.size() > 4 || expr::FindVariable(Name) == 0) {
      return QString::fromLatin1(Name.data(), static_cast<qsizetype>(Name.size()));
    }
    Pos = End;
  }
  return {};
}

}  // namespace

TExprDiagnosis DiagnoseExpression(const QString& Text, const VariableTable& Variables) {
  TExprDiagnosis D;
  if (TryToFloat(Text, D.Value)) return D;
  TCompiledExpression Compiled;
  if (!Compile(Text, Compiled)) {
    D.Stage = TExprStage::Compile;
    D.Error = Compiled.Error();
    D.Value = 0.0L;
    if (D.Error == ExprUnknownName) D.Detail = FirstUnknownName(Text);
    if (D.Error == ExprInvalidCharacter) D.Detail = FirstInvalidCharacter(Text);
    return D;
  }
  const std::uint32_t Seed = expr::RandomSeed();
  D.Error = expr::Run(*Compiled.ProgramData(), Variables.Data(), D.Value);
  expr::RandomSeed() = Seed;
  if (D.Error != ExprOk) D.Stage = TExprStage::Evaluate;
  return D;
}

}  // namespace zol

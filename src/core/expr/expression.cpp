// Number conversion, the public compile and evaluate calls, property values with their cache,
// and the checkers of the configuration dialog.

#include "core/expr/expression.h"

#include <QHash>
#include <cmath>
#include <string>

#include "core/expr/exprinternal.h"
#include "core/format/cnumeric.h"

namespace zol {
namespace {

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

// The usual decimal notation: blanks, sign, digits with at most one point, exponent, blanks.
bool ParseDecimal(const QString& Text, long double& Value) {
  // Blanks are trimmed, but not tabs. The shape is then checked here before ParseLongDoubleC sees
  // the text, so forms a C parser might also take, such as hex or INF, never pass. For example "
  // 1.5e3 " passes, while "1.5 x" fails at the final position test.
  qsizetype Begin = 0;
  qsizetype End = Text.size();
  while (Begin < End && Text[Begin] == u' ') ++Begin;
  while (End > Begin && Text[End - 1] == u' ') --End;
  qsizetype Pos = Begin;
  // Reads past End as NUL, so each scan below stops at the end without its own bounds test.
  auto At = [&](qsizetype K) { return K < End ? Text[K].unicode() : u'\0'; };
  if (At(Pos) == u'+' || At(Pos) == u'-') ++Pos;
  qsizetype Digits = 0;
  while (IsDigit(At(Pos))) ++Pos, ++Digits;
  if (At(Pos) == u'.') {
    ++Pos;
    while (IsDigit(At(Pos))) ++Pos, ++Digits;
  }
  // Digits counts both sides of the point, so "5." and ".5" pass while ".", "+" and "-." fail.
  if (Digits == 0) return false;
  if (At(Pos) == u'E' || At(Pos) == u'e') {
    ++Pos;
    if (At(Pos) == u'+' || At(Pos) == u'-') ++Pos;
    // An E must be followed by digits: "1E" and "1E+" are rejected rather than read as 1.
    if (!IsDigit(At(Pos))) return false;
    while (IsDigit(At(Pos))) ++Pos;
  }
  if (Pos != End) return false;
  // Only ASCII characters passed the scan, so the Latin-1 form is exact.
  const std::string Ascii = Text.mid(Begin, End - Begin).toStdString();
  long double Result = 0.0L;
  // The C parser must consume every character and give a finite value. Value is written only after
  // that, so on every failure the caller's Value is left as it was.
  if (ParseLongDoubleC(Ascii.c_str(), Result) != Ascii.size() || !std::isfinite(Result)) return false;
  Value = Result;
  return true;
}

// Only a to z change; other letters such as ä are kept as written.
QString UpperAscii(const QString& Text) {
  QString Result = Text;
  for (QChar& C : Result) {
    if (C.unicode() >= u'a' && C.unicode() <= u'z') C = QChar(static_cast<char16_t>(C.unicode() - u'a' + u'A'));
  }
  return Result;
}

// Holds the element and property rows of the last rejection. A single function-local static, set
// by Reject, read by PendingCheckFailure and reset by ClearCheckFailure.
TCheckFailure& Failure() {
  static TCheckFailure Pending;
  return Pending;
}

QString Heading(int ElementRow, const QString& ElementKeyword, const QString& PropertyName) {
  return QStringLiteral("Element-Zeile ") + QString::number(ElementRow) + QStringLiteral(" (") + ElementKeyword +
         QStringLiteral("), Eigenschaft ") + PropertyName + QStringLiteral(":\n\r");
}

// The rows are recorded before the throw, so code that catches ECheckError can also ask
// PendingCheckFailure which rows failed.
[[noreturn]] void Reject(const QString& Message, int ElementRow, int PropertyRow) {
  Failure() = {ElementRow, PropertyRow};
  throw ECheckError(Message, ElementRow, PropertyRow);
}

// Only whether the text compiles matters; the program is thrown away.
bool Compiles(const QString& Text) {
  TCompiledExpression Compiled;
  return Compile(Text, Compiled);
}

}  // namespace

long double ToFloat(const QString& Text) {
  long double Value = 0.0L;
  if (!TryToFloat(Text, Value)) throw EConvertError(Text);
  return Value;
}

// A decimal comma is accepted, but only the first one is replaced. "1,5" is read as 1.5, while
// "1,5,3" becomes "1.5,3" and fails.
bool TryToFloat(const QString& Text, long double& Value) {
  if (ParseDecimal(Text, Value)) return true;
  const qsizetype Comma = Text.indexOf(u',');
  if (Comma < 0) return false;
  QString Again = Text;
  Again[Comma] = u'.';
  return ParseDecimal(Again, Value);
}

// Leading blanks are skipped but trailing ones are not, so "12 " fails. The check against 2^31
// after each digit ends the loop before the 64-bit magnitude could overflow.
bool TryToInt(const QString& Text, std::int32_t& Value) {
  qsizetype Pos = 0;
  const qsizetype End = Text.size();
  while (Pos < End && Text[Pos] == u' ') ++Pos;
  bool Negative = false;
  if (Pos < End && (Text[Pos] == u'+' || Text[Pos] == u'-')) Negative = Text[Pos++] == u'-';
  if (Pos == End) return false;
  std::int64_t Magnitude = 0;
  for (; Pos < End; ++Pos) {
    const char16_t C = Text[Pos].unicode();
    if (!IsDigit(C)) return false;
    Magnitude = Magnitude * 10 + (C - u'0');
    if (Magnitude > 2147483648LL) return false;
  }
  // A magnitude of 2147483648 survives the loop only to fit as a negative number: "-2147483648"
  // passes, "2147483648" fails here.
  const std::int64_t Signed = Negative ? -Magnitude : Magnitude;
  if (Signed > 2147483647LL) return false;
  Value = static_cast<std::int32_t>(Signed);
  return true;
}

// Works from the floor, so ties go to the even neighbour. For 2.5: Floor 2, Rest 0.5, 2 is even,
// giving 2. For 3.5 it gives 4. For -2.5: Floor -3, Rest 0.5, fmod(-3, 2) = -1, giving -2.
long double RoundHalfEven(long double Value) {
  if (!std::isfinite(Value)) return Value;
  const long double Floor = std::floor(Value);
  const long double Rest = Value - Floor;  // exact
  if (Rest > 0.5L) return Floor + 1.0L;
  if (Rest < 0.5L) return Floor;
  return std::fmod(Floor, 2.0L) == 0.0L ? Floor : Floor + 1.0L;
}

bool TryRoundToInt64(long double Value, std::int64_t& Result) {
  const long double Rounded = RoundHalfEven(Value);
  // The test is written negated so that NaN, which fails every comparison, and infinity are both
  // refused. -2^63 is accepted, 2^63 is not.
  if (!(Rounded >= -9223372036854775808.0L && Rounded < 9223372036854775808.0L)) return false;
  Result = static_cast<std::int64_t>(Rounded);
  return true;
}

// NameCount is clamped to the variable table and MaxLength to MaxExpressionLength. After a failure
// the program is reset, so Compiled reports the error code with no program.
bool Compile(const QString& Source, TCompiledExpression& Compiled, int MaxLength, int NameCount, int NameLength,
             const QStringList& Names) {
  expr::TNameList List;
  List.Count = std::clamp(NameCount, 0, VariableTable::Count);
  List.MaxLength = NameLength;
  List.Names = &Names;
  std::vector<expr::TToken> Tokens;
  Compiled.ErrorCode = expr::Tokenize(Source, List, std::clamp(MaxLength, 0, MaxExpressionLength), Tokens);
  if (Compiled.ErrorCode != ExprOk) {
    Compiled.Program.reset();
    return false;
  }
  auto Program = std::make_shared<expr::TExprProgram>();
  expr::Translate(Tokens, *Program);
  Compiled.Program = std::move(Program);
  return true;
}

bool Compile(const QString& Source, TCompiledExpression& Compiled) {
  // One token buffer per thread, reused so its storage survives between calls.
  static thread_local std::vector<expr::TToken> Tokens;
  Compiled.ErrorCode = expr::Tokenize(Source, expr::TNameList{}, MaxExpressionLength, Tokens);
  if (Compiled.ErrorCode != ExprOk) {
    Compiled.Program.reset();
    return false;
  }
  auto Program = std::make_shared<expr::TExprProgram>();
  expr::Translate(Tokens, *Program);
  Compiled.Program = std::move(Program);
  return true;
}

bool Evaluate(const TCompiledExpression& Compiled, const VariableTable& Variables, bool /*ShowErrors*/,
              long double& Result) {
  // Result is 0 for an invalid program; ShowErrors has no effect.
  Result = 0.0L;
  if (!Compiled.IsValid()) return false;
  return expr::Run(*Compiled.ProgramData(), Variables.Data(), Result) == ExprOk;
}

int VariableIndex(const QString& Name) {
  // The length test also guards the four-byte buffer. A name that is too long or not ASCII gives
  // 0, the same answer FindVariable gives for an unknown name.
  if (Name.size() > 4) return 0;
  char Ascii[4];
  for (qsizetype K = 0; K < Name.size(); ++K) {
    const char16_t C = Name[K].unicode();
    if (C >= 128) return 0;
    Ascii[K] = static_cast<char>(C);
  }
  return expr::FindVariable(std::string_view(Ascii, static_cast<std::size_t>(Name.size())));
}

// --- TExpression ---------------------------------------------------------------------------------

void TExpression::SetText(const QString& Text) {
  // An unchanged text keeps its state, so repeated SetText calls on a cache slot cost one compare.
  if (Text == FText) return;
  FText = Text;
  State = EState::Unknown;
  AffineIndex = 0;
  Compiled = TCompiledExpression();
}

// EvaluateSlow lives in evaluator.cpp, next to the program runner it inlines.

void TExpression::Prepare() const {
  // A plain number does not depend on the function generation and is never parsed again. A
  // compiled or invalid text is compiled again whenever FunctionGeneration has moved since the
  // last compile.
  if (State == EState::Number) return;
  const std::uint32_t Current = expr::FunctionGeneration();
  if (State != EState::Unknown && Generation == Current) return;
  // The number parse is tried only from Unknown, which only SetText sets. A recompile after a
  // generation change skips it, since the text is the same.
  if (State == EState::Unknown && TryToFloat(FText, Number)) {
    State = EState::Number;
    return;
  }
  Generation = Current;
  State = Compile(FText, Compiled) ? EState::Compiled : EState::Invalid;
  AffineIndex = 0;
  if (State == EState::Compiled) {
    const auto& Code = Compiled.ProgramData()->Code;
    // AffineIndex stays 0 unless the program is a single x*a+b instruction whose two constants
    // survive a round trip through double. Only then are Factor and Addend filled.
    const auto IsDouble = [](long double V) { return static_cast<long double>(static_cast<double>(V)) == V; };
    if (Code.size() == 1 && Code.front().Op == expr::EOp::FirstVariableMultiplyAddCC && IsDouble(Code.front().Value) &&
        IsDouble(Code.front().Value2)) {
      Factor = static_cast<double>(Code.front().Value);
      Addend = static_cast<double>(Code.front().Value2);
      AffineIndex = Code.front().Index;
    }
  }
}

// An invalid text and a failed evaluation both give false; Result is 0 in the invalid case.
bool TExpression::TryEvaluate(const VariableTable& Variables, long double& Result) const {
  Prepare();
  switch (State) {
    case EState::Number:
      Result = Number;
      return true;
    case EState::Compiled:
      return expr::Run(*Compiled.ProgramData(), Variables.Data(), Result) == ExprOk;
    default:
      Result = 0.0L;
      return false;
  }
}

bool TExpression::IsNumber() const {
  Prepare();
  return State == EState::Number;
}

bool TExpression::IsValid() const {
  Prepare();
  return State == EState::Number || State == EState::Compiled;
}

long double EvaluateProperty(const QString& Text, const VariableTable& Variables) {
  // Direct-mapped by the hash of the text: bounded, and a hit costs one hash and one compare.
  constexpr std::size_t Slots = 2048;
  // Per thread, 2048 slots. Because the count is a power of two, the mask keeps the low 11 bits of
  // the hash. Two texts sharing those bits evict each other, and when used alternately each call
  // recompiles, because SetText resets the slot.
  static thread_local std::vector<TExpression> Cache(Slots);
  TExpression& Slot = Cache[qHash(Text) & (Slots - 1)];
  Slot.SetText(Text);
  return Slot.Evaluate(Variables);
}

// --- Checkers ------------------------------------------------------------------------------------

void CheckIntegerProperty(const QString& Text, const QString& ElementKeyword, const QString& PropertyName,
                          QString& Accepted, bool AllowExpression, int PropertyRow, int ElementRow) {
  // Accepted is the upper-cased text and is set even when the check throws. The earlier failure
  // record is cleared so that a passing check leaves no stale rows.
  Accepted = UpperAscii(Text);
  ClearCheckFailure();
  std::int32_t Integer = 0;
  if (TryToInt(Accepted, Integer)) return;
  const QString Head = Heading(ElementRow, ElementKeyword, PropertyName);
  // Without AllowExpression, anything that is not a plain integer is rejected, even a valid
  // expression.
  if (!AllowExpression)
    Reject(Head + QStringLiteral("Fehlerhafter Integer-Parameter (") + Text + u')', ElementRow, PropertyRow);
  if (Compiles(Accepted)) return;
  Reject(Head + QStringLiteral("Ausdruck kann nicht interpretiert werden (") + Text + u')', ElementRow, PropertyRow);
}

void CheckFloatProperty(const QString& Text, const QString& ElementKeyword, const QString& PropertyName,
                        QString& Accepted, int PropertyRow, int ElementRow) {
  Accepted = UpperAscii(Text);
  ClearCheckFailure();
  long double Number = 0.0L;
  if (TryToFloat(Accepted, Number)) return;
  // The number detail ("Fehlerhafter Fließkomma-Parameter ( ...") is never shown: a rejected
  // number is tried as an expression, and only that failure is reported.
  if (Compiles(Accepted)) return;
  Reject(Heading(ElementRow, ElementKeyword, PropertyName) +
             QStringLiteral("Ausdruck kann nicht interpretiert werden (") + Text + u')',
         ElementRow, PropertyRow);
}

// This check leaves the failure record untouched and reports rows 0. Focus, when given, runs
// before the throw.
void CheckExpression(const QString& Text, QString& Accepted, const std::function<void()>& Focus) {
  Accepted = UpperAscii(Text);
  long double Number = 0.0L;
  if (TryToFloat(Accepted, Number)) return;
  if (Compiles(Accepted)) return;
  if (Focus) Focus();
  throw ECheckError(QStringLiteral("Ausdruck kann nicht interpretiert werden!"), 0, 0);
}

// Returns a copy of the rows recorded by the last Reject, or default rows after a clear.
TCheckFailure PendingCheckFailure() { return Failure(); }

void ClearCheckFailure() { Failure() = TCheckFailure{}; }

}  // namespace zol

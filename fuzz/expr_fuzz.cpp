// Feeds arbitrary text to the compiler and evaluator. Besides the sanitizers it checks that the
// program gives exactly what the operator-precedence walk over the token form gives, and that
// handles, EvaluateProperty and the checkers agree with Compile and Evaluate.
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/expr/expression.h"
#include "core/expr/exprinternal.h"
#include "reference.h"

namespace {

const zol::VariableTable& Table() {
  static const zol::VariableTable Variables = [] {
    zol::VariableTable T;
    for (int K = 1; K <= zol::VariableTable::Count; ++K) T[K] = (K % 11) - 4.5L + K / 64.0L;
    T[3] = 0.0L;
    T[4] = 1e4000L;
    T[5] = -1e-4000L;
    T[6] = NAN;
    T[7] = INFINITY;
    return T;
  }();
  return Variables;
}

bool Same(long double A, long double B) { return std::memcmp(&A, &B, 10) == 0 || (std::isnan(A) && std::isnan(B)); }

void Check(bool Condition, const char* What) {
  if (!Condition) {
    std::fprintf(stderr, "mismatch: %s\n", What);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // The first byte picks the encoding: Latin-1 bytes (every character 0-255) or UTF-16 units.
  QString Text;
  if (Size > 0 && (Data[0] & 1u)) {
    Text = QString(reinterpret_cast<const QChar*>(Data + 1), static_cast<qsizetype>((Size - 1) / 2));
  } else if (Size > 0) {
    Text = QString::fromLatin1(reinterpret_cast<const char*>(Data + 1), static_cast<qsizetype>(Size - 1));
  }
  const zol::VariableTable& Variables = Table();

  std::vector<zol::expr::TToken> Tokens;
  const int Error = zol::expr::Tokenize(Text, zol::expr::TNameList{}, zol::MaxExpressionLength, Tokens);
  zol::TCompiledExpression Compiled;
  const bool Valid = zol::Compile(Text, Compiled);
  Check(Valid == (Error == zol::ExprOk), "Compile and Tokenize disagree");

  long double Value = 0.0L;
  const std::uint32_t Seed = zol::expr::RandomSeed();
  const bool Evaluated = zol::Evaluate(Compiled, Variables, false, Value);
  if (Valid) {
    const std::uint32_t AfterProgram = zol::expr::RandomSeed();
    zol::expr::RandomSeed() = Seed;
    long double Reference = 0.0L;
    const int ReferenceError = zol::expr::ReferenceEvaluate(Tokens, Variables.Data(), Reference);
    Check((ReferenceError == zol::ExprOk) == Evaluated, "error differs from the reference walk");
    Check(Same(Value, Reference), "value differs from the reference walk");
    Check(zol::expr::RandomSeed() == AfterProgram, "RANDOM seed differs from the reference walk");
  } else {
    Check(!Evaluated && Value == 0.0L, "invalid text evaluated");
  }

  // A property value: the number when ToFloat accepts it, else the expression's value.
  long double Number = 0.0L;
  const bool IsNumber = zol::TryToFloat(Text, Number);
  const long double Expected = IsNumber ? Number : (Evaluated ? Value : 0.0L);
  // RANDOM advances its seed, so evaluating it again gives another value; blanks may split the name.
  const bool UsesRandom = QString(Text).remove(u' ').contains(QLatin1String("random"), Qt::CaseInsensitive);
  const long double Property = zol::EvaluateProperty(Text, Variables);
  const long double Handle = zol::TExpression(Text).Evaluate(Variables);
  if (!UsesRandom) {
    Check(Same(Property, Expected), "EvaluateProperty differs");
    Check(Same(Handle, Expected), "TExpression differs");
  }

  QString Accepted;
  try {
    zol::CheckFloatProperty(Text, QStringLiteral("RECT"), QStringLiteral("x"), Accepted, 7, 1);
    Check(IsNumber || Valid || zol::Compile(Accepted, Compiled), "float checker accepted invalid text");
  } catch (const zol::ECheckError&) {
    Check(!IsNumber, "float checker rejected a number");
  }
  return 0;
}

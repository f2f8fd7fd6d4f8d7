// Expression evaluation against muParser on the same expressions and variable values.
//   Handle/N      our compiled handle (TExpression::Evaluate)      vs  Mu/N      muParser Eval after SetExpr
//   Property/N    our EvaluateProperty from text (cached)          vs  MuText/N  muParser SetExpr + Eval
//   Compile/N     our Compile + Evaluate every time (no cache)
//   Native/N      the expression hand-written in C++ with long double: the floor that 80-bit
//                 arithmetic and the long double libm set for any evaluator
// N indexes the expressions below.

#include <benchmark/benchmark.h>

#include <muParser.h>

#include <QString>
#include <cmath>

#include "core/expr/expression.h"

namespace {

struct TBenchExpression {
  const char* Ours;
  const char* MuParser;  // the same text with muParser's lower-case function names
};

const TBenchExpression Expressions[] = {
    {"42.5", "42.5"},
    {"I1*2+3", "I1*2+3"},
    {"SIN(I1)*2+I2^2-C3/4", "sin(I1)*2+I2^2-C3/4"},
    {"1+2*I1+3*I1^2+4*I1^3+5*I1^4+6*I1^5+7*I1^6+8*I1^7+9*I1^8+10*I1^9",
     "1+2*I1+3*I1^2+4*I1^3+5*I1^4+6*I1^5+7*I1^6+8*I1^7+9*I1^8+10*I1^9"},
    {"SQRT(ABS(SIN(COS(ATAN(EXP(LN(ABS(I1)+1)))))))", "sqrt(abs(sin(cos(atan(exp(ln(abs(I1)+1)))))))"},
};

constexpr double I1 = 0.75;
constexpr double I2 = 1.5;
constexpr double C3 = 2.0;

zol::VariableTable Table() {
  zol::VariableTable T;
  T[1] = I1;
  T[2] = I2;
  T[zol::VariableTable::Constant1 + 2] = C3;
  return T;
}

struct TMuParser {
  double V1 = I1, V2 = I2, V3 = C3;
  mu::Parser Parser;
  TMuParser() {
    Parser.DefineVar("I1", &V1);
    Parser.DefineVar("I2", &V2);
    Parser.DefineVar("C3", &V3);
  }
};

void Handle(benchmark::State& State) {
  const zol::VariableTable Variables = Table();
  const zol::TExpression E(QString::fromLatin1(Expressions[State.range(0)].Ours));
  for (auto _ : State) benchmark::DoNotOptimize(E.Evaluate(Variables));
  State.counters["value"] = static_cast<double>(E.Evaluate(Variables));
}

void Mu(benchmark::State& State) {
  TMuParser M;
  M.Parser.SetExpr(Expressions[State.range(0)].MuParser);
  for (auto _ : State) benchmark::DoNotOptimize(M.Parser.Eval());
  State.counters["value"] = M.Parser.Eval();
}

void Property(benchmark::State& State) {
  const zol::VariableTable Variables = Table();
  const QString Text = QString::fromLatin1(Expressions[State.range(0)].Ours);
  for (auto _ : State) benchmark::DoNotOptimize(zol::EvaluateProperty(Text, Variables));
  State.counters["value"] = static_cast<double>(zol::EvaluateProperty(Text, Variables));
}

void MuText(benchmark::State& State) {
  TMuParser M;
  const std::string Text = Expressions[State.range(0)].MuParser;
  for (auto _ : State) {
    M.Parser.SetExpr(Text);
    benchmark::DoNotOptimize(M.Parser.Eval());
  }
  State.counters["value"] = M.Parser.Eval();
}

void Compile(benchmark::State& State) {
  const zol::VariableTable Variables = Table();
  const QString Text = QString::fromLatin1(Expressions[State.range(0)].Ours);
  for (auto _ : State) {
    long double Value = 0.0L;
    if (!zol::TryToFloat(Text, Value)) {
      zol::TCompiledExpression Compiled;
      zol::Compile(Text, Compiled);
      zol::Evaluate(Compiled, Variables, false, Value);
    }
    benchmark::DoNotOptimize(Value);
  }
}

// The expressions as C++ over the table; volatile keeps the compiler from folding them.
long double NativeValue(int N, const zol::VariableTable& V) {
  const long double X = V[1];
  switch (N) {
    case 0:
      return 42.5L;
    case 1:
      return X * 2.0L + 3.0L;
    case 2:
      return std::sin(X) * 2.0L + V[2] * V[2] - V[109] / 4.0L;
    case 3: {
      const long double X2 = X * X, X3 = X2 * X, X4 = X2 * X2, X5 = X4 * X, X6 = X3 * X3, X7 = X6 * X, X8 = X4 * X4,
                        X9 = X8 * X;
      return 1.0L + 2.0L * X + 3.0L * X2 + 4.0L * X3 + 5.0L * X4 + 6.0L * X5 + 7.0L * X6 + 8.0L * X7 + 9.0L * X8 +
             10.0L * X9;
    }
    default:
      return std::sqrt(std::fabs(std::sin(std::cos(std::atan(std::exp(std::log(std::fabs(X) + 1.0L)))))));
  }
}

void Native(benchmark::State& State) {
  zol::VariableTable Variables = Table();
  const int N = static_cast<int>(State.range(0));
  for (auto _ : State) {
    benchmark::DoNotOptimize(Variables);
    benchmark::DoNotOptimize(NativeValue(N, Variables));
  }
  State.counters["value"] = static_cast<double>(NativeValue(N, Variables));
}

constexpr int Count = static_cast<int>(sizeof Expressions / sizeof Expressions[0]);

}  // namespace

BENCHMARK(Handle)->DenseRange(0, Count - 1);
BENCHMARK(Mu)->DenseRange(0, Count - 1);
BENCHMARK(Property)->DenseRange(0, Count - 1);
BENCHMARK(MuText)->DenseRange(0, Count - 1);
BENCHMARK(Compile)->DenseRange(0, Count - 1);
BENCHMARK(Native)->DenseRange(0, Count - 1);

BENCHMARK_MAIN();

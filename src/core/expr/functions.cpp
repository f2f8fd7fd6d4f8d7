// The function lists: the built-in functions, the registered ones (the five of the library's
// start-up first), and the random generator behind RANDOM.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/expr/exprinternal.h"

namespace zol::expr {
namespace {

// Registered functions such as DEG and RAD use this constant, so their results carry long double
// precision.
constexpr long double Pi = 3.141592653589793238462643383279502884L;

struct TBuiltin {
  const char* Name;
  EOp Op;
};

// FindFunction searches these 18 names linearly before the registered list. A function registered
// under one of them is stored but never found.
constexpr TBuiltin Builtins[] = {
    {"LN", EOp::Ln},     {"SQR", EOp::Sqr},   {"EXP", EOp::Exp},   {"SIN", EOp::Sin},   {"COS", EOp::Cos},
    {"TAN", EOp::Tan},   {"LOG", EOp::Log},   {"ABS", EOp::Abs},   {"INT", EOp::Int},   {"SQRT", EOp::Sqrt},
    {"ASIN", EOp::Asin}, {"ACOS", EOp::Acos}, {"ATAN", EOp::Atan}, {"SINH", EOp::Sinh}, {"COSH", EOp::Cosh},
    {"TANH", EOp::Tanh}, {"FRAC", EOp::Frac}, {"SIGN", EOp::Sign},
};

// STEP(0) is 1 and any negative argument gives 0. IsLibraryStep recognises exactly this function
// pointer, so the evaluator can treat it specially.
long double StepFunction(long double X) { return X >= 0.0L ? 1.0L : 0.0L; }
long double DegFunction(long double X) { return X / Pi * 180.0L; }
long double RadFunction(long double X) { return X / 180.0L * Pi; }
long double RoundFunction(long double X) { return RoundHalfEven(X); }

// r with 0 <= r < n for n = ROUND(X) taken as an unsigned 32-bit number.
long double RandomFunction(long double X) {
  std::int64_t Rounded = 0;
  // NaN, infinities and magnitudes of 2^63 or more throw, so the evaluation fails with result 0.
  if (!TryRoundToInt64(X, Rounded)) throw std::domain_error("RANDOM argument out of range");
  // Only the low 32 bits are kept: ROUND(-1) becomes 4294967295. A range of 0 always gives 0.
  const std::uint32_t Range = static_cast<std::uint32_t>(Rounded);
  std::uint32_t& Seed = RandomSeed();
  // Advances the single shared seed by a linear congruential step; the unsigned arithmetic wraps
  // modulo 2^32.
  Seed = Seed * 134775813u + 1u;
  // Scales the seed into the range without a division. Range * Seed is below Range * 2^32, so the
  // upper half lies in 0..Range-1: Range 10 with Seed 2^31 gives 5.
  return static_cast<long double>((static_cast<std::uint64_t>(Range) * Seed) >> 32);
}

struct TFunctionList {
  std::vector<std::pair<std::string, TExprFunction>> Registered;  // sorted by name
};

void Add(TFunctionList& List, std::string Name, TExprFunction Function) {
  // lower_bound keeps the vector sorted for the binary search in FindFunction. An existing name
  // gets the new pointer instead of a second entry.
  auto It = std::lower_bound(List.Registered.begin(), List.Registered.end(), Name,
                             [](const auto& Entry, const std::string& Key) { return Entry.first < Key; });
  if (It != List.Registered.end() && It->first == Name) {
    It->second = Function;
  } else {
    List.Registered.insert(It, {std::move(Name), Function});
  }
}

TFunctionList& Functions() {
  // The list is built on first use together with the five start-up functions, so the first
  // RegisterFunction or lookup finds them already present.
  static TFunctionList List = [] {
    TFunctionList L;
    Add(L, "STEP", StepFunction);
    Add(L, "DEG", DegFunction);
    Add(L, "RAD", RadFunction);
    Add(L, "ROUND", RoundFunction);
    Add(L, "RANDOM", RandomFunction);
    return L;
  }();
  return List;
}

}  // namespace

std::uint32_t& RandomSeed() {
  // A seed starting at 0 gives the same RANDOM sequence in every run of the program.
  static std::uint32_t Seed = 0;
  return Seed;
}

// The five of the start-up belong to the first generation.
std::atomic<std::uint32_t> FunctionGenerationValue{1};

bool IsLibraryStep(TExprFunction Function) { return Function == StepFunction; }

bool FindFunction(std::string_view Name, EOp& Op, TExprFunction& Pointer) {
  for (const TBuiltin& B : Builtins) {
    if (Name == B.Name) {
      Op = B.Op;
      Pointer = nullptr;
      return true;
    }
  }
  // The registered list is reached only for names that are not built-ins.
  const auto& Registered = Functions().Registered;
  auto It = std::lower_bound(Registered.begin(), Registered.end(), Name,
                             [](const auto& Entry, std::string_view Key) { return Entry.first < Key; });
  if (It == Registered.end() || It->first != Name) return false;
  Op = EOp::Call;
  Pointer = It->second;
  return true;
}

}  // namespace zol::expr

namespace zol {

void RegisterFunction(const QString& Name, TExprFunction Function) {
  // A null pointer is ignored, and the generation then stays unchanged.
  if (Function == nullptr) return;
  std::string Upper;
  for (QChar C : Name.left(MaxFunctionNameLength)) {
    char16_t U = C.unicode();
    if (U >= u'a' && U <= u'z') U = static_cast<char16_t>(U - u'a' + u'A');
    // Characters outside ASCII can never be part of a name in an expression.
    Upper.push_back(U < 128 ? static_cast<char>(U) : '\x7f');
  }
  expr::Add(expr::Functions(), std::move(Upper), Function);
  // After this increment, every TExpression compiled earlier fails its generation check and
  // compiles again, so a replaced pointer takes effect.
  expr::FunctionGenerationValue.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace zol

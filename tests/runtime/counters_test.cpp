// The three cycle counters i51..i53 as the step advances them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/form1.h"

using namespace zol;

namespace {

// Values of counter C after each of Steps steps.
std::vector<long double> CounterValues(TForm1& Block, int C, int Steps) {
  std::vector<long double> Values;
  for (int S = 0; S < Steps; ++S) {
    Block.SimulateDLL(S, nullptr, nullptr);
    Values.push_back(Block.Variables[VariableTable::Counter1 + C - 1]);
  }
  return Values;
}

struct TCounterCase {
  const char* Expr;
  long double Limit;
  int Steps;
  std::vector<long double> Expected;
};

TEST(CountersTest, AdvanceByTheIncrementAndResetOnlyAboveTheLimit) {
  const TCounterCase Cases[] = {
      {"1", 10, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}},  // equal to the limit keeps its value
      {"0.5", 1, 4, {0.5L, 1, 0, 0.5L}},
      {"-1", 10, 4, {-1, -2, -3, -4}},  // never above a positive limit
      {"0", 10, 2, {0, 0}},
      {"nonsense(", 10, 2, {0, 0}},  // invalid text adds the evaluator's 0
  };
  for (const auto& C : Cases) {
    for (int Counter = 1; Counter <= 3; ++Counter) {
      TForm1 Block;
      Block.CounterExpr[Counter] = C.Expr;
      Block.CounterLimit[Counter] = C.Limit;
      EXPECT_EQ(CounterValues(Block, Counter, C.Steps), C.Expected)
          << "counter " << Counter << " expression " << C.Expr;
    }
  }
}

TEST(CountersTest, ANotANumberLimitResetsEveryStep) {
  TForm1 Block;
  Block.CounterLimit[2] = std::nanl("");
  EXPECT_EQ(CounterValues(Block, 2, 3), (std::vector<long double>{0, 0, 0}));
}

TEST(CountersTest, RunStartResetsAllThree) {
  TForm1 Block;
  CounterValues(Block, 1, 4);
  Block.Variables[52] = 7;
  Block.ResetCounters();
  EXPECT_EQ(Block.Variables[51], 0);
  EXPECT_EQ(Block.Variables[52], 0);
  EXPECT_EQ(Block.Variables[53], 0);
  // The run start resets them and then makes the first step.
  Block.InitSimulationDLL2(0.1L, nullptr, nullptr);
  EXPECT_EQ(Block.Variables[51], 1);
}

}  // namespace

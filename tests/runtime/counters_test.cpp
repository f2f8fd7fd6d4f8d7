// The three cycle counters i51..i53 as the step advances them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "runtime/form1.h"
#include "runtime/packedextended.h"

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
      {"1/0", 10, 2, {0, 0}},        // so does an evaluation error
      {"0.25*4", 2, 3, {1, 2, 0}},   // an expression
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

TEST(CountersTest, LaterCountersSeeEarlierOnesAdvancedInTheSameStep) {
  TForm1 Block;
  Block.CounterExpr[2] = "i51";
  Block.CounterLimit[2] = 1000;
  Block.CounterExpr[3] = "I53";  // its own value: stays 0
  EXPECT_EQ(CounterValues(Block, 2, 4), (std::vector<long double>{1, 3, 6, 10}));
  EXPECT_EQ(Block.Variables[53], 0);
}

TEST(CountersTest, IncrementsSeeTheTimeAndInputsOfThePreviousStep) {
  TForm1 Block;
  Block.NumInputs = 1;
  Block.CounterExpr[1] = "i54";
  Block.CounterLimit[1] = 1000;
  Block.CounterExpr[2] = "i1";
  Block.CounterLimit[2] = 1000;
  std::array<unsigned char, 10> Input{};
  for (int S = 1; S <= 3; ++S) {
    WritePackedExtended(Input.data(), 0, 10 * S);
    Block.SimulateDLL(S, Input.data(), nullptr);
  }
  // Times 1, 2, 3: the increments were 0, 1, 2; inputs 10, 20, 30: increments 0, 10, 20.
  EXPECT_EQ(Block.Variables[51], 3);
  EXPECT_EQ(Block.Variables[52], 30);
}

TEST(CountersTest, ChangedIncrementTextTakesEffectAtTheNextStep) {
  TForm1 Block;
  CounterValues(Block, 1, 2);
  Block.CounterExpr[1] = "2.5";
  EXPECT_EQ(CounterValues(Block, 1, 1), (std::vector<long double>{4.5L}));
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

/*
 * Checks the index-to-name map of the variable table, and that out-of-range indices are ignored on
 * write and read back as zero.
 */
#include <gtest/gtest.h>

#include "core/signals/variabletable.h"

namespace zol {
namespace {

// Valid indices run from 1 to 326, in this order: inputs, CW, CH, outputs, then the C and E
// blocks. Indices 0 and 327 have no name.
TEST(VariableTableTest, NamesFollowTableOrder) {
  const struct {
    int Index;
    const char* Name;
  } Cases[] = {{1, "I1"},   {50, "I50"},  {54, "I54"},   {55, "CW"},  {56, "CH"},    {57, "O1"},
               {106, "O50"}, {107, "C1"}, {126, "C20"}, {127, "E1"}, {326, "E200"}, {0, ""}, {327, ""}};
  for (const auto& C : Cases) EXPECT_EQ(VariableName(C.Index), QString::fromLatin1(C.Name)) << C.Index;
}

TEST(VariableTableTest, CheckedAccessStaysInsideTheTable) {
  VariableTable Table;
  Table.Set(326, 2.5L);
  Table.Set(327, 9.0L);
  Table.Set(0, 9.0L);
  EXPECT_EQ(Table.Get(326), 2.5L);
  EXPECT_EQ(Table.Get(327), 0.0L);
  EXPECT_EQ(Table.Get(-1), 0.0L);
  EXPECT_EQ(Table[326], 2.5L);
}

}  // namespace
}  // namespace zol

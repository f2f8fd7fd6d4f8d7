#pragma once

#include <QString>
#include <array>
#include <cstddef>

namespace zol {

// A block's 326 signal values, addressed 1-based as expressions and files number them.
// Each element keeps a pointer to its window's table; nothing may write outside it.
class VariableTable {
 public:
  static constexpr int Count = 326;

  // First index of each group.
  static constexpr int Input1 = 1;      // i1..i50: scaled, clamped block inputs
  static constexpr int Counter1 = 51;   // i51..i53: cycle counters
  static constexpr int Time = 54;       // i54: simulation time of the step
  static constexpr int ClientWidth = 55;   // CW
  static constexpr int ClientHeight = 56;  // CH
  static constexpr int Output1 = 57;    // o1..o50
  static constexpr int Constant1 = 107; // c1..c20
  static constexpr int External1 = 127; // e1..e200

  static constexpr bool IsValidIndex(int Index) { return Index >= 1 && Index <= Count; }

  // Unchecked access for callers that computed a valid index.
  long double& operator[](int Index) { return Values[static_cast<std::size_t>(Index)]; }
  long double operator[](int Index) const { return Values[static_cast<std::size_t>(Index)]; }

  // Checked access: reads outside the table give 0, writes outside it do nothing.
  long double Get(int Index) const { return IsValidIndex(Index) ? (*this)[Index] : 0.0L; }
  void Set(int Index, long double Value) {
    if (IsValidIndex(Index)) (*this)[Index] = Value;
  }

  void Clear() { Values.fill(0.0L); }

  // The whole table as a contiguous array, entry k at Data()[k] (entry 0 unused).
  const long double* Data() const { return Values.data(); }

 private:
  std::array<long double, Count + 1> Values{};
};

// Names of the entries in table order as expressions write them: index 1 is "I1", 55 "CW",
// 57 "O1", 107 "C1", 127 "E1" (upper case; expressions match without regard to case).
const QString& VariableName(int Index);

}  // namespace zol

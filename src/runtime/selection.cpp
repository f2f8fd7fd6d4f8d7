#include "runtime/selection.h"

#include <algorithm>

namespace zol {

void ApplyRowSelection(const TElementList& Elements, int NewRow, bool Shift, bool Ctrl) {
  const int Count = static_cast<int>(Elements.size());
  const int New = NewRow - 1;  // element index; Count (or more) for the empty row
  // The selection as it was, before the new row joins it.
  int First = -1;
  int Last = -1;
  if (Shift) {
    for (int I = 0; I < Count; ++I) {
      if (!Elements[I]->Selected) continue;
      if (First < 0) First = I;
      Last = I;
    }
  }
  if (New >= 0 && New < Count) Elements[New]->Selected = true;
  int RangeFrom = 1;  // empty range
  int RangeTo = 0;
  if (Shift && First >= 0 && First < New) {
    RangeFrom = First;
    RangeTo = std::min(New, Count - 1);
  } else if (Shift && Last > New) {
    RangeFrom = std::max(New, 0);
    RangeTo = Last;
  }
  for (int I = RangeFrom; I <= RangeTo; ++I) Elements[I]->Selected = true;
  if (Ctrl) return;
  for (int I = 0; I < Count; ++I) {
    if (I != New && (I < RangeFrom || I > RangeTo)) Elements[I]->Selected = false;
  }
}

void SetPrimaryRow(const TElementList& Elements, int Row) {
  for (std::size_t I = 0; I < Elements.size(); ++I) Elements[I]->Primary = static_cast<int>(I) + 1 == Row;
}

}  // namespace zol

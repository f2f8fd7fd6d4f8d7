#pragma once

#include "elements/graph.h"

// The button that opens the y-t analysis dialog for the nearest YTPLOT before it.
namespace zol {

class TYTAnalyzeGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PressedProp;  // 1 while pressed
  TYTAnalyzeGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
  bool Pressed() const { return PropNumber(PressedProp) != 0; }
  void SetPressed(bool On) { SetPropText(PressedProp, On ? QStringLiteral("1") : QStringLiteral("0")); }
};

}  // namespace zol

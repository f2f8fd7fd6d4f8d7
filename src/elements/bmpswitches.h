#pragma once

#include "elements/graph.h"

// Bitmap switches and keyboard elements: operator controls whose row 3 is the output number.
// The line form carries State (0/1) of DYNBMP, KEY and KEYSTATE, so a saved configuration
// reopens with them as they were.
namespace zol {

class TDynBMPGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PropState;
  TDynBMPGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
  bool State() const { return PropNumber(PropState) != 0; }
  void SetState(bool On) { SetPropText(PropState, On ? QStringLiteral("1") : QStringLiteral("0")); }
};

class TBMPButtonGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  TBMPButtonGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
  int Position = 1;  // the shown picture and value, 1..BMPCount; not stored
};

class TKeyGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PropState;
  TKeyGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
  bool State() const { return PropNumber(PropState) != 0; }
  void SetState(bool On) { SetPropText(PropState, On ? QStringLiteral("1") : QStringLiteral("0")); }
};

class TKeyStateGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PropState;
  TKeyStateGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
  bool State() const { return PropNumber(PropState) != 0; }
  void SetState(bool On) { SetPropText(PropState, On ? QStringLiteral("1") : QStringLiteral("0")); }
};

}  // namespace zol

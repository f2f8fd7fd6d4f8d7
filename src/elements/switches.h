#pragma once

#include "elements/graph.h"

// Drawn operator buttons: a latching switch, a momentary (or command) button and a button that
// shows a picture or text file. Row 3 of SWITCH and BUTTON is the output number (the common
// LType value); their pressed state is kept in the line form.
namespace zol {

class TSwitchGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int StateProp;  // 0 off, 1 on
  TSwitchGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
  bool State() const { return PropNumber(StateProp) != 0; }
  void SetState(bool On) { SetPropText(StateProp, On ? QStringLiteral("1") : QStringLiteral("0")); }
};

class TButtonGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int StateProp;  // 1 while pressed
  TButtonGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
  bool State() const { return PropNumber(StateProp) != 0; }
  void SetState(bool On) { SetPropText(StateProp, On ? QStringLiteral("1") : QStringLiteral("0")); }
};

class TDlgButtonGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int StateProp;  // 1 while pressed
  TDlgButtonGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
  bool State() const { return PropNumber(StateProp) != 0; }
  void SetState(bool On) { SetPropText(StateProp, On ? QStringLiteral("1") : QStringLiteral("0")); }
};

}  // namespace zol

#pragma once

#include "elements/graph.h"

// Process symbols of the plant side: a tank with liquid and agitator, horizontal and vertical
// pipes with animated flow.
namespace zol {

class TTankGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TTankGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class THPipeGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THPipeGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TVPipeGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TVPipeGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

}  // namespace zol

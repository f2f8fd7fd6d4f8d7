#pragma once

#include "elements/graph.h"

// Diagrams that record signals during a run: y over simulation time and y over x.
namespace zol {

class TYTPlotGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TYTPlotGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TXYPlotGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TXYPlotGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

}  // namespace zol

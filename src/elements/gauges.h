#pragma once

#include "elements/graph.h"

// Bar graphs, meters and scales: simple and extended bars, the native progress bar, scales,
// the needle meter and the thermometer. Where row 3 of the grid is titled Input it holds the
// element's input reference; the common LType keeps its value and stays in the line form.
namespace zol {

class THBarGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THBarGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info = Type)
      : TGraph(Owner, Variables, Info) {}
};

class TVBarGraph : public THBarGraph {
 public:
  static const TTypeInfo Type;
  TVBarGraph(TElementOwner* Owner, VariableTable* Variables) : THBarGraph(Owner, Variables, Type) {}
};

class TProgressBarGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TProgressBarGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TVExtBarGraphGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TVExtBarGraphGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class THExtBarGraphGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THExtBarGraphGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TVScaleGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TVScaleGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class THScaleGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THScaleGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TAnaDispGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TAnaDispGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TThMeterGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TThMeterGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

}  // namespace zol

#pragma once

#include "elements/graph.h"

// Valves, pumps, hydraulic cylinders and heating coils.
namespace zol {

class THeatingGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THeatingGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TValveGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  static const int PropOrientation;
  TValveGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  // Files up to build 350 knew no actuators: their orientations 0..3 are today's 4..7.
  void SetLineForm(QString& Text) override;
};

class TValve3Graph : public TGraph {
 public:
  static const TTypeInfo Type;
  TValve3Graph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TPumpGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TPumpGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class THydCylGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THydCylGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class T32ValveGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  T32ValveGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class T52ValveGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  T52ValveGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

}  // namespace zol

#pragma once

#include "elements/graph.h"

// Conveyors, drives and instrument symbols: belts, rollers, motors, light barriers, measuring
// points and springs.
namespace zol {

class TVMeasureGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TVMeasureGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class THMeasureGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THMeasureGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TSpringGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TSpringGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TBeltGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TBeltGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TBelt2Graph : public TGraph {
 public:
  static const TTypeInfo Type;
  TBelt2Graph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TMotorGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TMotorGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TRollGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TRollGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class THRollBeltGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THRollBeltGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TVRollBeltGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TVRollBeltGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TPhotoSensorGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TPhotoSensorGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

}  // namespace zol

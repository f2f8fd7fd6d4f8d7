#pragma once

#include "elements/graph.h"

// Numeric and text displays: formatted numbers, LCD and seven-segment numbers, LCD text,
// threshold messages, clock time and date, the info button and the lamps.
namespace zol {

class TNumberGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TNumberGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TLCDGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLCDGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TSeg7Graph : public TGraph {
 public:
  static const TTypeInfo Type;
  TSeg7Graph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TLCDTextGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLCDTextGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TMessageGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TMessageGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TTimeGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TTimeGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TDateGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TDateGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TInfoTextGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TInfoTextGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

// Row 3 of the grid holds the lamp's input; the common LType stays in the line form.
class TLEDGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLEDGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info = Type)
      : TGraph(Owner, Variables, Info) {}
};

class TRectLEDGraph : public TLEDGraph {
 public:
  static const TTypeInfo Type;
  TRectLEDGraph(TElementOwner* Owner, VariableTable* Variables) : TLEDGraph(Owner, Variables, Type) {}
};

}  // namespace zol

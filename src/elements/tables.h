#pragma once

#include "elements/graph.h"

// Run-time logs shown in a child control of the window: a table of values and a message list.
namespace zol {

class TTableGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  TTableGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
};

class TMsgListGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  TMsgListGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
};

}  // namespace zol

#pragma once

#include "elements/graph.h"

// Geometric shapes and static graphics: lines, polygons, rectangles, circles, ellipses, arcs,
// parallelograms, texts, bitmaps and metafiles.
namespace zol {

class TLineGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLineGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TLine2Graph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLine2Graph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TDynLineGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TDynLineGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TRectGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TRectGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info = Type)
      : TGraph(Owner, Variables, Info) {}
};

class TRoundRectGraph : public TRectGraph {
 public:
  static const TTypeInfo Type;
  TRoundRectGraph(TElementOwner* Owner, VariableTable* Variables) : TRectGraph(Owner, Variables, Type) {}
};

class TShadowRectGraph : public TRectGraph {
 public:
  static const TTypeInfo Type;
  TShadowRectGraph(TElementOwner* Owner, VariableTable* Variables) : TRectGraph(Owner, Variables, Type) {}
};

class TEllipseGraph : public TRectGraph {
 public:
  static const TTypeInfo Type;
  TEllipseGraph(TElementOwner* Owner, VariableTable* Variables) : TRectGraph(Owner, Variables, Type) {}
};

class TBitmapGraph : public TRectGraph {
 public:
  static const TTypeInfo Type;
  TBitmapGraph(TElementOwner* Owner, VariableTable* Variables) : TRectGraph(Owner, Variables, Type) {}
};

class TWMFGraph : public TRectGraph {
 public:
  static const TTypeInfo Type;
  TWMFGraph(TElementOwner* Owner, VariableTable* Variables) : TRectGraph(Owner, Variables, Type) {}
};

class TCircleGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TCircleGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TTriangleGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TTriangleGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info = Type)
      : TGraph(Owner, Variables, Info) {}
};

class TPolyLineGraph : public TTriangleGraph {
 public:
  static const TTypeInfo Type;
  TPolyLineGraph(TElementOwner* Owner, VariableTable* Variables) : TTriangleGraph(Owner, Variables, Type) {}
};

class TParallGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TParallGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TArcGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TArcGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TLabelGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TLabelGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

}  // namespace zol

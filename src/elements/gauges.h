#pragma once

#include <QPoint>
#include <vector>

#include "elements/graph.h"

// Bar graphs, meters and scales: simple and extended bars, the progress bar, scales, the needle
// meter and the thermometer. Where row 3 of the grid is titled Input it holds the element's input
// reference; the common LType keeps its value and stays in the line form.
//
// All of them draw from (x, y), the bottom-left corner of a w × h body. The paint ends silently
// (EDrawError) where an unusable number is first needed: Max equal to Min, a value that is not a
// number or infinite, a caption format that does not take one floating-point argument.
namespace zol {

class THBarGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THBarGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info = Type)
      : TGraph(Owner, Variables, Info) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class TVBarGraph : public THBarGraph {
 public:
  static const TTypeInfo Type;
  TVBarGraph(TElementOwner* Owner, VariableTable* Variables) : THBarGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
};

// Drawn by the element itself in the look of a desktop progress bar (no native control), so the
// window, its pictures and zol --render show the same pixels; the window's own mouse handling
// selects and drags it.
class TProgressBarGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TProgressBarGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  // The position 0 … 100 shown by the last paint; it stays when a paint cannot compute a new one.
  int Position() const { return Position_; }

 private:
  int Position_ = 0;
};

class TVExtBarGraphGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TVExtBarGraphGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class THExtBarGraphGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THExtBarGraphGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class TVScaleGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TVScaleGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class THScaleGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THScaleGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class TAnaDispGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TAnaDispGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

class TThMeterGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TThMeterGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

  // The shading ring of the bulb for one geometry: the pixels of the lit side (right of each row,
  // bottom of each column) and of the other side. Computed once per x, y, w, h.
  struct TShading {
    int X = -10000, Y = -10000, W = -10000, H = -10000;  // the geometry it was computed for
    std::vector<QPoint> Lit;
    std::vector<QPoint> Shaded;
  };
  const TShading& Shading() const { return Shading_; }
  // How many times the ring was computed (a new geometry each time).
  int ShadingComputations() const { return ShadingComputations_; }

 private:
  void UpdateShading(int X, int Y, int W, int H);
  TShading Shading_;
  int ShadingComputations_ = 0;
};

}  // namespace zol

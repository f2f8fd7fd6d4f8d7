#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace zol {

class TCanvas;      // the drawing layer (platform/canvas.h)
class TStringGrid;  // the configuration dialog's element and property grids
class VariableTable;

// Bounds of an element in client pixels: left, top, right, bottom.
struct TBounds {
  std::int32_t Left = -1;
  std::int32_t Top = -1;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

// The base of every element of an animation window. The window, the step, the configuration
// dialog and the file readers handle all elements through the virtual operations below, declared
// in their fixed slot order (slot 0 is the constructor). A type overrides only what it needs;
// the base does nothing or answers a constant.
class TGraph {
 public:
  // Slot 0. Owner is the animation window (parent of native child controls later); Variables is
  // the window's signal table. Neither is owned; both outlive the element.
  TGraph(QWidget* Owner, VariableTable* Variables);
  virtual ~TGraph();

  TGraph(const TGraph&) = delete;
  TGraph& operator=(const TGraph&) = delete;

  // Slots 1-3: property-grid protocol. The element base fills in the common properties.
  virtual void PrepareGrids(TStringGrid& ElementGrid, TStringGrid& PropertyGrid, int Row, bool WithDefaults);
  virtual void ShowInGrids(TStringGrid& ElementGrid, TStringGrid& PropertyGrid, int Row);
  virtual void ReadFromGrids(TStringGrid& ElementGrid, TStringGrid& PropertyGrid, int Row);
  // Slots 4-5: the line form (one TAB-separated line per element); SetLineForm consumes Text
  // field by field.
  virtual QString GetLineForm();
  virtual void SetLineForm(QString& Text);
  // Slots 6-7: painting on the window's off-screen canvas.
  virtual void DrawSelection(TCanvas& Canvas);
  virtual void DrawElement(TCanvas& Canvas);
  // Slot 8: operator controls write their outputs into the signal table.
  virtual void UpdateOutput();
  // Slots 9-12: mouse in client pixels.
  virtual void MouseDown(int X, int Y);
  virtual void DesignMouseMove(int X, int Y);
  virtual void RunMouseMove(int X, int Y);
  virtual void MouseUp(int X, int Y);
  // Slots 13-15: placement in design mode.
  virtual bool IsMovable();
  virtual void MoveToBounds(const TBounds& NewBounds);
  virtual TBounds GetBounds();
  // Slots 16-17: recorders clear and record.
  virtual void ResetData();
  virtual void UpdateInput(long double T);
  // Slot 18: false only for elements whose picture never changes during a run.
  virtual bool IsDynamic();
  // Slots 19-20: 16-bit virtual-key codes.
  virtual void KeyDown(std::uint16_t Key);
  virtual void KeyUp(std::uint16_t Key);
  // Slot 21: the documentation line of operator controls; empty for all others.
  virtual QString GetDocLine();
  // Slots 22-23: run start and end.
  virtual void SimulationStart();
  virtual void SimulationEnd();

  QString Keyword;  // element type keyword, set by each type's constructor
  QString Comment;

 protected:
  QWidget* Owner;
  VariableTable* Variables;
};

}  // namespace zol

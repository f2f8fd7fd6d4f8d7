#pragma once

#include <stdexcept>

#include "elements/graph.h"
#include "platform/bitmap.h"

// Valves, pumps, hydraulic cylinders and heating coils. None of them is animated by the step
// timer; each follows its input at every paint.
namespace zol {

// A picture of the bitmap libraries that a type needs and cannot find. Unlike EDrawError it is
// meant for the user: the window's paint tells it (once per text), since a panel that lacks its
// library pictures is a fault of the installation, not of one value.
class EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// HEATING: a zig-zag coil with its two leads, drawn in the "on" or the "off" colour.
class THeatingGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THeatingGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

// VALVE: a two-way valve of two triangles meeting in the box's centre, open or closed by its
// input (or opened in proportion to it), with an optional stem or hand wheel.
class TValveGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  static const int PropOrientation;
  TValveGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  // Files up to build 350 knew no actuators: their orientations 0..3 are today's 4..7.
  void SetLineForm(QString& Text) override;
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

// VALVE3: a three-way valve of three arms; one port stays open, the input switches the others.
class TValve3Graph : public TGraph {
 public:
  static const TTypeInfo Type;
  TValve3Graph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

// PUMP: a circle with the delivery chevron, in the running or the stopped colour.
class TPumpGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TPumpGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

// HYDCYL: a cylinder whose fluid and piston follow SliderPos [%], the rod leaving the far end.
class THydCylGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THydCylGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

// The state pictures of a pneumatic directional valve, taken from the bitmap libraries by number.
// A window's libraries stay as they were loaded for its whole life, so a picture is read again
// only when its number changes.
class TWayValvePictures {
 public:
  // Picture Number, transparent in its bottom-left colour; EResNotFound when no library has it.
  const TBitmap& Get(TElementOwner* Owner, int Number);

 private:
  struct TSlot {
    TBitmap Picture;
    int Number = 0;  // 0: nothing loaded
  };
  TSlot Slots[2];  // by the number's parity: an "off" and an "on" picture never share a slot
};

// 3/2-VALVE: library pictures 657 + 2 * Mode (0/1) (off) and 658 + 2 * Mode (0/1) (on), unscaled
// at their own size, else stretched into the box.
class T32ValveGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  static constexpr int FirstPicture = 657;
  T32ValveGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

 private:
  TWayValvePictures Pictures;
};

// 5/2-VALVE: the same with pictures 661..664.
class T52ValveGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  static constexpr int FirstPicture = 661;
  T52ValveGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

 private:
  TWayValvePictures Pictures;
};

}  // namespace zol

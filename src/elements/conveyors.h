#pragma once

#include <QImage>

#include "elements/graph.h"
#include "elements/vessels.h"

// Conveyors, drives and instrument symbols: belts, rollers, motors, light barriers, measuring
// points and springs. The moving ones step with the step timer of the process symbols
// (vessels.h).
namespace zol {

// The filled inside of an instrument tag, as the flood fill from its centre finds it within the
// tag's own outline; kept until size or colour change.
class TTagFill {
 public:
  // Paints the inside of the tag W wide and F high at (Left, Top) in Color.
  void Paint(TCanvas& C, int Left, int Top, int W, int F, TColorRef Color);

 private:
  QImage Inside;  // ARGB: Color inside, transparent elsewhere
  int Width = -1;
  int Height = -1;
  TColorRef FillColor = -1;
};

// VMEASURE: a measuring-point tag above or below a vertical stem.
class TVMeasureGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TVMeasureGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

 private:
  TTagFill Fill;
};

// HMEASURE: the same tag at one end of a horizontal stem.
class THMeasureGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THMeasureGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

 private:
  TTagFill Fill;
};

// SPRING: a zig-zag between two pins, vertical or horizontal.
class TSpringGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TSpringGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

// BELT: a conveyor belt on wheels with turning spokes and an optional status band.
class TBeltGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TBeltGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Timer(Owner) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

  // The spokes' angle in radians, clockwise from straight up.
  long double SpokeAngle() const { return Phi; }

 private:
  void DrawBelt(TCanvas& Canvas);
  long double Phi = 0;
  TStepTimer Timer;
};

// BELT2: a belt strip whose hatch lines run with its speed.
class TBelt2Graph : public TGraph {
 public:
  static const TTypeInfo Type;
  TBelt2Graph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Timer(Owner) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

  int HatchOffset() const { return Offset; }  // 0..7

 private:
  void DrawBelt2(TCanvas& Canvas);
  int Offset = 0;
  TStepTimer Timer;
};

// MOTOR: a circle with an "M" or a turning rotor, coloured by its state.
class TMotorGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TMotorGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Timer(Owner) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

  long double RotorAngle() const { return Phi; }  // radians, clockwise from straight up

 private:
  void DrawMotor(TCanvas& Canvas);
  long double Phi = 0;
  TStepTimer Timer;
};

// What the three roller types share: the stripe phase and its timer.
struct TRollerPhase {
  explicit TRollerPhase(const TElementOwner* Owner) : Timer(Owner) {}
  int Phase = 0;  // 0..10: the stripe's place across the roller in tenths
  TStepTimer Timer;
};

// ROLL: one conveyor roller seen from the side, turned by Alpha; its stripe runs while it turns.
class TRollGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TRollGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Roller(Owner) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  // Lets an evaluation error reach the caller.
  TBounds GetBounds() override;

  int StripePhase() const { return Roller.Phase; }

 private:
  TRollerPhase Roller;
};

// HROLLBELT: a row of upright rollers sharing one stripe phase.
class THRollBeltGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THRollBeltGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Roller(Owner) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

  int StripePhase() const { return Roller.Phase; }

 private:
  TRollerPhase Roller;
};

// VROLLBELT: a stack of lying rollers sharing one stripe phase.
class TVRollBeltGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TVRollBeltGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Roller(Owner) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

  int StripePhase() const { return Roller.Phase; }

 private:
  TRollerPhase Roller;
};

// PHOTOSENSOR: a light barrier: emitter, beam and receiver, lit while its input reaches OnValue.
// Unlike the other symbols it does not end its own drawing on an error: the error reaches the
// window's paint, which contains it.
class TPhotoSensorGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TPhotoSensorGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;
};

}  // namespace zol

#pragma once

#include <span>

#include "elements/graph.h"

// Pictures, picture sequences, video clips, sounds, flood fills and the window-picture recorder,
// and the 21 ready-made animations that preset a picture sequence.
namespace zol {

class TStateBMPGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TStateBMPGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TBMPSequenceGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  // Indices of the rows a ready-made animation presets; the ten picture names follow
  // PropBMPFile1 in order.
  static const int PropX, PropY, PropW, PropH, PropInput, PropBMPCount, PropBMPFile1, PropTransparent, PropRangeMin,
      PropRangeMax, PropDelay;
  TBMPSequenceGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}

 protected:
  // Sets the pictures to library resource numbers, the size (y becomes H + 10, so the box
  // stands 10 pixels below the window's top) and the frame delay in milliseconds.
  void Preset(std::span<const int> Pictures, int W, int H, int Delay);
  // The same for Count consecutive resource numbers from First.
  void PresetRange(int First, int Count, int W, int H, int Delay);
};

class TAVIGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TAVIGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TSoundGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TSoundGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TFillColorGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TFillColorGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
};

class TBMPSeqGeneratorGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TBMPSeqGeneratorGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void ResetData() override { Elapsed = 0; }
  // Adds the step width to Elapsed; once OutputInterval is reached, saves Picture as the next
  // free numbered file of FilenameBase (a picture that cannot be written is skipped).
  void WindowPainted(const QImage& Picture) override;

  long double OutputInterval() const;   // simulation time between two pictures
  const QString& FilenameBase() const;  // path and name of the pictures; its extension is theirs
  // Simulation time since the last picture.
  long double Elapsed = 0;
};

// Ready-made animations (palette numbers 100..120): BMPSEQ elements with preset pictures of
// the bitmap libraries; once saved they read back as plain BMPSEQ elements.
class TAgitator1Animation : public TBMPSequenceGraph {
 public:
  TAgitator1Animation(TElementOwner* Owner, VariableTable* Variables);
};

class TAgitator2Animation : public TBMPSequenceGraph {
 public:
  TAgitator2Animation(TElementOwner* Owner, VariableTable* Variables);
};

class TAgitator3Animation : public TBMPSequenceGraph {
 public:
  TAgitator3Animation(TElementOwner* Owner, VariableTable* Variables);
};

class TFlameLeftAnimation : public TBMPSequenceGraph {
 public:
  TFlameLeftAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TFlameRightAnimation : public TBMPSequenceGraph {
 public:
  TFlameRightAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TFlameBottomAnimation : public TBMPSequenceGraph {
 public:
  TFlameBottomAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TRotation1Animation : public TBMPSequenceGraph {
 public:
  TRotation1Animation(TElementOwner* Owner, VariableTable* Variables);
};

class TRotation2Animation : public TBMPSequenceGraph {
 public:
  TRotation2Animation(TElementOwner* Owner, VariableTable* Variables);
};

class TAttentionAnimation : public TBMPSequenceGraph {
 public:
  TAttentionAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TBubblesAnimation : public TBMPSequenceGraph {
 public:
  TBubblesAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TSteam1Animation : public TBMPSequenceGraph {
 public:
  TSteam1Animation(TElementOwner* Owner, VariableTable* Variables);
};

class TSteam2Animation : public TBMPSequenceGraph {
 public:
  TSteam2Animation(TElementOwner* Owner, VariableTable* Variables);
};

class TWarnLampAnimation : public TBMPSequenceGraph {
 public:
  TWarnLampAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TMotor1Animation : public TBMPSequenceGraph {
 public:
  TMotor1Animation(TElementOwner* Owner, VariableTable* Variables);
};

class TMotor2Animation : public TBMPSequenceGraph {
 public:
  TMotor2Animation(TElementOwner* Owner, VariableTable* Variables);
};

class TSoundAnimation : public TBMPSequenceGraph {
 public:
  TSoundAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TDropAnimation : public TBMPSequenceGraph {
 public:
  TDropAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TWaterLeftAnimation : public TBMPSequenceGraph {
 public:
  TWaterLeftAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TWaterRightAnimation : public TBMPSequenceGraph {
 public:
  TWaterRightAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TWaterTopAnimation : public TBMPSequenceGraph {
 public:
  TWaterTopAnimation(TElementOwner* Owner, VariableTable* Variables);
};

class TClearBubblesAnimation : public TBMPSequenceGraph {
 public:
  TClearBubblesAnimation(TElementOwner* Owner, VariableTable* Variables);
};

}  // namespace zol

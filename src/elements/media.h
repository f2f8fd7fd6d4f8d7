#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "elements/graph.h"
#include "platform/bitmap.h"
#include "platform/videoclip.h"

// Pictures, picture sequences, video clips, sounds, flood fills and the window-picture recorder,
// and the 21 ready-made animations that preset a picture sequence.
namespace zol {

// One picture of a picture element: the bitmap and the names it was last loaded under.
struct TPictureSlot {
  TBitmap Picture;
  QString Source;  // the property text it was loaded for (no reload while a run keeps it)
  QString Used;    // the name it was loaded under (a path, or a bare library number)
  bool Loaded = false;
};

class TStateBMPGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TStateBMPGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  // Whether the "on" picture is shown: the input has a value and reaches OnValue.
  bool IsOn() const;

 private:
  std::array<TPictureSlot, 2> Slots;  // on, off
};

class TBMPSequenceGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  // Indices of the rows a ready-made animation presets; the ten picture names follow
  // PropBMPFile1 in order.
  static const int PropX, PropY, PropW, PropH, PropInput, PropBMPCount, PropBMPFile1, PropTransparent, PropRangeMin,
      PropRangeMax, PropDelay;
  TBMPSequenceGraph(TElementOwner* Owner, VariableTable* Variables);
  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  void ResetData() override;

  // The frame (1-based) the next paint shows, after the step a running sequence takes then; a
  // frame chosen by a signal leaves the held frame alone.
  int ChooseFrame();
  int Frame = 1;                  // the held frame of a running sequence
  std::int64_t LastStepTick = 0;  // when it last stepped

 protected:
  // Sets the pictures to library resource numbers, the size (y becomes H + 10, so the box
  // stands 10 pixels below the window's top) and the frame delay in milliseconds.
  void Preset(std::span<const int> Pictures, int W, int H, int Delay);
  // The same for Count consecutive resource numbers from First.
  void PresetRange(int First, int Count, int W, int H, int Delay);

 private:
  std::array<TPictureSlot, 10> Slots;
};

// A silent video clip on a control of its own; the element also draws the control's frame into
// the window picture, so renderings and recorded pictures show it.
class TAVIGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TAVIGraph(TElementOwner* Owner, VariableTable* Variables);
  ~TAVIGraph() override;
  void SetLineForm(QString& Text) override;
  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  TBounds GetBounds() override;

  // The clip's control (null without a window to place it on).
  TZOLAnimate* Control() const { return Animate.data(); }

 private:
  QPointer<TZOLAnimate> Animate;  // deleted by the element; the window only places it
  bool ErrorShown = false;        // the message of an unplayable clip was shown since the last good paint
};

// Plays a WAV file while the element's condition holds.
class TSoundGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TSoundGraph(TElementOwner* Owner, VariableTable* Variables);
  void SetLineForm(QString& Text) override;
  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  TBounds GetBounds() override;

 private:
  std::uint64_t Id;  // tells the sound output which sounds this element started
};

// Flood-fills the area around (x, y) with a colour that follows a signal.
class TFillColorGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TFillColorGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  // The colour the area gets now (COLORREF).
  TColorRef FillColor() const;
};

class TBMPSeqGeneratorGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TBMPSeqGeneratorGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type) {}
  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  TBounds GetBounds() override;
  void ResetData() override;
  // Adds the step width to Elapsed; once OutputInterval is reached, saves Picture as the next
  // free numbered file of FilenameBase (a picture that cannot be written is skipped).
  void WindowPainted(const QImage& Picture) override;

  long double OutputInterval() const;   // simulation time between two pictures
  const QString& FilenameBase() const;  // path and name of the pictures; its extension is theirs
  // Simulation time since the last picture.
  long double Elapsed = 0;

 private:
  // The number of the last picture written (or found taken) under LastBase, so that the next
  // picture probes from there instead of from 1; forgotten at every run start.
  QString LastBase;
  int LastNumber = 0;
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

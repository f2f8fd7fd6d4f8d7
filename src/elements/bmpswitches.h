#pragma once

#include <array>

#include "elements/graph.h"
#include "elements/switches.h"

// Bitmap switches and keyboard elements: operator controls whose row 3 is the output number.
// The line form carries State (0/1) of DYNBMP, KEY and KEYSTATE, so a saved configuration
// reopens with them as they were. Output addressing, the enabled rule, the writing of a value
// and the picture loading are those of the switches (switches.h).
namespace zol {

// An on/off picture button: latching (Mode 0) or pressed only while held (Mode 1).
class TDynBMPGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PropState;
  TDynBMPGraph(TElementOwner* Owner, VariableTable* Variables);
  bool State() const { return PropNumber(PropState) != 0; }
  void SetState(bool On) {
    if (On != State()) SetPropText(PropState, On ? QStringLiteral("1") : QStringLiteral("0"));
  }

  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  void UpdateOutput() override;
  void MouseDown(int X, int Y) override;
  void MouseUp(int X, int Y) override;
  TBounds GetBounds() override;
  QString GetDocLine() override;

 private:
  TPropertyPicture OnPicture;
  TPropertyPicture OffPicture;
};

// A picture switch that steps through BMPCount positions, each with its picture and value.
class TBMPButtonGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static constexpr int MaxPictures = 10;
  TBMPButtonGraph(TElementOwner* Owner, VariableTable* Variables);
  int Position = 1;  // the shown picture and value, 1..BMPCount; not stored

  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  // Writes the value of the current position ("#"-separated Values; 0 for a missing item).
  void UpdateOutput() override;
  void MouseDown(int X, int Y) override;
  TBounds GetBounds() override;
  QString GetDocLine() override;

  // The value item of Position, or 0 when there is none or it is no number.
  long double PositionValue();

 private:
  std::array<TPropertyPicture, MaxPictures> Pictures;
  QString SplitText;  // the Values text the items were split from
  QStringList Items;
};

// A keyboard key, driven by the window's key messages (only while the window has the focus).
class TKeyGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PropState;
  TKeyGraph(TElementOwner* Owner, VariableTable* Variables);
  bool State() const { return PropNumber(PropState) != 0; }
  void SetState(bool On) {
    if (On != State()) SetPropText(PropState, On ? QStringLiteral("1") : QStringLiteral("0"));
  }

  // Also starts the toggle from the state read: the key is up.
  void SetLineForm(QString& Text) override;
  void DrawSelection(TCanvas& Canvas) override;
  // Visible in design mode only; during a run, a held key activates the window.
  void DrawElement(TCanvas& Canvas) override;
  void UpdateOutput() override;
  TBounds GetBounds() override;
  void KeyDown(std::uint16_t Key) override;
  void KeyUp(std::uint16_t Key) override;

  // With ToggleMode 1: State as it was when the key last went up (a held key's repeats toggle
  // only once).
  bool KeyUpState = false;
};

// A keyboard key, polled at every output pass whatever window has the focus.
class TKeyStateGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PropState;
  TKeyStateGraph(TElementOwner* Owner, VariableTable* Variables);
  bool State() const { return PropNumber(PropState) != 0; }
  void SetState(bool On) {
    if (On != State()) SetPropText(PropState, On ? QStringLiteral("1") : QStringLiteral("0"));
  }

  void DrawSelection(TCanvas& Canvas) override;
  void DrawElement(TCanvas& Canvas) override;
  // Reads the key, then writes the value.
  void UpdateOutput() override;
  TBounds GetBounds() override;

  bool LastPressed = false;  // the key at the previous poll (ToggleMode 1)

 private:
  void PollKey();
};

// Whether the key with this virtual-key number is down, as far as the desktop lets a program
// see it: keys are followed through every key event of this program's windows (so they count
// while any of its windows, the host's included, has the focus); Shift, Ctrl and Alt and the
// mouse buttons are asked of the desktop at once.
bool IsKeyDown(int VirtualKey);
// Starts following the keys (at the latest when the first keyboard element is created).
void FollowKeyboard();

}  // namespace zol

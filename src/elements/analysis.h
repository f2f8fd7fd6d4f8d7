#pragma once

#include <QString>
#include <functional>

#include "elements/graph.h"
#include "platform/bitmap.h"

class QWidget;

// The button that opens the y-t analysis dialog for the nearest YTPLOT before it.
namespace zol {

class TYTPlotGraph;

// Opens the y-t analysis dialog modally for Plot (a group leader) with its save and print buttons
// enabled as asked, and returns when it is closed. The dialog belongs to the editor library, above
// the elements, so the editor side installs the opener at start-up (InstallPlotDialogs in
// editor/ytanalyzedialog.h); without one the button opens nothing. Tests install their own.
using TYTAnalyzeOpener = std::function<void(TYTPlotGraph& Plot, bool SaveEnabled, bool PrintEnabled, QWidget* Parent)>;
// Replaces the opener (an empty function: none); returns the previous one.
TYTAnalyzeOpener SetYTAnalyzeOpener(TYTAnalyzeOpener Opener);

class TYTAnalyzeGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PressedProp;  // 1 while pressed
  TYTAnalyzeGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
  bool Pressed() const { return PropNumber(PressedProp) != 0; }
  void SetPressed(bool On) { SetPropText(PressedProp, On ? QStringLiteral("1") : QStringLiteral("0")); }

  // A raised push button (sunken while pressed) with its picture and caption; looks disabled
  // through the window's hatch while a run goes on and SimEnabled is 0.
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  // The button rectangle (x, y − h, x + w, y), not enlarged.
  TBounds GetBounds() override;
  // Design-mode selection, then inside the rectangle: a beep while disabled, else the pressed
  // state toggles and UpdateOutput runs at once.
  void MouseDown(int X, int Y) override;
  // Releases a button still pressed.
  void MouseUp(int X, int Y) override;
  // Pressed outside design mode: opens the analysis dialog for the nearest YTPLOT before the
  // button (its group's leader), if there is one.
  void UpdateOutput() override;

  // The name the picture was last loaded from; empty while none is loaded.
  const QString& LoadedName() const { return LastLoadedName; }

 private:
  bool Enabled() const;
  void LoadPicture();

  TBitmap Picture;
  QString LastLoadedName;
  // Set by the operator's press; a pressed state read from a file only releases, so that loading
  // a panel (or rendering one headless) never opens a dialog.
  bool PressedByMouse = false;
};

}  // namespace zol

#pragma once

#include <QImage>

#include "elements/owner.h"

namespace zol {

// A window for one element and nothing else: no screen, no dialog, no host, so every request that
// needs one of them is answered harmlessly. Off-screen drawings of a single element (palette
// pictures, benchmarks) stage it here and say only how the window looks and what it holds.
class TStageOwner : public TElementOwner {
 public:
  bool WriteOutputReference(long double, long double) override { return false; }
  bool IsRepaintFromOutput() const override { return false; }
  void SetRepaintFromOutput(bool) override {}
  int ElementCount() const override { return Element ? 1 : 0; }
  TGraph* ElementAt(int Index) const override { return Index == 0 ? Element : nullptr; }
  int IndexOf(const TGraph* E) const override { return E && E == Element ? 0 : -1; }
  const QImage& WindowPicture() const override { return Picture; }
  void ForwardMouseDown(Qt::MouseButton, int, int) override {}
  void ForwardMouseMove(int, int) override {}
  void ForwardMouseUp(Qt::MouseButton, int, int) override {}
  bool IsMouseTaken() const override { return false; }
  void SetMouseTaken(bool) override {}
  void DeselectAll() override {}
  bool ValidationPending() const override { return false; }
  bool LayoutLocked() const override { return false; }
  void SelectElementRow(int) override {}
  void ShowElementInGrids(TGraph*) override {}
  void RepaintWindow() override {}
  void PostSizeChange(TGraph*, int) override {}
  void StartPause() override {}
  bool IsPauseReady() const override { return true; }
  bool SendHostCommand(int) override { return false; }
  void ShowHelp() override {}
  void ActivateByKey() override {}

  TGraph* Element = nullptr;  // the one element on the stage; owned by the caller
  QImage Picture;
};

}  // namespace zol

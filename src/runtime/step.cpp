// The host's run: the step, run start and run end, in exactly the order the host relies on.
#include <algorithm>

#include "runtime/form1.h"
#include "runtime/packedextended.h"

namespace zol {

namespace {

int Clamped(int Count) { return std::clamp(Count, 0, MaxSignals); }

}  // namespace

void TForm1::SimulateDLL(long double T, const void* Inputs, void* Outputs) {
  const bool RepaintAllowed = HasDynamic && !StaticContent;
  ++StepCounter;
  // Before time and inputs are written: increments see the previous step's values.
  AdvanceCounters();
  Variables[VariableTable::Time] = T;

  const int InputCount = Inputs ? Clamped(NumInputs) : 0;
  // Raw copies first, arithmetic afterwards: loading an 80-bit value right after storing it in
  // two pieces would stall on every input.
  for (int K = 1; K <= InputCount; ++K) CopyFromPacked(Variables[K], Inputs, K - 1);
  for (int K = 1; K <= InputCount; ++K) {
    const long double Scaled = Factor[K] * Variables[K] + Offset[K];
    // Min first, then max: a minimum above the maximum wins.
    Variables[K] = std::max(std::min(Scaled, MaxValue[K]), MinValue[K]);
  }

  UpdateInputs(T);
  UpdateOutputsBeforeRepaint();

  bool RefreshDue = StepCounter == 0 || StepCounter >= RefreshEvery;
  if (RefreshByInput) RefreshDue = RefreshDue && Variables.Get(RefreshInput) > 0;
  if (RefreshDue && RepaintAllowed) Repaint();
  if (RefreshDue || StepCounter > RefreshEvery) StepCounter = 0;

  if (VisibleByInput) {
    const bool Wanted = Variables.Get(VisibleInput) > 0;
    if (Wanted && !IsWindowVisible()) ShowWindow();
    if (!Wanted && IsWindowVisible()) HideWindow();
  }
  if (ActivateByInput && Variables.Get(ActivateInput) > 0) {
    if (IsWindowMinimized()) ShowNormal();
    ShowWindow();
  }
  if (AlwaysOnTop && IsWindowVisible()) RaiseToTop();

  const int OutputCount = Outputs ? Clamped(NumOutputs) : 0;
  for (int K = 1; K <= OutputCount; ++K) CopyToPacked(Outputs, K - 1, Variables[VariableTable::Output1 + K - 1]);
}

void TForm1::InitSimulationDLL2(long double NewStepWidth, const void* Inputs, void* Outputs) {
  SimRunning = true;
  StepCounter = -1;  // the first step repaints
  StepWidth = NewStepWidth;
  Init();
  ResetCounters();
  HasDynamic = false;
  for (const auto& Element : Elements) {
    if (Element->IsDynamic()) {
      HasDynamic = true;
      break;
    }
  }
  for (const auto& Element : Elements) Element->SimulationStart();
  SimulateDLL(0.0L, Inputs, Outputs);
}

void TForm1::EndSimulationDLL2() {
  SimRunning = false;
  for (const auto& Element : Elements) Element->SimulationEnd();
  if (VisibleAfterRun) ShowWindow();
}

}  // namespace zol

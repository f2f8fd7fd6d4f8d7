#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/signals/variabletable.h"
#include "elements/graph.h"
#include "platform/colors.h"

namespace zol {

inline constexpr int MaxSignals = 50;  // inputs and outputs per block
inline constexpr int CounterCount = 3;
inline constexpr int ConstantCount = 20;

// 1-based per-signal array as the block numbers its inputs and outputs; entry 0 is unused.
template <typename T>
using TSignalArray = std::array<T, MaxSignals + 1>;

// The element list in drawing order (first drawn first); owns its elements.
using TElementList = std::vector<std::unique_ptr<TGraph>>;

// Everything a block holds besides its window: I/O definitions, the signal table, the cycle
// counters' settings, the window options the configuration stores, and the elements. Data only;
// the step and the window work on it. Every default is the value of a newly created block.
struct TBlockState {
  TBlockState();

  int NumInputs = 0;               // 0..50
  int NumOutputs = 0;              // 0..50
  TSignalArray<QString> InNames;   // "I1".."I50"
  TSignalArray<QString> OutNames;  // "O1".."O50"
  TSignalArray<long double> Factor;
  TSignalArray<long double> Offset;
  TSignalArray<long double> MinValue;  // lower clamp of the scaled input
  TSignalArray<long double> MaxValue;  // upper clamp of the scaled input

  VariableTable Variables;

  std::array<QString, CounterCount + 1> CounterExpr;         // [1..3], increment, "1"
  std::array<long double, CounterCount + 1> CounterLimit{};  // [1..3], reset limit, 10
  std::array<QString, ConstantCount + 1> ConstComment;       // [1..20], comment of C1..C20

  TElementList Elements;

  TColorRef BackColor = 16777215;  // white
  bool DesignMode = false;         // configuration dialog open, or stand-alone program
  bool SimRunning = false;         // between run start and run end
  bool HasDynamic = true;          // some element is dynamic (recomputed at run start)
  bool ShowGrid = true;            // design grid and rulers in design mode
  bool StaticContent = false;      // "Fensterinhalt ist statisch": steps never repaint
  int RefreshEvery = 1;            // repaint every n-th step
  int StepCounter = 0;             // steps since the last repaint
  bool RefreshByInput = false;     // repaint only while Variables[RefreshInput] > 0
  int RefreshInput = 1;            // 1-based table index
  bool VisibleByInput = false;     // shown while Variables[VisibleInput] > 0, hidden otherwise
  int VisibleInput = 1;
  bool ActivateByInput = false;  // restored and shown while Variables[ActivateInput] > 0
  int ActivateInput = 1;
  bool ActiveSignal = false;  // o(ActiveSignalOutput) is 5 while the window is active
  int ActiveSignalOutput = 0;
  bool VisibleBeforeRun = true;
  bool VisibleAfterRun = true;
  bool KeyActivate = true;
  bool AlwaysOnTop = false;
  bool UseWindowManager = false;
  bool CenterWindow = false;
  bool AlwaysMaximized = false;
  bool SaveExternalIO = false;
  bool HelpMenu = false;
  QString HelpFile;
  int PixelFormat = 0;          // off-screen colour depth, 0..7 (0: the device's)
  int BorderStyle = 2;          // 0 none, 1 single (fixed size, no maximize box), 2 sizeable
  bool WindowExpanded = false;  // the size toggle of the window's private message
  bool SoundMuted = false;
  bool RepaintFromOutput = true;  // a control writing an output may repaint at once
  long double StepWidth = 0.0L;   // as passed to InitSimulationDLL2
};

}  // namespace zol

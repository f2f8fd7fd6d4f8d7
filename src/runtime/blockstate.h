#pragma once

#include <memory>
#include <vector>

#include "core/signals/variabletable.h"
#include "elements/graph.h"
#include "runtime/blockoptions.h"

namespace zol {

// The element list in drawing order (first drawn first); owns its elements.
using TElementList = std::vector<std::unique_ptr<TGraph>>;

// Everything a block holds besides its window: the options the configuration stores
// (TBlockOptions), the signal table, the run's flags and the elements. Data only; the step and
// the window work on it. Every default is the value of a newly created block.
struct TBlockState : TBlockOptions {
  VariableTable Variables;

  TElementList Elements;

  bool DesignMode = false;  // configuration dialog open, or stand-alone program
  bool SimRunning = false;  // between run start and run end
  bool HasDynamic = true;   // some element is dynamic (recomputed at run start)
  bool ShowGrid = true;     // design grid and rulers in design mode
  int StepCounter = 0;      // steps since the last repaint
  bool SoundMuted = false;
  bool RepaintFromOutput = true;  // a control writing an output may repaint at once
  long double StepWidth = 0.0L;   // as passed to InitSimulationDLL2
};

}  // namespace zol

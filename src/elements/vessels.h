#pragma once

#include <QPoint>
#include <array>
#include <cstdint>
#include <exception>

#include "elements/graph.h"
#include "platform/bitmap.h"

// Process symbols of the plant side: a tank with liquid and agitator, horizontal and vertical
// pipes with animated flow. The step timer and the recoloured liquid patterns are shared with the
// other animated process symbols.
namespace zol {

class TBuiltinPictures;

// Coordinates and sizes of the process symbols are held within ±PlantCoordLimit pixels while
// drawing: far beyond any window, yet sums of a few of them cannot overflow and a hostile value
// cannot make a figure that takes seconds to paint.
inline constexpr int PlantCoordLimit = 1 << 20;
// Value as a pixel within that range; EDrawError when it has no pixel at all (NaN, 1e30).
int PlantPixel(long double Value);
// Property Index as such a pixel (0 when it cannot be evaluated).
int PlantPixel(const TGraph& G, int Index);
// A plain brush of Color; a negative colour fills nothing.
void SetFillBrush(TCanvas& C, TColorRef Color);
// 0..7, counted on from any integer.
inline int Wrap8(int V) { return ((V % 8) + 8) % 8; }

// Runs Draw; an error ends the element's drawing silently where it was met. A pattern brush
// belongs to its element, so it does not stay on the canvas either way.
template <typename DrawFn>
void DrawSilently(TCanvas& C, DrawFn&& Draw) {
  try {
    Draw();
  } catch (const std::exception&) {
  }
  C.Brush.Bitmap = nullptr;
}

// When an animated element moves its phase: at the end of a paint, outside design mode, while
// the block's simulation runs, once more than Delay milliseconds of the window's tick counter
// have passed since the last step (a Delay of 0 or less: at every such paint). It is a time
// stamp, not a timer of its own, so nothing can fire after its element is gone.
class TStepTimer {
 public:
  // The first step is counted from the element's creation.
  explicit TStepTimer(const TElementOwner* Owner) : LastStep(Owner ? Owner->TickCount() : 0) {}
  // True when a step is due now; the current tick then becomes the time of the last step.
  bool Due(const TElementOwner* Owner, long double Delay);

 private:
  std::int64_t LastStep;  // milliseconds of TElementOwner::TickCount
};

// One element's recoloured copies of the five liquid patterns: black pattern pixels in the stroke
// colour, white ones in the fill colour. A copy is recoloured only when the pair of colours
// differs from the pair it was last made with (64 pixels each time).
class TLiquidPatterns {
 public:
  // Pattern Index (0..4) of the horizontal or vertical set in Stroke on Fill. Null when the
  // built-in pattern is missing.
  const TBitmap* Get(const TBuiltinPictures& Pictures, bool Vertical, int Index, TColorRef Stroke, TColorRef Fill);
  // How many copies were recoloured so far.
  int Builds() const { return BuildCount; }

 private:
  struct TCopy {
    TBitmap Bitmap;
    TColorRef Stroke = -1;
    TColorRef Fill = -1;
  };
  std::array<TCopy, 5> Copies;
  int BuildCount = 0;
};

// TANK: a vessel of one of six shapes whose liquid rises with FillHeight [%]; a moving pattern
// drifts or bubbles in the liquid, an agitator may stand in it.
class TTankGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TTankGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Timer(Owner) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

  // The brush origin of the liquid pattern, each coordinate 0..7.
  QPoint PatternOffset() const { return Offset; }
  const TLiquidPatterns& Patterns() const { return Liquid; }

 private:
  void DrawTank(TCanvas& Canvas);
  void StepPattern();

  QPoint Offset;
  TStepTimer Timer;
  TLiquidPatterns Liquid;
};

// The state of a pipe's flow animation.
struct TPipeFlow {
  explicit TPipeFlow(const TElementOwner* Owner) : Timer(Owner) {}
  int Offset = 0;  // 0..7, the brush origin along the pipe
  TStepTimer Timer;
  TLiquidPatterns Liquid;
};

// HPIPE: a horizontal pipe whose liquid pattern flows with its input; end codes close the ends
// or leave openings for joining pipes.
class THPipeGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  THPipeGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Flow(Owner) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

  int FlowOffset() const { return Flow.Offset; }
  const TLiquidPatterns& Patterns() const { return Flow.Liquid; }

 private:
  TPipeFlow Flow;
};

// VPIPE: the vertical pipe; positive flow runs downwards.
class TVPipeGraph : public TGraph {
 public:
  static const TTypeInfo Type;
  TVPipeGraph(TElementOwner* Owner, VariableTable* Variables) : TGraph(Owner, Variables, Type), Flow(Owner) {}
  void DrawElement(TCanvas& Canvas) override;
  void DrawSelection(TCanvas& Canvas) override;
  TBounds GetBounds() override;

  int FlowOffset() const { return Flow.Offset; }
  const TLiquidPatterns& Patterns() const { return Flow.Liquid; }

 private:
  TPipeFlow Flow;
};

}  // namespace zol

// Paint of the displays reference panel repeated to 500 elements at 640 x 480 during a run, the
// part of it spent evaluating properties, and a panel of glyph displays only, which must not
// recolour their glyph copies while their colour stays.
#include <QDateTime>

#include "elements/displays.h"
#include "panelbench.h"

namespace {

using namespace zol::bench;

void BM_PaintDisplayPanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("displays.zol"));
  PaintFrames(State, Panel);
}

// Every colour, every number-or-expression property and every input reference of the same 500
// elements once per frame.
void BM_EvaluateDisplayPanel500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("displays.zol"));
  EvaluateFrames(State, Panel, Numbers | Inputs);
}

// Only the glyph displays; afterwards every one of them has recoloured its copies at most once.
void BM_PaintGlyphDisplays500(benchmark::State& State) {
  TRepeatedPanel Panel(ExampleLines("displays.zol", {QStringLiteral("LCD"), QStringLiteral("7SEG")}));
  PaintFrames(State, Panel);
  int Recolourings = 0;
  for (const auto& E : Panel.Block.Elements) {
    if (const auto* Lcd = dynamic_cast<const zol::TLCDGraph*>(E.get())) Recolourings += Lcd->Recolourings();
    if (const auto* Seg = dynamic_cast<const zol::TSeg7Graph*>(E.get())) Recolourings += Seg->Recolourings();
  }
  if (Recolourings > static_cast<int>(PanelElements)) State.SkipWithError("glyphs recoloured while the colour stayed");
  State.counters["recolourings"] = Recolourings;
}

BENCHMARK(BM_PaintDisplayPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateDisplayPanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintGlyphDisplays500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Clocks show one moment, so every frame lays out the same texts.
  return RunBenchmarks(argc, argv,
                       [] { zol::SetWallClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4)); }); });
}

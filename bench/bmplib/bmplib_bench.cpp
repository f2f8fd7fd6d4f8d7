// The viewer probes all 9999 numbers of a library on every rebuild: the cost of one probe pass
// and of a whole rebuild of the list on the standard library.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include "editor/bmplibdialog.h"
#include "platform/bmplibrary.h"

namespace {

using namespace zol;

void BM_ProbeAllNumbers(benchmark::State& State) {
  const TBitmapLibrary Library(QStringLiteral(ZOL_STANDARD_BITMAP_LIBRARY));
  if (!Library.IsLoaded()) State.SkipWithError("standard library not built");
  for (auto _ : State) {
    int Found = 0;
    for (int Number = 1; Number <= MaxLibraryBitmapNumber; ++Number) Found += Library.HasBitmap(Number) ? 1 : 0;
    benchmark::DoNotOptimize(Found);
  }
}
BENCHMARK(BM_ProbeAllNumbers)->Unit(benchmark::kMillisecond);

// One rebuild of the viewer's list at preview size 25, 50 or 100.
void BM_ViewerFill(benchmark::State& State) {
  const TBitmapLibrary Standard(QStringLiteral(ZOL_STANDARD_BITMAP_LIBRARY));
  const TBitmapLibrary User;
  TZOLBMPLibDialog Dialog;
  Dialog.PreviewSizeBox()->setCurrentIndex(static_cast<int>(State.range(0)));
  Dialog.SetLibraries(&Standard, &User);
  for (auto _ : State) Dialog.Fill();
}
BENCHMARK(BM_ViewerFill)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

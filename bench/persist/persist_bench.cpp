// Loading and saving a .zol configuration of 10 000 elements of every type in turn, each with
// its default line form; the counter per_line is the time per element line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "elements/registry.h"
#include "fakes.h"
#include "persist/zolfile.h"
#include "platform/dialogs.h"

namespace {

using namespace zol;

constexpr int ElementCount = 10000;

// The elements of the 82 types in registry order, repeated up to ElementCount.
void CreateMixedElements(TElementList& List, TElementOwner* Owner, VariableTable* Variables) {
  const auto Types = ElementTypes();
  for (int K = 0; K < ElementCount; ++K) {
    const char* Keyword = Types[static_cast<std::size_t>(K) % Types.size()].Keyword;
    CreateElementByKeyword(List, Owner, Variables, QString::fromLatin1(Keyword));
  }
}

// The whole text of the configuration, written once.
const QByteArray& MixedConfigurationText() {
  static const QByteArray Text = [] {
    TFakeOwner Owner;
    VariableTable Variables;
    TElementList List;
    CreateMixedElements(List, &Owner, &Variables);
    return ZolConfigurationText(TBlockSettings(), List);
  }();
  return Text;
}

void SetLineCounters(benchmark::State& State) {
  State.SetItemsProcessed(static_cast<std::int64_t>(State.iterations()) * ElementCount);
  // Time per element line (shown with its unit, e.g. "4.3us").
  State.counters["per_line"] =
      benchmark::Counter(ElementCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Reading the text into a fresh block: every element created from its line.
void BM_LoadZol_10000(benchmark::State& State) {
  const QByteArray& Text = MixedConfigurationText();
  TFakeOwner Owner;
  VariableTable Variables;
  for (auto _ : State) {
    TBlockSettings Settings;
    TElementList List;
    if (!ReadZolConfigurationText(Text, Settings, List, &Owner, &Variables) ||
        List.size() != static_cast<std::size_t>(ElementCount)) {
      State.SkipWithError("the configuration did not load");
      break;
    }
    benchmark::DoNotOptimize(List.data());
    State.PauseTiming();  // the elements' destruction is no part of loading
    List.clear();
    State.ResumeTiming();
  }
  SetLineCounters(State);
}

// Writing the text of a loaded block.
void BM_SaveZol_10000(benchmark::State& State) {
  TFakeOwner Owner;
  VariableTable Variables;
  TBlockSettings Settings;
  TElementList List;
  ReadZolConfigurationText(MixedConfigurationText(), Settings, List, &Owner, &Variables);
  for (auto _ : State) {
    QByteArray Text = ZolConfigurationText(Settings, List);
    benchmark::DoNotOptimize(Text.data());
  }
  SetLineCounters(State);
}

// The same through a file on disk, as the editor and the export do it.
void BM_LoadZolFile_10000(benchmark::State& State) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("mixed.zol"));
  TFakeOwner Owner;
  VariableTable Variables;
  {
    TBlockSettings Settings;
    TElementList List;
    ReadZolConfigurationText(MixedConfigurationText(), Settings, List, &Owner, &Variables);
    if (!SaveZolFile(Name, Settings, List)) State.SkipWithError("cannot write the file");
  }
  for (auto _ : State) {
    TBlockSettings Settings;
    TElementList List;
    if (!LoadZolFile(Name, Settings, List, &Owner, &Variables)) {
      State.SkipWithError("the file did not load");
      break;
    }
    State.PauseTiming();
    List.clear();
    State.ResumeTiming();
  }
  SetLineCounters(State);
}

void BM_SaveZolFile_10000(benchmark::State& State) {
  QTemporaryDir Dir;
  const QString Name = Dir.filePath(QStringLiteral("mixed.zol"));
  TFakeOwner Owner;
  VariableTable Variables;
  TBlockSettings Settings;
  TElementList List;
  ReadZolConfigurationText(MixedConfigurationText(), Settings, List, &Owner, &Variables);
  for (auto _ : State) {
    if (!SaveZolFile(Name, Settings, List)) {
      State.SkipWithError("cannot write the file");
      break;
    }
  }
  SetLineCounters(State);
}

BENCHMARK(BM_LoadZol_10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveZol_10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadZolFile_10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveZolFile_10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  // The default BITMAP and WMF lines name no file: reading them reports it, answered at once.
  zol::SetMessageBoxHandler([](const QString&, const QString&, unsigned) { return static_cast<int>(zol::IDOK); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Paint of the tables reference panel repeated to 500 elements at 640 x 480 during a run, the
// part of it spent evaluating properties, and the paint of one list or table with few and with
// a million rows (only the rows shown are laid out, so both take the same time), with the
// memory a row takes.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "elements/pictures.h"
#include "elements/stageowner.h"
#include "elements/tables.h"
#include "panelbench.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "platform/bmplibrary.h"
#include "platform/dialogs.h"
#include "runtime/form1.h"

namespace zol {
namespace {

constexpr int ElementCount = 500;
constexpr int RunSteps = 60;

// A block holding the reference panel's elements, repeated in order until there are 500 (each
// copy with groups of its own, so the copies do not merge into one huge group), its window
// sized as the file asks and RunSteps steps of a run made.
struct TReferencePanel {
  TForm1 Block;
  std::array<unsigned char, 500> Inputs{};
  std::array<unsigned char, 500> Outputs{};

  TReferencePanel() {
    TBlockSettings Settings = BlockSettingsOf(Block);
    TElementList Loaded;
    if (!LoadZolFile(QStringLiteral(ZOL_EXAMPLES_DIR "/tables.zol"), Settings, Loaded, &Block, &Block.Variables) ||
        Loaded.empty()) {
      throw std::runtime_error("tables.zol does not load");
    }
    ApplyBlockSettings(Block, Settings, TSettingsSource::ZolFile);
    for (std::size_t K = 0; Block.Elements.size() < ElementCount; ++K) {
      CreateElementFromLine(Loaded[K % Loaded.size()]->GetLineForm(), Block.Elements, &Block, &Block.Variables);
      auto* Log = dynamic_cast<TLogGraph*>(Block.Elements.back().get());
      if (!Log) continue;
      const int Group = CommonGroup(*Log);
      const int Value = static_cast<int>(Log->PropNumber(Group));
      if (Value != -1) Log->SetPropText(Group, QString::number(Value + 100 * static_cast<int>(K / Loaded.size())));
    }
    Block.Window()->resize(640, 480);
    Block.UpdateOutputs();
    Block.InitSimulationDLL2(1.0L, Inputs.data(), Outputs.data());
    for (int Step = 1; Step <= RunSteps; ++Step) Block.SimulateDLL(Step, Inputs.data(), Outputs.data());
  }

  static int CommonGroup(const TGraph& E) {
    const auto& Own = E.TypeInfo().Own;
    for (std::size_t I = 0; I < Own.size(); ++I) {
      if (std::string_view(Own[I].Name) == "Group") return CommonPropCount + static_cast<int>(I);
    }
    throw std::runtime_error("no Group row");
  }
};

void BM_PaintReferencePanel500(benchmark::State& State) {
  TReferencePanel Panel;
  for (auto _ : State) benchmark::DoNotOptimize(Panel.Block.RenderOffscreen().constBits());
  State.counters["elements"] = static_cast<double>(Panel.Block.Elements.size());
}

// What a paint evaluates, alone: every colour and number-or-expression property of the same
// 500 elements once per frame.
void BM_EvaluateReferencePanel500(benchmark::State& State) {
  TReferencePanel Panel;
  bench::EvaluateFrames(State, Panel.Block, bench::Numbers);
}

// The heap in use, as the C library counts it.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

// A window of its own for one element: the list, a client area, nothing else.
class TSingleOwner : public TStageOwner {
 public:
  bool IsDesignMode() const override { return false; }
  bool IsSimRunning() const override { return true; }
  int WindowBackColor() const override { return 0xFFFFFF; }
  bool IsSoundMuted() const override { return true; }
  long double RunStepWidth() const override { return 1; }
  const TBuiltinPictures& Pictures() const override { return *BuiltinPictures; }
  bool LoadLibraryBitmap(int, TBitmap*) override { return false; }
  QWidget* ControlParent() const override { return Parent.get(); }
  std::int64_t TickCount() const override { return 0; }

  std::unique_ptr<TBuiltinPictures> BuiltinPictures = std::make_unique<TBuiltinPictures>();
  std::unique_ptr<QWidget> Parent = std::make_unique<QWidget>();
};

// A 400 x 300 list or table at (20, 20) holding Rows rows (messages, or logged rows).
struct TFilledLog {
  VariableTable Vars;
  TSingleOwner Owner;
  std::unique_ptr<TLogGraph> Log;
  double BytesPerRow = 0;

  TFilledLog(bool Table, long long Rows) {
    if (Table)
      Log = std::make_unique<TTableGraph>(&Owner, &Vars);
    else
      Log = std::make_unique<TMsgListGraph>(&Owner, &Vars);
    Owner.Element = Log.get();
    const auto Set = [&](const char* Name, const QString& Text) {
      const auto& Own = Log->TypeInfo().Own;
      for (std::size_t I = 0; I < Own.size(); ++I)
        if (std::string_view(Own[I].Name) == Name) Log->SetPropText(CommonPropCount + static_cast<int>(I), Text);
    };
    Set("x", QStringLiteral("20"));
    Set("y", QStringLiteral("320"));
    Set("w", QStringLiteral("400"));
    Set("h", QStringLiteral("300"));
    // Rows of the same length whatever their number: values 100 … 199; a message at every even
    // step, as the input swings about the threshold 0.
    Set("Input",
        Table ? QStringLiteral("100+I54-INT(I54/100)*100") : QStringLiteral("COS(I54*PI)*(100+I54-INT(I54/100)*100)"));
    Set(Table ? "Format" : "MsgText", QStringLiteral("Meldung %.0f"));
    Set("TimeMode", QStringLiteral("0"));
    Log->UpdateOutput();
    Log->ResetData();
    const std::size_t Before = HeapInUse();
    const long long Steps = Table ? Rows : 2 * Rows;
    for (long long Step = 0; Step < Steps; ++Step) {
      Vars[VariableTable::Time] = static_cast<long double>(Step);
      Log->UpdateInput(Vars[VariableTable::Time]);
    }
    BytesPerRow = Rows > 0 ? static_cast<double>(HeapInUse() - Before) / static_cast<double>(Rows) : 0;
    Log->UpdateOutput();
  }
};

void PaintLog(benchmark::State& State, bool Table) {
  TFilledLog Filled(Table, State.range(0));
  QImage Image(640, 480, QImage::Format_RGB32);
  Image.fill(Qt::white);
  TCanvas Canvas(&Image);
  for (auto _ : State) {
    Filled.Log->DrawElement(Canvas);
    benchmark::DoNotOptimize(Image.constBits());
  }
  State.counters["bytes_per_row"] = Filled.BytesPerRow;
}

void BM_PaintMsgList(benchmark::State& State) { PaintLog(State, false); }
void BM_PaintTable(benchmark::State& State) { PaintLog(State, true); }

BENCHMARK(BM_PaintReferencePanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateReferencePanel500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintMsgList)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintTable)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zol

int main(int argc, char** argv) { return zol::bench::RunBenchmarks(argc, argv); }

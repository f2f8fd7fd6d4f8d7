// Per-frame paint of generated mixed panels of 50, 200, 1 000 and 2 000 elements in an 800 x 600
// window during a run: each frame advances the simulation time and repaints the shown window
// through the same path a step takes (off-screen paint and the copy to the screen). Reports the
// CPU time per element of a frame (us_per_element; the counter prints seconds, so 4.1u is 4.1 µs).
#include "panelbench.h"

namespace {

using namespace zol;
using namespace zol::bench;

constexpr int Width = 800;
constexpr int Height = 600;

TGraph* Add(TForm1& Block, const char* Keyword, std::initializer_list<QString> Own) {
  TGraph* E = CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QString::fromLatin1(Keyword));
  int I = CommonPropCount;
  for (const QString& Value : Own) E->SetPropText(I++, Value);
  return E;
}

QString N(int V) { return QString::number(V); }

// Ten elements in a 40 x 40 cell at (X, Y), as panels mix them: outlined and hatched boxes, a box
// whose colour follows the simulation time, captions, a circle, a line, a triangle and an arc.
void AddGroup(TForm1& Block, int K, int X, int Y) {
  const QString Fill = N(static_cast<int>((K * 2654435761u) & 0xFFFFFF));
  Add(Block, "RECT", {N(X), N(Y), N(36), N(30)})->SetPropText(PropRGBFill, Fill);
  Add(Block, "RECT", {N(X + 2), N(Y + 2), N(20), N(12), N(1)});
  Add(Block, "RECT", {N(X + 24), N(Y + 4), N(10), N(10)})
      ->SetPropText(PropRGBFill, QStringLiteral("65280*STEP(FRAC(I54/2)-0.5)"));
  Add(Block, "LABEL", {N(X + 2), N(Y + 16), N(8), QStringLiteral("ARIAL"), QStringLiteral("P%1").arg(K % 97)});
  Add(Block, "LABEL", {N(X + 2), N(Y + 26), N(7), QStringLiteral("ARIAL"), QStringLiteral("Tank")});
  Add(Block, "CIRCLE", {N(X + 30), N(Y + 30), N(6)});
  Add(Block, "LINE", {N(X), N(Y + 38), N(38), QStringLiteral("0")});
  Add(Block, "TRIANG", {N(X + 20), N(Y + 20), N(X + 30), N(Y + 20), N(X + 25), N(Y + 28)});
  Add(Block, "ARC", {N(X + 12), N(Y + 34), N(4), N(8), QStringLiteral("0"), QStringLiteral("3.14159")});
  Add(Block, "RECT", {N(X + 30), N(Y + 2), N(6), N(6)})->SetPropText(PropRGBFill, QStringLiteral("-1"));
}

void BM_PaintFrame(benchmark::State& State) {
  const auto Count = static_cast<std::size_t>(State.range(0));
  TForm1 Block;
  std::array<unsigned char, 500> Inputs{}, Outputs{};
  for (int K = 0; Block.Elements.size() < Count; ++K) {
    const int Cell = K % ((Width / 40) * (Height / 40));
    AddGroup(Block, K, (Cell % (Width / 40)) * 40 + (K / 300) % 7, (Cell / (Width / 40)) * 40 + (K / 300) % 5);
  }
  Block.Elements.resize(Count);
  Block.Window()->resize(Width, Height);
  Block.InitSimulationDLL2(0.05L, Inputs.data(), Outputs.data());
  Block.ShowWindow();
  QCoreApplication::processEvents();
  long double T = 0;
  for (auto _ : State) {
    T += 0.05L;
    Block.Variables[VariableTable::Time] = T;
    Block.Repaint();
  }
  State.counters["elements"] = static_cast<double>(Count);
  State.counters["us_per_element"] =
      benchmark::Counter(static_cast<double>(Count) * static_cast<double>(State.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PaintFrame)->Arg(50)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

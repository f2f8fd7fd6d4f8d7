// The paint of an 800 x 600 window with 200 rectangles and 50 labels, against the floor every
// paint pays: filling the off-screen bitmap and copying it to the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "elements/registry.h"
#include "runtime/form1.h"

namespace {

using namespace zol;

constexpr int Width = 800;
constexpr int Height = 600;

// A shown window of Width x Height client pixels with 200 RECT and 50 LABEL elements.
class TPanel {
 public:
  TPanel() {
    for (int I = 0; I < 200; ++I) {
      TGraph* E = Add("RECT");
      Set(E, 0, 10 + (I % 20) * 39);
      Set(E, 1, 40 + (I / 20) * 55);
      Set(E, 2, 30);
      Set(E, 3, 25);
      E->SetPropText(PropRGBFill, QString::number((I * 2654435761u) & 0xFFFFFF));
    }
    for (int I = 0; I < 50; ++I) {
      TGraph* E = Add("LABEL");
      Set(E, 0, 15 + (I % 10) * 78);
      Set(E, 1, 30 + (I / 10) * 110);
      E->SetPropText(CommonPropCount + 4, QStringLiteral("Tank %1").arg(I));
    }
    Block.Window()->resize(Width, Height);
    Block.ShowWindow();
    QCoreApplication::processEvents();
  }
  TForm1 Block;

 private:
  TGraph* Add(const char* Keyword) {
    return CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QString::fromLatin1(Keyword));
  }
  static void Set(TGraph* E, int Own, int Value) { E->SetPropText(CommonPropCount + Own, QString::number(Value)); }
};

void BM_PaintPanel(benchmark::State& State) {
  TPanel Panel;
  for (auto _ : State) Panel.Block.Repaint();
  State.counters["elements"] = static_cast<double>(Panel.Block.Elements.size());
  State.counters["client_px"] = Panel.Block.ClientSize().width() * Panel.Block.ClientSize().height();
}

// The same in design mode: the design grid and rulers on top.
void BM_PaintPanelWithDesignGrid(benchmark::State& State) {
  TPanel Panel;
  Panel.Block.DesignMode = true;
  for (auto _ : State) Panel.Block.Repaint();
}

// The same window's bitmap filled and copied to the screen, without elements.
void BM_FillAndCopyOnly(benchmark::State& State) {
  TPanel Panel;
  Panel.Block.Elements.clear();
  for (auto _ : State) Panel.Block.Repaint();
}

// The fill and the copy alone, outside the window code.
void BM_FillAndCopyBare(benchmark::State& State) {
  QImage Bitmap(Width, Height, QImage::Format_RGB32);
  QImage Screen(Width, Height, QImage::Format_RGB32);
  for (auto _ : State) {
    Bitmap.fill(Qt::white);
    QPainter Painter(&Screen);
    Painter.drawImage(0, 0, Bitmap);
    benchmark::DoNotOptimize(Screen.constBits());
  }
}

}  // namespace

BENCHMARK(BM_PaintPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPanelWithDesignGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillAndCopyOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillAndCopyBare)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The window's paint steps after the elements: the design grid with its rulers, and the
// hand-over of the finished picture to the elements that record it.
#include <algorithm>

#include "platform/canvas.h"
#include "runtime/form1.h"

namespace zol {

namespace {

constexpr int GridStep = 25;    // pixels between grid points and ticks
constexpr int LabelStep = 100;  // long, labelled ticks
constexpr int ShortTick = 3;
constexpr int LongTick = 10;
constexpr TColorRef RulerColor = 0xC0C0C0;  // silver

}  // namespace

void TForm1::DrawDesignGrid(TCanvas& Canvas, int Width, int Height) {
  Canvas.Font = TFont{.Name = QStringLiteral("Arial"), .Size = 6, .Style = 0, .Color = 0, .Orientation = 0};
  Canvas.Pen = TPen{};
  Canvas.Brush = TBrush{.Color = RulerColor, .Style = bsSolid};
  Canvas.BkMode = bkTransparent;
  // The rulers are as thick as their widest label could be.
  const int B = std::max({Canvas.TextHeight(QStringLiteral("9")), Canvas.TextWidth(QString::number(Width)),
                          Canvas.TextWidth(QString::number(Height))});
  Canvas.Rectangle(B + 2, -1, Width, B + 2);   // top
  Canvas.Rectangle(-1, B + 1, B + 3, Height);  // left
  Canvas.Rectangle(-1, -1, B + 3, B + 2);      // corner

  const int Ascent = Canvas.TextAscent();
  for (int X = GridStep; X < Width; X += GridStep) {
    const bool Labelled = X % LabelStep == 0;
    const int Length = Labelled ? LongTick : ShortTick;
    Canvas.MoveTo(X, 0);
    Canvas.LineTo(X, Length);
    if (Labelled) Canvas.TextOut(X + 2, Length - Ascent, QString::number(X));  // baseline at the tick's end
  }
  for (int Y = GridStep; Y < Height; Y += GridStep) {
    const bool Labelled = Y % LabelStep == 0;
    Canvas.MoveTo(0, Y);
    Canvas.LineTo(Labelled ? LongTick : ShortTick, Y);
    if (Labelled) Canvas.TextOut(0, Y - Ascent, QString::number(Y));  // baseline at the tick
  }
  for (int X = GridStep; X < Width; X += GridStep) {
    for (int Y = GridStep; Y < Height; Y += GridStep) Canvas.SetPixel(X, Y, 0);
  }
}

void TForm1::CaptureBitmapSequences() {
  for (const auto& Element : Elements) Element->WindowPainted(Bitmap);
}

}  // namespace zol

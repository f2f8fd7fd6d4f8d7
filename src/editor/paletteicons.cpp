#include "editor/paletteicons.h"

#include <QFont>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <exception>

#include "elements/registry.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "runtime/form1.h"

namespace zol {
namespace {

constexpr int IconSize = 24;
constexpr int StageWidth = 640;
constexpr int StageHeight = 480;
// The stage's background: no element type draws in it with its initial values, so what differs
// from it is the element's drawing. The palette's transparent colour.
constexpr TColorRef StageColor = 12632256;

// The window an icon is drawn on: run mode (no selection frames), nothing running, every
// request answered harmlessly; pictures of the bitmap libraries come from the block's window.
class TIconStage : public TElementOwner {
 public:
  explicit TIconStage(TForm1& Block) : Block(Block) {}

  bool IsDesignMode() const override { return false; }
  bool IsSimRunning() const override { return false; }
  int WindowBackColor() const override { return StageColor; }
  bool IsSoundMuted() const override { return true; }
  long double RunStepWidth() const override { return 0.1L; }
  bool WriteOutputReference(long double, long double) override { return false; }
  bool IsRepaintFromOutput() const override { return false; }
  void SetRepaintFromOutput(bool) override {}
  int ElementCount() const override { return Element ? 1 : 0; }
  TGraph* ElementAt(int Index) const override { return Index == 0 ? Element : nullptr; }
  int IndexOf(const TGraph* E) const override { return E && E == Element ? 0 : -1; }
  const TBuiltinPictures& Pictures() const override { return Block.Pictures(); }
  bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) override { return Block.LoadLibraryBitmap(Number, Bitmap); }
  const QImage& WindowPicture() const override { return Picture; }
  QWidget* ControlParent() const override { return const_cast<QWidget*>(&Controls); }
  void ForwardMouseDown(Qt::MouseButton, int, int) override {}
  void ForwardMouseMove(int, int) override {}
  void ForwardMouseUp(Qt::MouseButton, int, int) override {}
  std::int64_t TickCount() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  bool IsMouseTaken() const override { return false; }
  void SetMouseTaken(bool) override {}
  void DeselectAll() override {}
  bool ValidationPending() const override { return false; }
  bool LayoutLocked() const override { return false; }
  void SelectElementRow(int) override {}
  void ShowElementInGrids(TGraph*) override {}
  void RepaintWindow() override {}
  void PostSizeChange(TGraph*, int) override {}
  void StartPause() override {}
  bool IsPauseReady() const override { return true; }
  bool SendHostCommand(int) override { return false; }
  void ShowHelp() override {}
  void ActivateByKey() override {}

  TGraph* Element = nullptr;  // the one element on the stage; owned by the caller
  QImage Picture;
  QWidget Controls;  // never shown: parent of the controls an element makes for itself

 private:
  TForm1& Block;
};

// The smallest rectangle holding every pixel that differs from the stage colour.
QRect DrawnArea(const QImage& Image) {
  const QRgb Stage = ColorRefToQColor(StageColor).rgb() & 0xFFFFFF;
  int Left = Image.width(), Top = Image.height(), Right = -1, Bottom = -1;
  for (int Y = 0; Y < Image.height(); ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
    for (int X = 0; X < Image.width(); ++X) {
      if ((Line[X] & 0xFFFFFF) == Stage) continue;
      Left = std::min(Left, X);
      Right = std::max(Right, X);
      Top = std::min(Top, Y);
      Bottom = std::max(Bottom, Y);
    }
  }
  return Right < 0 ? QRect() : QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

QImage KeywordIcon(const QString& Keyword) {
  QImage Icon(IconSize, IconSize, QImage::Format_ARGB32);
  Icon.fill(Qt::transparent);
  QPainter P(&Icon);
  P.setPen(QColor(0, 0, 128));
  P.drawRect(0, 3, IconSize - 1, IconSize - 7);
  QFont Font(QStringLiteral("Liberation Sans"));
  Font.setPixelSize(8);
  Font.setBold(true);
  P.setFont(Font);
  P.drawText(QRect(1, 3, IconSize - 2, IconSize - 7), Qt::AlignCenter | Qt::TextWrapAnywhere, Keyword.left(6));
  return Icon;
}

}  // namespace

QImage RenderPaletteIcon(int PaletteNumber, TForm1& Block) {
  TIconStage Stage(Block);
  VariableTable Variables;
  // Half-way values, so that levels, bars and pointers show something.
  for (int I = 1; I <= 50; ++I) Variables[VariableTable::Input1 + I - 1] = 0.5L;
  Variables[VariableTable::ClientWidth] = StageWidth;
  Variables[VariableTable::ClientHeight] = StageHeight;
  TElementList List;
  TGraph* Element = CreateElementByPaletteNumber(List, &Stage, &Variables, PaletteNumber, 1);
  if (!Element) return QImage();
  Stage.Element = Element;
  QImage Image(StageWidth, StageHeight, QImage::Format_RGB32);
  Image.fill(ColorRefToQColor(StageColor));
  try {
    Element->UpdateOutput();
    TCanvas Canvas(&Image);
    Element->DrawElement(Canvas);
  } catch (const std::exception&) {
    // What was drawn stays; an element that cannot draw shows its keyword.
  }
  // Controls an element made for itself are drawn where they stand.
  if (!Stage.Controls.children().isEmpty()) {
    Stage.Controls.resize(StageWidth, StageHeight);
    for (QObject* Child : Stage.Controls.children()) {
      auto* Control = qobject_cast<QWidget*>(Child);
      if (Control && !Control->isHidden()) Control->render(&Image, Control->pos());
    }
  }
  const QRect Area = DrawnArea(Image);
  if (Area.isEmpty() || (Area.width() < 3 && Area.height() < 3)) return KeywordIcon(Element->Keyword());

  QImage Cut = Image.copy(Area).convertToFormat(QImage::Format_ARGB32);
  const QRgb Stage0 = ColorRefToQColor(StageColor).rgb() & 0xFFFFFF;
  for (int Y = 0; Y < Cut.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Cut.scanLine(Y));
    for (int X = 0; X < Cut.width(); ++X) {
      if ((Line[X] & 0xFFFFFF) == Stage0) Line[X] = 0;
    }
  }
  QImage Icon(IconSize, IconSize, QImage::Format_ARGB32);
  Icon.fill(Qt::transparent);
  const QSize Fitted = Cut.size().width() <= IconSize && Cut.size().height() <= IconSize
                           ? Cut.size()
                           : Cut.size().scaled(IconSize, IconSize, Qt::KeepAspectRatio);
  const QImage Scaled = Cut.scaled(Fitted.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter P(&Icon);
  P.drawImage((IconSize - Scaled.width()) / 2, (IconSize - Scaled.height()) / 2, Scaled);
  return Icon;
}

}  // namespace zol

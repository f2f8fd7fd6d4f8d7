#include "elements/analysis.h"

#include <QWidget>
#include <algorithm>
#include <utility>

#include "elements/drawing.h"
#include "elements/fileaccess.h"
#include "elements/pictures.h"
#include "elements/plots.h"
#include "platform/dialogs.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// In line-form order: the caption comes first there and the pressed state follows the geometry.
constexpr TPropertyDef YTAnalyzeProps[] = {
    {"Caption", K::T, "Caption", nullptr, 0, PropNone, B::None, 11},  // only the part after "#" is shown
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "50", nullptr, 0, Y, B::None, 8},  // bottom edge
    {"w", K::IE, "80", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "25", nullptr, 0, PropNone, B::None, 10},
    {"Pressed", K::I, "0", nullptr, 0, PropNone, B::None, GridRowNone, -1, 0, 1},
    {"BMPFile or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::None, 13},
    {"BMPPosition (0/1)", K::I, "0", nullptr, 0, PropNone, B::None, 14},  // 0 left of the caption, 1 above
    {"FontSize", K::I, "8", nullptr, 0, PropNone, B::None, 12},           // points, face Arial
    {"SaveButton (0/1)", K::I, "1", nullptr, 0, PropNone, B::None, 15},
    {"PrintButton (0/1)", K::I, "1", nullptr, 0, PropNone, B::None, 16},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 17},
};

constexpr int ButtonCaption = PropIndex(YTAnalyzeProps, "Caption"), ButtonX = PropIndex(YTAnalyzeProps, "x"),
              ButtonFile = PropIndex(YTAnalyzeProps, "BMPFile or Id"),
              ButtonPictureAbove = PropIndex(YTAnalyzeProps, "BMPPosition (0/1)"),
              ButtonFontSize = PropIndex(YTAnalyzeProps, "FontSize"),
              ButtonSave = PropIndex(YTAnalyzeProps, "SaveButton (0/1)"),
              ButtonPrint = PropIndex(YTAnalyzeProps, "PrintButton (0/1)"),
              ButtonSimEnabled = PropIndex(YTAnalyzeProps, "SimEnabled (0/1)");
static_assert(PropIndex(YTAnalyzeProps, "h") == ButtonX + 3);

// Caption sizes beyond this would only take long to draw.
constexpr int MaxCaptionSize = 500;  // points

TYTAnalyzeOpener& CurrentOpener() {
  static TYTAnalyzeOpener Opener;
  return Opener;
}

// One bevel ring of R: TopLeft along the left and top edges, BottomRight along the right and
// bottom edges (which take the bottom-left and top-right corners).
void DrawEdge(TCanvas& C, const TRect& R, TColorRef TopLeft, TColorRef BottomRight) {
  C.Pen.Color = TopLeft;
  C.MoveTo(R.Left, R.Bottom - 1);
  C.LineTo(R.Left, R.Top);
  C.LineTo(R.Right - 1, R.Top);
  C.Pen.Color = BottomRight;
  C.LineTo(R.Right - 1, R.Bottom - 1);
  C.LineTo(R.Left - 1, R.Bottom - 1);
}

// The caption shown: the part after the first "#", or all of it.
QString ShownCaption(const QString& Caption) {
  const qsizetype Hash = Caption.indexOf(QLatin1Char('#'));
  return Hash < 0 ? Caption : Caption.mid(Hash + 1);
}

}  // namespace

// The face is light grey like a push button.
const TTypeInfo TYTAnalyzeGraph::Type{.Keyword = "YTANALYZE",
                                      .Own = YTAnalyzeProps,
                                      .CommonGridDefaults = {nullptr, "12632256"},
                                      .CommonInit = {nullptr, "12632256"}};

const int TYTAnalyzeGraph::PressedProp = PropIndex(YTAnalyzeProps, "Pressed");

TYTAnalyzeOpener SetYTAnalyzeOpener(TYTAnalyzeOpener Opener) {
  TYTAnalyzeOpener Previous = std::move(CurrentOpener());
  CurrentOpener() = std::move(Opener);
  return Previous;
}

bool TYTAnalyzeGraph::Enabled() const {
  return !(Owner() && Owner()->IsSimRunning() && PropNumber(ButtonSimEnabled) == 0);
}

TBounds TYTAnalyzeGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return SummedBox(*this, ButtonX).Normalized(); });
}

void TYTAnalyzeGraph::DrawSelection(TCanvas& Canvas) {
  const TBounds Box = GetBounds();
  if (Box != NoBounds) FrameBox(*this, Canvas, Box);
}

void TYTAnalyzeGraph::LoadPicture() {
  const QString& Name = PropText(ButtonFile);
  const bool Running = Owner() && Owner()->IsSimRunning();
  if (Running && Name == LastLoadedName) return;
  LastLoadedName = Name;
  if (Picture.LoadFromFile(ResolvedFileName(Name))) return;
  int Number = 0;
  if (TryToInt(BareFileName(Name), Number) && Owner() && Owner()->LoadLibraryBitmap(Number, &Picture)) return;
  Picture.Assign(QImage());
}

void TYTAnalyzeGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const TRect R = SummedBox(*this, ButtonX).Normalized();
  const bool Down = Pressed();

  // Face and raised edge; pressed, each pair of edge colours swaps and the content moves.
  Canvas.Pen = TPen{};
  const int Fill = IntValue(*this, PropRGBFill);
  if (Fill >= 0) {
    Canvas.Brush.Color = Fill;
    Canvas.Brush.Style = bsSolid;
    Canvas.FillRect(R);
  }
  DrawEdge(Canvas, R, Down ? clBlack : clWhite, Down ? clWhite : clBlack);
  DrawEdge(Canvas, R.Inflated(-1, -1), Down ? clGray : clSilver, Down ? clSilver : clGray);
  const TRect Content = Down ? R.Offset(2, 2) : R;

  // Picture and caption.
  LoadPicture();
  const QString Caption = ShownCaption(PropText(ButtonCaption));
  Canvas.Font = TFont{.Name = QStringLiteral("Arial"),
                      .Size = std::clamp(static_cast<int>(PropNumber(ButtonFontSize)), 1, MaxCaptionSize),
                      .Style = 0,
                      .Color = IntValue(*this, PropRGBStroke),
                      .Orientation = 0};
  Canvas.BkMode = bkTransparent;
  TRect TextBox = Content;
  if (!Picture.Empty()) {
    Picture.Transparent = true;
    const int PW = Picture.Width(), PH = Picture.Height();
    const int CentredX = Content.Left + (Content.Width() - PW) / 2;
    if (Caption.isEmpty()) {
      Canvas.Draw(CentredX, Content.Top + (Content.Height() - PH) / 2, Picture);
    } else if (PropNumber(ButtonPictureAbove) == 1) {
      const int TH = Canvas.TextHeight(Caption);
      const int Top = Content.Top + (Content.Height() - (PH + 2 + TH)) / 2;
      Canvas.Draw(CentredX, Top, Picture);
      TextBox = {Content.Left, Top + PH + 2, Content.Right, Top + PH + 2 + TH};
    } else {
      Canvas.Draw(Content.Left + 4, Content.Top + (Content.Height() - PH) / 2, Picture);
      TextBox.Left = Content.Left + 4 + PW + 4;
    }
  }
  if (!Caption.isEmpty()) Canvas.TextRect(TextBox, Caption, tfCenter | tfVerticalCenter | tfSingleLine);

  // Disabled during a run: the face inverted through the window's hatch.
  if (!Enabled()) {
    Canvas.Brush.Bitmap = &Owner()->Pictures().Disabled();
    Canvas.PatInvert(R);
    Canvas.Brush.Bitmap = nullptr;
  }
}

void TYTAnalyzeGraph::MouseDown(int X, int Y) {
  TControlGraph::MouseDown(X, Y);
  TRect R;
  try {
    R = SummedBox(*this, ButtonX).Normalized();
  } catch (const EDrawError&) {
    return;
  }
  if (!R.Contains(X, Y)) return;
  if (!Enabled()) {
    Beep();
    return;
  }
  SetPressed(!Pressed());
  PressedByMouse = Pressed();
  UpdateOutput();
}

void TYTAnalyzeGraph::MouseUp(int X, int Y) {
  TControlGraph::MouseUp(X, Y);
  if (!Pressed()) return;
  SetPressed(false);
  UpdateOutput();
}

void TYTAnalyzeGraph::UpdateOutput() {
  TElementOwner* O = Owner();
  if (!O || !Pressed() || O->IsDesignMode()) return;
  O->RepaintWindow();  // shows the button pressed
  SetPressed(false);
  if (!std::exchange(PressedByMouse, false)) return;
  auto* Plot = static_cast<TYTPlotGraph*>(PlotBefore(*O, O->IndexOf(this), QStringLiteral("YTPLOT")));
  // A copy: the dialog may run for long, and the opener must not change under it.
  const TYTAnalyzeOpener Opener = CurrentOpener();
  if (Plot && Opener) {
    QWidget* Parent = O->ControlParent();
    Opener(*Plot, PropNumber(ButtonSave) > 0, PropNumber(ButtonPrint) > 0, Parent ? Parent->window() : nullptr);
  }
  if (O->IsRepaintFromOutput()) O->RepaintWindow();
}

}  // namespace zol

/*
 * Runs the analysis dialog of a y-t plot. The dialog draws the plot and its followers into an
 * off-screen image, lays two draggable markers over it and shows their coordinates, differences
 * and quotients. InstallPlotDialogs hooks a print-dialog job starter and this dialog's opener into
 * the plot module. Redraw renders through PaintDiagram into Diagram, which TDiagramBox paints and
 * whose mouse and resize events it hands back. PaintDiagram records the scales it used on screen
 * so that SetupMarkerHelper can rebuild the same mapping for drags. On screen the markers are
 * drawn in XOR mode, so drawing them again erases them; on paper and in copies they are drawn in
 * copy mode, in the colours XOR would show on white.
 */
#include "editor/ytanalyzedialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/expr/expression.h"
#include "elements/analysis.h"
#include "platform/canvas.h"
#include "support/mvcomps.h"
#include "support/mvgraphic.h"

namespace zol {

// --- installation ----------------------------------------------------------------------------

namespace {

// Returns null when the user cancels the print dialog, and PrintClicked then prints nothing.
std::unique_ptr<QPagedPaintDevice> StartPrintJobWithDialog(QWidget* Parent) {
  auto Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog Dialog(Printer.get(), Parent);
  if (Dialog.exec() != QDialog::Accepted) return nullptr;
  return Printer;
}

// The dialog is modal: exec returns only when the user closes it, and Plot must stay alive until
// then.
void OpenAnalysisDialog(TYTPlotGraph& Plot, bool SaveEnabled, bool PrintEnabled, QWidget* Parent) {
  TYTAnalyzeDialog Dialog(Plot, Parent);
  Dialog.SetSaveEnabled(SaveEnabled);
  Dialog.SetPrintEnabled(PrintEnabled);
  Dialog.exec();
}

}  // namespace

// The current table is copied and only StartPrintJob is replaced, so every other entry keeps its
// value.
void InstallPlotDialogs() {
  TPlotDialogs Dialogs = PlotDialogs();
  Dialogs.StartPrintJob = StartPrintJobWithDialog;
  SetPlotDialogs(std::move(Dialogs));
  SetYTAnalyzeOpener(OpenAnalysisDialog);
}

// --- the paint box ---------------------------------------------------------------------------

// Shows the dialog's picture and hands mouse and size changes to the dialog.
class TDiagramBox : public QWidget {
 public:
  // WA_OpaquePaintEvent holds because paintEvent covers the whole widget itself, so Qt need not
  // clear the background first.
  TDiagramBox(TYTAnalyzeDialog* Owner, QWidget* Parent) : QWidget(Parent), Dialog(Owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 120);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    Painter.fillRect(rect(), Qt::white);
    // The white fill covers whatever the image does not, for instance while Diagram is still null
    // before the first Redraw.
    Painter.drawImage(0, 0, Dialog->Diagram);
  }
  // Every size change renders the image anew at the box's new size.
  void resizeEvent(QResizeEvent*) override { Dialog->BoxResized(); }
  void mousePressEvent(QMouseEvent* E) override { Dialog->BoxMouseDown(E->button(), E->position().toPoint()); }
  void mouseMoveEvent(QMouseEvent* E) override { Dialog->BoxMouseMove(E->position().toPoint()); }
  // A release of any button ends a drag.
  void mouseReleaseEvent(QMouseEvent*) override { Dialog->BoxMouseUp(); }

 private:
  TYTAnalyzeDialog* Dialog;
};

// --- layout ----------------------------------------------------------------------------------

namespace {

// What an XOR colour shows as on white, drawn directly on paper and in copies.
constexpr TColorRef PaperColour(TColorRef XorColour) { return 0xFFFFFF ^ XorColour; }

QLabel* ColouredLabel(const QString& Text, const char* Colour, QWidget* Parent) {
  auto* Label = new QLabel(Text, Parent);
  // A null colour leaves the label in the style's default colour.
  if (Colour) Label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(Colour)));
  return Label;
}

TRealEdit* MarkerField(QWidget* Parent) {
  auto* Edit = new TRealEdit(Parent);
  Edit->setReadOnly(true);
  // The printf-style format shows three significant digits in a field eight characters wide.
  Edit->SetFormat(QStringLiteral("%8.3g"));
  return Edit;
}

}  // namespace

// Only a pointer to Shown is kept, so the plot must outlive the dialog.
TYTAnalyzeDialog::TYTAnalyzeDialog(TYTPlotGraph& Shown, QWidget* Parent) : TAuxDialog(Parent), Plot(&Shown) {
  setWindowTitle(QStringLiteral("Auswertung"));
  setSizeGripEnabled(true);
  // Tight spacing leaves the diagram most of the 474 × 400 pixels.
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(6, 6, 6, 6);
  Layout->setSpacing(4);

  Scroll = new QScrollArea(this);
  // With a resizable widget the box follows the scroll area's size, so its resizeEvent triggers
  // Redraw. Below the box's minimum of 200 x 120, scroll bars appear instead.
  Scroll->setWidgetResizable(true);
  Scroll->setBackgroundRole(QPalette::Base);
  QPalette White = Scroll->palette();
  White.setColor(QPalette::Base, Qt::white);
  Scroll->setPalette(White);
  Box = new TDiagramBox(this, Scroll);
  Scroll->setWidget(Box);
  Layout->addWidget(Scroll, 1);

  auto* RangeGroup = new QGroupBox(QStringLiteral("Manuelle Skalierung Ordinate"), this);
  auto* RangeRow = new QHBoxLayout(RangeGroup);
  RangeRow->setContentsMargins(6, 2, 6, 2);
  YMin = new TRealEdit(RangeGroup);
  YMax = new TRealEdit(RangeGroup);
  Active = new QCheckBox(QStringLiteral("Aktiv"), RangeGroup);
  RangeRow->addWidget(new QLabel(QStringLiteral("yMin:"), RangeGroup));
  RangeRow->addWidget(YMin);
  RangeRow->addWidget(new QLabel(QStringLiteral("yMax:"), RangeGroup));
  RangeRow->addWidget(YMax);
  RangeRow->addWidget(Active);
  Layout->addWidget(RangeGroup);
  YMin->SetValue(0);
  YMax->SetValue(1);

  auto* MarkerGroup = new QGroupBox(QStringLiteral("Marker"), this);
  auto* Grid = new QGridLayout(MarkerGroup);
  Grid->setContentsMargins(6, 2, 6, 2);
  Grid->setVerticalSpacing(2);
  T1 = MarkerField(MarkerGroup), Y1 = MarkerField(MarkerGroup), T2 = MarkerField(MarkerGroup);
  Y2 = MarkerField(MarkerGroup), Dt = MarkerField(MarkerGroup), Dy = MarkerField(MarkerGroup);
  DyDt = MarkerField(MarkerGroup), DtDy = MarkerField(MarkerGroup), Y2Y1 = MarkerField(MarkerGroup);
  const struct {
    const char* Label;
    const char* Colour;
    TRealEdit* Edit;
  } Fields[] = {{"t1 =", "navy", T1},       {"y1 =", "navy", Y1},       {"dt =", nullptr, Dt},
                {"t2 =", "green", T2},      {"y2 =", "green", Y2},      {"dy =", nullptr, Dy},
                {"dy/dt =", nullptr, DyDt}, {"dt/dy =", nullptr, DtDy}, {"y2/y1 =", nullptr, Y2Y1}};
  // The nine fields fill three rows of three, row by row. Row is I / 3, the label goes in column 2
  // * (I % 3) and its field in the next column. For example, I = 5 (dy) goes to row 1, columns 4
  // and 5.
  for (int I = 0; I < 9; ++I) {
    QLabel* Label = ColouredLabel(QString::fromLatin1(Fields[I].Label), Fields[I].Colour, MarkerGroup);
    Label->setBuddy(Fields[I].Edit);
    Grid->addWidget(Label, I / 3, 2 * (I % 3), Qt::AlignRight);
    Grid->addWidget(Fields[I].Edit, I / 3, 2 * (I % 3) + 1);
  }
  Layout->addWidget(MarkerGroup);

  auto* Buttons = new QHBoxLayout;
  Print = new QPushButton(QStringLiteral("&Drucken..."), this);
  Save = new QPushButton(QStringLiteral("&Speichern..."), this);
  Copy = new QPushButton(QStringLiteral("&Kopieren"), this);
  Copy->setToolTip(QStringLiteral("Diagramm als Bild in die Zwischenablage kopieren"));
  Ok = new QPushButton(QStringLiteral("OK"), this);
  Ok->setDefault(true);
  // With auto-default off, Enter in the dialog triggers only OK, never these three buttons.
  for (QPushButton* B : {Print, Save, Copy}) {
    B->setAutoDefault(false);
    Buttons->addWidget(B);
  }
  Buttons->addStretch(1);
  Buttons->addWidget(Ok);
  Layout->addLayout(Buttons);

  connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(Print, &QPushButton::clicked, this, &TYTAnalyzeDialog::PrintClicked);
  connect(Save, &QPushButton::clicked, this, &TYTAnalyzeDialog::SaveClicked);
  connect(Copy, &QPushButton::clicked, this, &TYTAnalyzeDialog::CopyClicked);
  // Ticking or unticking switches at once between the manual range and automatic scaling.
  connect(Active, &QCheckBox::clicked, this, [this] { Redraw(); });
  connect(YMin, &QLineEdit::textChanged, this, [this] { RangeEdited(); });
  connect(YMax, &QLineEdit::textChanged, this, [this] { RangeEdited(); });

  resize(474, 400);
}

void TYTAnalyzeDialog::SetSaveEnabled(bool On) { Save->setEnabled(On); }

void TYTAnalyzeDialog::SetPrintEnabled(bool On) { Print->setEnabled(On); }

// Looks a field up by its label text, which must match the constructor's labels exactly. An
// unknown label gives null.
TRealEdit* TYTAnalyzeDialog::Field(const QString& Label) const {
  const std::array<std::pair<const char*, TRealEdit*>, 9> Fields{{{"t1 =", T1},
                                                                  {"y1 =", Y1},
                                                                  {"t2 =", T2},
                                                                  {"y2 =", Y2},
                                                                  {"dt =", Dt},
                                                                  {"dy =", Dy},
                                                                  {"dy/dt =", DyDt},
                                                                  {"dt/dy =", DtDy},
                                                                  {"y2/y1 =", Y2Y1}}};
  for (const auto& [Name, Edit] : Fields) {
    if (Label == QLatin1String(Name)) return Edit;
  }
  return nullptr;
}

// --- drawing ---------------------------------------------------------------------------------

std::optional<TValueRange> TYTAnalyzeDialog::ManualRange() const {
  // When the box is unticked, the plot scales itself.
  if (!Active->isChecked()) return std::nullopt;
  return LastValidRange;
}

void TYTAnalyzeDialog::RangeEdited() {
  long double Lo = 0, Hi = 0;
  // An entry that cannot be read, or a range the wrong way round, is ignored.
  if (!TryToFloat(YMin->text().trimmed(), Lo) || !TryToFloat(YMax->text().trimmed(), Hi) || !(Hi > Lo)) return;
  LastValidRange = {static_cast<double>(Lo), static_cast<double>(Hi)};
  // While the box is unticked, a valid range is only stored; it takes effect once Active is
  // ticked.
  if (Active->isChecked()) Redraw();
}

void TYTAnalyzeDialog::BoxResized() { Redraw(); }

void TYTAnalyzeDialog::Redraw() {
  // Growing the size to at least 1 x 1 keeps the image valid when the box has no area.
  const QSize Size = Box->size().expandedTo(QSize(1, 1));
  Diagram = QImage(Size, QImage::Format_RGB32);
  Diagram.fill(Qt::white);
  {
    // The canvas lives in its own block, so it has let go of the image before the box repaints
    // from it.
    TCanvas Canvas(&Diagram);
    PaintDiagram(Canvas, QRect(QPoint(0, 0), Size), /*OnPaper=*/false);
  }
  Box->update();
}

void TYTAnalyzeDialog::PaintDiagram(TCanvas& Canvas, const QRect& Area, bool OnPaper) {
  const std::optional<TValueRange> Amp = ManualRange();
  // The followers draw into the same area with the same range. The cast relies on every follower
  // being a TYTPlotGraph.
  Plot->DrawInto(Canvas, Area, Amp);
  for (TPlotGraph* F : Plot->Followers()) static_cast<TYTPlotGraph*>(F)->DrawInto(Canvas, Area, Amp);

  TMVGraphic G(Canvas, Area);
  Plot->SetupAnalysis(G, Amp);
  // Only the screen scales are recorded, so printing or copying never changes the mapping that
  // mouse handling uses.
  if (!OnPaper) PaintedX = G.XScale, PaintedY = G.YScale;
  // On the first paint the markers are placed at unit positions 0.2 and 0.8 on both axes; after
  // that they keep their data values.
  if (!Placed) {
    Marker1 = {static_cast<float>(G.UnitToDataX(0.2)), static_cast<float>(G.UnitToDataY(0.2))};
    Marker2 = {static_cast<float>(G.UnitToDataX(0.8)), static_cast<float>(G.UnitToDataY(0.8))};
    Placed = true;
  }
  // This pulls markers back inside the plot area when the scales change, for instance after a
  // narrower manual range.
  HoldInPlot(G, Marker1);
  HoldInPlot(G, Marker2);

  // The pen is saved and restored, so the XOR or copy mode set here does not stay on the canvas.
  const TPen Pen = Canvas.Pen;
  Canvas.Pen.Mode = OnPaper ? pmCopy : pmXor;
  DrawMarkerCross(G, Canvas, Marker1, OnPaper ? PaperColour(Marker1Xor) : Marker1Xor);
  DrawMarkerCross(G, Canvas, Marker2, OnPaper ? PaperColour(Marker2Xor) : Marker2Xor);
  DrawMarkerLine(G, Canvas, OnPaper ? PaperColour(LineXor) : LineXor);
  Canvas.Pen = Pen;
  // The fields are refreshed on every paint, on paper as well as on screen.
  UpdateFields();
}

// Rebuilds the screen mapping from the recorded scales instead of running SetupAnalysis again, and
// sets no fonts.
void TYTAnalyzeDialog::SetupMarkerHelper(TMVGraphic& G) const {
  G.SetPlotArea(0.1, 0.15, 0.8, 0.8, /*SetFonts=*/false);
  G.XScale = PaintedX;
  G.YScale = PaintedY;
}

QRect TYTAnalyzeDialog::PlotRect() const {
  // The 1 x 1 scratch image only gives TMVGraphic a canvas; the rectangle comes from Diagram's
  // size.
  QImage Scratch(1, 1, QImage::Format_RGB32);
  TCanvas Canvas(&Scratch);
  TMVGraphic G(Canvas, Diagram.rect());
  SetupMarkerHelper(G);
  const TPixelRect R = G.PlotPixels();
  return QRect(QPoint(R.Left, R.Top), QPoint(R.Right, R.Bottom));
}

void TYTAnalyzeDialog::HoldInPlot(TMVGraphic& G, TMarker& M) {
  const double Left = G.PlotLeft(), Right = Left + G.PlotWidth();
  const double Bottom = G.PlotBottom(), Top = Bottom + G.PlotHeight();
  const double U = G.DataToUnitX(M.T), V = G.DataToUnitY(M.Y);
  // The negated tests also catch NaN: a NaN horizontal position goes to the right edge and a NaN
  // vertical one to the bottom. For example, with Left 0.1, Right 0.9 and U 1.2, T becomes the
  // data value at 0.9.
  if (!(U <= Right)) {
    M.T = static_cast<float>(G.UnitToDataX(Right));
  } else if (U < Left) {
    M.T = static_cast<float>(G.UnitToDataX(Left));
  }
  if (!(V >= Bottom)) {
    M.Y = static_cast<float>(G.UnitToDataY(Bottom));
  } else if (V > Top) {
    M.Y = static_cast<float>(G.UnitToDataY(Top));
  }
}

// Draws a full vertical and a full horizontal line through the marker, across the plot area. The
// caller sets the pen mode; the canvas parameter is not used.
void TYTAnalyzeDialog::DrawMarkerCross(TMVGraphic& G, TCanvas&, const TMarker& M, TColorRef Colour) {
  const double U = G.DataToUnitX(M.T), V = G.DataToUnitY(M.Y);
  G.MoveTo(U, G.PlotBottom());
  G.ColouredLineTo(U, G.PlotBottom() + G.PlotHeight(), Colour);
  G.MoveTo(G.PlotLeft(), V);
  G.ColouredLineTo(G.PlotLeft() + G.PlotWidth(), V, Colour);
}

void TYTAnalyzeDialog::DrawMarkerLine(TMVGraphic& G, TCanvas&, TColorRef Colour) {
  G.MoveTo(G.DataToUnitX(Marker1.T), G.DataToUnitY(Marker1.Y));
  G.ColouredLineTo(G.DataToUnitX(Marker2.T), G.DataToUnitY(Marker2.Y), Colour);
}

void TYTAnalyzeDialog::UpdateFields() {
  // For a zero divisor the field first gets a placeholder value, then setText replaces its display
  // with DivisionByZeroText.
  const auto Quotient = [](TRealEdit* Field, long double Dividend, long double Divisor) {
    if (Divisor == 0) {
      Field->SetValue(99999.99L);
      Field->setText(QString::fromLatin1(DivisionByZeroText));
    } else {
      Field->SetValue(Dividend / Divisor);
    }
  };
  T1->SetValue(Marker1.T);
  Y1->SetValue(Marker1.Y);
  T2->SetValue(Marker2.T);
  Y2->SetValue(Marker2.Y);
  // The subtraction is done in long double, so the float coordinates lose nothing more in the
  // difference.
  Dt->SetValue(static_cast<long double>(Marker2.T) - Marker1.T);
  Dy->SetValue(static_cast<long double>(Marker2.Y) - Marker1.Y);
  // The quotients of the differences as shown, rounded to the fields' format.
  const long double DtShown = Dt->GetValue(), DyShown = Dy->GetValue();
  // Because the shown differences are used, a difference that rounds to zero in its field yields
  // the division-by-zero text.
  Quotient(DyDt, DyShown, DtShown);
  Quotient(DtDy, DtShown, DyShown);
  Quotient(Y2Y1, Marker2.Y, Marker1.Y);
}

// --- dragging --------------------------------------------------------------------------------

void TYTAnalyzeDialog::BoxMouseDown(Qt::MouseButton Button, QPoint At) {
  // Only the left button starts a drag, and only once the markers have been placed and an image
  // exists.
  if (Button != Qt::LeftButton || !Placed || Diagram.isNull()) return;
  TCanvas Canvas(&Diagram);
  TMVGraphic G(Canvas, Diagram.rect());
  SetupMarkerHelper(G);
  // The nearer marker is chosen by horizontal distance alone, and a tie goes to marker 2. For
  // example, with markers at x 50 and 150 and a click at 100, D1 and D2 are both 50, so marker 2
  // is dragged.
  const int D1 = std::abs(G.DataToPixelX(Marker1.T) - At.x()), D2 = std::abs(G.DataToPixelX(Marker2.T) - At.x());
  Dragged = D1 < D2 ? 1 : 2;
  const TMarker& M = Dragged == 1 ? Marker1 : Marker2;
  // The mouse pointer jumps onto the chosen marker, so the drag starts from its exact point.
  QCursor::setPos(Box->mapToGlobal(QPoint(G.DataToPixelX(M.T), G.DataToPixelY(M.Y))));
  Box->setCursor(Qt::SizeBDiagCursor);
}

void TYTAnalyzeDialog::BoxMouseMove(QPoint At) {
  if (Dragged == 0 || Diagram.isNull()) return;
  {
    TCanvas Canvas(&Diagram);
    TMVGraphic G(Canvas, Diagram.rect());
    SetupMarkerHelper(G);
    const TPixelRect R = G.PlotPixels();
    // Clamping to the plot's pixels keeps the dragged marker inside the plot area.
    const int X = std::clamp(At.x(), R.Left, R.Right), Y = std::clamp(At.y(), R.Top, R.Bottom);
    TMarker& M = Dragged == 1 ? Marker1 : Marker2;
    const TColorRef Colour = Dragged == 1 ? Marker1Xor : Marker2Xor;
    Canvas.Pen.Mode = pmXor;
    DrawMarkerLine(G, Canvas, LineXor);  // erases the old line and cross-hair
    DrawMarkerCross(G, Canvas, M, Colour);
    // The new position comes from the clamped pixel, converted back to data units.
    M = {static_cast<float>(G.PixelToDataX(X)), static_cast<float>(G.PixelToDataY(Y))};
    DrawMarkerCross(G, Canvas, M, Colour);
    DrawMarkerLine(G, Canvas, LineXor);
    Canvas.Pen.Mode = pmCopy;
  }
  // The box repaints from the image as the XOR steps left it, without a full Redraw.
  UpdateFields();
  Box->update();
}

void TYTAnalyzeDialog::BoxMouseUp() {
  if (Dragged == 0) return;
  // The markers keep their new positions; the next Redraw paints them afresh.
  Dragged = 0;
  Box->unsetCursor();
}

// --- buttons ---------------------------------------------------------------------------------

void TYTAnalyzeDialog::PrintOn(QPagedPaintDevice& Device) {
  TCanvas Canvas(&Device);
  // On paper the markers are drawn in copy mode, in their paper colours.
  PaintDiagram(Canvas, QRect(), /*OnPaper=*/true);
}

void TYTAnalyzeDialog::PrintClicked() {
  const TPlotDialogs& Dialogs = PlotDialogs();
  // Without an installed job starter the button does nothing.
  if (!Dialogs.StartPrintJob) return;
  std::unique_ptr<QPagedPaintDevice> Device = Dialogs.StartPrintJob(this);
  if (Device) PrintOn(*Device);
}

void TYTAnalyzeDialog::SaveClicked() { Plot->SaveData(); }

QImage TYTAnalyzeDialog::ClipboardPicture() {
  // The picture has the screen image's size but is painted anew in paper colours, so the copy
  // shows the markers as they appear, not as XOR pixels.
  QImage Picture(Diagram.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  Picture.fill(Qt::white);
  {
    TCanvas Canvas(&Picture);
    PaintDiagram(Canvas, Picture.rect(), /*OnPaper=*/true);
  }
  return Picture;
}

void TYTAnalyzeDialog::CopyClicked() { QGuiApplication::clipboard()->setImage(ClipboardPicture()); }

}  // namespace zol

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

#include "elements/plots.h"
#include "support/auxdialogs.h"
#include "support/mvscale.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace zol {

class TCanvas;
class TMVGraphic;
class TRealEdit;

// Installs what the element library cannot provide itself, being below the editor: the y-t
// analysis dialog behind the YTANALYZE button and Qt's print dialog behind the print commands of
// the plots (SetYTAnalyzeOpener, SetPlotDialogs). The program and the plug-in call it once at
// start-up; without it the button opens nothing and printing does nothing.
void InstallPlotDialogs();

// The y-t analysis dialog ("Auswertung"): the diagram of a y-t plot's group drawn large, a manual
// amplitude range, and two markers dragged with the mouse whose coordinates and differences are
// shown as numbers; the diagram can be printed, copied to the clipboard as a picture, and the
// recordings saved. The recordings are only read.
//
// The diagram is drawn into a picture the paint box shows; the markers are XORed onto it, so
// dragging one erases its old cross-hair by drawing it again and never redraws the curves.
class TYTAnalyzeDialog : public TAuxDialog {
  Q_OBJECT
 public:
  // Plot must be a group's leader and outlive the dialog.
  explicit TYTAnalyzeDialog(TYTPlotGraph& Plot, QWidget* Parent = nullptr);

  void SetSaveEnabled(bool On);
  void SetPrintEnabled(bool On);

  // Marker positions in data units (time, value); unset until the first paint.
  struct TMarker {
    float T = -1;
    float Y = -1;
  };
  const TMarker& Marker(int Number) const { return Number == 1 ? Marker1 : Marker2; }
  bool MarkersPlaced() const { return Placed; }
  // The marker being dragged: 0 none, 1 or 2.
  int DraggedMarker() const { return Dragged; }

  // The diagram as last drawn (paint-box size) and the plotting area on it in pixels.
  const QImage& Picture() const { return Diagram; }
  QRect PlotRect() const;

  // Draws the diagram anew into the paint box's picture.
  void Redraw();
  // The print command without its dialog: diagram, curves and markers on Device's page.
  void PrintOn(QPagedPaintDevice& Device);
  // The picture the clipboard gets: the diagram with its markers in their on-screen colours.
  QImage ClipboardPicture();

  // Parts for callers and tests.
  QWidget* PaintBox() const { return Box; }
  QScrollArea* ScrollArea() const { return Scroll; }
  TRealEdit* YMinEdit() const { return YMin; }
  TRealEdit* YMaxEdit() const { return YMax; }
  QCheckBox* ActiveCheck() const { return Active; }
  TRealEdit* Field(const QString& Label) const;  // "t1 =", "dy/dt =", …
  QPushButton* PrintButton() const { return Print; }
  QPushButton* SaveButton() const { return Save; }
  QPushButton* CopyButton() const { return Copy; }
  QPushButton* OkButton() const { return Ok; }

  // Marker colours: XORed onto white they show as navy and green; on paper and in copies those
  // colours are drawn directly.
  static constexpr TColorRef Marker1Xor = 0x7FFFFF;
  static constexpr TColorRef Marker2Xor = 0xFF7FFF;
  static constexpr TColorRef LineXor = 0xFFFFFF;
  // A quotient whose divisor is 0 shows this.
  static constexpr const char* DivisionByZeroText = "99999.99";

 private:
  friend class TDiagramBox;
  // The dialog paint: the group's curves into Area of Canvas (a printer page when printing), the
  // markers placed if unset, held in the plotting area and drawn; the number fields updated.
  void PaintDiagram(TCanvas& Canvas, const QRect& Area, bool OnPaper);
  // A helper on the painted picture with the ranges of the last paint.
  void SetupMarkerHelper(TMVGraphic& G) const;
  void DrawMarkerCross(TMVGraphic& G, TCanvas& Canvas, const TMarker& M, TColorRef Colour);
  void DrawMarkerLine(TMVGraphic& G, TCanvas& Canvas, TColorRef Colour);
  void HoldInPlot(TMVGraphic& G, TMarker& M);
  void UpdateFields();
  std::optional<TValueRange> ManualRange() const;
  void RangeEdited();

  void BoxMouseDown(Qt::MouseButton Button, QPoint At);
  void BoxMouseMove(QPoint At);
  void BoxMouseUp();
  void BoxResized();

  void PrintClicked();
  void SaveClicked();
  void CopyClicked();

  TYTPlotGraph* Plot;
  TMarker Marker1, Marker2;
  bool Placed = false;
  int Dragged = 0;
  QImage Diagram;
  TAxisScale PaintedX, PaintedY;  // the ranges the picture was drawn with
  TValueRange LastValidRange;     // of the two range fields

  QScrollArea* Scroll;
  QWidget* Box;
  TRealEdit* YMin;
  TRealEdit* YMax;
  QCheckBox* Active;
  TRealEdit* T1;
  TRealEdit* Y1;
  TRealEdit* T2;
  TRealEdit* Y2;
  TRealEdit* Dt;
  TRealEdit* Dy;
  TRealEdit* DyDt;
  TRealEdit* DtDy;
  TRealEdit* Y2Y1;
  QPushButton* Print;
  QPushButton* Save;
  QPushButton* Copy;
  QPushButton* Ok;
};

}  // namespace zol

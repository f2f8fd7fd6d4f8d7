#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/colors.h"
#include "support/mvcurve.h"
#include "support/mvscale.h"

namespace zol {

class TCanvas;

// Draws scientific diagrams on a canvas (window, paint box or printer page): maps a unit
// coordinate system (x to the right, y upwards, 0 … UnitW × 0 … UnitH) onto the drawing area,
// holds a plotting area, computes nice linear and logarithmic axis ranges and draws axes with
// labels, exponent factor and titles, a grid, a frame and clipped, optionally dashed curves.
//
// One instance serves one drawing (a paint, a print job, a mouse event). Every drawing operation
// leaves the canvas's pen, brush and font as it found them.
class TMVGraphic {
 public:
  // Maps the unit square onto Area of Canvas (not owned; must outlive the helper).
  TMVGraphic(TCanvas& Canvas, const QRect& Area);
  ~TMVGraphic();
  TMVGraphic(const TMVGraphic&) = delete;
  TMVGraphic& operator=(const TMVGraphic&) = delete;

  // ---- mapping, plotting area, fonts ----

  // Sets canvas and mapping; the clip rectangle becomes the whole area and clipping goes off.
  // On a printer canvas Area is ignored: the printable page is used (see FitPortrait).
  void MapToCanvas(TCanvas& Canvas, const QRect& Area, double UnitW = 1, double UnitH = 1);
  // Font sizes are at least Size points from the next SetPlotArea on (the plots use 7).
  void SetMinFont(int Size);
  // The plotting area in unit coordinates; with SetFonts also the three font sizes, chosen from
  // the plotting width (ten label digits span a seventh of it).
  void SetPlotArea(double Left, double Bottom, double Width, double Height, bool SetFonts);

  // ---- ranges ----
  // Length is the axis length in units; 0 (default) means PlotWidth or PlotHeight.

  // Nice range of the x axis from the extremes of a value list (logarithmic when LogX allows).
  void RangeFromDataX(std::span<const float> Values, double Length = 0);
  void RangeFromDataX(std::span<const double> Values, double Length = 0);
  void NiceRangeX(double Min, double Max, double Length = 0);
  void NiceRangeY(double Min, double Max, double Length = 0);
  // Exactly Min … Max in Intervals equal intervals (AutoIntervals: as many as labels fit), Minor
  // minor ticks in each. On a logarithmic axis the same as NiceRangeX/NiceRangeY.
  void FixedRangeX(double Min, double Max, double Length = 0, int Minor = 0, int Intervals = 0,
                   bool AutoIntervals = true);
  void FixedRangeY(double Min, double Max, double Length = 0, int Minor = 0, int Intervals = 0,
                   bool AutoIntervals = true);

  // ---- drawing ----

  enum TXPlacement { XAxisTop = 2, XAxisBottom = 3 };
  enum TYSide { YAxisRight = 0, YAxisLeft = 1 };
  // Title mode of the vertical axis: 0 rotated when the horizontal title does not fit, 1 never
  // rotated (the plots), 2 always rotated.
  void DrawXAxis(const QString& Title, int Placement = XAxisBottom);
  void DrawYAxis(const QString& Title, int Side = YAxisLeft, int TitleMode = 1);
  void DrawGrid();
  void DrawPlotFrame(int Width);
  // Polyline through (Xs[i], Ys[i]) for i = From … To (both 0: all points) with the canvas's pen,
  // clipped to the plotting area when ClipCurves is set; needs two points. Large curves are drawn
  // column by column (see TCurveReducer) with the same pixels as drawing every segment.
  void DrawCurve(std::span<const float> Xs, std::span<const float> Ys, int From = 0, int To = 0);
  void DrawCurve(std::span<const double> Xs, std::span<const double> Ys, int From = 0, int To = 0);

  // Pen moves and lines in unit coordinates; LineTo clips when ClipOn is set and follows
  // DashPattern (the pattern restarts at MoveTo).
  void MoveTo(double X, double Y);
  void LineTo(double X, double Y);
  // A solid line in Colour and Width from the pen position; the pen is restored afterwards.
  void ColouredLineTo(double X, double Y, TColorRef Colour, int Width = 1);
  // Transparent text in "Arial" of Size points, its bottom-left corner at the unit point;
  // Angle in degrees counter-clockwise.
  void TextAt(double X, double Y, const QString& Text, int Size, int Angle = 0, TColorRef Colour = 0);

  // Text extents in unit coordinates.
  double TextWidth(int Size, const QString& Text);
  double TextHeight(int Size);
  double DigitWidth(int Size);

  // ---- coordinate conversions (data: the axes' values; unit: 0 … UnitW/UnitH; pixel: canvas) ----

  double DataToUnitX(double V) const;
  double DataToUnitY(double V) const;
  double UnitToDataX(double U) const;
  double UnitToDataY(double U) const;
  int UnitToPixelX(double U) const;  // clamped to ±LimitX first
  int UnitToPixelY(double U) const;
  double PixelToUnitX(int P) const;
  double PixelToUnitY(int P) const;
  double PixelToDataX(int P) const { return UnitToDataX(PixelToUnitX(P)); }
  double PixelToDataY(int P) const { return UnitToDataY(PixelToUnitY(P)); }
  int DataToPixelX(double V) const { return UnitToPixelX(DataToUnitX(V)); }
  int DataToPixelY(double V) const { return UnitToPixelY(DataToUnitY(V)); }

  // ---- state (public like the record it always was) ----

  bool ExactX = false, ExactY = false;  // keep the data range instead of rounding outward
  int MaxIntervalsX = 10, MaxIntervalsY = 10;
  std::uint8_t GridMode;  // family setting "Default Grid Mode": 0 lines, 1 dashed lines,
                          // 2 crosses and dots, 3 crosses, 4 dots, more: no grid
  int GridWidth = 1;
  TColorRef GridColor = RGBToColorRef(128, 128, 128);
  TColorRef TitleColor = 0;  // axis titles; labels are black
  bool LogX = false, LogY = false;
  bool ClipOn = false;       // LineTo clips to ClipRect
  bool SkipOutside = false;  // unused, kept with the record
  bool ClipCurves = true;    // DrawCurve clips to the plotting area
  bool ReduceCurves = true;  // DrawCurve merges each pixel column's segments (same pixels)
  int DashPattern = 0;       // 0 solid, 1 … 6 patterns, more: (10, 5, 10)
  int NumberFont = 12, ExponentFont = 10, TitleFont = 14;  // points
  int MinFont = 8;
  bool UseMinFont = false;
  bool FitPortrait = true;  // a portrait printer page keeps landscape proportions at its top
  TAxisScale XScale, YScale;
  TPixelRect ClipRect;

  double PlotLeft() const { return FPlotLeft; }
  double PlotBottom() const { return FPlotBottom; }
  double PlotWidth() const { return FPlotWidth; }
  double PlotHeight() const { return FPlotHeight; }
  double UnitW() const { return FUnitW; }
  double UnitH() const { return FUnitH; }
  int PixW() const { return FPixW; }
  int PixH() const { return FPixH; }
  double PerUnitX() const { return FPerUnitX; }
  double PerUnitY() const { return FPerUnitY; }
  double PixelX() const { return 1 / FPerUnitX; }  // one pixel in units
  double PixelY() const { return 1 / FPerUnitY; }
  bool OnPrinter() const { return FOnPrinter; }
  // The plotting area in pixels, edges included.
  TPixelRect PlotPixels() const;

 private:
  class TCanvasState;
  TAxisRoom RoomX(double Length);
  TAxisRoom RoomY(double Length);
  void NiceRange(bool X, double Min, double Max, double Length);
  template <class T>
  void DrawCurveOf(std::span<const T> Xs, std::span<const T> Ys, int From, int To);
  void PixelLine(double X0, double Y0, double X1, double Y1);  // clipped when ClipOn
  void UnitLine(double X0, double Y0, double X1, double Y1);   // dashed when DashPattern > 0
  void DrawLabel(int Left, int Top, const QString& Text, int Size, TColorRef Colour);
  int DrawExponent(int Left, int Top, int Exponent, bool AlignRight);
  QSize TextExtent(int Size, const QString& Text);

  TCanvas* FCanvas;
  QRect FArea;
  double FUnitW = 1, FUnitH = 1;
  double FLimitX = 20, FLimitY = 20;
  int FPixW = 1, FPixH = 1;
  int FOriginX = 0, FOriginY = 0;
  double FPerUnitX = 1, FPerUnitY = 1;
  double FPlotLeft = 0.1, FPlotBottom = 0.1, FPlotWidth = 0.8, FPlotHeight = 0.8;
  bool FOnPrinter = false;
  double FPenX = 0, FPenY = 0;  // pen position in units
  std::unique_ptr<TDashWalker> FDash;
};

}  // namespace zol

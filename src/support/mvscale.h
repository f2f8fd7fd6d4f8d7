#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Axis arithmetic of the diagram helper: nice, fixed and logarithmic ranges, tick positions and
// label texts. Pure functions of numbers; the helper supplies the room its fonts take.
namespace zol {

// The range of one axis. On a logarithmic axis the range values are decades (log10).
struct TAxisScale {
  double AxisMin = 0;  // range shown
  double AxisMax = 1;
  double Step = 0.1;     // major tick distance
  double FirstTick = 0;  // first and last major tick
  double LastTick = 1;
  double DataMin = 0;  // range asked for
  double DataMax = 1;
  double Scale = 1;          // axis units per data unit (per decade on a log axis)
  std::int32_t Ticks = 257;  // minor subdivisions × 256 + medium-tick interval (0: none)
  bool IsLog = false;        // the logarithmic rules apply (asked for and usable)
  int LogLabels = 0;         // log axis: 0 decades only, 1 also 2 and 5, 2 also 2 … 9
  int LogTicks = 0;          // log axis: intermediate ticks, same coding

  int Subdivisions() const { return Ticks >> 8; }
  int MediumInterval() const { return Ticks & 0xFF; }
  // Where a data value lies on the axis, in data units (log10 on a log axis; values ≤ 0 there
  // lie at −100, far below any axis).
  double Position(double Value) const;
  // The inverse of Position.
  double ValueAt(double Position) const;
};

// The room an axis offers, measured by the caller with the label font.
struct TAxisRoom {
  double Length = 1;           // axis length in units (PlotWidth or PlotHeight)
  double PixelsPerUnit = 100;  // along the axis
  bool Vertical = false;
  double TextHeight = 0.05;  // height of a label line, in units along the axis
  double DigitWidth = 0.02;  // width of one digit, in horizontal units
  int MaxIntervals = 10;
};

// Extremes of a value list (values that are not finite numbers skipped), widened when (nearly)
// equal: ±1 around 0, else ±5 %.
void ListExtent(const double* Values, std::size_t Count, double& Min, double& Max);
void ListExtent(const float* Values, std::size_t Count, double& Min, double& Max);

// The nice linear range containing Min … Max (steps of 1, 2 or 5 × 10^k).
TAxisScale NiceLinearRange(double Min, double Max, const TAxisRoom& Room);

// Exactly Min … Max in equal intervals (not rounded); Minor minor ticks per interval.
TAxisScale FixedLinearRange(double Min, double Max, bool AutoIntervals, int Intervals, int Minor,
                            const TAxisRoom& Room);

// Whole decades around Min … Max; returns false (Scale untouched) when the data are not all
// positive or span less than about one decade, so the linear rules apply instead.
bool LogRange(double Min, double Max, const TAxisRoom& Room, TAxisScale& Scale);

enum TTickKind : std::uint8_t { TickMinor, TickMedium, TickMajor };

struct TTick {
  double Position;  // as TAxisScale::Position
  double Value;     // the data value (label value before the exponent factor)
  TTickKind Kind;
  bool Labelled;
};

// All ticks of an axis in increasing position, each inside AxisMin … AxisMax.
std::vector<TTick> AxisTicks(const TAxisScale& Scale, double PixelsPerUnit);

// The exponent factor E (a multiple of 3): labels show value · 10^−E.
int ExponentFactor(double AxisMin, double AxisMax);

// The fewest decimals that show V exactly enough (see LabelTexts).
int LabelDecimals(double V);

// Fixed-point texts of the labelled ticks' values · 10^−E, all with the largest decimals any of
// them needs (PerLabel: each with its own, for log axes). Never "-0".
std::vector<QString> LabelTexts(const std::vector<double>& Values, int Exponent, bool PerLabel);

}  // namespace zol

/*
 * Turns a data range into a drawable axis: NiceLinearRange picks a rounded range with steps of 1,
 * 2 or 5 times a power of ten, FixedLinearRange keeps the range exactly, and LogRange covers it
 * with whole decades. Each returns a TAxisScale, sized by what the caller's TAxisRoom says labels
 * need. ListExtent supplies the data range first; AxisTicks then expands the scale into tick
 * positions. ExponentFactor and LabelTexts turn the labelled values into texts. Nothing is shared
 * between calls; every result depends only on the arguments.
 */
#include "support/mvscale.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "core/format/cnumeric.h"
#include "support/mvcurve.h"

namespace zol {
namespace {

// Rounding to the nearest integer, halves to even, as every rounding of the diagram helper.
int RoundInt(double V) {
  // The negated comparison also catches NaN, which goes to −2e9 because NaN > 0 is false. Clamping
  // to ±2e9 keeps the int cast below its overflow limit.
  if (!(std::fabs(V) < 2e9)) return V > 0 ? 2000000000 : -2000000000;
  return static_cast<int>(std::nearbyint(V));
}

// Ranges of (nearly) no width get a width, so that no axis has length zero. An end that is not
// a finite number cannot be shown: such a range becomes −1 … 1.
void WidenDegenerate(double& Lo, double& Hi) {
  if (!std::isfinite(Lo) || !std::isfinite(Hi)) Lo = -1, Hi = 1;
  // Reversed ends are accepted; from here on Lo ≤ Hi.
  if (Lo > Hi) std::swap(Lo, Hi);
  // Ranges at least 1e-30 wide are kept as given.
  if (Hi - Lo >= 1e-30) return;
  // Example: Lo = Hi = 5 becomes 4.75 … 5.25.
  if (Lo > 1e-30) {
    Lo *= 0.95, Hi *= 1.05;
  } else if (Lo < -1e-30) {
    // For negatives the factors swap so Lo still moves down. Example: Lo = Hi = −5 becomes −5.25 …
    // −4.75.
    Lo *= 1.05, Hi *= 0.95;
  } else {
    // Both ends lie within 1e-30 of zero, so the percentage widening would give almost nothing; a
    // fixed tiny range is used instead.
    Lo = -1e-29, Hi = 1e-29;
  }
}

enum TSignClass { Positive, Negative, Crossing };

// After WidenDegenerate Lo < Hi, so Crossing means exactly Lo < 0 < Hi. A range starting at 0
// counts as Positive and one ending at 0 counts as Negative.
TSignClass SignClass(double Lo, double Hi) {
  if (Lo >= 0 && Hi > 0) return Positive;
  if (Lo < 0 && Hi <= 0) return Negative;
  return Crossing;
}

// Counts how many label slots of size PerInterval fit along the axis, e.g. Length 1 and
// PerInterval 0.15 give round(6.67) = 7. A zero, negative or NaN size falls back to MaxIntervals.
int LabelRoomIntervals(const TAxisRoom& Room, double PerInterval) {
  if (!(PerInterval > 0)) return Room.MaxIntervals;
  return RoundInt(Room.Length / PerInterval);
}

}  // namespace

double TAxisScale::Position(double Value) const {
  if (!IsLog) return Value;
  // Values ≤ 0 have no logarithm; −100 puts them far outside any decade range LogRange produces.
  return Value > 0 ? std::log10(Value) : -100.0;
}

double TAxisScale::ValueAt(double Pos) const { return IsLog ? std::pow(10.0, Pos) : Pos; }

namespace {

// One body serves the float and double overloads; each value is compared in its own type and only
// the result is widened to double.
template <class T>
void ListExtentOf(const T* Values, std::size_t Count, double& Min, double& Max) {
  T Low = 0, High = 0;
  bool Any = false;
  if (Count > 0) {
    // The quick scan counts a value that is not a number as −∞; when an end is not finite, look
    // again, skipping what no axis can show.
    MinMaxOf(Values, Count, Low, High);
    Any = true;
    // The fallback scan starts Low and High from the first finite value, so infinities and NaNs
    // never become an end.
    if (!std::isfinite(Low) || !std::isfinite(High)) {
      Any = false;
      for (std::size_t I = 0; I < Count; ++I) {
        const T V = Values[I];
        if (!std::isfinite(V)) continue;
        if (!Any) Low = High = V, Any = true;
        Low = std::min(Low, V), High = std::max(High, V);
      }
    }
  }
  // No values, or none finite, gives 0 … 0, which the widening below turns into −1 … 1.
  Min = Any ? Low : 0, Max = Any ? High : 0;
  // Example: three values all 3.0 give 2.85 … 3.15; ranges at least 1e-15 wide pass unchanged.
  if (Max - Min >= 1e-15) return;
  if (std::fabs(Min) < 1e-30) {
    Min = -1, Max = 1;
  } else if (Min > 0) {
    Min *= 0.95, Max *= 1.05;
  } else {
    Min *= 1.05, Max *= 0.95;
  }
}

}  // namespace

void ListExtent(const double* Values, std::size_t Count, double& Min, double& Max) {
  ListExtentOf(Values, Count, Min, Max);
}

void ListExtent(const float* Values, std::size_t Count, double& Min, double& Max) {
  ListExtentOf(Values, Count, Min, Max);
}

TAxisScale NiceLinearRange(double Min, double Max, const TAxisRoom& Room) {
  TAxisScale S;
  double Lo = Min, Hi = Max;
  WidenDegenerate(Lo, Hi);
  S.DataMin = Lo, S.DataMax = Hi;
  const TSignClass Class = SignClass(Lo, Hi);

  // Narrow ranges far from zero need more digits per label, hence fewer intervals.
  double Tol = 0.001;
  // Tol shrinks by ten for each extra digit, at most three times. Example: 100 … 101 has half
  // relative width 1/201·0.5 ≈ 0.0025; 0.01 is not smaller, so Tol becomes 1e-4 and Digits 4; then
  // 0.001 < 0.0025 stops the loop. Ranges crossing zero keep Tol 0.001 and 3 digits.
  int Digits = 3;
  if (Class != Crossing) {
    for (int K = 0; K < 3; ++K) {
      if (Tol * 10 < std::fabs((Hi - Lo) / (Hi + Lo)) * 0.5) break;
      Tol /= 10, ++Digits;
    }
  }

  // A vertical axis needs three line heights per interval; a horizontal one needs the label's
  // digits plus two digit widths.
  int N = Room.Vertical ? LabelRoomIntervals(Room, 3 * Room.TextHeight)
                        : LabelRoomIntervals(Room, (Digits + 2) * Room.DigitWidth);
  N = std::min(N, Room.MaxIntervals);
  // A range crossing zero gets at least two intervals, any other at least one.
  N = std::max(N, Class == Crossing ? 2 : 1);

  // Raw/E is the mantissa of the raw step in [1, 10). The 10·Tol slack lets a value just above a
  // candidate still pick it. The smallest of 1, 2, 5, 10 not below W is chosen. Example: 0 … 7.3
  // with N = 5 gives Raw 1.46, W 1.45 and step 2.
  const double Raw = (Hi - Lo) / N;
  const double E = std::pow(10.0, std::floor(std::log10(Raw)));
  const double W = Raw / E - 10 * Tol;
  static const double Candidates[] = {1, 2, 5, 10};
  int Digit = 3;
  for (int I = 0; I < 4; ++I) {
    if (Candidates[I] >= W) {
      Digit = I;
      break;
    }
  }
  S.Step = Candidates[Digit] * E;

  // trunc rounds toward zero. For Positive ranges it rounds Lo down. Otherwise the extra −1 moves
  // the tick to or below Lo. Example: Lo = 0, step 2 gives First 0; Lo = −7.3, step 2 gives
  // trunc(−4.649)·2 = −8.
  const double First =
      Class == Positive ? std::trunc(Lo / S.Step + Tol) * S.Step : std::trunc(Lo / S.Step + Tol - 1) * S.Step;
  // Last is the first multiple of the step at or above Hi. Example: 0 … 7.3 with step 2 gives
  // trunc(4.6499) = 4, so Last is 8 and the axis is 0 … 8.
  const double Last = std::trunc((Hi - First) / S.Step + 1 - 0.1 * Tol) * S.Step + First;
  S.FirstTick = S.AxisMin = First;
  S.LastTick = S.AxisMax = Last;
  S.Scale = Room.Length / (Last - First);

  // Minor subdivisions by the step's leading digit, as many as fit K pixels apart.
  static const int Subdiv[4][4] = {{1, 2, 5, 10}, {1, 2, 4, 10}, {1, 5, 10, 10}, {1, 2, 5, 10}};
  // Both tables are indexed by the chosen candidate (1, 2, 5, 10) and then by Pick. Medium is the
  // count of minor intervals between medium ticks; 0 means none.
  static const int Medium[4][4] = {{0, 1, 0, 5}, {0, 1, 2, 5}, {0, 0, 2, 2}, {0, 1, 0, 5}};
  const double K = Room.Vertical ? 5 : 8;
  // One major step measured in pixels decides which subdivision fits.
  const double StepPixels = S.Step * S.Scale * Room.PixelsPerUnit;
  int Pick = 0;
  // Picks the finest subdivision whose minor ticks keep K pixels apart; Pick 0 means no
  // subdivision. Example: step 2 with 50 pixels on a horizontal axis rejects 10·8 but takes 4·8 =
  // 32.
  for (int I = 3; I >= 1; --I) {
    if (Subdiv[Digit][I] * K <= StepPixels) {
      Pick = I;
      break;
    }
  }
  // Packs the choice for Subdivisions() and MediumInterval(). The example gives 4·256 + 2 = 1026:
  // four minor intervals, with a medium tick every second one.
  S.Ticks = Subdiv[Digit][Pick] * 256 + Medium[Digit][Pick];
  return S;
}

TAxisScale FixedLinearRange(double Min, double Max, bool AutoIntervals, int Intervals, int Minor,
                            const TAxisRoom& Room) {
  TAxisScale S;
  double Lo = Min, Hi = Max;
  WidenDegenerate(Lo, Hi);
  S.DataMin = Lo, S.DataMax = Hi;
  int N = Intervals;
  if (AutoIntervals) {
    // Automatic counts use three digit widths per horizontal label, regardless of the number's
    // size.
    N = Room.Vertical ? LabelRoomIntervals(Room, 3 * Room.TextHeight) : LabelRoomIntervals(Room, 3 * Room.DigitWidth);
    N = std::min(N, Room.MaxIntervals);
  }
  N = std::max(N, Lo < 0 && Hi > 0 ? 2 : 1);
  // The step divides Lo … Hi exactly, so ticks need not be round numbers.
  S.Step = (Hi - Lo) / N;
  S.FirstTick = S.AxisMin = Lo;
  S.LastTick = S.AxisMax = Hi;
  S.Scale = Room.Length / (Hi - Lo);
  // Minor ticks per interval become Minor + 1 subdivisions with medium interval 1. Example: Minor
  // 4 gives 1281, which is 5 subdivisions; AxisTicks then marks every intermediate tick medium.
  S.Ticks = std::clamp(Minor, 0, 254) * 256 + 257;
  return S;
}

bool LogRange(double Min, double Max, const TAxisRoom& Room, TAxisScale& S) {
  const double Lo = std::min(Min, Max), Hi = std::max(Min, Max);
  // NaN in either end fails these comparisons as well, so S stays untouched on every rejected
  // input.
  if (!(Lo > 0) || !(Hi / Lo >= 9.999) || !std::isfinite(Hi)) return false;
  S = TAxisScale();
  S.IsLog = true;
  S.DataMin = Lo, S.DataMax = Hi;
  // The 1.001 and 0.999 factors keep exact decades as ends. Example: 1 … 100 gives decades 0 … 2,
  // and 3 … 450 gives 0 … 3.
  const double First = std::floor(std::log10(1.001 * Lo));
  const double Last = std::floor(std::log10(0.999 * Hi)) + 1;
  S.FirstTick = S.AxisMin = First;
  S.LastTick = S.AxisMax = Last;
  S.Step = 1;
  S.Scale = Room.Length / (Last - First);
  // D is axis units per decade. The 9-to-10 gap, log10(10/9), is the narrowest step in a decade;
  // the 1-to-2 gap, log10 2, is the narrowest among 1, 2, 5 and 10.
  const double H = Room.TextHeight, D = S.Scale;
  const double Ninth = D * std::log10(10.0 / 9.0), Two = D * std::log10(2.0);
  // Labelling every digit needs two line heights in the narrowest gap; labelling 2 and 5 needs
  // three in the 1-to-2 gap. Intermediate ticks only need half a line height.
  S.LogLabels = 2 * H < Ninth ? 2 : (3 * H < Two ? 1 : 0);
  S.LogTicks = H / 2 < Ninth ? 2 : (H / 2 < Two ? 1 : 0);
  return true;
}

std::vector<TTick> AxisTicks(const TAxisScale& S, double PixelsPerUnit) {
  std::vector<TTick> Out;
  // The tolerance is relative to the axis length, so rounding error cannot drop an end tick.
  const double Eps = 1e-9 * std::fabs(S.AxisMax - S.AxisMin);
  auto Inside = [&](double P) { return P >= S.AxisMin - Eps && P <= S.AxisMax + Eps; };

  if (S.IsLog) {
    // The casts are exact because LogRange sets whole decades.
    const int First = static_cast<int>(S.AxisMin), Last = static_cast<int>(S.AxisMax);
    for (int Decade = First; Decade <= Last; ++Decade) {
      const double Base = std::pow(10.0, Decade);
      Out.push_back({static_cast<double>(Decade), Base, TickMajor, true});
      // The top decade gets only its major tick.
      if (Decade == Last) break;
      for (int M = 1; M <= 9; ++M) {
        if (M > 1) {
          const bool Ticked = S.LogTicks == 2 || (S.LogTicks == 1 && (M == 2 || M == 5));
          const bool Labelled = S.LogLabels == 2 || (S.LogLabels == 1 && (M == 2 || M == 5));
          if (Ticked || Labelled) Out.push_back({Decade + std::log10(M), M * Base, TickMedium, Labelled});
        }
        // Tenths between labelled neighbours, where the narrowest gap keeps 4 pixels.
        const double NarrowestGap = S.Scale * std::log10((M + 1) / (M + 0.9)) * PixelsPerUnit;
        // Tenth ticks appear only when all digits are labelled.
        if (S.LogLabels == 2 && NarrowestGap >= 4) {
          for (int T = 1; T <= 9; ++T) {
            const double V = M + T / 10.0;
            Out.push_back({Decade + std::log10(V), V * Base, T == 5 ? TickMedium : TickMinor, false});
          }
        }
      }
    }
    return Out;
  }

  // A zero, negative or NaN step yields no ticks.
  if (!(S.Step > 0)) return Out;
  // Rounding absorbs floating error in the number of major intervals.
  const int N = RoundInt((S.LastTick - S.FirstTick) / S.Step);
  // At least one subdivision, so the J / C division below is never by zero.
  const int C = std::max(1, S.Subdivisions()), M = S.MediumInterval();
  for (int K = 0; K <= N; ++K) {
    double Major = S.FirstTick + K * S.Step;
    // Sums like −0.3 + 3·0.1 give about 5.5e-17; snapping them to exactly 0 keeps the label at
    // zero.
    if (std::fabs(Major) < 1e-9 * S.Step) Major = 0;
    if (Inside(Major)) Out.push_back({Major, Major, TickMajor, true});
    if (K == N) break;
    for (int J = 1; J < C; ++J) {
      // Each position is computed from FirstTick rather than accumulated, so errors do not add up
      // along the axis.
      const double P = S.FirstTick + (K + static_cast<double>(J) / C) * S.Step;
      // With medium interval M, every M-th subdivision is medium. Example: C = 4 and M = 2 mark J
      // = 2 medium and J = 1 and 3 minor.
      if (Inside(P)) Out.push_back({P, P, M > 0 && J % M == 0 ? TickMedium : TickMinor, false});
    }
  }
  return Out;
}

int ExponentFactor(double AxisMin, double AxisMax) {
  double A = std::fabs(AxisMin), B = std::fabs(AxisMax);
  auto InRange = [](double V) { return V >= 0.000999 && V <= 10000; };
  if (InRange(A) && InRange(B)) return 0;
  // Small ends are scaled up in steps of 1000 while both are below 0.001 and not both zero; large
  // ends are scaled down while either reaches 10000. Both loops stop at ±300. Example: 0 … 50000
  // gives 3 (labels up to 50); 0 … 0.0002 gives −3.
  int E = 0;
  while (A < 0.001 && B < 0.001 && (A > 0 || B > 0) && E > -300) E -= 3, A *= 1000, B *= 1000;
  while ((A >= 10000 || B >= 10000) && std::isfinite(A + B) && E < 300) E += 3, A /= 1000, B /= 1000;
  return E;
}

int LabelDecimals(double V) {
  const double A = std::fabs(V);
  // P is the most decimals tried: 5 when |V| ≤ 1, otherwise 5 minus the digits before the point,
  // clamped to −1 … 14.
  int P = A <= 1 ? 5 : 5 - static_cast<int>(std::ceil(std::log10(A)));
  P = std::clamp(P, -1, 14);
  const double Tolerance = std::pow(10.0, -(P + 1));
  // Returns the first J whose rounding differs from V by less than 10^−(P+1). Example: 2.5 has P =
  // 4; J = 0 rounds to 2, an error of 0.5; J = 1 gives 2.5 exactly, so 1.
  for (int J = 0; J <= P; ++J) {
    const double F = std::pow(10.0, J);
    if (std::fabs(std::nearbyint(V * F) / F - V) < Tolerance) return J;
  }
  // When no J fits, one more than P is used, never fewer than 0. Example: 12345.6 has P = 0 and
  // gets 1.
  return std::max(P + 1, 0);
}

std::vector<QString> LabelTexts(const std::vector<double>& Values, int Exponent, bool PerLabel) {
  const double Factor = std::pow(10.0, std::abs(Exponent));
  std::vector<double> Scaled;
  Scaled.reserve(Values.size());
  int Decimals = 0;
  for (double V : Values) {
    // Dividing for positive exponents and multiplying for negative ones both give V·10^−E without
    // a negative power.
    const double S = Exponent >= 0 ? V / Factor : V * Factor;
    Scaled.push_back(S);
    Decimals = std::max(Decimals, LabelDecimals(S));
  }
  std::vector<QString> Texts;
  Texts.reserve(Scaled.size());
  for (double S : Scaled) {
    const int D = PerLabel ? LabelDecimals(S) : Decimals;
    // Every label gets fixed notation with D decimals.
    QString T = QString::fromStdString(FormatC("%.*f", D, S));
    // A rounded negative with no nonzero digit, such as "-0.00", loses its sign.
    if (T.startsWith(QLatin1Char('-')) && !T.contains(QRegularExpression(QStringLiteral("[1-9]")))) T.remove(0, 1);
    Texts.push_back(T);
  }
  return Texts;
}

}  // namespace zol

/*
 * Implements the clipping, dash-table and array-scan helpers declared for curve drawing.
 * ClipSegment cuts a segment to a pixel rectangle by repeatedly moving an outside endpoint onto an
 * edge. TDashWalker's constructor picks the dash lengths that Walk then cycles through.
 * NonDecreasing and MinMaxOf use two SSE2 registers per step when SSE2 is available and scalar
 * loops for the tails, falling back to a full scalar pass for minimum and maximum when a value is
 * not a number.
 */
#include "support/mvcurve.h"

#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zol {
namespace {

// Out-code bits; a point may carry one horizontal and one vertical bit at once.
enum : unsigned { OutLeft = 1, OutRight = 2, OutTop = 4, OutBottom = 8 };

// A cut point computed on an edge may miss it by a rounding error; it still counts as inside.
constexpr double Slack = 1e-9;

// With Slack, a cut landing at Left - 1e-12 still gets code 0 instead of looping on a phantom
// OutLeft.
unsigned OutCode(double X, double Y, const TPixelRect& R) {
  unsigned C = 0;
  if (X < R.Left - Slack) C |= OutLeft;
  if (X > R.Right + Slack) C |= OutRight;
  if (Y < R.Top - Slack) C |= OutTop;
  if (Y > R.Bottom + Slack) C |= OutBottom;
  return C;
}

}  // namespace

bool ClipSegment(double& X0, double& Y0, double& X1, double& Y1, const TPixelRect& R) {
  unsigned C0 = OutCode(X0, Y0, R), C1 = OutCode(X1, Y1, R);
  // Each pass moves one outside endpoint onto the line of one of its edges; Guard caps the passes
  // at 8 so rounding cannot loop forever, and the final codes decide.
  for (int Guard = 0; Guard < 8; ++Guard) {
    if ((C0 | C1) == 0) return true;
    // A shared bit means both ends lie beyond the same edge, so nothing is visible.
    if ((C0 & C1) != 0) return false;
    const unsigned C = C0 ? C0 : C1;
    double X = 0, Y = 0;
    // The division is nonzero: only this endpoint has OutTop, since a shared bit was rejected, so
    // Y1 differs from Y0.
    if (C & OutTop) {
      X = X0 + (X1 - X0) * (R.Top - Y0) / (Y1 - Y0), Y = R.Top;
    } else if (C & OutBottom) {
      X = X0 + (X1 - X0) * (R.Bottom - Y0) / (Y1 - Y0), Y = R.Bottom;
    } else if (C & OutRight) {
      Y = Y0 + (Y1 - Y0) * (R.Right - X0) / (X1 - X0), X = R.Right;
    } else {
      Y = Y0 + (Y1 - Y0) * (R.Left - X0) / (X1 - X0), X = R.Left;
    }
    if (C == C0) {
      X0 = X, Y0 = Y, C0 = OutCode(X0, Y0, R);
    } else {
      X1 = X, Y1 = Y, C1 = OutCode(X1, Y1, R);
    }
  }
  return (C0 | C1) == 0;
}

// Pattern 0 or below stays solid; any pattern above 7 uses the last row.
TDashWalker::TDashWalker(int Pattern) {
  if (Pattern <= 0) return;
  FSolid = false;
  static const double Table[7][3] = {{10, 10, 10}, {25, 10, 1},  {10, 10, 25}, {10, 10, 1},
                                     {1, 10, 1},   {25, 10, 25}, {10, 5, 10}};
  const auto& T = Table[std::min(Pattern, 7) - 1];
  // Phases 0 to 3 are H, G, F, G; Walk draws on even phases and starts with H.
  FLengths[0] = T[0], FLengths[1] = T[1], FLengths[2] = T[2], FLengths[3] = T[1];
  FLeft = FLengths[0];
}

namespace {

template <class T>
void ScalarMinMax(const T* X, std::size_t N, T& Low, T& High) {
  for (std::size_t I = 0; I < N; ++I) {
    // Only a value that is not a number fails X == X; it becomes -infinity and so lowers Low.
    const T V = X[I] == X[I] ? X[I] : -std::numeric_limits<T>::infinity();
    Low = std::min(Low, V), High = std::max(High, V);
  }
}

#ifdef __SSE2__

inline __m128 Load(const float* P) { return _mm_loadu_ps(P); }
inline __m128d Load(const double* P) { return _mm_loadu_pd(P); }
inline __m128 Min(__m128 A, __m128 B) { return _mm_min_ps(A, B); }
inline __m128d Min(__m128d A, __m128d B) { return _mm_min_pd(A, B); }
inline __m128 Max(__m128 A, __m128 B) { return _mm_max_ps(A, B); }
inline __m128d Max(__m128d A, __m128d B) { return _mm_max_pd(A, B); }
inline void Store(float* P, __m128 V) { _mm_storeu_ps(P, V); }
inline void Store(double* P, __m128d V) { _mm_storeu_pd(P, V); }
inline int Unordered(__m128 V) { return _mm_movemask_ps(_mm_cmpunord_ps(V, V)); }
inline int Unordered(__m128d V) { return _mm_movemask_pd(_mm_cmpunord_pd(V, V)); }
// Lanes where X[i] <= X[i + 1] fails (not numbers included).
inline int Violations(const float* X) { return _mm_movemask_ps(_mm_cmpnle_ps(_mm_loadu_ps(X), _mm_loadu_ps(X + 1))); }
inline int Violations(const double* X) { return _mm_movemask_pd(_mm_cmpnle_pd(_mm_loadu_pd(X), _mm_loadu_pd(X + 1))); }

template <class T>
constexpr std::size_t Lanes = 16 / sizeof(T);

template <class T>
bool NonDecreasingOf(const T* X, std::size_t N) {
  if (N == 0) return true;
  // Needed when N is 1: no pair is compared, so a lone value that is not a number would otherwise
  // pass.
  int Bad = !(X[0] == X[0]);
  std::size_t I = 0;
  // The strict < keeps the second load's last read, X[I + 2 * Lanes], inside the array.
  for (; I + 2 * Lanes<T> < N; I += 2 * Lanes<T>) Bad |= Violations(X + I) | Violations(X + I + Lanes<T>);
  for (; I + 1 < N; ++I) Bad |= !(X[I] <= X[I + 1]);
  return Bad == 0;
}

template <class T>
void MinMaxOfT(const T* X, std::size_t N, T& Low, T& High) {
  constexpr std::size_t Step = 2 * Lanes<T>;
  // Starting values make an empty list yield Low = +infinity and High = -infinity.
  Low = std::numeric_limits<T>::infinity(), High = -std::numeric_limits<T>::infinity();
  std::size_t I = 0;
  if (N >= Step) {
    // Two accumulators each, so that consecutive steps do not wait on each other. Values that
    // are not numbers are rare: noticed on the way, then the plain loop takes over.
    auto Lo = Load(X), Hi = Lo, Lo2 = Load(X + Lanes<T>), Hi2 = Lo2;
    int Bad = Unordered(Lo) | Unordered(Lo2);
    for (I = Step; I + Step <= N; I += Step) {
      const auto V = Load(X + I), W = Load(X + I + Lanes<T>);
      Bad |= Unordered(V) | Unordered(W);
      Lo = Min(Lo, V), Hi = Max(Hi, V), Lo2 = Min(Lo2, W), Hi2 = Max(Hi2, W);
    }
    // SSE min and max do not map values that are not numbers to -infinity, so the whole list is
    // rescanned.
    if (Bad) return ScalarMinMax(X, N, Low, High);
    T L[Lanes<T>], H[Lanes<T>];
    Store(L, Min(Lo, Lo2)), Store(H, Max(Hi, Hi2));
    for (std::size_t K = 0; K < Lanes<T>; ++K) Low = std::min(Low, L[K]), High = std::max(High, H[K]);
  }
  // The remaining fewer than Step values, or every value when N < Step.
  ScalarMinMax(X + I, N - I, Low, High);
}

#else

template <class T>
bool NonDecreasingOf(const T* X, std::size_t N) {
  bool Ok = N == 0 || X[0] == X[0];
  for (std::size_t I = 0; I + 1 < N; ++I) Ok &= X[I] <= X[I + 1];
  return Ok;
}

template <class T>
void MinMaxOfT(const T* X, std::size_t N, T& Low, T& High) {
  Low = std::numeric_limits<T>::infinity(), High = -std::numeric_limits<T>::infinity();
  ScalarMinMax(X, N, Low, High);
}

#endif

}  // namespace

bool NonDecreasing(const float* X, std::size_t N) { return NonDecreasingOf(X, N); }
bool NonDecreasing(const double* X, std::size_t N) { return NonDecreasingOf(X, N); }
void MinMaxOf(const float* X, std::size_t N, float& Min, float& Max) { MinMaxOfT(X, N, Min, Max); }
void MinMaxOf(const double* X, std::size_t N, double& Min, double& Max) { MinMaxOfT(X, N, Min, Max); }

}  // namespace zol

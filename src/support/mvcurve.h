#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>

// Curve geometry of the diagram helper in pixels: clipping, dash walking and the column-wise
// reduction of large curves. Drawing itself is left to callbacks, so that all of it can be
// checked without a canvas.
namespace zol {

// A clip rectangle in pixels, edges included.
struct TPixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(int X, int Y) const { return X >= Left && X <= Right && Y >= Top && Y <= Bottom; }
};

// Cohen–Sutherland: cuts the segment to R. Returns false when no part of it lies inside.
bool ClipSegment(double& X0, double& Y0, double& X1, double& Y1, const TPixelRect& R);

// The dash patterns of curves as (H, G, F): draw H, gap G, draw F, gap G, draw H, …, lengths in
// horizontal pixels. Pattern 0 is solid.
class TDashWalker {
 public:
  explicit TDashWalker(int Pattern);
  bool Solid() const { return FSolid; }
  // Walks a segment of the given length; calls Draw(T0, T1) with the fractions 0 … 1 of each
  // drawn piece. The pattern continues from one segment to the next.
  template <class F>
  void Walk(double Length, F&& Draw) {
    if (!(Length > 0)) return;
    double Pos = 0;
    while (Pos < Length) {
      const double Take = std::min(FLeft, Length - Pos);
      if (FPhase % 2 == 0 && Take > 0) Draw(Pos / Length, (Pos + Take) / Length);
      Pos += Take;
      FLeft -= Take;
      if (FLeft <= 1e-9) {
        FPhase = (FPhase + 1) % 4;
        FLeft = FLengths[FPhase];
      }
    }
  }

 private:
  bool FSolid = true;
  double FLengths[4] = {1, 1, 1, 1};
  int FPhase = 0;
  double FLeft = 1;
};

// Feeds a polyline of pixel points to Segment(X0, Y0, X1, Y1) — a line the caller clips and draws
// without its end pixel — and Stroke(X, Top, Bottom) — pixels X, Top … Bottom, already clipped.
//
// Without Reduce every segment is passed on. With Reduce, the segments that stay within one pixel
// column (from the column's first point over its minimum and maximum to its last) are merged into
// one stroke that covers exactly the pixels those clipped segments would have drawn; segments
// between columns are passed on unchanged. The picture is the same, the work per column constant.
//
// EndPixels tells how the canvas draws a line: false for one-pixel pens (the end pixel is left
// out), true for wider pens (the line reaches its end point). Stroke's Bottom is then the end.
class TCurveReducer {
 public:
  TCurveReducer(const TPixelRect& Clip, bool Reduce, bool EndPixels = false)
      : FClip(Clip), FReduce(Reduce), FEndPixels(EndPixels) {}

  template <class SegmentFn, class StrokeFn>
  void Add(int X, int Y, SegmentFn&& Segment, StrokeFn&& Stroke) {
    if (!FStarted) {
      FStarted = true;
    } else if (!FReduce || X != FX) {
      Flush(Stroke);
      Segment(FX, FY, X, Y);
    } else if (Y != FY) {
      AddVertical(FY, Y);
    }
    FX = X, FY = Y;
  }

  template <class StrokeFn>
  void Finish(StrokeFn&& Stroke) {
    Flush(Stroke);
  }

 private:
  // A vertical segment from A to B in the current column, as the clipped line would draw it:
  // clamped to the clip rectangle, its end pixel left out (one-pixel pens).
  void AddVertical(int A, int B) {
    if (FX < FClip.Left || FX > FClip.Right) return;
    if ((A < FClip.Top && B < FClip.Top) || (A > FClip.Bottom && B > FClip.Bottom)) return;
    const int Ca = std::clamp(A, FClip.Top, FClip.Bottom), Cb = std::clamp(B, FClip.Top, FClip.Bottom);
    if (Ca == Cb) return;
    int Lo = std::min(Ca, Cb), Hi = std::max(Ca, Cb);
    if (!FEndPixels) {
      if (Ca < Cb) {
        --Hi;  // the end pixel Cb is left out
      } else {
        ++Lo;
      }
    }
    FLo = std::min(FLo, Lo), FHi = std::max(FHi, Hi);
  }

  template <class StrokeFn>
  void Flush(StrokeFn&& Stroke) {
    if (FLo <= FHi) Stroke(FX, FLo, FHi);
    FLo = INT_MAX, FHi = INT_MIN;
  }

  TPixelRect FClip;
  bool FReduce;
  bool FEndPixels;
  bool FStarted = false;
  int FX = 0, FY = 0;                // the last point
  int FLo = INT_MAX, FHi = INT_MIN;  // pixels covered in the current column so far
};

// Plain scans over value lists, several values at a time where the processor allows.
// NonDecreasing is false when a value is not a number. MinMaxOf counts a value that is not a
// number as −∞, where the diagram helper's y mapping places it (far below).
bool NonDecreasing(const float* X, std::size_t N);
bool NonDecreasing(const double* X, std::size_t N);
void MinMaxOf(const float* X, std::size_t N, float& Min, float& Max);
void MinMaxOf(const double* X, std::size_t N, double& Min, double& Max);

// The same strokes and segments as TCurveReducer (with Reduce) for a curve whose x values never
// decrease, found with far less work per point: the end of each
// pixel column by a galloping search on x, the column's extremes by a plain minimum and maximum
// of y. PxOf and PyOf turn a value into its (unclipped) pixel and must never decrease (PxOf) or
// never increase (PyOf, y grows upwards) with the value, as the linear axes' mappings do, and
// place a y that is not a number where they place −∞; then a column's top clipped pixel belongs
// to its largest y and its bottom one to its smallest.
template <class T, class PxFn, class PyFn, class SegmentFn, class StrokeFn>
void ReduceMonotoneColumns(const T* X, const T* Y, std::size_t First, std::size_t Last, PxFn&& PxOf, PyFn&& PyOf,
                           const TPixelRect& Clip, bool EndPixels, SegmentFn&& Segment, StrokeFn&& Stroke) {
  auto Clamped = [&](T V) { return std::clamp(PyOf(V), Clip.Top, Clip.Bottom); };
  auto Extreme = [&](std::size_t A, std::size_t E, bool Top) {
    T Low, High;
    MinMaxOf(Y + A, E - A + 1, Low, High);
    return Top ? High : Low;
  };
  // With one-pixel pens an extreme pixel of the column is drawn unless the points that reach it
  // all lie in one unbroken stretch at the column's end (there it is only ever a line's end).
  auto ExtremeDrawn = [&](std::size_t A, std::size_t E, int Pixel, bool Top) {
    if (Clamped(Y[E]) != Pixel) return true;
    std::size_t J = E;
    while (J > A && Clamped(Y[J - 1]) == Pixel) --J;
    if (J == A) return false;
    return Clamped(Extreme(A, J - 1, Top)) == Pixel;
  };

  bool HavePrev = false;
  int PrevX = 0, PrevY = 0;
  for (std::size_t A = First; A <= Last;) {
    const int Column = PxOf(X[A]);
    std::size_t E = A, Step = 1;
    while (Step <= Last - E && PxOf(X[E + Step]) == Column) E += Step, Step *= 2;
    std::size_t Hi = Step <= Last - E ? E + Step : Last + 1;  // PxOf(X[Hi]) > Column, or past the end
    while (Hi - E > 1) {
      const std::size_t M = E + (Hi - E) / 2;
      (PxOf(X[M]) == Column ? E : Hi) = M;
    }
    if (HavePrev) Segment(PrevX, PrevY, Column, PyOf(Y[A]));
    if (E > A && Column >= Clip.Left && Column <= Clip.Right) {
      T Low, High;
      MinMaxOf(Y + A, E - A + 1, Low, High);
      const int TopPixel = Clamped(High), BottomPixel = Clamped(Low);
      if (TopPixel != BottomPixel) {
        int Lo = TopPixel, Hi2 = BottomPixel;
        if (!EndPixels && !ExtremeDrawn(A, E, TopPixel, true)) ++Lo;
        if (!EndPixels && !ExtremeDrawn(A, E, BottomPixel, false)) --Hi2;
        if (Lo <= Hi2) Stroke(Column, Lo, Hi2);
      }
    }
    HavePrev = true;
    PrevX = Column, PrevY = PyOf(Y[E]);
    A = E + 1;
  }
}

}  // namespace zol

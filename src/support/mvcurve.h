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

}  // namespace zol

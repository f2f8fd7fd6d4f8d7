#include "support/mvcurve.h"

namespace zol {
namespace {

enum : unsigned { OutLeft = 1, OutRight = 2, OutTop = 4, OutBottom = 8 };

// A cut point computed on an edge may miss it by a rounding error; it still counts as inside.
constexpr double Slack = 1e-9;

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
  for (int Guard = 0; Guard < 8; ++Guard) {
    if ((C0 | C1) == 0) return true;
    if ((C0 & C1) != 0) return false;
    const unsigned C = C0 ? C0 : C1;
    double X = 0, Y = 0;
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

TDashWalker::TDashWalker(int Pattern) {
  if (Pattern <= 0) return;
  FSolid = false;
  static const double Table[7][3] = {{10, 10, 10}, {25, 10, 1},  {10, 10, 25}, {10, 10, 1},
                                     {1, 10, 1},   {25, 10, 25}, {10, 5, 10}};
  const auto& T = Table[std::min(Pattern, 7) - 1];
  FLengths[0] = T[0], FLengths[1] = T[1], FLengths[2] = T[2], FLengths[3] = T[1];
  FLeft = FLengths[0];
}

}  // namespace zol

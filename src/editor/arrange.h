#pragma once

#include "elements/registry.h"

namespace zol {

// Ways of lining up the selected elements by their bounds.
enum class TArrangement {
  Left,               // left edges on the leftmost one
  Right,              // right edges on the rightmost one
  Top,                // top edges on the topmost one
  Bottom,             // bottom edges on the lowest one
  CentresVertical,    // horizontal centres on the centre of all of them: one above the other
  CentresHorizontal,  // vertical centres on the centre of all of them: side by side
  SpaceHorizontal,    // equal gaps from left to right; the outer two stay
  SpaceVertical,      // equal gaps from top to bottom; the outer two stay
};

struct TArrangeResult {
  int Moved = 0;    // elements whose place changed
  int Skipped = 0;  // selected elements left alone: their position is an expression (or none)
};

// Lines up the selected elements of List that can be moved; the others stay where they are and
// are counted. Distributing needs three movable elements, aligning two.
TArrangeResult ArrangeSelection(const TElementList& List, TArrangement How);

}  // namespace zol

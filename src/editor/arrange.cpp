/*
 * Collects the selected elements that can be moved, together with their bounds, and takes the box
 * around all of them. It then either shifts each element to one edge or centre of that box, or
 * spreads the inner elements so the gaps between neighbours are equal. Elements whose bounds
 * throw, that cannot be moved or that have no bounds are counted as skipped. Every shift goes
 * through Moves.
 */
#include "editor/arrange.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace zol {
namespace {

struct TPlaced {
  TGraph* Element;
  TBounds Bounds;
};

// Returns whether a move was asked for, so a zero shift neither touches the element nor counts as
// moved.
bool Moves(TGraph& Element, const TBounds& From, int DX, int DY) {
  if (DX == 0 && DY == 0) return false;
  Element.GetBounds();  // MoveToBounds measures from the bounds last taken
  Element.MoveToBounds(From.Offset(DX, DY));
  return true;
}

}  // namespace

TArrangeResult ArrangeSelection(const TElementList& List, TArrangement How) {
  TArrangeResult Result;
  std::vector<TPlaced> Items;
  for (const auto& Element : List) {
    if (!Element->Selected) continue;
    // A GetBounds that throws only skips this element; the rest are still arranged.
    try {
      const TBounds Bounds = Element->GetBounds();
      if (Element->IsMovable() && Bounds != NoBounds) {
        Items.push_back({Element.get(), Bounds});
        continue;
      }
    } catch (const std::exception&) {
    }
    ++Result.Skipped;
  }
  const bool Distributing = How == TArrangement::SpaceHorizontal || How == TArrangement::SpaceVertical;
  // Distributing keeps both outer elements in place, so with two there would be nothing to space.
  if (Items.size() < (Distributing ? 3u : 2u)) return Result;

  TBounds All = Items.front().Bounds;
  for (const TPlaced& P : Items) {
    All.Left = std::min(All.Left, P.Bounds.Left);
    All.Top = std::min(All.Top, P.Bounds.Top);
    All.Right = std::max(All.Right, P.Bounds.Right);
    All.Bottom = std::max(All.Bottom, P.Bounds.Bottom);
  }

  if (Distributing) {
    const bool Across = How == TArrangement::SpaceHorizontal;
    const auto Start = [Across](const TBounds& B) { return Across ? B.Left : B.Top; };
    const auto Size = [Across](const TBounds& B) { return Across ? B.Width() : B.Bottom - B.Top; };
    // A stable sort keeps list order among elements that start at the same place.
    std::stable_sort(Items.begin(), Items.end(),
                     [&](const TPlaced& A, const TPlaced& B) { return Start(A.Bounds) < Start(B.Bounds); });
    const TPlaced& First = Items.front();
    const TPlaced& Last = Items.back();
    long long Sizes = 0;
    for (const TPlaced& P : Items) Sizes += Size(P.Bounds);
    const double Span = (Start(Last.Bounds) + Size(Last.Bounds)) - Start(First.Bounds);
    // Example: widths 10, 20 and 10 at lefts 0, 30 and 90 give Span 100 and Sizes 40, so Gap is 60
    // / 2 = 30. The middle element then wants 0 + lround(10 + 30) = 40 and shifts by 10.
    const double Gap = (Span - static_cast<double>(Sizes)) / static_cast<double>(Items.size() - 1);
    double Before = 0;  // the sizes of the elements before this one
    for (std::size_t I = 0; I < Items.size(); ++I) {
      const TPlaced& P = Items[I];
      const int Wanted = Start(First.Bounds) + static_cast<int>(std::lround(Before + Gap * static_cast<double>(I)));
      Before += Size(P.Bounds);
      // The outer two fix the span and are never moved.
      if (I == 0 || I + 1 == Items.size()) continue;
      const int Shift = Wanted - Start(P.Bounds);
      if (Moves(*P.Element, P.Bounds, Across ? Shift : 0, Across ? 0 : Shift)) ++Result.Moved;
    }
    return Result;
  }

  for (const TPlaced& P : Items) {
    const TBounds& B = P.Bounds;
    int DX = 0;
    int DY = 0;
    switch (How) {
      case TArrangement::Left:
        DX = All.Left - B.Left;
        break;
      case TArrangement::Right:
        DX = All.Right - B.Right;
        break;
      case TArrangement::Top:
        DY = All.Top - B.Top;
        break;
      case TArrangement::Bottom:
        DY = All.Bottom - B.Bottom;
        break;
      case TArrangement::CentresVertical:
        // Halves rounded down on both sides, so that equal widths end up on equal places.
        DX = (All.Left + All.Right) / 2 - (B.Left + B.Right) / 2;
        break;
      case TArrangement::CentresHorizontal:
        DY = (All.Top + All.Bottom) / 2 - (B.Top + B.Bottom) / 2;
        break;
      // The distributing cases returned above, so they never reach this switch.
      default:
        break;
    }
    if (Moves(*P.Element, B, DX, DY)) ++Result.Moved;
  }
  return Result;
}

}  // namespace zol

#pragma once

#include "runtime/blockstate.h"

namespace zol {

// The selection model of the element grid: row n shows element n (1-based); the row after the
// last element is empty.

// Updates the elements' Selected flags for a move of the grid's current row to NewRow, with the
// Shift and Ctrl states of that moment: the new row's element is selected; with Shift the range
// from the first selected element up to it (or from it down to the last selected element) is
// selected too; without Ctrl every other element outside that range is deselected.
void ApplyRowSelection(const TElementList& Elements, int NewRow, bool Shift, bool Ctrl);

// Makes the element of Row the only primary one (none for a row without element).
void SetPrimaryRow(const TElementList& Elements, int Row);

}  // namespace zol

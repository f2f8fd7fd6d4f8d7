#pragma once

#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "elements/graph.h"

namespace zol {

// A window's elements in drawing order (first drawn first); the list owns them.
using TElementList = std::vector<std::unique_ptr<TGraph>>;

enum class TPaletteTab { Graph, Display, Controls, Process, Misc, Animation };

using TElementFactory = std::unique_ptr<TGraph> (*)(TElementOwner* Owner, VariableTable* Variables);

// One element type (or ready-made animation) as the palette and the readers know it.
struct TElementTypeEntry {
  const char* Keyword;  // the line form's first field; animations are "BMPSEQ"
  int PaletteNumber;    // 0..81 element types, 100..120 animations
  TElementFactory Create;
  TPaletteTab Tab;
  const char* Hint;  // text of the palette button (UTF-8)
};

// The 82 element types in the order the keyword reader tests them.
std::span<const TElementTypeEntry> ElementTypes();
// The 21 ready-made animations.
std::span<const TElementTypeEntry> AnimationTypes();

// Creates the element of Keyword (exact, case-sensitive) and appends it to List; nullptr and
// nothing appended when no type has that keyword.
TGraph* CreateElementByKeyword(TElementList& List, TElementOwner* Owner, VariableTable* Variables,
                               const QString& Keyword);

// Creates the element of a palette number and inserts it at Row - 1 (Row is the 1-based
// element-grid row, clamped to the list); nullptr for an unknown number.
TGraph* CreateElementByPaletteNumber(TElementList& List, TElementOwner* Owner, VariableTable* Variables, int Number,
                                     int Row);

}  // namespace zol

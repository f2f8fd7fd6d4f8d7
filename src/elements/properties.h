#pragma once

#include <QString>
#include <climits>
#include <cstdint>
#include <span>
#include <string_view>

namespace zol {

// How a property's text is validated, stored and evaluated.
enum class TPropKind : std::uint8_t {
  IE,  // integer or expression; evaluated and rounded (halves to even) when used
  I,   // integer literal, held as a number
  F,   // number literal (point or comma), held as a number, written with FormatReal
  E,   // number or expression, evaluated unrounded when used
  IN,  // input reference: signal index or expression
  T,   // free text, stored exactly as typed
  C,   // colour as a decimal COLORREF number, stored without validation
};

// The value button the property grid offers for a row.
enum class TValueButton : std::uint8_t { None, Color, File, Font, Sound, Video, Text };

// The six common properties every element has, as indices into its value list.
enum TCommonProp : int { PropRGBStroke = 0, PropRGBFill, PropLType, PropCIn, PropCInMin, PropCInMax, CommonPropCount };

// Flags of one property.
enum TPropFlag : std::uint16_t {
  PropNone = 0,
  PropPosX = 1 << 1,            // a horizontal position: moved by a drag when plain integers
  PropPosY = 1 << 2,            // a vertical position
  PropButtonOnly = 1 << 3,      // set only with the row's value button, not typed
  PropOlderTakesFill = 1 << 4,  // a line from before SinceBuild takes the value of RGBFill
};

// Grid placement of an own property.
inline constexpr int GridRowAuto = 0;   // the next row from 7 on, in table order
inline constexpr int GridRowNone = -1;  // not in the grid (run-time state the line form carries)
inline constexpr int GridRowLType = 3;  // in row 3, in place of LType (which stays in the line form)

// One own property of an element type: one line-form field and usually one grid row. Tables
// list them in line-form order. Grid rows follow the same order from row 7 unless GridRow says
// otherwise; a type either leaves all its rows automatic or numbers every visible row itself.
struct TPropertyDef {
  const char* Name;  // label in the property grid (UTF-8)
  TPropKind Kind;
  const char* GridDefault;          // written by PrepareGrids when asked for defaults
  const char* InitValue = nullptr;  // constructor value; nullptr: the grid default
  int SinceBuild = 0;               // the line form holds it only in files of a later build
  std::uint16_t Flags = PropNone;
  TValueButton Button = TValueButton::None;
  int GridRow = GridRowAuto;  // GridRowAuto, GridRowNone, GridRowLType or an explicit row >= 7
  int AliasOf = -1;           // a common property (TCommonProp) this field writes and reads again
  int ClampMin = INT_MIN;     // I fields read from a line form are clamped to this range
  int ClampMax = INT_MAX;
};

// What an element type declares once: its keyword, own properties and the changes it makes to
// the common ones. The element base fills and reads grids and line forms from this alone.
struct TTypeInfo {
  const char* Keyword;
  std::span<const TPropertyDef> Own;
  // Labels of the common rows 1..6 where the type relabels them (nullptr: the usual name).
  const char* CommonLabels[CommonPropCount] = {};
  // Defaults PrepareGrids writes into the common rows where the type has its own (nullptr: usual).
  const char* CommonGridDefaults[CommonPropCount] = {};
  // Constructor values of the common properties where the type sets its own (nullptr: usual).
  const char* CommonInit[CommonPropCount] = {};
  const char* CommentInit = nullptr;
};

// The value-list index of the own property Name of a table (the six common ones come first).
// Evaluated at compile time: a name the table lacks, or holds twice, stops the build, so an
// index cannot drift when a table changes.
consteval int PropIndex(std::span<const TPropertyDef> Props, std::string_view Name) {
  int Found = -1;
  for (std::size_t I = 0; I < Props.size(); ++I) {
    if (std::string_view(Props[I].Name) != Name) continue;
    if (Found >= 0) throw "property name appears twice in the table";
    Found = CommonPropCount + static_cast<int>(I);
  }
  if (Found < 0) throw "no property of that name in the table";
  return Found;
}

// Names and defaults of the common rows.
inline constexpr const char* CommonNames[CommonPropCount] = {"RGBStroke", "RGBFill", "LType",
                                                             "CIn",       "CInMin",  "CInMax"};
inline constexpr const char* CommonDefaults[CommonPropCount] = {"0", "16777215", "1", "-1", "0", "0"};

}  // namespace zol

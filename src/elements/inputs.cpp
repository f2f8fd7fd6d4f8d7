#include "elements/inputs.h"

#include <climits>

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;
constexpr int None = GridRowNone;

// The output number sits in row 3 (the common LType value, o1 to start with); the line form
// repeats it after the type's first fields. Run-time state that the line form carries has no
// grid row.
constexpr TPropertyDef Output{"Output", K::I, "1", nullptr, 0, PropNone, B::None, None, PropLType};

constexpr TPropertyDef EditProps[] = {
    {"Value", K::T, "0.0", nullptr, 0, PropNone, B::None, None},
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},  // bottom edge
    {"w", K::IE, "60"},
    {"h", K::IE, "21"},
    Output,
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font},
    {"FontSize", K::I, "8", nullptr, 348},
    {"MinValue", K::F, "0", nullptr, 357},  // both limits 0: no limit
    {"MaxValue", K::F, "0", nullptr, 357},
    {"UpdateMode", K::I, "0", nullptr, 357},  // 0 every change, 1 Enter or focus lost, 100..199 by a BUTTON
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

// The line form has Format before the limits, the grid after them.
constexpr TPropertyDef SpinEditProps[] = {
    {"Value", K::T, "0.0", nullptr, 0, PropNone, B::None, None},
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "40", nullptr, 0, Y, B::None, 8},
    {"w", K::IE, "60", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "27", nullptr, 0, PropNone, B::None, 10},
    Output,
    {"Increment", K::F, "0.1", nullptr, 0, PropNone, B::None, 11},
    {"Format", K::T, "%7.3f", nullptr, 0, PropNone, B::None, 14},
    {"MinValue", K::F, "0", nullptr, 0, PropNone, B::None, 12},
    {"MaxValue", K::F, "1E30", nullptr, 0, PropNone, B::None, 13},
    {"NoBlanks (0/1)", K::I, "1", nullptr, 0, PropNone, B::None, 15},
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font, 16},
    {"FontSize", K::I, "10", nullptr, 348, PropNone, B::None, 17},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 18},
};

// The line form starts with the caption, the grid with the geometry.
constexpr TPropertyDef CheckboxProps[] = {
    {"Caption", K::T, "Caption", nullptr, 0, PropNone, B::None, 12},
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "40", nullptr, 0, Y, B::None, 8},
    {"w", K::IE, "80", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "21", nullptr, 0, PropNone, B::None, 10},
    {"OnValue", K::E, "5.0", nullptr, 0, PropNone, B::None, 11},
    Output,
    {"Checked", K::I, "0", nullptr, 0, PropNone, B::None, None, -1, 0, 1},
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font, 13},
    {"FontSize", K::I, "8", nullptr, 348, PropNone, B::None, 14},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 15},
};

// COMBOBOX; LISTBOX differs only in its geometry. Items and Values are "#"-separated lists
// matched by position.
constexpr TPropertyDef ComboboxProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "21"},
    {"Items", K::T, "Item1#Item2#Item3"},
    {"Values", K::T, "0.0#5.0#10.0"},
    Output,
    {"ItemIndex", K::I, "0", nullptr, 0, PropNone, B::None, None},
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font},
    {"FontSize", K::I, "8", nullptr, 348},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

constexpr TPropertyDef ListboxProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "120", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "60"},
    {"Items", K::T, "Item1#Item2#Item3"},
    {"Values", K::T, "0.0#5.0#10.0"},
    Output,
    {"ItemIndex", K::I, "0", nullptr, 0, PropNone, B::None, None},
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font},
    {"FontSize", K::I, "8", nullptr, 348},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

constexpr TPropertyDef RadioGroupProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "120", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "60"},
    {"Items", K::T, "Item1#Item2#Item3"},
    {"Values", K::T, "0.0#5.0#10.0"},
    Output,
    {"ItemIndex", K::I, "0", nullptr, 0, PropNone, B::None, None},
    {"Caption", K::T, "Caption"},
    {"Columns", K::I, "1"},
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font},
    {"FontSize", K::I, "8", nullptr, 348},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

// The control's range is 0..100; the value is Min + position / 100 * (Max - Min).
constexpr TPropertyDef TrackbarProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "50", nullptr, 0, Y},
    {"w", K::IE, "100"},
    {"h", K::IE, "30"},
    {"Min", K::E, "0"},
    {"Max", K::E, "1"},
    Output,
    {"Position", K::I, "0", nullptr, 0, PropNone, B::None, None, -1, 0, 100},
    {"TickMode (0-2)", K::I, "0", nullptr, 379},  // 0 below or right, 1 above or left, 2 both
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

constexpr TPropertyDef VTrackbarProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "120", nullptr, 0, Y},
    {"w", K::IE, "40"},
    {"h", K::IE, "100"},
    {"Min", K::E, "0"},
    {"Max", K::E, "1"},
    Output,
    {"Position", K::I, "100", nullptr, 0, PropNone, B::None, None, -1, 0, 100},
    {"TickMode (0-2)", K::I, "0", nullptr, 379},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

// The value is Increment * position.
constexpr TPropertyDef UpDownProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "20"},
    {"h", K::IE, "40"},
    {"Min", K::E, "-1"},
    {"Max", K::E, "1"},
    Output,
    {"Position", K::I, "0", nullptr, 0, PropNone, B::None, None, -1, SHRT_MIN, SHRT_MAX},
    {"Increment", K::E, "0.1"},
    {"Orientation (0/1)", K::I, "0"},  // 1 horizontal, anything else vertical
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

// Controls that look like part of the window take its background colour.
void FillWithBackground(TGraph& Element) {
  if (Element.Owner()) Element.SetPropText(PropRGBFill, QString::number(Element.Owner()->WindowBackColor()));
}

}  // namespace

const TTypeInfo TEditGraph::Type{.Keyword = "EDIT", .Own = EditProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TSpinEditGraph::Type{
    .Keyword = "SPINEDIT", .Own = SpinEditProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TCheckboxGraph::Type{
    .Keyword = "CHECKBOX", .Own = CheckboxProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TComboboxGraph::Type{
    .Keyword = "COMBOBOX", .Own = ComboboxProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TListboxGraph::Type{
    .Keyword = "LISTBOX", .Own = ListboxProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TRadioGroupGraph::Type{
    .Keyword = "RADIOGROUP", .Own = RadioGroupProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TTrackbarGraph::Type{
    .Keyword = "TRACKBAR", .Own = TrackbarProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TVTrackbarGraph::Type{
    .Keyword = "VTRACKBAR", .Own = VTrackbarProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TUpDownGraph::Type{
    .Keyword = "UPDOWN", .Own = UpDownProps, .CommonLabels = {nullptr, nullptr, "Output"}};

const int TEditGraph::ValueTextProp = PropIndex(EditProps, "Value");
const int TSpinEditGraph::ValueTextProp = PropIndex(SpinEditProps, "Value");
const int TCheckboxGraph::CheckStateProp = PropIndex(CheckboxProps, "Checked");
const int TComboboxGraph::ItemIndexProp = PropIndex(ComboboxProps, "ItemIndex");
const int TListboxGraph::ItemIndexProp = PropIndex(ListboxProps, "ItemIndex");
const int TRadioGroupGraph::ItemIndexProp = PropIndex(RadioGroupProps, "ItemIndex");
const int TTrackbarGraph::PositionProp = PropIndex(TrackbarProps, "Position");
const int TUpDownGraph::PositionProp = PropIndex(UpDownProps, "Position");
// VTRACKBAR is a TRACKBAR on its side and shares its position row.
static_assert(PropIndex(VTrackbarProps, "Position") == TTrackbarGraph::PositionProp);

TCheckboxGraph::TCheckboxGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {
  FillWithBackground(*this);
}

TComboboxGraph::TComboboxGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {
  FillWithBackground(*this);
}

TListboxGraph::TListboxGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {
  FillWithBackground(*this);
}

TRadioGroupGraph::TRadioGroupGraph(TElementOwner* Owner, VariableTable* Variables)
    : TControlGraph(Owner, Variables, Type) {
  FillWithBackground(*this);
}

}  // namespace zol

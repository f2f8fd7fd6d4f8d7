#include "elements/switches.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// The line form lists the caption first and the output number and state after OnValue; the grid
// shows the geometry first. Tables are in line-form order with explicit grid rows.
constexpr TPropertyDef SwitchProps[] = {
    {"Caption", K::T, "Caption", nullptr, 0, PropNone, B::None, 12},  // off#on: the text of each state
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "50", nullptr, 0, Y, B::None, 8},  // bottom edge
    {"w", K::IE, "80", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "25", nullptr, 0, PropNone, B::None, 10},
    {"OnValue", K::E, "5.0", nullptr, 0, PropNone, B::None, 11},
    {"Output", K::I, "1", nullptr, 0, PropNone, B::None, GridRowNone, PropLType},
    {"State", K::I, "0", nullptr, 0, PropNone, B::None, GridRowNone, -1, 0, 1},
    {"BMPFile or Id", K::T, "*.BMP", nullptr, 219, PropNone, B::File, 14},
    {"BMPPosition (0/1)", K::I, "0", nullptr, 219, PropNone, B::None, 15},
    {"FontSize", K::I, "8", nullptr, 219, PropNone, B::None, 13},
    {"Group", K::I, "-1", nullptr, 272, PropNone, B::None, 16},   // -1: no radio group
    {"Password", K::T, "", nullptr, 375, PropNone, B::None, 17},  // on-password#off-password
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 18},
};

// Negative output numbers are commands, numbers above 1000 resize the window.
constexpr TPropertyDef ButtonProps[] = {
    {"Caption", K::T, "Caption", nullptr, 0, PropNone, B::None, 12},
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "50", nullptr, 0, Y, B::None, 8},
    {"w", K::IE, "80", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "25", nullptr, 0, PropNone, B::None, 10},
    {"OnValue", K::E, "5.0", nullptr, 0, PropNone, B::None, 11},
    {"Output", K::I, "1", nullptr, 0, PropNone, B::None, GridRowNone, PropLType},
    {"State", K::I, "0", nullptr, 0, PropNone, B::None, GridRowNone, -1, 0, 1},
    {"BMPFile or Id", K::T, "*.BMP", nullptr, 219, PropNone, B::File, 14},
    {"BMPPosition (0/1)", K::I, "0", nullptr, 219, PropNone, B::None, 15},
    {"FontSize", K::I, "8", nullptr, 219, PropNone, B::None, 13},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 16},
};

constexpr TPropertyDef DlgButtonProps[] = {
    {"Caption", K::T, "Caption", nullptr, 0, PropNone, B::None, 11},
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "50", nullptr, 0, Y, B::None, 8},
    {"w", K::IE, "80", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "25", nullptr, 0, PropNone, B::None, 10},
    {"State", K::I, "0", nullptr, 0, PropNone, B::None, GridRowNone, -1, 0, 1},
    {"BMPFile or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File, 13},
    {"BMPPosition (0/1)", K::I, "0", nullptr, 0, PropNone, B::None, 14},
    {"FontSize", K::I, "8", nullptr, 0, PropNone, B::None, 12},
    {"DisplayedFile", K::T, "*.*", nullptr, 0, PropNone, B::File, 15},  // a .BMP or .TXT file
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 16},
};

// The button face is grey; row 3 of SWITCH and BUTTON is the output number (o1 to start with).
constexpr const char* ButtonFace = "12632256";

}  // namespace

const TTypeInfo TSwitchGraph::Type{.Keyword = "SWITCH",
                                   .Own = SwitchProps,
                                   .CommonLabels = {nullptr, nullptr, "Output"},
                                   .CommonInit = {nullptr, ButtonFace}};
const TTypeInfo TButtonGraph::Type{.Keyword = "BUTTON",
                                   .Own = ButtonProps,
                                   .CommonLabels = {nullptr, nullptr, "Output"},
                                   .CommonInit = {nullptr, ButtonFace}};
const TTypeInfo TDlgButtonGraph::Type{
    .Keyword = "DLGBUTTON", .Own = DlgButtonProps, .CommonInit = {nullptr, ButtonFace}};

const int TSwitchGraph::StateProp = PropIndex(SwitchProps, "State");
const int TButtonGraph::StateProp = PropIndex(ButtonProps, "State");
const int TDlgButtonGraph::StateProp = PropIndex(DlgButtonProps, "State");

}  // namespace zol

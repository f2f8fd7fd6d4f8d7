#include "elements/bmpswitches.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// The line form repeats the output number (row 3, the common LType) after the own rows it
// follows, and DYNBMP, KEY and KEYSTATE write their State (0 or 1) after it.
constexpr TPropertyDef OutputField = {"Output", K::I, "1", nullptr, 0, PropNone, B::None, GridRowAuto, PropLType};
constexpr TPropertyDef StateField = {"State", K::I, "0", nullptr, 0, PropNone, B::None, GridRowNone, -1, 0, 1};

constexpr TPropertyDef DynBMPProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "50", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "25"},
    {"OnValue", K::E, "5.0"},
    OutputField,
    StateField,
    {"OnBMPFile or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},  // file name or library number
    {"OffBMPFile or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"Transparent (0/1)", K::I, "0", nullptr, 295},
    {"Mode (0/1)", K::I, "0", nullptr, 317},  // 1: on only while the button is held
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

constexpr TPropertyDef BMPButtonProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "50", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "25"},
    {"Values", K::T, "0.0#5.0"},  // the value of each position, separated by "#"
    OutputField,
    {"BMPCount", K::I, "2"},
    {"BMPFile[1] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[2] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[3] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[4] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[5] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[6] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[7] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[8] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[9] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[10] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"Transparent (0/1)", K::I, "0"},
    {"SimEnabled (0/1)", K::I, "1"},
};

// KEY and KEYSTATE; their box is always 24 x 24, whatever w and h say.
constexpr TPropertyDef KeyProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"w", K::IE, "20"},
    {"h", K::IE, "20"},
    {"OnValue", K::E, "5.0"},
    OutputField,
    StateField,
    {"KeyCode", K::I, "0"},  // virtual-key number
    {"ToggleMode (0/1)", K::I, "0"},
};

}  // namespace

const TTypeInfo TDynBMPGraph::Type{
    .Keyword = "DYNBMP", .Own = DynBMPProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TBMPButtonGraph::Type{
    .Keyword = "BMPBUTTON", .Own = BMPButtonProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TKeyGraph::Type{.Keyword = "KEY", .Own = KeyProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TKeyStateGraph::Type{
    .Keyword = "KEYSTATE", .Own = KeyProps, .CommonLabels = {nullptr, nullptr, "Output"}};

const int TDynBMPGraph::PropState = PropIndex(DynBMPProps, "State");
const int TKeyGraph::PropState = PropIndex(KeyProps, "State");
const int TKeyStateGraph::PropState = PropIndex(KeyProps, "State");

}  // namespace zol

#include "elements/analysis.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// In line-form order: the caption comes first there and the pressed state follows the geometry.
constexpr TPropertyDef YTAnalyzeProps[] = {
    {"Caption", K::T, "Caption", nullptr, 0, PropNone, B::None, 11},  // only the part after "#" is shown
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "50", nullptr, 0, Y, B::None, 8},  // bottom edge
    {"w", K::IE, "80", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "25", nullptr, 0, PropNone, B::None, 10},
    {"Pressed", K::I, "0", nullptr, 0, PropNone, B::None, GridRowNone, -1, 0, 1},
    {"BMPFile or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::None, 13},
    {"BMPPosition (0/1)", K::I, "0", nullptr, 0, PropNone, B::None, 14},  // 0 left of the caption, 1 above
    {"FontSize", K::I, "8", nullptr, 0, PropNone, B::None, 12},           // points, face Arial
    {"SaveButton (0/1)", K::I, "1", nullptr, 0, PropNone, B::None, 15},
    {"PrintButton (0/1)", K::I, "1", nullptr, 0, PropNone, B::None, 16},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 17},
};

}  // namespace

// The face is light grey like a push button.
const TTypeInfo TYTAnalyzeGraph::Type{.Keyword = "YTANALYZE",
                                      .Own = YTAnalyzeProps,
                                      .CommonGridDefaults = {nullptr, "12632256"},
                                      .CommonInit = {nullptr, "12632256"}};

const int TYTAnalyzeGraph::PressedProp = PropIndex(YTAnalyzeProps, "Pressed");

}  // namespace zol

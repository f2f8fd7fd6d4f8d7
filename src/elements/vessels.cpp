#include "elements/vessels.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// The light blue of liquid in tanks and pipes (0xFFBE7D).
constexpr const char* LiquidColor = "16760445";

constexpr TPropertyDef TankProps[] = {
    {"x", K::IE, "100", nullptr, 0, X},
    {"y", K::IE, "150", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "80"},
    {"FillHeight [%]", K::E, "50"},
    {"FillPattern", K::I, "0"},                                     // 0..4 a moving pattern, other values a solid fill
    {"Delay", K::IE, "30", "50"},                                   // milliseconds between two pattern steps
    {"Shape", K::I, "0"},                                           // 0..5
    {"RGBBack", K::T, "16777215", nullptr, 0, PropNone, B::Color},  // interior above the liquid
    {"Move", K::I, "0"},                                            // 0..6
    {"Agitator (0/1)", K::I, "0", nullptr, 363},
};

constexpr TPropertyDef HPipeProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "100"},  // length
    {"h", K::IE, "7"},    // bore
    {"Input", K::IN, "1"},
    {"Direction (0/1)", K::I, "0"},
    {"FillPattern", K::I, "0"},
    {"LeftEnd", K::I, "0"},
    {"RightEnd", K::I, "0"},
    {"Delay", K::IE, "30", "50"},
    // Colour of a solid pipe without flow; lines of older builds take RGBFill.
    {"RGBFill-", K::T, "16777215", LiquidColor, 349, PropOlderTakesFill, B::Color},
};

constexpr TPropertyDef VPipeProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "150", nullptr, 0, Y},
    {"w", K::IE, "7"},    // bore
    {"h", K::IE, "100"},  // length
    {"Input", K::IN, "1"},
    {"Direction (0/1)", K::I, "0"},
    {"FillPattern", K::I, "0"},
    {"TopEnd", K::I, "0"},
    {"BottomEnd", K::I, "0"},
    {"Delay", K::IE, "30", "50"},
    {"RGBFill-", K::T, "16777215", LiquidColor, 349, PropOlderTakesFill, B::Color},
};

}  // namespace

const TTypeInfo TTankGraph::Type{.Keyword = "TANK", .Own = TankProps, .CommonInit = {nullptr, LiquidColor}};
const TTypeInfo THPipeGraph::Type{.Keyword = "HPIPE", .Own = HPipeProps, .CommonInit = {nullptr, LiquidColor}};
const TTypeInfo TVPipeGraph::Type{.Keyword = "VPIPE", .Own = VPipeProps, .CommonInit = {nullptr, LiquidColor}};

}  // namespace zol

#include "elements/gauges.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// Every table is listed in line-form order. The input is written after the range but shown
// in row 3 of the grid.
constexpr TPropertyDef InputInRow3 = {"Input", K::IN, "1", nullptr, 0, PropNone, B::None, GridRowLType};

constexpr TPropertyDef HBarProps[] = {
    {"x", K::IE, "40", nullptr, 0, X}, {"y", K::IE, "40", nullptr, 0, Y}, {"w", K::IE, "100"}, {"h", K::IE, "16"},
    {"Min", K::E, "0.0", "0"},         {"Max", K::E, "1.0", "1"},         InputInRow3,
};

constexpr TPropertyDef VBarProps[] = {
    {"x", K::IE, "40", nullptr, 0, X}, {"y", K::IE, "120", nullptr, 0, Y}, {"w", K::IE, "16"}, {"h", K::IE, "100"},
    {"Min", K::E, "0.0", "0"},         {"Max", K::E, "1.0", "1"},          InputInRow3,
};

constexpr TPropertyDef ProgressBarProps[] = {
    {"x", K::IE, "50", nullptr, 0, X}, {"y", K::IE, "80", nullptr, 0, Y}, {"w", K::IE, "150"}, {"h", K::IE, "16"},
    {"Min", K::E, "0.0", "0"},         {"Max", K::E, "1.0", "1"},         InputInRow3,
};

constexpr TPropertyDef VExtBarProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "140", nullptr, 0, Y},
    {"w", K::IE, "16"},
    {"h", K::IE, "100"},
    {"Min", K::E, "0.0"},
    {"Max", K::E, "1.0"},
    {"SymmMode (0-2)", K::I, "0"},
    InputInRow3,
    {"RGBFill2", K::C, "65535", nullptr, 0, PropNone, B::Color},  // yellow, above Threshold2
    {"RGBFill3", K::C, "255", nullptr, 0, PropNone, B::Color},    // red, above Threshold3
    {"Threshold2", K::F, "0.5"},
    {"Threshold3", K::F, "0.75"},
    {"Ticks", K::I, "6"},
    {"FontSize", K::I, "8"},
    {"ScaleAlign (0=none)", K::I, "1"},
    {"Caption", K::T, "Caption"},  // format with the value as its one floating-point argument
    {"ShowZeroLine (0/1)", K::I, "0", nullptr, 380},
};

constexpr TPropertyDef HExtBarProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "140", nullptr, 0, Y},
    {"w", K::IE, "100"},
    {"h", K::IE, "16"},
    {"Min", K::E, "0.0"},
    {"Max", K::E, "1.0"},
    {"SymmMode (0-2)", K::I, "0"},
    InputInRow3,
    {"RGBFill2", K::C, "65535", nullptr, 0, PropNone, B::Color},
    {"RGBFill3", K::C, "255", nullptr, 0, PropNone, B::Color},
    {"Threshold2", K::F, "0.5"},
    {"Threshold3", K::F, "0.75"},
    {"Ticks", K::I, "6"},
    {"FontSize", K::I, "8"},
    {"ShowScale (0/1)", K::I, "1"},
    {"Caption", K::T, "Caption"},
    {"ShowZeroLine (0/1)", K::I, "0", nullptr, 380},
};

constexpr TPropertyDef VScaleProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "140", nullptr, 0, Y},
    {"w", K::IE, "6"},  // tick length
    {"h", K::IE, "100"},
    {"Min", K::E, "0.0", "0"},
    {"Max", K::E, "1.0", "1"},
    {"Ticks", K::I, "6"},
    {"SmallTicks", K::I, "4"},  // minor ticks between two major ones
    {"FontSize", K::I, "8"},
    {"ScaleAlign (0-3)", K::I, "1", "0"},
};

constexpr TPropertyDef HScaleProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "140", nullptr, 0, Y},
    {"w", K::IE, "100"},
    {"h", K::IE, "6"},  // tick length
    {"Min", K::E, "0.0", "0"},
    {"Max", K::E, "1.0", "1"},
    {"Ticks", K::I, "6"},
    {"SmallTicks", K::I, "4"},
    {"FontSize", K::I, "8"},
    {"ScaleAlign (0-3)", K::I, "1", "0"},
};

constexpr TPropertyDef AnaDispProps[] = {
    {"x", K::IE, "100", nullptr, 0, X},
    {"y", K::IE, "150", nullptr, 0, Y},
    {"w", K::IE, "100"},
    {"h", K::IE, "60"},
    {"Input", K::IN, "1"},
    {"MinValue", K::F, "-1.0"},
    {"MaxValue", K::F, "1.0"},
    {"RedValue", K::F, "-10000"},  // start of the red zone; outside the range: none
    {"Caption", K::T, "Caption"},
    {"Unit", K::T, "U"},
    {"BorderType", K::I, "2"},  // 0..4
    {"BorderWidth", K::I, "1"},
    {"ScaleHeight [%]", K::I, "60"},
    {"ShowScale (0/1)", K::I, "1"},
};

constexpr TPropertyDef ThMeterProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "150", nullptr, 0, Y},
    {"w", K::IE, "20"},
    {"h", K::IE, "100"},
    {"Min", K::E, "0"},
    {"Max", K::E, "100"},
    InputInRow3,
    {"Shadow (0=none)", K::I, "1"},  // 0, 1 or 2
    {"Ticks", K::I, "6"},
    {"FontSize", K::I, "8"},
    {"ScaleAlign (0=none)", K::I, "1"},  // 0, 1 or 2
    {"Caption", K::T, "Caption"},
};

constexpr const char* White = "16777215";

}  // namespace

// Row 1 holds the background colour of the body.
const TTypeInfo THBarGraph::Type{.Keyword = "HBAR",
                                 .Own = HBarProps,
                                 .CommonLabels = {"RGBBack"},
                                 .CommonGridDefaults = {White, "8421376"},
                                 .CommonInit = {White, "8421376"}};
const TTypeInfo TVBarGraph::Type{.Keyword = "VBAR",
                                 .Own = VBarProps,
                                 .CommonLabels = {"RGBBack"},
                                 .CommonGridDefaults = {White, "8421376"},
                                 .CommonInit = {White, "8421376"}};
const TTypeInfo TProgressBarGraph::Type{.Keyword = "PROGRESSBAR", .Own = ProgressBarProps};
const TTypeInfo TVExtBarGraphGraph::Type{.Keyword = "VBARGRAPH",
                                         .Own = VExtBarProps,
                                         .CommonLabels = {"RGBBack"},
                                         .CommonGridDefaults = {White, "32768"},
                                         .CommonInit = {White, "65280"}};
const TTypeInfo THExtBarGraphGraph::Type{.Keyword = "HBARGRAPH",
                                         .Own = HExtBarProps,
                                         .CommonLabels = {"RGBBack"},
                                         .CommonGridDefaults = {White, "32768"},
                                         .CommonInit = {White, "65280"}};
const TTypeInfo TVScaleGraph::Type{.Keyword = "VSCALE", .Own = VScaleProps};
const TTypeInfo THScaleGraph::Type{.Keyword = "HSCALE", .Own = HScaleProps};
// A dark blue scale on a pale yellow dial, with a needle 2 pixels wide; the grid proposes the
// usual values.
const TTypeInfo TAnaDispGraph::Type{
    .Keyword = "ANADISP", .Own = AnaDispProps, .CommonInit = {"5242880", "12648447", "2"}};
const TTypeInfo TThMeterGraph::Type{.Keyword = "THMETER",
                                    .Own = ThMeterProps,
                                    .CommonLabels = {"RGBBack"},
                                    .CommonGridDefaults = {White, "16711680"},
                                    .CommonInit = {White, "16711680"}};

}  // namespace zol

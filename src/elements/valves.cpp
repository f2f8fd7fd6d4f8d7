#include "elements/valves.h"

#include <algorithm>
#include <climits>

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

constexpr TPropertyDef HeatingProps[] = {
    {"x", K::IE, "100", nullptr, 0, X},
    {"y", K::IE, "100", nullptr, 0, Y},
    {"w", K::IE, "30"},
    {"h", K::IE, "70"},
    {"Input", K::IN, "-1"},
    {"OnValue", K::F, "5"},
    {"Orientation (0-3)", K::I, "0"},
};

constexpr TPropertyDef ValveProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "25"},
    {"Input", K::IN, "-1"},
    {"OnValue", K::F, "5"},
    {"RGBOpen", K::C, "0", nullptr, 0, PropNone, B::Color},
    {"RGBClosed", K::C, "16777215", nullptr, 0, PropNone, B::Color},
    {"Orientation", K::I, "0"},                // 0..11: flow direction and actuator
    {"DisplayMode", K::I, "0", nullptr, 350},  // 1 opens in proportion to the input
};

constexpr TPropertyDef Valve3Props[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "48"},
    {"h", K::IE, "48"},
    {"Input", K::IN, "-1"},
    {"OnValue", K::F, "5"},
    {"RGBOpen", K::C, "0", nullptr, 0, PropNone, B::Color},
    {"RGBClosed", K::C, "16777215", nullptr, 0, PropNone, B::Color},
    {"Orientation", K::I, "0"},  // 0..11: missing arm and actuator
    {"DisplayMode", K::I, "0", nullptr, 350},
    {"FixJunction", K::I, "1", nullptr, 353},  // ±1..±3: the port that stays open, sign the sense
};

constexpr TPropertyDef PumpProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},  // diameter
    {"Input", K::IN, "-1"},
    {"OnValue", K::F, "5"},
    {"RGBRunning", K::C, "12632256", nullptr, 0, PropNone, B::Color},
    {"RGBStopped", K::C, "12632256", nullptr, 0, PropNone, B::Color},
    {"Orientation", K::I, "0"},  // 0..3: delivery direction
};

constexpr TPropertyDef HydCylProps[] = {
    {"x", K::IE, "100", nullptr, 0, X},
    {"y", K::IE, "150", nullptr, 0, Y},
    {"w", K::IE, "30"},  // bore
    {"h", K::IE, "80"},  // stroke length
    {"SliderPos [%]", K::E, "50"},
    {"RGBBack", K::C, "8421504", nullptr, 0, PropNone, B::Color},  // cylinder body
    {"Orientation (0-3)", K::I, "0"},
    {"RGBSlider", K::C, "0", nullptr, 0, PropNone, B::Color},  // piston and rod
    {"SliderSize", K::I, "11"},                                // width of the rod's end plate
};

// 3/2-VALVE and 5/2-VALVE: row 3 is the input, read from the grid as a number or expression;
// LType keeps its value and is still written.
constexpr TPropertyDef WayValveProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "50", nullptr, 0, Y},
    {"w", K::IE, "120"},
    {"h", K::IE, "27"},
    {"OnValue", K::E, "5.0"},
    {"Input", K::E, "1", nullptr, 0, PropNone, B::None, GridRowLType},
    {"Mode (0/1)", K::I, "0"},
};

}  // namespace

const TTypeInfo THeatingGraph::Type{.Keyword = "HEATING",
                                    .Own = HeatingProps,
                                    .CommonLabels = {"RGBStrokeOn", "RGBStrokeOff"},
                                    .CommonInit = {"200", "5263440", "4"}};
// The fill is the colour shown without an input.
const TTypeInfo TValveGraph::Type{.Keyword = "VALVE", .Own = ValveProps, .CommonInit = {nullptr, "12632256"}};
const TTypeInfo TValve3Graph::Type{.Keyword = "VALVE3", .Own = Valve3Props, .CommonInit = {nullptr, "12632256"}};
const TTypeInfo TPumpGraph::Type{.Keyword = "PUMP", .Own = PumpProps, .CommonInit = {nullptr, "12632256"}};
// The fill is the pressure fluid.
const TTypeInfo THydCylGraph::Type{.Keyword = "HYDCYL", .Own = HydCylProps, .CommonInit = {nullptr, "8421376"}};
const TTypeInfo T32ValveGraph::Type{
    .Keyword = "3/2-VALVE", .Own = WayValveProps, .CommonGridDefaults = {nullptr, "12632256"}};
const TTypeInfo T52ValveGraph::Type{
    .Keyword = "5/2-VALVE", .Own = WayValveProps, .CommonGridDefaults = {nullptr, "12632256"}};

const int TValveGraph::PropOrientation = PropIndex(ValveProps, "Orientation");

void TValveGraph::SetLineForm(QString& Text) {
  TGraph::SetLineForm(Text);
  if (FileVersion() > 350) return;
  const long long Shifted = static_cast<long long>(PropNumber(PropOrientation)) + 4;
  SetPropText(PropOrientation, QString::number(std::min<long long>(Shifted, INT_MAX)));
}

}  // namespace zol

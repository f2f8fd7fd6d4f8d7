#include "elements/plots.h"

namespace zol {
namespace {

using K = TPropKind;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// y is the bottom edge of the element area.
constexpr TPropertyDef YTPlotProps[] = {
    {"x", K::IE, "20", nullptr, 0, X},
    {"y", K::IE, "100", "150", 0, Y},
    {"w", K::IE, "100", "200"},
    {"h", K::IE, "80", "120"},
    {"Input", K::IN, "1"},
    {"Group", K::I, "-1"},  // -1: a diagram of its own
    {"DrawAxes (0/1)", K::I, "1"},
    {"AutoTimeScale (0/1)", K::I, "1"},
    {"AutoAmpScale (0/1)", K::I, "1"},
    {"LogAmpScale (0/1)", K::I, "0"},
    {"TimeMin", K::E, "0.0"},
    {"TimeMax", K::E, "10.0"},  // also the window width in recorder mode
    {"AmpMin", K::E, "0.0"},
    {"AmpMax", K::E, "1.0"},
    {"FrameWidth", K::I, "1"},  // pixels, 0: no frame
    {"TimeText", K::T, "t"},
    {"AmpText", K::T, "y"},
    {"DrawGrid (0/1)", K::I, "0", nullptr, 224},
    {"RecorderMode (0/1)", K::I, "0", nullptr, 271},
    {"TimeMode (0/1/2)", K::I, "0", nullptr, 371},  // seconds, minutes, hours (3: time of day)
};

constexpr TPropertyDef XYPlotProps[] = {
    {"x", K::IE, "20", nullptr, 0, X},
    {"y", K::IE, "100", "150", 0, Y},
    {"w", K::IE, "100", "200"},
    {"h", K::IE, "80", "120"},
    {"x-Input", K::IN, "1"},
    {"y-Input", K::IN, "2"},
    {"Group", K::I, "-1"},
    {"DrawAxes (0/1)", K::I, "1"},
    {"AutoScale (0/1)", K::I, "1"},
    {"xMin", K::E, "0.0"},
    {"xMax", K::E, "1.0"},
    {"yMin", K::E, "0.0"},
    {"yMax", K::E, "1.0"},
    {"FrameWidth", K::I, "1"},
    {"xText", K::T, "x"},
    {"yText", K::T, "y"},
    {"DrawGrid (0/1)", K::I, "0", nullptr, 224},
    {"UpdateRate (0=auto)", K::E, "0.0", nullptr, 404},  // simulation seconds between two recorded pairs
};

}  // namespace

const TTypeInfo TYTPlotGraph::Type{.Keyword = "YTPLOT", .Own = YTPlotProps};
const TTypeInfo TXYPlotGraph::Type{.Keyword = "XYPLOT", .Own = XYPlotProps};

}  // namespace zol

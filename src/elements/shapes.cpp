#include "elements/shapes.h"

namespace zol {
namespace {

using K = TPropKind;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

constexpr TPropertyDef LineProps[] = {
    {"x", K::IE, "30", nullptr, 0, X},
    {"y", K::IE, "30", nullptr, 0, Y},
    {"L", K::IE, "50"},    // length in pixels
    {"Angle", K::E, "0"},  // radians, clockwise on screen
    {"LeftArrow (0=none)", K::I, "0", nullptr, 302},
    {"RightArrow (0=none)", K::I, "0", nullptr, 302},
};

constexpr TPropertyDef Line2Props[] = {
    {"x1", K::IE, "30", nullptr, 0, X}, {"y1", K::IE, "30", nullptr, 0, Y}, {"x2", K::IE, "50", nullptr, 0, X},
    {"y2", K::IE, "30", nullptr, 0, Y}, {"LeftArrow (0=none)", K::I, "0"},  {"RightArrow (0=none)", K::I, "0"},
};

constexpr TPropertyDef DynLineProps[] = {
    {"x1", K::IE, "100", nullptr, 0, X},
    {"y1", K::IE, "100", nullptr, 0, Y},
    {"x2", K::IE, "100", nullptr, 0, X},
    {"y2", K::IE, "200", nullptr, 0, Y},
    {"Input", K::IN, "-1", "1"},
    {"OnValue", K::F, "5"},
    {"LTypeOff", K::I, "5"},
    {"Style3D (0/1)", K::I, "1"},
};

// RECT and the types that share its rows; BITMAP and WMF ignore the pattern row.
constexpr TPropertyDef RectProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
};

constexpr TPropertyDef BitmapProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
    {"File or Id", K::T, "*.BMP", nullptr, 0, PropNone, TValueButton::File},  // file name or library number
};

constexpr TPropertyDef WMFProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
    {"File", K::T, "*.WMF", nullptr, 0, PropNone, TValueButton::File},
};

constexpr TPropertyDef CircleProps[] = {
    {"xM", K::IE, "50", nullptr, 0, X},
    {"yM", K::IE, "50", nullptr, 0, Y},
    {"r", K::IE, "20"},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
};

// TRIANG and POLYLINE (which ignores the pattern row).
constexpr TPropertyDef TriangleProps[] = {
    {"x1", K::IE, "30", nullptr, 0, X},
    {"y1", K::IE, "30", nullptr, 0, Y},
    {"x2", K::IE, "40", nullptr, 0, X},
    {"y2", K::IE, "30", nullptr, 0, Y},
    {"x3", K::IE, "35", nullptr, 0, X},
    {"y3", K::IE, "40", nullptr, 0, Y},
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
};

constexpr TPropertyDef ParallProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"Alpha", K::IE, "0"},
    {"Beta", K::IE, "Pi/2"},  // radians, evaluated unrounded
    {"FillPattern (0=none)", K::IE, "0", nullptr, 308},
};

constexpr TPropertyDef ArcProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"r1", K::IE, "20"},
    {"r2", K::IE, "30"},
    {"Alpha", K::IE, "0.0"},
    {"Beta", K::IE, "1.57"},  // radians, evaluated unrounded
    {"FillPattern (0=none)", K::IE, "0"},
};

constexpr TPropertyDef LabelProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Size", K::I, "10"},  // points
    {"Font", K::T, "ARIAL", nullptr, 0, PropButtonOnly, TValueButton::Font},
    {"Caption", K::T, "Caption"},
    {"BorderType", K::I, "0", nullptr, 201},
    {"BorderWidth", K::I, "1", nullptr, 201},
};

}  // namespace

const TTypeInfo TLineGraph::Type{.Keyword = "LINE", .Own = LineProps, .CommonInit = {nullptr, "0"}};
const TTypeInfo TLine2Graph::Type{.Keyword = "LINE2", .Own = Line2Props, .CommonInit = {nullptr, "0"}};
const TTypeInfo TDynLineGraph::Type{
    .Keyword = "DYNLINE",
    .Own = DynLineProps,
    .CommonLabels = {"RGBStrokeOn", "RGBStrokeOff", "LTypeOn"},
    .CommonInit = {"10485760", "8421504", "5"},
};
const TTypeInfo TRectGraph::Type{.Keyword = "RECT", .Own = RectProps};
const TTypeInfo TRoundRectGraph::Type{.Keyword = "RRECT", .Own = RectProps};
const TTypeInfo TShadowRectGraph::Type{.Keyword = "SHADRECT", .Own = RectProps};
const TTypeInfo TEllipseGraph::Type{.Keyword = "ELLIPSE", .Own = RectProps};
// Row 3 is the transparency switch: the common LType field, 0 opaque.
const TTypeInfo TBitmapGraph::Type{.Keyword = "BITMAP",
                                   .Own = BitmapProps,
                                   .CommonLabels = {nullptr, nullptr, "Transp"},
                                   .CommonGridDefaults = {nullptr, nullptr, "0"},
                                   .CommonInit = {nullptr, nullptr, "0"}};
const TTypeInfo TWMFGraph::Type{.Keyword = "WMF", .Own = WMFProps};
const TTypeInfo TCircleGraph::Type{.Keyword = "CIRCLE", .Own = CircleProps};
const TTypeInfo TTriangleGraph::Type{.Keyword = "TRIANG", .Own = TriangleProps};
const TTypeInfo TPolyLineGraph::Type{.Keyword = "POLYLINE", .Own = TriangleProps};
const TTypeInfo TParallGraph::Type{.Keyword = "PARALL", .Own = ParallProps};
const TTypeInfo TArcGraph::Type{.Keyword = "ARC", .Own = ArcProps};
const TTypeInfo TLabelGraph::Type{.Keyword = "LABEL", .Own = LabelProps};

}  // namespace zol

#include "elements/conveyors.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

constexpr TPropertyDef VMeasureProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "100", nullptr, 0, Y},
    {"w", K::IE, "25"},  // tag width
    {"h", K::IE, "50"},  // total height with the stem
    {"TopCaption", K::T, "xx"},
    {"BottomCaption", K::T, "0000"},
    {"FontSize", K::I, "6"},
    {"LabelHeight", K::IE, "25"},
    {"Mode (0-7)", K::I, "0"},
};

constexpr TPropertyDef HMeasureProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "100", nullptr, 0, Y},
    {"w", K::IE, "50"},  // total length with the stem
    {"h", K::IE, "25"},  // tag height
    {"TopCaption", K::T, "xx"},
    {"BottomCaption", K::T, "0000"},
    {"FontSize", K::I, "6"},
    {"LabelWidth", K::IE, "25"},
    {"Mode (0-7)", K::I, "0"},
};

constexpr TPropertyDef SpringProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "100", nullptr, 0, Y},
    {"w", K::IE, "20"},
    {"h", K::IE, "50"},
    {"Orientation (0/1)", K::I, "0"},
    {"Sections", K::I, "7"},
    {"PinLength", K::I, "0", nullptr, 374},
};

constexpr TPropertyDef BeltProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},  // (x, y): centre of the first wheel
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "200"},  // from the first to the last wheel centre
    {"h", K::IE, "20"},   // wheel diameter
    {"Input", K::IN, "-1"},
    {"Animated (0/1)", K::I, "0"},
    {"Angle", K::E, "0"},  // radians, clockwise on screen
    {"Direction (0-3)", K::I, "0"},
    // A belt has at least two wheels; fewer are stored as two.
    {"Wheels", K::I, "2", nullptr, 0, PropNone, B::None, GridRowAuto, -1, 2},
    {"Delay", K::IE, "30", "50"},  // milliseconds
    {"ColorRect (0/1)", K::I, "0", nullptr, 355},
    {"ColorMode (0/1)", K::I, "0", nullptr, 405},
};

constexpr TPropertyDef Belt2Props[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},
    {"h", K::IE, "30"},
    {"Input", K::IN, "1"},
    {"Direction (0-3)", K::I, "0"},
    {"Delay", K::IE, "50"},
};

constexpr TPropertyDef MotorProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "50"},  // diameter
    {"Input", K::IN, "-1"},
    {"RGBRunning", K::C, "12632256", nullptr, 0, PropNone, B::Color},
    {"RGBStopped", K::C, "12632256", nullptr, 0, PropNone, B::Color},
    {"Animated (0/1)", K::I, "0"},
    {"Delay", K::IE, "30", "50"},
};

constexpr TPropertyDef RollProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "10"},       // roller diameter
    {"h", K::IE, "40"},       // roller length
    {"Alpha", K::IE, "0.0"},  // radians, evaluated unrounded
    {"Input", K::IN, "1"},
    {"Direction (0/1)", K::I, "0"},
    {"Delay", K::IE, "50"},
    {"AxisWidth", K::I, "0"},
};

// HROLLBELT and VROLLBELT.
constexpr TPropertyDef RollBeltProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "10"},  // roller diameter
    {"h", K::IE, "40"},  // roller length
    {"Rolls", K::I, "5"},
    {"Input", K::IN, "1"},
    {"Direction (0/1)", K::I, "0"},
    {"Delay", K::IE, "50"},
    {"AxisWidth", K::I, "0"},
};

// Row 3 is the input; the grid reads it as a number or expression and leaves LType alone.
constexpr TPropertyDef PhotoSensorProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"w", K::IE, "100"},  // beam length
    {"h", K::IE, "16"},   // size of emitter and receiver
    {"OnValue", K::E, "5.0"},
    {"Input", K::E, "1", nullptr, 0, PropNone, B::None, GridRowLType},
    {"Direction (0-3)", K::I, "0"},
};

}  // namespace

const TTypeInfo TVMeasureGraph::Type{.Keyword = "VMEASURE", .Own = VMeasureProps};
const TTypeInfo THMeasureGraph::Type{.Keyword = "HMEASURE", .Own = HMeasureProps};
const TTypeInfo TSpringGraph::Type{.Keyword = "SPRING", .Own = SpringProps};
const TTypeInfo TBeltGraph::Type{.Keyword = "BELT", .Own = BeltProps, .CommonInit = {nullptr, "12632256"}};
const TTypeInfo TBelt2Graph::Type{.Keyword = "BELT2", .Own = Belt2Props, .CommonInit = {nullptr, "12632256"}};
const TTypeInfo TMotorGraph::Type{.Keyword = "MOTOR", .Own = MotorProps, .CommonInit = {nullptr, "12632256", "2"}};
const TTypeInfo TRollGraph::Type{.Keyword = "ROLL", .Own = RollProps, .CommonInit = {nullptr, "15917768"}};
const TTypeInfo THRollBeltGraph::Type{
    .Keyword = "HROLLBELT", .Own = RollBeltProps, .CommonInit = {nullptr, "15917768"}};
const TTypeInfo TVRollBeltGraph::Type{
    .Keyword = "VROLLBELT", .Own = RollBeltProps, .CommonInit = {nullptr, "15917768"}};
const TTypeInfo TPhotoSensorGraph::Type{
    .Keyword = "PHOTOSENSOR", .Own = PhotoSensorProps, .CommonInit = {nullptr, "52479"}};

}  // namespace zol

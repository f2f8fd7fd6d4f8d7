#include "elements/displays.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// The lit colour of the built-in LCD and seven-segment glyphs (0xFFFF00).
constexpr const char* GlyphColor = "16776960";

constexpr TPropertyDef NumberProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Size", K::I, "10"},  // points
    {"Font", K::T, "ARIAL", nullptr, 0, PropButtonOnly, B::Font},
    {"Format", K::T, "%4.1f"},
    {"Input", K::IN, "1"},
    {"BorderType", K::I, "0", nullptr, 201},  // 0..4
    {"BorderWidth", K::I, "1", nullptr, 201},
    {"Width (0=auto)", K::I, "0", nullptr, 381},  // pixels
};

constexpr TPropertyDef LCDProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"FormatWidth", K::I, "4"},  // characters shown
    {"FormatPrecision", K::I, "1"},
    {"Input", K::IN, "1"},
    {"BorderType", K::I, "0"},  // 0..2
    {"BorderWidth", K::I, "1"},
    {"Size (0-10)", K::I, "1", nullptr, 356, PropNone, B::None, GridRowAuto, -1, 0, 10},
};

// A file may hold Size 0 here too; drawing raises it to 1.
constexpr TPropertyDef Seg7Props[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"FormatWidth", K::I, "4"},
    {"FormatPrecision", K::I, "1"},
    {"Input", K::IN, "1"},
    {"BorderType", K::I, "0"},
    {"BorderWidth", K::I, "1"},
    {"Size (1-10)", K::I, "1", nullptr, 356, PropNone, B::None, GridRowAuto, -1, 0, 10},
};

constexpr TPropertyDef LCDTextProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Format", K::T, "%4.1f"},
    {"Input", K::IN, "1"},
    {"BorderType", K::I, "0"},
    {"BorderWidth", K::I, "1"},
    {"Size (0-10)", K::I, "1", nullptr, 0, PropNone, B::None, GridRowAuto, -1, 0, 10},
};

constexpr TPropertyDef MessageProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Input", K::IN, "1"},
    {"Size", K::I, "10"},
    {"Font", K::T, "ARIAL", nullptr, 0, PropButtonOnly, B::Font},
    {"LowText", K::T, "Low"},
    {"MidText", K::T, "Normal"},
    {"HighText", K::T, "High"},
    {"LowThreshold", K::F, "0"},
    {"HighThreshold", K::F, "1"},
    {"LowColor", K::I, "65535", nullptr, 0, PropNone, B::Color},  // yellow
    {"MidColor", K::I, "32768", nullptr, 0, PropNone, B::Color},  // green
    {"HighColor", K::I, "255", nullptr, 0, PropNone, B::Color},   // red
    {"BorderType", K::I, "0"},
    {"BorderWidth", K::I, "1"},
    {"Centered (0/1)", K::I, "1"},
};

constexpr TPropertyDef TimeProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Size", K::I, "10"},
    {"Font", K::T, "ARIAL", nullptr, 0, PropNone, B::Font},
    {"TimeFormat", K::T, "hh:mm:ss"},
};

constexpr TPropertyDef DateProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Size", K::I, "10"},
    {"Font", K::T, "ARIAL", nullptr, 0, PropNone, B::Font},
    {"DateFormat", K::T, "dd.mm.yyyy"},
};

constexpr TPropertyDef InfoTextProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"Size", K::I, "10"},
    {"Font", K::T, "ARIAL", "Times New Roman", 0, PropNone, B::Font},
    {"Caption", K::T, "Info", "?"},
    {"TextFile", K::T, "*.*"},
    {"Text", K::T, "Place your info here!"},
    {"OutputMode", K::I, "0"},  // 0 hint window, 1 text dialog, 2 the file's viewer
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

// Listed in line-form order: the input sits after OnValue there but takes row 3 in the grid.
constexpr TPropertyDef LEDProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"OnValue", K::E, "5.0"},
    {"Input", K::IN, "1", nullptr, 0, PropNone, B::None, GridRowLType},
    {"OffAtSimEnd (0/1)", K::I, "0", nullptr, 421},
};

}  // namespace

const TTypeInfo TNumberGraph::Type{.Keyword = "NUMBER", .Own = NumberProps};
const TTypeInfo TLCDGraph::Type{
    .Keyword = "LCD", .Own = LCDProps, .CommonGridDefaults = {GlyphColor}, .CommonInit = {GlyphColor}};
const TTypeInfo TSeg7Graph::Type{
    .Keyword = "7SEG", .Own = Seg7Props, .CommonGridDefaults = {GlyphColor}, .CommonInit = {GlyphColor}};
const TTypeInfo TLCDTextGraph::Type{
    .Keyword = "LCDTEXT", .Own = LCDTextProps, .CommonGridDefaults = {GlyphColor}, .CommonInit = {GlyphColor}};
const TTypeInfo TMessageGraph::Type{.Keyword = "MESSAGE", .Own = MessageProps};
const TTypeInfo TTimeGraph::Type{.Keyword = "TIME", .Own = TimeProps};
const TTypeInfo TDateGraph::Type{.Keyword = "DATE", .Own = DateProps};
// White text on navy; the grid proposes the usual colours.
const TTypeInfo TInfoTextGraph::Type{
    .Keyword = "INFOTEXT", .Own = InfoTextProps, .CommonInit = {"16777215", "8388608"}};
// RGBFill is the "on" colour, green.
const TTypeInfo TLEDGraph::Type{
    .Keyword = "LED", .Own = LEDProps, .CommonGridDefaults = {nullptr, "65280"}, .CommonInit = {nullptr, "65280"}};
const TTypeInfo TRectLEDGraph::Type{
    .Keyword = "RECTLED", .Own = LEDProps, .CommonGridDefaults = {nullptr, "65280"}, .CommonInit = {nullptr, "65280"}};

}  // namespace zol

#include "elements/tables.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// Rows marked "leader" take effect only on the first member of a group.
constexpr TPropertyDef TableProps[] = {
    {"x", K::IE, "20", nullptr, 0, X},
    {"y", K::IE, "100", "150", 0, Y},  // bottom edge of the control
    {"w", K::IE, "100", "200"},
    {"h", K::IE, "80", "120"},
    {"Input", K::IN, "1"},
    {"Group", K::I, "-1"},  // -1: a table of its own
    {"Caption", K::T, "Caption"},
    {"ColumnWidth", K::I, "60"},                                         // pixels
    {"RowHeight", K::I, "15"},                                           // pixels; leader
    {"Format", K::T, "%8.3f"},                                           // one floating value
    {"Font", K::T, "COURIER NEW", nullptr, 0, PropButtonOnly, B::Font},  // leader
    {"FontSize", K::I, "8"},                                             // points; leader
    {"TimeMode", K::I, "1"},          // 0 none, 1 simulation time, 2 clock time, 3 date and time; leader
    {"OutputInterval", K::F, "0"},    // simulation seconds between two rows, 0: every step
    {"TimeColumnWidth", K::I, "60"},  // leader
    {"TimeFormat", K::T, "%6.2f"},    // leader
};

constexpr TPropertyDef MsgListProps[] = {
    {"x", K::IE, "20", nullptr, 0, X},
    {"y", K::IE, "100", "150", 0, Y},
    {"w", K::IE, "100", "200"},
    {"h", K::IE, "80", "120"},
    {"Input", K::IN, "1"},
    {"Group", K::I, "-1"},
    {"Font", K::T, "COURIER NEW", nullptr, 0, PropButtonOnly, B::Font},  // leader
    {"FontSize", K::I, "8"},                                             // leader
    {"TimeMode", K::I, "1"},
    {"MsgText", K::T, "Message"},  // one floating value: the signal
    {"Threshold", K::F, "0.0"},
    {"MsgMode (0/1)", K::I, "0"},  // 0 rising to or above the threshold, 1 falling to or below
    {"MsgColor", K::I, "0", nullptr, 0, PropNone, B::Color},
    {"MsgBeep (0/1)", K::I, "0"},
    {"PrintOnline (0/1)", K::IE, "0"},  // leader
    {"SaveOnlineFile", K::T, ""},       // leader; empty: no online file
};

}  // namespace

const TTypeInfo TTableGraph::Type{.Keyword = "TABLE", .Own = TableProps};
const TTypeInfo TMsgListGraph::Type{.Keyword = "MSGLIST", .Own = MsgListProps};

}  // namespace zol

/*
 * Lists the named raster operations, each with its boolean formula over pattern, source and
 * destination colours. Tests can check the canvas's own rule against these formulas. Each entry
 * holds a name, the canvas copy mode and a plain function pointer. Calling an entry casts the
 * three colours to 32 bits, applies the formula and keeps the low 24 bits. The table is constexpr,
 * so it needs no setup before use.
 */
#pragma once

#include <cstdint>

#include "platform/canvas.h"

namespace zol::test {

// The fifteen named raster operations with their boolean formulas over pattern, source and
// destination, written out as the desktop's documentation gives them, to check the canvas's
// table-driven rule against.
struct TRopFormula {
  // The operation's name, for test messages.
  const char* Name;
  // The canvas copy mode that must match the formula.
  TCopyMode Rop;
  // Captureless lambdas in the table convert to this pointer type.
  std::uint32_t (*Formula)(std::uint32_t P, std::uint32_t S, std::uint32_t D);

  // The 24-bit result for three 24-bit colours.
  TColorRef operator()(TColorRef P, TColorRef S, TColorRef D) const {
    // The mask is needed because ~ also sets the top byte. For example, NOTSRCCOPY with S = 0
    // computes 0xFFFFFFFF, and the mask cuts it to 0xFFFFFF.
    return static_cast<TColorRef>(
        Formula(static_cast<std::uint32_t>(P), static_cast<std::uint32_t>(S), static_cast<std::uint32_t>(D)) &
        0xFFFFFF);
  }
};

// Unused operands are left unnamed. Operations such as PATPAINT use all three operands (P | ~S |
// D).
inline constexpr TRopFormula NamedRops[] = {
    {"BLACKNESS", cmBlackness, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0u; }},
    {"NOTSRCERASE", cmNotSrcErase, [](std::uint32_t, std::uint32_t S, std::uint32_t D) { return ~(S | D); }},
    {"NOTSRCCOPY", cmNotSrcCopy, [](std::uint32_t, std::uint32_t S, std::uint32_t) { return ~S; }},
    {"SRCERASE", cmSrcErase, [](std::uint32_t, std::uint32_t S, std::uint32_t D) { return S & ~D; }},
    {"DSTINVERT", cmDstInvert, [](std::uint32_t, std::uint32_t, std::uint32_t D) { return ~D; }},
    {"PATINVERT", cmPatInvert, [](std::uint32_t P, std::uint32_t, std::uint32_t D) { return P ^ D; }},
    {"SRCINVERT", cmSrcInvert, [](std::uint32_t, std::uint32_t S, std::uint32_t D) { return S ^ D; }},
    {"SRCAND", cmSrcAnd, [](std::uint32_t, std::uint32_t S, std::uint32_t D) { return S & D; }},
    {"MERGEPAINT", cmMergePaint, [](std::uint32_t, std::uint32_t S, std::uint32_t D) { return ~S | D; }},
    {"MERGECOPY", cmMergeCopy, [](std::uint32_t P, std::uint32_t S, std::uint32_t) { return P & S; }},
    {"SRCCOPY", cmSrcCopy, [](std::uint32_t, std::uint32_t S, std::uint32_t) { return S; }},
    {"SRCPAINT", cmSrcPaint, [](std::uint32_t, std::uint32_t S, std::uint32_t D) { return S | D; }},
    {"PATCOPY", cmPatCopy, [](std::uint32_t P, std::uint32_t, std::uint32_t) { return P; }},
    {"PATPAINT", cmPatPaint, [](std::uint32_t P, std::uint32_t S, std::uint32_t D) { return P | ~S | D; }},
    {"WHITENESS", cmWhiteness, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0xFFFFFFu; }},
};

}  // namespace zol::test

#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <span>

#include "platform/colors.h"

namespace zol {

inline constexpr int MaxSignals = 50;      // inputs and outputs per block
inline constexpr int CounterCount = 3;     // cycle counters i51..i53
inline constexpr int ConstantCount = 20;   // constants c1..c20
inline constexpr int ExternalCount = 200;  // external values e1..e200

// 1-based arrays as the block numbers its entries: index k is i_k / o_k, counter k, c_k or e_k.
// Entry 0 is unused and stays empty (0 or an empty text).
template <typename T>
using TSignalArray = std::array<T, MaxSignals + 1>;
template <typename T>
using TCounterArray = std::array<T, CounterCount + 1>;
template <typename T>
using TConstantArray = std::array<T, ConstantCount + 1>;
template <typename T>
using TExternalArray = std::array<T, ExternalCount + 1>;

// The used entries 1..N of a 1-based array, for range loops.
template <typename T, std::size_t Size>
std::span<T, Size - 1> Entries(std::array<T, Size>& Array) {
  return std::span<T, Size>(Array).template subspan<1>();
}
template <typename T, std::size_t Size>
std::span<const T, Size - 1> Entries(const std::array<T, Size>& Array) {
  return std::span<const T, Size>(Array).template subspan<1>();
}

// A 1-based array whose entries 1..N all hold Value.
template <typename TArray>
TArray OneBasedFilled(const typename TArray::value_type& Value) {
  TArray Array{};
  for (auto& Entry : Entries(Array)) Entry = Value;
  return Array;
}

// "I1".."I50" or "O1".."O50": the names of a new block's signals. Every settings object starts
// with them (a file read makes several), so the two usual sets are built once and shared.
inline TSignalArray<QString> DefaultSignalNames(QChar Letter) {
  const auto Make = [](QChar L) {
    TSignalArray<QString> Names;
    for (int K = 1; K <= MaxSignals; ++K) Names[K] = L + QString::number(K);
    return Names;
  };
  static const TSignalArray<QString> InNames = Make(u'I');
  static const TSignalArray<QString> OutNames = Make(u'O');
  if (Letter == u'I') return InNames;
  if (Letter == u'O') return OutNames;
  return Make(Letter);
}

// The options of a block that the configuration dialog edits and both file formats store.
// Every default is the value of a newly created block. A plain value: the block, the settings
// a file is read into and the dialog's working copy are assigned to each other as a whole.
struct TBlockOptions {
  // ---- Signals ----
  int NumInputs = 0;   // 0..50
  int NumOutputs = 0;  // 0..50
  TSignalArray<QString> InNames = DefaultSignalNames(u'I');
  TSignalArray<QString> OutNames = DefaultSignalNames(u'O');
  // An input is scaled as Factor * value + Offset, cut to MaxValue and then raised to MinValue,
  // so a minimum above the maximum wins.
  TSignalArray<long double> Factor = OneBasedFilled<TSignalArray<long double>>(1.0L);
  TSignalArray<long double> Offset{};
  TSignalArray<long double> MinValue = OneBasedFilled<TSignalArray<long double>>(-1.0e30L);
  TSignalArray<long double> MaxValue = OneBasedFilled<TSignalArray<long double>>(1.0e30L);

  // ---- Cycle counters and constants ----
  // Each step adds the increment; a counter above its limit starts again at 0.
  TCounterArray<QString> CounterExpr = OneBasedFilled<TCounterArray<QString>>(QStringLiteral("1"));
  TCounterArray<long double> CounterLimit = OneBasedFilled<TCounterArray<long double>>(10.0L);
  TConstantArray<QString> ConstComment;  // comment of c1..c20 (their values live in the table)

  // ---- Window ----
  TColorRef BackColor = 16777215;  // white
  int BorderStyle = 2;             // 0 none, 1 single (fixed size, no maximize box), 2 sizeable
  bool WindowExpanded = false;     // the size toggle of the window's private message is on
  bool CenterWindow = false;       // centred on the screen when a host file is read
  bool AlwaysMaximized = false;
  int PixelFormat = 0;    // off-screen colour depth: 0 the device's, 1..7 for 1, 4, 8, 15, 16, 24, 32 bits
  bool HelpMenu = false;  // the menu entry "Hilfe" is shown
  QString HelpFile;

  // ---- Refresh and visibility ----
  int RefreshEvery = 1;          // repaint every n-th step
  bool StaticContent = false;    // "Fensterinhalt ist statisch": steps never repaint
  bool RefreshByInput = false;   // repaint only while Variables[RefreshInput] > 0
  int RefreshInput = 1;          // 1-based table index
  bool VisibleByInput = false;   // shown while Variables[VisibleInput] > 0, hidden otherwise
  int VisibleInput = 1;          // 1-based table index
  bool ActivateByInput = false;  // restored and shown while Variables[ActivateInput] > 0
  int ActivateInput = 1;         // 1-based table index
  bool ActiveSignal = false;     // o(ActiveSignalOutput) is 5 while the window is active
  int ActiveSignalOutput = 0;
  bool VisibleBeforeRun = true;
  bool VisibleAfterRun = true;
  bool KeyActivate = true;
  bool AlwaysOnTop = false;
  bool UseWindowManager = false;
  bool SaveExternalIO = false;  // host files also store e1..e200

  bool operator==(const TBlockOptions&) const = default;
};

}  // namespace zol

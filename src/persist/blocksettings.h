#pragma once

#include <QString>

#include "runtime/blockoptions.h"

namespace zol {

// Everything a configuration file or a host-file block stores about a block besides its element
// lines: the block's options and what only the files hold, with the defaults of a new block.
// Readers change only what they reached, so a reader that stops at a bad line leaves the rest as
// it was; the caller then applies the whole set.
struct TBlockSettings : TBlockOptions {
  TBlockSettings() = default;
  explicit TBlockSettings(const TBlockOptions& Options) : TBlockOptions(Options) {}

  QString Caption = QStringLiteral("Zolvanta");

  // Outer geometry in screen pixels, frame included (.zol files store only the size).
  int Left = 0, Top = 0, Width = 273, Height = 238;
  int WindowState = 0;  // 0 normal, 1 minimized, 2 maximized (host file)

  TSignalArray<long double> InputValue{};  // current i1..i50 (host file)
  TConstantArray<long double> Constant{};  // c1..c20
  TExternalArray<long double> External{};  // e1..e200 (host file, when SaveExternalIO)

  // The window-manager window (host file): placement and state as the manager library gave them.
  bool ManagerExists = false;
  int ManagerLeft = 0, ManagerTop = 0, ManagerRight = 0, ManagerBottom = 0;
  int ManagerState = 0;
};

}  // namespace zol

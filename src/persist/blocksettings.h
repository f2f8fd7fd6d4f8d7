#pragma once

#include <QString>
#include <array>

namespace zol {

// Everything a configuration file or a host-file block stores about a block besides its element
// lines, with the defaults of a new block. Readers change only what they reached, so a reader
// that stops at a bad line leaves the rest as it was; the caller then applies the whole set.
struct TBlockSettings {
  static constexpr int MaxSignals = 50;
  static constexpr int ConstantCount = 20;
  static constexpr int ExternalCount = 200;

  QString Caption = QStringLiteral("Zolvanta");

  // Window
  int BorderStyle = 2;                               // 0 none, 1 single, 2 sizeable
  int Left = 0, Top = 0, Width = 273, Height = 238;  // outer geometry in screen pixels
  int WindowState = 0;                               // 0 normal, 1 minimized, 2 maximized
  int BackColor = 16777215;
  bool WindowExpanded = false;

  // Signals
  int NumInputs = 0;
  int NumOutputs = 0;
  std::array<QString, MaxSignals> InNames;
  std::array<QString, MaxSignals> OutNames;
  std::array<long double, MaxSignals> Factor;
  std::array<long double, MaxSignals> Offset;
  std::array<long double, MaxSignals> MinValue;
  std::array<long double, MaxSignals> MaxValue;
  std::array<long double, MaxSignals> InputValue;  // current i1..i50 (host file only)

  // Counters and constants
  std::array<QString, 3> CounterExpr{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
  std::array<long double, 3> CounterLimit{10.0L, 10.0L, 10.0L};
  std::array<long double, ConstantCount> Constant{};
  std::array<QString, ConstantCount> ConstComment;

  // Options
  int RefreshEvery = 1;
  bool StaticContent = false;
  bool HelpMenu = false;
  QString HelpFile;
  bool CenterWindow = false;
  bool AlwaysMaximized = false;
  bool VisibleByInput = false;
  int VisibleInput = 1;
  bool ActivateByInput = false;
  int ActivateInput = 1;
  bool RefreshByInput = false;
  int RefreshInput = 1;
  bool ActiveSignal = false;
  int ActiveSignalOutput = 0;
  bool VisibleBeforeRun = true;
  bool VisibleAfterRun = true;
  bool KeyActivate = true;
  bool AlwaysOnTop = false;
  bool UseWindowManager = false;
  int PixelFormat = 0;  // 0 device depth, 1..7: 1, 4, 8, 15, 16, 24, 32 bits
  bool SaveExternalIO = false;
  std::array<long double, ExternalCount> External{};  // e1..e200 (host file, when SaveExternalIO)

  // The window-manager window (host file): placement and state as the manager library gave them.
  bool ManagerExists = false;
  int ManagerLeft = 0, ManagerTop = 0, ManagerRight = 0, ManagerBottom = 0;
  int ManagerState = 0;

  TBlockSettings() {
    for (int K = 0; K < MaxSignals; ++K) {
      InNames[K] = QStringLiteral("I%1").arg(K + 1);
      OutNames[K] = QStringLiteral("O%1").arg(K + 1);
      Factor[K] = 1.0L;
      Offset[K] = 0.0L;
      MinValue[K] = -1.0e30L;
      MaxValue[K] = 1.0e30L;
      InputValue[K] = 0.0L;
    }
  }
};

}  // namespace zol

#pragma once

// What the element families' benchmarks share: a block whose window holds a reference panel's
// elements repeated to 500 during a run, frames painted through the window's off-screen paint,
// and the evaluation a frame does, alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/expr/expression.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "platform/bmplibrary.h"
#include "platform/dialogs.h"
#include "runtime/form1.h"

namespace zol::bench {

inline constexpr std::size_t PanelElements = 500;

// The element lines of examples/Name (only those of Keywords when given); throws when the panel
// does not load or holds none of them.
inline QStringList ExampleLines(const char* Name, const QStringList& Keywords = {}) {
  TForm1 Reader;
  TBlockSettings Settings = BlockSettingsOf(Reader);
  TElementList Loaded;
  const QString File = QStringLiteral(ZOL_EXAMPLES_DIR "/") + QString::fromLatin1(Name);
  if (!LoadZolFile(File, Settings, Loaded, &Reader, &Reader.Variables)) throw std::runtime_error("panel does not load");
  QStringList Lines;
  for (const auto& Element : Loaded) {
    if (Keywords.isEmpty() || Keywords.contains(Element->Keyword())) Lines << Element->GetLineForm();
  }
  if (Lines.isEmpty()) throw std::runtime_error("no elements of that kind");
  return Lines;
}

// A block whose window (Client large) holds Lines repeated in order until there are Count
// elements, with a run started, so pictures are read once and moving symbols step as in a run.
struct TRepeatedPanel {
  TForm1 Block;
  std::array<unsigned char, 500> Inputs{};
  std::array<unsigned char, 500> Outputs{};

  explicit TRepeatedPanel(const QStringList& Lines, QSize Client = {640, 480}, std::size_t Count = PanelElements) {
    for (qsizetype K = 0; Block.Elements.size() < Count; ++K) {
      CreateElementFromLine(Lines[K % Lines.size()], Block.Elements, &Block, &Block.Variables);
    }
    Block.Window()->resize(Client);
    Block.InitSimulationDLL2(0.05L, Inputs.data(), Outputs.data());
  }
};

// One frame per iteration, the simulation time advancing by 0.05 s.
inline void PaintFrames(benchmark::State& State, TForm1& Block) {
  long double T = 0;
  for (auto _ : State) {
    T += 0.05L;
    Block.Variables[VariableTable::Time] = T;
    benchmark::DoNotOptimize(Block.RenderOffscreen().constBits());
  }
  State.counters["elements"] = static_cast<double>(Block.Elements.size());
}
inline void PaintFrames(benchmark::State& State, TRepeatedPanel& Panel) { PaintFrames(State, Panel.Block); }

// Which properties a frame's evaluation counts, besides every element's RGBStroke and RGBFill.
enum TEvaluatedKinds : unsigned {
  Numbers = 1,  // number-or-expression properties (IE, E)
  Inputs = 2,   // input references, read as the paint reads them (a signal number directly)
  Colours = 4,  // the types' own colour properties
};

// What a paint evaluates, alone: the chosen properties of every element once per iteration.
inline void EvaluateFrames(benchmark::State& State, TForm1& Block, unsigned Kinds) {
  std::vector<std::pair<const TGraph*, int>> Evaluated, InputReferences;
  for (const auto& Element : Block.Elements) {
    Evaluated.emplace_back(Element.get(), PropRGBStroke);
    Evaluated.emplace_back(Element.get(), PropRGBFill);
    const auto& Own = Element->TypeInfo().Own;
    for (std::size_t I = 0; I < Own.size(); ++I) {
      const TPropKind Kind = Own[I].Kind;
      const int Index = CommonPropCount + static_cast<int>(I);
      const bool Colour = Kind == TPropKind::C || (Kind == TPropKind::T && Own[I].Button == TValueButton::Color);
      if (((Kinds & Numbers) && (Kind == TPropKind::IE || Kind == TPropKind::E)) || ((Kinds & Colours) && Colour)) {
        Evaluated.emplace_back(Element.get(), Index);
      } else if ((Kinds & Inputs) && Kind == TPropKind::IN) {
        InputReferences.emplace_back(Element.get(), Index);
      }
    }
  }
  long double T = 0;
  for (auto _ : State) {
    T += 0.05L;
    Block.Variables[VariableTable::Time] = T;
    long double Sum = 0;
    for (const auto& [Element, Index] : Evaluated) Sum += Element->Evaluate(Index);
    for (const auto& [Element, Index] : InputReferences) {
      int Signal = 0;
      Sum += TryToInt(Element->PropText(Index), Signal) ? Element->GetValue(Element->PropText(Index))
                                                        : Element->Evaluate(Index);
    }
    benchmark::DoNotOptimize(Sum);
  }
  State.counters["properties"] = static_cast<double>(Evaluated.size() + InputReferences.size());
}
inline void EvaluateFrames(benchmark::State& State, TRepeatedPanel& Panel, unsigned Kinds) {
  EvaluateFrames(State, Panel.Block, Kinds);
}

// The main of a family benchmark: an application, the standard bitmap library, and a message
// handler that stops the run (a message would wait for an answer nobody gives, so a panel that
// reports anything is a fault here). Setup runs before the benchmarks.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& Setup = {}) {
  QApplication App(argc, argv);
  SetBitmapLibraryFolder(QStringLiteral(ZOL_BIN_DIR));
  static const QByteArray Name = QByteArray(argv[0]).split('/').last();
  SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) -> int {
    std::fprintf(stderr, "%s: unexpected message: %s\n", Name.constData(), qPrintable(Text));
    std::exit(1);
  });
  if (Setup) Setup();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zol::bench

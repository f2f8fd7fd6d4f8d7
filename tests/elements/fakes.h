#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "elements/graph.h"
#include "elements/grid.h"
#include "elements/owner.h"
#include "elements/pictures.h"

namespace zol {

// A string grid held in memory.
class TMemoryGrid : public TGridAccess {
 public:
  QString Cell(int Col, int Row) const override {
    const auto It = Cells.find({Col, Row});
    return It == Cells.end() ? QString() : It->second;
  }
  void SetCell(int Col, int Row, const QString& Text) override { Cells[{Col, Row}] = Text; }
  int RowCount() const override { return Rows; }
  void SetRowCount(int Count) override { Rows = Count; }

 private:
  std::map<std::pair<int, int>, QString> Cells;
  int Rows = 2;
};

// What a test may set on the fake owner to stage a situation, and read of what elements asked.
struct TFakeOwnerState {
  std::vector<TGraph*> Elements;       // not owned
  VariableTable* Variables = nullptr;  // where outputs go; none: writes are only counted
  bool Design = true;
  bool Running = false;
  int BackColor = 0xFFFFFF;
  bool Muted = false;
  bool Expanded = false;
  long double StepWidth = 0.1L;
  bool RepaintFromOutput = true;
  int OutputWrites = 0;
  QImage Picture;
  std::int64_t Now = 0;
  std::vector<std::pair<int, int>> Forwarded;
  bool Taken = false;
  bool Pending = false;
  bool Locked = false;
  int SelectedRow = 0;
  int ShownInGrids = 0;
  int Repaints = 0;
  int LibraryPicture = 7;
  std::vector<int> SizeChanges;
  bool PauseReady = true;
  bool HasHost = false;
  std::vector<int> HostCommands;
  int HelpShown = 0;
  int KeyActivations = 0;
};

// A window without a screen: answers every question of an element with a harmless default
// and records what elements asked.
class TFakeOwner : public TElementOwner, public TFakeOwnerState {
 public:
  // ---- Window state ----
  bool IsDesignMode() const override { return Design; }
  bool IsWindowExpanded() const override { return Expanded; }
  bool IsSimRunning() const override { return Running; }
  int WindowBackColor() const override { return BackColor; }
  bool IsSoundMuted() const override { return Muted; }
  long double RunStepWidth() const override { return StepWidth; }

  // ---- Outputs: written into Variables when set, as the window does ----
  bool WriteOutputReference(long double Reference, long double Value) override {
    ++OutputWrites;
    const int Index = OutputReferenceIndex(Reference);
    if (Index == 0 || !Variables) return Index != 0;
    (*Variables)[Index] = Value;
    return true;
  }
  bool IsRepaintFromOutput() const override { return RepaintFromOutput; }
  void SetRepaintFromOutput(bool On) override { RepaintFromOutput = On; }

  // ---- The element list ----
  int ElementCount() const override { return static_cast<int>(Elements.size()); }
  TGraph* ElementAt(int Index) const override {
    return Index >= 0 && Index < ElementCount() ? Elements[static_cast<std::size_t>(Index)] : nullptr;
  }
  int IndexOf(const TGraph* Element) const override {
    for (std::size_t I = 0; I < Elements.size(); ++I) {
      if (Elements[I] == Element) return static_cast<int>(I);
    }
    return -1;
  }

  // ---- Pictures ----
  const TBuiltinPictures& Pictures() const override {
    if (!BuiltinPictures) BuiltinPictures = std::make_unique<TBuiltinPictures>();
    return *BuiltinPictures;
  }
  bool LoadLibraryBitmap(int Number, TBitmap*) override { return Number == LibraryPicture; }
  const QImage& WindowPicture() const override { return Picture; }

  // ---- Child widgets: a hidden parent made on first use ----
  QWidget* ControlParent() const override {
    if (!Parent) Parent = std::make_unique<QWidget>();
    return Parent.get();
  }
  void ForwardMouseDown(Qt::MouseButton, int X, int Y) override { Forwarded.push_back({X, Y}); }
  void ForwardMouseMove(int X, int Y) override { Forwarded.push_back({X, Y}); }
  void ForwardMouseUp(Qt::MouseButton, int X, int Y) override { Forwarded.push_back({X, Y}); }

  // ---- Clock: stands still unless a test moves it ----
  std::int64_t TickCount() const override { return Now; }

  // ---- Design-mode selection and the dialog's side ----
  bool IsMouseTaken() const override { return Taken; }
  void SetMouseTaken(bool T) override { Taken = T; }
  void DeselectAll() override {
    for (TGraph* E : Elements) E->Selected = false;
  }
  bool ValidationPending() const override { return Pending; }
  bool LayoutLocked() const override { return Locked; }
  void SelectElementRow(int Row) override { SelectedRow = Row; }
  void ShowElementInGrids(TGraph*) override { ++ShownInGrids; }

  // ---- Window commands ----
  void RepaintWindow() override { ++Repaints; }
  void PostSizeChange(TGraph*, int N) override { SizeChanges.push_back(N); }
  void StartPause() override { PauseReady = false; }
  bool IsPauseReady() const override { return PauseReady; }
  bool SendHostCommand(int EventType) override {
    HostCommands.push_back(EventType);
    return HasHost;
  }
  void ShowHelp() override { ++HelpShown; }
  void ActivateByKey() override { ++KeyActivations; }

  // Back to a new owner's state, keeping the built-in pictures and the control parent: they cost
  // far more to make than most uses of the owner (a fuzz target reuses one for every input).
  void ResetState() { static_cast<TFakeOwnerState&>(*this) = TFakeOwnerState{}; }

 private:
  mutable std::unique_ptr<TBuiltinPictures> BuiltinPictures;
  mutable std::unique_ptr<QWidget> Parent;
};

// Expected lines in tests are written with '|' for TAB.
inline QString Tabbed(const char* Line) { return QString::fromUtf8(Line).replace(QLatin1Char('|'), QLatin1Char('\t')); }

// Creates an element of type T, as the registry's factories do.
template <class T>
std::unique_ptr<TGraph> Make(TElementOwner* Owner, VariableTable* Variables) {
  return std::make_unique<T>(Owner, Variables);
}

using TFactory = std::unique_ptr<TGraph> (*)(TElementOwner* Owner, VariableTable* Variables);

// The grid rows that get a value button, as "<row><C colour|F font|V video|S sound|L file or
// text>", with "*" for a row set only with its button; the dialog places its buttons by these
// row numbers.
inline QString ButtonRows(TGraph& E) {
  TMemoryGrid Elements, Props;
  E.PrepareGrids(Elements, Props, 1, false);
  QStringList Rows;
  for (int Row = CommonPropCount + 1; Row < Props.RowCount(); ++Row) {
    for (const TPropertyDef& Def : E.TypeInfo().Own) {
      if (Props.Cell(0, Row) != QString::fromUtf8(Def.Name) || Def.Button == TValueButton::None) continue;
      char Letter = 'L';
      if (Def.Button == TValueButton::Color) Letter = 'C';
      if (Def.Button == TValueButton::Font) Letter = 'F';
      if (Def.Button == TValueButton::Video) Letter = 'V';
      if (Def.Button == TValueButton::Sound) Letter = 'S';
      Rows << QString::number(Row) + QLatin1Char(Letter) +
                  ((Def.Flags & PropButtonOnly) ? QStringLiteral("*") : QString());
    }
  }
  return Rows.join(QLatin1Char(' '));
}

}  // namespace zol

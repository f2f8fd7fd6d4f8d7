#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/expr/expression.h"
#include "core/signals/variabletable.h"
#include "elements/grid.h"
#include "elements/owner.h"
#include "elements/properties.h"
#include "platform/canvas.h"

namespace zol {

// Bounds of an element in client pixels (right and bottom just outside).
using TBounds = TRect;
// The bounds of an element that has none or could not evaluate them: they contain no point.
inline constexpr TBounds NoBounds{-1, -1, 0, 0};

// A line form that cannot be read: an integer field holds something else. The file readers
// report it and stop.
class ELineFormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value that stands for "no input".
inline constexpr long double NoInputValue = -99999.0L;

// One property value: its text exactly as accepted, its number where the kind holds one, and
// the compiled form of the text, made on first use.
struct TPropertyValue {
  QString Text;
  long double Number = 0;  // I and F kinds, and LType
  TExpression Expr;
};

// The base of every element of an animation window. The 24 virtual operations are declared in
// their slot order; a type overrides only what it needs.
class TGraph {
 public:
  // Slot 0: the defaults of Type; the element is not yet in any list.
  TGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Type);
  virtual ~TGraph();
  TGraph(const TGraph&) = delete;
  TGraph& operator=(const TGraph&) = delete;

  virtual void PrepareGrids(TGridAccess& ElementGrid, TGridAccess& PropertyGrid, int Row, bool WithDefaults);
  virtual void ShowInGrids(TGridAccess& ElementGrid, TGridAccess& PropertyGrid, int Row);
  // Throws ECheckError for the first rejected value; values read before it stay.
  virtual void ReadFromGrids(TGridAccess& ElementGrid, TGridAccess& PropertyGrid, int Row);
  virtual QString GetLineForm();
  // Consumes Text field by field; throws ELineFormError when an integer field holds no integer.
  virtual void SetLineForm(QString& Text);
  virtual void DrawSelection(TCanvas& Canvas);
  virtual void DrawElement(TCanvas& Canvas);
  virtual void UpdateOutput();
  virtual void MouseDown(int X, int Y);
  virtual void DesignMouseMove(int X, int Y);
  virtual void RunMouseMove(int X, int Y);
  virtual void MouseUp(int X, int Y);
  virtual bool IsMovable();
  virtual void MoveToBounds(const TBounds& NewBounds);
  virtual TBounds GetBounds();
  virtual void ResetData();
  virtual void UpdateInput(long double T);
  virtual bool IsDynamic();
  virtual void KeyDown(std::uint16_t Key);
  virtual void KeyUp(std::uint16_t Key);
  virtual QString GetDocLine();
  virtual void SimulationStart();
  virtual void SimulationEnd();

  // Not one of the slots: called while a run goes on, after the window's finished picture
  // reached the screen, for elements that record the window. The base does nothing.
  virtual void WindowPainted(const QImage& Picture);

  // Signal Index 1..56 (i1..i54, CW, CH) or 100..150 (100: CH, 101..150: o1..o50); else 0.
  long double GetInputValue(int Index) const;
  // An integer text is an input reference (NoInputValue when it names none); other text is a
  // property value.
  long double GetValue(const QString& Text) const;
  // The visibility condition: CIn's signal within CInMin..CInMax, or no condition.
  bool IsConditionMet() const;
  void SetupCanvas(TCanvas& Canvas);
  void PaintFrame(TCanvas& Canvas);
  // True when FileName names no existing file but a picture of the bitmap libraries; FileName
  // is then reduced to the bare number.
  bool IsLibraryBitmap(QString& FileName) const;

  const QString& Keyword() const { return Keyword_; }
  const TTypeInfo& TypeInfo() const { return *Type_; }
  QString Comment;

  // Property values by index: the six common ones (TCommonProp), then the type's own ones in
  // line-form order.
  int PropertyCount() const { return static_cast<int>(Values.size()); }
  const QString& PropText(int Index) const { return Values[static_cast<std::size_t>(Index)].Text; }
  void SetPropText(int Index, const QString& Text);
  long double PropNumber(int Index) const { return Values[static_cast<std::size_t>(Index)].Number; }
  // The value of a property (number or expression over the signals); 0 when it cannot be evaluated.
  long double Evaluate(int Index) const;
  // The same rounded to the nearest integer, halves to even.
  int EvaluateInt(int Index) const;
  // The value of a property, telling whether it could be evaluated (numbers always can).
  bool TryEvaluate(int Index, long double& Result) const;
  std::int16_t LType() const { return static_cast<std::int16_t>(PropNumber(PropLType)); }

  TElementOwner* Owner() const { return Owner_; }
  VariableTable* Variables() const { return Variables_; }

  bool Primary = false;
  bool Selected = false;
  bool MouseDownOnMe = false;
  TBounds FrameRect;
  TBounds LastBounds;
  int LastX = 0;
  int LastY = 0;

 protected:
  // Normalises R, widens it by 3 pixels (and half the line width above 1), stores and returns it.
  TBounds FinishBounds(TBounds R);
  // True when every position property is a plain integer.
  bool PositionsArePlain() const;
  // Adds the offset to every position property and writes them back as decimal text.
  void MovePositions(int DX, int DY);

 public:
  // How property Index is held, and the row of the property grid that shows it (0: none).
  TPropKind KindOf(int Index) const;
  int GridRowOf(int Index) const;

 private:
  const TPropertyDef& OwnDef(int Index) const;
  // The property of each grid row.
  std::vector<int> GridRows() const;
  QString FieldText(int Index) const;
  void StoreField(int Index, const QString& Field);

  TElementOwner* Owner_;
  VariableTable* Variables_;
  const TTypeInfo* Type_;
  QString Keyword_;
  std::vector<TPropertyValue> Values;
};

// The base of operator controls: dynamic only when a condition input is set.
class TControlGraph : public TGraph {
 public:
  using TGraph::TGraph;
  bool IsDynamic() override;
};

// The element SEPARATOR: a comment line that only structures the element list.
class TSeparator : public TGraph {
 public:
  TSeparator(TElementOwner* Owner, VariableTable* Variables);
  bool IsDynamic() override;
  static const TTypeInfo Type;
};

// The text before the first TAB, removed with the TAB from Text; without a TAB the whole Text,
// which stays (so reading past the last field yields the last field again).
QString NextField(QString& Text);

// Rounds to the nearest integer, halves to the even neighbour, within the 32-bit range; NaN gives 0.
int RoundToInt(long double Value);

// While one lives on this thread, RoundToInt rounds by a single conversion when the rounding mode
// was the default (to nearest) as the scope began; a paint opens one, so that the mode is checked
// once per paint rather than switched twice per value. The mode must not change inside the scope.
class TRoundingScope {
 public:
  TRoundingScope();
  ~TRoundingScope();
  TRoundingScope(const TRoundingScope&) = delete;
  TRoundingScope& operator=(const TRoundingScope&) = delete;

 private:
  bool Saved;
};

// The signal-table entry an output reference addresses: 1..50 give o1..o50, 101..300 give
// e1..e200, any other number below 100 gives o1. 100 and numbers above 300 have no target and
// give 0 (write nothing). Value is rounded to the nearest integer, halves to even.
int OutputReferenceIndex(long double Value);

// The build number of the file being read; SetLineForm skips fields of later builds.
int FileVersion();
void SetFileVersion(int Version);

}  // namespace zol

#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "elements/graph.h"
#include "elements/switches.h"

class QMouseEvent;

// Operator controls that host a window control: edit fields, check box, lists, radio group,
// track bars and up-down. Row 3 is the output number (the common LType value); what the
// operator entered or selected is kept in the line form.
//
// Each element owns a native child control of its window (Owner()->ControlParent()), created
// hidden with the element and deleted with it. The element keeps the control in step with its
// properties in UpdateOutput and copies the control's state into its output. In design mode the
// control does not take the mouse: presses, moves and releases go to the window's own handling,
// so the element is selected, dragged and caught by the band like a drawn one.
namespace zol {

class TControlLink;

// What the nine types share: the control and its placement from x, y (bottom edge), w, h, the
// look from RGBFill, RGBStroke, Font and FontSize, visibility by condition, enabling by
// SimEnabled during a run, the bounds (the control's rectangle widened by 5 pixels) and the move.
class TWindowControlGraph : public TControlGraph {
 public:
  ~TWindowControlGraph() override;

  // The native control; nullptr when the window offers no parent for controls.
  QWidget* Control() const { return Widget.data(); }

  void DrawSelection(TCanvas& Canvas) override;
  // Shifts x and y, then places the control there (UpdateOutput) and repaints.
  void MoveToBounds(const TBounds& NewBounds) override;
  TBounds GetBounds() override;
  // The control takes input during a run only when SimEnabled is 1; afterwards always.
  void SimulationStart() override;
  void SimulationEnd() override;

 protected:
  TWindowControlGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Type, int XProp,
                      int SimEnabledProp);

  // Where the type makes its control; nullptr without a window (the element then has none).
  QWidget* ParentForControl() const { return Owner() ? Owner()->ControlParent() : nullptr; }
  // Makes Control (made on ParentForControl()) the element's control: hidden until the first
  // UpdateOutput, its mouse (and that of every part it makes) watched. Types call it from
  // their constructor.
  void Adopt(QWidget* Control);
  // The connection context of the control's signals: gone before the control goes.
  QObject* Context() const;

  // ---- The common steps of UpdateOutput ----
  // Places the control: width w, height h (or its own height when FixedHeight > 0), left x, top
  // y − that height. False when the geometry has no pixel (the control is then hidden).
  bool PlaceControl(int FixedHeight = 0);
  // Fill and font colours; the font from FontProp and SizeProp (negative: the type has none).
  void ApplyLook(TColorRef FontColor, int FontProp, int SizeProp);
  // RGBStroke as the font colour (0 when it cannot be evaluated).
  TColorRef StrokeColor() const;
  // Shows the control exactly when it could be placed and the condition holds.
  void ApplyVisibility(bool Placed);
  // Writes Value to the output and repaints when the window asks for it.
  void WriteValue(long double Value);

  // Runs an operator action coming from the control in the library's floating-point
  // environment; a failure stays here.
  static void FromControl(const std::function<void()>& Action);

  // True when the control's mouse release also ends the element's press outside design mode.
  virtual bool ReleasesInRunMode() const { return true; }
  // The control (or a part of it) lost the keyboard focus.
  virtual void ControlFocusLost() {}
  // True when RGBFill colours the control's field (edits, lists); false when it colours only
  // the area around its marks (check box, radio group), whose boxes stay the style's own.
  virtual bool FillsField() const { return true; }

  bool Syncing = false;  // the element itself is changing the control: its signals are echoes

 private:
  friend class TControlLink;
  // A mouse event on the control or one of its parts; true when the control must not see it.
  bool ControlMouse(QWidget* Target, QMouseEvent* Event);

  QPointer<QWidget> Widget;            // placed on the window (Qt parent), deleted by the element
  std::unique_ptr<TControlLink> Link;  // event filter and signal context
  int XProp;                           // x; y, w, h follow
  int SimEnabledProp;
  // What the control was last given, so a step that changes nothing touches nothing.
  TColorRef AppliedFill = -1;
  TColorRef AppliedText = -1;
  QString AppliedFontName;
  int AppliedFontSize = -1;
  bool LookApplied = false;
};

class TEditGraph : public TWindowControlGraph, public TTakeOverField {
 public:
  static const TTypeInfo Type;
  static const int ValueTextProp;  // the committed text, "0.0" at first
  TEditGraph(TElementOwner* Owner, VariableTable* Variables);

  // Places the control and, unless a run goes on with the text not yet committed, shows the
  // value text and writes it as a number (0 and a red font when it is none, the limit and a
  // magenta font outside MinValue..MaxValue).
  void UpdateOutput() override;
  QString GetDocLine() override;

  int TakeOverMode() const override;
  // A take-over button: the text in the field becomes the value.
  void TakeOverEnteredText() override { Commit(); }

  // The text in the field becomes the value (commit pending until UpdateOutput wrote it).
  void Commit();
  bool CommitPending = true;

 protected:
  void ControlFocusLost() override;
};

class TSpinEditGraph : public TWindowControlGraph {
 public:
  static const TTypeInfo Type;
  static const int ValueTextProp;  // the formatted value, "0.0" at first
  TSpinEditGraph(TElementOwner* Owner, VariableTable* Variables);

  void SetLineForm(QString& Text) override;
  // Passes increment, format and limits to the field, rewrites its text from its value outside
  // a run, and writes the value.
  void UpdateOutput() override;
  QString GetDocLine() override;

  // Value as the field shows it: Format applied to the value (rounded when the conversion is
  // "d"), blanks trimmed when NoBlanks is 1.
  QString FormatValue(long double Value) const;

 private:
  void ValueChanged();
  bool Rewrite = true;    // UpdateOutput may write the field's text
  bool Updating = false;  // inside UpdateOutput: a value change only renews the value text
};

class TCheckboxGraph : public TWindowControlGraph {
 public:
  static const TTypeInfo Type;
  static const int CheckStateProp;  // 0 or 1
  // RGBFill starts at the window's background colour.
  TCheckboxGraph(TElementOwner* Owner, VariableTable* Variables);
  bool Checked() const { return PropNumber(CheckStateProp) != 0; }
  void SetChecked(bool On) { SetPropText(CheckStateProp, On ? QStringLiteral("1") : QStringLiteral("0")); }

  // Writes OnValue while the box shows its tick, else 0.
  void UpdateOutput() override;
  QString GetDocLine() override;

 protected:
  bool ReleasesInRunMode() const override { return false; }
  bool FillsField() const override { return false; }
};

// COMBOBOX, LISTBOX and RADIOGROUP: an item list from Items, a value list from Values (both split
// at "#", matched by position); the selected item's value is the output.
class TItemListGraph : public TWindowControlGraph {
 public:
  int ItemIndex() const { return static_cast<int>(PropNumber(ItemIndexProp_)); }
  void SetItemIndex(int Index) { SetPropText(ItemIndexProp_, QString::number(Index)); }

  void UpdateOutput() override;
  QString GetDocLine() override;
  // The value written last.
  long double LastValue() const { return LastWritten; }

 protected:
  TItemListGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Type, int XProp, int SimEnabledProp,
                 int ItemIndexProp, int ItemsProp, int ValuesProp, int FontProp);
  // The control's part: its items, its selection, and (radio group) caption and columns.
  virtual void SetControlItems(const QStringList& Items) = 0;
  virtual void SelectInControl(int Index) = 0;
  virtual void ApplyExtras() {}
  // Height the control insists on (a drop-down list), 0 for w x h.
  virtual int OwnHeight() const { return 0; }
  // The operator selected item Index.
  void Selected(int Index);

 private:
  int ItemIndexProp_;
  int ItemsProp;
  int ValuesProp;
  int FontProp;
  // Items and Values split at "#", kept while their texts stay.
  bool Split = false;
  QString SplitItemsText, SplitValuesText;
  QStringList ItemList, ValueList;
  // What the control was given last.
  QString AppliedItems;
  bool ItemsApplied = false;
  int AppliedIndex = -1;
  long double LastWritten = 0;
};

class TComboboxGraph : public TItemListGraph {
 public:
  static const TTypeInfo Type;
  static const int ItemIndexProp;  // 0-based, -1: no selection
  TComboboxGraph(TElementOwner* Owner, VariableTable* Variables);

 protected:
  void SetControlItems(const QStringList& Items) override;
  void SelectInControl(int Index) override;
  int OwnHeight() const override;
};

class TListboxGraph : public TItemListGraph {
 public:
  static const TTypeInfo Type;
  static const int ItemIndexProp;  // 0-based, -1: no selection
  TListboxGraph(TElementOwner* Owner, VariableTable* Variables);

 protected:
  void SetControlItems(const QStringList& Items) override;
  void SelectInControl(int Index) override;
};

class TRadioGroupGraph : public TItemListGraph {
 public:
  static const TTypeInfo Type;
  static const int ItemIndexProp;  // 0-based, -1: no selection
  TRadioGroupGraph(TElementOwner* Owner, VariableTable* Variables);

 protected:
  void SetControlItems(const QStringList& Items) override;
  void SelectInControl(int Index) override;
  void ApplyExtras() override;
  bool FillsField() const override { return false; }
};

class TTrackbarGraph : public TWindowControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PositionProp;  // 0..100, clamped when read
  TTrackbarGraph(TElementOwner* Owner, VariableTable* Variables) : TTrackbarGraph(Owner, Variables, Type, false) {}
  int Position() const { return static_cast<int>(PropNumber(PositionProp)); }
  void SetPosition(int P) { SetPropText(PositionProp, QString::number(P)); }

  // Writes Min + position / 100 × (Max − Min); the vertical bar counts from its bottom end.
  void UpdateOutput() override;
  QString GetDocLine() override;
  long double Value() const;

 protected:
  TTrackbarGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info, bool Vertical);

 private:
  bool Vertical;
};

// Position 0 is the top end; a new vertical bar stands at 100, the bottom.
class TVTrackbarGraph : public TTrackbarGraph {
 public:
  static const TTypeInfo Type;
  TVTrackbarGraph(TElementOwner* Owner, VariableTable* Variables) : TTrackbarGraph(Owner, Variables, Type, true) {}
};

class TUpDownGraph : public TWindowControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PositionProp;  // 16-bit, in steps of Increment
  TUpDownGraph(TElementOwner* Owner, VariableTable* Variables);
  int Position() const { return static_cast<int>(PropNumber(PositionProp)); }
  void SetPosition(int P) { SetPropText(PositionProp, QString::number(P)); }

  // Limits Min ÷ Increment and Max ÷ Increment (1 when that fails); writes Increment × position.
  void UpdateOutput() override;
  QString GetDocLine() override;
};

}  // namespace zol

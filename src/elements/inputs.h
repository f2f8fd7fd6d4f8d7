#pragma once

#include "elements/graph.h"

// Operator controls that host a window control: edit fields, check box, lists, radio group,
// track bars and up-down. Row 3 is the output number (the common LType value); what the
// operator entered or selected is kept in the line form.
namespace zol {

class TEditGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int ValueTextProp;  // the committed text, "0.0" at first
  TEditGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
};

class TSpinEditGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int ValueTextProp;  // the formatted value, "0.0" at first
  TSpinEditGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
};

class TCheckboxGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int CheckStateProp;  // 0 or 1
  // RGBFill starts at the window's background colour.
  TCheckboxGraph(TElementOwner* Owner, VariableTable* Variables);
  bool Checked() const { return PropNumber(CheckStateProp) != 0; }
  void SetChecked(bool On) { SetPropText(CheckStateProp, On ? QStringLiteral("1") : QStringLiteral("0")); }
};

// COMBOBOX, LISTBOX and RADIOGROUP share the item index; their RGBFill starts at the window's
// background colour.
class TComboboxGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int ItemIndexProp;  // 0-based, -1: no selection
  TComboboxGraph(TElementOwner* Owner, VariableTable* Variables);
  int ItemIndex() const { return static_cast<int>(PropNumber(ItemIndexProp)); }
  void SetItemIndex(int Index) { SetPropText(ItemIndexProp, QString::number(Index)); }
};

class TListboxGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int ItemIndexProp;  // 0-based, -1: no selection
  TListboxGraph(TElementOwner* Owner, VariableTable* Variables);
  int ItemIndex() const { return static_cast<int>(PropNumber(ItemIndexProp)); }
  void SetItemIndex(int Index) { SetPropText(ItemIndexProp, QString::number(Index)); }
};

class TRadioGroupGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int ItemIndexProp;  // 0-based, -1: no selection
  TRadioGroupGraph(TElementOwner* Owner, VariableTable* Variables);
  int ItemIndex() const { return static_cast<int>(PropNumber(ItemIndexProp)); }
  void SetItemIndex(int Index) { SetPropText(ItemIndexProp, QString::number(Index)); }
};

class TTrackbarGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PositionProp;  // 0..100, clamped when read
  TTrackbarGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info = Type)
      : TControlGraph(Owner, Variables, Info) {}
  int Position() const { return static_cast<int>(PropNumber(PositionProp)); }
  void SetPosition(int P) { SetPropText(PositionProp, QString::number(P)); }
};

// Position 0 is the top end; a new vertical bar stands at 100, the bottom.
class TVTrackbarGraph : public TTrackbarGraph {
 public:
  static const TTypeInfo Type;
  TVTrackbarGraph(TElementOwner* Owner, VariableTable* Variables) : TTrackbarGraph(Owner, Variables, Type) {}
};

class TUpDownGraph : public TControlGraph {
 public:
  static const TTypeInfo Type;
  static const int PositionProp;  // 16-bit, in steps of Increment
  TUpDownGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {}
  int Position() const { return static_cast<int>(PropNumber(PositionProp)); }
  void SetPosition(int P) { SetPropText(PositionProp, QString::number(P)); }
};

}  // namespace zol

#pragma once

#include <QGuiApplication>
#include <QStringList>

#include "runtime/designhost.h"
#include "runtime/form1.h"
#include "runtime/selection.h"

namespace zol {

// The configuration dialog's side as the window sees it: an element grid over the block's
// elements that runs the row-selection rules, and a record of what the window told it.
class TFakeDesignHost : public TDesignHost {
 public:
  explicit TFakeDesignHost(TForm1& Form) : Block(Form) { Block.ConfigDialog = this; }
  ~TFakeDesignHost() override { Block.ConfigDialog = nullptr; }

  QWidget* DialogWidget() override { return nullptr; }
  int CurrentElementRow() const override { return Row; }
  QString CurrentRowKeyword() const override {
    return Row >= 1 && Row <= static_cast<int>(Block.Elements.size()) ? Block.Elements[Row - 1]->Keyword() : QString();
  }
  void SetSuppressFlag(bool Suppress) override { Suppressed = Suppress; }
  void MoveCurrentRow(int NewRow) override {
    Row = NewRow;
    RowMoves << (Suppressed ? "suppressed " : "") + QString::number(NewRow);
    if (!Suppressed) {
      const Qt::KeyboardModifiers Mods = QGuiApplication::keyboardModifiers();
      ApplyRowSelection(Block.Elements, NewRow, Mods & Qt::ShiftModifier, Mods & Qt::ControlModifier);
    }
    SetPrimaryRow(Block.Elements, NewRow);
  }
  void ShowElementRow(int) override { ++RowsShown; }
  bool LayoutLocked() const override { return Locked; }
  bool HasPendingValidationError() const override { return Pending; }
  QString TitleFieldText() const override { return Title; }
  QString HelpFileFieldText() const override { return HelpField; }
  void SetStatusText(const QString& Text) override { Status = Text; }
  void SetSizeFields(int Width, int Height) override { SizeFields = QSize(Width, Height); }
  void ShowOutputs() override { ++OutputsShown; }
  void ShowConfigDialog() override { Shown << "dialog"; }
  void ShowPalette() override { Shown << "palette"; }
  void ShowIOWindow() override { Shown << "io"; }

  TForm1& Block;
  int Row = 0;
  bool Suppressed = false;
  bool Locked = false;
  bool Pending = false;
  QString Title = QStringLiteral("Fenster");
  QString HelpField;
  QString Status;
  QSize SizeFields;
  QStringList RowMoves;  // each move of the current row, "suppressed n" or "n"
  QStringList Shown;     // windows the popup menu brought up
  int RowsShown = 0;
  int OutputsShown = 0;
};

}  // namespace zol

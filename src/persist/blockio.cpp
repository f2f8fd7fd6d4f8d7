/*
 * Copies a block's window, options and variable values into a TBlockSettings for saving, and
 * applies such settings back. Only a host file restores placement, window state, input values and
 * external values; a .zol file does not.
 */
#include "persist/blockio.h"

#include <QRect>
#include <QWidget>

#include "runtime/form1.h"

namespace zol {

TBlockSettings BlockSettingsOf(const TForm1& Form) {
  TBlockSettings S(Form);
  S.Caption = Form.Window()->windowTitle();
  const QRect Outer = Form.OuterGeometry();
  S.Left = Outer.x();
  S.Top = Outer.y();
  S.Width = Outer.width();
  S.Height = Outer.height();
  S.WindowState = Form.WindowStateCode();
  for (int K = 1; K <= MaxSignals; ++K) S.InputValue[K] = Form.Variables[VariableTable::Input1 + K - 1];
  for (int K = 1; K <= ConstantCount; ++K) S.Constant[K] = Form.Variables[VariableTable::Constant1 + K - 1];
  for (int K = 1; K <= ExternalCount; ++K) S.External[K] = Form.Variables[VariableTable::External1 + K - 1];
  return S;
}

void ApplyBlockSettings(TForm1& Form, const TBlockSettings& S, TSettingsSource Source) {
  const bool Host = Source == TSettingsSource::HostFile;
  if (Host) Form.MoveWindow(S.Left, S.Top);
  Form.Window()->setWindowTitle(S.Caption);
  Form.SetBorderStyle(S.BorderStyle);
  // A .zol setting with a width of 0 or less keeps the current size, while a host file always sets
  // it.
  if (Host || S.Width > 0) Form.SetOuterSize(S.Width, S.Height);
  Form.KeepOnScreen();
  if (Host) Form.SetWindowStateCode(S.WindowState);

  // A style the window refused stays as it was.
  const int Border = Form.BorderStyle;
  // Overwrites every option the form holds with the stored ones, the border style included, which
  // is why that style was saved just before.
  static_cast<TBlockOptions&>(Form) = S;
  Form.BorderStyle = Border;
  Form.SetHelpMenuVisible(Form.HelpMenu);
  for (int K = 1; K <= ConstantCount; ++K) Form.Variables[VariableTable::Constant1 + K - 1] = S.Constant[K];
  if (!Host) return;
  for (int K = 1; K <= S.NumInputs; ++K) Form.Variables[VariableTable::Input1 + K - 1] = S.InputValue[K];
  if (S.SaveExternalIO) {
    for (int K = 1; K <= ExternalCount; ++K) Form.Variables[VariableTable::External1 + K - 1] = S.External[K];
  }
  Form.ApplyStartPlacement();
}

}  // namespace zol

#include "persist/blockio.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "runtime/form1.h"

namespace zol {
namespace {

// Outer size of the window from its client size: the frame the window system adds.
QSize FrameExtra(const QWidget* W) { return W->frameGeometry().size() - W->geometry().size(); }

void SetOuterSize(QWidget* W, int Width, int Height) {
  const QSize Extra = FrameExtra(W);
  const QSize Client(std::max(1, Width - Extra.width()), std::max(1, Height - Extra.height()));
  if (W->minimumSize() == W->maximumSize())
    W->setFixedSize(Client);  // a single border keeps it fixed
  else
    W->resize(Client);
}

}  // namespace

void SetBorderStyle(TForm1& Form, int Style) {
  if (Style < 0 || Style > 2) return;
  QWidget* W = Form.Window();
  const bool Visible = W->isVisible();
  Qt::WindowFlags Flags = W->windowFlags();
  Flags.setFlag(Qt::FramelessWindowHint, Style == 0);
  Flags.setFlag(Qt::WindowMaximizeButtonHint, Style != 1);
  Flags.setFlag(Qt::CustomizeWindowHint, Style == 1);
  if (Style == 1) {
    Flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  }
  W->setWindowFlags(Flags);
  if (Style == 1) {
    W->setFixedSize(W->size());
  } else {
    W->setMinimumSize(0, 0);
    W->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  Form.BorderStyle = Style;
  if (Visible) W->show();  // changing the flags hides a window
}

TBlockSettings BlockSettingsOf(const TForm1& Form) {
  TBlockSettings S;
  const QWidget* W = Form.Window();
  S.Caption = W->windowTitle();
  S.BorderStyle = Form.BorderStyle;
  const QRect Frame = W->frameGeometry();
  S.Left = Frame.x();
  S.Top = Frame.y();
  S.Width = Frame.width();
  S.Height = Frame.height();
  S.WindowState = W->isMinimized() ? 1 : W->isMaximized() ? 2 : 0;
  S.BackColor = Form.BackColor;
  S.WindowExpanded = Form.WindowExpanded;
  S.NumInputs = Form.NumInputs;
  S.NumOutputs = Form.NumOutputs;
  for (int K = 0; K < TBlockSettings::MaxSignals; ++K) {
    S.InNames[K] = Form.InNames[K + 1];
    S.OutNames[K] = Form.OutNames[K + 1];
    S.Factor[K] = Form.Factor[K + 1];
    S.Offset[K] = Form.Offset[K + 1];
    S.MinValue[K] = Form.MinValue[K + 1];
    S.MaxValue[K] = Form.MaxValue[K + 1];
    S.InputValue[K] = Form.Variables[VariableTable::Input1 + K];
  }
  for (int C = 0; C < 3; ++C) {
    S.CounterExpr[C] = Form.CounterExpr[C + 1];
    S.CounterLimit[C] = Form.CounterLimit[C + 1];
  }
  for (int K = 0; K < TBlockSettings::ConstantCount; ++K) {
    S.Constant[K] = Form.Variables[VariableTable::Constant1 + K];
    S.ConstComment[K] = Form.ConstComment[K + 1];
  }
  for (int K = 0; K < TBlockSettings::ExternalCount; ++K) S.External[K] = Form.Variables[VariableTable::External1 + K];
  S.RefreshEvery = Form.RefreshEvery;
  S.StaticContent = Form.StaticContent;
  S.HelpMenu = Form.HelpMenu;
  S.HelpFile = Form.HelpFile;
  S.CenterWindow = Form.CenterWindow;
  S.AlwaysMaximized = Form.AlwaysMaximized;
  S.VisibleByInput = Form.VisibleByInput;
  S.VisibleInput = Form.VisibleInput;
  S.ActivateByInput = Form.ActivateByInput;
  S.ActivateInput = Form.ActivateInput;
  S.RefreshByInput = Form.RefreshByInput;
  S.RefreshInput = Form.RefreshInput;
  S.ActiveSignal = Form.ActiveSignal;
  S.ActiveSignalOutput = Form.ActiveSignalOutput;
  S.VisibleBeforeRun = Form.VisibleBeforeRun;
  S.VisibleAfterRun = Form.VisibleAfterRun;
  S.KeyActivate = Form.KeyActivate;
  S.AlwaysOnTop = Form.AlwaysOnTop;
  S.UseWindowManager = Form.UseWindowManager;
  S.PixelFormat = Form.PixelFormat;
  S.SaveExternalIO = Form.SaveExternalIO;
  return S;
}

void ApplyBlockSettings(TForm1& Form, const TBlockSettings& S, TSettingsSource Source) {
  QWidget* W = Form.Window();
  const bool Host = Source == TSettingsSource::HostFile;
  if (Host) W->move(S.Left, S.Top);
  W->setWindowTitle(S.Caption);
  SetBorderStyle(Form, S.BorderStyle);
  if (Host || S.Width > 0) SetOuterSize(W, S.Width, S.Height);
  if (Host) {
    if (S.WindowState == 1)
      W->showMinimized();
    else if (S.WindowState == 2)
      W->showMaximized();
  }
  Form.NumInputs = S.NumInputs;
  Form.NumOutputs = S.NumOutputs;
  for (int K = 0; K < TBlockSettings::MaxSignals; ++K) {
    Form.InNames[K + 1] = S.InNames[K];
    Form.OutNames[K + 1] = S.OutNames[K];
    Form.Factor[K + 1] = S.Factor[K];
    Form.Offset[K + 1] = S.Offset[K];
    Form.MinValue[K + 1] = S.MinValue[K];
    Form.MaxValue[K + 1] = S.MaxValue[K];
  }
  Form.BackColor = S.BackColor;
  for (int C = 0; C < 3; ++C) {
    Form.CounterExpr[C + 1] = S.CounterExpr[C];
    Form.CounterLimit[C + 1] = S.CounterLimit[C];
  }
  Form.RefreshEvery = S.RefreshEvery;
  Form.StaticContent = S.StaticContent;
  Form.HelpMenu = S.HelpMenu;
  Form.SetHelpMenuVisible(Form.HelpMenu);
  Form.HelpFile = S.HelpFile;
  Form.CenterWindow = S.CenterWindow;
  Form.AlwaysMaximized = S.AlwaysMaximized;
  Form.WindowExpanded = S.WindowExpanded;
  for (int K = 0; K < TBlockSettings::ConstantCount; ++K) {
    Form.Variables[VariableTable::Constant1 + K] = S.Constant[K];
    Form.ConstComment[K + 1] = S.ConstComment[K];
  }
  Form.VisibleByInput = S.VisibleByInput;
  Form.VisibleInput = S.VisibleInput;
  Form.ActivateByInput = S.ActivateByInput;
  Form.ActivateInput = S.ActivateInput;
  Form.RefreshByInput = S.RefreshByInput;
  Form.RefreshInput = S.RefreshInput;
  Form.ActiveSignal = S.ActiveSignal;
  Form.ActiveSignalOutput = S.ActiveSignalOutput;
  Form.VisibleBeforeRun = S.VisibleBeforeRun;
  Form.VisibleAfterRun = S.VisibleAfterRun;
  Form.KeyActivate = S.KeyActivate;
  Form.AlwaysOnTop = S.AlwaysOnTop;
  Form.UseWindowManager = S.UseWindowManager;
  Form.PixelFormat = S.PixelFormat;
  Form.SaveExternalIO = S.SaveExternalIO;
  if (!Host) return;
  for (int K = 0; K < S.NumInputs; ++K) Form.Variables[VariableTable::Input1 + K] = S.InputValue[K];
  if (S.SaveExternalIO) {
    for (int K = 0; K < TBlockSettings::ExternalCount; ++K)
      Form.Variables[VariableTable::External1 + K] = S.External[K];
  }
  // Effects the host file applies at once.
  if (S.CenterWindow) {
    if (const QScreen* Screen = W->screen()) {
      const QRect Area = Screen->availableGeometry();
      const QRect Frame = W->frameGeometry();
      W->move(Area.x() + (Area.width() - Frame.width()) / 2, Area.y() + (Area.height() - Frame.height()) / 2);
    }
  }
  if (S.AlwaysMaximized) W->showMaximized();
  if (S.VisibleBeforeRun) {
    if (!W->isVisible()) Form.ShowWindow();
  } else {
    Form.HideWindow();
  }
}

}  // namespace zol

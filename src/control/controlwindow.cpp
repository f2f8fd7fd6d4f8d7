/*
 * A small host window that drives one plug-in block through its exported functions: three editable
 * fields feed the block's first three inputs, three read-only fields show its first three outputs,
 * and a lamp blinks while the timer runs. The constructor writes its own native window id into the
 * host block before InitUserDLL, and the destructor stops the timer before DisposeUserDLL. Each
 * tick parses the fields, runs one SimulateDLL step and shows the outputs. Configure passes the
 * block and the name record to the plug-in's dialog.
 */
#include "control/controlwindow.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <cstddef>

#include "core/format/cnumeric.h"

namespace zol {

TStatusLamp::TStatusLamp(QWidget* Parent) : QWidget(Parent), LampColor(QColor::fromRgb(TControlWindow::DarkGreen)) {}

void TStatusLamp::SetColor(const QColor& Color) {
  // An unchanged color returns early, so no repaint is requested.
  if (Color == LampColor) return;
  LampColor = Color;
  update();
}

void TStatusLamp::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setPen(Qt::black);
  Painter.setBrush(LampColor);
  // The rectangle is shrunk by one pixel at the top and left and two at the bottom and right, so
  // the antialiased outline stays inside the widget.
  Painter.drawEllipse(rect().adjusted(1, 1, -2, -2));
}

bool ParseInputField(const QString& Text, long double& Value) {
  // Only plain decimal numbers with an optional sign and exponent pass, such as " -1.5e3 " or
  // ".5"; names, hex, "inf" and "nan" are rejected before the C-locale parse.
  static const QRegularExpression Number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
  if (!Number.match(Text).hasMatch()) return false;
  const QByteArray Bytes = Text.trimmed().toLatin1();
  long double Parsed = 0.0L;
  // The parse must use every trimmed character; on a shorter length Value is left unchanged.
  if (ParseLongDoubleC(Bytes.constData(), Parsed) != static_cast<std::size_t>(Bytes.size())) return false;
  Value = Parsed;
  return true;
}

namespace {

QGroupBox* MakeGroup(QWidget* Parent, const QString& Title, int X, std::array<QLineEdit*, 3>& Edits, int FirstNumber,
                     bool ReadOnly) {
  auto* Group = new QGroupBox(Title, Parent);  // owned by Parent
  Group->setGeometry(X, 8, 190, 118);
  for (int K = 0; K < 3; ++K) {
    auto* Edit = new QLineEdit(Group);  // owned by the group
    Edit->setGeometry(12, 24 + 30 * K, 166, 22);
    Edit->setObjectName(QStringLiteral("Edit%1").arg(FirstNumber + K));
    Edit->setReadOnly(ReadOnly);
    // Text such as "Edit1" fails ParseInputField, so an unedited field never writes its input
    // slot.
    if (!ReadOnly) Edit->setText(Edit->objectName());  // an untouched field is not a number
    Edits[static_cast<std::size_t>(K)] = Edit;
  }
  return Group;
}

QPushButton* MakeButton(QWidget* Parent, const QString& Text, int X, int Y, int Width) {
  auto* Button = new QPushButton(Text, Parent);  // owned by Parent
  Button->setGeometry(X, Y, Width, 27);
  return Button;
}

}  // namespace

TControlWindow::TControlWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("ZOL-Steuerprogramm"));
  setFixedSize(ClientWidth, ClientHeight);
  MakeGroup(this, QStringLiteral("Signale zum ZOL-Fenster"), 8, Inputs, 1, false);
  MakeGroup(this, QStringLiteral("Signale vom ZOL-Fenster"), 205, Outputs, 4, true);
  connect(MakeButton(this, QStringLiteral("Konfigurieren"), 8, 140, 100), &QPushButton::clicked, this,
          &TControlWindow::Configure);
  connect(MakeButton(this, QStringLiteral("Start"), 116, 140, 75), &QPushButton::clicked, this, &TControlWindow::Start);
  connect(MakeButton(this, QStringLiteral("Stop"), 199, 140, 75), &QPushButton::clicked, this, &TControlWindow::Stop);
  connect(MakeButton(this, QStringLiteral("Ende"), 320, 170, 75), &QPushButton::clicked, this, &QWidget::close);
  StatusLamp = new TStatusLamp(this);  // owned by this widget
  StatusLamp->setGeometry(290, 141, 24, 24);

  Timer.setInterval(TickMs);
  connect(&Timer, &QTimer::timeout, this, &TControlWindow::Tick);

  // InitUserDLL reads HostWindow to make this window the owner of the library's windows, so it
  // must be stored first.
  ZOLSetHostWindow(Memory.Block, static_cast<ZOLWindowId>(winId()));
  InitUserDLL(Memory.Block);
}

TControlWindow::~TControlWindow() {
  Timer.stop();
  DisposeUserDLL(Memory.Block);
}

void TControlWindow::Configure() { CallParameterDialogDLL(Memory.Block, Memory.Names); }

void TControlWindow::Start() { Timer.start(); }

void TControlWindow::Stop() {
  Timer.stop();
  StatusLamp->SetColor(QColor::fromRgb(DarkGreen));
}

void TControlWindow::Tick() {
  const QColor Dark = QColor::fromRgb(DarkGreen);
  // The lamp switches between the two greens on every tick, so one full blink takes two ticks.
  StatusLamp->SetColor(StatusLamp->Color() == Dark ? QColor::fromRgb(LightGreen) : Dark);
  for (int K = 0; K < 3; ++K) {
    long double Value = 0.0L;
    // A field that fails to parse leaves the value last written to that input slot.
    if (ParseInputField(Inputs[static_cast<std::size_t>(K)]->text(), Value)) ZOLWriteExtended(Memory.Inputs, K, Value);
  }
  // Time is always 0, and InitSimulationDLL2 is never called, which the contract allows.
  SimulateDLL(0.0L, Memory.Block, Memory.Inputs, Memory.Outputs);
  for (int K = 0; K < 3; ++K) {
    const long double Value = ZOLReadExtended(Memory.Outputs, K);
    Outputs[static_cast<std::size_t>(K)]->setText(QString::fromStdString(FormatC("%.15Lg", Value)));
  }
}

}  // namespace zol

#include "support/mvcomps.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextOption>
#include <cmath>
#include <limits>
#include <optional>

#include "core/format/cnumeric.h"
#include "core/format/realformat.h"
#include "core/format/valueformat.h"
#include "platform/dialogs.h"
#include "support/mvstrings.h"

namespace zol {
namespace {

// ---- parsing and formatting ----

bool ParseIntegerText(const QString& Text, int& Value) {
  static const QRegularExpression Pattern(QStringLiteral("^[+-]?[0-9]+$"));
  const QString T = Text.trimmed();
  if (!Pattern.match(T).hasMatch()) return false;
  bool Ok = false;
  const qlonglong V = T.toLongLong(&Ok);
  if (!Ok || V < std::numeric_limits<int>::min() || V > std::numeric_limits<int>::max()) return false;
  Value = static_cast<int>(V);
  return true;
}

// Plain decimal numbers with an optional exponent; no hexadecimal, infinity or NaN.
bool ParseRealText(const QString& Text, long double& Value) {
  static const QRegularExpression Pattern(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  const QString T = Text.trimmed();
  if (!Pattern.match(T).hasMatch()) return false;
  const QByteArray Bytes = T.toLatin1();
  long double V = 0;
  if (ParseLongDoubleC(Bytes.constData(), V) != static_cast<std::size_t>(Bytes.size()) || !std::isfinite(V)) {
    return false;
  }
  Value = V;
  return true;
}

bool HasRange(long double Min, long double Max) { return !(Min == 0 && Max == 0); }

TCheckResult Classify(bool Parsed, long double V, long double Min, long double Max, bool ZeroAllowed) {
  if (!Parsed) return CheckNotANumber;
  if (HasRange(Min, Max)) {
    if (V < Min) return CheckTooSmall;  // wins over "too large" when Min > Max
    if (V > Max) return CheckTooLarge;
  }
  if (!ZeroAllowed && V == 0) return CheckZero;
  return CheckPassed;
}

bool ParseNumberText(const QString& Text, int& Value) { return ParseIntegerText(Text, Value); }
bool ParseNumberText(const QString& Text, long double& Value) { return ParseRealText(Text, Value); }

QString RangeText(int V) { return QString::number(V); }
QString RangeText(long double V) { return FormatReal(V); }

// What GetValue takes from a text: a number of the control's kind within its range (the zero
// rule is the check's alone).
template <typename T>
std::optional<T> ValidValue(const QString& Text, T Min, T Max) {
  T V = 0;
  const bool Parsed = ParseNumberText(Text, V);
  if (Classify(Parsed, V, Min, Max, /*ZeroAllowed=*/true) != CheckPassed) return std::nullopt;
  return V;
}

// Value := V, signalling ValueChanged only when it changes.
template <typename TControl, typename T>
void StoreNumber(TControl& Control, T& Value, T V) {
  if (V == Value) return;
  Value = V;
  emit Control.ValueChanged();
}

// The conversion letter of a printf-style format, or 0 when it has none.
char ConversionOf(const QString& Format) {
  for (qsizetype I = 0; I < Format.size(); ++I) {
    if (Format.at(I) != QLatin1Char('%')) continue;
    if (I + 1 < Format.size() && Format.at(I + 1) == QLatin1Char('%')) {
      ++I;
      continue;
    }
    qsizetype J = I + 1;
    while (J < Format.size() && QStringLiteral("-+ #0123456789.").contains(Format.at(J))) ++J;
    return J < Format.size() && Format.at(J).unicode() < 128 ? static_cast<char>(Format.at(J).unicode()) : 0;
  }
  return 0;
}

// V as text with a user's printf-style format (integer conversions get V rounded). Formats
// without a usable conversion, such as the spin edits' initial "L6" and "ET13.6", show the
// plain number instead of the format's letters.
QString FormatValue(const QString& Format, long double V, bool IntegerControl, bool NoBlanks) {
  QString Text;
  const char Kind = ConversionOf(Format);
  std::optional<QString> Formatted;
  if (!IntegerControl && Format.trimmed().compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0) {
    Formatted = FormatReal(V);
  } else if (Kind != 0 && QByteArrayLiteral("diuxX").contains(Kind)) {
    Formatted = FormatSingleValue(Format, static_cast<std::int64_t>(std::llroundl(V)));
  } else if (Kind != 0 && QByteArrayLiteral("eEfgG").contains(Kind)) {
    Formatted = FormatSingleValue(Format, V);
  }
  if (Formatted) {
    Text = *Formatted;
  } else {
    Text = IntegerControl ? QString::number(static_cast<qlonglong>(std::llroundl(V))) : FormatReal(V);
  }
  return NoBlanks ? Text.trimmed() : Text;
}

// ---- messages ----

// With the string container present its text (possibly empty), else the built-in one.
QString Str(int Number, const char* BuiltIn) {
  return StringLibraryLoaded() ? LoadStr(Number) : QString::fromUtf8(BuiltIn);
}

// The handler of message 32521.
void ShowCheckMessage(QWidget* Owner, int Class) {
  static const char* const BuiltIn[] = {"", "Falsches Zahlenformat", "Zahlenwert zu groß", "Zahlenwert zu klein",
                                        "Zahlenwert 0 nicht erlaubt"};
  if (Class < CheckNotANumber || Class > CheckZero) return;
  if (StringLibraryLoaded()) {
    ShowMessage(StrWrongFormat + Class - 1, StrErrorCaption, MB_OK | MB_ICONWARNING, Owner);
  } else {
    MessageBox(QString::fromUtf8(BuiltIn[Class]), QStringLiteral("Fehler"), MB_OK | MB_ICONWARNING, Owner);
  }
}

void ShowRange(QWidget* Owner, const QString& MinText, const QString& MaxText, bool Ranged, bool ZeroAllowed) {
  const QString Title = Str(StrRangeTitle, "Zulässiger Wertebereich");
  const QString LfCr = QStringLiteral("\n\r");
  QString Text = Title + QLatin1Char(':') + LfCr;
  if (Ranged) {
    Text += Str(StrRangeFrom, "von: ") + MinText + LfCr + Str(StrRangeTo, "bis: ") + MaxText;
  } else {
    Text += Str(StrNoRange, "keine Einschränkungen");
  }
  if (!ZeroAllowed) Text += QStringLiteral("\r\n") + Str(StrZeroNote, "(Wert 0 nicht erlaubt)");
  MessageBox(Text, Title, MB_OK | MB_ICONWARNING, Owner);
}

template <typename TControl, typename T>
void ShowRangeOf(const TControl& Control, T Min, T Max) {
  ShowRange(Control.parentWidget(), RangeText(Min), RangeText(Max), HasRange(Min, Max), Control.IsZeroAllowed());
}

// The check of every numeric edit when the focus leaves it: Text parsed as TParsed, then range,
// then the zero rule. A failure is posted to the control as message 32521 (its handler shows the
// text), the control shows its last valid value again and keeps the focus. Accept takes the
// number that passed. Read-only controls always pass.
template <typename TParsed, typename TControl, typename TAccept>
bool CheckNumberText(TControl& Control, const QString& Text, bool ZeroAllowed, TAccept Accept) {
  if (Control.isReadOnly()) return true;
  TParsed V = 0;
  const bool Parsed = ParseNumberText(Text, V);
  const TCheckResult R = Classify(Parsed, V, Control.MinValue(), Control.MaxValue(), ZeroAllowed);
  if (R != CheckPassed) {
    QCoreApplication::postEvent(&Control, new TMsg32521Event(R));
    Control.SetValue(Control.Value());
    Control.setFocus(Qt::OtherFocusReason);
    return false;
  }
  Accept(V);
  return true;
}

// Message 32521 of a control: the warning, owned by the control's parent. False for other events.
bool HandleCheckMessage(QWidget* Control, QEvent* E) {
  if (E->type() != Msg32521) return false;
  ShowCheckMessage(Control->parentWidget(), static_cast<TMsg32521Event*>(E)->LParam);
  return true;
}

// ---- keys ----

// Enter and Escape belong to a dialog when one can take them (its default button, its cancel),
// as they never reach an edit there; elsewhere they are characters like any other.
bool IsDialogKey(const QWidget* W, int Key) {
  const auto* Dialog = qobject_cast<const QDialog*>(W->window());
  if (!Dialog) return false;
  if (Key == Qt::Key_Escape) return true;
  if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return false;
  for (const QPushButton* B : Dialog->findChildren<QPushButton*>()) {
    if (B->isDefault() && B->isVisible() && B->isEnabled()) return true;
  }
  return false;
}

// The character a key press would type, or a null QChar for keys that type nothing (arrows,
// Delete, function keys) and keys a dialog takes.
QChar TypedChar(const QWidget* W, const QKeyEvent* E) {
  switch (E->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return QChar();
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return IsDialogKey(W, E->key()) ? QChar() : QChar(13);
    case Qt::Key_Escape:
      return IsDialogKey(W, E->key()) ? QChar() : QChar(27);
    case Qt::Key_Backspace:
      return QChar(8);
    default:
      return E->text().isEmpty() ? QChar() : E->text().at(0);
  }
}

bool IsIntegerChar(QChar C) { return C == QLatin1Char('+') || C == QLatin1Char('-') || (C >= u'0' && C <= u'9'); }

bool IsRealChar(QChar C) {
  return IsIntegerChar(C) || C == QLatin1Char('.') || C == QLatin1Char('e') || C == QLatin1Char('E');
}

// Swallows a refused key with a beep; returns true when it did.
bool RefuseKey(QKeyEvent* E) {
  Beep();
  E->accept();
  return true;
}

// The plain edits take backspace and their number characters, nothing else.
bool FilterEditKey(const QWidget* W, QKeyEvent* E, bool Real) {
  const QChar C = TypedChar(W, E);
  if (C.isNull() || C == QChar(8)) return false;
  if (Real ? IsRealChar(C) : IsIntegerChar(C)) return false;
  return RefuseKey(E);
}

bool IsRightPress(const QMouseEvent* E) { return E->button() == Qt::RightButton; }

bool IsLeavingForAnotherControl(const QFocusEvent* E) {
  // Switching windows or opening a pop-up is no leaving of the field.
  return E->reason() != Qt::ActiveWindowFocusReason && E->reason() != Qt::PopupFocusReason;
}

}  // namespace

long double RealSpinStep(long double V, long double S, bool Up) {
  if (S == 0 || !std::isfinite(V) || !std::isfinite(S)) return V;
  if (V < 0) return -RealSpinStep(-V, S, !Up);
  if (Up) return (std::trunc((V + 1e-10L) / S) + 1) * S;
  const long double Q = V / S;
  const long double F = Q - std::trunc(Q) > 1e-10L ? 1 : 0;
  return (std::trunc(Q) - 1 + F) * S;
}

// ===== TIntegerEdit =====

TIntegerEdit::TIntegerEdit(QWidget* Parent) : QLineEdit(QStringLiteral("0"), Parent) {
  setContextMenuPolicy(Qt::PreventContextMenu);
}

int TIntegerEdit::GetValue() {
  if (const auto V = ValidValue(text(), FMinValue, FMaxValue)) StoreValue(*V);
  return FValue;
}

void TIntegerEdit::SetValue(int V) {
  setText(FormatValue(FFormat, V, true, FNoBlanks));
  StoreValue(V);
}

void TIntegerEdit::StoreValue(int V) { StoreNumber(*this, FValue, V); }

bool TIntegerEdit::Check() {
  // Checked as a real: a fraction passes, and GetValue keeps the last valid integer.
  return CheckNumberText<long double>(*this, text(), FIsZeroAllowed, [this](long double) { GetValue(); });
}

bool TIntegerEdit::event(QEvent* E) { return HandleCheckMessage(this, E) || QLineEdit::event(E); }

void TIntegerEdit::keyPressEvent(QKeyEvent* E) {
  if (!FilterEditKey(this, E, false)) QLineEdit::keyPressEvent(E);
}

void TIntegerEdit::focusOutEvent(QFocusEvent* E) {
  QLineEdit::focusOutEvent(E);
  if (IsLeavingForAnotherControl(E)) Check();
}

void TIntegerEdit::mousePressEvent(QMouseEvent* E) {
  if (!IsRightPress(E)) return QLineEdit::mousePressEvent(E);
  ShowRangeOf(*this, FMinValue, FMaxValue);
}

// ===== TRealEdit =====

TRealEdit::TRealEdit(QWidget* Parent) : QLineEdit(QStringLiteral("0.00"), Parent) {
  // Its pop-up menu is empty and never opens by itself.
  setContextMenuPolicy(Qt::PreventContextMenu);
}

long double TRealEdit::GetValue() {
  if (const auto V = ValidValue(text(), FMinValue, FMaxValue)) StoreValue(*V);
  return FValue;
}

void TRealEdit::SetValue(long double V) {
  setText(FormatValue(FFormat, V, false, FNoBlanks));
  StoreValue(V);
}

void TRealEdit::StoreValue(long double V) { StoreNumber(*this, FValue, V); }

bool TRealEdit::Check() {
  return CheckNumberText<long double>(*this, text(), FIsZeroAllowed, [this](long double V) { StoreValue(V); });
}

bool TRealEdit::event(QEvent* E) { return HandleCheckMessage(this, E) || QLineEdit::event(E); }

void TRealEdit::keyPressEvent(QKeyEvent* E) {
  if (!FilterEditKey(this, E, true)) QLineEdit::keyPressEvent(E);
}

void TRealEdit::focusOutEvent(QFocusEvent* E) {
  QLineEdit::focusOutEvent(E);
  if (IsLeavingForAnotherControl(E)) Check();
}

void TRealEdit::mousePressEvent(QMouseEvent* E) {
  if (!IsRightPress(E)) return QLineEdit::mousePressEvent(E);
  ShowRangeOf(*this, FMinValue, FMaxValue);
}

// ===== TIntegerSpinEdit =====

TIntegerSpinEdit::TIntegerSpinEdit(QWidget* Parent) : QAbstractSpinBox(Parent), FFormat(QStringLiteral("L6")) {
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Right clicks on the text reach the inner line edit; they show the range box here.
  lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
  lineEdit()->installEventFilter(this);
  SetText(QStringLiteral("0"));
}

QString TIntegerSpinEdit::Text() const { return lineEdit()->text(); }

void TIntegerSpinEdit::SetText(const QString& T) { lineEdit()->setText(T); }

int TIntegerSpinEdit::GetValue() {
  if (const auto V = ValidValue(Text(), FMinValue, FMaxValue)) StoreValue(*V);
  return FValue;
}

void TIntegerSpinEdit::SetValue(int V) {
  SetText(FormatValue(FFormat, V, true, FNoBlanks));
  StoreValue(V);
}

void TIntegerSpinEdit::StoreValue(int V) { StoreNumber(*this, FValue, V); }

bool TIntegerSpinEdit::Check() {
  // Integer spin edits allow 0 whatever IsZeroAllowed says.
  return CheckNumberText<int>(*this, Text(), true, [this](int V) { StoreValue(V); });
}

void TIntegerSpinEdit::stepBy(int Steps) {
  if (Steps > 0) StepUp();
  if (Steps < 0) StepDown();
}

QAbstractSpinBox::StepEnabled TIntegerSpinEdit::stepEnabled() const {
  // Always enabled: a read-only control answers a click with a beep.
  return StepUpEnabled | StepDownEnabled;
}

void TIntegerSpinEdit::StepUp() {
  if (isReadOnly()) return Beep();
  long long V = static_cast<long long>(GetValue()) + FIncrement;
  if (HasRange(FMinValue, FMaxValue)) V = std::clamp<long long>(V, FMinValue, FMaxValue);
  SetValue(
      static_cast<int>(std::clamp<long long>(V, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
  emit UpClick();
  emit SpinClick();
}

void TIntegerSpinEdit::StepDown() {
  if (isReadOnly()) return Beep();
  long long V = static_cast<long long>(GetValue()) - FIncrement;
  if (HasRange(FMinValue, FMaxValue)) V = std::clamp<long long>(V, FMinValue, FMaxValue);
  SetValue(
      static_cast<int>(std::clamp<long long>(V, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
  emit DownClick();
  emit SpinClick();
}

bool TIntegerSpinEdit::AcceptsPrintable(QChar C) const { return IsIntegerChar(C); }

void TIntegerSpinEdit::ShowRangeBox() { ShowRangeOf(*this, FMinValue, FMaxValue); }

bool TIntegerSpinEdit::event(QEvent* E) { return HandleCheckMessage(this, E) || QAbstractSpinBox::event(E); }

bool TIntegerSpinEdit::eventFilter(QObject* Watched, QEvent* E) {
  if (Watched == lineEdit() && E->type() == QEvent::MouseButtonPress && IsRightPress(static_cast<QMouseEvent*>(E))) {
    ShowRangeBox();
    return true;
  }
  return QAbstractSpinBox::eventFilter(Watched, E);
}

void TIntegerSpinEdit::keyPressEvent(QKeyEvent* E) {
  const QChar C = TypedChar(this, E);
  bool Refused = false;
  if (!C.isNull()) {
    if (C.unicode() < 32) {
      Refused = C == QChar(13) || (C == QChar(8) && !FEditorEnabled);
    } else {
      Refused = !FEditorEnabled || !AcceptsPrintable(C);
    }
  }
  if (Refused) return static_cast<void>(RefuseKey(E));
  QAbstractSpinBox::keyPressEvent(E);
}

void TIntegerSpinEdit::focusOutEvent(QFocusEvent* E) {
  QAbstractSpinBox::focusOutEvent(E);
  if (IsLeavingForAnotherControl(E)) Check();
}

void TIntegerSpinEdit::mousePressEvent(QMouseEvent* E) {
  if (!IsRightPress(E)) return QAbstractSpinBox::mousePressEvent(E);
  ShowRangeBox();
}

// ===== TRealSpinEdit =====

TRealSpinEdit::TRealSpinEdit(QWidget* Parent) : TIntegerSpinEdit(Parent) {
  FFormat = QStringLiteral("ET13.6");
  SetText(QStringLiteral("0.00"));
}

long double TRealSpinEdit::GetValue() {
  if (const auto V = ValidValue(Text(), FMinValue, FMaxValue)) StoreValue(*V);
  return FValue;
}

void TRealSpinEdit::SetValue(long double V) {
  if (HasRange(FMinValue, FMaxValue) && (V < FMinValue || V > FMaxValue)) return;
  SetText(FormatValue(FFormat, V, false, FNoBlanks));
  StoreValue(V);
}

void TRealSpinEdit::StoreValue(long double V) { StoreNumber(*this, FValue, V); }

bool TRealSpinEdit::Check() {
  return CheckNumberText<long double>(*this, Text(), FIsZeroAllowed, [this](long double V) { StoreValue(V); });
}

void TRealSpinEdit::StepUp() {
  if (isReadOnly()) return Beep();
  if (!Check()) return;
  SetValue(RealSpinStep(FValue, FIncrement, true));
  emit UpClick();
  emit SpinClick();
}

void TRealSpinEdit::StepDown() {
  if (isReadOnly()) return Beep();
  if (!Check()) return;
  SetValue(RealSpinStep(FValue, FIncrement, false));
  emit DownClick();
  emit SpinClick();
}

bool TRealSpinEdit::AcceptsPrintable(QChar C) const { return IsRealChar(C); }

void TRealSpinEdit::ShowRangeBox() { ShowRangeOf(*this, FMinValue, FMaxValue); }

// ===== TColorListbox =====

namespace {

constexpr int ColorRole = Qt::UserRole + 1;

class TColorLineDelegate : public QStyledItemDelegate {
 public:
  explicit TColorLineDelegate(TColorListbox* Box) : QStyledItemDelegate(Box), Box(Box) {}

  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), Box->ItemHeight()};
  }

  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const QColor Line = ColorRefToQColor(Index.data(ColorRole).toInt());
    const bool Selected = Option.state & QStyle::State_Selected;
    P->save();
    P->fillRect(Option.rect, Selected ? Line : Option.palette.color(QPalette::Base));
    P->setPen(Selected ? Option.palette.color(QPalette::HighlightedText) : Line);
    P->setFont(Option.font);
    QTextOption Text(Qt::AlignLeft | Qt::AlignVCenter);
    Text.setWrapMode(QTextOption::NoWrap);
    const int Tab = Box->TabWidth() > 0 ? Box->TabWidth() : 8 * Option.fontMetrics.averageCharWidth();
    Text.setTabStopDistance(Tab);
    P->drawText(QRectF(Option.rect.adjusted(2, 0, 0, 0)), Index.data(Qt::DisplayRole).toString(), Text);
    P->restore();
  }

 private:
  TColorListbox* Box;  // owner of the delegate
};

}  // namespace

TColorListbox::TColorListbox(QWidget* Parent) : QListWidget(Parent) {
  setUniformItemSizes(true);
  setItemDelegate(new TColorLineDelegate(this));
}

int TColorListbox::AddLine(const QString& Text, TColorRef Color) {
  auto* Item = new QListWidgetItem(Text, this);
  Item->setData(ColorRole, static_cast<int>(Color));
  return row(Item);
}

TColorRef TColorListbox::LineColor(int Index) const {
  const QListWidgetItem* Item = item(Index);
  return Item ? static_cast<TColorRef>(Item->data(ColorRole).toInt()) : 0;
}

void TColorListbox::SetLineColor(int Index, TColorRef Color) {
  if (QListWidgetItem* Item = item(Index)) Item->setData(ColorRole, static_cast<int>(Color));
}

void TColorListbox::SetItemHeight(int Pixels) {
  if (Pixels == FItemHeight || Pixels < 1) return;
  FItemHeight = Pixels;
  doItemsLayout();
}

void TColorListbox::SetTabWidth(int Pixels) {
  if (Pixels == FTabWidth || Pixels < 0) return;
  FTabWidth = Pixels;
  viewport()->update();
}

}  // namespace zol

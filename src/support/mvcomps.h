#pragma once

#include <QAbstractSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>

#include "platform/colors.h"

// Edit controls for numbers: they take only number characters (refused keys beep), check the
// value against an optional range when the focus leaves them, fall back to the last valid value
// and explain their range on a right click.
namespace zol {

// The private message 32521 (0x7F09) a numeric edit posts to itself when its check fails.
inline constexpr QEvent::Type Msg32521 = static_cast<QEvent::Type>(32521);

// Why a check failed; the LParam of message 32521.
enum TCheckResult : int {
  CheckPassed = 0,
  CheckNotANumber = 1,
  CheckTooLarge = 2,
  CheckTooSmall = 3,
  CheckZero = 4,
};

class TMsg32521Event : public QEvent {
 public:
  explicit TMsg32521Event(int LParam) : QEvent(Msg32521), LParam(LParam) {}
  const int LParam;  // a TCheckResult other than CheckPassed
};

// An integer field. Format default "%3d"; a fraction passes the check but GetValue keeps the
// last valid integer.
class TIntegerEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TIntegerEdit(QWidget* Parent = nullptr);

  // Parses the text; a valid, in-range integer becomes Value. Returns Value.
  int GetValue();
  // Value := V, text := V formatted with Format (blanks trimmed when NoBlanks).
  void SetValue(int V);
  int Value() const { return FValue; }

  int MinValue() const { return FMinValue; }
  int MaxValue() const { return FMaxValue; }
  void SetMinValue(int V) { FMinValue = V; }  // both 0: no range
  void SetMaxValue(int V) { FMaxValue = V; }
  bool IsZeroAllowed() const { return FIsZeroAllowed; }
  void SetIsZeroAllowed(bool On) { FIsZeroAllowed = On; }
  QString Format() const { return FFormat; }
  void SetFormat(const QString& F) { FFormat = F; }
  bool NoBlanks() const { return FNoBlanks; }
  void SetNoBlanks(bool On) { FNoBlanks = On; }

  // The check run when the focus leaves: on failure posts Msg32521, restores the text of the
  // last valid value, takes the focus back and returns false. Read-only fields always pass.
  bool Check();

 signals:
  void ValueChanged();

 protected:
  bool event(QEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;
  void focusOutEvent(QFocusEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;

 private:
  void StoreValue(int V);

  int FValue = 0;
  int FMinValue = 0;
  int FMaxValue = 0;
  bool FIsZeroAllowed = true;
  QString FFormat = QStringLiteral("%3d");
  bool FNoBlanks = true;
};

// A real-number field ("." as decimal separator). Format default "%16.10g"; "DEFAULT" (any case)
// shows values with FormatReal.
class TRealEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TRealEdit(QWidget* Parent = nullptr);

  long double GetValue();
  void SetValue(long double V);
  long double Value() const { return FValue; }

  long double MinValue() const { return FMinValue; }
  long double MaxValue() const { return FMaxValue; }
  void SetMinValue(long double V) { FMinValue = V; }  // both 0: no range
  void SetMaxValue(long double V) { FMaxValue = V; }
  bool IsZeroAllowed() const { return FIsZeroAllowed; }
  void SetIsZeroAllowed(bool On) { FIsZeroAllowed = On; }
  QString Format() const { return FFormat; }
  void SetFormat(const QString& F) { FFormat = F; }
  bool NoBlanks() const { return FNoBlanks; }
  void SetNoBlanks(bool On) { FNoBlanks = On; }

  bool Check();

 signals:
  void ValueChanged();

 protected:
  bool event(QEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;
  void focusOutEvent(QFocusEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;

 private:
  void StoreValue(long double V);

  long double FValue = 0;
  long double FMinValue = 0;
  long double FMaxValue = 0;
  bool FIsZeroAllowed = true;
  QString FFormat = QStringLiteral("%16.10g");
  bool FNoBlanks = true;
};

// An integer spin edit: an edit with up and down arrows (also the arrow keys and the wheel)
// stepping by Increment. Format default "L6", which is no printf format, so values show in
// plain decimal until a format is set.
class TIntegerSpinEdit : public QAbstractSpinBox {
  Q_OBJECT
 public:
  explicit TIntegerSpinEdit(QWidget* Parent = nullptr);

  int GetValue();
  void SetValue(int V);
  int Value() const { return FValue; }

  int MinValue() const { return FMinValue; }
  int MaxValue() const { return FMaxValue; }
  void SetMinValue(int V) { FMinValue = V; }  // both 0: no range
  void SetMaxValue(int V) { FMaxValue = V; }
  int Increment() const { return FIncrement; }
  void SetIncrement(int V) { FIncrement = V; }  // default 1
  // Kept for the common interface; integer spin edits allow 0 whatever it says.
  bool IsZeroAllowed() const { return FIsZeroAllowed; }
  void SetIsZeroAllowed(bool On) { FIsZeroAllowed = On; }
  QString Format() const { return FFormat; }
  void SetFormat(const QString& F) { FFormat = F; }
  bool NoBlanks() const { return FNoBlanks; }
  void SetNoBlanks(bool On) { FNoBlanks = On; }
  // When false the text cannot be typed (backspace and printable keys beep), only spun.
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool On) { FEditorEnabled = On; }

  QString Text() const;
  void SetText(const QString& T);

  virtual bool Check();

  // Qt's stepping (arrows, keys, wheel) lands here: positive steps go up.
  void stepBy(int Steps) override;

 signals:
  void UpClick();
  void DownClick();
  void SpinClick();  // after every step, following UpClick or DownClick
  void ValueChanged();

 protected:
  virtual void StepUp();
  virtual void StepDown();
  virtual bool AcceptsPrintable(QChar C) const;
  virtual void ShowRangeBox();

  StepEnabled stepEnabled() const override;
  bool event(QEvent* E) override;
  bool eventFilter(QObject* Watched, QEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;
  void focusOutEvent(QFocusEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;

  bool FIsZeroAllowed = true;
  QString FFormat;
  bool FNoBlanks = true;

 private:
  void StoreValue(int V);

  int FValue = 0;
  int FMinValue = 0;
  int FMaxValue = 0;
  int FIncrement = 1;
  bool FEditorEnabled = true;
};

// A real-number spin edit. Its arrows go to the next multiple of Increment (default 0.1) above or
// below the value. Format default "ET13.6", which is no printf format, so values show with
// FormatReal until a format is set.
class TRealSpinEdit : public TIntegerSpinEdit {
  Q_OBJECT
 public:
  explicit TRealSpinEdit(QWidget* Parent = nullptr);

  long double GetValue();
  // Ignored when a range is set and V lies outside it.
  void SetValue(long double V);
  long double Value() const { return FValue; }

  long double MinValue() const { return FMinValue; }
  long double MaxValue() const { return FMaxValue; }
  void SetMinValue(long double V) { FMinValue = V; }  // both 0: no range
  void SetMaxValue(long double V) { FMaxValue = V; }
  long double Increment() const { return FIncrement; }
  void SetIncrement(long double V) { FIncrement = V; }

  bool Check() override;

 protected:
  void StepUp() override;
  void StepDown() override;
  bool AcceptsPrintable(QChar C) const override;
  void ShowRangeBox() override;

 private:
  void StoreValue(long double V);

  long double FValue = 0;
  long double FMinValue = 0;
  long double FMaxValue = 0;
  long double FIncrement = 0.1L;
};

// The next multiple of Increment above (Up) or below V; mirrored for V < 0. Increment 0 leaves V.
long double RealSpinStep(long double V, long double Increment, bool Up);

// A list box whose lines are drawn in their own colours: text in the line's colour, or, when
// selected, the whole line filled with it.
class TColorListbox : public QListWidget {
  Q_OBJECT
 public:
  explicit TColorListbox(QWidget* Parent = nullptr);

  // Appends a line; returns its index.
  int AddLine(const QString& Text, TColorRef Color);
  TColorRef LineColor(int Index) const;
  void SetLineColor(int Index, TColorRef Color);

  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Pixels);  // fixed height of every line, default 16
  // Distance between tab stops in pixels; 0 (default) means eight average character widths.
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int Pixels);

 private:
  int FItemHeight = 16;
  int FTabWidth = 0;
};

}  // namespace zol

#include "elements/inputs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "core/format/realformat.h"
#include "core/format/valueformat.h"
#include "elements/drawing.h"
#include "platform/fpenv.h"
#include "support/mvcomps.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;
constexpr int None = GridRowNone;

// The output number sits in row 3 (the common LType value, o1 to start with); the line form
// repeats it after the type's first fields. Run-time state that the line form carries has no
// grid row.
constexpr TPropertyDef Output{"Output", K::I, "1", nullptr, 0, PropNone, B::None, None, PropLType};

constexpr TPropertyDef EditProps[] = {
    {"Value", K::T, "0.0", nullptr, 0, PropNone, B::None, None},
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},  // bottom edge
    {"w", K::IE, "60"},
    {"h", K::IE, "21"},
    Output,
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font},
    {"FontSize", K::I, "8", nullptr, 348},
    {"MinValue", K::F, "0", nullptr, 357},  // both limits 0: no limit
    {"MaxValue", K::F, "0", nullptr, 357},
    {"UpdateMode", K::I, "0", nullptr, 357},  // 0 every change, 1 Enter or focus lost, 100..199 by a BUTTON
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

// The line form has Format before the limits, the grid after them.
constexpr TPropertyDef SpinEditProps[] = {
    {"Value", K::T, "0.0", nullptr, 0, PropNone, B::None, None},
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "40", nullptr, 0, Y, B::None, 8},
    {"w", K::IE, "60", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "27", nullptr, 0, PropNone, B::None, 10},
    Output,
    {"Increment", K::F, "0.1", nullptr, 0, PropNone, B::None, 11},
    {"Format", K::T, "%7.3f", nullptr, 0, PropNone, B::None, 14},
    {"MinValue", K::F, "0", nullptr, 0, PropNone, B::None, 12},
    {"MaxValue", K::F, "1E30", nullptr, 0, PropNone, B::None, 13},
    {"NoBlanks (0/1)", K::I, "1", nullptr, 0, PropNone, B::None, 15},
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font, 16},
    {"FontSize", K::I, "10", nullptr, 348, PropNone, B::None, 17},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 18},
};

// The line form starts with the caption, the grid with the geometry.
constexpr TPropertyDef CheckboxProps[] = {
    {"Caption", K::T, "Caption", nullptr, 0, PropNone, B::None, 12},
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "40", nullptr, 0, Y, B::None, 8},
    {"w", K::IE, "80", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "21", nullptr, 0, PropNone, B::None, 10},
    {"OnValue", K::E, "5.0", nullptr, 0, PropNone, B::None, 11},
    Output,
    {"Checked", K::I, "0", nullptr, 0, PropNone, B::None, None, -1, 0, 1},
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font, 13},
    {"FontSize", K::I, "8", nullptr, 348, PropNone, B::None, 14},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 15},
};

// COMBOBOX; LISTBOX differs only in its geometry. Items and Values are "#"-separated lists
// matched by position.
constexpr TPropertyDef ComboboxProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "21"},
    {"Items", K::T, "Item1#Item2#Item3"},
    {"Values", K::T, "0.0#5.0#10.0"},
    Output,
    {"ItemIndex", K::I, "0", nullptr, 0, PropNone, B::None, None},
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font},
    {"FontSize", K::I, "8", nullptr, 348},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

constexpr TPropertyDef ListboxProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "120", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "60"},
    {"Items", K::T, "Item1#Item2#Item3"},
    {"Values", K::T, "0.0#5.0#10.0"},
    Output,
    {"ItemIndex", K::I, "0", nullptr, 0, PropNone, B::None, None},
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font},
    {"FontSize", K::I, "8", nullptr, 348},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

constexpr TPropertyDef RadioGroupProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "120", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "60"},
    {"Items", K::T, "Item1#Item2#Item3"},
    {"Values", K::T, "0.0#5.0#10.0"},
    Output,
    {"ItemIndex", K::I, "0", nullptr, 0, PropNone, B::None, None},
    {"Caption", K::T, "Caption"},
    {"Columns", K::I, "1"},
    {"Font", K::T, "MS Sans Serif", nullptr, 348, PropNone, B::Font},
    {"FontSize", K::I, "8", nullptr, 348},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

// The control's range is 0..100; the value is Min + position / 100 * (Max - Min).
constexpr TPropertyDef TrackbarProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "50", nullptr, 0, Y},
    {"w", K::IE, "100"},
    {"h", K::IE, "30"},
    {"Min", K::E, "0"},
    {"Max", K::E, "1"},
    Output,
    {"Position", K::I, "0", nullptr, 0, PropNone, B::None, None, -1, 0, 100},
    {"TickMode (0-2)", K::I, "0", nullptr, 379},  // 0 below or right, 1 above or left, 2 both
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

constexpr TPropertyDef VTrackbarProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "120", nullptr, 0, Y},
    {"w", K::IE, "40"},
    {"h", K::IE, "100"},
    {"Min", K::E, "0"},
    {"Max", K::E, "1"},
    Output,
    {"Position", K::I, "100", nullptr, 0, PropNone, B::None, None, -1, 0, 100},
    {"TickMode (0-2)", K::I, "0", nullptr, 379},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

// The value is Increment * position.
constexpr TPropertyDef UpDownProps[] = {
    {"x", K::IE, "50", nullptr, 0, X},
    {"y", K::IE, "60", nullptr, 0, Y},
    {"w", K::IE, "20"},
    {"h", K::IE, "40"},
    {"Min", K::E, "-1"},
    {"Max", K::E, "1"},
    Output,
    {"Position", K::I, "0", nullptr, 0, PropNone, B::None, None, -1, SHRT_MIN, SHRT_MAX},
    {"Increment", K::E, "0.1"},
    {"Orientation (0/1)", K::I, "0"},  // 1 horizontal, anything else vertical
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

// Controls that look like part of the window take its background colour.
void FillWithBackground(TGraph& Element) {
  if (Element.Owner()) Element.SetPropText(PropRGBFill, QString::number(Element.Owner()->WindowBackColor()));
}

constexpr int MaxExtent = 32767;              // widest and highest control
constexpr int FarAway = MaxExtent * 4;        // a control placed beyond this lies off every window
constexpr int MaxListItems = 10000;           // lines a list or drop-down list shows at most
constexpr int MaxRadioItems = 256;            // buttons a radio group makes at most
constexpr int MaxFontSize = 400;              // points; more only costs time
constexpr TColorRef NotANumberColor = 255;    // red: the field holds no number
constexpr TColorRef LimitedColor = 16711935;  // magenta: a limit was written instead
constexpr int FirstRepeatMs = 400;            // a held up-down arrow starts repeating
constexpr int RepeatMs = 60;                  // and repeats at this pace
constexpr int WheelNotch = 120;               // wheel angle of one step

}  // namespace

const TTypeInfo TEditGraph::Type{.Keyword = "EDIT", .Own = EditProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TSpinEditGraph::Type{
    .Keyword = "SPINEDIT", .Own = SpinEditProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TCheckboxGraph::Type{
    .Keyword = "CHECKBOX", .Own = CheckboxProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TComboboxGraph::Type{
    .Keyword = "COMBOBOX", .Own = ComboboxProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TListboxGraph::Type{
    .Keyword = "LISTBOX", .Own = ListboxProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TRadioGroupGraph::Type{
    .Keyword = "RADIOGROUP", .Own = RadioGroupProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TTrackbarGraph::Type{
    .Keyword = "TRACKBAR", .Own = TrackbarProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TVTrackbarGraph::Type{
    .Keyword = "VTRACKBAR", .Own = VTrackbarProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TUpDownGraph::Type{
    .Keyword = "UPDOWN", .Own = UpDownProps, .CommonLabels = {nullptr, nullptr, "Output"}};

const int TEditGraph::ValueTextProp = PropIndex(EditProps, "Value");
const int TSpinEditGraph::ValueTextProp = PropIndex(SpinEditProps, "Value");
const int TCheckboxGraph::CheckStateProp = PropIndex(CheckboxProps, "Checked");
const int TComboboxGraph::ItemIndexProp = PropIndex(ComboboxProps, "ItemIndex");
const int TListboxGraph::ItemIndexProp = PropIndex(ListboxProps, "ItemIndex");
const int TRadioGroupGraph::ItemIndexProp = PropIndex(RadioGroupProps, "ItemIndex");
const int TTrackbarGraph::PositionProp = PropIndex(TrackbarProps, "Position");
const int TUpDownGraph::PositionProp = PropIndex(UpDownProps, "Position");
// VTRACKBAR is a TRACKBAR on its side and shares its position row.
static_assert(PropIndex(VTrackbarProps, "Position") == TTrackbarGraph::PositionProp);

namespace {

constexpr int EdValue = PropIndex(EditProps, "Value"), EdX = PropIndex(EditProps, "x"),
              EdFont = PropIndex(EditProps, "Font"), EdFontSize = PropIndex(EditProps, "FontSize"),
              EdMin = PropIndex(EditProps, "MinValue"), EdMax = PropIndex(EditProps, "MaxValue"),
              EdMode = PropIndex(EditProps, "UpdateMode"), EdSimEnabled = PropIndex(EditProps, "SimEnabled (0/1)");
constexpr int SpValue = PropIndex(SpinEditProps, "Value"), SpX = PropIndex(SpinEditProps, "x"),
              SpIncrement = PropIndex(SpinEditProps, "Increment"), SpFormat = PropIndex(SpinEditProps, "Format"),
              SpMin = PropIndex(SpinEditProps, "MinValue"), SpMax = PropIndex(SpinEditProps, "MaxValue"),
              SpNoBlanks = PropIndex(SpinEditProps, "NoBlanks (0/1)"), SpFont = PropIndex(SpinEditProps, "Font"),
              SpFontSize = PropIndex(SpinEditProps, "FontSize"),
              SpSimEnabled = PropIndex(SpinEditProps, "SimEnabled (0/1)");
constexpr int CbCaption = PropIndex(CheckboxProps, "Caption"), CbX = PropIndex(CheckboxProps, "x"),
              CbOnValue = PropIndex(CheckboxProps, "OnValue"), CbFont = PropIndex(CheckboxProps, "Font"),
              CbFontSize = PropIndex(CheckboxProps, "FontSize"),
              CbSimEnabled = PropIndex(CheckboxProps, "SimEnabled (0/1)");
constexpr int CoX = PropIndex(ComboboxProps, "x"), CoItems = PropIndex(ComboboxProps, "Items"),
              CoValues = PropIndex(ComboboxProps, "Values"), CoFont = PropIndex(ComboboxProps, "Font"),
              CoSimEnabled = PropIndex(ComboboxProps, "SimEnabled (0/1)");
constexpr int LiX = PropIndex(ListboxProps, "x"), LiItems = PropIndex(ListboxProps, "Items"),
              LiValues = PropIndex(ListboxProps, "Values"), LiFont = PropIndex(ListboxProps, "Font"),
              LiSimEnabled = PropIndex(ListboxProps, "SimEnabled (0/1)");
constexpr int RaX = PropIndex(RadioGroupProps, "x"), RaItems = PropIndex(RadioGroupProps, "Items"),
              RaValues = PropIndex(RadioGroupProps, "Values"), RaCaption = PropIndex(RadioGroupProps, "Caption"),
              RaColumns = PropIndex(RadioGroupProps, "Columns"), RaFont = PropIndex(RadioGroupProps, "Font"),
              RaSimEnabled = PropIndex(RadioGroupProps, "SimEnabled (0/1)");
constexpr int TbX = PropIndex(TrackbarProps, "x"), TbMin = PropIndex(TrackbarProps, "Min"),
              TbMax = PropIndex(TrackbarProps, "Max"), TbTicks = PropIndex(TrackbarProps, "TickMode (0-2)"),
              TbSimEnabled = PropIndex(TrackbarProps, "SimEnabled (0/1)");
constexpr int UdX = PropIndex(UpDownProps, "x"), UdMin = PropIndex(UpDownProps, "Min"),
              UdMax = PropIndex(UpDownProps, "Max"), UdIncrement = PropIndex(UpDownProps, "Increment"),
              UdOrientation = PropIndex(UpDownProps, "Orientation (0/1)"),
              UdSimEnabled = PropIndex(UpDownProps, "SimEnabled (0/1)");
// Placement reads x, y, w, h as neighbours; the font size follows the font name.
static_assert(PropIndex(EditProps, "h") == EdX + 3 && PropIndex(SpinEditProps, "h") == SpX + 3 &&
              PropIndex(CheckboxProps, "h") == CbX + 3 && PropIndex(ComboboxProps, "h") == CoX + 3 &&
              PropIndex(ListboxProps, "h") == LiX + 3 && PropIndex(RadioGroupProps, "h") == RaX + 3 &&
              PropIndex(TrackbarProps, "h") == TbX + 3 && PropIndex(UpDownProps, "h") == UdX + 3);
static_assert(PropIndex(ComboboxProps, "FontSize") == CoFont + 1 && PropIndex(ListboxProps, "FontSize") == LiFont + 1 &&
              PropIndex(RadioGroupProps, "FontSize") == RaFont + 1);
// The vertical bar reads the horizontal one's rows.
static_assert(PropIndex(VTrackbarProps, "x") == TbX && PropIndex(VTrackbarProps, "Min") == TbMin &&
              PropIndex(VTrackbarProps, "Max") == TbMax && PropIndex(VTrackbarProps, "TickMode (0-2)") == TbTicks &&
              PropIndex(VTrackbarProps, "SimEnabled (0/1)") == TbSimEnabled);

// ---- The controls ---------------------------------------------------------------------------

// The list box of LISTBOX.
class TZOLListbox final : public QListWidget {
 public:
  using QListWidget::QListWidget;
};

// The track bar of TRACKBAR and VTRACKBAR: positions 0 to 100, a tick every 10. The vertical bar
// has position 0 at its top end, and the up key and the wheel move toward it.
class TZOLTrackbar final : public QSlider {
 public:
  TZOLTrackbar(Qt::Orientation Orientation, QWidget* Parent) : QSlider(Orientation, Parent) {
    setRange(0, 100);
    setTickInterval(10);
    setSingleStep(1);
    setPageStep(20);
    if (Orientation == Qt::Vertical) {
      setInvertedAppearance(true);
      setInvertedControls(true);
    }
  }
};

// The radio group of RADIOGROUP: a frame with its caption and one radio button per item,
// in columns filled from top to bottom, every button in an equal cell below the caption.
class TZOLRadioGroup final : public QGroupBox {
 public:
  explicit TZOLRadioGroup(QWidget* Parent) : QGroupBox(Parent), Buttons(new QButtonGroup(this)) {}

  QButtonGroup* Group() const { return Buttons; }

  void SetItems(const QStringList& Items) {
    for (QAbstractButton* Button : Buttons->buttons()) {
      Buttons->removeButton(Button);
      delete Button;
    }
    const int Count = std::min(static_cast<int>(Items.size()), MaxRadioItems);
    for (int I = 0; I < Count; ++I) {
      auto* Button = new QRadioButton(Items[I], this);
      Buttons->addButton(Button, I);
      Button->show();  // a child added to a shown frame stays hidden unless told
    }
    Arrange();
  }

  void SetColumns(int Count) {
    Count = std::clamp(Count, 1, MaxRadioItems);
    if (Count == Columns) return;
    Columns = Count;
    Arrange();
  }

  // Checks button Index; any other index leaves every button off.
  void Select(int Index) {
    if (QAbstractButton* Button = Buttons->button(Index)) {
      Button->setChecked(true);
      return;
    }
    Buttons->setExclusive(false);
    for (QAbstractButton* Button : Buttons->buttons()) Button->setChecked(false);
    Buttons->setExclusive(true);
  }

  // The button the operator checked last, -1 for none.
  int Checked() const { return Buttons->checkedId(); }

 protected:
  void resizeEvent(QResizeEvent* Event) override {
    QGroupBox::resizeEvent(Event);
    Arrange();
  }
  void changeEvent(QEvent* Event) override {
    QGroupBox::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) Arrange();
  }

 private:
  void Arrange() {
    const QList<QAbstractButton*> List = Buttons->buttons();
    const int Count = static_cast<int>(List.size());
    if (Count == 0) return;
    const int PerColumn = (Count + Columns - 1) / Columns;
    const int TextHeight = fontMetrics().height();
    const int Free = std::max(0, height() - TextHeight - 5);
    const int CellWidth = std::max(0, (width() - 10) / Columns);
    const int CellHeight = Free / PerColumn;
    const int Top = TextHeight + 1 + (Free % PerColumn) / 2;
    for (QAbstractButton* Button : List) {
      const int I = Buttons->id(Button);
      Button->setGeometry((I / PerColumn) * CellWidth + 8, (I % PerColumn) * CellHeight + Top, CellWidth, CellHeight);
    }
  }

  QButtonGroup* Buttons;  // child of the frame
  int Columns = 1;
};

// The up-down control of UPDOWN: two arrow buttons, up and down one above the other, or left and
// right side by side. The up (right) arrow steps toward the maximum, the other toward the
// minimum; a held arrow repeats, the wheel steps too. Positions stay within the limits.
class TZOLUpDown final : public QWidget {
 public:
  explicit TZOLUpDown(QWidget* Parent) : QWidget(Parent), Repeat(new QTimer(this)) {
    setFocusPolicy(Qt::NoFocus);
    QObject::connect(Repeat, &QTimer::timeout, this, [this] {
      Repeat->setInterval(RepeatMs);
      Step(Pressed);
    });
  }

  std::function<void()> Clicked;  // after every step; set by the element that owns the control

  int Position() const { return Pos; }
  void SetPosition(int P) { Pos = P; }
  void SetRange(int Min, int Max) {
    Lo = Min;
    Hi = Max;
  }
  void SetHorizontal(bool On) {
    if (On == Horizontal) return;
    Horizontal = On;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    DrawArrow(Painter, 1);
    DrawArrow(Painter, -1);
  }
  void mousePressEvent(QMouseEvent* Event) override {
    if (Event->button() != Qt::LeftButton) return;
    Pressed = PartAt(Event->position().toPoint());
    update();
    Step(Pressed);
    Repeat->start(FirstRepeatMs);
  }
  void mouseReleaseEvent(QMouseEvent*) override { Release(); }
  void hideEvent(QHideEvent* Event) override {
    Release();
    QWidget::hideEvent(Event);
  }
  void changeEvent(QEvent* Event) override {
    if (Event->type() == QEvent::EnabledChange && !isEnabled()) Release();
    QWidget::changeEvent(Event);
  }
  void wheelEvent(QWheelEvent* Event) override {
    WheelRest += Event->angleDelta().y() + Event->angleDelta().x();
    while (WheelRest >= WheelNotch) {
      WheelRest -= WheelNotch;
      Step(1);
    }
    while (WheelRest <= -WheelNotch) {
      WheelRest += WheelNotch;
      Step(-1);
    }
    Event->accept();
  }

 private:
  // +1 the up (right) arrow, -1 the down (left) one.
  QRect PartRect(int Part) const {
    if (Horizontal) {
      const int Half = width() / 2;
      return Part > 0 ? QRect(Half, 0, width() - Half, height()) : QRect(0, 0, Half, height());
    }
    const int Half = height() / 2;
    return Part > 0 ? QRect(0, 0, width(), Half) : QRect(0, Half, width(), height() - Half);
  }
  int PartAt(QPoint P) const { return PartRect(1).contains(P) ? 1 : -1; }

  void DrawArrow(QPainter& Painter, int Part) {
    QStyleOptionButton Button;
    Button.initFrom(this);
    Button.rect = PartRect(Part);
    Button.state |= Pressed == Part ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &Button, &Painter, this);
    QStyleOption Arrow;
    Arrow.initFrom(this);
    Arrow.rect = Button.rect.adjusted(2, 2, -2, -2);
    const QStyle::PrimitiveElement Kind =
        Horizontal ? (Part > 0 ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft)
                   : (Part > 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown);
    style()->drawPrimitive(Kind, &Arrow, &Painter, this);
  }

  void Step(int Part) {
    if (Part == 0) return;
    // Limits in either order: the up arrow always heads for the maximum.
    const int Toward = Hi >= Lo ? Part : -Part;
    Pos = std::clamp(Pos + Toward, std::min(Lo, Hi), std::max(Lo, Hi));
    if (Clicked) Clicked();
  }

  void Release() {
    Repeat->stop();
    if (Pressed == 0) return;
    Pressed = 0;
    update();
  }

  QTimer* Repeat;  // child of the control
  int Pos = 0;
  int Lo = 0;
  int Hi = 100;
  bool Horizontal = false;
  int Pressed = 0;  // the arrow held down: +1, -1, or 0
  int WheelRest = 0;
};

}  // namespace

// ---- The link between an element and its control ----------------------------------------------

// Watches the control and every part it makes (the spin edit's text, a list's viewport, radio
// buttons) for the mouse and the focus, and is the context of the control's signals: deleting it
// first cuts the control off from the element.
class TControlLink final : public QObject {
 public:
  explicit TControlLink(TWindowControlGraph& Element) : Element(Element) {}

  void Watch(QWidget* Control) {
    Control->installEventFilter(this);
    for (QWidget* Part : Control->findChildren<QWidget*>()) Part->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::ChildAdded: {
        QObject* Child = static_cast<QChildEvent*>(Event)->child();
        if (Child->isWidgetType()) Child->installEventFilter(this);
        return false;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove: {
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        // A press the part did not take travels up to the control: it was handed on already.
        const bool Again = Mouse->timestamp() == LastStamp && Event->type() == LastType && Watched != LastTarget;
        LastStamp = Mouse->timestamp();
        LastType = Event->type();
        LastTarget = Watched;
        if (Again) return false;
        return Element.ControlMouse(static_cast<QWidget*>(Watched), Mouse);
      }
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        // In design mode the control is only a picture of itself.
        return Element.Owner() && Element.Owner()->IsDesignMode();
      case QEvent::FocusOut: {
        const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
        // Leaving the window or opening a menu is no leaving of the field.
        if (Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason) {
          TWindowControlGraph::FromControl([this] { Element.ControlFocusLost(); });
        }
        return false;
      }
      default:
        return false;
    }
  }

 private:
  TWindowControlGraph& Element;
  ulong LastStamp = 0;
  QEvent::Type LastType = QEvent::None;
  const QObject* LastTarget = nullptr;  // only compared, never used
};

// ---- What the nine types share ----------------------------------------------------------------

TWindowControlGraph::TWindowControlGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Type,
                                         int XProp, int SimEnabledProp)
    : TControlGraph(Owner, Variables, Type),
      Link(std::make_unique<TControlLink>(*this)),
      XProp(XProp),
      SimEnabledProp(SimEnabledProp) {}

TWindowControlGraph::~TWindowControlGraph() {
  // The link goes first: nothing the control does while it dies reaches the element.
  Link.reset();
  delete Widget.data();
}

void TWindowControlGraph::Adopt(QWidget* Control) {
  Widget = Control;
  Control->hide();
  // The control hands the window its mouse itself; what it leaves must not reach the window
  // a second time.
  Control->setAttribute(Qt::WA_NoMousePropagation);
  Link->Watch(Control);
}

QObject* TWindowControlGraph::Context() const { return Link.get(); }

void TWindowControlGraph::FromControl(const std::function<void()>& Action) {
  const TFloatingPointScope FloatingPoint;
  try {
    Action();
  } catch (const std::exception&) {
    // An operator action never takes the window down; the element stays as it was.
  }
}

bool TWindowControlGraph::ControlMouse(QWidget* Target, QMouseEvent* Event) {
  TElementOwner* O = Owner();
  QWidget* Parent = O ? O->ControlParent() : nullptr;
  // A part in a window of its own (a drop-down list) has no place on the client area.
  if (!Parent || Target->window() != Parent->window()) return false;
  const QPoint P = Target->mapTo(Parent, Event->position().toPoint());
  const bool Design = O->IsDesignMode();
  bool Taken = false;
  FromControl([&] {
    switch (Event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        O->ForwardMouseDown(Event->button(), P.x(), P.y());
        Taken = Design;
        break;
      case QEvent::MouseMove:
        if (!Design) break;
        O->ForwardMouseMove(P.x(), P.y());
        Taken = true;
        break;
      case QEvent::MouseButtonRelease:
        if (Design) {
          O->ForwardMouseUp(Event->button(), P.x(), P.y());
          Taken = true;
        } else if (ReleasesInRunMode()) {
          MouseUp(P.x(), P.y());
        }
        break;
      default:
        break;
    }
  });
  return Taken;
}

bool TWindowControlGraph::PlaceControl(int FixedHeight) {
  QWidget* W = Widget;
  try {
    const int Left = IntValue(*this, XProp), Bottom = IntValue(*this, XProp + 1);
    const int Width = std::clamp(IntValue(*this, XProp + 2), 0, MaxExtent);
    const int Height = FixedHeight > 0 ? FixedHeight : std::clamp(IntValue(*this, XProp + 3), 0, MaxExtent);
    if (std::abs(Left) > FarAway || std::abs(Bottom) > FarAway) return false;
    const QRect Geometry(Left, Bottom - Height, Width, Height);
    if (W && W->geometry() != Geometry) W->setGeometry(Geometry);
    return true;
  } catch (const EDrawError&) {
    return false;  // no pixel for it: the control stays hidden
  }
}

TColorRef TWindowControlGraph::StrokeColor() const { return EvaluateInt(PropRGBStroke); }

void TWindowControlGraph::ApplyLook(TColorRef FontColor, int FontProp, int SizeProp) {
  QWidget* W = Widget;
  if (!W) return;
  const TColorRef Fill = EvaluateInt(PropRGBFill);
  QString FontName;
  int FontSize = 0;
  if (FontProp >= 0) {
    FontName = PropText(FontProp);
    FontSize = static_cast<int>(std::clamp(PropNumber(SizeProp), 1.0L, static_cast<long double>(MaxFontSize)));
  }
  if (LookApplied && Fill == AppliedFill && FontColor == AppliedText && FontName == AppliedFontName &&
      FontSize == AppliedFontSize) {
    return;
  }
  QPalette Palette = QApplication::palette(W);
  // A negative fill keeps the control's own background.
  if (Fill >= 0) {
    Palette.setColor(QPalette::Window, ColorRefToQColor(Fill));
    if (FillsField()) {
      Palette.setColor(QPalette::Base, ColorRefToQColor(Fill));
      Palette.setColor(QPalette::Button, ColorRefToQColor(Fill));
    }
  }
  // A disabled control keeps the greyed text that tells it is disabled.
  for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive}) {
    for (const QPalette::ColorRole Role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
      Palette.setColor(Group, Role, ColorRefToQColor(FontColor));
    }
  }
  W->setPalette(Palette);
  W->setAutoFillBackground(Fill >= 0);
  if (FontProp >= 0) {
    QFont Font(FontName);
    Font.setPointSize(FontSize);
    W->setFont(Font);
  }
  LookApplied = true;
  AppliedFill = Fill;
  AppliedText = FontColor;
  AppliedFontName = FontName;
  AppliedFontSize = FontSize;
}

void TWindowControlGraph::ApplyVisibility(bool Placed) {
  QWidget* W = Widget;
  const bool Show = Placed && IsConditionMet();
  if (W && W->isHidden() == Show) W->setVisible(Show);
}

void TWindowControlGraph::WriteValue(long double Value) {
  TElementOwner* O = Owner();
  if (!O) return;
  O->WriteOutputReference(OutputNumber(*this), Value);
  if (O->IsRepaintFromOutput()) O->RepaintWindow();
}

void TWindowControlGraph::DrawSelection(TCanvas& Canvas) {
  try {
    FrameBox(*this, Canvas, RoundedBox(*this, XProp));
  } catch (const EDrawError&) {
  }
}

void TWindowControlGraph::MoveToBounds(const TBounds& NewBounds) {
  MovePositions(NewBounds.Left - LastBounds.Left, NewBounds.Top - LastBounds.Top);
  UpdateOutput();  // the control follows
  if (Owner()) Owner()->RepaintWindow();
}

TBounds TWindowControlGraph::GetBounds() {
  // A click in the margin around the control lands on the window, which selects the element.
  return BoundsOrNone(*this, [&] { return RoundedBox(*this, XProp).Inflated(5, 5); });
}

void TWindowControlGraph::SimulationStart() {
  if (QWidget* W = Widget) W->setEnabled(PropNumber(SimEnabledProp) == 1);
}

void TWindowControlGraph::SimulationEnd() {
  if (QWidget* W = Widget) W->setEnabled(true);
}

// ---- EDIT -------------------------------------------------------------------------------------

TEditGraph::TEditGraph(TElementOwner* Owner, VariableTable* Variables)
    : TWindowControlGraph(Owner, Variables, Type, EdX, EdSimEnabled) {
  QWidget* Parent = ParentForControl();
  if (!Parent) return;
  auto* Edit = new QLineEdit(Parent);
  Adopt(Edit);
  QObject::connect(Edit, &QLineEdit::textEdited, Context(), [this] {
    FromControl([this] {
      if (TakeOverMode() == 0) Commit();
    });
  });
  QObject::connect(Edit, &QLineEdit::returnPressed, Context(), [this] {
    FromControl([this] {
      if (TakeOverMode() == 1) Commit();
    });
  });
}

int TEditGraph::TakeOverMode() const { return static_cast<int>(PropNumber(EdMode)); }

void TEditGraph::ControlFocusLost() {
  if (TakeOverMode() == 1) Commit();
}

void TEditGraph::Commit() {
  const auto* Edit = qobject_cast<QLineEdit*>(Control());
  // A field that is no line edit any more is being destroyed (its focus leaving as it goes).
  if (Control() && !Edit) return;
  CommitPending = true;
  if (Edit) {
    // The line form keeps the text in one field.
    QString Text = Edit->text();
    Text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    Text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    SetPropText(EdValue, Text);
  }
  UpdateOutput();
}

void TEditGraph::UpdateOutput() {
  const bool Running = Owner() && Owner()->IsSimRunning();
  if (Running && TakeOverMode() != 0 && !CommitPending) {
    // The operator's typing stays and so does the output; only the condition is followed.
    ApplyVisibility(PlaceControl());
    return;
  }
  const bool Placed = PlaceControl();
  const QString& Text = PropText(EdValue);
  if (auto* Edit = qobject_cast<QLineEdit*>(Control()); Edit && Edit->text() != Text) Edit->setText(Text);
  TColorRef FontColor = StrokeColor();
  long double Value = 0;
  if (!TryToFloat(Text, Value)) {
    Value = 0;
    FontColor = NotANumberColor;
  } else if (PropNumber(EdMin) != 0 || PropNumber(EdMax) != 0) {
    if (Value < PropNumber(EdMin)) {
      Value = PropNumber(EdMin);
      FontColor = LimitedColor;
    }
    if (Value > PropNumber(EdMax)) {
      Value = PropNumber(EdMax);
      FontColor = LimitedColor;
    }
  }
  ApplyLook(FontColor, EdFont, EdFontSize);
  ApplyVisibility(Placed);
  WriteValue(Value);
  CommitPending = false;
}

QString TEditGraph::GetDocLine() { return OperatorDocLine(*this, PropText(EdValue)); }

// ---- SPINEDIT ---------------------------------------------------------------------------------

namespace {

TRealSpinEdit* SpinOf(const TWindowControlGraph& G) { return qobject_cast<TRealSpinEdit*>(G.Control()); }

}  // namespace

TSpinEditGraph::TSpinEditGraph(TElementOwner* Owner, VariableTable* Variables)
    : TWindowControlGraph(Owner, Variables, Type, SpX, SpSimEnabled) {
  QWidget* Parent = ParentForControl();
  if (!Parent) return;
  auto* Spin = new TRealSpinEdit(Parent);
  Adopt(Spin);
  QObject::connect(Spin, &TRealSpinEdit::ValueChanged, Context(), [this] { FromControl([this] { ValueChanged(); }); });
  // Typing changes the value as soon as the text is a number within the limits.
  if (auto* Text = Spin->findChild<QLineEdit*>()) {
    QObject::connect(Text, &QLineEdit::textEdited, Context(), [Spin] { Spin->GetValue(); });
  }
}

QString TSpinEditGraph::FormatValue(long double Value) const {
  const QString& Format = PropText(SpFormat);
  // The conversion is the part from the first "%" up to the blank after it; with a "d" in it
  // the value is shown rounded.
  const qsizetype Percent = Format.indexOf(QLatin1Char('%'));
  const qsizetype Blank = Percent < 0 ? -1 : Format.indexOf(QLatin1Char(' '), Percent);
  const bool Whole = Percent >= 0 && Format.mid(Percent, Blank < 0 ? -1 : Blank - Percent).contains(QLatin1Char('d'));
  std::optional<QString> Text;
  std::int64_t Rounded = 0;
  if (!Whole)
    Text = FormatSingleValue(Format, Value);
  else if (TryRoundToInt64(Value, Rounded))
    Text = FormatSingleValue(Format, Rounded);
  // A format that cannot show the value leaves the common number form.
  QString Result = Text ? *Text : FormatReal(Value);
  return PropNumber(SpNoBlanks) == 1 ? Result.trimmed() : Result;
}

void TSpinEditGraph::ValueChanged() {
  TRealSpinEdit* Spin = SpinOf(*this);
  if (Syncing || !Spin) return;
  SetPropText(SpValue, FormatValue(Spin->Value()));
  if (Updating) return;
  // The operator's text stays as typed while the value is written.
  Rewrite = false;
  UpdateOutput();
  Rewrite = true;
}

void TSpinEditGraph::SetLineForm(QString& Text) {
  TWindowControlGraph::SetLineForm(Text);
  if (TRealSpinEdit* Spin = SpinOf(*this)) {
    Syncing = true;
    Spin->SetText(PropText(SpValue));
    Spin->GetValue();
    Syncing = false;
  }
}

void TSpinEditGraph::UpdateOutput() {
  Updating = true;
  const bool Placed = PlaceControl();
  TRealSpinEdit* Spin = SpinOf(*this);
  if (Spin) {
    Spin->SetIncrement(PropNumber(SpIncrement));
    Spin->SetFormat(PropText(SpFormat));
    Spin->SetMinValue(PropNumber(SpMin));
    Spin->SetMaxValue(PropNumber(SpMax));
    Spin->SetNoBlanks(PropNumber(SpNoBlanks) == 1);
    if (Rewrite && !(Owner() && Owner()->IsSimRunning())) {
      const QString Shown = FormatValue(Spin->Value());
      if (Spin->Text() != Shown) Spin->SetText(Shown);
    }
  }
  ApplyLook(StrokeColor(), SpFont, SpFontSize);
  ApplyVisibility(Placed);
  long double Value = 0;
  if (Spin)
    Value = Spin->GetValue();
  else if (!TryToFloat(PropText(SpValue), Value))
    Value = 0;
  Updating = false;
  WriteValue(Value);
}

QString TSpinEditGraph::GetDocLine() { return OperatorDocLine(*this, PropText(SpValue)); }

// ---- CHECKBOX ---------------------------------------------------------------------------------

TCheckboxGraph::TCheckboxGraph(TElementOwner* Owner, VariableTable* Variables)
    : TWindowControlGraph(Owner, Variables, Type, CbX, CbSimEnabled) {
  FillWithBackground(*this);
  QWidget* Parent = ParentForControl();
  if (!Parent) return;
  auto* Box = new QCheckBox(Parent);
  Adopt(Box);
  QObject::connect(Box, &QCheckBox::clicked, Context(), [this](bool On) {
    FromControl([this, On] {
      SetChecked(On);
      UpdateOutput();
    });
  });
}

void TCheckboxGraph::UpdateOutput() {
  const bool Placed = PlaceControl();
  auto* Box = static_cast<QCheckBox*>(Control());
  if (Box) {
    if (Box->text() != PropText(CbCaption)) Box->setText(PropText(CbCaption));
    if (Box->isChecked() != Checked()) Box->setChecked(Checked());
  }
  ApplyLook(StrokeColor(), CbFont, CbFontSize);
  ApplyVisibility(Placed);
  const bool Ticked = Box ? Box->isChecked() : Checked();
  WriteValue(Ticked ? Evaluate(CbOnValue) : 0.0L);
}

QString TCheckboxGraph::GetDocLine() {
  return OperatorDocLine(*this, Checked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- COMBOBOX, LISTBOX, RADIOGROUP --------------------------------------------------------------

TItemListGraph::TItemListGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Type, int XProp,
                               int SimEnabledProp, int ItemIndexProp, int ItemsProp, int ValuesProp, int FontProp)
    : TWindowControlGraph(Owner, Variables, Type, XProp, SimEnabledProp),
      ItemIndexProp_(ItemIndexProp),
      ItemsProp(ItemsProp),
      ValuesProp(ValuesProp),
      FontProp(FontProp) {
  FillWithBackground(*this);
}

void TItemListGraph::Selected(int Index) {
  SetItemIndex(Index);
  UpdateOutput();
}

void TItemListGraph::UpdateOutput() {
  const QString& ItemsText = PropText(ItemsProp);
  const QString& ValuesText = PropText(ValuesProp);
  if (!Split || ItemsText != SplitItemsText) {
    ItemList.clear();
    SplitItems(ItemsText, ItemList, QStringLiteral("#"));
    if (ItemList.size() > MaxListItems) ItemList.resize(MaxListItems);
    SplitItemsText = ItemsText;
  }
  if (!Split || ValuesText != SplitValuesText) {
    ValueList.clear();
    SplitItems(ValuesText, ValueList, QStringLiteral("#"));
    SplitValuesText = ValuesText;
  }
  Split = true;

  Syncing = true;
  if (Control() && (!ItemsApplied || ItemsText != AppliedItems)) {
    SetControlItems(ItemList);
    AppliedItems = ItemsText;
    ItemsApplied = true;
    AppliedIndex = INT_MIN;  // new items have no selection yet
  }
  const int Index = ItemIndex();
  if (Control() && Index != AppliedIndex) SelectInControl(Index);
  AppliedIndex = Index;
  Syncing = false;
  ApplyLook(StrokeColor(), FontProp, FontProp + 1);
  ApplyExtras();
  // A drop-down list is as high as its font makes it: placed after the font is set.
  const bool Placed = PlaceControl(OwnHeight());
  ApplyVisibility(Placed);

  long double Value = 0;
  if (Index < 0 || Index >= ValueList.size() || !TryToFloat(ValueList[Index], Value)) Value = 0;
  LastWritten = Value;
  WriteValue(Value);
}

QString TItemListGraph::GetDocLine() { return OperatorDocLine(*this, FormatReal(LastWritten)); }

TComboboxGraph::TComboboxGraph(TElementOwner* Owner, VariableTable* Variables)
    : TItemListGraph(Owner, Variables, Type, CoX, CoSimEnabled, ItemIndexProp, CoItems, CoValues, CoFont) {
  QWidget* Parent = ParentForControl();
  if (!Parent) return;
  auto* Combo = new QComboBox(Parent);
  Adopt(Combo);
  QObject::connect(Combo, &QComboBox::currentIndexChanged, Context(), [this](int Index) {
    if (!Syncing) FromControl([this, Index] { Selected(Index); });
  });
}

void TComboboxGraph::SetControlItems(const QStringList& Items) {
  auto* Combo = static_cast<QComboBox*>(Control());
  Combo->clear();
  Combo->addItems(Items);
}

void TComboboxGraph::SelectInControl(int Index) { static_cast<QComboBox*>(Control())->setCurrentIndex(Index); }

int TComboboxGraph::OwnHeight() const { return Control() ? Control()->sizeHint().height() : 0; }

TListboxGraph::TListboxGraph(TElementOwner* Owner, VariableTable* Variables)
    : TItemListGraph(Owner, Variables, Type, LiX, LiSimEnabled, ItemIndexProp, LiItems, LiValues, LiFont) {
  QWidget* Parent = ParentForControl();
  if (!Parent) return;
  auto* List = new TZOLListbox(Parent);
  Adopt(List);
  QObject::connect(List, &QListWidget::currentRowChanged, Context(), [this](int Row) {
    if (!Syncing) FromControl([this, Row] { Selected(Row); });
  });
}

void TListboxGraph::SetControlItems(const QStringList& Items) {
  auto* List = static_cast<QListWidget*>(Control());
  List->clear();
  List->addItems(Items);
}

void TListboxGraph::SelectInControl(int Index) {
  auto* List = static_cast<QListWidget*>(Control());
  if (Index < 0 || Index >= List->count()) {
    List->clearSelection();
    List->setCurrentRow(-1);
    return;
  }
  List->setCurrentRow(Index);
}

TRadioGroupGraph::TRadioGroupGraph(TElementOwner* Owner, VariableTable* Variables)
    : TItemListGraph(Owner, Variables, Type, RaX, RaSimEnabled, ItemIndexProp, RaItems, RaValues, RaFont) {
  QWidget* Parent = ParentForControl();
  if (!Parent) return;
  auto* Group = new TZOLRadioGroup(Parent);
  Adopt(Group);
  QObject::connect(Group->Group(), &QButtonGroup::idClicked, Context(), [this](int Id) {
    if (!Syncing) FromControl([this, Id] { Selected(Id); });
  });
}

void TRadioGroupGraph::SetControlItems(const QStringList& Items) {
  static_cast<TZOLRadioGroup*>(Control())->SetItems(Items);
}

void TRadioGroupGraph::SelectInControl(int Index) { static_cast<TZOLRadioGroup*>(Control())->Select(Index); }

void TRadioGroupGraph::ApplyExtras() {
  auto* Group = static_cast<TZOLRadioGroup*>(Control());
  if (!Group) return;
  if (Group->title() != PropText(RaCaption)) Group->setTitle(PropText(RaCaption));
  Group->SetColumns(static_cast<int>(std::clamp(PropNumber(RaColumns), 1.0L, static_cast<long double>(MaxRadioItems))));
}

// ---- TRACKBAR, VTRACKBAR ----------------------------------------------------------------------

TTrackbarGraph::TTrackbarGraph(TElementOwner* Owner, VariableTable* Variables, const TTypeInfo& Info, bool Vertical)
    : TWindowControlGraph(Owner, Variables, Info, TbX, TbSimEnabled), Vertical(Vertical) {
  QWidget* Parent = ParentForControl();
  if (!Parent) return;
  auto* Bar = new TZOLTrackbar(Vertical ? Qt::Vertical : Qt::Horizontal, Parent);
  Adopt(Bar);
  QObject::connect(Bar, &QSlider::valueChanged, Context(), [this](int Position) {
    if (Syncing) return;
    FromControl([this, Position] {
      SetPosition(Position);
      UpdateOutput();
    });
  });
}

long double TTrackbarGraph::Value() const {
  const long double Min = Evaluate(TbMin), Max = Evaluate(TbMax);
  const int P = Position();
  return Vertical ? Min + (Max - Min) * (100 - P) * 0.01L : Min + P * 0.01L * (Max - Min);
}

void TTrackbarGraph::UpdateOutput() {
  const bool Placed = PlaceControl();
  if (auto* Bar = static_cast<QSlider*>(Control())) {
    if (Bar->value() != Position()) {
      Syncing = true;
      Bar->setValue(Position());
      Syncing = false;
    }
    const int Mode = static_cast<int>(PropNumber(TbTicks));
    const QSlider::TickPosition Ticks =
        Mode == 1 ? QSlider::TicksAbove : (Mode == 2 ? QSlider::TicksBothSides : QSlider::TicksBelow);
    if (Bar->tickPosition() != Ticks) Bar->setTickPosition(Ticks);
  }
  ApplyVisibility(Placed);
  WriteValue(Value());
}

QString TTrackbarGraph::GetDocLine() { return OperatorDocLine(*this, FormatReal(Value())); }

// ---- UPDOWN -----------------------------------------------------------------------------------

namespace {

// A limit of the control: Limit ÷ Increment to the nearest 16-bit integer; 1 when the quotient
// cannot be formed.
int UpDownLimit(long double Limit, long double Increment) {
  if (Increment == 0) return 1;
  const long double Steps = Limit / Increment;
  if (!std::isfinite(Steps)) return 1;
  return static_cast<int>(std::clamp(RoundHalfEven(Steps), -32768.0L, 32767.0L));
}

}  // namespace

TUpDownGraph::TUpDownGraph(TElementOwner* Owner, VariableTable* Variables)
    : TWindowControlGraph(Owner, Variables, Type, UdX, UdSimEnabled) {
  QWidget* Parent = ParentForControl();
  if (!Parent) return;
  auto* Arrows = new TZOLUpDown(Parent);
  Adopt(Arrows);
  Arrows->Clicked = [this, Arrows] {
    FromControl([this, Arrows] {
      SetPosition(Arrows->Position());
      UpdateOutput();
    });
  };
}

void TUpDownGraph::UpdateOutput() {
  const bool Placed = PlaceControl();
  const long double Increment = Evaluate(UdIncrement);
  const long double Value = Increment * Position();
  if (auto* Arrows = static_cast<TZOLUpDown*>(Control())) {
    Arrows->SetHorizontal(PropNumber(UdOrientation) == 1);
    Arrows->SetRange(UpDownLimit(Evaluate(UdMin), Increment), UpDownLimit(Evaluate(UdMax), Increment));
    Arrows->SetPosition(Position());
    // The value as a hint, while no run goes on.
    const QString Hint = Owner() && Owner()->IsSimRunning() ? QString() : FormatReal(Value);
    if (Arrows->toolTip() != Hint) Arrows->setToolTip(Hint);
  }
  ApplyVisibility(Placed);
  WriteValue(Value);
}

QString TUpDownGraph::GetDocLine() { return OperatorDocLine(*this, FormatReal(Evaluate(UdIncrement) * Position())); }

}  // namespace zol

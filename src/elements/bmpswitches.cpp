#include "elements/bmpswitches.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <bitset>

#include "core/format/realformat.h"
#include "elements/drawing.h"
#include "platform/dialogs.h"
#include "platform/vkeys.h"
#include "resources/builtin/builtinpictures.h"

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// The line form repeats the output number (row 3, the common LType) after the own rows it
// follows, and DYNBMP, KEY and KEYSTATE write their State (0 or 1) after it.
constexpr TPropertyDef OutputField = {"Output", K::I, "1", nullptr, 0, PropNone, B::None, GridRowAuto, PropLType};
constexpr TPropertyDef StateField = {"State", K::I, "0", nullptr, 0, PropNone, B::None, GridRowNone, -1, 0, 1};

constexpr TPropertyDef DynBMPProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "50", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "25"},
    {"OnValue", K::E, "5.0"},
    OutputField,
    StateField,
    {"OnBMPFile or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},  // file name or library number
    {"OffBMPFile or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"Transparent (0/1)", K::I, "0", nullptr, 295},
    {"Mode (0/1)", K::I, "0", nullptr, 317},  // 1: on only while the button is held
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389},
};

constexpr TPropertyDef BMPButtonProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "50", nullptr, 0, Y},
    {"w", K::IE, "80"},
    {"h", K::IE, "25"},
    {"Values", K::T, "0.0#5.0"},  // the value of each position, separated by "#"
    OutputField,
    {"BMPCount", K::I, "2"},
    {"BMPFile[1] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[2] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[3] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[4] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[5] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[6] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[7] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[8] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[9] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"BMPFile[10] or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File},
    {"Transparent (0/1)", K::I, "0"},
    {"SimEnabled (0/1)", K::I, "1"},
};

// KEY and KEYSTATE; their box is always 24 x 24, whatever w and h say.
constexpr TPropertyDef KeyProps[] = {
    {"x", K::IE, "40", nullptr, 0, X},
    {"y", K::IE, "40", nullptr, 0, Y},
    {"w", K::IE, "20"},
    {"h", K::IE, "20"},
    {"OnValue", K::E, "5.0"},
    OutputField,
    StateField,
    {"KeyCode", K::I, "0"},  // virtual-key number
    {"ToggleMode (0/1)", K::I, "0"},
};

}  // namespace

const TTypeInfo TDynBMPGraph::Type{
    .Keyword = "DYNBMP", .Own = DynBMPProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TBMPButtonGraph::Type{
    .Keyword = "BMPBUTTON", .Own = BMPButtonProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TKeyGraph::Type{.Keyword = "KEY", .Own = KeyProps, .CommonLabels = {nullptr, nullptr, "Output"}};
const TTypeInfo TKeyStateGraph::Type{
    .Keyword = "KEYSTATE", .Own = KeyProps, .CommonLabels = {nullptr, nullptr, "Output"}};

const int TDynBMPGraph::PropState = PropIndex(DynBMPProps, "State");
const int TKeyGraph::PropState = PropIndex(KeyProps, "State");
const int TKeyStateGraph::PropState = PropIndex(KeyProps, "State");

namespace {

constexpr int DynX = PropIndex(DynBMPProps, "x"), DynOnValue = PropIndex(DynBMPProps, "OnValue"),
              DynOnBMP = PropIndex(DynBMPProps, "OnBMPFile or Id"),
              DynOffBMP = PropIndex(DynBMPProps, "OffBMPFile or Id"),
              DynTransparent = PropIndex(DynBMPProps, "Transparent (0/1)"),
              DynMode = PropIndex(DynBMPProps, "Mode (0/1)"),
              DynSimEnabled = PropIndex(DynBMPProps, "SimEnabled (0/1)");
constexpr int BbX = PropIndex(BMPButtonProps, "x"), BbValues = PropIndex(BMPButtonProps, "Values"),
              BbCount = PropIndex(BMPButtonProps, "BMPCount"), BbFile1 = PropIndex(BMPButtonProps, "BMPFile[1] or Id"),
              BbTransparent = PropIndex(BMPButtonProps, "Transparent (0/1)"),
              BbSimEnabled = PropIndex(BMPButtonProps, "SimEnabled (0/1)");
constexpr int KeyX = PropIndex(KeyProps, "x"), KeyY = PropIndex(KeyProps, "y"),
              KeyOnValue = PropIndex(KeyProps, "OnValue"), KeyCode = PropIndex(KeyProps, "KeyCode"),
              KeyToggle = PropIndex(KeyProps, "ToggleMode (0/1)");
static_assert(PropIndex(DynBMPProps, "h") == DynX + 3 && PropIndex(BMPButtonProps, "h") == BbX + 3);
static_assert(PropIndex(BMPButtonProps, "BMPFile[10] or Id") == BbFile1 + 9);

constexpr int KeyBox = 24;  // KEY and KEYSTATE: a 24 x 24 design-mode picture

bool HitBox(const TGraph& G, int XProp, int Px, int Py) {
  try {
    return RoundedBox(G, XProp).Contains(Px, Py);
  } catch (const EDrawError&) {
    return false;
  }
}

// Writes State ? OnValue : 0 to the element's output; repaints when the window allows it.
void WriteStateValue(TGraph& G, bool State, int OnValueProp, bool Repaint) {
  TElementOwner* O = G.Owner();
  if (!O) return;
  O->WriteOutputReference(OutputNumber(G), State ? G.Evaluate(OnValueProp) : 0.0L);
  if (Repaint && O->IsRepaintFromOutput()) O->RepaintWindow();
}

// The picture of a DYNBMP or BMPBUTTON: the box in the fill colour (none for -1), the picture
// centred at its own size, or the black cross-hatch when it cannot be loaded. SetupCanvas has run.
void DrawPictureBox(TGraph& G, TCanvas& C, int XProp, TBitmap* Picture, bool Transparent) {
  const TRect Box = RoundedBox(G, XProp);
  C.Pen.Style = psSolid;  // row 3 is the output number, not a line type
  C.Pen.Width = 1;
  if (IntValue(G, PropRGBFill) != -1) C.FillRect(Box);
  if (!Picture) {
    DrawPlaceholder(C, Box);
    return;
  }
  Picture->Transparent = Transparent;
  C.Draw(Box.Left + (Box.Width() - Picture->Width()) / 2, Box.Top + (Box.Height() - Picture->Height()) / 2, *Picture);
}

// The design-mode pictures "KEY" and "KEYSTATE" (24 x 24, transparent): taken from the built-in
// pictures when the program carries them, else drawn here once: a key cap, with an arrow for
// the key messages (KEY) or a lamp for the polled state (KEYSTATE).
const TBitmap& KeyPicture(bool Polled) {
  static const auto Make = [](bool ForPolled) {
    auto Picture = std::make_unique<TBitmap>();
    Picture->Transparent = true;
    if (LoadBuiltinBitmap(QLatin1String(ForPolled ? "KEYSTATE" : "KEY"), *Picture)) return Picture;
    QImage Image(KeyBox, KeyBox, QImage::Format_RGB32);
    Image.fill(QColor(255, 0, 255));  // the transparent colour: the bottom-left pixel
    {
      QPainter P(&Image);
      P.setPen(Qt::NoPen);
      P.fillRect(2, 2, 20, 19, QColor(64, 64, 64));     // outline
      P.fillRect(3, 3, 18, 17, QColor(144, 144, 144));  // skirt
      P.fillRect(5, 4, 14, 12, QColor(224, 224, 224));  // top face
      P.fillRect(5, 4, 14, 1, QColor(255, 255, 255));   // highlight
      P.fillRect(5, 4, 1, 12, QColor(255, 255, 255));
      if (ForPolled) {
        P.fillRect(9, 7, 6, 6, QColor(0, 0, 0));
        P.fillRect(10, 8, 4, 4, QColor(255, 0, 0));
      } else {
        P.fillRect(11, 6, 2, 5, QColor(0, 0, 0));
        P.fillRect(9, 11, 6, 1, QColor(0, 0, 0));
        P.fillRect(10, 12, 4, 1, QColor(0, 0, 0));
        P.fillRect(11, 13, 2, 1, QColor(0, 0, 0));
      }
    }
    Picture->Assign(Image);
    return Picture;
  };
  static const std::unique_ptr<TBitmap> Key = Make(false);
  static const std::unique_ptr<TBitmap> KeyState = Make(true);
  return Polled ? *KeyState : *Key;
}

// The 24 x 24 box of KEY and KEYSTATE: (x, y - 24, x + 24, y).
TRect KeyRect(const TGraph& G) {
  const int Left = IntValue(G, KeyX), Bottom = IntValue(G, KeyY);
  return {Left, Bottom - KeyBox, Left + KeyBox, Bottom};
}

void DrawKeyPicture(TGraph& G, TCanvas& C, bool Polled) {
  if (!G.Owner() || !G.Owner()->IsDesignMode()) return;
  const TRect Box = KeyRect(G);
  C.Draw(Box.Left, Box.Top, KeyPicture(Polled));
}

// ---- The keyboard as this program sees it ----

class TKeyboardFollower : public QObject {
 public:
  using QObject::QObject;
  bool IsDown(int VirtualKey) const {
    return VirtualKey >= 0 && VirtualKey < static_cast<int>(Down.size()) &&
           Down.test(static_cast<std::size_t>(VirtualKey));
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    const QEvent::Type Type = Event->type();
    if (Type == QEvent::KeyPress || Type == QEvent::KeyRelease) {
      const auto* Key = static_cast<QKeyEvent*>(Event);
      const int Code = QtKeyToVirtualKey(Key->key(), Key->modifiers());
      if (Code > 0 && Code < static_cast<int>(Down.size())) {
        // Repeats of a held key come as release and press pairs: only a real release counts.
        if (Type == QEvent::KeyPress)
          Down.set(static_cast<std::size_t>(Code));
        else if (!Key->isAutoRepeat())
          Down.reset(static_cast<std::size_t>(Code));
      }
    } else if (Type == QEvent::ApplicationDeactivate) {
      Down.reset();  // releases while another program has the focus never reach us
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  std::bitset<256> Down;
};

QPointer<TKeyboardFollower>& Follower() {
  static QPointer<TKeyboardFollower> Instance;
  return Instance;
}

}  // namespace

void FollowKeyboard() {
  if (Follower() || !QCoreApplication::instance()) return;
  // Owned by the application: it ends with it.
  Follower() = new TKeyboardFollower(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(Follower());
}

bool IsKeyDown(int VirtualKey) {
  constexpr int VK_LBUTTON = 1, VK_RBUTTON = 2, VK_MBUTTON = 4;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    switch (VirtualKey) {
      case VK_SHIFT:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
      case VK_CONTROL:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
      case VK_MENU:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
      case VK_LBUTTON:
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
      case VK_RBUTTON:
        return QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
      case VK_MBUTTON:
        return QGuiApplication::mouseButtons().testFlag(Qt::MiddleButton);
      default:
        break;
    }
  }
  FollowKeyboard();
  return Follower() && Follower()->IsDown(VirtualKey);
}

// ---- DYNBMP ----------------------------------------------------------------------------------

TDynBMPGraph::TDynBMPGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {
  // A new element writes its value at once; the window repaints after placing or loading it.
  WriteStateValue(*this, State(), DynOnValue, false);
}

void TDynBMPGraph::UpdateOutput() { WriteStateValue(*this, State(), DynOnValue, true); }

void TDynBMPGraph::MouseDown(int Px, int Py) {
  TControlGraph::MouseDown(Px, Py);
  if (!HitBox(*this, DynX, Px, Py)) return;
  if (!IsOperable(*this, DynSimEnabled)) {
    Beep();
    return;
  }
  SetState(!State());
  UpdateOutput();
}

void TDynBMPGraph::MouseUp(int Px, int Py) {
  TControlGraph::MouseUp(Px, Py);
  // Mode 1 is a push button: every release in the window lets it go.
  if (PropNumber(DynMode) != 1 || !State()) return;
  SetState(false);
  UpdateOutput();
}

TBounds TDynBMPGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return RoundedBox(*this, DynX); });
}

void TDynBMPGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TDynBMPGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  TBitmap* Picture = State() ? OnPicture.Load(*this, PropText(DynOnBMP)) : OffPicture.Load(*this, PropText(DynOffBMP));
  DrawPictureBox(*this, Canvas, DynX, Picture, PropNumber(DynTransparent) == 1);
}

QString TDynBMPGraph::GetDocLine() {
  return OperatorDocLine(*this, State() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- BMPBUTTON -------------------------------------------------------------------------------

TBMPButtonGraph::TBMPButtonGraph(TElementOwner* Owner, VariableTable* Variables)
    : TControlGraph(Owner, Variables, Type) {
  if (Owner) Owner->WriteOutputReference(OutputNumber(*this), PositionValue());
}

long double TBMPButtonGraph::PositionValue() {
  if (PropText(BbValues) != SplitText) {
    SplitText = PropText(BbValues);
    Items.clear();
    SplitItems(SplitText, Items, QStringLiteral("#"));
  }
  long double Value = 0;
  if (Position < 1 || Position > Items.size() || !TryToFloat(Items[Position - 1], Value)) return 0.0L;
  return Value;
}

void TBMPButtonGraph::UpdateOutput() {
  TElementOwner* O = Owner();
  if (!O) return;
  // Every position writes its value, 0 included.
  O->WriteOutputReference(OutputNumber(*this), PositionValue());
  if (O->IsRepaintFromOutput()) O->RepaintWindow();
}

void TBMPButtonGraph::MouseDown(int Px, int Py) {
  TControlGraph::MouseDown(Px, Py);
  if (!HitBox(*this, BbX, Px, Py)) return;
  if (!IsOperable(*this, BbSimEnabled)) {
    Beep();
    return;
  }
  if (++Position > PropNumber(BbCount)) Position = 1;
  UpdateOutput();  // the new position's value and picture at once
}

TBounds TBMPButtonGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return RoundedBox(*this, BbX); });
}

void TBMPButtonGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TBMPButtonGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  if (Position > PropNumber(BbCount)) Position = 1;
  // Positions beyond the ten pictures have none.
  TBitmap* Picture = Position >= 1 && Position <= MaxPictures ? Pictures[static_cast<std::size_t>(Position - 1)].Load(
                                                                    *this, PropText(BbFile1 + Position - 1))
                                                              : nullptr;
  DrawPictureBox(*this, Canvas, BbX, Picture, PropNumber(BbTransparent) == 1);
}

QString TBMPButtonGraph::GetDocLine() { return OperatorDocLine(*this, QString::number(Position)); }

// ---- KEY -------------------------------------------------------------------------------------

TKeyGraph::TKeyGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {
  FollowKeyboard();
  WriteStateValue(*this, State(), KeyOnValue, false);
}

void TKeyGraph::SetLineForm(QString& Text) {
  TControlGraph::SetLineForm(Text);
  // A key read as on must go off with the next press of a toggling key, not only the one after.
  KeyUpState = State();
}

void TKeyGraph::UpdateOutput() {
  WriteStateValue(*this, State(), KeyOnValue, false);
  // The output shows in the key's picture only, which is drawn in design mode.
  if (Owner() && Owner()->IsRepaintFromOutput() && Owner()->IsDesignMode()) Owner()->RepaintWindow();
}

void TKeyGraph::KeyDown(std::uint16_t Key) {
  if (Key != PropNumber(KeyCode)) return;
  if (PropNumber(KeyToggle) != 1)
    SetState(true);
  else if (State() == KeyUpState)  // the first key-down of a press; its repeats do nothing
    SetState(!State());
  UpdateOutput();
}

void TKeyGraph::KeyUp(std::uint16_t Key) {
  if (Key != PropNumber(KeyCode)) return;
  if (PropNumber(KeyToggle) != 1)
    SetState(false);
  else
    KeyUpState = State();
  UpdateOutput();
}

TBounds TKeyGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return KeyRect(*this); });
}

void TKeyGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TKeyGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  DrawKeyPicture(*this, Canvas, false);
  // A held key brings a running panel to the front (when its window option asks for it).
  if (Owner() && Owner()->IsSimRunning() && IsKeyDown(static_cast<int>(PropNumber(KeyCode)))) Owner()->ActivateByKey();
}

// ---- KEYSTATE --------------------------------------------------------------------------------

TKeyStateGraph::TKeyStateGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {
  FollowKeyboard();
  PollKey();
  WriteStateValue(*this, State(), KeyOnValue, false);
}

void TKeyStateGraph::PollKey() {
  const bool Pressed = IsKeyDown(static_cast<int>(PropNumber(KeyCode)));
  if (PropNumber(KeyToggle) != 1)
    SetState(Pressed);
  else if (Pressed && !LastPressed)
    SetState(!State());
  LastPressed = Pressed;
}

void TKeyStateGraph::UpdateOutput() {
  PollKey();
  WriteStateValue(*this, State(), KeyOnValue, true);
}

TBounds TKeyStateGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return KeyRect(*this); });
}

void TKeyStateGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TKeyStateGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  DrawKeyPicture(*this, Canvas, true);
}

}  // namespace zol

#include "elements/switches.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "zol/plugin.h"

#include "core/format/realformat.h"
#include "elements/drawing.h"
#include "elements/fileaccess.h"
#include "elements/pictures.h"
#include "platform/dialogs.h"
#include "platform/launchers.h"
#include "platform/paths.h"
#include "support/auxdialogs.h"
#include "zolman/zolman.h"

// The window-manager library is bound by whoever links it (the plug-in and the program do); a
// build without it (the element tests) leaves the command without effect.
extern "C" void ShowZOLForm(const char* Name) __attribute__((weak));

namespace zol {
namespace {

using K = TPropKind;
using B = TValueButton;
constexpr std::uint16_t X = PropPosX;
constexpr std::uint16_t Y = PropPosY;

// The line form lists the caption first and the output number and state after OnValue; the grid
// shows the geometry first. Tables are in line-form order with explicit grid rows.
constexpr TPropertyDef SwitchProps[] = {
    {"Caption", K::T, "Caption", nullptr, 0, PropNone, B::None, 12},  // off#on: the text of each state
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "50", nullptr, 0, Y, B::None, 8},  // bottom edge
    {"w", K::IE, "80", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "25", nullptr, 0, PropNone, B::None, 10},
    {"OnValue", K::E, "5.0", nullptr, 0, PropNone, B::None, 11},
    {"Output", K::I, "1", nullptr, 0, PropNone, B::None, GridRowNone, PropLType},
    {"State", K::I, "0", nullptr, 0, PropNone, B::None, GridRowNone, -1, 0, 1},
    {"BMPFile or Id", K::T, "*.BMP", nullptr, 219, PropNone, B::File, 14},
    {"BMPPosition (0/1)", K::I, "0", nullptr, 219, PropNone, B::None, 15},
    {"FontSize", K::I, "8", nullptr, 219, PropNone, B::None, 13},
    {"Group", K::I, "-1", nullptr, 272, PropNone, B::None, 16},   // -1: no radio group
    {"Password", K::T, "", nullptr, 375, PropNone, B::None, 17},  // on-password#off-password
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 18},
};

// Negative output numbers are commands, numbers above 1000 resize the window.
constexpr TPropertyDef ButtonProps[] = {
    {"Caption", K::T, "Caption", nullptr, 0, PropNone, B::None, 12},
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "50", nullptr, 0, Y, B::None, 8},
    {"w", K::IE, "80", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "25", nullptr, 0, PropNone, B::None, 10},
    {"OnValue", K::E, "5.0", nullptr, 0, PropNone, B::None, 11},
    {"Output", K::I, "1", nullptr, 0, PropNone, B::None, GridRowNone, PropLType},
    {"State", K::I, "0", nullptr, 0, PropNone, B::None, GridRowNone, -1, 0, 1},
    {"BMPFile or Id", K::T, "*.BMP", nullptr, 219, PropNone, B::File, 14},
    {"BMPPosition (0/1)", K::I, "0", nullptr, 219, PropNone, B::None, 15},
    {"FontSize", K::I, "8", nullptr, 219, PropNone, B::None, 13},
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 16},
};

constexpr TPropertyDef DlgButtonProps[] = {
    {"Caption", K::T, "Caption", nullptr, 0, PropNone, B::None, 11},
    {"x", K::IE, "40", nullptr, 0, X, B::None, 7},
    {"y", K::IE, "50", nullptr, 0, Y, B::None, 8},
    {"w", K::IE, "80", nullptr, 0, PropNone, B::None, 9},
    {"h", K::IE, "25", nullptr, 0, PropNone, B::None, 10},
    {"State", K::I, "0", nullptr, 0, PropNone, B::None, GridRowNone, -1, 0, 1},
    {"BMPFile or Id", K::T, "*.BMP", nullptr, 0, PropNone, B::File, 13},
    {"BMPPosition (0/1)", K::I, "0", nullptr, 0, PropNone, B::None, 14},
    {"FontSize", K::I, "8", nullptr, 0, PropNone, B::None, 12},
    {"DisplayedFile", K::T, "*.*", nullptr, 0, PropNone, B::File, 15},  // a .BMP or .TXT file
    {"SimEnabled (0/1)", K::I, "1", nullptr, 389, PropNone, B::None, 16},
};

// The button face is grey; row 3 of SWITCH and BUTTON is the output number (o1 to start with).
constexpr const char* ButtonFace = "12632256";

}  // namespace

const TTypeInfo TSwitchGraph::Type{.Keyword = "SWITCH",
                                   .Own = SwitchProps,
                                   .CommonLabels = {nullptr, nullptr, "Output"},
                                   .CommonInit = {nullptr, ButtonFace}};
const TTypeInfo TButtonGraph::Type{.Keyword = "BUTTON",
                                   .Own = ButtonProps,
                                   .CommonLabels = {nullptr, nullptr, "Output"},
                                   .CommonInit = {nullptr, ButtonFace}};
const TTypeInfo TDlgButtonGraph::Type{
    .Keyword = "DLGBUTTON", .Own = DlgButtonProps, .CommonInit = {nullptr, ButtonFace}};

const int TSwitchGraph::StateProp = PropIndex(SwitchProps, "State");
const int TButtonGraph::StateProp = PropIndex(ButtonProps, "State");
const int TDlgButtonGraph::StateProp = PropIndex(DlgButtonProps, "State");

namespace {

constexpr int SwCaption = PropIndex(SwitchProps, "Caption"), SwX = PropIndex(SwitchProps, "x"),
              SwOnValue = PropIndex(SwitchProps, "OnValue"), SwBMPFile = PropIndex(SwitchProps, "BMPFile or Id"),
              SwBMPPosition = PropIndex(SwitchProps, "BMPPosition (0/1)"),
              SwFontSize = PropIndex(SwitchProps, "FontSize"), SwGroup = PropIndex(SwitchProps, "Group"),
              SwPassword = PropIndex(SwitchProps, "Password"),
              SwSimEnabled = PropIndex(SwitchProps, "SimEnabled (0/1)");
constexpr int BtCaption = PropIndex(ButtonProps, "Caption"), BtX = PropIndex(ButtonProps, "x"),
              BtOnValue = PropIndex(ButtonProps, "OnValue"), BtBMPFile = PropIndex(ButtonProps, "BMPFile or Id"),
              BtBMPPosition = PropIndex(ButtonProps, "BMPPosition (0/1)"),
              BtFontSize = PropIndex(ButtonProps, "FontSize"),
              BtSimEnabled = PropIndex(ButtonProps, "SimEnabled (0/1)");
constexpr int DbCaption = PropIndex(DlgButtonProps, "Caption"), DbX = PropIndex(DlgButtonProps, "x"),
              DbBMPFile = PropIndex(DlgButtonProps, "BMPFile or Id"),
              DbBMPPosition = PropIndex(DlgButtonProps, "BMPPosition (0/1)"),
              DbFontSize = PropIndex(DlgButtonProps, "FontSize"), DbFile = PropIndex(DlgButtonProps, "DisplayedFile"),
              DbSimEnabled = PropIndex(DlgButtonProps, "SimEnabled (0/1)");
// The face is drawn from x, y, w, h as four neighbours.
static_assert(PropIndex(SwitchProps, "h") == SwX + 3 && PropIndex(ButtonProps, "h") == BtX + 3 &&
              PropIndex(DlgButtonProps, "h") == DbX + 3);

constexpr int MaxCaptionTail = 100;  // characters after "#" that a caption uses
constexpr int CommandDelayMs = 100;  // the wait of the release-and-repaint step
// A text file shown in the viewer is read whole; larger files are refused like unknown types.
constexpr qint64 MaxShownTextFile = 32 * 1024 * 1024;

// Where a face draws its parts (value-list indices of the type).
struct TFaceProps {
  int Box;  // x; y, w, h follow
  int BMPFile;
  int BMPPosition;
  int FontSize;
  int SimEnabled;
};

// The element rectangle (x, y − h, x + w, y), each value rounded first; EDrawError when one has
// no pixel.
TRect ElementBox(const TGraph& G, int XProp) { return RoundedBox(G, XProp); }

bool Hit(const TGraph& G, int XProp, int Px, int Py) {
  try {
    return ElementBox(G, XProp).Contains(Px, Py);
  } catch (const EDrawError&) {
    return false;
  }
}

// The two-pixel raised (or, pressed, sunken) bevel of a button face along R's border.
void DrawFaceBevel(TCanvas& C, const TRect& R, bool Pressed) {
  const TColorRef Outer1 = Pressed ? clBlack : clWhite, Outer2 = Pressed ? clWhite : clBlack;
  const TColorRef Inner1 = Pressed ? clGray : clSilver, Inner2 = Pressed ? clSilver : clGray;
  const int L = R.Left, T = R.Top, Rt = R.Right, Bt = R.Bottom;
  C.Pen.Color = Outer1;
  C.MoveTo(L, Bt - 2);
  C.LineTo(L, T);
  C.LineTo(Rt - 1, T);
  C.Pen.Color = Outer2;
  C.LineTo(Rt - 1, Bt - 1);
  C.LineTo(L - 1, Bt - 1);
  C.Pen.Color = Inner1;
  C.MoveTo(L + 1, Bt - 3);
  C.LineTo(L + 1, T + 1);
  C.LineTo(Rt - 2, T + 1);
  C.Pen.Color = Inner2;
  C.LineTo(Rt - 2, Bt - 2);
  C.LineTo(L, Bt - 2);
}

// A font size that a hostile value cannot turn into a paint of seconds.
int FaceFontSize(const TGraph& G, int Prop) { return static_cast<int>(std::clamp(G.PropNumber(Prop), 1.0L, 400.0L)); }

// The face of SWITCH, BUTTON and DLGBUTTON: fill, bevel, picture and caption, and the hatch of a
// control that is disabled while the run goes on. SetupCanvas has run.
void DrawFace(TGraph& G, TCanvas& C, const TFaceProps& P, TPropertyPicture& Picture, bool Pressed,
              const QString& Text) {
  const TRect Box = ElementBox(G, P.Box);
  C.Pen.Style = psSolid;  // row 3 is the output number, not a line type
  C.Pen.Width = 1;
  C.FillRect(Box);
  DrawFaceBevel(C, Box, Pressed);

  const int D = Pressed ? 2 : 0;
  const int L = Box.Left, T = Box.Top, Rt = Box.Right - D, Bt = Box.Bottom - D;
  C.Font.Name = QStringLiteral("Arial");
  C.Font.Size = FaceFontSize(G, P.FontSize);
  TRect TextBox{L, T, Rt, Bt};
  if (TBitmap* Bmp = Picture.Load(G, G.PropText(P.BMPFile))) {
    Bmp->Transparent = true;
    const int W = Bmp->Width(), H = Bmp->Height();
    if (Text.isEmpty()) {
      C.Draw(L + (Rt - L - W) / 2 + D, T + (Bt - T - H) / 2 + D, *Bmp);
    } else if (G.PropNumber(P.BMPPosition) == 1) {  // picture above the caption
      const int TextH = C.TextHeight(Text);
      const int M = (Bt - T - H - TextH - 2) / 2;
      C.Draw(L + (Rt - L - W) / 2 + D, T + M + D, *Bmp);
      TextBox.Top = T + M + H;
      TextBox.Bottom = TextBox.Top + TextH;
    } else {  // picture left of the caption
      C.Draw(L + D + 4, T + (Bt - T - H) / 2 + D, *Bmp);
      TextBox.Left += W + 4;
    }
  }
  TextBox = TextBox.Offset(D, D);
  C.BkMode = bkTransparent;
  C.TextRect(TextBox, Text, tfCenter | tfVerticalCenter | tfSingleLine);

  TElementOwner* Owner = G.Owner();
  if (Owner && Owner->IsSimRunning() && G.PropNumber(P.SimEnabled) == 0) {
    C.Brush.Bitmap = &Owner->Pictures().Disabled();
    C.PatInvert(Box);
    C.Brush.Bitmap = nullptr;
  }
}

// The element's own window, as the owner of its dialogs.
QWidget* DialogOwner(const TGraph& G) {
  QWidget* Parent = G.Owner() ? G.Owner()->ControlParent() : nullptr;
  return Parent ? Parent->window() : nullptr;
}

// The host's main window: the first top-level window whose title contains "PALOR" and whose
// class name contains "TMainForm" (the window the host commands go to).
QWidget* HostMainWindow() {
  for (QWidget* Candidate : QApplication::topLevelWidgets()) {
    if (Candidate->windowTitle().contains(QLatin1String("PALOR")) &&
        QLatin1String(Candidate->metaObject()->className()).contains(QLatin1String("TMainForm"))) {
      return Candidate;
    }
  }
  return nullptr;
}

// Starts a command line detached: split into program and arguments (quotes group words), never
// through a shell. The launchers' replaceable starter is used, so tests record instead.
void StartCommandLine(const QString& CommandLine) {
  QStringList Words = QProcess::splitCommand(CommandLine);
  if (Words.isEmpty() || Words.first().isEmpty()) return;
  TLaunchCommand Command;
  Command.Program = Words.takeFirst();
  Command.Arguments = Words;
  // The starter is read by swapping it out and back: the launchers offer no getter.
  const TProcessStarter Starter = SetProcessStarter({});
  SetProcessStarter(Starter);
  if (Starter)
    Starter(Command);
  else
    QProcess::startDetached(Command.Program, Command.Arguments);  // a failure to start is ignored
}

}  // namespace

// ---- Shared by the operator elements -------------------------------------------------------

bool TPropertyPicture::LoadFile(const QString& Path) {
  const QFileInfo Info(Path);
  if (!Info.isFile()) return false;
  if (Valid && Path == FilePath && Info.lastModified() == FileTime && Info.size() == FileSize) return true;
  if (!Picture.LoadFromFile(Path)) return false;
  FilePath = Path;
  FileTime = Info.lastModified();
  FileSize = Info.size();
  return true;
}

TBitmap* TPropertyPicture::Load(const TGraph& Element, const QString& Name) {
  if (Name.contains(QLatin1Char('*'))) {
    Valid = false;
    FilePath.clear();
    LastText.clear();
    return nullptr;
  }
  TElementOwner* Owner = Element.Owner();
  const bool Running = Owner && Owner->IsSimRunning();
  // During a run a picture is read only when the property names another one. Outside a run it
  // follows the property at every paint; an unchanged file or library picture is kept.
  if (Name == LastText) {
    if (Running) return Valid ? &Picture : nullptr;
    if (Valid && FilePath.isEmpty()) return &Picture;
  }
  LastText = Name;
  const QString Path = ResolvedFileName(Name);
  if (LoadFile(Path)) {
    LastName = Path;
    Valid = true;
    return &Picture;
  }
  const QString Bare = BareFileName(Path);
  int Number = 0;
  if (Bare != LastName && TryToInt(Bare, Number) && Owner && Owner->LoadLibraryBitmap(Number, &Picture)) {
    LastName = Bare;
    Valid = true;
    FilePath.clear();
    return &Picture;
  }
  // The same library picture as before stays; anything else leaves the element without one.
  if (Valid && FilePath.isEmpty() && Bare == LastName) return &Picture;
  Valid = false;
  FilePath.clear();
  return nullptr;
}

bool IsOperable(const TGraph& Element, int SimEnabledProp) {
  const TElementOwner* Owner = Element.Owner();
  return !(Owner && Owner->IsSimRunning()) || Element.PropNumber(SimEnabledProp) != 0;
}

long double OutputNumber(const TGraph& Element) { return RoundHalfEven(Element.PropNumber(PropLType)); }

QString OperatorDocLine(const TGraph& Element, const QString& Value) {
  return Element.Keyword() + QStringLiteral(" (OUTPUT = ") + Element.PropText(PropLType) +
         QStringLiteral(", VALUE = ") + Value + QStringLiteral(")\n\r");
}

TCaptionParts SplitCaption(const QString& Caption) {
  const qsizetype Hash = Caption.indexOf(QLatin1Char('#'));
  if (Hash < 0) return {Caption, QString(), false};
  return {Caption.left(Hash), Caption.mid(Hash + 1, MaxCaptionTail), true};
}

// ---- SWITCH ----------------------------------------------------------------------------------

TSwitchGraph::TSwitchGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {
  // A new switch writes its value at once. It is not in the window's list yet, so a repaint
  // would show nothing new; the window repaints after placing or loading it.
  WriteValue();
}

int TSwitchGraph::Group() const { return static_cast<int>(std::clamp(PropNumber(SwGroup), -1.0L, 2.0e9L)); }

void TSwitchGraph::WriteValue() {
  if (!Owner()) return;
  if (State())
    Owner()->WriteOutputReference(OutputNumber(*this), Evaluate(SwOnValue));
  else if (Group() < 0)  // in a group the switch that is on decides the common output
    Owner()->WriteOutputReference(OutputNumber(*this), 0.0L);
}

void TSwitchGraph::UpdateOutput() {
  WriteValue();
  if (Owner() && Owner()->IsRepaintFromOutput()) Owner()->RepaintWindow();
}

bool TSwitchGraph::PasswordAccepted() {
  const QString& Password = PropText(SwPassword);
  if (Password.isEmpty() || !Owner() || Owner()->IsDesignMode()) return true;
  const TCaptionParts Parts = SplitCaption(Password);
  // Without "#" switching off needs no password.
  const QString Needed =
      State() ? (Parts.HasHash ? Password.mid(Password.indexOf(QLatin1Char('#')) + 1) : QString()) : Parts.Before;
  if (Needed.isEmpty()) return true;
  TZOLPasswordDialog Dialog(DialogOwner(*this));
  return Dialog.exec() == QDialog::Accepted && Dialog.Text() == Needed;
}

void TSwitchGraph::MouseDown(int Px, int Py) {
  TControlGraph::MouseDown(Px, Py);
  if (!Hit(*this, SwX, Px, Py)) return;
  if (!IsOperable(*this, SwSimEnabled)) {
    Beep();
    return;
  }
  if (!PasswordAccepted()) return;  // refused silently
  if (!State()) {
    SetState(true);
    if (Group() >= 0 && Owner()) {
      // The members go off together, with one repaint at the end.
      Owner()->SetRepaintFromOutput(false);
      for (int I = 0; I < Owner()->ElementCount(); ++I) {
        auto* Other = dynamic_cast<TSwitchGraph*>(Owner()->ElementAt(I));
        if (!Other || Other == this || Other->Keyword() != Keyword() || Other->Group() != Group()) continue;
        Other->SetState(false);
        Other->UpdateOutput();
      }
      Owner()->SetRepaintFromOutput(true);
      Owner()->RepaintWindow();
    }
  } else if (Group() < 0) {
    SetState(false);  // a member of a group goes off only when another one goes on
  }
  UpdateOutput();
}

TBounds TSwitchGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return ElementBox(*this, SwX); });
}

void TSwitchGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TSwitchGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  const TCaptionParts Caption = SplitCaption(PropText(SwCaption));
  // Off shows the text before "#", on the text after it.
  const QString Text = State() && Caption.HasHash ? Caption.After : Caption.Before;
  DrawFace(*this, Canvas, {SwX, SwBMPFile, SwBMPPosition, SwFontSize, SwSimEnabled}, Picture, State(), Text);
}

QString TSwitchGraph::GetDocLine() {
  return OperatorDocLine(*this, State() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TSwitchGraph::SimulationStart() {
  if (PropNumber(SwSimEnabled) == 0) UpdateOutput();
}

void TSwitchGraph::SimulationEnd() {
  if (PropNumber(SwSimEnabled) == 0) UpdateOutput();
}

// ---- BUTTON ----------------------------------------------------------------------------------

TButtonGraph::TButtonGraph(TElementOwner* Owner, VariableTable* Variables) : TControlGraph(Owner, Variables, Type) {
  // As a switch: the value at once, the repaint after placing or loading.
  const long double N = OutputNumber(*this);
  if (Owner && N >= 0 && N < 1000) Owner->WriteOutputReference(N, State() ? Evaluate(BtOnValue) : 0.0L);
}

void TButtonGraph::UpdateOutput() {
  TElementOwner* O = Owner();
  if (!O) return;
  const long double N = OutputNumber(*this);
  if (N < 0) {
    // A command runs once per press, however often the output pass comes while it is held.
    if (!O->IsDesignMode() && State() && !CommandDone) {
      CommandDone = true;
      RunCommand(static_cast<int>(std::max(N, -1.0e6L)));
    }
  } else if (N < 1000) {
    O->WriteOutputReference(N, State() ? Evaluate(BtOnValue) : 0.0L);
  }
  if (O->IsRepaintFromOutput()) O->RepaintWindow();
  if (N > 1000 && State()) {
    // The size toggle: the button goes up, then the window changes its size (posted).
    DelayMs(CommandDelayMs);
    if (!O->IsDesignMode()) PostButtonUp();
    SetState(false);
    O->PostSizeChange(this, static_cast<int>(std::min(N, 2.0e9L)));
  }
}

void TButtonGraph::MouseDown(int Px, int Py) {
  TControlGraph::MouseDown(Px, Py);
  if (!Hit(*this, BtX, Px, Py)) return;
  if (!IsOperable(*this, BtSimEnabled)) {
    Beep();
    return;
  }
  SetState(!State());
  CommandDone = false;
  UpdateOutput();
}

void TButtonGraph::MouseUp(int Px, int Py) {
  TControlGraph::MouseUp(Px, Py);
  // Every release in the window ends the press, also one outside the button.
  if (!State()) return;
  SetState(false);
  UpdateOutput();
}

void TButtonGraph::RunCommand(int Command) {
  TElementOwner* O = Owner();
  // The commands up to -16 belong to a host: without its main window they do nothing.
  if (Command >= -16 && !HostMainWindow()) return;
  const QString CaptionTail = [&] {
    const TCaptionParts Parts = SplitCaption(PropText(BtCaption));
    return Parts.HasHash ? Parts.After : Parts.Before;
  }();
  switch (Command) {
    case -1:
      O->SendHostCommand(ZOL_HOST_EVENT_COMMAND_1);
      break;
    case -2:
      O->SendHostCommand(ZOL_HOST_EVENT_COMMAND_2);
      break;
    case -3:
      O->SendHostCommand(ZOL_HOST_EVENT_COMMAND_3);
      break;
    case -4:
      // A pause again only after the 500 ms of the last one have run out.
      if (O->IsPauseReady()) {
        O->StartPause();
        O->SendHostCommand(ZOL_HOST_EVENT_COMMAND_4);
      }
      break;
    case -5:
      O->SendHostCommand(ZOL_HOST_EVENT_COMMAND_5);
      break;
    case -6:
      if (O->IsSimRunning()) O->SendHostCommand(ZOL_HOST_EVENT_COMMAND_3);
      O->SendHostCommand(ZOL_HOST_EVENT_QUIT);
      break;
    case -7:
      ReleaseAndRepaint();
      PrintWindow();
      break;
    case -8:
      CopyWindowToClipboard();
      break;
    case -9:
      if (ShowZOLForm) ShowZOLForm(CaptionTail.toUtf8().constData());
      break;
    case -10:
    case -11:
      RecordingCommand("YTPLOT", Command == -10);
      break;
    case -12:
    case -13:
      RecordingCommand("XYPLOT", Command == -12);
      break;
    case -14:
    case -15:
      RecordingCommand("MSGLIST", Command == -14);
      break;
    case -16:
      ReleaseAndRepaint();
      StartCommandLine(CaptionTail);
      break;
    case -99:
      // Posted like the menu command, after this press has been handled.
      if (QWidget* Parent = O->ControlParent()) QTimer::singleShot(0, Parent, [O] { O->ShowHelp(); });
      PostButtonUp();
      break;
    default:
      if (Command <= -100 && Command >= -199) TakeOverEdits(-Command);
      break;  // -17 .. -98 and below -199: nothing
  }
}

void TButtonGraph::ReleaseAndRepaint() {
  Owner()->RepaintWindow();
  DelayMs(CommandDelayMs);
  SetState(false);
  Owner()->RepaintWindow();
}

void TButtonGraph::PostButtonUp() {
  TElementOwner* O = Owner();
  // A dialog of the command may have taken the real release: the window sees one at (0, 0).
  if (QWidget* Parent = O->ControlParent())
    QTimer::singleShot(0, Parent, [O] { O->ForwardMouseUp(Qt::LeftButton, 0, 0); });
}

void TButtonGraph::PrintWindow() {
  QWidget* Window = DialogOwner(*this);
  QPrinter Printer(QPrinter::HighResolution);
  QPrintDialog Dialog(&Printer, Window);
  if (Dialog.exec() != QDialog::Accepted) return;
  const QImage Picture = Owner()->WindowPicture().copy();
  if (Picture.isNull()) return;
  // Whole printer dots per window pixel, as the desktop's integer division gives them.
  const int WindowDpiX = Window ? Window->logicalDpiX() : 96, WindowDpiY = Window ? Window->logicalDpiY() : 96;
  const int Qx = std::max(1, Printer.logicalDpiX() / std::max(1, WindowDpiX));
  const int Qy = std::max(1, Printer.logicalDpiY() / std::max(1, WindowDpiY));
  QPainter Painter;
  if (!Painter.begin(&Printer)) return;  // printing errors are ignored
  Painter.drawImage(QRect(0, 0, Picture.width() * Qx, Picture.height() * Qy), Picture);
  Painter.end();
}

void TButtonGraph::CopyWindowToClipboard() {
  const QImage& Picture = Owner()->WindowPicture();
  if (Picture.isNull()) return;
  if (QClipboard* Clipboard = QGuiApplication::clipboard()) Clipboard->setImage(Picture.copy());
}

void TButtonGraph::RecordingCommand(const char* Keyword, bool Save) {
  TElementOwner* O = Owner();
  const QLatin1String Wanted(Keyword);
  for (int I = O->IndexOf(this) - 1; I >= 0; --I) {
    TGraph* Candidate = O->ElementAt(I);
    if (!Candidate || Candidate->Keyword() != Wanted) continue;
    // The nearest one before the button; a linked recording hands over to its source.
    auto* Target = dynamic_cast<TRecordingCommands*>(Candidate);
    if (Target && Target->SharedRecordingSource()) {
      Target = dynamic_cast<TRecordingCommands*>(Target->SharedRecordingSource());
    }
    if (Target) {
      if (Save)
        Target->SaveRecording();
      else
        Target->PrintRecording();
    }
    break;
  }
  PostButtonUp();
}

void TButtonGraph::TakeOverEdits(int Mode) {
  TElementOwner* O = Owner();
  for (int I = 0; I < O->ElementCount(); ++I) {
    TGraph* Candidate = O->ElementAt(I);
    if (!Candidate || Candidate->Keyword() != QLatin1String("EDIT")) continue;
    if (auto* Field = dynamic_cast<TTakeOverField*>(Candidate); Field && Field->TakeOverMode() == Mode) {
      Field->TakeOverEnteredText();
    }
  }
}

TBounds TButtonGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return ElementBox(*this, BtX); });
}

void TButtonGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TButtonGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  // The text after "#" is shown while a size button has enlarged the window (not for -9, whose
  // text after "#" names the window to show).
  const TCaptionParts Parts = SplitCaption(PropText(BtCaption));
  const bool Enlarged =
      Parts.HasHash && Owner()->IsWindowExpanded() && PropText(PropLType).trimmed() != QLatin1String("-9");
  const QString Text = Enlarged ? Parts.After : Parts.Before;
  DrawFace(*this, Canvas, {BtX, BtBMPFile, BtBMPPosition, BtFontSize, BtSimEnabled}, Picture, State(), Text);
}

void TButtonGraph::SimulationStart() {
  if (PropNumber(BtSimEnabled) == 0) UpdateOutput();
}

void TButtonGraph::SimulationEnd() {
  if (PropNumber(BtSimEnabled) == 0) UpdateOutput();
}

// ---- DLGBUTTON -------------------------------------------------------------------------------

TDlgButtonGraph::TDlgButtonGraph(TElementOwner* Owner, VariableTable* Variables)
    : TControlGraph(Owner, Variables, Type) {}

void TDlgButtonGraph::UpdateOutput() {
  TElementOwner* O = Owner();
  if (!O || !State() || O->IsDesignMode()) return;
  O->RepaintWindow();  // the button is seen pressed while its file opens
  SetState(false);
  ShowDisplayedFile();
  if (O->IsRepaintFromOutput()) O->RepaintWindow();
}

void TDlgButtonGraph::ShowDisplayedFile() {
  // The property keeps the name it was found under.
  const QString Name = ResolvedFileName(PropText(DbFile));
  SetPropText(DbFile, Name);
  const QFileInfo Info(Name);
  const QString Extension = Info.suffix().toUpper();
  QWidget* Window = DialogOwner(*this);
  bool Shown = false;
  if (Info.isFile() && Extension == QLatin1String("TXT") && Info.size() <= MaxShownTextFile) {
    TTXTShowDialog Dialog(Window);
    if (Dialog.LoadFile(Name)) {
      Dialog.exec();
      Shown = true;
    }
  } else if (Info.isFile() && Extension == QLatin1String("BMP")) {
    Shown = TBMPShowDialog::ShowBitmap(Name, Window) >= 0;
  }
  if (!Shown) {
    MessageBox(QStringLiteral("Datei ") + Name + QStringLiteral(" kann nicht angezeigt werden!"), QString(),
               MB_OK | MB_ICONINFORMATION, Window);
  }
}

void TDlgButtonGraph::MouseDown(int Px, int Py) {
  TControlGraph::MouseDown(Px, Py);
  if (!Hit(*this, DbX, Px, Py)) return;
  if (!IsOperable(*this, DbSimEnabled)) {
    Beep();
    return;
  }
  SetState(!State());
  UpdateOutput();
}

void TDlgButtonGraph::MouseUp(int Px, int Py) {
  TControlGraph::MouseUp(Px, Py);
  if (!State()) return;
  SetState(false);
  UpdateOutput();
}

TBounds TDlgButtonGraph::GetBounds() {
  return BoundsOrNone(*this, [&] { return ElementBox(*this, DbX); });
}

void TDlgButtonGraph::DrawSelection(TCanvas& Canvas) { FrameBox(*this, Canvas, GetBounds()); }

void TDlgButtonGraph::DrawElement(TCanvas& Canvas) {
  SetupCanvas(Canvas);
  if (!IsConditionMet()) return;
  // A display button always shows the text after "#".
  const TCaptionParts Caption = SplitCaption(PropText(DbCaption));
  const QString Text = Caption.HasHash ? Caption.After : Caption.Before;
  DrawFace(*this, Canvas, {DbX, DbBMPFile, DbBMPPosition, DbFontSize, DbSimEnabled}, Picture, State(), Text);
}

void TDlgButtonGraph::SimulationStart() {
  if (PropNumber(DbSimEnabled) == 0) UpdateOutput();
}

void TDlgButtonGraph::SimulationEnd() {
  if (PropNumber(DbSimEnabled) == 0) UpdateOutput();
}

}  // namespace zol

/*
 * Builds the small modal dialogs with hand-placed widgets and the filter helpers used by the plot
 * save dialog. Every fixed-size dialog derives from TAuxDialog, which centres it just before it
 * appears. The button and memo helpers give them a common look. The picture and text viewers size
 * or fill themselves from a file before exec(). Windows "description|patterns" filters pass
 * through ConvertWindowsFilter when set, and through FilterDefaultSuffix on every accept, so
 * TMVSaveDialog completes a typed name from the filter chosen at that moment.
 */
#include "support/auxdialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include "core/encoding/cp1252.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "zol/version.h"

namespace zol {

namespace {

// Callers centre a button with (dialog width - ButtonWidth) / 2; for the 280-pixel info box that
// is (280 - 75) / 2 = 102.
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

QPushButton* MakeButton(const QString& Caption, QWidget* Parent, int X, int Y) {
  auto* Button = new QPushButton(Caption, Parent);
  Button->setGeometry(X, Y, ButtonWidth, ButtonHeight);
  return Button;
}

QPushButton* MakeOkButton(QDialog* Dialog, QWidget* Parent, int X, int Y) {
  QPushButton* Ok = MakeButton(QStringLiteral("OK"), Parent, X, Y);
  Ok->setDefault(true);
  // Being the default button, OK also takes Enter; accept() makes exec() return Accepted.
  QObject::connect(Ok, &QPushButton::clicked, Dialog, &QDialog::accept);
  return Ok;
}

QPlainTextEdit* MakeMemo(QWidget* Parent, const QRect& Geometry) {
  auto* Memo = new QPlainTextEdit(Parent);
  Memo->setGeometry(Geometry);
  Memo->setReadOnly(true);
  return Memo;
}

// Splitting an empty text would give one empty line, so an empty memo yields an empty list;
// SetLines({""}) therefore also reads back as empty.
QStringList MemoLines(const QPlainTextEdit* Memo) {
  const QString Text = Memo->toPlainText();
  return Text.isEmpty() ? QStringList() : Text.split(QLatin1Char('\n'));
}

// A panel framed like a raised plate sunk into the dialog: a lowered outer and a raised inner
// bevel, one pixel each.
class TBevelPanel : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  // The base frame is painted first and both bevels go over its edges; rect() is inclusive, so
  // right() is width - 1 and the lines land on the last pixel column and row.
  void paintEvent(QPaintEvent* Event) override {
    QFrame::paintEvent(Event);
    QPainter Painter(this);
    const QColor Light = palette().color(QPalette::Light);
    const QColor Shadow = palette().color(QPalette::Dark);
    DrawBevel(Painter, rect(), Shadow, Light);                         // outer, lowered
    DrawBevel(Painter, rect().adjusted(1, 1, -1, -1), Light, Shadow);  // inner, raised
  }

 private:
  // The right and bottom lines are drawn last, so the top-right and bottom-left corner pixels take
  // the BottomRight colour.
  static void DrawBevel(QPainter& Painter, const QRect& R, const QColor& TopLeft, const QColor& BottomRight) {
    Painter.setPen(TopLeft);
    Painter.drawLine(R.left(), R.bottom(), R.left(), R.top());
    Painter.drawLine(R.left(), R.top(), R.right(), R.top());
    Painter.setPen(BottomRight);
    Painter.drawLine(R.right(), R.top(), R.right(), R.bottom());
    Painter.drawLine(R.right(), R.bottom(), R.left(), R.bottom());
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------

TAuxDialog::TAuxDialog(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {}

void TAuxDialog::showEvent(QShowEvent* Event) {
  // Moved before the base showEvent so the dialog appears already placed; e.g. an area 1920 wide
  // and a 219-wide dialog give x = (1920 - 219) / 2 = 850.
  QScreen* Screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (Screen) {
    const QRect Area = Screen->availableGeometry();
    move(Area.x() + (Area.width() - width()) / 2, Area.y() + (Area.height() - height()) / 2);
  }
  QDialog::showEvent(Event);
}

// ---------------------------------------------------------------------------------------------

TZOLPasswordDialog::TZOLPasswordDialog(QWidget* Owner) : TAuxDialog(Owner) {
  setWindowTitle(QStringLiteral("Passwortschutz"));
  setFixedSize(219, 82);
  auto* Label = new QLabel(QStringLiteral("&Passwort:"), this);
  Label->setGeometry(8, 8, 203, 16);
  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setGeometry(8, 24, 203, 21);
  PasswordEdit->setEchoMode(QLineEdit::Password);
  // Every character as "*", and never the last typed one for a moment.
  PasswordEdit->setStyleSheet(
      QStringLiteral("QLineEdit { lineedit-password-character: 42; lineedit-password-mask-delay: 0; }"));
  Label->setBuddy(PasswordEdit);
  // OK spans 56 to 131 and Cancel starts at 136, leaving a 5-pixel gap; both end 5 pixels above
  // the 82-pixel bottom.
  Ok = MakeOkButton(this, this, 56, 52);
  Cancel = MakeButton(QStringLiteral("Abbrechen"), this, 136, 52);
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Set before the dialog is shown, so the edit is the widget that holds the focus when it opens.
  PasswordEdit->setFocus();
}

QString TZOLPasswordDialog::Text() const { return PasswordEdit->text(); }

// ---------------------------------------------------------------------------------------------

TBMPShowDialog::TBMPShowDialog(QWidget* Owner) : TAuxDialog(Owner) {
  setWindowTitle(QStringLiteral("Dialog"));
  Picture = new QLabel(this);
  Picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ButtonPanel = new QFrame(this);
  // At y = 8 the 25-pixel button leaves 8 pixels below it in the 41-pixel panel.
  Ok = MakeOkButton(this, ButtonPanel, 0, 8);
  // A default client of 240 × 120 until a picture is set.
  Layout(240, 120);
}

bool TBMPShowDialog::LoadBitmap(const QString& FileName) {
  TBitmap Bitmap;
  // Returning before the title and picture change keeps a failed load from altering the dialog.
  if (!Bitmap.LoadFromFile(FileName)) return false;
  setWindowTitle(FileName);
  SetBitmap(Bitmap);
  return true;
}

void TBMPShowDialog::SetBitmap(const TBitmap& Bitmap) { SetBitmap(Bitmap.Image()); }

void TBMPShowDialog::SetBitmap(const QImage& Image) {
  Picture->setPixmap(QPixmap::fromImage(Image));
  Layout(Image.width(), Image.height());
}

// With W = 100, OK goes to x = (100 - 75) / 2 = 12; with W = 50 it goes to (50 - 75) / 2 = -12 and
// sticks out on both sides.
void TBMPShowDialog::Layout(int W, int H) {
  Picture->setGeometry(0, 0, W, H);
  ButtonPanel->setGeometry(0, H, W, PanelHeight);
  // Centred as the display button computes it: integer division, truncating toward zero.
  Ok->move((W - Ok->width()) / 2, Ok->y());
  setFixedSize(W, H + PanelHeight);
}

int TBMPShowDialog::ShowBitmap(const QString& FileName, QWidget* Owner) {
  TBMPShowDialog Dialog(Owner);
  // The dialog lives on the stack, so it is freed as soon as exec() returns.
  if (!Dialog.LoadBitmap(FileName)) return -1;
  return Dialog.exec();
}

int TBMPShowDialog::ShowBitmap(const TBitmap& Bitmap, const QString& Caption, QWidget* Owner) {
  TBMPShowDialog Dialog(Owner);
  Dialog.setWindowTitle(Caption);
  Dialog.SetBitmap(Bitmap);
  return Dialog.exec();
}

// ---------------------------------------------------------------------------------------------

bool ReadTextFileLines(const QString& FileName, QStringList& Lines) {
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly)) return false;
  // The whole file is read at once and decoded as Windows-1252 before it is split.
  const QString Text = FromCp1252(File.readAll());
  // "\r\n" is tried first, so "a\r\nb" gives [a, b] and not [a, "", b].
  static const QRegularExpression LineEnd(QStringLiteral("\r\n|\n|\r"));
  QStringList Read = Text.split(LineEnd);
  // A final line end closes the last line; it does not start an empty one.
  if (!Read.isEmpty() && Read.last().isEmpty()) Read.removeLast();
  // Lines is only assigned on success; "a\nb\n" splits to [a, b, ""] and ends as [a, b], and an
  // empty file ends as an empty list.
  Lines = Read;
  return true;
}

TTXTShowDialog::TTXTShowDialog(QWidget* Owner) : TAuxDialog(Owner) {
  setWindowTitle(QStringLiteral("Dialog"));
  setFixedSize(420, 321);
  Text = MakeMemo(this, QRect(7, 8, 405, 269));
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // OK sits centred at (420 - 75) / 2 = 172, under the 269-pixel memo.
  Ok = MakeOkButton(this, this, (420 - ButtonWidth) / 2, 287);
}

bool TTXTShowDialog::LoadFile(const QString& FileName) {
  QStringList Read;
  if (!ReadTextFileLines(FileName, Read)) return false;
  setWindowTitle(FileName);
  SetLines(Read);
  return true;
}

void TTXTShowDialog::SetLines(const QStringList& Lines) { Text->setPlainText(Lines.join(QLatin1Char('\n'))); }

QStringList TTXTShowDialog::Lines() const { return MemoLines(Text); }

// ---------------------------------------------------------------------------------------------

TMemoDialog::TMemoDialog(QWidget* Owner) : TAuxDialog(Owner) {
  setWindowTitle(QStringLiteral("Info"));
  setFixedSize(460, 288);
  Text = MakeMemo(this, QRect(8, 8, 365, 269));
  // OK sits 6 pixels right of the memo at x = 379 and ends at 454, leaving 6 pixels to the
  // 460-pixel edge.
  Ok = MakeOkButton(this, this, 8 + 365 + 6, 8);
}

void TMemoDialog::SetText(const QString& Value) { Text->setPlainText(Value); }

void TMemoDialog::SetLines(const QStringList& Lines) { Text->setPlainText(Lines.join(QLatin1Char('\n'))); }

QStringList TMemoDialog::Lines() const { return MemoLines(Text); }

// ---------------------------------------------------------------------------------------------

TZOLInfoDialog::TZOLInfoDialog(QWidget* Owner) : TAuxDialog(Owner) {
  setWindowTitle(QStringLiteral("Info"));
  setFixedSize(280, 196);
  auto* Panel = new TBevelPanel(this);
  Panel->setGeometry(8, 8, 264, 144);

  auto* Logo = new QLabel(Panel);
  Logo->setGeometry(12, 12, 48, 42);
  // The label is exactly the picture's 48 × 42 size.
  Logo->setPixmap(QPixmap::fromImage(Picture()));

  Product = new QLabel(QStringLiteral("Zolvanta"), Panel);
  Product->setGeometry(68, 12, 184, 42);
  Product->setAlignment(Qt::AlignCenter);
  Product->setWordWrap(true);
  QFont Bold = Product->font();
  Bold.setBold(true);
  Bold.setPointSize(14);
  Product->setFont(Bold);

  VersionCaption = new QLabel(QStringLiteral("Version:"), Panel);
  VersionCaption->setGeometry(12, 104, 56, 16);
  Version = new QLabel(VersionText(), Panel);
  Version->setGeometry(68, 104, 184, 16);

  Ok = MakeOkButton(this, this, (280 - ButtonWidth) / 2, 162);
}

// The text is fixed at build time by the version header's macro.
QString TZOLInfoDialog::VersionText() { return QStringLiteral(ZOL_VERSION_STRING); }

QImage TZOLInfoDialog::Picture() {
  // A small tank half full of liquid, with an outlet pipe and a green lamp: what the product
  // animates.
  QImage Image(48, 42, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared to transparent before drawing.
  Image.fill(Qt::transparent);
  QPainter Painter(&Image);
  Painter.setRenderHint(QPainter::Antialiasing, false);
  Painter.setPen(Qt::black);
  Painter.setBrush(QColor(125, 190, 255));  // the liquid
  // The 32-pixel tank is split at y = 22 into two 16-pixel halves: liquid below, white above.
  Painter.drawRect(6, 22, 22, 16);
  Painter.setBrush(Qt::white);
  Painter.drawRect(6, 6, 22, 16);
  Painter.setBrush(QColor(125, 190, 255));
  Painter.drawRect(28, 32, 16, 4);  // outlet pipe
  Painter.setBrush(QColor(0, 255, 0));
  Painter.drawEllipse(34, 6, 10, 10);  // lamp
  // Painting is ended before the image is returned, so no painter is still active on it.
  Painter.end();
  return Image;
}

// ---------------------------------------------------------------------------------------------

QStringList ConvertWindowsFilter(const QString& Filter) {
  QStringList Result;
  if (Filter.isEmpty()) return Result;
  // Parts are taken in pairs; "Alle|*.*;*.txt" becomes "Alle (*.* *.txt)", and an empty
  // description gives just "(patterns)".
  const QStringList Parts = Filter.split(QLatin1Char('|'));
  for (qsizetype I = 0; I < Parts.size(); I += 2) {
    QStringList Patterns;
    if (I + 1 < Parts.size())
      for (const QString& Pattern : Parts[I + 1].split(QLatin1Char(';')))
        if (!Pattern.trimmed().isEmpty()) Patterns << Pattern.trimmed();
    if (Patterns.isEmpty()) Patterns << QStringLiteral("*");
    const QString Description = Parts[I].trimmed();
    Result << (Description.isEmpty() ? QString() : Description + QLatin1Char(' ')) + QLatin1Char('(') +
                  Patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return Result;
}

QString FilterDefaultSuffix(const QString& QtFilter, const QString& Fallback) {
  // Takes the last parenthesised group at the end; "Simulationsdateien (*.sim) (*.SIM)" gives
  // "*.SIM" and the suffix "SIM". Without such a group, the whole filter is read as patterns.
  static const QRegularExpression Trailing(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  const QRegularExpressionMatch Match = Trailing.match(QtFilter);
  const QString Patterns = Match.hasMatch() ? Match.captured(1) : QtFilter;
  const QString First = Patterns.simplified().section(QLatin1Char(' '), 0, 0);
  // Plain means no wildcard, bracket, dot or slash after "*."; "*.*" and "*.tar.gz" both fall
  // back.
  static const QRegularExpression PlainExtension(QStringLiteral("^\\*\\.([^*?\\[\\]./]+)$"));
  const QRegularExpressionMatch Extension = PlainExtension.match(First);
  return Extension.hasMatch() ? Extension.captured(1) : Fallback;
}

TMVSaveDialog::TMVSaveDialog(QWidget* Owner) : QFileDialog(Owner) {
  setAcceptMode(AcceptSave);
  setFileMode(AnyFile);
  // Our own dialog, so that accept() below sees every choice; the descriptions are shown as the
  // callers wrote them, without Qt's copy of the patterns.
  setOption(DontUseNativeDialog);
  setOption(HideNameFilterDetails);
  // This suffix holds until accept() sets one from the selected filter.
  setDefaultSuffix(QString::fromLatin1(FallbackSuffix));
}

void TMVSaveDialog::SetFilter(const QString& WindowsFilter) {
  // The converted list is kept so that SelectedFilter can map the shown text back to a full
  // filter.
  Filters = ConvertWindowsFilter(WindowsFilter);
  setNameFilters(Filters);
}

void TMVSaveDialog::SetFileName(const QString& FileName) { selectFile(FileName); }

QString TMVSaveDialog::SelectedFilter() const {
  // The combo box shows the descriptions only; find the filter they belong to.
  const QString Shown = selectedNameFilter();
  for (const QString& Filter : Filters)
    if (Filter == Shown || Filter.startsWith(Shown + QStringLiteral(" ("))) return Filter;
  return Shown;
}

bool TMVSaveDialog::Execute() {
  Chosen.clear();
  if (exec() != Accepted) return false;
  // value(0) yields an empty string when nothing was selected, and Execute then reports false.
  Chosen = selectedFiles().value(0);
  return !Chosen.isEmpty();
}

void TMVSaveDialog::accept() {
  // Recomputed on every accept, before the base class completes the name, so a filter changed just
  // before saving is honoured.
  setDefaultSuffix(FilterDefaultSuffix(SelectedFilter(), QString::fromLatin1(FallbackSuffix)));
  const QStringList Files = selectedFiles();
  if (!Files.isEmpty()) {
    const QFileInfo Info(Files.first());
    // A directory is handed on to the base class; a file in a missing folder gets the warning, and
    // returning without the base accept keeps the dialog open.
    if (!Info.isDir() && !Info.absoluteDir().exists()) {
      MessageBox(QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(Info.absolutePath()), windowTitle(),
                 MB_OK | MB_ICONWARNING, this);
      return;
    }
  }
  QFileDialog::accept();
}

}  // namespace zol

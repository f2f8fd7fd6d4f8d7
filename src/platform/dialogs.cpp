/*
 * Sends message boxes and beeps to an installed handler first, then to standard error on a
 * platform without a screen, and otherwise to a real modal QMessageBox or the system beep. The
 * handlers live in function-local statics: SetMessageBoxHandler and SetBeepHandler swap them in
 * and hand back the previous one. In the flags, the low nibble picks the buttons and the next
 * nibble picks the icon.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <utility>

namespace zol {
namespace {

TMessageBoxHandler& BoxHandler() {
  static TMessageBoxHandler Handler;
  return Handler;
}

TBeepHandler& BeepHandlerRef() {
  static TBeepHandler Handler;
  return Handler;
}

// Masks bits 4..7, so MB_ICONWARNING | MB_YESNO (0x34) gives 0x30, a warning icon; an unlisted
// value such as 0x50 shows no icon.
QMessageBox::Icon IconOf(unsigned Flags) {
  switch (Flags & 0xF0) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONWARNING:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// A platform without a screen (a headless host, a batch run, CI) has nobody to answer a modal
// box: its text goes to standard error and it answers with its default button, the first one.
bool HasNoScreen() {
  const QString Platform = QGuiApplication::platformName();
  return Platform == QLatin1String("offscreen") || Platform == QLatin1String("minimal");
}

int AnswerOnStandardError(const QString& Text, const QString& Caption, unsigned Flags) {
  const QString Head = Caption.isEmpty() ? QCoreApplication::applicationName() : Caption;
  std::fprintf(stderr, "%s: %s\n", qPrintable(Head), qPrintable(Text));
  std::fflush(stderr);
  // Only the button nibble counts: MB_YESNOCANCEL | MB_ICONQUESTION (0x23) masks to 0x3 and
  // answers IDYES, the first button of that box.
  switch (Flags & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    default:
      return IDOK;
  }
}

}  // namespace

int MessageBox(const QString& Text, const QString& Caption, unsigned Flags, QWidget* Parent) {
  // The handler is checked before the screen, so it answers even on an offscreen platform.
  if (BoxHandler()) return BoxHandler()(Text, Caption, Flags);
  if (HasNoScreen()) return AnswerOnStandardError(Text, Caption, Flags);

  QMessageBox Box(IconOf(Flags), Caption, Text, QMessageBox::NoButton, Parent);
  switch (Flags & 0xF) {
    case MB_OKCANCEL:
      Box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MB_YESNOCANCEL:
      Box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MB_YESNO:
      Box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    default:
      Box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  switch (Box.exec()) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    case QMessageBox::Cancel:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

void Beep() {
  if (BeepHandlerRef()) {
    BeepHandlerRef()();
    return;
  }
  QApplication::beep();
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler) {
  return std::exchange(BoxHandler(), std::move(Handler));
}

TBeepHandler SetBeepHandler(TBeepHandler Handler) { return std::exchange(BeepHandlerRef(), std::move(Handler)); }

}  // namespace zol

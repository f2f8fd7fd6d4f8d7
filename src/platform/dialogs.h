#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zol {

// Buttons and icons of a message box, with the numbers of the Windows API so that callers
// read like the behaviour they reproduce.
enum TMsgFlags : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
};

// Answers of a message box.
enum TMsgResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows a modal message box and returns the button pressed. When a handler is installed
// (tests, headless rendering) the handler answers instead and nothing is shown. On a platform
// without a screen (offscreen) the text goes to standard error and the default button answers.
int MessageBox(const QString& Text, const QString& Caption = QString(), unsigned Flags = MB_OK,
               QWidget* Parent = nullptr);

// The default system beep of a refused operator action.
void Beep();

using TMessageBoxHandler = std::function<int(const QString& Text, const QString& Caption, unsigned Flags)>;
using TBeepHandler = std::function<void()>;

// Installs a handler (empty function: back to the real box); returns the previous one.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler);
TBeepHandler SetBeepHandler(TBeepHandler Handler);

}  // namespace zol

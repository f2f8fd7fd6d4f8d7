/*
 * Turns a Qt key code into the Windows virtual-key number kept in key bindings, or 0 when there is
 * none. When the keypad modifier is set, the keypad mapping is tried first. Otherwise, or when it
 * gives 0, letters, digits and function keys map by their offset within a range, and named keys
 * map through a switch.
 */
#include "platform/vkeys.h"

namespace zol {
namespace {

// Returns 0 for keys with no keypad code, so the caller falls back to the general mapping.
int KeypadKey(int QtKey) {
  // For example, Qt::Key_7 gives VK_NUMPAD0 + 7 = 103.
  if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) return VK_NUMPAD0 + (QtKey - Qt::Key_0);
  switch (QtKey) {
    case Qt::Key_Asterisk:
      return VK_MULTIPLY;
    case Qt::Key_Plus:
      return VK_ADD;
    case Qt::Key_Minus:
      return VK_SUBTRACT;
    case Qt::Key_Period:
    // Both the period and the comma give the keypad decimal key.
    case Qt::Key_Comma:
      return VK_DECIMAL;
    case Qt::Key_Slash:
      return VK_DIVIDE;
    case Qt::Key_Enter:
      return VK_RETURN;
    // With Num Lock off the keypad reports navigation keys; those keep their own codes.
    default:
      return 0;
  }
}

}  // namespace

int QtKeyToVirtualKey(int QtKey, Qt::KeyboardModifiers Modifiers) {
  if (Modifiers.testFlag(Qt::KeypadModifier)) {
    if (const int K = KeypadKey(QtKey)) return K;
  }
  // Shift does not matter: Key_C always gives 'C' (67).
  if (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) return 'A' + (QtKey - Qt::Key_A);
  if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) return '0' + (QtKey - Qt::Key_0);
  // For example, Key_F5 gives VK_F1 + 4 = 116.
  if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24) return VK_F1 + (QtKey - Qt::Key_F1);
  switch (QtKey) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab but is still the Tab key.
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Pause:
      return VK_PAUSE;
    case Qt::Key_CapsLock:
      return VK_CAPITAL;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_NumLock:
      return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
      return VK_SCROLL;
    default:
      return 0;
  }
}

}  // namespace zol

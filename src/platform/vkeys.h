#pragma once

#include <Qt>

namespace zol {

// Windows virtual-key numbers: stored configurations hold these for key bindings.
enum TVirtualKey : int {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,  // Alt
  VK_PAUSE = 19,
  VK_CAPITAL = 20,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,  // Page Up
  VK_NEXT = 34,   // Page Down
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
  VK_NUMPAD0 = 96,
  VK_MULTIPLY = 106,
  VK_ADD = 107,
  VK_SEPARATOR = 108,
  VK_SUBTRACT = 109,
  VK_DECIMAL = 110,
  VK_DIVIDE = 111,
  VK_F1 = 112,
  VK_F24 = 135,
  VK_NUMLOCK = 144,
  VK_SCROLL = 145,
};

// The virtual-key number of a Qt key, or 0 when it has none. Modifiers only matter for
// Qt::KeypadModifier, which turns digits and operators into their numeric-keypad codes.
int QtKeyToVirtualKey(int QtKey, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);

}  // namespace zol

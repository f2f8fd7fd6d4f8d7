#pragma once

#include <QString>

namespace zol {

// The window system a program runs on, chosen before its application object exists.

// Offscreen when Headless is asked for or no display is named (DISPLAY, WAYLAND_DISPLAY,
// QT_QPA_PLATFORM); otherwise the named display, falling back to offscreen when it cannot be
// opened, instead of aborting the program.
void ChooseWindowSystem(bool Headless);

// After the application object exists: true when there is a screen to show windows on.
bool HasScreen();

// After the application object exists: the display that was named but could not be opened, or
// an empty text when the program runs where it was meant to.
QString UnreachableDisplay();

}  // namespace zol

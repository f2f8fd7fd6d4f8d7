#pragma once

// ZOLMAN: the window-manager library shared by the product family. It knows every animation
// window of all blocks of the process by caption, and can show a manager window of its own that
// lists them; activating an entry (double click or Enter) shows that window.
//
// A window argument is the animation window's widget. Texts are UTF-8. All calls come from the
// user-interface thread.

#include <cstdint>

class QWidget;

#if defined(ZOLMAN_BUILDING)
#define ZOLMAN_API __attribute__((visibility("default")))
#else
#define ZOLMAN_API
#endif

extern "C" {

// Makes Window known by its caption (ShowZOLForm); forgotten again by RemoveZOLForm or when the
// widget is destroyed.
ZOLMAN_API void AddZOLForm(QWidget* Window);
ZOLMAN_API void RemoveZOLForm(QWidget* Window);
// Shows and raises the first known window whose caption is Name.
ZOLMAN_API void ShowZOLForm(const char* Name);

// Creates the manager window (if it does not exist) with the native window Owner (0: none) as its
// owner, and shows it.
ZOLMAN_API void InitZOLManager(std::uintptr_t Owner);
// Lists Window in the manager window (once); RemoveZOLFormMan takes it out. The manager window
// closes and is destroyed when its last entry goes; InitZOLManager brings it back at the same
// place.
ZOLMAN_API void AddZOLFormMan(QWidget* Window);
ZOLMAN_API void RemoveZOLFormMan(QWidget* Window);
// Updates Window's entry to its current caption.
ZOLMAN_API void SetZOLFormCaption(QWidget* Window);

// The manager window, or nullptr when none exists. The caller may read and set its geometry.
ZOLMAN_API QWidget* GetZOLManForm();
// State bits (only the lower 7 are stored by callers): bit 0 shown, bit 1 minimized, bit 2 kept
// hidden while a configuration dialog is open. 0 when no manager window exists.
ZOLMAN_API std::int32_t GetZOLManFormState();
// Restores a state from GetZOLManFormState (only the lower 7 bits are read).
ZOLMAN_API void SetZOLManFormState(std::int32_t State);

// Hidden while a configuration dialog is open; ShowZOLManForm shows it again if it was shown.
ZOLMAN_API void HideZOLManForm();
ZOLMAN_API void ShowZOLManForm();

// Moves the manager window's top-left corner to the screen position (A, B); remembered for a
// manager window created later.
ZOLMAN_API void SetZOLManWindowPos_(std::int32_t A, std::int32_t B);
}

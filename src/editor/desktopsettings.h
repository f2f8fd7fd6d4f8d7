#pragma once

namespace zol {

// The configuration dialog's per-user settings: key "Software\Harnwick\ZOL", section "Desktop".
// Positions and sizes are in screen pixels; NoValue (the default of a missing value) leaves the
// window where it is.
struct TEditorDesktop {
  static constexpr int NoValue = -9999;

  // The dialog: its top-left corner and its size.
  int LastLeftDlg = NoValue;
  int LastTopDlg = NoValue;
  int LastWidthDlg = NoValue;
  int LastHeightDlg = NoValue;
  // The element palette's top-left corner.
  int LastLeftElForm = NoValue;
  int LastTopElForm = NoValue;
  // The I/O control window: top-left corner, height, and 1 when it was shown.
  int LastLeftIOForm = NoValue;
  int LastTopIOForm = NoValue;
  int LastHeightIOForm = NoValue;
  int LastStateIOForm = NoValue;
  int LastActiveElPage = 0;  // the palette's page
  bool Locked = false;       // "Elemente verriegeln"
  bool Sound = true;         // "Sound aktivieren"
  bool Grid = true;          // "Entwurfsraster einblenden"
  bool Snap = false;         // "Beim Ziehen am Entwurfsraster einrasten"

  bool operator==(const TEditorDesktop&) const = default;
};

// Reads the values; missing ones keep the defaults above.
TEditorDesktop ReadEditorDesktop();
// Writes every value (the key's file is created when missing).
void WriteEditorDesktop(const TEditorDesktop& Desktop);

}  // namespace zol

#pragma once

#include <QIcon>

namespace zol {

// The pictures of the configuration dialog's tool bar, drawn in code (our own artwork).
enum class TToolIcon {
  About,
  Save,
  Open,
  Preview,
  IOWindow,
  Sound,
  Grid,
  Lock,
  Help,
  BitmapLibrary,
  MoveUp,
  MoveRight,
  MoveDown,
  MoveLeft,
  Ok,
  Cancel,
  Undo,
  Redo,
  Align,
  Snap,
};

// The picture at 20 x 20 and 40 x 40 pixels.
QIcon ToolIcon(TToolIcon Icon);

}  // namespace zol

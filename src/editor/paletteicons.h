#pragma once

#include <QImage>

namespace zol {

class TForm1;

// The picture of a palette button (24 x 24, transparent around the drawing): an element of the
// palette number drawn by its own DrawElement with its initial values on a window of its own,
// cut to what it drew and scaled down to fit. Pictures of the bitmap libraries come from Block's
// libraries (the ready-made animations show them). A type that draws nothing visible shows its
// keyword. Null for an unknown number.
QImage RenderPaletteIcon(int PaletteNumber, TForm1& Block);

}  // namespace zol

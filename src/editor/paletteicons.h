#pragma once

#include <QImage>

namespace zol {

class TForm1;

// The picture of a palette button (24 x 24, transparent around the drawing): an element of the
// palette number drawn by its own DrawElement with its initial values on a design-mode window of
// its own, with the controls it makes for itself, cut to what it drew and scaled down to fit.
// Pictures of the bitmap libraries come from Block's libraries (the ready-made animations show
// their first picture). A type that draws nothing visible shows PaletteKeywordIcon. Null for an
// unknown number.
QImage RenderPaletteIcon(int PaletteNumber, TForm1& Block);

// The stand-in picture of a type that draws nothing: its keyword in a frame.
QImage PaletteKeywordIcon(const QString& Keyword);

}  // namespace zol

#pragma once

#include <QImage>
#include <vector>

// The frames of the ready-made animations of the palette (agitators, flames, rotation arrows,
// warning sign, bubbles, steam, warning lamp, motors, sound symbol, drops, water jets), drawn for
// the standard bitmap library under the numbers the animations preset.
struct TLibraryPicture {
  int Number;
  QImage Image;  // RGB32; the bottom-left pixel is the background left out when drawn transparently
};

std::vector<TLibraryPicture> AnimationPictures();

#pragma once

#include <QColor>
#include <functional>
#include <vector>

class QPainter;

// The pneumatic directional valves of the standard bitmap library: 657..660 the 3/2 valve,
// 661..664 the 5/2 valve, each as "off" and "on" picture of two variants.
namespace zol::bmplib {

struct TValvePicture {
  int Number;
  int Width;
  int Height;
  QColor Background;  // the bottom-left colour: left out when the valve is drawn
  std::function<void(QPainter&)> Draw;
};

std::vector<TValvePicture> ValvePictures();

}  // namespace zol::bmplib

// ISO-style symbols of the two pneumatic directional valves. Every picture is 120 x 27 pixels,
// the default size of the valve elements, so a valve of default size shows it unscaled.
//
// A valve is drawn as two switching positions side by side, an actuator on each end. The ports
// stay where they are; switching moves the valve body by one position, so the position that
// lies under the ports is the one in effect. Its flow paths are blue, and an energised solenoid
// is yellow.
#include "valvepictures.h"

#include <QLineF>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace zol::bmplib {
namespace {

constexpr int PictureWidth = 120;
constexpr int PictureHeight = 27;
constexpr int BoxWidth = 28;
constexpr int BoxTop = 4;
constexpr int BoxBottom = 22;  // the outline's lowest row
constexpr int SolenoidWidth = 12;
constexpr int SpringWidth = 14;

const QColor Key(255, 0, 255);
const QColor Ink(0, 0, 0);
const QColor Flow(0, 0, 200);
const QColor BoxFace(255, 255, 255);
const QColor Energised(255, 220, 0);
const QColor Idle(200, 200, 200);

enum class TActuator { Solenoid, Spring };

// One switching position's content, in box coordinates: arrows from a port to a port and
// blocked ports.
struct TPort {
  bool Top;
  int X;  // from the box's left edge
};
struct TPath {
  TPort From, To;
};
struct TPosition {
  std::vector<TPath> Paths;
  std::vector<TPort> Blocked;
};

struct TValve {
  TPosition Left, Right;  // Left belongs to the left actuator, which switches the valve on
  std::vector<TPort> Ports;
  TActuator LeftActuator, RightActuator;
};

QPointF PortPoint(int BoxX, const TPort& Port) {
  return {static_cast<qreal>(BoxX + Port.X), static_cast<qreal>(Port.Top ? BoxTop : BoxBottom)};
}

// A line with a filled head at its end, the head 5 pixels long and 4 wide.
void Arrow(QPainter& P, QPointF From, QPointF To, const QColor& Color) {
  P.setPen(QPen(Color, 1));
  const QLineF Line(From, To);
  const qreal Length = Line.length();
  if (Length < 1) return;
  const QPointF Unit = (To - From) / Length;
  const QPointF Normal(-Unit.y(), Unit.x());
  const QPointF Base = To - Unit * 5;
  P.drawLine(From, Base);
  P.setBrush(Color);
  const QPointF Head[] = {To, Base + Normal * 2, Base - Normal * 2};
  QPolygon Points;
  for (const QPointF& Point : Head) Points << Point.toPoint();
  P.drawPolygon(Points);
}

// A port closed inside the box: a short stub and a bar across it.
void Block(QPainter& P, int BoxX, const TPort& Port, const QColor& Color) {
  P.setPen(QPen(Color, 1));
  const int X = BoxX + Port.X;
  const int Edge = Port.Top ? BoxTop : BoxBottom;
  const int End = Port.Top ? Edge + 4 : Edge - 4;
  P.drawLine(X, Edge, X, End);
  P.drawLine(X - 3, End, X + 3, End);
}

void DrawPosition(QPainter& P, int BoxX, const TPosition& Position, bool InEffect) {
  P.setPen(QPen(Ink, 1));
  P.setBrush(BoxFace);
  P.drawRect(BoxX, BoxTop, BoxWidth, BoxBottom - BoxTop);
  const QColor Color = InEffect ? Flow : Ink;
  for (const TPath& Path : Position.Paths) Arrow(P, PortPoint(BoxX, Path.From), PortPoint(BoxX, Path.To), Color);
  for (const TPort& Port : Position.Blocked) Block(P, BoxX, Port, Color);
}

// A solenoid (a box with a diagonal) or a return spring (a zig-zag) beside the box edge at
// EdgeX, on the side Outward points to.
void DrawActuator(QPainter& P, TActuator Kind, int EdgeX, int Outward, bool Powered) {
  const int Middle = (BoxTop + BoxBottom) / 2;
  P.setPen(QPen(Ink, 1));
  if (Kind == TActuator::Solenoid) {
    const int Left = Outward < 0 ? EdgeX - SolenoidWidth : EdgeX;
    P.setBrush(Powered ? Energised : Idle);
    P.drawRect(Left, Middle - 6, SolenoidWidth, 12);
    P.drawLine(Left, Middle + 6, Left + SolenoidWidth, Middle - 6);
    return;
  }
  // A short stub off the box, then four even strokes up and down.
  QPolygon Spring;
  Spring << QPoint(EdgeX, Middle) << QPoint(EdgeX + Outward * 2, Middle);
  for (int I = 0; I < 4; ++I) Spring << QPoint(EdgeX + Outward * (4 + 3 * I), I % 2 ? Middle + 6 : Middle - 6);
  P.setBrush(Qt::NoBrush);
  P.drawPolyline(Spring);
}

int ActuatorWidth(TActuator Kind) { return Kind == TActuator::Solenoid ? SolenoidWidth : SpringWidth; }

// The valve, switched on or off: the ports stay, the body moves by one position.
void DrawValve(QPainter& P, const TValve& Valve, bool On) {
  const int Body = ActuatorWidth(Valve.LeftActuator) + 3 * BoxWidth + ActuatorWidth(Valve.RightActuator);
  const int PortsX = (PictureWidth - Body) / 2 + ActuatorWidth(Valve.LeftActuator) + BoxWidth;
  const int LeftBox = On ? PortsX : PortsX - BoxWidth;
  const int RightBox = LeftBox + BoxWidth;
  P.setPen(QPen(Ink, 1));
  for (const TPort& Port : Valve.Ports) {
    const int X = PortsX + Port.X;
    if (Port.Top) {
      P.drawLine(X, 0, X, BoxTop);
    } else {
      P.drawLine(X, BoxBottom, X, PictureHeight - 1);
    }
  }
  DrawPosition(P, LeftBox, Valve.Left, On);
  DrawPosition(P, RightBox, Valve.Right, !On);
  // A double solenoid holds the side last powered; a single one is powered exactly when on.
  const bool Double = Valve.RightActuator == TActuator::Solenoid;
  DrawActuator(P, Valve.LeftActuator, LeftBox, -1, On);
  DrawActuator(P, Valve.RightActuator, RightBox + BoxWidth, 1, Double && !On);
}

// 3/2 valve: 1 pressure (bottom left), 3 exhaust (bottom right), 2 working port (top).
constexpr TPort P32{false, 7}, R32{false, 21}, A32{true, 7};
const TPosition Supply32{{{P32, A32}}, {R32}};
const TPosition Exhaust32{{{A32, R32}}, {P32}};
// Solenoid and spring return; normally closed (0) or normally open (1).
const TValve NormallyClosed32{Supply32, Exhaust32, {P32, R32, A32}, TActuator::Solenoid, TActuator::Spring};
const TValve NormallyOpen32{Exhaust32, Supply32, {P32, R32, A32}, TActuator::Solenoid, TActuator::Spring};

// 5/2 valve: 5 and 3 exhausts and 1 pressure at the bottom, 4 and 2 working ports at the top.
constexpr TPort R52{false, 5}, P52{false, 14}, S52{false, 23}, A52{true, 7}, B52{true, 21};
const TPosition Forward52{{{P52, A52}, {B52, S52}}, {R52}};
const TPosition Back52{{{P52, B52}, {A52, R52}}, {S52}};
const std::vector<TPort> Ports52{R52, P52, S52, A52, B52};
// Solenoid with spring return (0) or double solenoid (1).
const TValve SpringReturn52{Forward52, Back52, Ports52, TActuator::Solenoid, TActuator::Spring};
const TValve DoubleSolenoid52{Forward52, Back52, Ports52, TActuator::Solenoid, TActuator::Solenoid};

TValvePicture Picture(int Number, const TValve& Valve, bool On) {
  return {Number, PictureWidth, PictureHeight, Key, [&Valve, On](QPainter& P) { DrawValve(P, Valve, On); }};
}

}  // namespace

std::vector<TValvePicture> ValvePictures() {
  return {
      Picture(657, NormallyClosed32, false), Picture(658, NormallyClosed32, true), Picture(659, NormallyOpen32, false),
      Picture(660, NormallyOpen32, true),    Picture(661, SpringReturn52, false),  Picture(662, SpringReturn52, true),
      Picture(663, DoubleSolenoid52, false), Picture(664, DoubleSolenoid52, true),
  };
}

}  // namespace zol::bmplib

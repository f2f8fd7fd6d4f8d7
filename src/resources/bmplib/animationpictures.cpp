// The animation frames of the standard bitmap library. Every frame is drawn on a magenta
// background (the colour left out, taken from the bottom-left pixel, which no drawing touches)
// without antialiasing, so the key colour never blends into the figures.
#include "animationpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <functional>

namespace {

const QColor Key(255, 0, 255);
const QColor Steel(150, 150, 160);
const QColor DarkSteel(80, 80, 90);
const QColor LightSteel(205, 205, 215);
const QColor WaterBlue(40, 110, 230);
const QColor LightWater(150, 200, 255);
constexpr double Pi = 3.14159265358979323846;

QImage Frame(int W, int H, const std::function<void(QPainter&)>& Draw) {
  QImage Image(W, H, QImage::Format_RGB32);
  Image.fill(Key);
  {
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing, false);
    Draw(P);
  }
  Image.setPixelColor(0, H - 1, Key);  // the key stays the bottom-left colour
  return Image;
}

// A paddle agitator seen from the side: shaft from Top down to the hub at HubY, two paddles
// turning about the shaft (Phase in radians), the near one lit, the far one shaded.
void Agitator(QPainter& P, int W, int Top, int HubY, int Reach, int Blade, double Phase) {
  const int Cx = W / 2;
  P.setPen(Qt::black);
  P.setBrush(DarkSteel);
  P.drawRect(Cx - 1, Top, 2, HubY - Top + Blade / 2);
  for (int Side = 0; Side < 2; ++Side) {
    const double A = Phase + Side * Pi;
    const int Extent = static_cast<int>(std::lround(Reach * std::cos(A)));
    const bool Near = std::sin(A) >= 0;
    P.setBrush(Near ? LightSteel : Steel);
    const int X1 = std::min(Cx, Cx + Extent), X2 = std::max(Cx, Cx + Extent);
    if (X2 - X1 >= 1) P.drawRect(X1, HubY, X2 - X1, Blade);
  }
  P.setBrush(DarkSteel);
  P.drawRect(Cx - 2, HubY, 4, Blade);
}

// A small geared motor: ribbed housing, terminal box, and a coupling disk at the bottom whose
// three spokes turn by Phase.
void GearMotor(QPainter& P, int W, int H, int Disk, double Phase) {
  const int BodyH = H - Disk - 2;
  P.setPen(Qt::black);
  P.setBrush(QColor(0, 110, 190));
  P.drawRect(1, 4, W - 3, BodyH - 5);
  P.setPen(QColor(0, 70, 130));
  for (int Y = 7; Y < BodyH - 3; Y += 3) P.drawLine(3, Y, W - 5, Y);
  P.setPen(Qt::black);
  P.setBrush(QColor(60, 60, 60));
  P.drawRect(W / 2 - W / 6, 0, W / 3, 4);
  const QPointF C(W / 2.0, BodyH + Disk / 2.0);
  P.setBrush(LightSteel);
  P.drawEllipse(C, Disk / 2.0, Disk / 2.0);
  P.setPen(QPen(Qt::black, W > 30 ? 2 : 1));
  for (int I = 0; I < 3; ++I) {
    const double A = Phase + I * 2 * Pi / 3;
    P.drawLine(C, C + QPointF(std::cos(A), std::sin(A)) * (Disk / 2.0 - 1));
  }
}

// A flame tongue pointing right from a nozzle at the left edge, Length pixels long, in a box of
// height H; Flicker shifts the tip up or down.
void FlameRight(QPainter& P, int H, int Length, int Flicker) {
  const double Mid = H / 2.0;
  P.setPen(Qt::black);
  P.setBrush(DarkSteel);
  P.drawRect(0, static_cast<int>(Mid) - 4, 6, 8);
  const auto Tongue = [&](double Len, double Half, const QColor& C) {
    QPainterPath Path;
    Path.moveTo(6, Mid - Half);
    Path.cubicTo(6 + Len * 0.5, Mid - Half * 1.3, 6 + Len * 0.8, Mid - Half * 0.4 + Flicker, 6 + Len, Mid + Flicker);
    Path.cubicTo(6 + Len * 0.8, Mid + Half * 0.4 + Flicker, 6 + Len * 0.5, Mid + Half * 1.3, 6, Mid + Half);
    Path.closeSubpath();
    P.setPen(Qt::NoPen);
    P.setBrush(C);
    P.drawPath(Path);
  };
  Tongue(Length, H / 2.0 - 2, QColor(230, 60, 0));
  Tongue(Length * 0.7, H / 2.0 - 5, QColor(255, 170, 0));
  Tongue(Length * 0.35, H / 2.0 - 7.5, QColor(255, 245, 120));
  P.setBrush(QColor(60, 90, 255));
  P.drawRect(6, static_cast<int>(Mid) - 2, 3, 4);
}

// A circular arrow (three quarters of a circle) about the centre of a Size box, turned by Angle
// degrees; Clockwise chooses where the head sits.
void TurnArrow(QPainter& P, int Size, double Angle, bool Clockwise) {
  P.translate(Size / 2.0, Size / 2.0);
  P.rotate(Angle);
  const double R = Size / 2.0 - 3;
  P.setPen(QPen(QColor(0, 0, 160), 2));
  P.setBrush(Qt::NoBrush);
  P.drawArc(QRectF(-R, -R, 2 * R, 2 * R), 0, 270 * 16);
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0, 0, 160));
  if (Clockwise) {
    // The head at the arc's start (east), pointing down.
    P.drawPolygon(QPolygonF({{R - 4, -1}, {R + 4, -1}, {R, 5}}));
  } else {
    // The head at the arc's end (south), pointing east.
    P.drawPolygon(QPolygonF({{-1, R - 4}, {-1, R + 4}, {5, R}}));
  }
  P.resetTransform();
}

void Bubble(QPainter& P, double X, double Y, double R, bool Clear) {
  P.setPen(QColor(0, 60, 170));
  P.setBrush(Clear ? QBrush(Qt::NoBrush) : QBrush(LightWater));
  P.drawEllipse(QPointF(X, Y), R, R);
  if (R >= 2.5) {
    P.setPen(Qt::white);
    P.drawPoint(QPointF(X - R / 2, Y - R / 2));
  }
}

// A cloud of steam: three overlapping puffs about (X, Y) of size S.
void Puff(QPainter& P, double X, double Y, double S) {
  P.setPen(QColor(150, 150, 160));
  P.setBrush(QColor(235, 235, 240));
  P.drawEllipse(QPointF(X - S * 0.45, Y + S * 0.1), S * 0.5, S * 0.42);
  P.drawEllipse(QPointF(X + S * 0.45, Y + S * 0.1), S * 0.5, S * 0.42);
  P.drawEllipse(QPointF(X, Y - S * 0.2), S * 0.6, S * 0.5);
}

// Steam rising from the bottom of a W x H box, the puffs moved up by Step of Steps.
void SteamUp(QPainter& P, int W, int H, int Step, int Steps) {
  const double Spacing = H / 3.0;
  for (int I = -1; I < 4; ++I) {
    const double Y = H - 6 - (I + static_cast<double>(Step) / Steps) * Spacing;
    const double Size = 6 + (H - Y) / H * (W / 2.0 - 8);
    const double X = W / 2.0 + ((I % 2) ? 3 : -3);
    if (Y > -Size && Y < H + Size) Puff(P, X, Y, Size);
  }
}

// A water jet leaving a pipe at the left edge and falling in an arc, dashed so that the two
// frames (Phase 0, 1) seem to flow.
void JetRight(QPainter& P, int W, int H, int Phase) {
  P.setPen(Qt::black);
  P.setBrush(DarkSteel);
  P.drawRect(0, 1, 5, 6);
  QPainterPath Path;
  Path.moveTo(5, 4);
  Path.quadTo(W * 0.75, 2, W - 6, H - 1);
  P.setBrush(Qt::NoBrush);
  QPen Pen(WaterBlue, 3, Qt::CustomDashLine, Qt::FlatCap);
  Pen.setDashPattern({2, 1.3});
  Pen.setDashOffset(Phase * 1.65);
  P.setPen(Pen);
  P.drawPath(Path);
  QPen Core(LightWater, 1);
  P.setPen(Core);
  P.drawPath(Path);
}

void JetDown(QPainter& P, int W, int H, int Phase) {
  P.setPen(Qt::black);
  P.setBrush(DarkSteel);
  P.drawRect(W / 2 - 5, 0, 10, 5);
  for (int Y = 5 + (Phase ? 3 : 0); Y < H - 1; Y += 6) {
    P.setPen(Qt::NoPen);
    P.setBrush(WaterBlue);
    P.drawRect(W / 2 - 3, Y, 6, 4);
    P.setBrush(LightWater);
    P.drawRect(W / 2 - 1, Y, 2, 4);
  }
}

}  // namespace

std::vector<TLibraryPicture> AnimationPictures() {
  std::vector<TLibraryPicture> List;
  const auto Add = [&](int Number, int W, int H, const std::function<void(QPainter&)>& Draw) {
    List.push_back({Number, Frame(W, H, Draw)});
  };

  // 100..107 agitator with motor (27 x 92), 110..117 agitator (27 x 27), 120..127 large (54 x 54).
  for (int K = 0; K < 8; ++K) {
    const double Phase = K * Pi / 8;
    Add(100 + K, 27, 92, [=](QPainter& P) {
      P.setPen(Qt::black);
      P.setBrush(QColor(0, 110, 190));
      P.drawRect(4, 2, 18, 20);
      P.setPen(QColor(0, 70, 130));
      for (int Y = 5; Y < 20; Y += 3) P.drawLine(6, Y, 20, Y);
      P.setPen(Qt::black);
      P.setBrush(DarkSteel);
      P.drawRect(8, 22, 10, 4);
      Agitator(P, 27, 26, 80, 12, 7, Phase);
    });
    Add(110 + K, 27, 27, [=](QPainter& P) { Agitator(P, 27, 0, 16, 12, 7, Phase); });
    Add(120 + K, 54, 54, [=](QPainter& P) {
      Agitator(P, 54, 0, 22, 24, 8, Phase);
      Agitator(P, 54, 0, 42, 24, 8, Phase + Pi / 2);
    });
  }

  // 140..144 flame from the left (53 x 22), 150..154 from the right, 160..164 from below (22 x 53).
  const int Lengths[5] = {40, 45, 38, 46, 42};
  const int Flickers[5] = {0, -1, 1, 0, -1};
  for (int K = 0; K < 5; ++K) {
    const int L = Lengths[K], F = Flickers[K];
    Add(140 + K, 53, 22, [=](QPainter& P) { FlameRight(P, 22, L, F); });
    Add(150 + K, 53, 22, [=](QPainter& P) {
      P.setTransform(QTransform(-1, 0, 0, 1, 52, 0));
      FlameRight(P, 22, L, F);
    });
    Add(160 + K, 22, 53, [=](QPainter& P) {
      // From below: the flame pointing right, turned a quarter counter-clockwise about the box.
      P.setTransform(QTransform(0, -1, 1, 0, 0, 52));
      FlameRight(P, 22, L, F);
    });
  }

  // 170..177 turning counter-clockwise, 180..187 clockwise (20 x 20).
  for (int K = 0; K < 8; ++K) {
    Add(170 + K, 20, 20, [=](QPainter& P) { TurnArrow(P, 20, -45.0 * K, false); });
    Add(180 + K, 20, 20, [=](QPainter& P) { TurnArrow(P, 20, 45.0 * K, true); });
  }

  // 280..282 motor (36 x 45), 290..292 small motor (22 x 29).
  for (int K = 0; K < 3; ++K) {
    Add(280 + K, 36, 45, [=](QPainter& P) { GearMotor(P, 36, 45, 14, K * 2 * Pi / 9); });
    Add(290 + K, 22, 29, [=](QPainter& P) { GearMotor(P, 22, 29, 10, K * 2 * Pi / 9); });
  }

  // 320, 321 the warning sign, lit and dark (24 x 24).
  for (int K = 0; K < 2; ++K) {
    Add(320 + K, 24, 24, [=](QPainter& P) {
      P.setPen(QPen(Qt::black, 2));
      P.setBrush(K == 0 ? QColor(255, 220, 0) : QColor(150, 120, 0));
      P.drawPolygon(QPolygon({{12, 1}, {22, 20}, {2, 20}}));
      P.setPen(Qt::NoPen);
      P.setBrush(K == 0 ? Qt::black : QColor(60, 60, 60));
      P.drawRect(11, 7, 3, 7);
      P.drawRect(11, 16, 3, 2);
    });
  }

  // 330..333 rising bubbles (26 x 61).
  for (int K = 0; K < 4; ++K) {
    Add(330 + K, 26, 61, [=](QPainter& P) {
      const double Rise = K * 61.0 / 4;
      const struct { double X, Y, R; } Bubbles[] = {{7, 55, 3}, {17, 44, 4}, {10, 30, 3.5}, {19, 17, 5}, {8, 8, 3}};
      for (const auto& B : Bubbles) {
        double Y = B.Y - Rise;
        if (Y < -B.R) Y += 61;
        Bubble(P, B.X, Y, B.R, false);
        if (Y + 61 - B.R < 60) Bubble(P, B.X, Y + 61, B.R, false);
      }
    });
  }

  // 340..344 steam rising (42 x 68), 350..354 steam drifting right (68 x 42).
  for (int K = 0; K < 5; ++K) {
    Add(340 + K, 42, 68, [=](QPainter& P) { SteamUp(P, 42, 68, K, 5); });
    Add(350 + K, 68, 42, [=](QPainter& P) {
      P.setTransform(QTransform(0, 1, -1, 0, 41, 0));  // rising steam turned to drift right
      SteamUp(P, 42, 68, K, 5);
    });
  }

  // 360..363 warning lamp: dark, glowing, bright with rays, glowing (16 x 16).
  const QColor Glass[4] = {QColor(110, 0, 0), QColor(200, 0, 0), QColor(255, 40, 40), QColor(200, 0, 0)};
  for (int K = 0; K < 4; ++K) {
    Add(360 + K, 16, 16, [=](QPainter& P) {
      if (K == 2) {
        P.setPen(QColor(255, 200, 0));
        P.drawLine(8, 0, 8, 2);
        P.drawLine(0, 8, 2, 8);
        P.drawLine(13, 8, 15, 8);
        P.drawLine(2, 2, 3, 3);
        P.drawLine(13, 2, 12, 3);
      }
      P.setPen(Qt::black);
      P.setBrush(Glass[K]);
      P.drawEllipse(3, 3, 10, 10);
      P.setPen(Qt::NoPen);
      P.setBrush(Glass[K].lighter(K == 0 ? 130 : 170));
      P.drawRect(5, 5, 3, 2);
      P.setBrush(DarkSteel);
      P.drawRect(4, 13, 8, 2);
    });
  }

  // 380..384 loudspeaker with none to four sound waves (20 x 19).
  for (int K = 0; K < 5; ++K) {
    Add(380 + K, 20, 19, [=](QPainter& P) {
      P.setPen(Qt::black);
      P.setBrush(QColor(60, 60, 60));
      P.drawPolygon(QPolygon({{1, 6}, {4, 6}, {8, 2}, {8, 16}, {4, 12}, {1, 12}}));
      P.setPen(QPen(QColor(0, 0, 160), 1));
      P.setBrush(Qt::NoBrush);
      for (int I = 0; I < K && I < 4; ++I) {
        const int R = 3 + 3 * I;
        P.drawArc(QRect(8 - R, 9 - R, 2 * R, 2 * R), -50 * 16, 100 * 16);
      }
    });
  }

  // 390..392 a falling drop at the top, in the middle and at the bottom (10 x 62).
  for (int K = 0; K < 3; ++K) {
    Add(390 + K, 10, 62, [=](QPainter& P) {
      const int Y = 4 + K * 22;
      QPainterPath Drop;
      Drop.moveTo(5, Y);
      Drop.cubicTo(6, Y + 4, 9, Y + 6, 9, Y + 9);
      Drop.cubicTo(9, Y + 12, 1, Y + 12, 1, Y + 9);
      Drop.cubicTo(1, Y + 6, 4, Y + 4, 5, Y);
      P.setPen(QColor(0, 60, 170));
      P.setBrush(WaterBlue);
      P.drawPath(Drop);
      P.setPen(Qt::white);
      P.drawPoint(4, Y + 8);
    });
  }

  // 400, 401 water jet from the left (35 x 23), 410, 411 from the right, 420, 421 from above (25 x 35).
  for (int K = 0; K < 2; ++K) {
    Add(400 + K, 35, 23, [=](QPainter& P) { JetRight(P, 35, 23, K); });
    Add(410 + K, 35, 23, [=](QPainter& P) {
      P.setTransform(QTransform(-1, 0, 0, 1, 34, 0));
      JetRight(P, 35, 23, K);
    });
    Add(420 + K, 25, 35, [=](QPainter& P) { JetDown(P, 25, 35, K); });
  }

  // 440..442 clear bubbles rising, only their rims drawn (20 x 30).
  for (int K = 0; K < 3; ++K) {
    Add(440 + K, 20, 30, [=](QPainter& P) {
      const double Rise = K * 10.0;
      const struct { double X, Y, R; } Bubbles[] = {{6, 25, 3}, {13, 15, 4}, {7, 5, 2.5}};
      for (const auto& B : Bubbles) {
        double Y = B.Y - Rise;
        if (Y < -B.R) Y += 30;
        Bubble(P, B.X, Y, B.R, true);
        if (Y + 30 - B.R < 29) Bubble(P, B.X, Y + 30, B.R, true);
      }
    });
  }
  return List;
}

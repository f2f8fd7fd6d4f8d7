// Draws the numbered pictures of the standard bitmap library ZOLBMPLIB.DLL into a folder as
// "<n>.bmp" and writes the resource list "zolbmplib.qrc" that names each picture by its number.
// Runs at build time; rcc packs the result. All artwork is drawn here: nothing comes from files.
//
// Numbers 1..99 are general pictures; from 100 on the numbers belong to the element families that
// show pictures by number (animation frames, valve states), which add theirs here.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cstdio>
#include <functional>
#include <vector>

#include "animationpictures.h"
#include "valvepictures.h"

namespace {

const QColor Magenta(255, 0, 255);  // background meant to be left out when drawn transparently
const QColor White(255, 255, 255);

struct TPicture {
  int Number;
  int Width;
  int Height;
  QColor Background;  // fills the picture first, so it is the bottom-left colour
  std::function<void(QPainter&)> Draw;
};

// A round signal lamp: dark rim, coloured glass, a light spot.
void Lamp(QPainter& P, const QColor& Glass) {
  P.setPen(QPen(QColor(64, 64, 64), 2));
  P.setBrush(Glass);
  P.drawEllipse(3, 3, 25, 25);
  P.setPen(Qt::NoPen);
  P.setBrush(Glass.lighter(170));
  P.drawEllipse(9, 8, 6, 6);
}

void ArrowRight(QPainter& P) {
  P.setPen(QPen(Qt::black, 1));
  P.setBrush(QColor(0, 0, 192));
  P.drawPolygon(QPolygon({{2, 6}, {24, 6}, {24, 1}, {37, 10}, {24, 18}, {24, 13}, {2, 13}}));
}

void ArrowUp(QPainter& P) {
  P.setPen(QPen(Qt::black, 1));
  P.setBrush(QColor(0, 128, 0));
  P.drawPolygon(QPolygon({{6, 37}, {6, 15}, {1, 15}, {10, 2}, {18, 15}, {13, 15}, {13, 37}}));
}

// Electric motor: a grey housing with a shaft and the letter M drawn as strokes.
void Motor(QPainter& P) {
  P.setPen(QPen(Qt::black, 2));
  P.setBrush(QColor(160, 160, 160));
  P.drawEllipse(4, 4, 38, 38);
  P.setBrush(QColor(96, 96, 96));
  P.drawRect(42, 20, 5, 6);
  P.setPen(QPen(QColor(0, 0, 128), 3));
  P.drawPolyline(QPolygon({{14, 32}, {14, 14}, {23, 25}, {32, 14}, {32, 32}}));
}

// Open-top storage tank, two-thirds full of blue liquid.
void Tank(QPainter& P) {
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0, 96, 255));
  P.drawRect(4, 22, 32, 38);
  P.setPen(QPen(Qt::black, 2));
  P.setBrush(Qt::NoBrush);
  P.drawPolyline(QPolygon({{3, 2}, {3, 61}, {37, 61}, {37, 2}}));
}

// Centrifugal pump: circle with the delivery triangle.
void Pump(QPainter& P) {
  P.setPen(QPen(Qt::black, 2));
  P.setBrush(QColor(255, 255, 160));
  P.drawEllipse(6, 6, 36, 36);
  P.setBrush(QColor(255, 128, 0));
  P.drawPolygon(QPolygon({{16, 12}, {40, 24}, {16, 36}}));
}

// Small picture for transparency checks: a blue plate with a yellow core on magenta.
void Plate(QPainter& P) {
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0, 0, 255));
  P.drawRect(8, 5, 24, 20);
  P.setBrush(QColor(255, 255, 0));
  P.drawRect(16, 11, 8, 8);
}

// Warning sign: yellow triangle with a black border and an exclamation mark.
void Warning(QPainter& P) {
  P.setPen(QPen(Qt::black, 2));
  P.setBrush(QColor(255, 220, 0));
  P.drawPolygon(QPolygon({{16, 2}, {30, 27}, {2, 27}}));
  P.setPen(Qt::NoPen);
  P.setBrush(Qt::black);
  P.drawRect(15, 9, 3, 10);
  P.drawRect(15, 21, 3, 3);
}

// A wide control-room panel on a teal wall: grey board with three gauges and a row of keys.
void Panel(QPainter& P) {
  P.setPen(QPen(Qt::black, 1));
  P.setBrush(QColor(192, 192, 192));
  P.drawRect(2, 2, 115, 75);
  for (int I = 0; I < 3; ++I) {
    P.setBrush(White);
    P.drawEllipse(8 + 38 * I, 8, 28, 28);
    P.setPen(QPen(QColor(192, 0, 0), 2));
    P.drawLine(22 + 38 * I, 22, 30 + 38 * I, 14 + 4 * I);
    P.setPen(QPen(Qt::black, 1));
  }
  const QColor Keys[] = {QColor(0, 160, 0), QColor(220, 0, 0), QColor(0, 0, 200), QColor(255, 200, 0)};
  for (int I = 0; I < 4; ++I) {
    P.setBrush(Keys[I]);
    P.drawRect(10 + 26 * I, 50, 20, 18);
  }
}

const std::vector<TPicture>& Pictures() {
  static const std::vector<TPicture> List = {
      {1, 32, 32, White, [](QPainter& P) { Lamp(P, QColor(0, 200, 0)); }},
      {2, 32, 32, White, [](QPainter& P) { Lamp(P, QColor(220, 0, 0)); }},
      {3, 32, 32, White, [](QPainter& P) { Lamp(P, QColor(255, 200, 0)); }},
      {4, 40, 20, White, ArrowRight},
      {5, 20, 40, White, ArrowUp},
      {6, 48, 48, Magenta, Motor},
      {7, 40, 64, White, Tank},
      {8, 48, 48, Magenta, Pump},
      {9, 40, 30, Magenta, Plate},
      {10, 32, 30, White, Warning},
      {11, 120, 80, QColor(0, 128, 128), Panel},
  };
  return List;
}

QImage Render(const TPicture& Picture) {
  QImage Image(Picture.Width, Picture.Height, QImage::Format_RGB32);
  Image.fill(Picture.Background);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing, false);  // exact colours: the transparent key must not blend
  Picture.Draw(P);
  P.end();
  return Image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zolbmplibgen OUTPUT-FOLDER\n");
    return 2;
  }
  const QDir Out(QString::fromLocal8Bit(argv[1]));
  if (!Out.exists() && !QDir().mkpath(Out.path())) {
    std::fprintf(stderr, "zolbmplibgen: cannot create %s\n", argv[1]);
    return 1;
  }
  QByteArray Qrc("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource>\n");
  std::vector<TPicture> All = Pictures();
  for (auto& V : zol::bmplib::ValvePictures()) All.push_back({V.Number, V.Width, V.Height, V.Background, V.Draw});
  for (const TPicture& Picture : All) {
    const QString Name = QStringLiteral("%1.bmp").arg(Picture.Number);
    if (!Render(Picture).save(Out.filePath(Name), "BMP")) {
      std::fprintf(stderr, "zolbmplibgen: cannot write %s\n", qPrintable(Out.filePath(Name)));
      return 1;
    }
    Qrc += QStringLiteral("  <file alias=\"%1\">%2</file>\n").arg(Picture.Number).arg(Name).toUtf8();
  }
  for (const TLibraryPicture& Picture : AnimationPictures()) {
    const QString Name = QStringLiteral("%1.bmp").arg(Picture.Number);
    if (!Picture.Image.save(Out.filePath(Name), "BMP")) return 1;
    Qrc += QStringLiteral("  <file alias=\"%1\">%2</file>\n").arg(Picture.Number).arg(Name).toUtf8();
  }
  Qrc += "</qresource>\n</RCC>\n";
  QFile QrcFile(Out.filePath(QStringLiteral("zolbmplib.qrc")));
  if (!QrcFile.open(QIODevice::WriteOnly) || QrcFile.write(Qrc) != Qrc.size()) {
    std::fprintf(stderr, "zolbmplibgen: cannot write %s\n", qPrintable(QrcFile.fileName()));
    return 1;
  }
  return 0;
}

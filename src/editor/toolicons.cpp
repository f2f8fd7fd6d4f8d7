/*
 * Draws the configuration dialog's tool bar pictures in code. ToolIcon renders each TToolIcon
 * twice, at 20 and at 40 pixels, through Picture. Picture clears a transparent pixmap, turns on
 * antialiasing and scales the painter, so that Draw always works on one 20 x 20 grid. Draw starts
 * every picture with the ink pen, and each case then sets the brush and pen for its own shapes.
 * Arrow serves all four move pictures by rotating one upward arrow. Each picture gets a fresh
 * painter, so a translate, rotate or scale set by one case never reaches another picture.
 */
#include "editor/toolicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace zol {
namespace {

const QColor Ink(40, 40, 40);
const QColor Blue(30, 90, 180);

// Translating to (10, 10) first makes the rotation turn about the grid's centre. At angle 0 the
// tip (0, -8) lands at (10, 2), pointing up. Qt rotates clockwise on screen, so 90 maps the tip to
// (8, 0), pointing right, and 180 and 270 point down and left.
void Arrow(QPainter& P, qreal Angle) {
  P.translate(10, 10);
  P.rotate(Angle);
  P.setPen(Qt::NoPen);
  P.setBrush(Blue);
  P.drawPolygon(QPolygonF({{0, -8}, {7, 0}, {2.5, 0}, {2.5, 8}, {-2.5, 8}, {-2.5, 0}, {-7, 0}}));
}

// Draws one picture on a 20 x 20 grid.
void Draw(QPainter& P, TToolIcon Icon) {
  // This is the default outline for every case. Cases that want no outline switch it off with
  // Qt::NoPen.
  P.setPen(QPen(Ink, 1.2));
  switch (Icon) {
    case TToolIcon::About:
      P.setBrush(Blue);
      P.setPen(Qt::NoPen);
      P.drawEllipse(QRectF(2, 2, 16, 16));
      P.setBrush(Qt::white);
      P.drawEllipse(QRectF(8.8, 4.5, 2.4, 2.4));
      P.drawRect(QRectF(8.8, 8.5, 2.4, 7));
      break;
    case TToolIcon::Save:
      P.setBrush(QColor(70, 110, 170));
      P.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
      P.setBrush(Qt::white);
      P.drawRect(QRectF(5.5, 3, 9, 5.5));
      P.setBrush(QColor(200, 200, 200));
      P.drawRect(QRectF(5.5, 11.5, 9, 6));
      break;
    case TToolIcon::Open:
      P.setBrush(QColor(230, 190, 90));
      P.drawPolygon(QPolygonF({{2, 5}, {7, 5}, {9, 7}, {17, 7}, {17, 16}, {2, 16}}));
      P.setBrush(QColor(250, 215, 120));
      P.drawPolygon(QPolygonF({{4, 9.5}, {19, 9.5}, {17, 16}, {2, 16}}));
      break;
    case TToolIcon::Preview: {
      QPainterPath Eye;
      Eye.moveTo(1.5, 10);
      Eye.quadTo(10, 1.5, 18.5, 10);
      Eye.quadTo(10, 18.5, 1.5, 10);
      P.setBrush(Qt::white);
      P.drawPath(Eye);
      P.setBrush(Blue);
      P.drawEllipse(QRectF(6.5, 6.5, 7, 7));
      P.setBrush(Ink);
      P.drawEllipse(QRectF(8.7, 8.7, 2.6, 2.6));
      break;
    }
    case TToolIcon::IOWindow:
      P.setBrush(Qt::white);
      P.drawRect(QRectF(2.5, 3.5, 15, 13));
      P.drawLine(QPointF(2.5, 7), QPointF(17.5, 7));
      P.drawLine(QPointF(7.5, 3.5), QPointF(7.5, 16.5));
      P.drawLine(QPointF(12.5, 3.5), QPointF(12.5, 16.5));
      P.drawLine(QPointF(2.5, 10.5), QPointF(17.5, 10.5));
      P.drawLine(QPointF(2.5, 13.5), QPointF(17.5, 13.5));
      break;
    case TToolIcon::Sound:
      P.setBrush(Ink);
      P.drawPolygon(QPolygonF({{3, 7.5}, {6.5, 7.5}, {10.5, 3.5}, {10.5, 16.5}, {6.5, 12.5}, {3, 12.5}}));
      P.setBrush(Qt::NoBrush);
      // Arc angles are in sixteenths of a degree. A start of -60 and a span of 120 draws the part
      // of each ellipse from -60 to +60 degrees, the side facing right, away from the speaker.
      P.drawArc(QRectF(8.5, 6, 6, 8), -60 * 16, 120 * 16);
      P.drawArc(QRectF(7.5, 3, 10, 14), -60 * 16, 120 * 16);
      break;
    case TToolIcon::Grid:
      P.setPen(Qt::NoPen);
      P.setBrush(Ink);
      // Y and X both run through 3, 7, 11 and 15, which gives a 4 x 4 field of 2 x 2 dots.
      for (int Y = 3; Y <= 15; Y += 4) {
        for (int X = 3; X <= 15; X += 4) P.drawRect(QRectF(X, Y, 2, 2));
      }
      P.setBrush(QColor(192, 192, 192));
      // Two grey strips 1.5 wide run along the top and left edges.
      P.drawRect(QRectF(0, 0, 20, 1.5));
      P.drawRect(QRectF(0, 0, 1.5, 20));
      break;
    case TToolIcon::Lock:
      P.setBrush(Qt::NoBrush);
      P.setPen(QPen(Ink, 2));
      // The span from 0 to 180 degrees is the upper half of the ellipse. The two short lines carry
      // its ends down to y = 9, where the body starts.
      P.drawArc(QRectF(6, 2.5, 8, 9), 0, 180 * 16);
      P.drawLine(QPointF(6, 7), QPointF(6, 9));
      P.drawLine(QPointF(14, 7), QPointF(14, 9));
      P.setPen(QPen(Ink, 1));
      P.setBrush(QColor(220, 170, 40));
      P.drawRoundedRect(QRectF(3.5, 9, 13, 9), 1.5, 1.5);
      break;
    case TToolIcon::Help: {
      P.setBrush(QColor(60, 150, 60));
      P.setPen(Qt::NoPen);
      P.drawEllipse(QRectF(2, 2, 16, 16));
      QFont Font = P.font();
      Font.setBold(true);
      // The pixel size is given in the scaled grid, so the glyph doubles with the painter's scale
      // in the 40-pixel picture.
      Font.setPixelSize(13);
      P.setFont(Font);
      P.setPen(Qt::white);
      P.drawText(QRectF(2, 2, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case TToolIcon::BitmapLibrary:
      P.setBrush(QColor(170, 215, 250));
      P.drawRect(QRectF(2.5, 4.5, 15, 11));
      P.setPen(Qt::NoPen);
      P.setBrush(QColor(60, 140, 60));
      P.drawPolygon(QPolygonF({{3, 15}, {8, 8}, {12, 13}, {14, 11}, {17, 15}}));
      P.setBrush(QColor(250, 200, 40));
      P.drawEllipse(QRectF(12.5, 6, 3, 3));
      break;
    case TToolIcon::MoveUp:
      Arrow(P, 0);
      break;
    case TToolIcon::MoveRight:
      Arrow(P, 90);
      break;
    case TToolIcon::MoveDown:
      Arrow(P, 180);
      break;
    case TToolIcon::MoveLeft:
      Arrow(P, 270);
      break;
    case TToolIcon::Ok:
      P.setBrush(Qt::NoBrush);
      P.setPen(QPen(QColor(30, 150, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      P.drawPolyline(QPolygonF({{3.5, 10.5}, {8, 15}, {16.5, 4.5}}));
      break;
    case TToolIcon::Cancel:
      P.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(4.5, 4.5), QPointF(15.5, 15.5));
      P.drawLine(QPointF(15.5, 4.5), QPointF(4.5, 15.5));
      break;
    case TToolIcon::Undo:
    case TToolIcon::Redo: {
      // A curved arrow turning back (undo) or forward (redo).
      if (Icon == TToolIcon::Redo) {
        // Mirroring maps x to 20 - x, so redo is undo drawn with the same coordinates, flipped
        // left to right.
        P.translate(20, 0);
        P.scale(-1, 1);
      }
      QPainterPath Curve;
      Curve.moveTo(5, 8);
      Curve.cubicTo(9, 3.5, 17, 4.5, 16.5, 11);
      Curve.cubicTo(16, 15, 12, 16.5, 9, 16);
      P.setBrush(Qt::NoBrush);
      P.setPen(QPen(Blue, 2.4, Qt::SolidLine, Qt::RoundCap));
      P.drawPath(Curve);
      P.setPen(Qt::NoPen);
      P.setBrush(Blue);
      // The arrow head sits at the curve's start point (5, 8).
      P.drawPolygon(QPolygonF({{1.5, 4}, {8.5, 4.5}, {4, 11}}));
      break;
    }
    case TToolIcon::Align:
      // Three bars of different lengths on one left edge.
      P.setPen(QPen(Ink, 1.4));
      P.drawLine(QPointF(3, 2), QPointF(3, 18));
      P.setPen(Qt::NoPen);
      P.setBrush(Blue);
      P.drawRect(QRectF(4.5, 3.5, 12, 3.5));
      P.drawRect(QRectF(4.5, 8.5, 7, 3.5));
      P.drawRect(QRectF(4.5, 13.5, 10, 3.5));
      break;
    case TToolIcon::Snap:
      // Grid points and a box whose corner sits on one of them.
      P.setPen(Qt::NoPen);
      P.setBrush(Ink);
      // X and Y take the values 3, 10 and 17, so there are 3 x 3 dots. The box's top-left corner
      // (10, 10) sits on the centre dot.
      for (int X = 3; X <= 17; X += 7) {
        for (int Y = 3; Y <= 17; Y += 7) P.drawEllipse(QPointF(X, Y), 1.1, 1.1);
      }
      P.setBrush(QColor(250, 215, 120));
      P.setPen(QPen(Blue, 1.4));
      P.drawRect(QRectF(10, 10, 8, 7));
      break;
  }
}

// The scale factor is Size / 20: 1 for the 20-pixel picture and 2 for the 40-pixel one.
QPixmap Picture(TToolIcon Icon, int Size) {
  QPixmap Pixmap(Size, Size);
  Pixmap.fill(Qt::transparent);
  QPainter P(&Pixmap);
  P.setRenderHint(QPainter::Antialiasing);
  P.scale(Size / 20.0, Size / 20.0);
  Draw(P, Icon);
  return Pixmap;
}

}  // namespace

// QIcon chooses the stored pixmap that best fits the requested size. The two sizes cover normal
// and double-density screens.
QIcon ToolIcon(TToolIcon Icon) {
  QIcon Result;
  Result.addPixmap(Picture(Icon, 20));
  Result.addPixmap(Picture(Icon, 40));
  return Result;
}

}  // namespace zol

// The canvas draws some figures and texts by quicker means than the painter's own stroking and
// text drawing; each must set exactly the pixels of the painter's way, compared on small pictures.
#include <gtest/gtest.h>

#include <QPainter>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace zol {
namespace {

QColor Qt24(TColorRef C) { return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }

// Where two pictures of one size differ, as "x,y" of the first few pixels.
std::string Differences(const QImage& A, const QImage& B) {
  std::string Out;
  int Count = 0;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X)
      if (A.pixel(X, Y) != B.pixel(X, Y) && ++Count <= 8) Out += " " + std::to_string(X) + "," + std::to_string(Y);
  return std::to_string(Count) + " pixels:" + Out;
}

// Rectangles of every kind of position (inside, on and across each edge, 1 × 1, one pixel wide or
// high, given inverted) with solid, zero-width and clear pens, solid and clear brushes, through no
// clip, a clip rectangle and a clip region with a hole, against the painter stroking the one-pixel
// box the canvas describes.
TEST(CanvasPathsTest, RectanglesSetThePixelsOfTheStrokedOutline) {
  const TRect Boxes[] = {{2, 2, 9, 7}, {0, 0, 12, 10},  {0, 0, 2, 2},  {3, 3, 4, 4},     {3, 3, 4, 8},
                         {3, 3, 8, 4}, {10, 8, 12, 10}, {-2, 3, 5, 6}, {8, -1, 14, 5},   {5, 6, 9, 12},
                         {9, 7, 2, 2}, {3, 3, 5, 5},    {3, 3, 6, 6},  {-1, -1, 13, 11}, {11, 0, 13, 3}};
  const struct {
    const char* Name;
    TPen Pen;
  } Pens[] = {{"solid", {0x0000FF, 1, psSolid}}, {"width 0", {0x0000FF, 0, psSolid}}, {"clear", {0, 1, psClear}}};
  const struct {
    const char* Name;
    TBrush Brush;
  } Brushes[] = {{"solid", {0x00FF00, bsSolid}}, {"clear", {0x00FF00, bsClear}}};
  QRegion Holed(QRect(1, 1, 10, 8));
  Holed -= QRegion(QRect(4, 3, 3, 3));
  const struct {
    const char* Name;
    std::optional<QRegion> Clip;
  } Clips[] = {{"no clip", std::nullopt},
               {"inner clip", QRegion(QRect(1, 1, 10, 8))},
               {"cutting clip", QRegion(QRect(4, 0, 8, 10))},
               {"clip with a hole", Holed}};
  for (const auto& C : Clips) {
    for (const auto& P : Pens) {
      for (const auto& B : Brushes) {
        for (const TRect& Box : Boxes) {
          QImage Got(12, 10, QImage::Format_RGB32), Want(12, 10, QImage::Format_RGB32);
          Got.fill(QColor(0x80, 0x80, 0x80));
          Want.fill(QColor(0x80, 0x80, 0x80));
          {
            TCanvas Canvas(&Got);
            if (C.Clip) Canvas.SetClipRegion(*C.Clip);
            Canvas.Pen = P.Pen;
            Canvas.Brush = B.Brush;
            Canvas.Rectangle(Box);
          }
          {
            QPainter Qp(&Want);
            if (C.Clip) Qp.setClipRegion(*C.Clip);
            Qp.setPen(P.Pen.Style == psClear ? QPen(Qt::NoPen)
                                             : QPen(Qt24(P.Pen.Color), 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            Qp.setBrush(B.Brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(Qt24(B.Brush.Color)));
            const TRect R = Box.Normalized();
            Qp.drawRect(QRectF(R.Left, R.Top, R.Width() - 1, R.Height() - 1));
          }
          EXPECT_TRUE(Got == Want) << C.Name << ", pen " << P.Name << ", brush " << B.Name << ", box " << Box.Left
                                   << "," << Box.Top << "," << Box.Right << "," << Box.Bottom << ": "
                                   << Differences(Got, Want);
        }
      }
    }
  }
}

// Upright captions in several fonts and styles, opaque and transparent, partly outside the picture
// and through a clip region, each drawn six times (first as it is, then from a prepared picture),
// against the painter drawing the text in the canvas's font.
TEST(CanvasPathsTest, CaptionsSetThePixelsOfTheDrawnText) {
  const TFont Fonts[] = {{"Arial", 8, 0, 0x000080},
                         {"Arial", 10, fsBold, 0x0000FF},
                         {"Times New Roman", 12, fsItalic, 0xFF0000},
                         {"Arial", 9, fsUnderline | fsStrikeOut, 0x008000},
                         {"Courier New", 7, fsBold | fsItalic, 0}};
  const QString Texts[] = {"Tank 7", "Wj|gÄ", "ffi fl", " ", "-12.5 %", "A\tB"};
  const QPoint Places[] = {{3, 4}, {-5, 20}, {44, 30}};
  QRegion Holed(QRect(0, 0, 60, 40));
  Holed -= QRegion(QRect(10, 5, 6, 30));
  for (const TFont& F : Fonts) {
    for (const QString& Text : Texts) {
      for (const bool Opaque : {false, true}) {
        for (const bool Clipped : {false, true}) {
          QImage Got(60, 40, QImage::Format_RGB32), Want(60, 40, QImage::Format_RGB32);
          Got.fill(Qt::white);
          Want.fill(Qt::white);
          TCanvas Canvas(&Got);
          Canvas.Font = F;
          Canvas.Brush.Color = 0xC0FFC0;
          Canvas.BkMode = Opaque ? bkOpaque : bkTransparent;
          if (Clipped) Canvas.SetClipRegion(Holed);
          const int Ascent = Canvas.TextAscent();
          const int Height = Canvas.TextHeight(Text);
          const int Width = Canvas.TextWidth(Text);
          for (int Pass = 0; Pass < 2; ++Pass)
            for (const QPoint& At : Places) Canvas.TextOut(At.x(), At.y() + Pass * 3, Text);
          Canvas.Release();

          QFont Q(F.Name);
          Q.setPixelSize((F.Size * 96 + 36) / 72);
          Q.setBold((F.Style & fsBold) != 0);
          Q.setItalic((F.Style & fsItalic) != 0);
          Q.setUnderline((F.Style & fsUnderline) != 0);
          Q.setStrikeOut((F.Style & fsStrikeOut) != 0);
          Q.setKerning(false);
          Q.setStyleStrategy(QFont::NoAntialias);
          Q.setHintingPreference(QFont::PreferFullHinting);
          {
            QPainter Qp(&Want);
            if (Clipped) Qp.setClipRegion(Holed);
            Qp.setFont(Q);
            Qp.setPen(Qt24(F.Color));
            for (int Pass = 0; Pass < 2; ++Pass) {
              for (const QPoint& At : Places) {
                const QPoint Cell = At + QPoint(0, Pass * 3);
                if (Opaque) Qp.fillRect(QRect(Cell.x(), Cell.y(), Width, Height), Qt24(0xC0FFC0));
                Qp.drawText(Cell + QPoint(0, Ascent), Text);
              }
            }
          }
          EXPECT_TRUE(Got == Want) << F.Name.toStdString() << " " << F.Size << " style " << F.Style << ", \""
                                   << Text.toStdString() << "\"" << (Opaque ? ", opaque" : "")
                                   << (Clipped ? ", clipped" : "") << ": " << Differences(Got, Want);
        }
      }
    }
  }
}

// A text clipped to a rectangle in a new font, then a text drawn by the painter itself (a control
// character keeps it from the prepared pictures): both in the new font, not in the font the painter
// held before the clipped text.
TEST(CanvasPathsTest, TextAfterAClippedTextInAnotherFontKeepsThatFont) {
  QImage Got(120, 40, QImage::Format_RGB32), Want(120, 40, QImage::Format_RGB32);
  Got.fill(Qt::white);
  Want.fill(Qt::white);
  TCanvas Canvas(&Got);
  Canvas.BkMode = bkTransparent;
  Canvas.Font = TFont{"Arial", 10, 0, 0, 0};
  Canvas.TextOut(2, 2, "Ag");
  Canvas.Font.Name = "Courier New";
  Canvas.TextRect(Rect(40, 0, 120, 20), 40, 2, "Wide");
  const int Ascent = Canvas.TextAscent();
  Canvas.TextOut(2, 20, "W\tW");
  Canvas.Release();

  QFont Arial("Arial"), Courier("Courier New");
  for (QFont* F : {&Arial, &Courier}) {
    F->setPixelSize(13);
    F->setKerning(false);
    F->setStyleStrategy(QFont::NoAntialias);
    F->setHintingPreference(QFont::PreferFullHinting);
  }
  QPainter Qp(&Want);
  Qp.setPen(Qt::black);
  Qp.setFont(Arial);
  Qp.drawText(QPoint(2, 2 + QFontMetrics(Arial).ascent()), "Ag");
  Qp.setFont(Courier);
  Qp.drawText(QPoint(40, 2 + Ascent), "Wide");
  Qp.drawText(QPoint(2, 20 + Ascent), "W\tW");
  Qp.end();
  EXPECT_TRUE(Got == Want) << Differences(Got, Want);
}

}  // namespace
}  // namespace zol

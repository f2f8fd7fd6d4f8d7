// The look of TABLE and MSGLIST (named pixels of the window's picture, the same picture on the
// control itself) and their controls: placement, visibility, mouse, wheel, keys, design-mode drag.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "elements/drawing.h"
#include "elements/tables.h"
#include "fakes.h"
#include "tablestesting.h"

namespace zol {
namespace {

constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Face = 0xC0C0C0;
constexpr TColorRef Shadow = 0x808080;
constexpr TColorRef DkShadow = 0x404040;
constexpr TColorRef Navy = 0x800000;
constexpr TColorRef Red = 0x0000FF;
constexpr TColorRef Blue = 0xFF0000;
constexpr TColorRef Cream = 0xC0FFFF;

class LogDrawTest : public TLogWindowTest {
 protected:
  // Paints every element into a fresh white picture, as the window does.
  void Paint() {
    Image.fill(Qt::white);
    TCanvas Canvas(&Image);
    for (auto& E : Elements) {
      try {
        E->DrawElement(Canvas);
      } catch (const EDrawError&) {
      }
    }
  }
  TColorRef Pixel(int X, int Y) const {
    const QRgb P = Image.pixel(X, Y);
    return RGBToColorRef(qRed(P), qGreen(P), qBlue(P));
  }
  // Whether any pixel of Color lies in the rectangle.
  bool HasColor(const TRect& R, TColorRef Color) const {
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
      for (int X = R.Left; X < R.Right; ++X) {
        if (Pixel(X, Y) == Color) return true;
      }
    }
    return false;
  }

  QImage Image{260, 200, QImage::Format_RGB32};
};

// --- MSGLIST -------------------------------------------------------------------------------------

TEST_F(LogDrawTest, MessageListLinesInTheirColours) {
  auto& List = Add<TMsgListGraph>({{"TimeMode", "0"}, {"Threshold", "1"}, {"MsgText", "Alarm %.0f"}});
  List.SetPropText(PropRGBFill, QString::number(Cream));
  auto& Blues = Add<TMsgListGraph>({{"Group", "1"}, {"TimeMode", "0"}, {"Threshold", "2"}, {"MsgText", "Warnung"}});
  List.SetPropText(Prop(List, "Group"), QStringLiteral("1"));
  List.SetPropText(Prop(List, "MsgColor"), QString::number(Red));
  Blues.SetPropText(Prop(Blues, "MsgColor"), QString::number(Blue));
  UpdateOutputs();
  Vars[1] = 3;
  Start();  // both trigger: red line 0, blue line 1
  ASSERT_EQ(List.ItemCount(), 2);
  Paint();
  const int H = List.ItemHeight();
  // The sunken border of the box (20, 30, 220, 150), two pixels deep.
  EXPECT_EQ(Pixel(20, 30), Shadow);
  EXPECT_EQ(Pixel(219, 149), White);
  EXPECT_EQ(Pixel(21, 31), DkShadow);
  EXPECT_EQ(Pixel(218, 148), Face);
  EXPECT_EQ(Pixel(200, 140), Cream);  // the leader's RGBFill
  // Text in each line's colour, inside its own line.
  EXPECT_TRUE(HasColor({24, 32, 120, 32 + H}, Red));
  EXPECT_FALSE(HasColor({24, 32, 120, 32 + H}, Blue));
  EXPECT_TRUE(HasColor({24, 32 + H, 120, 32 + 2 * H}, Blue));
  EXPECT_FALSE(HasColor({24, 32 + 2 * H, 200, 148}, Red));

  // Selected: the line filled with its colour and written in white.
  QTest::mouseClick(List.Control(), Qt::LeftButton, {}, QPoint(40, 2 + H + H / 2));
  EXPECT_EQ(List.ItemIndex(), 1);
  Paint();
  EXPECT_EQ(Pixel(210, 32 + H), Blue);
  EXPECT_EQ(Pixel(210, 32 + 2 * H - 1), Blue);
  EXPECT_TRUE(HasColor({24, 32 + H, 120, 32 + 2 * H}, White));
  EXPECT_EQ(Pixel(210, 32 + 2 * H), Cream);
}

TEST_F(LogDrawTest, MessageListFollowsItsLastLineWithAScrollBar) {
  auto& List = Add<TMsgListGraph>({{"TimeMode", "0"}, {"MsgText", "Zeile"}, {"Input", "COS(I54*PI)"}});
  UpdateOutputs();
  Start();
  for (int K = 1; K < 100; ++K) Step(K);  // a message at every even step: 50 in all
  ASSERT_EQ(List.ItemCount(), 50);
  const int H = List.ItemHeight();
  const qsizetype Full = 116 / H;
  EXPECT_EQ(List.TopIndex(), 50 - Full) << "the list shows its newest lines";
  Paint();
  // The bar (202..217 × 32..147): arrow buttons with their black glyphs, the thumb at the bottom.
  EXPECT_EQ(Pixel(203, 33), White);
  EXPECT_EQ(Pixel(217, 47), DkShadow);
  EXPECT_EQ(Pixel(210, 38), 0);
  EXPECT_EQ(Pixel(207, 41), 0);
  EXPECT_EQ(Pixel(206, 41), Face);
  EXPECT_EQ(Pixel(210, 131), DkShadow) << "thumb's lower edge on the down arrow";
  const TColorRef Track = Pixel(210, 60);
  EXPECT_TRUE(Track == White || Track == Face);
  EXPECT_NE(Pixel(210, 60), Pixel(211, 60)) << "the track is a checkerboard";

  // Scrolling up leaves the view where the operator put it while messages keep coming.
  QTest::mouseClick(List.Control(), Qt::LeftButton, {}, QPoint(190, 8));  // up arrow
  EXPECT_EQ(List.TopIndex(), 50 - Full - 1);
  QWheelEvent Wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(List.Control(), &Wheel);
  EXPECT_EQ(List.TopIndex(), 50 - Full - 4);
  Step(100);
  EXPECT_EQ(List.ItemCount(), 51);
  EXPECT_EQ(List.TopIndex(), 50 - Full - 4);
  // End selects the last line and shows it; the thumb, then at the bottom of its track, dragged
  // to the top shows the first line; Up selects the line before and scrolls it into view.
  QTest::keyClick(List.Control(), Qt::Key_End);
  EXPECT_EQ(List.ItemIndex(), 50);
  EXPECT_EQ(List.TopIndex(), 51 - Full);
  QTest::mousePress(List.Control(), Qt::LeftButton, {}, QPoint(190, 100));
  QTest::mouseMove(List.Control(), QPoint(190, 0));
  QTest::mouseRelease(List.Control(), Qt::LeftButton, {}, QPoint(190, 0));
  EXPECT_EQ(List.TopIndex(), 0);
  QTest::keyClick(List.Control(), Qt::Key_Up);
  EXPECT_EQ(List.ItemIndex(), 49);
  EXPECT_EQ(List.TopIndex(), 49 - Full + 1);
}

TEST_F(LogDrawTest, TheControlShowsWhatTheWindowsPictureShows) {
  auto& List = Add<TMsgListGraph>({{"TimeMode", "0"},
                                   {"w", "90"},
                                   {"h", "60"},
                                   {"x", "10"},
                                   {"y", "80"},
                                   {"MsgColor", "32768"},
                                   {"Input", "I54"},
                                   {"MsgText", "Meldung\t%.0f"}});
  UpdateOutputs();
  Start();
  for (int K = 1; K <= 8; ++K) {
    List.SetPropText(Prop(List, "Threshold"), QString::number(K));
    Step(K);
  }
  QTest::mouseClick(List.Control(), Qt::LeftButton, {}, QPoint(20, 10));
  Paint();
  const QImage Control = List.Control()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(Control.size(), QSize(90, 60));
  EXPECT_EQ(Control, Image.copy(10, 20, 90, 60));
}

TEST_F(LogDrawTest, PlacedHiddenAndPaintedByItsCondition) {
  auto& List = Add<TMsgListGraph>({{"x", "30"}, {"y", "130"}, {"w", "150"}, {"h", "90"}});
  List.SetPropText(PropCIn, QStringLiteral("2"));
  List.SetPropText(PropCInMin, QStringLiteral("1"));
  List.SetPropText(PropCInMax, QStringLiteral("5"));
  UpdateOutputs();
  QWidget* Control = List.Control();
  ASSERT_NE(Control, nullptr);
  EXPECT_EQ(Control->parentWidget(), Owner.ControlParent());
  EXPECT_EQ(Control->geometry(), QRect(30, 40, 150, 90));
  EXPECT_TRUE(Control->isHidden());
  Paint();
  EXPECT_EQ(Pixel(30, 40), White) << "nothing drawn while the condition is false";
  Vars[2] = 3;
  UpdateOutputs();
  EXPECT_FALSE(Control->isHidden());
  Paint();
  EXPECT_EQ(Pixel(30, 40), Shadow);
}

TEST_F(LogDrawTest, MouseOnTheContentReachesTheWindow) {
  auto& List = Add<TMsgListGraph>();
  UpdateOutputs();
  Owner.Design = true;
  QTest::mousePress(List.Control(), Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseMove(List.Control(), QPoint(15, 22));
  QTest::mouseRelease(List.Control(), Qt::LeftButton, {}, QPoint(15, 22));
  const std::vector<std::pair<int, int>> Window{{30, 50}, {35, 52}, {35, 52}};
  EXPECT_EQ(Owner.Forwarded, Window) << "down, move and up in window coordinates";
  Owner.Forwarded.clear();
  Owner.Design = false;
  QTest::mousePress(List.Control(), Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseMove(List.Control(), QPoint(15, 22));
  QTest::mouseRelease(List.Control(), Qt::LeftButton, {}, QPoint(15, 22));
  EXPECT_EQ(Owner.Forwarded.size(), 2u) << "moves only in design mode";
}

TEST_F(LogDrawTest, DraggedInDesignModeTheControlWaitsHidden) {
  Owner.Design = true;
  auto& List = Add<TMsgListGraph>();
  UpdateOutputs();
  QWidget* Control = List.Control();
  List.MouseDown(100, 100);
  ASSERT_TRUE(List.Selected);
  List.DesignMouseMove(110, 105);
  EXPECT_TRUE(Control->isHidden());
  EXPECT_EQ(Control->geometry(), QRect(30, 35, 200, 120)) << "it follows the pointer";
  EXPECT_EQ(List.PropText(Prop(List, "x")), "30");
  EXPECT_EQ(List.PropText(Prop(List, "y")), "155");
  Paint();
  EXPECT_EQ(Pixel(30, 35), Shadow) << "the window's picture shows it at the new place";
  List.MouseUp(110, 105);
  EXPECT_FALSE(Control->isHidden());
  EXPECT_EQ(Control->geometry(), QRect(30, 35, 200, 120));
  // The dialog's move buttons move without a press: placed at once.
  List.MoveToBounds(List.GetBounds().Offset(1, 0));
  EXPECT_FALSE(Control->isHidden());
  EXPECT_EQ(Control->x(), 31);
}

// --- TABLE ---------------------------------------------------------------------------------------

TEST_F(LogDrawTest, TableGridWithHeaderAndCurrentCell) {
  auto& Table = Add<TTableGraph>({{"Caption", "Wert"}});
  Table.SetPropText(PropRGBFill, QString::number(Cream));
  UpdateOutputs();
  Vars[1] = 1;
  Start();
  Step(1);
  Paint();
  // Header row: client top-left (22, 32), time column 60 wide, rows 15 high, lines after each.
  EXPECT_EQ(Pixel(22, 32), White);  // raised header cell
  EXPECT_EQ(Pixel(81, 46), Shadow);
  EXPECT_EQ(Pixel(50, 40), Face);
  EXPECT_EQ(Pixel(82, 40), 0);  // black line between header cells
  EXPECT_EQ(Pixel(50, 47), 0);  // and below them
  EXPECT_TRUE(HasColor({85, 33, 140, 46}, 0)) << "the caption";
  // Row 1: the current cell (0, 1) in navy, the value cell in the table's colour, silver lines.
  EXPECT_EQ(Pixel(80, 61), Navy);
  EXPECT_TRUE(HasColor({22, 48, 82, 63}, White)) << "its text in white";
  EXPECT_EQ(Pixel(84, 49), Cream);
  EXPECT_TRUE(HasColor({83, 48, 143, 63}, 0)) << "the value";
  EXPECT_EQ(Pixel(143, 55), Face);
  EXPECT_EQ(Pixel(100, 63), Face);
  EXPECT_EQ(Pixel(200, 55), Cream) << "right of the last column";
  // A click on another cell makes it current.
  QTest::mouseClick(Table.Control(), Qt::LeftButton, {}, QPoint(100, 36));
  EXPECT_EQ(Table.CurrentCol(), 1);
  EXPECT_EQ(Table.CurrentRow(), 2);
  Paint();
  EXPECT_EQ(Pixel(80, 61), Cream);
  EXPECT_EQ(Pixel(84, 65), Navy);
}

TEST_F(LogDrawTest, TableScrollsRowsAndColumns) {
  auto& Table = Add<TTableGraph>({{"Group", "1"}, {"ColumnWidth", "80"}});
  Add<TTableGraph>({{"Group", "1"}, {"ColumnWidth", "80"}});
  UpdateOutputs();
  Start();
  for (int K = 1; K < 30; ++K) Step(K);
  ASSERT_EQ(Table.RowCount(), 32);
  Paint();
  // Both bars: rows and columns (60 + 80 + 80 and their lines do not fit in 180 pixels).
  EXPECT_EQ(Pixel(210, 38), 0) << "up arrow";
  EXPECT_EQ(Pixel(28, 140), 0) << "left arrow";
  EXPECT_EQ(Pixel(210, 140), Face) << "the corner between the bars";
  // The newest row is shown above the horizontal bar.
  const int Shown = (120 - 4 - 16 - 16) / 16;
  EXPECT_EQ(Table.TopRow(), 31 - Shown + 1);
  QTest::keyClick(Table.Control(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(Table.TopRow(), 1);
  QTest::keyClick(Table.Control(), Qt::Key_End);
  EXPECT_EQ(Table.CurrentCol(), 2);
  Paint();
  // Scrolled by a column: the time column left the view, the header starts with the first value.
  EXPECT_EQ(Pixel(102, 40), 0) << "line after the 80-pixel column";
}

TEST_F(LogDrawTest, AHundredThousandMessagesKeepEveryLine) {
  auto& List = Add<TMsgListGraph>({{"TimeMode", "0"}, {"Input", "COS(I54*PI)*I54"}, {"MsgText", "Zeile %.0f"}});
  UpdateOutputs();
  Start();
  for (int K = 1; K < 200000; ++K) {
    Vars[VariableTable::Time] = K;
    List.UpdateInput(K);
  }
  ASSERT_EQ(List.ItemCount(), 100000);
  EXPECT_EQ(List.Item(0), "Zeile 0");
  EXPECT_EQ(List.Item(54321), "Zeile 108642");
  EXPECT_EQ(List.Item(99999), "Zeile 199998");
  Paint();
  EXPECT_TRUE(HasColor({24, 140 - List.ItemHeight(), 120, 146}, 0)) << "the last line at the bottom";
  Start();
  EXPECT_EQ(List.ItemCount(), 1);
}

}  // namespace
}  // namespace zol

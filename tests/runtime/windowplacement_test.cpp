// The window's border, outer size, state and start placement as stored configurations set them.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include "runtime/form1.h"

namespace zol {
namespace {

// Runs border styles 1, 0, 3, 2 in that order on one shown window. Style 3 comes right after style
// 0, so the frameless flag that is still set proves an unknown code is ignored. Style 2 then shows
// that flag being cleared again.
TEST(WindowPlacementTest, BorderStylesSetTheFlagsAndTheSizeRule) {
  TForm1 Block;
  Block.ShowWindow();
  QWidget* W = Block.Window();

  Block.SetBorderStyle(1);
  EXPECT_EQ(Block.BorderStyle, 1);
  EXPECT_EQ(W->minimumSize(), W->maximumSize()) << "a single border keeps the size fixed";
  EXPECT_FALSE(W->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(W->isVisible()) << "changing the flags must not hide a shown window";

  Block.SetBorderStyle(0);
  EXPECT_EQ(Block.BorderStyle, 0);
  EXPECT_TRUE(W->windowFlags().testFlag(Qt::FramelessWindowHint));
  // With no border the window can be resized again, so the fixed size left behind by style 1 has
  // to be released here.
  EXPECT_NE(W->minimumSize(), W->maximumSize());

  Block.SetBorderStyle(3);  // unknown: nothing changes
  EXPECT_EQ(Block.BorderStyle, 0);
  EXPECT_TRUE(W->windowFlags().testFlag(Qt::FramelessWindowHint));

  Block.SetBorderStyle(2);
  EXPECT_FALSE(W->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(W->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// Outer size includes the frame, which is only known once the window is shown. After
// SetBorderStyle(1) the size lock must follow the new 300 x 200 and not keep 320 x 240.
TEST(WindowPlacementTest, OuterSizeIncludesTheFrameAndStaysFixedWithASingleBorder) {
  TForm1 Block;
  Block.ShowWindow();
  Block.SetOuterSize(320, 240);
  EXPECT_EQ(Block.OuterGeometry().size(), QSize(320, 240));

  Block.SetBorderStyle(1);
  Block.SetOuterSize(300, 200);
  EXPECT_EQ(Block.OuterGeometry().size(), QSize(300, 200));
  EXPECT_EQ(Block.Window()->minimumSize(), Block.Window()->maximumSize());

  // Zero and negative sizes are clamped. The test only asserts that width and height stay at least
  // 1.
  Block.SetOuterSize(0, -5);  // never below one client pixel
  EXPECT_GE(Block.Window()->width(), 1);
  EXPECT_GE(Block.Window()->height(), 1);
}

TEST(WindowPlacementTest, StateCodes) {
  TForm1 Block;
  Block.ShowWindow();
  // A freshly shown window reports 0. The sequence 2, 0, 1 shows that 0 sets nothing, so the
  // earlier 2 remains, while 1 replaces it.
  EXPECT_EQ(Block.WindowStateCode(), 0);
  Block.SetWindowStateCode(2);
  EXPECT_EQ(Block.WindowStateCode(), 2);
  Block.SetWindowStateCode(0);  // leaves the window as it is
  EXPECT_EQ(Block.WindowStateCode(), 2);
  Block.SetWindowStateCode(1);
  EXPECT_EQ(Block.WindowStateCode(), 1);
}

// Placement is applied to a hidden window. Centring uses the outer size within the screen's
// available area: in an area 1920 wide, x = left + (1920 - 200) / 2 = left + 860.
TEST(WindowPlacementTest, StartPlacementCentresAndShowsOrHides) {
  TForm1 Block;
  Block.ShowWindow();  // a shown window knows its frame
  Block.SetOuterSize(200, 100);
  Block.MoveWindow(0, 0);
  Block.HideWindow();
  Block.CenterWindow = true;
  Block.ApplyStartPlacement();
  EXPECT_TRUE(Block.IsWindowVisible());
  const QRect Area = Block.Window()->screen()->availableGeometry();
  const QRect Outer = Block.OuterGeometry();
  EXPECT_EQ(Outer.x(), Area.x() + (Area.width() - Outer.width()) / 2);
  EXPECT_EQ(Outer.y(), Area.y() + (Area.height() - Outer.height()) / 2);

  // The same call now leaves the window hidden, even though the previous call had shown it.
  Block.VisibleBeforeRun = false;
  Block.ApplyStartPlacement();
  EXPECT_FALSE(Block.IsWindowVisible());

  Block.VisibleBeforeRun = true;
  // AlwaysMaximized shows the window and yields state code 2, the same code SetWindowStateCode(2)
  // sets.
  Block.AlwaysMaximized = true;
  Block.ApplyStartPlacement();
  EXPECT_TRUE(Block.IsWindowVisible());
  EXPECT_EQ(Block.WindowStateCode(), 2);
}

}  // namespace
}  // namespace zol

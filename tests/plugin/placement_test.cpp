// Where a block's window opens once its configuration is applied, on a 1280 x 800 screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QWidget>

#include "platform/dialogs.h"
#include "plugin/blockfiles.h"
#include "runtime/form1.h"

namespace {

QRect ScreenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST(WindowPlacementTest, TheScreenIsTheOneTheseTestsAreAbout) { EXPECT_EQ(ScreenArea(), QRect(0, 0, 1280, 800)); }

// The demo asks for 720 x 520; a new window starts at the right edge with its creation width.
TEST(WindowPlacementTest, ALoadedPanelOpensFullyOnScreenAtTheRightEdge) {
  // The demo names its sound relative to the source folder, as `make demo` runs it.
  ASSERT_TRUE(QDir::setCurrent(QStringLiteral(ZOL_EXAMPLES_DIR "/..")));
  zol::TForm1 Block;
  ASSERT_TRUE(zol::LoadConfigurationFile(Block, QStringLiteral(ZOL_EXAMPLES_DIR "/demo.zol"), 0));
  Block.ShowWindow();
  const QRect Frame = Block.OuterGeometry();
  EXPECT_GE(Frame.width(), 720);  // with the frame the window system adds once shown
  EXPECT_TRUE(ScreenArea().contains(Frame)) << Frame.x() << "," << Frame.y();
  EXPECT_EQ(Frame.right(), ScreenArea().right());
}

// Wherever the window stood before, the final size decides: it moves the least that shows it
// whole; a window larger than the screen keeps its title bar and left edge visible.
TEST(WindowPlacementTest, TheFinalSizeKeepsTheWindowOnScreen) {
  const struct {
    QPoint Before;
    QSize Size;
    QPoint Expected;
  } Cases[] = {
      {{1000, 100}, {480, 320}, {800, 100}},  // over the right edge
      {{300, 700}, {480, 320}, {300, 480}},   // over the bottom edge
      {{-50, -20}, {480, 320}, {0, 0}},       // over the top-left corner
      {{200, 200}, {480, 320}, {200, 200}},   // already inside: stays
      {{500, 300}, {2000, 900}, {0, 0}},      // larger than the screen
  };
  for (const auto& Case : Cases) {
    zol::TForm1 Block;
    Block.MoveWindow(Case.Before.x(), Case.Before.y());
    Block.SetOuterSize(Case.Size.width(), Case.Size.height());
    Block.KeepOnScreen();
    EXPECT_EQ(Block.OuterGeometry().topLeft(), Case.Expected) << Case.Before.x() << "," << Case.Before.y();
  }
}

}  // namespace

// Its own main: the common one fixes the default offscreen screen (800 x 800).
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZOL_SCREEN_CONFIG);
  QApplication App(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  zol::SetMessageBoxHandler([](const QString& Text, const QString&, unsigned) {
    ADD_FAILURE() << "unexpected message box: " << Text.toStdString();
    return static_cast<int>(zol::IDOK);
  });
  return RUN_ALL_TESTS();
}

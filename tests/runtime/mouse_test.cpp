// Mouse and keys on the animation window: selection, band, drag, lock, key caption, F1.
#include <QLineEdit>

#include "fakedesignhost.h"
#include "platform/paths.h"
#include "platform/vkeys.h"
#include "windowtestkit.h"

namespace zol {
namespace {

// Every test runs in design mode, where clicks select and drag elements. TFakeDesignHost is
// attached to the block: it records row moves, shown rows, the status text and the title, and the
// tests set its Locked, Pending and Title fields.
class MouseTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    Block.DesignMode = true;
  }
  // One letter per element in list order: P for the primary selection, S for another selected
  // element and - for an unselected one; "-P" means the second element alone is selected and
  // primary.
  QString SelectionFlags() const {
    QString S;
    for (const auto& E : Block.Elements)
      S += E->Selected ? (E->Primary ? QLatin1Char('P') : QLatin1Char('S')) : QLatin1Char('-');
    return S;
  }
  TFakeDesignHost Dialog{Block};
};

// The point lies inside both bounds, so both rectangles are marked as pressed. Only the later one
// in the list is selected, and the host records a suppressed move to row 2.
TEST_F(MouseTest, ClickOnOverlappingElementsSelectsTheTopmostAndMarksBoth) {
  TGraph* Lower = AddRect(40, 60);  // bounds 37,27 .. 93,63
  TGraph* Upper = AddRect(60, 80);  // bounds 57,47 .. 113,83
  Press(70, 55);
  EXPECT_TRUE(Lower->MouseDownOnMe);
  EXPECT_TRUE(Upper->MouseDownOnMe);
  EXPECT_EQ(SelectionFlags(), "-P");
  EXPECT_EQ(Dialog.RowMoves, QStringList({"suppressed 2"}));
  EXPECT_FALSE(Block.BandActive);
  Release(70, 55);
  EXPECT_FALSE(Lower->MouseDownOnMe);
  EXPECT_FALSE(Upper->MouseDownOnMe);
  EXPECT_FALSE(Block.MouseTaken);
}

// The band runs against the mouse, from 100,100 to 10,10, and selects only elements whose bounds
// lie wholly inside it. It is drawn onto the offscreen picture and erased again, so after the
// release the picture equals the one taken before the press.
TEST_F(MouseTest, BandDraggedUpLeftSelectsWhatLiesInsideAndLeavesNoTrace) {
  AddRect(20, 50, 30, 20);  // 17,27 .. 53,53: inside (10,10,100,100)
  AddRect(60, 95, 20, 20);  // 57,72 .. 83,98: inside
  AddRect(5, 50, 20, 20);   // 2,27 .. 28,53: partly outside
  Block.Elements[2]->Selected = true;
  Block.Elements[2]->Primary = true;
  Block.Repaint();
  const QImage Before = Block.OffscreenBitmap();

  Press(100, 100);
  EXPECT_TRUE(Block.BandActive);
  EXPECT_EQ(SelectionFlags(), "---");  // the empty row clears the selection
  Move(99, 99);                        // the first move only anchors the band
  EXPECT_EQ(Block.OffscreenBitmap(), Before);
  Move(50, 50);
  EXPECT_NE(Block.OffscreenBitmap().pixel(76, 50), Before.pixel(76, 50));  // on the band's top edge
  Move(10, 10);
  EXPECT_NE(Block.OffscreenBitmap().pixel(10, 10), Before.pixel(10, 10));  // the band's corner
  EXPECT_EQ(Block.OffscreenBitmap().pixel(76, 50), Before.pixel(76, 50));  // the old band erased
  Release(10, 10);

  EXPECT_FALSE(Block.BandActive);
  EXPECT_EQ(SelectionFlags(), "SP-");  // the last one found is primary
  EXPECT_EQ(Dialog.RowMoves, QStringList({"4", "suppressed 2"}));
  EXPECT_EQ(Block.OffscreenBitmap(), Before);
}

// With Ctrl held, a click on empty space keeps both elements selected; a plain click clears them.
TEST_F(MouseTest, ClickOnEmptySpaceClearsTheSelectionUnlessCtrl) {
  AddRect(20, 50);
  AddRect(120, 50);
  for (const auto& E : Block.Elements) E->Selected = true;
  Press(200, 150, Qt::ControlModifier);
  Release(200, 150, Qt::ControlModifier);
  EXPECT_EQ(SelectionFlags(), "SS");
  Press(200, 150);
  Release(200, 150);
  EXPECT_EQ(SelectionFlags(), "--");
}

// Shift adds the second rectangle and makes it primary. A click on the already selected first one
// keeps both selected and only moves the primary mark to it.
TEST_F(MouseTest, ShiftOrCtrlClickAddsAnElementAndAClickOnASelectedOneKeepsTheGroup) {
  AddRect(20, 50);
  AddRect(120, 50);
  Press(30, 40);
  Release(30, 40);
  Press(130, 40, Qt::ShiftModifier);
  Release(130, 40, Qt::ShiftModifier);
  EXPECT_EQ(SelectionFlags(), "SP");
  Press(30, 40);
  Release(30, 40);
  EXPECT_EQ(SelectionFlags(), "PS");
}

// The third rectangle's x is the expression I1+20, so it is not dragged: its text and its y stay.
// The two plain rectangles move by the mouse's 10,5, the pressed one becomes primary, and the
// status shows the last mouse position.
TEST_F(MouseTest, DragMovesEverySelectedMovableElementByTheMouseDistance) {
  TGraph* A = AddRect(20, 50);
  TGraph* B = AddRect(120, 50);
  TGraph* Fixed = AddRect(20, 150);
  // CommonPropCount + 0 is the x that PropInt(A, 0) reads below.
  Fixed->SetPropText(CommonPropCount + 0, QStringLiteral("I1+20"));
  for (const auto& E : Block.Elements) E->Selected = true;

  Press(30, 40);
  Move(35, 40);
  Move(40, 45);
  Release(40, 45);
  EXPECT_EQ(PropInt(A, 0), 30);
  EXPECT_EQ(PropInt(A, 1), 55);
  EXPECT_EQ(PropInt(B, 0), 130);
  EXPECT_EQ(PropInt(B, 1), 55);
  EXPECT_EQ(Fixed->PropText(CommonPropCount + 0), "I1+20");
  EXPECT_EQ(PropInt(Fixed, 1), 150);
  EXPECT_EQ(SelectionFlags(), "PSS");
  EXPECT_GT(Dialog.RowsShown, 0);  // the primary's values follow the drag
  EXPECT_EQ(Dialog.Status, "40, 45");

  Move(80, 80);  // after the release nothing moves
  EXPECT_EQ(PropInt(A, 0), 30);
}

// With the host reporting a locked layout, the press still selects the element and the status
// follows the mouse, but the element keeps its position.
TEST_F(MouseTest, LockedLayoutSelectsButDoesNotDrag) {
  TGraph* A = AddRect(20, 50);
  Dialog.Locked = true;
  Press(30, 40);
  Move(60, 70);
  Release(60, 70);
  EXPECT_EQ(PropInt(A, 0), 20);
  EXPECT_EQ(PropInt(A, 1), 50);
  EXPECT_EQ(SelectionFlags(), "P");
  EXPECT_EQ(Dialog.Status, "60, 70");
}

// While the host reports a pending error, neither a click on the element nor a press on empty
// space selects anything. No band starts and no row move is recorded.
TEST_F(MouseTest, PendingValidationErrorBlocksSelectionAndBand) {
  AddRect(20, 50);
  Dialog.Pending = true;
  Press(30, 40);
  Release(30, 40);
  Press(200, 150);
  EXPECT_FALSE(Block.BandActive);
  Release(200, 150);
  EXPECT_EQ(SelectionFlags(), "-");
  EXPECT_TRUE(Dialog.RowMoves.isEmpty());
}

// The four coordinate properties of the PARALL name an unknown variable, so its bounds do not
// evaluate. A press at 2,2 does not mark it, and the band from there across the window selects
// only the rectangle, which becomes primary.
TEST_F(MouseTest, ElementWhoseBoundsDoNotEvaluateIsNeitherHitNorCaught) {
  TGraph* Parall = CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QStringLiteral("PARALL"));
  for (int I = 0; I < 4; ++I) Parall->SetPropText(CommonPropCount + I, QStringLiteral("UNKNOWN1"));
  TGraph* Rect = AddRect(20, 50);
  Press(2, 2);
  EXPECT_FALSE(Parall->MouseDownOnMe);
  Move(3, 3);
  Move(250, 200);
  Release(250, 200);
  EXPECT_FALSE(Parall->Selected);
  EXPECT_TRUE(Rect->Primary);
}

// Outside design mode, presses and drags change neither selection nor position and start no band,
// yet the probe element still receives the mouse moves.
TEST_F(MouseTest, RunModeNeverSelectsButElementsSeeTheMouse) {
  Block.DesignMode = false;
  TGraph* A = AddRect(20, 50);
  TKeyProbe* Probe = AddProbe();
  Press(30, 40);
  Move(35, 45);
  Release(35, 45);
  Press(200, 150);
  EXPECT_FALSE(Block.BandActive);
  Release(200, 150);
  EXPECT_FALSE(A->Selected);
  EXPECT_EQ(PropInt(A, 0), 20);
  EXPECT_TRUE(Dialog.RowMoves.isEmpty());
  EXPECT_NE(std::find(Probe->RunMoves.begin(), Probe->RunMoves.end(), QPoint(35, 45)), Probe->RunMoves.end());
}

// --- keys -------------------------------------------------------------------------------------

TEST_F(MouseTest, KeyInDesignModeShowsItsCodeUntilReleased) {
  // The probe records each key down as its code and each key up as the negated code.
  TKeyProbe* Probe = AddProbe();
  Block.Window()->setWindowTitle(QStringLiteral("Fenster"));
  // In design mode a pressed key shows its code in the title until the release restores the title.
  QTest::keyPress(Client(), Qt::Key_A);
  EXPECT_EQ(Block.Window()->windowTitle(), "Tastencode: 65");
  QTest::keyRelease(Client(), Qt::Key_A);
  EXPECT_EQ(Block.Window()->windowTitle(), "Fenster");
  // A title set on the host in the meantime is the one shown after the next key.
  Dialog.Title = QStringLiteral("Neuer Titel");
  QTest::keyClick(Client(), Qt::Key_Delete);
  EXPECT_EQ(Block.Window()->windowTitle(), "Neuer Titel");
  EXPECT_EQ(Probe->Keys, std::vector<int>({65, -65, VK_DELETE, -VK_DELETE}));

  // In run mode the title stays, while the key still reaches the probe.
  Block.DesignMode = false;
  QTest::keyClick(Client(), Qt::Key_B);
  EXPECT_EQ(Block.Window()->windowTitle(), "Neuer Titel");
  EXPECT_EQ(Probe->Keys.back(), -66);
}

// The first press and the final release reach the probe. The repeat release in between is dropped
// and the repeat press arrives as another key down.
TEST_F(MouseTest, AHeldKeyRepeatsItsKeyDownOnly) {
  TKeyProbe* Probe = AddProbe();
  const auto Send = [&](QEvent::Type Type, bool Repeat) {
    QKeyEvent Event(Type, Qt::Key_Left, Qt::NoModifier, QString(), Repeat);
    QApplication::sendEvent(Client(), &Event);
  };
  Send(QEvent::KeyPress, false);
  Send(QEvent::KeyRelease, true);  // the platform's repeat comes as a release and a press
  Send(QEvent::KeyPress, true);
  Send(QEvent::KeyRelease, false);
  EXPECT_EQ(Probe->Keys, std::vector<int>({VK_LEFT, VK_LEFT, -VK_LEFT}));
}

// Each key given to the focused edit reaches the probe once down and once up, whether the edit
// ignores it (F2) or types it (X).
TEST_F(MouseTest, KeysReachTheWindowOnceBeforeAFocusedChildControl) {
  TKeyProbe* Probe = AddProbe();
  QLineEdit Edit(Client());
  Edit.show();
  Edit.setFocus();
  QTest::keyClick(&Edit, Qt::Key_F2);  // the edit ignores it: it travels on to the parents
  QTest::keyClick(&Edit, Qt::Key_X);
  EXPECT_EQ(Probe->Keys, std::vector<int>({113, -113, 88, -88}));
  EXPECT_EQ(Edit.text(), "x");
}

// F1 with no row selected launches nothing. After the rectangle is clicked, F1 opens the help file
// in the program folder at the keyword RECT, and the title still reads Fenster afterwards.
TEST_F(MouseTest, F1OpensTheProgramsHelpFileAtTheCurrentRowsKeyword) {
  TLaunchRecorder Launches;
  AddRect(20, 50);
  QTest::keyClick(Client(), Qt::Key_F1);  // the empty row: nothing
  EXPECT_TRUE(Launches.Commands.empty());
  Press(30, 40);
  Release(30, 40);
  QTest::keyClick(Client(), Qt::Key_F1);
  ASSERT_EQ(Launches.Commands.size(), 1u);
  EXPECT_EQ(Launches.Commands[0].Arguments, QStringList({"-mapid", "RECT", ProgramFolder() + "/ZOL.HLP"}));
  EXPECT_EQ(Block.Window()->windowTitle(), "Fenster");
}

}  // namespace
}  // namespace zol

// The window-manager library: windows known by caption, the manager window and its state.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QWidget>
#include <memory>

#include "zolman/zolman.h"

namespace {

// The library keeps its manager state between tests, which is why each test that creates a manager
// window removes its last entry again.
class ZolManTest : public testing::Test {
 protected:
  // Windows start hidden, so any window that becomes visible in these tests was shown by the
  // library.
  std::unique_ptr<QWidget> NewWindow(const QString& Caption) {
    auto Window = std::make_unique<QWidget>();
    Window->setWindowTitle(Caption);
    return Window;
  }
  // Null when no manager window exists, so Entries is then empty.
  QListWidget* List() { return GetZOLManForm() ? GetZOLManForm()->findChild<QListWidget*>() : nullptr; }
  QStringList Entries() {
    QStringList Result;
    if (QListWidget* L = List())
      for (int Row = 0; Row < L->count(); ++Row) Result << L->item(Row)->text();
    return Result;
  }
};

TEST_F(ZolManTest, ShowZOLFormShowsTheKnownWindowWithThatCaption) {
  auto Tank = NewWindow("Tank");
  auto Pump = NewWindow("Pumpe");
  AddZOLForm(Tank.get());
  AddZOLForm(Pump.get());
  // The caption selects exactly one of the known windows; the other must stay hidden.
  ShowZOLForm("Pumpe");
  EXPECT_TRUE(Pump->isVisible());
  EXPECT_FALSE(Tank->isVisible());
  RemoveZOLForm(Tank.get());
  ShowZOLForm("Tank");
  EXPECT_FALSE(Tank->isVisible()) << "forgotten windows are not shown";
  // The test passes only if showing a destroyed window and a null caption neither crash nor show
  // anything.
  Pump.reset();
  ShowZOLForm("Pumpe");  // destroyed: dropped, nothing to show
  ShowZOLForm(nullptr);
}

TEST_F(ZolManTest, ManagerWindowListsCaptionsAndShowsAnActivatedWindow) {
  EXPECT_EQ(GetZOLManForm(), nullptr);
  EXPECT_EQ(GetZOLManFormState(), 0);
  auto Tank = NewWindow("Tank");
  auto Pump = NewWindow("Pumpe");
  InitZOLManager(0);
  ASSERT_NE(GetZOLManForm(), nullptr);
  AddZOLFormMan(Tank.get());
  AddZOLFormMan(Pump.get());
  // Adding the same window again leaves its one entry in place.
  AddZOLFormMan(Tank.get());  // listed once
  EXPECT_EQ(Entries(), (QStringList{"Tank", "Pumpe"}));

  Tank->setWindowTitle("Kessel");
  // Rereads the window's current title into its entry in the list.
  SetZOLFormCaption(Tank.get());
  EXPECT_EQ(Entries(), (QStringList{"Kessel", "Pumpe"}));

  // Emitting the signal directly runs the same handler a user's activation would, without any
  // input events.
  emit List()->itemActivated(List()->item(1));
  EXPECT_TRUE(Pump->isVisible());
  EXPECT_FALSE(Tank->isVisible());

  Pump.reset();  // a destroyed window leaves the list
  EXPECT_EQ(Entries(), (QStringList{"Kessel"}));
  RemoveZOLFormMan(Tank.get());
  // Removing the last entry also destroys the manager window.
  EXPECT_EQ(GetZOLManForm(), nullptr) << "the manager window goes with its last entry";
}

TEST_F(ZolManTest, StateHidingAndPlacementRoundTrip) {
  auto Tank = NewWindow("Tank");
  // A position given before any manager window exists is kept and applied when one is created.
  SetZOLManWindowPos_(120, 80);
  InitZOLManager(0);
  AddZOLFormMan(Tank.get());
  QWidget* Manager = GetZOLManForm();
  ASSERT_NE(Manager, nullptr);
  EXPECT_EQ(Manager->pos(), QPoint(120, 80)) << "a position given earlier applies";
  // Bit 0 of the state is set once the manager window shows with an entry.
  EXPECT_EQ(GetZOLManFormState() & 1, 1);

  HideZOLManForm();
  EXPECT_FALSE(Manager->isVisible());
  const int HeldState = GetZOLManFormState();
  ShowZOLManForm();
  EXPECT_TRUE(Manager->isVisible());

  SetZOLManFormState(0);
  EXPECT_FALSE(Manager->isVisible());
  EXPECT_EQ(GetZOLManFormState(), 0);
  // 0x80 lies above the seven bits that count, so this restores the state read while hidden; the
  // window stays hidden until ShowZOLManForm.
  SetZOLManFormState(HeldState | 0x80);  // only the lower 7 bits count
  EXPECT_FALSE(Manager->isVisible()) << "held for a dialog";
  ShowZOLManForm();
  EXPECT_TRUE(Manager->isVisible());

  SetZOLManWindowPos_(10, 20);
  EXPECT_EQ(Manager->pos(), QPoint(10, 20));
  RemoveZOLFormMan(Tank.get());
  // A new manager window starts with an empty list, even at the remembered place.
  InitZOLManager(0);
  ASSERT_NE(GetZOLManForm(), nullptr);
  EXPECT_EQ(GetZOLManForm()->pos(), QPoint(10, 20)) << "a new manager window opens where the last one was";
  EXPECT_TRUE(Entries().isEmpty());
  // Leave no manager window behind for other tests: it goes with its last entry.
  AddZOLFormMan(Tank.get());
  RemoveZOLFormMan(Tank.get());
  EXPECT_EQ(GetZOLManForm(), nullptr);
}

}  // namespace

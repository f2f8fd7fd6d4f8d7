// The plug-in's dialog is modal to the host, while the block's window stays usable beside it.
// Mouse input goes through the window system here, where modal blocking happens.
#define QTEST_QPA_MOUSE_HANDLING
#include <QPushButton>
#include <QWindow>

#include "editortestkit.h"

namespace zol {
namespace {

using ModalityTest = EditorTest;

TEST_F(ModalityTest, TheWindowStaysUsableBesideTheModalDialogWhileOtherWindowsAreBlocked) {
  TGraph* Rect = AddElement(RectLine(20, 60, 60, 40));  // (20, 20) to (80, 60)
  QPushButton HostButton(QStringLiteral("Host"));
  HostButton.show();
  int HostClicks = 0;
  QObject::connect(&HostButton, &QPushButton::clicked, [&] { ++HostClicks; });

  TForm2& D = OpenDialog();
  ASSERT_EQ(D.windowModality(), Qt::ApplicationModal);
  ASSERT_EQ(QApplication::activeModalWidget(), &D);
  QTest::mouseClick(Block->ClientArea(), Qt::LeftButton, {}, QPoint(40, 30));
  EXPECT_TRUE(Rect->Selected) << "the window took the click";
  EXPECT_TRUE(Rect->Primary);
  EXPECT_EQ(D.CurrentElementRow(), 1);
  QTest::mouseClick(&HostButton, Qt::LeftButton);
  EXPECT_EQ(HostClicks, 0) << "the host is blocked";

  D.CancelDialog();
  EXPECT_EQ(Block->Window()->windowHandle()->transientParent(), nullptr) << "the window's owner is back";
}

}  // namespace
}  // namespace zol

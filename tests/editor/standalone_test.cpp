// The configuration dialog as the stand-alone editor's main dialog: no Cancel, OK ends the
// program after asking about unsaved data, close requests accept, and a configuration edited,
// saved and opened again comes back whole.
#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>

#include "editortestkit.h"
#include "support/mvcomps.h"

namespace zol {
namespace {

// Fixture for the stand-alone editor: each test's block is set up the way the program makes its
// main window, with design mode on and no close box, before any dialog is opened on it.
class StandAloneTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // As the program makes its window.
    Block->DesignMode = true;
    // The close box is turned off before the dialog opens, so the border test can check that
    // switching the border style never brings the close button hint back.
    Block->SetCloseBoxAllowed(false);
  }
  // Every test opens the dialog through here, so the dialog is always in StandAlone mode; the
  // round-trip test resets Dialog before calling it a second time.
  TForm2& OpenEditor() { return OpenDialog(TForm2::TMode::StandAlone); }
};

// Compared word for word against the texts collected in Boxes, so any change to the dialog's
// question must be made here too.
const QString NotSaved = QStringLiteral("Die aktuellen Daten wurden noch nicht gespeichert! Programm dennoch beenden?");

TEST_F(StandAloneTest, CaptionWithoutCancelAndTheWindowWithoutCloseBox) {
  TForm2& D = OpenEditor();
  EXPECT_EQ(D.windowTitle(), "Zolvanta");
  EXPECT_FALSE(Action("CancelAction")->isVisible());
  EXPECT_EQ(Action("OkAction")->toolTip(), "Schließen");
  EXPECT_EQ(D.windowModality(), Qt::NonModal);
  EXPECT_EQ(D.parentWidget(), Block->Window());
  // Each border style is clicked in turn, and after each one the window must still lack the close
  // button hint and still be visible.
  for (const char* Border : {"BorderSingleButton", "BorderNoneButton", "BorderSizeableButton"}) {
    Find<QRadioButton>(Border)->click();
    EXPECT_FALSE(Block->Window()->windowFlags() & Qt::WindowCloseButtonHint) << Border;
    EXPECT_TRUE(Block->IsWindowVisible()) << Border;
  }
  // Called even though the Cancel action is hidden, to show that the dialog stays open in this
  // mode.
  D.CancelDialog();  // there is no Cancel here
  EXPECT_TRUE(D.isVisible());
}

TEST_F(StandAloneTest, OkAsksAboutUnsavedDataAndNoKeepsTheProgramRunning) {
  TForm2& D = OpenEditor();
  // The name is read before accepting, because once the program ends the temporary file must be
  // gone, and the test checks for that.
  const QString Temporary = D.TemporaryFileName();
  Type("TitleEdit", QStringLiteral("Neuer Titel"));

  // The first message box is answered no: OK then returns false and leaves everything as it was:
  // the window and dialog stay visible, the temporary file stays, and no ZOL.conf is written under
  // Config.
  Answers = {IDNO};
  EXPECT_FALSE(D.AcceptDialog());
  EXPECT_EQ(Boxes, QStringList{NotSaved});
  EXPECT_TRUE(Block->IsWindowVisible());
  EXPECT_TRUE(D.isVisible());
  EXPECT_TRUE(QFileInfo::exists(Temporary));
  EXPECT_FALSE(QFileInfo::exists(Config.filePath(QStringLiteral("Harnwick/ZOL.conf"))));

  // With yes the same OK ends the program: the window hides, the temporary file is removed and
  // ZOL.conf is written.
  Answers = {IDYES};
  EXPECT_TRUE(D.AcceptDialog());
  EXPECT_FALSE(Block->IsWindowVisible()) << "the window is closed: the program ends";
  EXPECT_FALSE(D.isVisible());
  EXPECT_FALSE(QFileInfo::exists(Temporary));
  EXPECT_TRUE(QFileInfo::exists(Config.filePath(QStringLiteral("Harnwick/ZOL.conf"))));
}

TEST_F(StandAloneTest, SavedDataEndWithoutAQuestion) {
  TForm2& D = OpenEditor();
  Type("TitleEdit", QStringLiteral("Neu"));
  // Preview runs before saving, so the saved file includes the typed title and the following OK
  // finds nothing unsaved to ask about.
  Action("PreviewAction")->trigger();
  QTemporaryDir Dir;
  ASSERT_TRUE(D.SaveConfigurationFile(Dir.filePath(QStringLiteral("neu.zol"))));
  EXPECT_TRUE(D.AcceptDialog());
  EXPECT_TRUE(Boxes.isEmpty());
  EXPECT_FALSE(Block->IsWindowVisible());
}

TEST_F(StandAloneTest, CloseRequestsOfTheWindowAndTheDialogRunTheAccept) {
  TForm2& D = OpenEditor();
  Type("TitleEdit", QStringLiteral("Neuer Titel"));
  // One no for each of the three close requests below (window close, dialog close, Escape on the
  // dialog); each must ask once and be refused.
  Answers = {IDNO, IDNO, IDNO};
  // close() returns false because the close request is refused while the answer is no.
  EXPECT_FALSE(Block->Window()->close());
  // Pending events are processed after each request so that its question has been asked before
  // Boxes is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(Boxes, QStringList{NotSaved});
  D.close();
  QCoreApplication::processEvents();
  QTest::keyClick(&D, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(Boxes, (QStringList{NotSaved, NotSaved, NotSaved}));
  EXPECT_TRUE(Block->IsWindowVisible());
  EXPECT_TRUE(D.isVisible());

  // A single yes to a window close is enough to end the program.
  Answers = {IDYES};
  Block->Window()->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(Block->IsWindowVisible());
}

// What a user does: start the editor, set inputs, outputs, window size and options, counters and
// constants, save, start again, open the file and find everything as it was left.
TEST_F(StandAloneTest, AConfigurationEditedSavedAndOpenedAgainComesBackWhole) {
  TForm2& D = OpenEditor();
  Arrow("NumInputsEdit", 2);
  Arrow("NumOutputsEdit", 1);
  Type("InputNameEdit", QStringLiteral("Pegel"));
  Type("FactorEdit", QStringLiteral("2"));
  // The input number is raised by one after the name and factor are typed, so MaxValueEdit is
  // typed for a different input; on reopening, the test steps back to the lowest input and then
  // forward again to check each input separately.
  Arrow("InputNumberEdit", 1);
  Type("MaxValueEdit", QStringLiteral("80"));
  Type("OutputNameEdit", QStringLiteral("Pumpe"));
  Type("RefreshEveryEdit", QStringLiteral("3"));
  Find<QCheckBox>("AlwaysOnTopBox")->click();
  Type("TitleEdit", QStringLiteral("Kesselanlage"));
  Arrow("ClientWidthEdit", 10);
  Find<QRadioButton>("BorderSingleButton")->click();
  Type("CounterLimitEdit1", QStringLiteral("100"));
  Type("CounterExprEdit1", QStringLiteral("i1/2"));
  Type("ConstantValueEdit2", QStringLiteral("1.5"));
  Type("ConstantCommentEdit2", QStringLiteral("Sollwert"));
  Find<QCheckBox>("SaveExternalIOBox")->click();
  // The width is read after the arrows have changed it, so the reloaded value is compared with the
  // block's real client width rather than with a fixed number.
  const int Width = Block->ClientSize().width();

  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("kessel.zol"));
  ASSERT_TRUE(D.SaveConfigurationFile(File));
  // Accepting ends the first run; the following lines build a new block and a new dialog, as a
  // second start of the program would.
  ASSERT_TRUE(D.AcceptDialog());

  // The old dialog goes before its block, because its parent is the block's window.
  Dialog.reset();
  Block = std::make_unique<TForm1>();
  Block->ShowWindow();
  TForm2& Again = OpenEditor();
  ASSERT_TRUE(Again.OpenConfigurationFile(File));
  EXPECT_EQ(Find<TIntegerSpinEdit>("NumInputsEdit")->Value(), 2);
  EXPECT_EQ(Find<TIntegerSpinEdit>("NumOutputsEdit")->Value(), 1);
  // Five steps down is more than there are inputs, so this lands on the lowest input number.
  Arrow("InputNumberEdit", -5);
  EXPECT_EQ(Find<QLineEdit>("InputNameEdit")->text(), "Pegel");
  EXPECT_EQ(Find<QLineEdit>("FactorEdit")->text(), "2");
  Arrow("InputNumberEdit", 1);
  EXPECT_EQ(Find<QLineEdit>("MaxValueEdit")->text(), "80");
  EXPECT_EQ(Find<QLineEdit>("OutputNameEdit")->text(), "Pumpe");
  EXPECT_EQ(Find<TIntegerSpinEdit>("RefreshEveryEdit")->Value(), 3);
  EXPECT_TRUE(Find<QCheckBox>("AlwaysOnTopBox")->isChecked());
  EXPECT_EQ(Find<QLineEdit>("TitleEdit")->text(), "Kesselanlage");
  EXPECT_EQ(Find<TIntegerSpinEdit>("ClientWidthEdit")->Value(), Width);
  EXPECT_TRUE(Find<QRadioButton>("BorderSingleButton")->isChecked());
  EXPECT_EQ(Find<QLineEdit>("CounterLimitEdit1")->text(), "100");
  EXPECT_EQ(Find<QLineEdit>("CounterExprEdit1")->text(), "i1/2");
  EXPECT_EQ(Find<QLineEdit>("ConstantValueEdit2")->text(), "1.5");
  EXPECT_EQ(Find<QLineEdit>("ConstantCommentEdit2")->text(), "Sollwert");
  EXPECT_TRUE(Find<QCheckBox>("SaveExternalIOBox")->isChecked());
  // Opening the file changes the block as well as the fields: its title and its client width come
  // back.
  EXPECT_EQ(Block->Window()->windowTitle(), "Kesselanlage");
  EXPECT_EQ(Block->ClientSize().width(), Width);
}

}  // namespace
}  // namespace zol

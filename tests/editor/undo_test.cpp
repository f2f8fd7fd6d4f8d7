// Undo and redo of every kind of change a designer makes, the saved state that follows the undo
// position, aligning and distributing the selection, and snapping a drag to the design grid.
#include <QCheckBox>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <functional>

#include "editor/edithistory.h"
#include "editor/elementform.h"
#include "elementpagetestkit.h"
#include "support/mvcomps.h"

namespace zol {
namespace {

// Fixture for undo: each case rebuilds the block and the dialog so that it starts from the same
// file with an empty undo stack.
class UndoTest : public ElementPageTest {
 protected:
  // A fresh block with five rectangles and the dialog on it.
  void Restart() {
    // The dialog is dropped before the block it sits on; FiveRects and OpenPage then give the same
    // five rectangles and a freshly opened page.
    Dialog.reset();
    Block = std::make_unique<TForm1>();
    Block->ShowWindow();
    FiveRects();
    OpenPage();
  }
  // The dialog history's undo stack; its count is the number of recorded steps.
  QUndoStack* Steps() const { return Dialog->History()->Stack(); }
  // The configuration text as it would be written, compared byte for byte to tell whether a change
  // reached the file.
  QByteArray Written() const { return Dialog->ConfigurationFileText(); }
  // Reads the first two own properties of an element as integers, its x and y here; an expression
  // there reads as 0 through toInt, so such elements are checked through PropText instead.
  QPoint PlaceOf(int Index) const {
    const TGraph& E = *Block->Elements[static_cast<std::size_t>(Index)];
    return {E.PropText(CommonPropCount).toInt(), E.PropText(CommonPropCount + 1).toInt()};
  }
  // Triggers the first entry of the align button's menu whose text matches; a missing entry fails
  // the test instead of doing nothing quietly.
  void TriggerArrange(const QString& Entry) {
    for (QAction* A : Find<QToolButton>("AlignButton")->menu()->actions()) {
      if (A->text() == Entry) return A->trigger();
    }
    ADD_FAILURE() << "no entry " << Entry.toStdString();
  }
  // A band over the whole window: every rectangle selected.
  void SelectAllOnWindow() { DragWindow(2, 2, 250, 100); }
};

// Every kind of change is one step: undone, the written file is the one before, byte for byte;
// redone, the one after.
TEST_F(UndoTest, EveryKindOfChangeIsOneStepThatUndoesToTheFileBefore) {
  struct TCase {
    const char* Name;
    std::function<void()> Make;
  };
  // Each case makes exactly one kind of change from the same fresh start.
  const TCase Cases[] = {
      {"property typed into the grid",
       [this] {
         ClickCell(Elements(), 2, 0);
         TypeValue(7, QStringLiteral("100"));
       }},
      {"colour chosen with its button",
       [this] {
         ClickCell(Elements(), 3, 0);
         Page().ApplyChosenColor(1, QColor(0, 128, 0));
       }},
      {"comment",
       [this] {
         Elements()->setCurrentCell(0, 1);
         Elements()->editItem(Elements()->item(0, 1));
         QLineEdit* Editor = OpenEditor(Elements());
         ASSERT_NE(Editor, nullptr);
         QTest::keyClicks(Editor, QStringLiteral("Kiste"));
         QTest::keyClick(Editor, Qt::Key_Return);
       }},
      {"drag of the five selected elements",
       [this] {
         // The drag from (20, 30) to (45, 50) moves all five selected rectangles by (25, 20).
         SelectAllOnWindow();
         DragWindow(20, 30, 45, 50);
       }},
      {"move button",
       [this] {
         // Clicking first selects a single rectangle for the move button to act on.
         ClickWindow(95, 30);
         Find<QToolButton>("MoveRightButton")->click();
       }},
      {"palette click", [this] { QTest::mouseClick(Dialog->Palette()->Button(4), Qt::LeftButton); }},
      {"palette button dropped on a row", [this] { Drop(PaletteMimeType, 10, 2); }},
      {"row dragged to another row", [this] { Drop(ElementRowMimeType, 5, 2); }},
      {"Auf",
       [this] {
         ClickCell(Elements(), 3, 0);
         Command("UpButton")->click();
       }},
      {"delete of two selected elements",
       [this] {
         ClickWindow(15, 30);
         ClickWindow(135, 30, Qt::ControlModifier);
         Command("DeleteButton")->click();
       }},
      {"Komplett löschen",
       [this] {
         // Deleting everything asks a question first; the yes lets it go ahead.
         Answers = {IDYES};
         Command("DeleteAllButton")->click();
       }},
      {"copy and paste",
       [this] {
         ClickWindow(15, 30);
         Command("CopyButton")->click();
         // Copy followed by paste must still count as a single step, because copying by itself
         // changes nothing.
         Command("PasteButton")->click();
       }},
      {"centres aligned",
       [this] {
         SelectAllOnWindow();
         TriggerArrange(QStringLiteral("Mittig untereinander"));
       }},
      {"window title typed", [this] { Type("TitleEdit", QStringLiteral("Neuer Titel")); }},
      {"client width by its arrows", [this] { Arrow("ClientWidthEdit", 3); }},
      {"option box", [this] { Find<QCheckBox>("AlwaysOnTopBox")->click(); }},
      {"counter expression", [this] { Type("CounterExprEdit2", QStringLiteral("i1*2")); }},
  };
  // Each case starts again from a fresh block, so steps left over from one case never count toward
  // the next.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Restart();
    const QByteArray Before = Written();
    ASSERT_EQ(Steps()->count(), 0);
    Case.Make();
    // Preview brings pending edits into what Written returns before the change and the step count
    // are compared.
    Dialog->Preview();
    const QByteArray After = Written();
    ASSERT_NE(After, Before) << "the change reached the file";
    EXPECT_EQ(Steps()->count(), 1) << "one step";
    EXPECT_FALSE(Dialog->IsSaved());
    ASSERT_TRUE(Dialog->Undo());
    EXPECT_EQ(Written(), Before);
    EXPECT_TRUE(Dialog->IsSaved()) << "back where the dialog opened";
    ASSERT_TRUE(Dialog->Redo());
    EXPECT_EQ(Written(), After);
    // The first Undo must succeed and the second must fail, so the whole expression is false; if
    // the first failed, the second would not run because of the short circuit.
    EXPECT_FALSE(Dialog->Undo() && Dialog->Undo()) << "one step only";
    EXPECT_EQ(Written(), Before);
  }
}

TEST_F(UndoTest, AFiveElementDragIsOneStepAndSnapsToTheGridWhenAsked) {
  Restart();
  SelectAllOnWindow();
  ASSERT_EQ(Steps()->count(), 0) << "selecting changes nothing";
  DragWindow(20, 30, 33, 41);
  ASSERT_EQ(Steps()->count(), 1);
  for (int I = 0; I < 5; ++I) EXPECT_EQ(PlaceOf(I), QPoint(23 + 40 * I, 51)) << I;
  ASSERT_TRUE(Dialog->Undo());
  for (int I = 0; I < 5; ++I) EXPECT_EQ(PlaceOf(I), QPoint(10 + 40 * I, 40)) << I;

  // With snapping the dragged rectangle's corner lands on the 25-pixel grid (10 + 13 -> 25,
  // 40 + 11 -> 50) and the others keep their distance to it.
  Action("SnapAction")->setChecked(true);
  // The undo returned the rectangles to (10 + 40I, 40), so selecting again starts the snapped drag
  // from that place.
  SelectAllOnWindow();
  DragWindow(20, 30, 33, 41);
  for (int I = 0; I < 5; ++I) EXPECT_EQ(PlaceOf(I), QPoint(25 + 40 * I, 50)) << I;
  DragWindow(30, 30, 41, 30);  // 25 + 11 is nearer 25 than 50
  EXPECT_EQ(PlaceOf(0), QPoint(25, 50));
  // A move of 14 takes the corner to 39, which is nearer 50 than 25; the last rectangle keeps its
  // distance of 160 and lands at 210.
  DragWindow(30, 30, 44, 30);
  EXPECT_EQ(PlaceOf(0), QPoint(50, 50));
  EXPECT_EQ(PlaceOf(4), QPoint(210, 50));
}

TEST_F(UndoTest, SavedStateFollowsTheUndoPositionAndOpeningClearsTheSteps) {
  Restart();
  EXPECT_TRUE(Dialog->IsSaved());
  // A Preview of unchanged data must not clear the saved state.
  Dialog->Preview();
  EXPECT_TRUE(Dialog->IsSaved()) << "a preview that changes nothing is no change";
  // 60 is the first step and is saved; 70 is the second. Undoing one step returns to the saved
  // state, undoing two goes before it, and redoing both brings back 70.
  ClickCell(Elements(), 1, 0);
  TypeValue(7, QStringLiteral("60"));
  QTemporaryDir Folder;
  const QString File = Folder.filePath(QStringLiteral("panel.zol"));
  ASSERT_TRUE(Dialog->SaveConfigurationFile(File));
  EXPECT_TRUE(Dialog->IsSaved());
  TypeValue(7, QStringLiteral("70"));
  EXPECT_FALSE(Dialog->IsSaved());
  Dialog->Undo();
  EXPECT_TRUE(Dialog->IsSaved()) << "undone back to the saved state";
  Dialog->Undo();
  EXPECT_FALSE(Dialog->IsSaved());
  Dialog->Redo();
  EXPECT_TRUE(Dialog->IsSaved());
  Dialog->Redo();
  EXPECT_EQ(PlaceOf(0).x(), 70);

  // Unlimited: twenty steps all come back.
  for (int K = 1; K <= 20; ++K) TypeValue(7, QString::number(100 + K));
  for (int K = 0; K < 20; ++K) ASSERT_TRUE(Dialog->Undo());
  EXPECT_EQ(PlaceOf(0).x(), 70);

  // Opening a file empties the stack: nothing to undo, the dialog counts as saved, and the undo
  // action is disabled.
  ASSERT_TRUE(Dialog->OpenConfigurationFile(File));
  EXPECT_EQ(Steps()->count(), 0);
  EXPECT_FALSE(Dialog->Undo());
  EXPECT_TRUE(Dialog->IsSaved());
  EXPECT_FALSE(Action("UndoAction")->isEnabled());
}

// A file written by hand may hold expressions in lower case; the grid keeps them in upper case
// once it reads them back. That is the same value, not a step, and it does not cost the redo.
TEST_F(UndoTest, ValuesTheGridOnlyUpperCasesAreNoStep) {
  // The first element's x is the lower-case expression 10+i1, as a hand-written file may hold it.
  Dialog.reset();
  Block = std::make_unique<TForm1>();
  Block->ShowWindow();
  AddElement(QStringLiteral("RECT\t0\t255\t1\t-1\t0\t0\tklein\t10+i1\t40\t20\t20\t0"));
  AddElement(RectLine(60, 40, 20, 20));
  OpenPage();
  // Selecting the second row and then the first makes the grid read the element back, which
  // upper-cases the expression without adding a step.
  ClickCell(Elements(), 2, 0);
  ClickCell(Elements(), 1, 0);
  EXPECT_EQ(Block->Elements[0]->PropText(CommonPropCount), "10+I1");
  EXPECT_EQ(Steps()->count(), 0);
  EXPECT_TRUE(Dialog->IsSaved());
  // Free text keeps its case: a comment put in capitals is a change.
  ClickCell(Elements(), 2, 0);
  Block->Elements[0]->Comment = QStringLiteral("KLEIN");
  // Comments are free text, so the changed case is a real change and RecordChange stores one step.
  Dialog->RecordChange();
  EXPECT_EQ(Steps()->count(), 1);
  ClickCell(Elements(), 1, 0);
  // A new value makes a second step; after Undo and Redo, the grid's upper-casing must not have
  // pushed a step, because pushing on the QUndoStack would throw the redo away.
  TypeValue(8, QStringLiteral("50"));
  ASSERT_TRUE(Dialog->Undo());
  ASSERT_TRUE(Dialog->Redo()) << "the redo is still there";
  EXPECT_EQ(Block->Elements[0]->PropText(CommonPropCount + 1), "50");
  EXPECT_EQ(Steps()->count(), 2);
}

TEST_F(UndoTest, ShortcutsAndToolBarButtons) {
  Restart();
  EXPECT_EQ(Action("UndoAction")->toolTip(), "Rückgängig");
  EXPECT_EQ(Action("RedoAction")->toolTip(), "Wiederholen");
  EXPECT_FALSE(Action("UndoAction")->isEnabled());
  ClickCell(Elements(), 1, 0);
  TypeValue(7, QStringLiteral("60"));
  EXPECT_TRUE(Action("UndoAction")->isEnabled());
  struct TKey {
    QKeySequence Keys;
    int Expected;
  };
  // Ctrl+Z undoes the 60 back to 10, and both Ctrl+Y and Ctrl+Shift+Z redo it.
  const TKey Keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Z), 10},
                       {QKeySequence(Qt::CTRL | Qt::Key_Y), 60},
                       {QKeySequence(Qt::CTRL | Qt::Key_Z), 10},
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), 60}};
  for (const TKey& Key : Keys) {
    SCOPED_TRACE(Key.Keys.toString().toStdString());
    // The dialog is activated before each key sequence so that the shortcut reaches it.
    Dialog->activateWindow();
    QTest::keySequence(Dialog.get(), Key.Keys);
    EXPECT_EQ(PlaceOf(0).x(), Key.Expected);
    EXPECT_EQ(Cell(Properties(), 7, 1), QString::number(Key.Expected)) << "the grid shows it";
  }
  // On the window too.
  QTest::keySequence(Block->Window(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(PlaceOf(0).x(), 10);
}

// Three rectangles whose bounds are (7, 17)-(33, 43), (47, 87)-(83, 103) and (117, 107)-(133, 143),
// and a fourth whose x is an expression, all selected.
TEST_F(UndoTest, AlignAndDistributePlaceTheSelectionAndSkipExpressionPositions) {
  struct TCase {
    const char* Entry;
    QPoint A, B, C;  // the rectangles' x and y afterwards
  };
  // All selected bounds span 7 to 133 across and 17 to 143 down. Centred under one another, every
  // centre goes to x 70 (A at 60 spans 57 to 83). Spread horizontally, B's 36-pixel width fits
  // between A's right edge at 33 and C's left edge at 117 with 24 pixels on each side, so B's x is
  // 60.
  const TCase Cases[] = {
      {"Links ausrichten", {10, 40}, {10, 100}, {10, 140}},
      {"Rechts ausrichten", {110, 40}, {100, 100}, {120, 140}},
      {"Oben ausrichten", {10, 40}, {50, 30}, {120, 50}},
      {"Unten ausrichten", {10, 140}, {50, 140}, {120, 140}},
      {"Mittig untereinander", {60, 40}, {55, 100}, {65, 140}},
      {"Mittig nebeneinander", {10, 90}, {50, 85}, {120, 95}},
      {"Horizontal gleich verteilen", {10, 40}, {60, 100}, {120, 140}},
      {"Vertikal gleich verteilen", {10, 40}, {50, 80}, {120, 140}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Entry);
    Dialog.reset();
    Block = std::make_unique<TForm1>();
    Block->ShowWindow();
    AddElement(RectLine(10, 40, 20, 20, QStringLiteral("A")));
    AddElement(RectLine(50, 100, 30, 10, QStringLiteral("B")));
    AddElement(RectLine(120, 140, 10, 30, QStringLiteral("C")));
    AddElement(QStringLiteral("RECT\t0\t255\t1\t-1\t0\t0\tD\t200+i1\t40\t20\t20\t0"));
    // All four are selected before the page opens, so the arrange entries act on them without any
    // clicking.
    for (const auto& E : Block->Elements) E->Selected = true;
    OpenPage();
    TriggerArrange(QString::fromUtf8(Case.Entry));
    EXPECT_EQ(PlaceOf(0), Case.A);
    EXPECT_EQ(PlaceOf(1), Case.B);
    EXPECT_EQ(PlaceOf(2), Case.C);
    // The fourth rectangle keeps its expression untouched, and the message counts it as skipped.
    EXPECT_EQ(Block->Elements[3]->PropText(CommonPropCount), "200+i1");
    EXPECT_EQ(Dialog->MessageText(), "1 Element übersprungen (Position ist ein Ausdruck)");
    EXPECT_EQ(Steps()->count(), 1);
  }
}

}  // namespace
}  // namespace zol

// The element list editor on the real dialog: adding from the palette, editing in the property
// grid with its checks, the "..." buttons, reordering, delete, copy and paste between blocks,
// search, and the window's selection in step with the grid; the palette and the I/O window.
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <set>

#include "core/expr/expression.h"
#include "editor/elementform.h"
#include "editor/elementpage.h"
#include "editor/paletteicons.h"
#include "editor/zolioform.h"
#include "editortestkit.h"
#include "elementpagetestkit.h"
#include "platform/bitmap.h"
#include "platform/bmplibrary.h"
#include "platform/colors.h"

namespace zol {
namespace {

// Cell and ClickCell count rows from 1 like the grid's row numbers, while item() and
// setCurrentCell count from 0, so Cell(Properties(), 8, 1) is item(7, 1).
TEST_F(ElementPageTest, GridsShowTheElementsAndTheCurrentElementsProperties) {
  AddElement(RectLine(10, 40, 20, 20, QStringLiteral("Kessel")));
  AddElement(QStringLiteral("SEPARATOR\t255\t16777215\t1\t-1\t0\t0\t===="));
  OpenPage();
  EXPECT_EQ(Elements()->horizontalHeaderItem(0)->text(), "Elementtyp");
  EXPECT_EQ(Elements()->horizontalHeaderItem(1)->text(), "Comment");
  EXPECT_EQ(Properties()->horizontalHeaderItem(0)->text(), "Eigenschaft");
  EXPECT_EQ(Properties()->horizontalHeaderItem(1)->text(), "Wert");
  EXPECT_EQ(Elements()->rowCount() + 1, 50) << "50 rows with the header";
  EXPECT_EQ(Cell(Elements(), 1, 0), "RECT");
  EXPECT_EQ(Cell(Elements(), 1, 1), "Kessel");
  EXPECT_EQ(Cell(Elements(), 2, 0), "SEPARATOR");
  // Row 3 is the empty row that follows the last element.
  EXPECT_EQ(Cell(Elements(), 3, 0), "");
  // The first element is current on opening; its comment is not a property row, so row 7 holds x
  // and row 8 holds y, here 40 from RectLine's Y.
  EXPECT_EQ(Cell(Properties(), 1, 0), "RGBStroke");
  EXPECT_EQ(Cell(Properties(), 2, 1), "255");
  EXPECT_EQ(Cell(Properties(), 8, 0), "y");
  EXPECT_EQ(Cell(Properties(), 8, 1), "40");
  // Only comments of element rows can be typed into.
  EXPECT_TRUE(Elements()->item(0, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(Elements()->item(0, 0)->flags() & Qt::ItemIsEditable);
  // Item row 2 is the empty row, whose comment cannot be typed into either.
  EXPECT_FALSE(Elements()->item(2, 1)->flags() & Qt::ItemIsEditable);

  ClickCell(Elements(), 2, 0);
  EXPECT_EQ(Page().CurrentRow(), 2);
  EXPECT_EQ(Cell(Properties(), 1, 1), "255");
  EXPECT_EQ(Properties()->rowCount(), 6) << "a separator has the common rows only";
  // The grid's current row also sets the element's Primary and Selected flags on the block.
  EXPECT_TRUE(Block->Elements[1]->Primary);
  EXPECT_TRUE(Block->Elements[1]->Selected);
  EXPECT_FALSE(Block->Elements[0]->Selected);
  ClickCell(Elements(), 3, 0);
  EXPECT_EQ(Cell(Properties(), 1, 1), "") << "the empty row shows no properties";
  EXPECT_FALSE(Block->Elements[1]->Selected) << "a click on the empty row clears the selection";
}

TEST_F(ElementPageTest, EditingAValueChangesTheWindowAndABadValueReturnsToItsCell) {
  AddElement(RectLine(10, 40, 20, 20));
  OpenPage();
  // Repaint first so the pixel check reads the drawn window; x = 115 lies outside the rectangle
  // spanning 10 to 30 and inside 100 to 120 once it moves.
  Block->Repaint();
  EXPECT_NE(Pixel(115, 30), 0xFF0000u);
  // TypeValue(7) edits the x row, the first after the common rows, which PropText reads at index
  // CommonPropCount.
  TypeValue(7, QStringLiteral("100"));
  EXPECT_EQ(Block->Elements[0]->PropText(CommonPropCount), "100");
  EXPECT_EQ(Pixel(115, 30), 0xFF0000u) << "the red rectangle moved to x = 100";
  // A changed value marks the configuration unsaved.
  EXPECT_FALSE(Dialog->IsSaved());

  // The comment too.
  Elements()->setCurrentCell(0, 1);
  Elements()->editItem(Elements()->item(0, 1));
  QLineEdit* CommentEditor = OpenEditor(Elements());
  ASSERT_NE(CommentEditor, nullptr);
  QTest::keyClicks(CommentEditor, QStringLiteral("Kessel"));
  QTest::keyClick(CommentEditor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(Block->Elements[0]->Comment, "Kessel");

  // An expression cut short fails to parse; the box names the element row, keyword, property and
  // the rejected text.
  TypeValue(8, QStringLiteral("1+"));
  ASSERT_EQ(Boxes.size(), 1);
  EXPECT_EQ(Boxes[0], QStringLiteral("Element-Zeile 1 (RECT), Eigenschaft y:\n\rAusdruck kann nicht interpretiert "
                                     "werden (1+)"));
  // Delivers the dialog's posted events of type Msg2048 now, which take focus back to the failing
  // cell before the checks.
  QCoreApplication::sendPostedEvents(Dialog.get(), Msg2048);
  EXPECT_EQ(Properties()->currentRow() + 1, 8) << "back to the failing cell";
  EXPECT_TRUE(IsEditingCell(Properties()));
  EXPECT_EQ(Cell(Properties(), 8, 1), "1+") << "the text stays to be mended";
  // While the bad text waits in the cell, the element keeps its last valid y.
  EXPECT_EQ(Block->Elements[0]->PropText(CommonPropCount + 1), "40");
  EXPECT_TRUE(Dialog->HasPendingValidationError());
  // Typing a valid expression ends the pending error without a new box.
  TypeValue(8, QStringLiteral("cw/2"));
  EXPECT_EQ(Boxes.size(), 1);
  EXPECT_EQ(Block->Elements[0]->PropText(CommonPropCount + 1), "CW/2") << "stored upper-case";
  EXPECT_FALSE(Dialog->HasPendingValidationError());
}

TEST_F(ElementPageTest, ARejectedValueKeepsTheRowUntilItIsMended) {
  FiveRects();
  OpenPage();
  Properties()->item(7, 1)->setText(QStringLiteral("abc"));  // pasted in, not yet checked
  QCoreApplication::sendPostedEvents(Dialog.get(), Msg2048);
  // Earlier boxes are dropped so the assertion counts only the one raised by leaving the row.
  Boxes.clear();
  // Clicking row 3 checks the pending value; the box stops the move and both grids stay on element
  // 1.
  ClickCell(Elements(), 3, 0);
  ASSERT_EQ(Boxes.size(), 1);
  EXPECT_TRUE(Boxes[0].startsWith("Element-Zeile 1 (RECT), Eigenschaft y:"));
  QCoreApplication::sendPostedEvents(Dialog.get(), Msg2048);
  EXPECT_EQ(Page().CurrentRow(), 1);
  EXPECT_EQ(Elements()->currentRow() + 1, 1);
  // Commands that change the elements stop too.
  Command("DeleteButton")->click();
  QCoreApplication::sendPostedEvents(Dialog.get(), Msg2048);
  EXPECT_EQ(Block->Elements.size(), 5u);
}

TEST_F(ElementPageTest, ValueCellsOfButtonOnlyRowsAndRowsBeyondTheListCannotBeTyped) {
  TElementList& List = Block->Elements;
  CreateElementByPaletteNumber(List, Block.get(), &Block->Variables, 36, 1);  // TABLE
  CreateElementByPaletteNumber(List, Block.get(), &Block->Variables, 15, 2);  // EDIT
  OpenPage();
  ASSERT_EQ(Cell(Elements(), 1, 0), "TABLE");
  EXPECT_FALSE(Properties()->item(16, 1)->flags() & Qt::ItemIsEditable) << "TABLE row 17: the font button only";
  // The row above it, 16, still takes typing.
  EXPECT_TRUE(Properties()->item(15, 1)->flags() & Qt::ItemIsEditable);
  ClickCell(Elements(), 2, 0);
  ASSERT_EQ(Cell(Elements(), 2, 0), "EDIT");
  EXPECT_TRUE(Properties()->item(10, 1)->flags() & Qt::ItemIsEditable) << "EDIT row 11: typed or chosen";
  Properties()->setCurrentCell(10, 1);
  // On EDIT row 11 the font button shows beside a cell that still takes typing.
  EXPECT_TRUE(Page().ChooserButton(TValueChooser::Font)->isVisible());
  // Row 3 is the empty row, so no property cell there takes typing.
  ClickCell(Elements(), 3, 0);
  for (int R = 0; R < Properties()->rowCount(); ++R)
    EXPECT_FALSE(Properties()->item(R, 1)->flags() & Qt::ItemIsEditable) << "row " << R + 1;
}

TEST_F(ElementPageTest, ChooserButtonsFollowTheTable) {
  struct TCase {
    const char* Keyword;
    int Row;
    TValueChooser Chooser;
  };
  // Each case names a keyword, a property row counted from 1, and the chooser its "..." button
  // opens; None means the row has no button.
  const TCase Cases[] = {
      {"RECT", 1, TValueChooser::Color},     {"RECT", 2, TValueChooser::Color},   {"RECT", 3, TValueChooser::None},
      {"TANK", 15, TValueChooser::Color},    {"HYDCYL", 13, TValueChooser::None}, {"HYDCYL", 14, TValueChooser::Color},
      {"BITMAP", 12, TValueChooser::File},   {"BMPSEQ", 21, TValueChooser::File}, {"BMPSEQ", 22, TValueChooser::None},
      {"AVI", 11, TValueChooser::Media},     {"SOUND", 9, TValueChooser::Media},  {"TABLE", 17, TValueChooser::Font},
      {"SPINEDIT", 16, TValueChooser::Font}, {"LABEL", 11, TValueChooser::None},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(ValueChooserFor(QLatin1String(C.Keyword), C.Row), C.Chooser) << C.Keyword << " " << C.Row;
  // SOUND row 9 can only be set through its media button, while EDIT row 11 also takes typing.
  EXPECT_TRUE(IsChooserOnlyRow(QStringLiteral("SOUND"), 9));
  EXPECT_FALSE(IsChooserOnlyRow(QStringLiteral("EDIT"), 11));
}

TEST_F(ElementPageTest, ColourAndBitmapChoosersFillTheirCells) {
  TElementList& List = Block->Elements;
  CreateElementByPaletteNumber(List, Block.get(), &Block->Variables, 1, 1);  // RECT
  CreateElementByPaletteNumber(List, Block.get(), &Block->Variables, 8, 2);  // BITMAP
  OpenPage();
  // Item row 1 is property row 2, the fill colour of the new RECT.
  Properties()->setCurrentCell(1, 1);
  QToolButton* ColorButton = Page().ChooserButton(TValueChooser::Color);
  ASSERT_TRUE(ColorButton->isVisible());
  // The button sits at the right end of the value cell, within two pixels of its edge.
  EXPECT_GE(ColorButton->geometry().right(), Properties()->visualRect(Properties()->model()->index(1, 1)).right() - 2);
  ColorButton->click();
  auto* Colors = Page().findChild<QColorDialog*>(QStringLiteral("ValueColorDialog"));
  ASSERT_NE(Colors, nullptr);
  EXPECT_EQ(QColorToColorRef(Colors->currentColor()), 16777215u) << "opened with the cell's colour";
  Colors->setCurrentColor(QColor(1, 2, 3));
  Colors->accept();
  // The chosen colour returns to the cell and to the element as its colour reference in decimal.
  EXPECT_EQ(Cell(Properties(), 2, 1), QString::number(RGBToColorRef(1, 2, 3)));
  EXPECT_EQ(Block->Elements[0]->PropText(PropRGBFill), QString::number(RGBToColorRef(1, 2, 3)));

  QTemporaryDir Folder;
  const QString Picture = Folder.filePath(QStringLiteral("pic.bmp"));
  // A 64 x 32 picture whose size the chooser copies into rows 9 and 10.
  TBitmap Bitmap(64, 32);
  ASSERT_TRUE(Bitmap.SaveToFile(Picture));
  ClickCell(Elements(), 2, 0);
  Properties()->setCurrentCell(11, 1);
  QToolButton* FileButton = Page().ChooserButton(TValueChooser::File);
  ASSERT_TRUE(FileButton->isVisible());
  // Only the current row's chooser shows; moving to the file row hides the colour button.
  EXPECT_FALSE(ColorButton->isVisible());
  FileButton->click();
  auto* Files = Page().findChild<QFileDialog*>(QStringLiteral("ValueFileDialog"));
  ASSERT_NE(Files, nullptr);
  EXPECT_TRUE(Files->nameFilters().value(0).startsWith("Windows-Bitmaps (*.bmp)"));
  // Emitting fileSelected fills the cells as a choice does; rejecting afterwards only closes the
  // dialog, and the cells keep the file.
  emit Files->fileSelected(Picture);
  Files->reject();
  // The path shows with native separators; rows 9 and 10 take the picture's width and height.
  EXPECT_EQ(Cell(Properties(), 12, 1), QDir::toNativeSeparators(Picture));
  EXPECT_EQ(Cell(Properties(), 9, 1), "64");
  EXPECT_EQ(Cell(Properties(), 10, 1), "32");
}

TEST_F(ElementPageTest, ValueFieldStepsIntegerValues) {
  AddElement(RectLine(10, 40, 20, 20));
  OpenPage();
  // Item row 6 is property row 7, x = 10, which the spin field takes as its value.
  Properties()->setCurrentCell(6, 1);
  QSpinBox* Value = Page().ValueField();
  EXPECT_TRUE(Value->isEnabled());
  EXPECT_EQ(Value->value(), 10);
  // Five steps up write 15 into the cell and preview it on the element at once.
  Value->stepBy(5);
  EXPECT_EQ(Cell(Properties(), 7, 1), "15");
  EXPECT_EQ(Block->Elements[0]->PropText(CommonPropCount), "15") << "previewed";
  TypeValue(7, QStringLiteral("CW/2"));
  Properties()->setCurrentCell(6, 1);
  EXPECT_FALSE(Value->isEnabled()) << "an expression has no arrows";
}

TEST_F(ElementPageTest, PaletteClickAppendsAndShowsTheNewElement) {
  AddElement(RectLine(10, 40, 20, 20));
  TForm2& D = OpenPage();
  TElementForm* Palette = D.Palette();
  // Opening the page shows the palette beside it.
  ASSERT_TRUE(Palette->isVisible());
  EXPECT_EQ(Palette->windowTitle(), "Grafik- und Bedienelemente");
  // The block's window stays on top of the desktop; the palette and the I/O window, used beside
  // it, too, or a window manager keeps them behind it.
  EXPECT_TRUE(Block->Window()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(Palette->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(D.IOWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
  // The first tab is put in front so the check below shows the click brings the element page
  // forward.
  Find<QTabWidget>("Pages")->setCurrentIndex(0);
  // Palette number 13 makes a switch.
  TPaletteButton* Switch = Palette->Button(13);
  ASSERT_NE(Switch, nullptr);
  EXPECT_EQ(Switch->toolTip(), "Schalter");
  QTest::mouseClick(Switch, Qt::LeftButton);
  EXPECT_EQ(Keywords(), (QStringList{"RECT", "SWITCH"}));
  EXPECT_EQ(Find<QTabWidget>("Pages")->currentWidget(), &Page());
  EXPECT_EQ(Page().CurrentRow(), 2);
  EXPECT_EQ(Cell(Elements(), 2, 0), "SWITCH");
  // Focus lands on the new element's comment column, ready for a name.
  EXPECT_EQ(Elements()->currentColumn(), 1);
  EXPECT_TRUE(Block->Elements[1]->Selected);
  EXPECT_FALSE(Block->Elements[0]->Selected);
  // The new element keeps its own initial values.
  TForm1 Fresh;
  TElementList Reference;
  CreateElementByPaletteNumber(Reference, &Fresh, &Fresh.Variables, 13, 1);
  EXPECT_EQ(Block->Elements[1]->GetLineForm(), Reference[0]->GetLineForm());
}

TEST_F(ElementPageTest, DroppedPaletteButtonsInsertAtTheirRow) {
  FiveRects();
  OpenPage();
  // Palette number 4 dropped on row 2 goes before R2, which moves down to row 3 while the new
  // element becomes current.
  Drop(PaletteMimeType, 4, 2);  // CIRCLE before R2
  EXPECT_EQ(Keywords(), (QStringList{"RECT", "CIRCLE", "RECT", "RECT", "RECT", "RECT"}));
  EXPECT_EQ(Page().CurrentRow(), 2);
  EXPECT_EQ(Cell(Elements(), 3, 1), "R2");
  // With six elements, row 7 is the empty row, so palette number 37 dropped there is appended.
  Drop(PaletteMimeType, 37, 7);  // the empty row: appended
  EXPECT_EQ(Keywords().back(), "SEPARATOR");
  // A new separator's comment is 35 equals signs.
  EXPECT_EQ(Block->Elements.back()->Comment, QString(35, QLatin1Char('=')));
  EXPECT_EQ(Page().CurrentRow(), 7);
  // Rows below the empty one take no drop.
  QMimeData Data;
  Data.setData(QLatin1String(PaletteMimeType), "1");
  EXPECT_FALSE(Page().DropOnElementGrid(Data, 9));
  EXPECT_EQ(Block->Elements.size(), 7u);
}

TEST_F(ElementPageTest, DraggedRowsMoveBeforeTheRowTheyAreDroppedOn) {
  struct TCase {
    int From;
    int To;
    const char* Order;
    int NewRow;
  };
  // Each case drops row From on row To, before which it lands: 5 on 2 gives R1 R5 R2 R3 R4; 2 on 5
  // removes R2 first and lands at row 4 before R5; 1 on the empty row 6 ends last; 2 on 2 or 3 is
  // where it already stands.
  const TCase Cases[] = {
      {5, 2, "R1 R5 R2 R3 R4", 2}, {2, 5, "R1 R3 R4 R2 R5", 4}, {1, 6, "R2 R3 R4 R5 R1", 5},
      {2, 2, "R1 R2 R3 R4 R5", 2}, {2, 3, "R1 R2 R3 R4 R5", 2},
  };
  for (const TCase& C : Cases) {
    // Each case starts again from five fresh rectangles and a reopened page.
    Block->Elements.clear();
    FiveRects();
    OpenPage();
    ClickCell(Elements(), C.From, 0);
    Drop(ElementRowMimeType, C.From, C.To);
    EXPECT_EQ(Comments().join(QLatin1Char(' ')), QLatin1String(C.Order)) << C.From << " -> " << C.To;
    EXPECT_EQ(Page().CurrentRow(), C.NewRow) << C.From << " -> " << C.To;
    EXPECT_EQ(Cell(Elements(), C.NewRow, 1), Block->Elements[static_cast<std::size_t>(C.NewRow - 1)]->Comment);
  }
}

TEST_F(ElementPageTest, ScrollTimerRunsNearTheGridsEdgesWhileDragging) {
  OpenPage();
  const int Height = Elements()->viewport()->height();
  // Positions are in the grid's viewport; within 5 pixels of the top the timer runs every 100 ms
  // and scrolls upward, direction -1.
  Page().DragOverAt(5);
  EXPECT_TRUE(Page().ScrollTimer()->isActive());
  EXPECT_EQ(Page().ScrollTimer()->interval(), 100);
  EXPECT_EQ(Page().ScrollDirection(), -1);
  // The middle of the grid stops the timer.
  Page().DragOverAt(Height / 2);
  EXPECT_FALSE(Page().ScrollTimer()->isActive());
  Page().DragOverAt(Height - 5);
  EXPECT_EQ(Page().ScrollDirection(), 1);
  const int Top = Elements()->verticalScrollBar()->value();
  // 150 ms covers one 100 ms tick but not a second, so the grid scrolls by one step.
  QTest::qWait(150);
  EXPECT_EQ(Elements()->verticalScrollBar()->value(), Top + 1);
  Page().StopScrolling();
  EXPECT_FALSE(Page().ScrollTimer()->isActive());
}

TEST_F(ElementPageTest, UpAndDownMoveTheSelectionAndFollowWithTheCurrentRow) {
  AddElement(RectLine(10, 40, 20, 20, QStringLiteral("A")));
  AddElement(RectLine(50, 40, 20, 20, QStringLiteral("B")));
  AddElement(RectLine(90, 40, 20, 20, QStringLiteral("C")));
  OpenPage();
  ClickCell(Elements(), 2, 0);
  EXPECT_TRUE(Command("UpButton")->isEnabled());
  EXPECT_TRUE(Command("DownButton")->isEnabled());
  // B, current in row 2, moves up over A; the Up button turns off at the top.
  Command("UpButton")->click();
  EXPECT_EQ(Comments(), (QStringList{"B", "A", "C"}));
  EXPECT_EQ(Page().CurrentRow(), 1);
  EXPECT_TRUE(Block->Elements[0]->Selected);
  EXPECT_FALSE(Command("UpButton")->isEnabled());
  // Two selected elements move down together; the last position ends "Ab".
  ClickCell(Elements(), 2, 0, Qt::ControlModifier);
  Command("DownButton")->click();
  EXPECT_EQ(Comments(), (QStringList{"C", "B", "A"}));
  EXPECT_EQ(Page().CurrentRow(), 3);
  // With C, B, A the pair fills the last rows, so Down turns off.
  EXPECT_FALSE(Command("DownButton")->isEnabled());
  EXPECT_TRUE(Block->Elements[1]->Selected && Block->Elements[2]->Selected);
}

TEST_F(ElementPageTest, WindowAndGridSelectTheSameElements) {
  FiveRects();
  OpenPage();
  // ClickWindow takes window coordinates; the hit element becomes the current row and its x, 50,
  // shows in property row 7.
  ClickWindow(55, 30);  // R2
  EXPECT_EQ(Page().CurrentRow(), 2);
  EXPECT_EQ(Elements()->currentRow() + 1, 2);
  EXPECT_EQ(Cell(Properties(), 7, 1), "50");
  // Control adds R4 to R2 on the window, and R4 becomes current.
  ClickWindow(135, 30, Qt::ControlModifier);  // R4 added
  EXPECT_EQ(Page().CurrentRow(), 4);
  EXPECT_TRUE(Block->Elements[1]->Selected && Block->Elements[3]->Selected);
  // Shift in the grid extends to a range.
  ClickCell(Elements(), 5, 0, Qt::ShiftModifier);
  EXPECT_EQ(Comments().size(), 5);
  std::vector<bool> Selected;
  for (const auto& E : Block->Elements) Selected.push_back(E->Selected);
  EXPECT_EQ(Selected, (std::vector<bool>{false, true, true, true, true}));
  // Empty window space: the empty row, nothing selected.
  ClickWindow(200, 150);
  // Row 6 is the empty row after five elements.
  EXPECT_EQ(Page().CurrentRow(), 6);
  for (const auto& E : Block->Elements) EXPECT_FALSE(E->Selected);
  // Selected on the window, deleted in the grid.
  ClickWindow(15, 30);
  ClickWindow(175, 30, Qt::ControlModifier);
  // Delete removes both selected elements, R1 and R5, leaving row 4 empty.
  Command("DeleteButton")->click();
  EXPECT_EQ(Comments(), (QStringList{"R2", "R3", "R4"}));
  EXPECT_EQ(Cell(Elements(), 4, 0), "");
  EXPECT_EQ(Cell(Elements(), 1, 1), "R2");
}

TEST_F(ElementPageTest, DeleteAllAsksFirst) {
  FiveRects();
  OpenPage();
  // The first box is answered No and leaves the elements; the second is answered Yes and clears
  // them.
  Answers = {IDNO};
  Command("DeleteAllButton")->click();
  EXPECT_EQ(Boxes, QStringList{"Sind Sie sicher?"});
  EXPECT_EQ(Block->Elements.size(), 5u);
  Answers = {IDYES};
  Command("DeleteAllButton")->click();
  EXPECT_TRUE(Block->Elements.empty());
  EXPECT_EQ(Cell(Elements(), 1, 0), "");
  // With no elements left, Delete is disabled.
  EXPECT_FALSE(Command("DeleteButton")->isEnabled());
}

TEST_F(ElementPageTest, CopyAndPasteCarryElementsToAnotherBlock) {
  FiveRects();
  OpenPage();
  // With nothing copied yet, Paste reports that there is no data.
  Command("PasteButton")->click();
  EXPECT_EQ(Boxes, QStringList{"Keine Daten zum Einfügen vorhanden!"});
  ClickCell(Elements(), 2, 0);
  ClickCell(Elements(), 4, 0, Qt::ControlModifier);
  // Copy writes the clipboard file: a version line, then the line form of each selected element,
  // each ending in CR LF.
  Command("CopyButton")->click();
  QFile Clip(Dialog->ClipboardFileName());
  ASSERT_TRUE(Clip.open(QIODevice::ReadOnly));
  const QByteArray Text = Clip.readAll();
  Clip.close();
  EXPECT_EQ(Text, "435\r\n" + Block->Elements[1]->GetLineForm().toLatin1() + "\r\n" +
                      Block->Elements[3]->GetLineForm().toLatin1() + "\r\n");
  const QString Second = Block->Elements[1]->GetLineForm();
  // Closes the first dialog; the clipboard file is read by the other block's own dialog.
  Dialog.reset();

  // Another block, with an element of its own.
  auto Other = std::make_unique<TForm1>();
  Other->ShowWindow();
  CreateElementFromLine(RectLine(0, 0, 5, 5, QStringLiteral("own")), Other->Elements, Other.get(), &Other->Variables);
  // The other block's own element starts selected, to show that paste moves the selection to the
  // pasted ones.
  Other->Elements[0]->Selected = true;
  auto OtherDialog = std::make_unique<TForm2>(*Other, TForm2::TMode::PlugIn);
  OtherDialog->show();
  OtherDialog->findChild<QPushButton*>(QStringLiteral("PasteButton"))->click();
  // Three elements: the own one and the two pasted.
  ASSERT_EQ(Other->Elements.size(), 3u);
  // The pasted pair follows the own element in copy order, and the last one's row 3 becomes
  // current.
  EXPECT_EQ(Other->Elements[1]->GetLineForm(), Second);
  EXPECT_EQ(Other->Elements[2]->Comment, "R4");
  EXPECT_FALSE(Other->Elements[0]->Selected);
  EXPECT_TRUE(Other->Elements[1]->Selected && Other->Elements[2]->Selected);
  EXPECT_EQ(OtherDialog->CurrentElementRow(), 3);
  OtherDialog.reset();
}

TEST_F(ElementPageTest, PasteSkipsUnknownKeywordsAndReadsOlderLinesByTheirVersion) {
  OpenPage();
  QFile Clip(Dialog->ClipboardFileName());
  ASSERT_TRUE(Clip.open(QIODevice::WriteOnly));
  // Build 300 lines of a RECT have no fill pattern (added after build 308).
  Clip.write("300\r\nNOSUCHTYPE\t1\t2\r\nRECT\t0\t255\t1\t-1\t0\t0\told\t1\t2\t3\t4\r\n");
  Clip.close();
  Command("PasteButton")->click();
  // The unknown keyword is skipped without a message box, leaving only the RECT.
  ASSERT_EQ(Keywords(), QStringList{"RECT"});
  EXPECT_EQ(Block->Elements[0]->Comment, "old");
  // Index CommonPropCount + 4 is the field after x, y, width and height, absent from the older
  // line.
  EXPECT_EQ(Block->Elements[0]->PropText(CommonPropCount + 4), "0") << "the later field keeps its initial value";
  EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(ElementPageTest, SearchFindsCommentsInAnyCaseFromTheFirstRow) {
  // Nine rectangles; only 7 and 9 carry "Pumpe", the rest "x".
  for (int K = 1; K <= 9; ++K)
    AddElement(RectLine(10, 40, 20, 20, K == 7 || K == 9 ? QStringLiteral("Pumpe %1").arg(K) : QStringLiteral("x")));
  OpenPage();
  // The search starts with row 9 current yet finds row 7: it begins at the first row and ignores
  // case.
  ClickCell(Elements(), 9, 0);
  Find<QLineEdit>("SearchEdit")->setText(QStringLiteral("pumpe"));
  Command("SearchButton")->click();
  EXPECT_EQ(Page().CurrentRow(), 7);
  EXPECT_TRUE(Block->Elements[6]->Selected);
  EXPECT_FALSE(Block->Elements[8]->Selected);
  EXPECT_TRUE(Boxes.isEmpty());
  // A missing word and an empty one both fail with a box and leave the current row.
  for (const QString& Missing : {QStringLiteral("ventil"), QString()}) {
    Boxes.clear();
    EXPECT_FALSE(Page().Search(Missing));
    EXPECT_EQ(Boxes, QStringList{"Zeichenfolge wurde nicht gefunden!"});
    EXPECT_EQ(Page().CurrentRow(), 7);
  }
}

TEST_F(ElementPageTest, APanelBuiltWithTheMouseSavesAndOpensAgain) {
  TForm2& D = OpenPage();
  QTest::mouseClick(D.Palette()->Button(1), Qt::LeftButton);   // RECT
  QTest::mouseClick(D.Palette()->Button(10), Qt::LeftButton);  // LABEL
  // The value typed sets x of the LABEL, current after its click.
  TypeValue(7, QStringLiteral("30"));
  Drop(PaletteMimeType, 42, 1);  // a TANK first
  ASSERT_EQ(Keywords(), (QStringList{"TANK", "RECT", "LABEL"}));
  QTemporaryDir Folder;
  const QString File = Folder.filePath(QStringLiteral("panel.zol"));
  ASSERT_TRUE(D.SaveConfigurationFile(File));
  EXPECT_TRUE(D.IsSaved());
  // Line forms taken after saving, to compare with the ones the file gives back.
  const QStringList Lines = [&] {
    QStringList L;
    for (const auto& E : Block->Elements) L << E->GetLineForm();
    return L;
  }();
  // Yes answers the delete-all question so the block is empty before opening.
  Answers = {IDYES};
  Command("DeleteAllButton")->click();
  ASSERT_TRUE(Block->Elements.empty());
  ASSERT_TRUE(D.OpenConfigurationFile(File));
  QStringList Again;
  // Reopening must rebuild the same three line forms in the same order.
  for (const auto& E : Block->Elements) Again << E->GetLineForm();
  EXPECT_EQ(Again, Lines);
  EXPECT_EQ(Cell(Elements(), 3, 0), "LABEL");
  EXPECT_EQ(Cell(Properties(), 1, 0), "RGBStroke");
}

TEST_F(ElementPageTest, ToolBarFileChoosersOfferZolFiles) {
  OpenPage();
  Action("OpenAction")->trigger();
  auto* Open = Dialog->findChild<QFileDialog*>(QStringLiteral("OpenDialog"));
  ASSERT_NE(Open, nullptr);
  EXPECT_TRUE(Open->nameFilters().value(0).startsWith("ZOL-Konfigurationsdateien (*.zol)"));
  EXPECT_EQ(Open->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(Open->defaultSuffix(), "zol");
  // Both choosers are rejected, so nothing is opened or saved.
  Open->reject();
  Action("SaveAction")->trigger();
  auto* Save = Dialog->findChild<QFileDialog*>(QStringLiteral("SaveDialog"));
  ASSERT_NE(Save, nullptr);
  EXPECT_EQ(Save->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(Save->testOption(QFileDialog::DontConfirmOverwrite)) << "asks before overwriting";
  Save->reject();
}

TEST_F(ElementPageTest, PalettePagesHoldEveryTypeOnceWithItsHintAndPicture) {
  TForm2& D = OpenPage();
  QTabWidget* Pages = D.Palette()->Pages();
  ASSERT_EQ(Pages->count(), 6);
  QStringList Names;
  for (int I = 0; I < 6; ++I) Names << Pages->tabText(I);
  EXPECT_EQ(Names, (QStringList{"Graph", "Display", "Controls", "Process", "Misc", "Animation"}));
  std::set<int> Seen;
  for (const auto& Page : TElementForm::PageNumbers()) {
    for (const int Number : Page) {
      // Insert returns false for a number seen before, so a type placed on two pages fails here.
      EXPECT_TRUE(Seen.insert(Number).second) << Number;
      TPaletteButton* B = D.Palette()->Button(Number);
      ASSERT_NE(B, nullptr) << Number;
      EXPECT_EQ(B->size(), QSize(31, 30));
      EXPECT_FALSE(B->toolTip().isEmpty()) << Number;
      EXPECT_FALSE(B->icon().isNull()) << Number;
    }
  }
  // 82 element types and 21 animations, the latter numbered from 100 on.
  EXPECT_EQ(Seen.size(), 82u + 21u);
  EXPECT_EQ(D.Palette()->Button(105)->toolTip(), "Flamme von unten");
  // The palette's button brings the dialog into view.
  D.Palette()->findChild<QPushButton*>(QStringLiteral("ShowDialogButton"))->click();
  EXPECT_TRUE(D.isVisible());
}

TEST_F(ElementPageTest, PaletteIconsAreDrawnByTheElementsThemselves) {
  std::set<QByteArray> Pictures;
  // Six different types, each rendered at 24 x 24 against the block; more than 20 opaque pixels
  // means it drew something.
  for (const int Number : {1, 4, 13, 42, 43, 100}) {
    const QImage Icon = RenderPaletteIcon(Number, *Block);
    ASSERT_EQ(Icon.size(), QSize(24, 24)) << Number;
    int Opaque = 0;
    for (int Y = 0; Y < 24; ++Y)
      for (int X = 0; X < 24; ++X) Opaque += qAlpha(Icon.pixel(X, Y)) > 0;
    EXPECT_GT(Opaque, 20) << Number;
    // Raw pixel bytes as a set key, so identical images collapse into one entry.
    Pictures.insert(QByteArray(reinterpret_cast<const char*>(Icon.constBits()), Icon.sizeInBytes()));
  }
  EXPECT_EQ(Pictures.size(), 6u) << "each type looks different";
  // A red rectangle's icon is the rectangle: its fill colour in the middle.
  TElementList Probe;
  CreateElementByPaletteNumber(Probe, Block.get(), &Block->Variables, 1, 1);
  const QImage Rect = RenderPaletteIcon(1, *Block);
  EXPECT_EQ(QColorToColorRef(Rect.pixelColor(12, 12)), static_cast<TColorRef>(Probe[0]->EvaluateInt(PropRGBFill)));
  // A button's face has the window's usual grey: it stays, opaque, and is not taken for the window.
  TElementList Buttons;
  // A button from palette number 14 supplies the face colour counted below.
  CreateElementByPaletteNumber(Buttons, Block.get(), &Block->Variables, 14, 1);
  const QColor Face = ColorRefToQColor(static_cast<TColorRef>(Buttons[0]->EvaluateInt(PropRGBFill)));
  const QImage Button = RenderPaletteIcon(14, *Block);
  int FacePixels = 0;
  for (int Y = 0; Y < 24; ++Y)
    for (int X = 0; X < 24; ++X) FacePixels += Button.pixelColor(X, Y) == Face;
  EXPECT_GT(FacePixels, 40);
  EXPECT_TRUE(RenderPaletteIcon(99, *Block).isNull());
}

TEST_F(ElementPageTest, IOWindowSetsInputsAndShowsOutputs) {
  TForm2& D = OpenPage();
  TZOLIOForm* IO = D.IOWindow();
  D.SetIOWindowVisible(true);
  EXPECT_EQ(IO->windowTitle(), "Ein-/Ausgänge");
  QTableWidget* Grid = IO->Grid();
  // Row 1 is input 1 and row 51 external 1, labelled E1.
  EXPECT_EQ(Grid->rowCount(), 250);
  EXPECT_EQ(Grid->item(0, 0)->text(), "1");
  EXPECT_EQ(Grid->item(50, 0)->text(), "E1");
  EXPECT_FALSE(Grid->item(0, 2)->flags() & Qt::ItemIsSelectable) << "only the input column";
  // Typing into the input column applies at once.
  Grid->setCurrentCell(0, 1);
  // editItem opens the input cell's editor; the visible line edit in the viewport is that editor.
  Grid->editItem(Grid->item(0, 1));
  QLineEdit* Editor = nullptr;
  for (QLineEdit* E : Grid->viewport()->findChildren<QLineEdit*>()) {
    if (E->isVisible()) Editor = E;
  }
  ASSERT_NE(Editor, nullptr);
  Editor->selectAll();
  QTest::keyClicks(Editor, QStringLiteral("2.5"));
  // The value applies while typing, before Return is pressed.
  EXPECT_EQ(Block->Variables[VariableTable::Input1], 2.5L);
  QTest::keyClick(Editor, Qt::Key_Return);
  // The outputs show after every preview.
  Block->Variables[VariableTable::Output1] = 7;
  D.Preview();
  EXPECT_EQ(Grid->item(0, 2)->text(), "7");
  // Row 51 is e1, shown as output too.
  Grid->item(50, 1)->setText(QStringLiteral("4.25"));
  EXPECT_EQ(Block->Variables[VariableTable::External1], 4.25L);
  EXPECT_EQ(Grid->item(50, 2)->text(), "4.25");
  // Unparsable text leaves the entry.
  Grid->item(0, 1)->setText(QStringLiteral("abc"));
  EXPECT_EQ(Block->Variables[VariableTable::Input1], 2.5L);
  // Step buttons on the current cell.
  Grid->item(2, 1)->setText(QStringLiteral("1"));
  Grid->setCurrentCell(2, 1);
  IO->StepButton(QStringLiteral("+10"))->click();
  EXPECT_EQ(Grid->item(2, 1)->text(), "11");
  EXPECT_EQ(Block->Variables[VariableTable::Input1 + 2], 11.0L);
  IO->StepButton(QStringLiteral("-0.01"))->click();
  EXPECT_EQ(Block->Variables[VariableTable::Input1 + 2], 10.99L);
  Grid->setCurrentCell(0, 1);
  IO->StepButton(QStringLiteral("+1"))->click();
  EXPECT_EQ(Grid->item(0, 1)->text(), "abc") << "no number: nothing";
}

TEST_F(ElementPageTest, IOWindowWidensForTheNamesAndKeepsItsWidth) {
  // A name for input 2, shown in the name column of row 2.
  Block->InNames[2] = QStringLiteral("Druck");
  TForm2& D = OpenPage();
  TZOLIOForm* IO = D.IOWindow();
  D.SetIOWindowVisible(true);
  EXPECT_EQ(IO->Grid()->item(1, 3)->text(), "Druck");
  const int Narrow = IO->width();
  EXPECT_EQ(Narrow, 208);
  IO->resize(400, IO->height() + 50);
  EXPECT_EQ(IO->width(), 208) << "the user cannot change the width";
  // The switch button widens the window to 528, and its next click narrows it back to 208.
  IO->SwitchButton()->click();
  EXPECT_EQ(IO->SwitchButton()->text(), "<<");
  EXPECT_EQ(IO->width(), 528);
  IO->SwitchButton()->click();
  EXPECT_EQ(IO->SwitchButton()->text(), ">>");
  EXPECT_EQ(IO->width(), 208);
}

TEST_F(ElementPageTest, LongCellTextsShowAHintOnce) {
  // An 80-character comment too long for its cell brings up the hint.
  AddElement(RectLine(10, 40, 20, 20, QString(80, QLatin1Char('w'))));
  OpenPage();
  QWidget* Viewport = Elements()->viewport();
  const QRect Comment = Elements()->visualRect(Elements()->model()->index(0, 1));
  QTest::mouseMove(Viewport, Comment.center());
  ASSERT_NE(Page().HintWindow(), nullptr);
  EXPECT_EQ(qobject_cast<QLabel*>(Page().HintWindow())->text(), QString(80, QLatin1Char('w')));
  // The hint sits 20 pixels above the cell's top-left corner, in screen coordinates.
  EXPECT_EQ(Page().HintWindow()->geometry().topLeft(),
            Viewport->mapToGlobal(QPoint(Comment.left(), Comment.top() - 20)));
  // Once hidden, the hint stays away while the mouse moves within the same cell.
  Page().HintWindow()->hide();
  QTest::mouseMove(Viewport, Comment.center() + QPoint(2, 0));
  EXPECT_EQ(Page().HintWindow(), nullptr) << "shown once";
  const QRect Keyword = Elements()->visualRect(Elements()->model()->index(0, 0));
  QTest::mouseMove(Viewport, Keyword.center());  // fits: the next hint may show
  QTest::mouseMove(Viewport, Comment.center());
  // After passing over a cell that fits, the long comment shows its hint again.
  EXPECT_NE(Page().HintWindow(), nullptr);
}

// Every type of the palette is drawn by its own element on a design-mode window: none falls back
// to its keyword frame except the one that has no picture at all, and the ready-made animations
// each show their own first picture from the standard library.
TEST_F(ElementPageTest, EveryPaletteTypeDrawsItsOwnPicture) {
  // The folder is set only while WithLibrary is built and then set back to an empty path; the
  // block keeps the library it loaded.
  SetBitmapLibraryFolder(QFileInfo(QStringLiteral(ZOL_STANDARD_BITMAP_LIBRARY)).path());
  TForm1 WithLibrary;
  SetBitmapLibraryFolder(QString());
  // SEPARATOR only divides the element list; it has no drawing in either mode.
  const std::set<int> DrawsNothing = {37};
  std::map<QByteArray, int> Animations;
  // The picture types show sample pictures of their own, each a different one, not one shared
  // placeholder (only AVI, without a clip to decode, keeps it).
  const std::set<QString> PictureTypes = {"BITMAP", "WMF", "STATEBMP", "BMPSEQ", "DYNBMP", "BMPBUTTON", "AVI"};
  std::map<QByteArray, QString> Pictures;
  for (const auto& Page : TElementForm::PageNumbers()) {
    for (const int Number : Page) {
      TElementList Probe;
      const QString Keyword =
          CreateElementByPaletteNumber(Probe, &WithLibrary, &WithLibrary.Variables, Number, 1)->Keyword();
      // Rendered against WithLibrary so the animations can find their library pictures.
      const QImage Icon = RenderPaletteIcon(Number, WithLibrary);
      ASSERT_EQ(Icon.size(), QSize(24, 24)) << Number;
      // An icon equal to the keyword frame means the type drew nothing of its own; only number 37
      // may.
      const bool Fallback = Icon == PaletteKeywordIcon(Keyword);
      EXPECT_EQ(Fallback, DrawsNothing.count(Number) == 1) << Number << " " << Keyword.toStdString();
      // Picture types below 100 must each give different bytes; a repeat names the keyword it
      // matched.
      if (Number < 100 && PictureTypes.count(Keyword) == 1) {
        const QByteArray Bits(reinterpret_cast<const char*>(Icon.constBits()), Icon.sizeInBytes());
        const auto [It, Fresh] = Pictures.emplace(Bits, Keyword);
        EXPECT_TRUE(Fresh) << Keyword.toStdString() << " looks like " << It->second.toStdString();
      }
      // Numbers from 100 on are the animations; each must differ from all the others.
      if (Number >= 100) {
        const QByteArray Bits(reinterpret_cast<const char*>(Icon.constBits()), Icon.sizeInBytes());
        const auto [It, Fresh] = Animations.emplace(Bits, Number);
        EXPECT_TRUE(Fresh) << Number << " looks like " << It->second;
      }
    }
  }
  EXPECT_EQ(Animations.size(), 21u);
  // Seven distinct pictures, one for each picture type.
  EXPECT_EQ(Pictures.size(), PictureTypes.size());
}

}  // namespace
}  // namespace zol

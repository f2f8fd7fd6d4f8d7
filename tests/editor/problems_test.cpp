// The problems of a panel: the diagnosis of one text, the check of a whole panel with one fault
// of each kind, the grid rows it names, the element lines of a file, and the view in the dialog
// (refreshed by the preview, a double click going to the cell).
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "../elements/fakes.h"
#include "core/expr/diagnosis.h"
#include "core/expr/expression.h"
#include "editor/configfile.h"
#include "editor/elementpage.h"
#include "editor/problems.h"
#include "editor/problemsview.h"
#include "editortestkit.h"
#include "elements/registry.h"

namespace zol {
namespace {

QByteArray ProblemsPanel() {
  QFile File(QStringLiteral(ZOL_FIXTURE_DIR "/zol/problems.zol"));
  EXPECT_TRUE(File.open(QIODevice::ReadOnly));
  return File.readAll();
}

TEST(ExpressionDiagnosisTest, TellsTheStepAndTheReasonOfEveryFailure) {
  VariableTable V;
  V[VariableTable::Input1] = 0;      // i1
  V[VariableTable::Input1 + 1] = 2;  // i2
  V[VariableTable::Constant1] = -1;  // c1
  const struct {
    const char* Text;
    TExprStage Stage;
    int Error;
    const char* Detail;
    long double Value;
  } Cases[] = {
      {"3,5", TExprStage::Fine, ExprOk, "", 3.5L},
      {"i2 * 3 + 1", TExprStage::Fine, ExprOk, "", 7.0L},
      {"sin(pi/2)", TExprStage::Fine, ExprOk, "", 1.0L},
      {"2*-3", TExprStage::Compile, ExprSyntax, "", 0},
      {"", TExprStage::Compile, ExprSyntax, "", 0},
      {"X1+10", TExprStage::Compile, ExprUnknownName, "X1", 0},
      {"i2 + level", TExprStage::Compile, ExprUnknownName, "LEVEL", 0},
      {"SIN(1)+1E5*I60", TExprStage::Compile, ExprUnknownName, "I60", 0},
      {"i1 ä 2", TExprStage::Compile, ExprInvalidCharacter, "ä", 0},
      {"1;2", TExprStage::Compile, ExprInvalidCharacter, ";", 0},
      {"(1+2", TExprStage::Compile, ExprParentheses, "", 0},
      {"1..2+i1", TExprStage::Compile, ExprInvalidNumber, "", 0},
      {"100/I1", TExprStage::Evaluate, ExprDivisionByZero, "", 0},
      {"LN(0)", TExprStage::Evaluate, ExprInvalidArgument, "", 0},
      {"SQRT(C1)", TExprStage::Evaluate, ExprInvalidArgument, "", 0},
      {"EXP(1401+I1)", TExprStage::Evaluate, ExprOverflow, "", 0},
  };
  for (const auto& Case : Cases) {
    const TExprDiagnosis D = DiagnoseExpression(QString::fromUtf8(Case.Text), V);
    EXPECT_EQ(D.Stage, Case.Stage) << Case.Text;
    EXPECT_EQ(D.Error, Case.Error) << Case.Text;
    EXPECT_EQ(D.Detail, QString::fromUtf8(Case.Detail)) << Case.Text;
    EXPECT_EQ(D.Value, Case.Value) << Case.Text;
    // The diagnosis agrees with what a property of that text is worth.
    EXPECT_EQ(D.Value, EvaluateProperty(QString::fromUtf8(Case.Text), V)) << Case.Text;
  }
}

TEST(ExpressionDiagnosisTest, LeavesTheRandomSequenceAsItWas) {
  VariableTable V;
  TCompiledExpression Random;
  ASSERT_TRUE(Compile(QStringLiteral("RANDOM(1000000)"), Random));
  long double First = 0;
  long double Second = 0;
  ASSERT_TRUE(Evaluate(Random, V, false, First));
  // Diagnosing RANDOM between two draws does not consume a number of the sequence: the draw
  // after it is the one a second, fresh evaluation gives.
  const long double Seen = DiagnoseExpression(QStringLiteral("RANDOM(1000000)"), V).Value;
  ASSERT_TRUE(Evaluate(Random, V, false, Second));
  EXPECT_EQ(Seen, Second);
}

// The rows and labels the check names are those the property grid shows, for every type.
TEST(PanelCheckTest, NamesTheGridRowsAndLabelsTheElementsShow) {
  TForm1 Block;
  for (const TElementTypeEntry& Type : ElementTypes()) {
    const std::unique_ptr<TGraph> Element = Type.Create(&Block, &Block.Variables);
    TMemoryGrid Elements;
    TMemoryGrid Properties;
    Element->PrepareGrids(Elements, Properties, 1, false);
    Element->ShowInGrids(Elements, Properties, 1);
    int Shown = 0;
    for (int Index = 0; Index < Element->PropertyCount(); ++Index) {
      const int Row = PropertyGridRow(*Element, Index);
      if (Row <= 0) continue;
      ++Shown;
      EXPECT_EQ(Properties.Cell(0, Row), PropertyLabel(*Element, Index)) << Type.Keyword << " property " << Index;
    }
    int Rows = 0;
    for (int Row = 1; Row < Properties.RowCount(); ++Row) Rows += Properties.Cell(0, Row).isEmpty() ? 0 : 1;
    EXPECT_EQ(Shown, Rows) << Type.Keyword;
  }
}

TEST(PanelCheckTest, FindsOneFaultOfEachKindWithItsElementAndProperty) {
  TForm1 Block;
  ASSERT_TRUE(ReadConfigurationInto(Block, ProblemsPanel()));
  ASSERT_EQ(Block.ElementCount(), 6);  // the line of the unknown keyword is skipped
  const std::vector<TPanelProblem> Found = CheckPanel(Block.Elements, Block.Variables);
  const struct {
    int ElementRow;
    const char* Keyword;
    const char* Comment;
    int PropertyRow;
    const char* Property;
    const char* Text;
    TProblemKind Kind;
    const char* Reason;
  } Expected[] = {
      {2, "RECT", "Syntax", 7, "x", "2*-3", TProblemKind::DoesNotCompile, "Syntaxfehler"},
      {3, "RECT", "Unbekannt", 7, "x", "X1+10", TProblemKind::DoesNotCompile, "Unbekannter Name \"X1\""},
      {3, "RECT", "Unbekannt", 8, "y", "LEVEL", TProblemKind::DoesNotCompile, "Unbekannter Name \"LEVEL\""},
      {4, "RECT", "Division", 2, "RGBFill", "100/I1", TProblemKind::FailsToEvaluate, "Division durch Null"},
      {5, "CIRCLE", "Log", 9, "r", "LN(0)+10", TProblemKind::FailsToEvaluate,
       "Ungültiges Argument (Funktion oder Potenz)"},
      {6, "RECT", "Bedingung", 4, "CIn", "I1", TProblemKind::NotASignalNumber,
       "Keine Signalnummer: die Bedingung wird ignoriert"},
  };
  ASSERT_EQ(Found.size(), std::size(Expected));
  for (std::size_t K = 0; K < Found.size(); ++K) {
    const TPanelProblem& P = Found[K];
    const auto& E = Expected[K];
    EXPECT_EQ(P.ElementRow, E.ElementRow) << K;
    EXPECT_EQ(P.Keyword, E.Keyword) << K;
    EXPECT_EQ(P.Comment, E.Comment) << K;
    EXPECT_EQ(P.PropertyRow, E.PropertyRow) << K;
    EXPECT_EQ(P.Property, E.Property) << K;
    EXPECT_EQ(P.Text, E.Text) << K;
    EXPECT_EQ(P.Kind, E.Kind) << K;
    EXPECT_EQ(ProblemReason(P), QString::fromUtf8(E.Reason)) << K;
  }
}

TEST(PanelCheckTest, EvaluatesWithTheSignalValuesOfTheMoment) {
  TForm1 Block;
  ASSERT_TRUE(ReadConfigurationInto(Block, ProblemsPanel()));
  const auto Rows = [&] {
    std::vector<int> R;
    for (const TPanelProblem& P : CheckPanel(Block.Elements, Block.Variables)) R.push_back(P.ElementRow);
    return R;
  };
  EXPECT_EQ(Rows(), (std::vector<int>{2, 3, 3, 4, 5, 6}));
  Block.Variables[VariableTable::Input1] = 4;  // 100/I1 can be divided now
  EXPECT_EQ(Rows(), (std::vector<int>{2, 3, 3, 5, 6}));
}

TEST(PanelCheckTest, ElementLinesPassOverTheLinesTheReaderSkips) {
  EXPECT_EQ(ElementLineNumbers(ProblemsPanel()), (std::vector<int>{4, 5, 7, 8, 9, 10}));
  // LF line ends, and a count larger than the lines that follow.
  EXPECT_EQ(ElementLineNumbers("435\nCap\n3\nRECT\t0\nBAD\t1\n"), (std::vector<int>{4}));
  EXPECT_TRUE(ElementLineNumbers("not a configuration\n").empty());
}

// ---- The view in the dialog ----

class ProblemsViewTest : public EditorTest {
 protected:
  TForm2& OpenWithProblems() {
    EXPECT_TRUE(ReadConfigurationInto(*Block, ProblemsPanel()));
    TForm2& D = OpenDialog();
    Action("ProblemsAction")->trigger();
    return D;
  }
  TProblemsView& View() const { return *Dialog->ProblemsView(); }
  QStringList Column(int Col) const {
    QStringList Texts;
    for (int R = 0; R < View().Table()->rowCount(); ++R) Texts << View().Table()->item(R, Col)->text();
    return Texts;
  }
  // Types Text into the value cell of property row PropRow and presses Enter, as the user does.
  void TypeValue(int PropRow, const QString& Text) const {
    QTableWidget* Grid = Dialog->ElementPage()->PropertyGrid();
    Grid->setCurrentCell(PropRow - 1, 1);
    if (!IsEditingCell(Grid)) Grid->editItem(Grid->item(PropRow - 1, 1));
    QLineEdit* Editor = nullptr;
    for (QLineEdit* E : Grid->viewport()->findChildren<QLineEdit*>()) {
      if (E->isVisible()) Editor = E;
    }
    ASSERT_NE(Editor, nullptr) << "no editor for row " << PropRow;
    Editor->selectAll();
    QTest::keyClicks(Editor, Text);
    QTest::keyClick(Editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  void DoubleClick(int Row) const {
    QTableWidget* List = View().Table();
    List->scrollToItem(List->item(Row, 0));
    const QRect Cell = List->visualRect(List->model()->index(Row, 3));
    ASSERT_FALSE(Cell.isEmpty()) << Row;
    // Through the window, as the user's double click arrives.
    QWidget* Viewport = List->viewport();
    QTest::mouseDClick(Viewport->window()->windowHandle(), Qt::LeftButton, {},
                       Viewport->mapTo(Viewport->window(), Cell.center()));
  }
};

TEST_F(ProblemsViewTest, ListsTheProblemsWithRowKeywordCommentPropertyValueAndReason) {
  OpenWithProblems();
  ASSERT_TRUE(View().isVisible());
  EXPECT_TRUE(Action("ProblemsAction")->isChecked());
  EXPECT_EQ(Action("ProblemsAction")->toolTip(), "Probleme");
  EXPECT_EQ(View().windowTitle(), "Probleme");
  QStringList Headers;
  for (int C = 0; C < View().Table()->columnCount(); ++C) Headers << View().Table()->horizontalHeaderItem(C)->text();
  EXPECT_EQ(Headers, (QStringList{"Zeile", "Elementtyp", "Comment", "Eigenschaft", "Wert", "Problem"}));
  EXPECT_EQ(Column(0), (QStringList{"2", "3", "3", "4", "5", "6"}));
  EXPECT_EQ(Column(1), (QStringList{"RECT", "RECT", "RECT", "RECT", "CIRCLE", "RECT"}));
  EXPECT_EQ(Column(2), (QStringList{"Syntax", "Unbekannt", "Unbekannt", "Division", "Log", "Bedingung"}));
  EXPECT_EQ(Column(3), (QStringList{"x", "x", "y", "RGBFill", "r", "CIn"}));
  EXPECT_EQ(Column(4), (QStringList{"2*-3", "X1+10", "LEVEL", "100/I1", "LN(0)+10", "I1"}));
  EXPECT_EQ(Column(5)[1], "Unbekannter Name \"X1\"");
  EXPECT_TRUE(View().findChild<QLabel*>(QStringLiteral("ProblemsSummary"))->text().startsWith("6 Probleme "));
  // The button hides the view again, and the view goes and comes with the dialog.
  Action("ProblemsAction")->trigger();
  EXPECT_FALSE(View().isVisible());
  Action("ProblemsAction")->trigger();
  Dialog->hide();
  EXPECT_FALSE(View().isVisible());
  Dialog->show();
  EXPECT_TRUE(View().isVisible());
}

TEST_F(ProblemsViewTest, DoubleClickGoesToTheCellOfTheProblem) {
  TForm2& D = OpenWithProblems();
  TElementListPage* Page = D.ElementPage();
  D.findChild<QTabWidget*>(QStringLiteral("Pages"))->setCurrentIndex(0);
  const struct {
    int ListRow;
    int ElementRow;
    int PropertyRow;
    const char* Text;
  } Cases[] = {{3, 4, 2, "100/I1"}, {4, 5, 9, "LN(0)+10"}, {2, 3, 8, "LEVEL"}};
  for (const auto& Case : Cases) {
    DoubleClick(Case.ListRow);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Page->isVisible()) << "the element tab is in front";
    EXPECT_EQ(Page->CurrentRow(), Case.ElementRow) << Case.ListRow;
    EXPECT_EQ(Page->ElementGrid()->currentRow(), Case.ElementRow - 1) << Case.ListRow;
    EXPECT_EQ(Page->PropertyGrid()->currentRow(), Case.PropertyRow - 1) << Case.ListRow;
    EXPECT_EQ(Page->PropertyGrid()->currentColumn(), 1) << Case.ListRow;
    EXPECT_EQ(Page->PropertyGrid()->item(Case.PropertyRow - 1, 1)->text(), Case.Text) << Case.ListRow;
    EXPECT_TRUE(IsEditingCell(Page->PropertyGrid())) << "ready to be mended";
    for (int K = 1; K <= Block->ElementCount(); ++K) {
      EXPECT_EQ(Block->Elements[static_cast<std::size_t>(K - 1)]->Selected, K == Case.ElementRow) << Case.ListRow;
    }
  }
  EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('\n')).toStdString();
  // An element whose text does not compile cannot be left before it is mended, whichever way
  // the user leaves it: the dialog's own check says so and shows the cell.
  DoubleClick(3);
  QCoreApplication::processEvents();
  ASSERT_EQ(Boxes.size(), 1);
  EXPECT_TRUE(Boxes.front().contains(QStringLiteral("(X1+10)"))) << Boxes.front().toStdString();
  EXPECT_EQ(Page->CurrentRow(), 3);
  EXPECT_EQ(Page->PropertyGrid()->currentRow(), 6);
}

TEST_F(ProblemsViewTest, RefreshesAfterEveryPreview) {
  TForm2& D = OpenWithProblems();
  ASSERT_EQ(View().Table()->rowCount(), 6);
  // Mend the syntax error in its cell; the preview that takes the value over refreshes the list.
  ASSERT_TRUE(View().GoToProblem(0));
  TypeValue(7, QStringLiteral("2*(-3)"));
  EXPECT_EQ(Block->Elements[1]->PropText(6), "2*(-3)");
  EXPECT_EQ(View().Table()->rowCount(), 5);
  EXPECT_EQ(View().Table()->item(0, 2)->text(), "Unbekannt");
  // A signal value typed into the I/O window counts at the next preview.
  Block->Variables[VariableTable::Input1] = 4;
  D.Preview();
  EXPECT_EQ(View().Table()->rowCount(), 4);
  EXPECT_FALSE(Column(3).contains("RGBFill"));
  // A new fault appears as soon as it is previewed: the current element is still row 2.
  ASSERT_EQ(D.ElementPage()->CurrentRow(), 2);
  TypeValue(8, QStringLiteral("LN(I1-4)"));
  ASSERT_EQ(View().Table()->rowCount(), 5);
  EXPECT_EQ(View().Table()->item(0, 0)->text(), "2");
  EXPECT_EQ(View().Table()->item(0, 3)->text(), "y");
  EXPECT_EQ(View().Table()->item(0, 5)->text(), "Ungültiges Argument (Funktion oder Potenz)");
  EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace zol

// The demo panel built as a user builds it: from an empty editor, each element taken from the
// palette (clicked, some dropped on the element grid), each property typed into its cell (the
// rows that only a "..." button sets through their choosers), the window settings in the other
// tabs, the rows dragged into order and the file saved with the tool bar. The saved file must be
// the shipped one and paint like it.
#include <QAbstractSlider>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "editor/configfile.h"
#include "editor/edithistory.h"
#include "editor/elementform.h"
#include "editor/paletteicons.h"
#include "elementpagetestkit.h"
#include "elements/inputs.h"
#include "platform/colors.h"
#include "support/mvcomps.h"

namespace zol {
namespace {

class DemoBuildTest : public ElementPageTest {
 protected:
  // Types Text as keys; a character beyond ASCII comes as the text of its key, as a keyboard
  // layout that has it sends it.
  static void TypeKeys(QWidget* Widget, const QString& Text) {
    for (const QChar C : Text) {
      if (C.unicode() >= 32 && C.unicode() < 127) {
        QTest::keyClick(Widget, C.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Press, Widget, Qt::Key_unknown, QString(C), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, Widget, Qt::Key_unknown, QString(C), Qt::NoModifier);
      }
    }
  }
  // Replaces the text of a field by typing.
  static void Retype(QLineEdit* Edit, const QString& Text) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Backspace);
    TypeKeys(Edit, Text);
  }
  // Moves to a cell as the arrow keys do, opens its editor, types Text, Enter.
  static void TypeCell(QTableWidget* Grid, int GridRow, int Col, const QString& Text) {
    Grid->setFocus();
    Grid->setCurrentCell(GridRow - 1, Col);
    Grid->scrollToItem(Grid->item(GridRow - 1, Col));
    if (!IsEditingCell(Grid)) QTest::keyClick(Grid, Qt::Key_F2);
    QLineEdit* Editor = OpenEditor(Grid);
    ASSERT_NE(Editor, nullptr) << "no editor in row " << GridRow;
    Editor->selectAll();
    QTest::keyClick(Editor, Qt::Key_Backspace);
    TypeKeys(Editor, Text);
    QTest::keyClick(Editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // Clicks a spin field's arrows until it shows Value.
  void ArrowTo(const char* Name, int Value) {
    auto* Edit = Find<TIntegerSpinEdit>(Name);
    while (Edit->Value() != Value) Edit->stepBy(Edit->Value() < Value ? 1 : -1);
  }
  // The palette button for an element like Wanted: among the types and animations of its
  // keyword, the one whose new element needs the fewest values typed.
  static int PaletteNumberFor(TGraph& Wanted) {
    const TElementTexts Target = ElementTextsOf(Wanted);
    int Best = -1;
    int BestCount = 0;
    for (const auto Types : {ElementTypes(), AnimationTypes()}) {
      for (const TElementTypeEntry& Entry : Types) {
        if (Wanted.Keyword() != QLatin1String(Entry.Keyword)) continue;
        TForm1 Scratch;
        TElementList List;
        TGraph* Fresh = CreateElementByPaletteNumber(List, &Scratch, &Scratch.Variables, Entry.PaletteNumber, 1);
        const TElementTexts Texts = ElementTextsOf(*Fresh);
        int Count = 0;
        for (qsizetype R = 0; R < Target.Values.size(); ++R) Count += Texts.Values.value(R) != Target.Values[R];
        if (Best < 0 || Count < BestCount) {
          Best = Entry.PaletteNumber;
          BestCount = Count;
        }
      }
    }
    return Best;
  }
  // A click on the palette button, its page in front first.
  void ClickPalette(int Number) {
    TElementForm* Palette = Dialog->Palette();
    TPaletteButton* Button = Palette->Button(Number);
    ASSERT_NE(Button, nullptr) << Number;
    for (int P = 0; P < Palette->Pages()->count(); ++P) {
      if (Palette->Pages()->widget(P)->isAncestorOf(Button)) Palette->Pages()->setCurrentIndex(P);
    }
    QTest::mouseClick(Button, Qt::LeftButton);
  }
  // The values of the current element: typed into their cells, or chosen with their buttons
  // where the row takes no typing.
  void EnterValues(const TElementTexts& Target) {
    TGraph* Element = Page().CurrentElement();
    ASSERT_NE(Element, nullptr);
    const QString Keyword = Element->Keyword();
    if (ElementTextsOf(*Element).Values.value(0) != Target.Values[0])
      TypeCell(Elements(), Page().CurrentRow(), 1, Target.Values[0]);
    for (int R = 1; R < Target.Values.size(); ++R) {
      const QString Wanted = Target.Values[R];
      if (Cell(Properties(), R, 1) == Wanted) continue;
      SCOPED_TRACE(QStringLiteral("%1 row %2: %3").arg(Keyword).arg(R).arg(Wanted).toStdString());
      if (!IsChooserOnlyRow(Keyword, R)) {
        TypeCell(Properties(), R, 1, Wanted);
      } else if (ValueChooserFor(Keyword, R) == TValueChooser::Font) {
        Properties()->setCurrentCell(R - 1, 1);
        Page().ChooserButton(TValueChooser::Font)->click();
        auto* Chooser = Page().findChild<QFontDialog*>(QStringLiteral("ValueFontDialog"));
        ASSERT_NE(Chooser, nullptr);
        Chooser->setCurrentFont(QFont(Wanted));
        Chooser->accept();
      } else {
        Properties()->setCurrentCell(R - 1, 1);
        Page().ChooserButton(ValueChooserFor(Keyword, R))->click();
        auto* Chooser = Page().findChild<QFileDialog*>(QStringLiteral("ValueFileDialog"));
        ASSERT_NE(Chooser, nullptr);
        Chooser->selectFile(QDir::current().absoluteFilePath(Wanted));
        static_cast<QDialog*>(Chooser)->accept();  // "Öffnen"
      }
      ASSERT_EQ(Cell(Properties(), R, 1), Wanted);
    }
  }
  // What an operator control holds besides its properties (a switch's state, a track bar's
  // position, an edit field's value) is set by operating it on the window, as in design mode
  // the controls still work: until the current element's line is Expected.
  void OperateControl(const QString& Expected) {
    TGraph* Element = Page().CurrentElement();
    ASSERT_NE(Element, nullptr);
    if (Element->GetLineForm() == Expected) return;
    QWidget* Control = nullptr;
    if (auto* WindowControl = dynamic_cast<TWindowControlGraph*>(Element)) Control = WindowControl->Control();
    if (auto* Slider = qobject_cast<QAbstractSlider*>(Control)) {
      Slider->setFocus();
      QTest::keyClick(Slider, Qt::Key_Home);
      for (int K = 0; K < 200 && Element->GetLineForm() != Expected; ++K) QTest::keyClick(Slider, Qt::Key_Right);
    } else if (auto* Edit = qobject_cast<QLineEdit*>(Control)) {
      Retype(Edit, Expected.section(QLatin1Char('\t'), 8, 8));
      QTest::keyClick(Edit, Qt::Key_Return);
    } else if (!Control) {
      const TBounds Bounds = Element->GetBounds();
      ClickWindow((Bounds.Left + Bounds.Right) / 2, (Bounds.Top + Bounds.Bottom) / 2);
    }
    Dialog->Preview();
    EXPECT_EQ(Element->GetLineForm(), Expected);
  }
  // The window settings of Target through the dialog's other tabs.
  void EnterSettings(const TBlockSettings& Target) {
    Retype(Find<QLineEdit>("TitleEdit"), Target.Caption);
    // The file holds the outer size; the dialog sets the client size.
    const QSize Frame = Block->OuterGeometry().size() - Block->ClientSize();
    ArrowTo("ClientWidthEdit", Target.Width - Frame.width());
    ArrowTo("ClientHeightEdit", Target.Height - Frame.height());
    Find<QPushButton>("ColorButton")->click();
    auto* Colours = Dialog->findChild<QColorDialog*>(QStringLiteral("ColorDialog"));
    ASSERT_NE(Colours, nullptr);
    Colours->setCurrentColor(ColorRefToQColor(Target.BackColor));
    Colours->accept();
    for (int K = 1; K <= CounterCount; ++K) {
      Retype(Find<QLineEdit>(QStringLiteral("CounterLimitEdit%1").arg(K).toLatin1()),
             QString::number(static_cast<double>(Target.CounterLimit[K])));
      Retype(Find<QLineEdit>(QStringLiteral("CounterExprEdit%1").arg(K).toLatin1()), Target.CounterExpr[K]);
    }
    ArrowTo("NumInputsEdit", Target.NumInputs);
    for (int K = 1; K <= Target.NumInputs; ++K) {
      ArrowTo("InputNumberEdit", K);
      Retype(Find<QLineEdit>("InputNameEdit"), Target.InNames[K]);
    }
    ArrowTo("NumOutputsEdit", Target.NumOutputs);
    for (int K = 1; K <= Target.NumOutputs; ++K) {
      ArrowTo("OutputNumberEdit", K);
      Retype(Find<QLineEdit>("OutputNameEdit"), Target.OutNames[K]);
    }
  }
  // zol --render of File with a fixed clock and a few steps, from the source folder (the demo
  // names its sound relative to it).
  static QImage Rendered(const QString& File, const QString& Picture) {
    QProcess Zol;
    Zol.setWorkingDirectory(QStringLiteral(ZOL_SOURCE_DIR));
    Zol.start(QStringLiteral(ZOL_PROGRAM_PATH),
              {QStringLiteral("--render"), File, Picture, QStringLiteral("--steps"), QStringLiteral("40"),
               QStringLiteral("--clock"), QStringLiteral("2026-03-01 10:30:15")});
    EXPECT_TRUE(Zol.waitForFinished(60000));
    EXPECT_EQ(Zol.exitCode(), 0) << Zol.readAllStandardError().toStdString();
    return QImage(Picture);
  }
};

TEST_F(DemoBuildTest, TheDemoPanelBuiltWithPaletteAndGridsIsTheShippedOne) {
  const QString DemoFile = QStringLiteral(ZOL_EXAMPLES_DIR "/demo.zol");
  struct TRestoreFolder {
    QString Folder = QDir::currentPath();
    ~TRestoreFolder() { QDir::setCurrent(Folder); }
  } Restore;
  QDir::setCurrent(QStringLiteral(ZOL_SOURCE_DIR));
  TForm1 Demo;
  ASSERT_TRUE(LoadConfigurationInto(Demo, DemoFile));
  ASSERT_GT(Demo.ElementCount(), 20);
  // The grid keeps what is typed into an expression row in upper case; the demo file was written
  // by hand, in lower case: its elements are compared as the grid accepts their values.
  for (const auto& Element : Demo.Elements) ASSERT_TRUE(SetElementText(*Element, 0, Element->Comment));

  OpenDialog(TForm2::TMode::StandAlone);
  EnterSettings(BlockSettingsOf(Demo));
  Dialog->ShowElementPage();

  // Every fourth element is dropped on the first row, the others clicked onto the end; the
  // rows are put in order afterwards.
  std::vector<int> Order;  // the demo's index of the element in each row
  for (int I = 0; I < Demo.ElementCount(); ++I) {
    TGraph& Wanted = *Demo.Elements[static_cast<std::size_t>(I)];
    SCOPED_TRACE(QStringLiteral("element %1 %2").arg(I + 1).arg(Wanted.Comment).toStdString());
    const int Number = PaletteNumberFor(Wanted);
    ASSERT_GE(Number, 0);
    if (I % 4 == 3) {
      Drop(PaletteMimeType, Number, 1);
      Order.insert(Order.begin(), I);
    } else {
      ClickPalette(Number);
      Order.push_back(I);
    }
    ASSERT_EQ(Page().CurrentKeyword(), Wanted.Keyword());
    EnterValues(ElementTextsOf(Wanted));
    OperateControl(Wanted.GetLineForm());
    if (HasFailure()) return;
  }
  for (int Target = 0; Target < static_cast<int>(Order.size()); ++Target) {
    const int From = static_cast<int>(std::find(Order.begin(), Order.end(), Target) - Order.begin());
    if (From == Target) continue;
    Drop(ElementRowMimeType, From + 1, Target + 1);
    Order.erase(Order.begin() + From);
    Order.insert(Order.begin() + Target, Target);
  }

  QTemporaryDir Folder;
  const QString Saved = Folder.filePath(QStringLiteral("demo-built.zol"));
  Action("SaveAction")->trigger();
  auto* SaveDialog = Dialog->findChild<QFileDialog*>(QStringLiteral("SaveDialog"));
  ASSERT_NE(SaveDialog, nullptr);
  SaveDialog->selectFile(Saved);
  static_cast<QDialog*>(SaveDialog)->accept();  // "Speichern"
  ASSERT_TRUE(Dialog->IsSaved());

  // Read back: the same settings and the same elements, line for line.
  TForm1 Built;
  ASSERT_TRUE(LoadConfigurationInto(Built, Saved));
  EXPECT_EQ(ZolConfigurationText(BlockSettingsOf(Built), {}), ZolConfigurationText(BlockSettingsOf(Demo), {}));
  ASSERT_EQ(Built.ElementCount(), Demo.ElementCount());
  for (int I = 0; I < Demo.ElementCount(); ++I) {
    EXPECT_EQ(Built.Elements[static_cast<std::size_t>(I)]->GetLineForm(),
              Demo.Elements[static_cast<std::size_t>(I)]->GetLineForm());
  }

  // Painted the same way, pixel for pixel.
  const QImage Expected = Rendered(DemoFile, Folder.filePath(QStringLiteral("demo.png")));
  const QImage Got = Rendered(Saved, Folder.filePath(QStringLiteral("built.png")));
  ASSERT_FALSE(Expected.isNull());
  ASSERT_EQ(Got.size(), Expected.size());
  EXPECT_TRUE(Got == Expected) << "the saved panel paints like the shipped demo";
}

}  // namespace
}  // namespace zol

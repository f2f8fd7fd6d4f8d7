/*
 * Checks how the display elements are stored and edited. It covers the tab-separated line forms,
 * the default lines of new elements, the property grid rows and their defaults, how sizes are
 * clamped, which fields lines from older file builds lack, and which rows carry value buttons. The
 * build set by SetFileVersion decides how a line is read. The fixture sets 435 before each test,
 * and a test that needs another build sets it before SetLineForm. The last test reads every
 * element line of an example panel and expects each to be written back unchanged without any
 * message box.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <memory>

#include "core/encoding/cp1252.h"
#include "elements/displays.h"
#include "elements/registry.h"
#include "platform/dialogs.h"
#include "testkit.h"

namespace zol {
namespace {

// Each test gets a fresh variable table and fake owner. Elements receive pointers to both, so
// elements made in a test body must not outlive the fixture.
class DisplaysTest : public testing::Test {
 protected:
  // 435 is the build the reference panel declares in its first line. Tests that read older lines
  // change it before creating or reading elements.
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(DisplaysTest, NewElementsWriteTheirDefaultsAndReadThemBack) {
  // Each pair is a factory and the full line, keyword first, that a new element of that type must
  // write and read back. The '|' in each string become the tab separators once passed through
  // Tabbed.
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {
          {Make<TNumberGraph>, Tabbed("NUMBER|0|16777215|1|-1|0|0||40|40|10|ARIAL|%4.1f|1|0|1|0")},
          {Make<TLCDGraph>, Tabbed("LCD|16776960|16777215|1|-1|0|0||40|40|4|1|1|0|1|1")},
          {Make<TSeg7Graph>, Tabbed("7SEG|16776960|16777215|1|-1|0|0||40|40|4|1|1|0|1|1")},
          {Make<TLCDTextGraph>, Tabbed("LCDTEXT|16776960|16777215|1|-1|0|0||40|40|%4.1f|1|0|1|1")},
          {Make<TMessageGraph>,
           Tabbed("MESSAGE|0|16777215|1|-1|0|0||40|40|1|10|ARIAL|Low|Normal|High|0|1|65535|32768|255|0|1|1")},
          {Make<TTimeGraph>, Tabbed("TIME|0|16777215|1|-1|0|0||40|40|10|ARIAL|hh:mm:ss")},
          {Make<TDateGraph>, Tabbed("DATE|0|16777215|1|-1|0|0||40|40|10|ARIAL|dd.mm.yyyy")},
          {Make<TInfoTextGraph>,
           Tabbed("INFOTEXT|16777215|8388608|1|-1|0|0||40|40|10|Times New Roman|?|*.*|Place your info here!|0|1")},
          {Make<TLEDGraph>, Tabbed("LED|0|65280|1|-1|0|0||40|40|5.0|1|0")},
          {Make<TRectLEDGraph>, Tabbed("RECTLED|0|65280|1|-1|0|0||40|40|5.0|1|0")},
      });
}

TEST_F(DisplaysTest, LampShowsItsInputInRowThreeAndWritesItAfterOnValue) {
  TRectLEDGraph Led(&Owner, &Vars);
  TMemoryGrid Elements, Props;
  // Prepares the grids for element row 1, so column 0 of Props holds property names and column 1
  // the proposed values.
  Led.PrepareGrids(Elements, Props, 1, true);
  const struct {
    int Row;
    const char* Name;
    const char* Default;
  } Rows[] = {{1, "RGBStroke", "0"}, {2, "RGBFill", "65280"}, {3, "Input", "1"},     {4, "CIn", "-1"},
              {7, "x", "40"},        {8, "y", "40"},          {9, "OnValue", "5.0"}, {10, "OffAtSimEnd (0/1)", "0"}};
  // Rows 0 to 10; rows 0, 5 and 6 are not in the table above.
  EXPECT_EQ(Props.RowCount(), 11);
  for (const auto& R : Rows) {
    EXPECT_EQ(Props.Cell(0, R.Row), QString::fromUtf8(R.Name)) << R.Row;
    EXPECT_EQ(Props.Cell(1, R.Row), QString::fromUtf8(R.Default)) << R.Row;
  }

  // A keyword-less line in stored order: line type 4, name Pumpe, x 10, y 20, then OnValue I2*0.5
  // before the input 7, then the option 1.
  QString Line = Tabbed("0|255|4|-1|0|0|Pumpe|10|20|I2*0.5|7|1");
  Led.SetLineForm(Line);
  Led.ShowInGrids(Elements, Props, 1);
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("7"));  // the input, not the line type
  EXPECT_EQ(Props.Cell(1, 9), QStringLiteral("I2*0.5"));
  // Lower-case input text is entered in row 3, the row that shows the input.
  Props.SetCell(1, 3, QStringLiteral("i3+1"));
  Led.ReadFromGrids(Elements, Props, 1);
  // The input is written back upper-cased and placed after OnValue, and the line type 4 read from
  // the line is kept.
  EXPECT_EQ(Led.GetLineForm(), Tabbed("RECTLED|0|255|4|-1|0|0|Pumpe|10|20|I2*0.5|I3+1|1"));
  EXPECT_EQ(Led.LType(), 4);
}

TEST_F(DisplaysTest, InfoButtonGridProposesOtherValuesThanItsConstructor) {
  TInfoTextGraph Info(&Owner, &Vars);
  TMemoryGrid Elements, Props;
  // New-element proposals differ from the constructor's defaults written in the first test, where
  // the stroke is 16777215, the font Times New Roman and the caption "?".
  Info.PrepareGrids(Elements, Props, 1, true);
  EXPECT_EQ(Props.Cell(1, 1), QStringLiteral("0"));
  EXPECT_EQ(Props.Cell(1, 2), QStringLiteral("16777215"));
  EXPECT_EQ(Props.Cell(0, 10), QStringLiteral("Font"));
  EXPECT_EQ(Props.Cell(1, 10), QStringLiteral("ARIAL"));
  EXPECT_EQ(Props.Cell(1, 11), QStringLiteral("Info"));
  // The dialog then shows the element itself: the constructor's values.
  Info.ShowInGrids(Elements, Props, 1);
  EXPECT_EQ(Props.Cell(1, 1), QStringLiteral("16777215"));
  EXPECT_EQ(Props.Cell(1, 10), QStringLiteral("Times New Roman"));
  EXPECT_EQ(Props.Cell(1, 11), QStringLiteral("?"));
}

TEST_F(DisplaysTest, SizeIsClampedWhenRead) {
  const struct {
    const char* Size;
    const char* Stored;
  } Cases[] = {{"15", "10"}, {"-3", "0"}, {"0", "0"}, {"7", "7"}};
  for (const auto& C : Cases) {
    TSeg7Graph Seg(&Owner, &Vars);
    // The size is the last field. The cases show values above 10 becoming 10 and negative values
    // becoming 0.
    QString Line = Tabbed("0|0|1|-1|0|0||40|40|4|1|1|0|1|") + QString::fromLatin1(C.Size);
    Seg.SetLineForm(Line);
    // Comparing with a leading tab keeps "0" from matching the end of a stored "10".
    EXPECT_TRUE(Seg.GetLineForm().endsWith(QLatin1Char('\t') + QString::fromLatin1(C.Stored))) << C.Size;
  }
}

TEST_F(DisplaysTest, OlderLinesLackTheLaterFields) {
  // Build 200: no border fields and no width; build 381: borders but no width.
  const struct {
    int Build;
    const char* Line;
    const char* Expected;
  } Number[] = {
      {200, "0|0|1|-1|0|0||5|6|12|COURIER|%6.2f V|3", "NUMBER|0|0|1|-1|0|0||5|6|12|COURIER|%6.2f V|3|0|1|0"},
      {381, "0|0|1|-1|0|0||5|6|12|COURIER|%6.2f V|3|4|2", "NUMBER|0|0|1|-1|0|0||5|6|12|COURIER|%6.2f V|3|4|2|0"},
      {382, "0|0|1|-1|0|0||5|6|12|COURIER|%6.2f V|3|4|2|80", "NUMBER|0|0|1|-1|0|0||5|6|12|COURIER|%6.2f V|3|4|2|80"},
  };
  // Build 200 has neither border fields nor width, so writing appends 0|1|0. Build 381 has the
  // border fields 4|2 and gets only the width 0. Build 382 already holds every field.
  for (const auto& C : Number) {
    // The build must be set before SetLineForm, because reading decides by it which fields exist.
    SetFileVersion(C.Build);
    TNumberGraph E(&Owner, &Vars);
    QString Line = Tabbed(C.Line);
    E.SetLineForm(Line);
    EXPECT_EQ(E.GetLineForm(), Tabbed(C.Expected)) << C.Build;
  }

  // Before build 357 the LCD has no size; the repeated border width must not become one.
  SetFileVersion(356);
  TLCDGraph Lcd(&Owner, &Vars);
  QString LcdLine = Tabbed("0|0|1|-1|0|0||40|40|6|2|3|1|5");
  Lcd.SetLineForm(LcdLine);
  // The five fields after y are kept as they are, and the size defaults to 1 instead of taking the
  // trailing 5.
  EXPECT_EQ(Lcd.GetLineForm(), Tabbed("LCD|0|0|1|-1|0|0||40|40|6|2|3|1|5|1"));

  // A lamp's last field follows the input that the line form moved behind OnValue.
  SetFileVersion(421);
  TLEDGraph Led(&Owner, &Vars);
  QString LedLine = Tabbed("0|0|1|-1|0|0||40|40|2.5|9");
  Led.SetLineForm(LedLine);
  // 2.5 is OnValue and 9 the input; the missing OffAtSimEnd field is written as 0.
  EXPECT_EQ(Led.GetLineForm(), Tabbed("LED|0|0|1|-1|0|0||40|40|2.5|9|0"));
}

TEST_F(DisplaysTest, ValueButtonsSitOnTheRowsTheDialogExpects) {
  const struct {
    // A factory taking the owner and the variable table, as used for every element type below.
    std::unique_ptr<TGraph> (*Create)(TElementOwner*, VariableTable*);
    const char* Rows;
  } Cases[] = {{Make<TNumberGraph>, "10F*"},  {Make<TMessageGraph>, "11F* 17C 18C 19C"},
               {Make<TInfoTextGraph>, "10F"}, {Make<TTimeGraph>, "10F"},
               {Make<TDateGraph>, "10F"},     {Make<TLCDGraph>, ""},
               {Make<TLEDGraph>, ""}};
  for (const auto& C : Cases) {
    std::unique_ptr<TGraph> E = C.Create(&Owner, &Vars);
    // Each string lists the rows ButtonRows reports for that type; LCD and LED report none.
    EXPECT_EQ(ButtonRows(*E), QString::fromLatin1(C.Rows)) << E->Keyword().toStdString();
  }
}

// The reference panel: every element line is read without a message and written back unchanged.
TEST_F(DisplaysTest, ReferencePanelLinesRewriteUnchanged) {
  // The example panel must exist next to the fixture directory, or the test stops here.
  QFile F(QStringLiteral(ZOL_FIXTURE_DIR "/../../examples/displays.zol"));
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  // The file is CP1252 text with CRLF line ends. Index 0 holds the build, index 2 the element
  // count, and element lines start at index 3.
  const QStringList Lines = FromCp1252(F.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_GT(Lines.size(), 3);
  EXPECT_EQ(Lines[0], QStringLiteral("435"));
  const int Count = Lines[2].toInt();
  // Guarantees that all Count element lines exist before the loop indexes them.
  ASSERT_LT(Count + 3, Lines.size());
  QStringList Boxes;
  // Message boxes are collected instead of shown and answered with IDOK, so a complaint while
  // reading ends up in Boxes.
  const TMessageBoxHandler Old = SetMessageBoxHandler([&](const QString& Text, const QString&, unsigned) {
    Boxes << Text;
    return static_cast<int>(IDOK);
  });
  TElementList List;
  QStringList Keywords;
  for (int K = 0; K < Count; ++K) {
    const QString& Line = Lines[3 + K];
    // The keyword before the first tab picks the element type. The rest is what SetLineForm reads,
    // and GetLineForm puts the keyword back in front.
    TGraph* E = CreateElementByKeyword(List, &Owner, &Vars, Line.section(QLatin1Char('\t'), 0, 0));
    ASSERT_NE(E, nullptr) << Line.toStdString();
    QString Fields = Line.section(QLatin1Char('\t'), 1);
    E->SetLineForm(Fields);
    EXPECT_EQ(E->GetLineForm(), Line);
    if (!Keywords.contains(E->Keyword())) Keywords << E->Keyword();
  }
  // The previous handler is restored before the checks, so later tests see message boxes as
  // before.
  SetMessageBoxHandler(Old);
  EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('\n')).toStdString();
  // Each display type must appear in the panel at least once, so every reader is exercised on real
  // lines.
  for (const char* Keyword :
       {"NUMBER", "LCD", "7SEG", "LCDTEXT", "MESSAGE", "TIME", "DATE", "INFOTEXT", "LED", "RECTLED"})
    EXPECT_TRUE(Keywords.contains(QLatin1String(Keyword))) << Keyword;
}

}  // namespace
}  // namespace zol

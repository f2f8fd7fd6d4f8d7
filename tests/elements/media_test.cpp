/*
 * Checks how the media elements (state pictures, bitmap sequences, clips, sounds, fill colours and
 * picture recorders) write and read their line form. Each element is built through a factory,
 * written with GetLineForm and read again with SetLineForm; ReadBack strips the keyword before
 * reading. Further cases check the property-grid rows PrepareGrids lays out, lines saved under
 * older file versions, the rows that carry value buttons, and a reference panel whose lines must
 * come back unchanged. SetUp fixes the file version before each test, so a test that lowers it
 * does not affect the next one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/encoding/cp1252.h"
#include "elements/media.h"
#include "elements/registry.h"
#include "testkit.h"

namespace zol {
namespace {

// Holds the variable table and fake owner that every element in these tests is constructed
// against. Both are members, so they outlive the elements each test builds.
class MediaTest : public testing::Test {
 protected:
  // Version 435 reads the current line layout; the older-lines test lowers it on purpose, and
  // SetUp sets it again for the next test.
  void SetUp() override { SetFileVersion(435); }
  // Reads Line (without its keyword) into a new element of Factory and writes it again.
  QString ReadBack(const TFactory& Factory, const QString& Line) {
    auto Element = Factory(&Owner, &Vars);
    // Everything after the first tab is passed on. A line with no tab gives indexOf -1, so mid(0)
    // passes the whole line.
    QString Fields = Line.mid(Line.indexOf(QLatin1Char('\t')) + 1);
    Element->SetLineForm(Fields);
    return Element->GetLineForm();
  }
  VariableTable Vars;
  TFakeOwner Owner;
};

// Ten unused picture slots as a fresh BMPSEQ writes them. The expected lines put them between
// BMPCount and the trailing Transparent, RangeMin, RangeMax and Delay fields.
const QString NoPictures = QStringLiteral("*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP\t*.BMP");

TEST_F(MediaTest, NewElementsWriteTheirConstructorValuesAndReadThemBack) {
  // One factory and its exact expected line per element type. The seven fields after the keyword
  // are the common ones, the last of them empty; the remaining fields belong to the type.
  // FILLCOLOR is the only type here whose first two common fields differ (32768 and 128).
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {
          {Make<TStateBMPGraph>,
           QStringLiteral("STATEBMP\t0\t16777215\t1\t-1\t0\t0\t\t40\t50\t80\t25\t5.0\t1\t*.BMP\t*.BMP\t0")},
          {Make<TBMPSequenceGraph>, QStringLiteral("BMPSEQ\t0\t16777215\t1\t-1\t0\t0\t\t40\t50\t80\t25\t0\t2\t") +
                                        NoPictures + QStringLiteral("\t1\t0\t1\t0")},
          {Make<TAVIGraph>, QStringLiteral("AVI\t0\t16777215\t1\t-1\t0\t0\t\t50\t120\t1\t0\t*.AVI\t-1")},
          {Make<TSoundGraph>, QStringLiteral("SOUND\t0\t16777215\t1\t-1\t0\t0\t\t40\t40\t*.WAV")},
          {Make<TFillColorGraph>, QStringLiteral("FILLCOLOR\t32768\t128\t1\t-1\t0\t0\t\t40\t40\t1\t5\t0\t0")},
          {Make<TBMPSeqGeneratorGraph>,
           QStringLiteral("BMPSEQGENERATOR\t0\t16777215\t1\t-1\t0\t0\t\t40\t40\t0.1\t*.bmp")},
      });
}

TEST_F(MediaTest, ReadyMadeAnimationsAreBitmapSequencesWithPresets) {
  // Each preset lists its library picture numbers, its box width and height, and its frame delay
  // in milliseconds.
  const struct {
    TFactory Factory;
    std::vector<int> Pictures;
    int W, H, Delay;
  } Cases[] = {
      {Make<TAgitator1Animation>, {100, 101, 102, 103, 104, 105, 106, 107}, 27, 92, 10},
      {Make<TAgitator2Animation>, {110, 111, 112, 113, 114, 115, 116, 117}, 27, 27, 10},
      {Make<TAgitator3Animation>, {120, 121, 122, 123, 124, 125, 126, 127}, 54, 54, 10},
      {Make<TFlameLeftAnimation>, {140, 141, 142, 143, 144}, 53, 22, 30},
      {Make<TFlameRightAnimation>, {150, 151, 152, 153, 154}, 53, 22, 30},
      {Make<TFlameBottomAnimation>, {160, 161, 162, 163, 164}, 22, 53, 30},
      {Make<TRotation1Animation>, {170, 171, 172, 173, 174, 175, 176, 177}, 20, 20, 10},
      {Make<TRotation2Animation>, {180, 181, 182, 183, 184, 185, 186, 187}, 20, 20, 10},
      {Make<TAttentionAnimation>, {320, 321}, 24, 24, 250},
      {Make<TBubblesAnimation>, {330, 331, 332, 333}, 26, 61, 100},
      {Make<TSteam1Animation>, {340, 341, 342, 343, 344}, 42, 68, 100},
      {Make<TSteam2Animation>, {350, 351, 352, 353, 354}, 68, 42, 100},
      {Make<TWarnLampAnimation>, {360, 361, 362, 363}, 16, 16, 50},
      {Make<TMotor1Animation>, {280, 281, 282}, 36, 45, 20},
      {Make<TMotor2Animation>, {290, 291, 292}, 22, 29, 20},
      {Make<TSoundAnimation>, {380, 381, 382, 383, 384}, 20, 19, 100},
      {Make<TDropAnimation>, {390, 391, 392, 392}, 10, 62, 200},
      {Make<TWaterLeftAnimation>, {400, 401}, 35, 23, 50},
      {Make<TWaterRightAnimation>, {410, 411}, 35, 23, 50},
      {Make<TWaterTopAnimation>, {420, 421}, 25, 35, 50},
      {Make<TClearBubblesAnimation>, {440, 441, 442}, 20, 30, 200},
  };
  // Every preset must write a BMPSEQ line, and that line must read back unchanged into a plain
  // bitmap sequence.
  for (const auto& C : Cases) {
    // x 40, y = h + 10, input 0 (runs), transparent, range 0..1, unused pictures left at "*.BMP".
    QString Expected = QStringLiteral("BMPSEQ\t0\t16777215\t1\t-1\t0\t0\t\t40\t%1\t%2\t%3\t0\t%4")
                           .arg(C.H + 10)
                           .arg(C.W)
                           .arg(C.H)
                           .arg(C.Pictures.size());
    // The first Pictures.size() slots get the preset numbers and the rest keep "*.BMP". With five
    // pictures, slots 5 to 9 write the placeholder.
    for (std::size_t I = 0; I < 10; ++I) {
      Expected +=
          QLatin1Char('\t') + (I < C.Pictures.size() ? QString::number(C.Pictures[I]) : QStringLiteral("*.BMP"));
    }
    // Trailing fields: Transparent 1, RangeMin 0, RangeMax 1, then the preset's own delay.
    Expected += QStringLiteral("\t1\t0\t1\t%1").arg(C.Delay);
    const QString Line = C.Factory(&Owner, &Vars)->GetLineForm();
    EXPECT_EQ(Line, Expected);
    // Saved and loaded again it is a plain BMPSEQ with the same values.
    EXPECT_EQ(ReadBack(Make<TBMPSequenceGraph>, Line), Expected);
  }
}

// Cell takes the column first and then the row. Column 0 holds the labels and column 1 the values,
// and the rows of the common properties come before the type's own rows.
TEST_F(MediaTest, RelabelledAndReorderedGridRows) {
  TMemoryGrid Elements, Props;
  TStateBMPGraph State(&Owner, &Vars);
  State.PrepareGrids(Elements, Props, 1, true);
  ASSERT_EQ(Props.RowCount(), 15);
  EXPECT_EQ(Props.Cell(1, 2), QStringLiteral("12632256"));  // the grid proposes grey; the element keeps white
  EXPECT_EQ(Props.Cell(0, 3), QStringLiteral("Input"));
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("1"));
  EXPECT_EQ(Props.Cell(0, 11), QStringLiteral("OnValue"));
  EXPECT_EQ(Props.Cell(0, 12), QStringLiteral("OnBMPFile or ID"));
  EXPECT_EQ(Props.Cell(0, 14), QStringLiteral("Transparent (0/1)"));

  // Row 3 is the input: reading the grid changes Input and leaves the line type alone.
  QString Line = QStringLiteral("0\t0\t3\t-1\t0\t0\t\t1\t2\t3\t4\t5.0\t1\ta.bmp\tb.bmp\t1");
  State.SetLineForm(Line);
  // ShowInGrids after SetLineForm puts the values just read into column 1. Row 3 shows the input 1
  // from the line.
  State.ShowInGrids(Elements, Props, 1);
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("1"));
  // A lower-case variable reference typed into the grid is stored upper-cased, as the I7 in the
  // expected line shows.
  Props.SetCell(1, 3, QStringLiteral("i7"));
  State.ReadFromGrids(Elements, Props, 1);
  EXPECT_EQ(State.GetLineForm(), QStringLiteral("STATEBMP\t0\t0\t3\t-1\t0\t0\t\t1\t2\t3\t4\t5.0\tI7\ta.bmp\tb.bmp\t1"));

  TBMPSequenceGraph Seq(&Owner, &Vars);
  Seq.PrepareGrids(Elements, Props, 1, true);
  ASSERT_EQ(Props.RowCount(), 26);
  EXPECT_EQ(Props.Cell(0, 3), QStringLiteral("Input"));
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("0"));
  EXPECT_EQ(Props.Cell(0, 11), QStringLiteral("BMPCount"));
  EXPECT_EQ(Props.Cell(0, 21), QStringLiteral("BMPFile[10] or Id"));
  EXPECT_EQ(Props.Cell(1, 23), QStringLiteral("0.0"));  // RangeMin as the grid proposes it
  EXPECT_EQ(Props.Cell(0, 25), QStringLiteral("Delay"));

  // FILLCOLOR labels its first two rows as on and off colours; they hold the constructor's 32768
  // and the 255 the grid proposes.
  TFillColorGraph Fill(&Owner, &Vars);
  Fill.PrepareGrids(Elements, Props, 1, true);
  ASSERT_EQ(Props.RowCount(), 13);
  EXPECT_EQ(Props.Cell(0, 1), QStringLiteral("RGBOn"));
  EXPECT_EQ(Props.Cell(1, 1), QStringLiteral("32768"));
  EXPECT_EQ(Props.Cell(0, 2), QStringLiteral("RGBOff"));
  EXPECT_EQ(Props.Cell(1, 2), QStringLiteral("255"));
  EXPECT_EQ(Props.Cell(1, 9), QStringLiteral("-1"));  // Input: the constructor's is 1
  EXPECT_EQ(Props.Cell(1, 10), QStringLiteral("5.0"));
}

TEST_F(MediaTest, LinesOfOlderBuildsLackTheLeadingPosition) {
  // Up to build 382 a SOUND line holds only the file; up to 365 a FILLCOLOR line starts with Input.
  SetFileVersion(382);
  TSoundGraph OldSound(&Owner, &Vars);
  // Only the seven common fields and the file name. The written line fills in x and y as 40 and
  // 40.
  QString Sound = QStringLiteral("0\t16777215\t1\t-1\t0\t0\t\t*.WAV");
  OldSound.SetLineForm(Sound);
  EXPECT_EQ(OldSound.GetLineForm(), QStringLiteral("SOUND\t0\t16777215\t1\t-1\t0\t0\t\t40\t40\t*.WAV"));

  SetFileVersion(365);
  TFillColorGraph OldFill(&Owner, &Vars);
  // After the common fields come Input 3, OnValue "7,5", OffValue 2 and mode 1. The decimal comma
  // is read and written back as 7.5.
  QString Fill = QStringLiteral("0\t255\t1\t-1\t0\t0\t\t3\t7,5\t2\t1");
  OldFill.SetLineForm(Fill);
  EXPECT_EQ(OldFill.GetLineForm(), QStringLiteral("FILLCOLOR\t0\t255\t1\t-1\t0\t0\t\t40\t40\t3\t7.5\t2\t1"));

  // From 383 on, a SOUND line carries its position, so x 10 and y 20 are kept.
  SetFileVersion(383);
  TSoundGraph NewSound(&Owner, &Vars);
  QString Full = QStringLiteral("0\t16777215\t1\t-1\t0\t0\t\t10\t20\t*.WAV");
  NewSound.SetLineForm(Full);
  EXPECT_EQ(NewSound.GetLineForm(), QStringLiteral("SOUND\t0\t16777215\t1\t-1\t0\t0\t\t10\t20\t*.WAV"));
}

// Rows is the space-separated text ButtonRows returns: a row number followed by a letter code.
// FILLCOLOR has no rows with buttons.
TEST_F(MediaTest, ValueButtonsSitOnTheRowsTheDialogExpects) {
  const struct {
    TFactory Factory;
    const char* Rows;
  } Cases[] = {
      {Make<TStateBMPGraph>, "12L 13L"}, {Make<TBMPSequenceGraph>, "12L 13L 14L 15L 16L 17L 18L 19L 20L 21L"},
      {Make<TAVIGraph>, "11V"},          {Make<TSoundGraph>, "9S*"},
      {Make<TFillColorGraph>, ""},       {Make<TBMPSeqGeneratorGraph>, "10L"},
  };
  for (const auto& C : Cases) {
    const auto E = C.Factory(&Owner, &Vars);
    // The keyword names the element type in the failure message.
    EXPECT_EQ(ButtonRows(*E), QString::fromLatin1(C.Rows)) << E->Keyword().toStdString();
  }
}

// The reference panel names its clip and sound relative to the source folder: read there, every
// element line is written back unchanged, without a message, and every type of the family is in it.
TEST_F(MediaTest, ReferencePanelLinesRoundTrip) {
  // The panel's clip and sound are named relative to the source folder, so the working directory
  // moves there while the panel is read.
  const QString Previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QStringLiteral(ZOL_FIXTURE_DIR "/../..")));
  ExpectPanelLinesRoundTrip("media.zol", {"STATEBMP", "BMPSEQ", "AVI", "SOUND", "FILLCOLOR", "BMPSEQGENERATOR"});
  // Puts back the previous working directory for the tests that follow.
  QDir::setCurrent(Previous);
}

}  // namespace
}  // namespace zol

/*
 * Checks the element registry: each listed type is created from its keyword or palette number and
 * survives a write and read of its tab-separated line form. Keywords must match exactly, and an
 * unknown keyword or number creates nothing. Animation entries create BMPSEQ elements. Created
 * elements are held in the fixture's List.
 */
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "elements/registry.h"
#include "fakes.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

namespace zol {
namespace {

class RegistryTest : public testing::Test {
 protected:
  // Every test creates and reads line forms with file version 435 set.
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
  TElementList List;
};

TEST_F(RegistryTest, EveryTypeRoundTripsThroughItsLineForm) {
  // 82 types, whose palette numbers are checked at the end to cover 0 to 81.
  ASSERT_EQ(ElementTypes().size(), 82u);
  // Reading resolves the file names of BITMAP and WMF: their defaults name no file, so each
  // reports it and keeps the name in the program folder.
  QStringList Boxes;
  // The handler records each message and answers IDOK, so reading goes on without a user. It is
  // restored after the loop.
  const TMessageBoxHandler Previous = SetMessageBoxHandler([&Boxes](const QString& Text, const QString&, unsigned) {
    Boxes << Text;
    return static_cast<int>(IDOK);
  });
  const QString Program = ProgramFolder() + QLatin1Char('/');
  std::set<int> Numbers;
  for (const TElementTypeEntry& Entry : ElementTypes()) {
    Numbers.insert(Entry.PaletteNumber);
    TGraph* First = CreateElementByKeyword(List, &Owner, &Vars, QString::fromLatin1(Entry.Keyword));
    ASSERT_NE(First, nullptr) << Entry.Keyword;
    EXPECT_EQ(First->Keyword(), QString::fromLatin1(Entry.Keyword));
    const QString Line = First->GetLineForm();
    ASSERT_TRUE(Line.startsWith(QString::fromLatin1(Entry.Keyword) + QLatin1Char('\t'))) << Line.toStdString();

    QString Rest = Line;
    // NextField removes the keyword and its tab from Rest, leaving the fields SetLineForm reads.
    const QString Keyword = NextField(Rest);
    TGraph* Second = CreateElementByKeyword(List, &Owner, &Vars, Keyword);
    ASSERT_NE(Second, nullptr) << Entry.Keyword;
    Second->SetLineForm(Rest);
    // typeid of the dereferenced pointers compares the dynamic types.
    EXPECT_EQ(typeid(*Second), typeid(*First)) << Entry.Keyword;
    QString Expected = Line;
    if (Keyword == QLatin1String("BITMAP") || Keyword == QLatin1String("WMF"))
      Expected.insert(Expected.lastIndexOf(QLatin1Char('\t')) + 1, Program);
    EXPECT_EQ(Second->GetLineForm(), Expected) << Entry.Keyword;
  }
  SetMessageBoxHandler(Previous);
  // Exactly two messages are shown, BITMAP's before WMF's, following the order of ElementTypes.
  EXPECT_EQ(
      Boxes,
      QStringList({QStringLiteral("Datei bzw. Bitmap ") + Program + QStringLiteral("*.BMP kann nicht geöffnet werden!"),
                   QStringLiteral("Datei ") + Program + QStringLiteral("*.WMF kann nicht geöffnet werden!")}));
  // 82 distinct numbers from 0 to 81 leave no gap in the range.
  EXPECT_EQ(Numbers.size(), 82u);
  EXPECT_EQ(*Numbers.begin(), 0);
  EXPECT_EQ(*Numbers.rbegin(), 81);
}

TEST_F(RegistryTest, PaletteNumberAndKeywordCreateTheSameElement) {
  for (const TElementTypeEntry& Entry : ElementTypes()) {
    TGraph* ByNumber = CreateElementByPaletteNumber(List, &Owner, &Vars, Entry.PaletteNumber, 1);
    TGraph* ByKeyword = CreateElementByKeyword(List, &Owner, &Vars, QString::fromLatin1(Entry.Keyword));
    ASSERT_NE(ByNumber, nullptr) << Entry.PaletteNumber;
    EXPECT_EQ(typeid(*ByNumber), typeid(*ByKeyword)) << Entry.Keyword;
    EXPECT_EQ(ByNumber->GetLineForm(), ByKeyword->GetLineForm()) << Entry.Keyword;
  }
}

TEST_F(RegistryTest, KeywordsAreExactAndPaletteNumbersPlaceElements) {
  // A keyword in a different case, or with a trailing blank, creates nothing and adds nothing to
  // List.
  EXPECT_EQ(CreateElementByKeyword(List, &Owner, &Vars, QStringLiteral("rect")), nullptr);
  EXPECT_EQ(CreateElementByKeyword(List, &Owner, &Vars, QStringLiteral("RECT ")), nullptr);
  EXPECT_TRUE(List.empty());

  TGraph* Sep = CreateElementByPaletteNumber(List, &Owner, &Vars, 37, 1);
  ASSERT_NE(Sep, nullptr);
  EXPECT_EQ(Sep->Keyword(), QStringLiteral("SEPARATOR"));
  // The separator's defaults are a comment of 35 '=' and stroke colour 255.
  EXPECT_EQ(Sep->Comment, QString(35, QLatin1Char('=')));
  EXPECT_EQ(Sep->PropText(PropRGBStroke), QStringLiteral("255"));

  TGraph* Flame = CreateElementByPaletteNumber(List, &Owner, &Vars, 105, 1);  // before the separator
  ASSERT_NE(Flame, nullptr);
  EXPECT_TRUE(Flame->GetLineForm().startsWith(QStringLiteral("BMPSEQ\t")));
  // The animation goes to the front of List, ahead of the separator created first.
  EXPECT_EQ(List.front().get(), Flame);
  EXPECT_EQ(List.back().get(), Sep);

  // 82 is one past the last palette number of ElementTypes. Neither call adds to List.
  EXPECT_EQ(CreateElementByPaletteNumber(List, &Owner, &Vars, 82, 1), nullptr);
  EXPECT_EQ(CreateElementByPaletteNumber(List, &Owner, &Vars, 121, 1), nullptr);
  EXPECT_EQ(List.size(), 2u);
}

TEST_F(RegistryTest, AnimationsAreBitmapSequences) {
  // Each of the 21 entries creates a BMPSEQ element.
  ASSERT_EQ(AnimationTypes().size(), 21u);
  for (const TElementTypeEntry& Entry : AnimationTypes()) {
    TGraph* E = CreateElementByPaletteNumber(List, &Owner, &Vars, Entry.PaletteNumber, 1);
    ASSERT_NE(E, nullptr) << Entry.PaletteNumber;
    EXPECT_EQ(E->Keyword(), QStringLiteral("BMPSEQ"));
    // Saved and read back, an animation is a plain BMPSEQ with the same values.
    QString Rest = E->GetLineForm();
    NextField(Rest);
    TGraph* Plain = CreateElementByKeyword(List, &Owner, &Vars, QStringLiteral("BMPSEQ"));
    Plain->SetLineForm(Rest);
    // Equal line forms show that the animation holds nothing beyond the fields of a BMPSEQ.
    EXPECT_EQ(Plain->GetLineForm(), E->GetLineForm()) << Entry.PaletteNumber;
  }
}

}  // namespace
}  // namespace zol

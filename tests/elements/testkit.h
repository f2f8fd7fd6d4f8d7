#pragma once

// Checks shared by the element family tests (fakes.h holds the fake window and grids).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <initializer_list>
#include <memory>

#include "core/encoding/cp1252.h"
#include "elements/registry.h"
#include "fakes.h"
#include "platform/canvas.h"

namespace zol {

// A type's line as a new element writes it (real TABs, or '|' through Tabbed).
struct TDefaultLine {
  TFactory Factory;
  QString Line;
};

// For each case: a new element writes exactly Line, and an element that reads Line back writes
// it again unchanged.
inline void ExpectDefaultLinesRoundTrip(TElementOwner& Owner, VariableTable& Variables,
                                        std::initializer_list<TDefaultLine> Cases) {
  for (const TDefaultLine& C : Cases) {
    const QString Written = C.Factory(&Owner, &Variables)->GetLineForm();
    EXPECT_EQ(Written, C.Line);
    std::unique_ptr<TGraph> Again = C.Factory(&Owner, &Variables);
    QString Fields = C.Line.section(QLatin1Char('\t'), 1);
    Again->SetLineForm(Fields);
    EXPECT_EQ(Again->GetLineForm(), C.Line);
  }
}

// Every element line of a reference panel is written back unchanged by the element it makes;
// together the lines hold every one of Keywords.
inline void ExpectPanelLinesRoundTrip(const char* Name, std::initializer_list<const char*> Keywords) {
  QFile File(QStringLiteral(ZOL_FIXTURE_DIR "/../../examples/") + QString::fromLatin1(Name));
  ASSERT_TRUE(File.open(QIODevice::ReadOnly)) << Name;
  const QStringList Lines = FromCp1252(File.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_GT(Lines.size(), 3);
  SetFileVersion(Lines[0].toInt());
  const int Count = Lines[2].toInt();
  ASSERT_GE(Lines.size(), Count + 3);
  VariableTable Vars;
  TFakeOwner Owner;
  TElementList List;
  QSet<QString> Seen;
  for (int I = 3; I < 3 + Count; ++I) {
    const QString Keyword = Lines[I].section(QLatin1Char('\t'), 0, 0);
    TGraph* E = CreateElementByKeyword(List, &Owner, &Vars, Keyword);
    ASSERT_NE(E, nullptr) << "line " << I + 1;
    QString Fields = Lines[I].section(QLatin1Char('\t'), 1);
    E->SetLineForm(Fields);
    EXPECT_EQ(E->GetLineForm(), Lines[I]) << "line " << I + 1;
    Seen.insert(Keyword);
  }
  for (const char* Keyword : Keywords) EXPECT_TRUE(Seen.contains(QString::fromLatin1(Keyword))) << Keyword;
}

// What the family draw tests share: a white picture of Width x Height in run mode, a signal
// table and a window of type TOwner, and drawing one element at a time into the picture.
template <class TOwner = TFakeOwner, int Width = 240, int Height = 240>
class TElementDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    SetFileVersion(435);
    Owner.Design = false;
    Image.fill(Qt::white);
  }
  static void Set(TGraph& E, std::initializer_list<std::pair<int, const char*>> Props) {
    for (const auto& [Index, Text] : Props) E.SetPropText(Index, QString::fromUtf8(Text));
  }
  TColorRef At(int X, int Y) { return Canvas.GetPixel(X, Y); }
  // Draws E alone on a white picture.
  void Draw(TGraph& E) {
    Image.fill(Qt::white);
    E.DrawElement(Canvas);
  }

  VariableTable Vars;
  TOwner Owner;
  QImage Image{Width, Height, QImage::Format_RGB32};
  TCanvas Canvas{&Image};
};

}  // namespace zol

// The input controls on a real animation window: the off-screen picture shows them, design mode
// selects and drags them through the window, a take-over button commits edit fields during a
// run, and reloading leaves no control behind.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <initializer_list>
#include <utility>

#include "elements/inputs.h"
#include "persist/blockio.h"
#include "persist/zolfile.h"
#include "windowtestkit.h"

namespace zol {
namespace {

int Prop(const TGraph& E, const char* Name) {
  const auto& Own = E.TypeInfo().Own;
  for (std::size_t I = 0; I < Own.size(); ++I) {
    if (QLatin1String(Own[I].Name) == QLatin1String(Name)) return CommonPropCount + static_cast<int>(I);
  }
  ADD_FAILURE() << Name;
  return 0;
}

TGraph* Add(TForm1& Block, const char* Keyword, std::initializer_list<std::pair<const char*, const char*>> Props) {
  TGraph* E = CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QString::fromLatin1(Keyword));
  for (const auto& [Name, Text] : Props) {
    E->SetPropText(QLatin1String(Name) == QLatin1String("Output") ? PropLType : Prop(*E, Name),
                   QString::fromUtf8(Text));
  }
  return E;
}

// Pixels of Picture inside R that differ from Color.
int PixelsOtherThan(const QImage& Picture, const QRect& R, QRgb Color) {
  int Count = 0;
  for (int Y = R.top(); Y <= R.bottom(); ++Y) {
    for (int X = R.left(); X <= R.right(); ++X) Count += (Picture.pixel(X, Y) & 0xFFFFFF) != (Color & 0xFFFFFF);
  }
  return Count;
}

// Dark pixels (each channel below 96) of Picture inside R.
int DarkPixels(const QImage& Picture, const QRect& R) {
  int Count = 0;
  for (int Y = R.top(); Y <= R.bottom(); ++Y) {
    for (int X = R.left(); X <= R.right(); ++X) {
      const QRgb P = Picture.pixel(X, Y);
      Count += qRed(P) < 96 && qGreen(P) < 96 && qBlue(P) < 96;
    }
  }
  return Count;
}

// What `zol --render` paints: a window that was never shown.
TEST(InputsRenderTest, TheOffscreenPictureShowsTheTickAndTheKnob) {
  TForm1 Block;
  Block.BackColor = 0xFFFFFF;
  Add(Block, "CHECKBOX", {{"x", "20"}, {"y", "40"}, {"Caption", ""}});
  Add(Block, "CHECKBOX", {{"x", "20"}, {"y", "80"}, {"Caption", ""}, {"Checked", "1"}});
  Add(Block, "TRACKBAR", {{"x", "120"}, {"y", "40"}, {"Position", "0"}});
  Add(Block, "TRACKBAR", {{"x", "120"}, {"y", "80"}, {"Position", "100"}});
  Block.UpdateOutputs();
  const QImage Picture = Block.RenderOffscreen();
  ASSERT_FALSE(Picture.isNull());

  // The tick: dark pixels in the box of the checked one only.
  const QRect Unticked(20, 19, 20, 21), Ticked(20, 59, 20, 21);
  EXPECT_GT(DarkPixels(Picture, Ticked), DarkPixels(Picture, Unticked) + 8);
  // The knob stands at the left end of the first bar and at the right end of the second: there
  // the bar covers more of the window than where only the groove runs.
  const QRgb White = qRgb(255, 255, 255);
  const QRect Left(120, 10, 16, 30), Middle(160, 10, 16, 30), Right(204, 10, 16, 30);
  EXPECT_GT(PixelsOtherThan(Picture, Left, White), PixelsOtherThan(Picture, Middle, White) + 60);
  EXPECT_GT(PixelsOtherThan(Picture, Right.translated(0, 40), White),
            PixelsOtherThan(Picture, Middle.translated(0, 40), White) + 60);
}

// The reference panel loads without a message, is written back byte for byte, and its picture
// shows every control.
TEST(InputsRenderTest, TheReferencePanelShowsEveryControl) {
  QFile F(QStringLiteral(ZOL_FIXTURE_DIR "/../../examples/inputs.zol"));
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray Text = F.readAll();
  TBoxRecorder Boxes;
  TForm1 Block;
  TBlockSettings S = BlockSettingsOf(Block);
  TElementList List;
  ASSERT_TRUE(ReadZolConfigurationText(Text, S, List, &Block, &Block.Variables));
  EXPECT_EQ(ZolConfigurationText(S, List), Text);
  ApplyBlockSettings(Block, S, TSettingsSource::ZolFile);
  Block.Elements = std::move(List);
  Block.UpdateOutputs();
  const QImage Picture = Block.RenderOffscreen();
  EXPECT_TRUE(Boxes.Texts.isEmpty());
  int Controls = 0;
  for (const auto& Element : Block.Elements) {
    const auto* Input = dynamic_cast<const TWindowControlGraph*>(Element.get());
    if (!Input) continue;
    ++Controls;
    const QRect Box = Input->Control()->geometry();
    EXPECT_GT(PixelsOtherThan(Picture, Box, ColorRefToQColor(Block.BackColor).rgb()), Box.width() * Box.height() / 8)
        << Element->Keyword().toStdString() << " " << Element->Comment.toStdString();
  }
  EXPECT_EQ(Controls, 20);
  // Reloading replaces the controls: none of the old ones stays on the window.
  Block.Elements.clear();
  EXPECT_TRUE(Block.ClientArea()->findChildren<QWidget*>().isEmpty());
}

class InputsWindowTest : public WindowFixture {};

TEST_F(InputsWindowTest, ADesignModeClickOnAControlSelectsAndDragsItsElement) {
  Block.DesignMode = true;
  TGraph* Rect = AddRect(200, 100);
  auto* Check = static_cast<TCheckboxGraph*>(Add(Block, "CHECKBOX", {{"x", "40"}, {"y", "60"}}));
  Block.UpdateOutputs();
  auto* Box = qobject_cast<QCheckBox*>(Check->Control());
  ASSERT_NE(Box, nullptr);
  Rect->Selected = true;
  QTest::mouseClick(Box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
  EXPECT_TRUE(Check->Selected);
  EXPECT_TRUE(Check->Primary);
  EXPECT_FALSE(Rect->Selected) << "a plain click selects only the element";
  EXPECT_FALSE(Box->isChecked()) << "the control itself did not take the click";

  QTest::mousePress(Box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
  QTest::mouseMove(Box, QPoint(15, 5));
  QTest::mouseRelease(Box, Qt::LeftButton, Qt::NoModifier, QPoint(15, 5));
  EXPECT_EQ(Check->PropText(Prop(*Check, "x")), QStringLiteral("50"));
  EXPECT_EQ(Check->PropText(Prop(*Check, "y")), QStringLiteral("55"));
  EXPECT_EQ(Box->pos(), QPoint(50, 34));
  EXPECT_FALSE(Block.MouseTaken);
}

TEST_F(InputsWindowTest, ATakeOverButtonCommitsAFieldDuringARun) {
  auto* Edit = static_cast<TEditGraph*>(Add(Block, "EDIT", {{"Output", "2"}, {"UpdateMode", "150"}}));
  Add(Block, "BUTTON", {{"Output", "-150"}, {"x", "120"}});
  Block.UpdateOutputs();
  Block.InitSimulationDLL2(1.0L, nullptr, nullptr);
  auto* Field = qobject_cast<QLineEdit*>(Edit->Control());
  ASSERT_NE(Field, nullptr);
  Field->selectAll();
  QTest::keyClicks(Field, QStringLiteral("2.5"));
  Block.SimulateDLL(1, nullptr, nullptr);
  EXPECT_EQ(Block.Variables[VariableTable::Output1 + 1], 0);
  EXPECT_EQ(Field->text(), QStringLiteral("2.5"));
  Press(130, 40);
  Release(130, 40);
  Block.SimulateDLL(2, nullptr, nullptr);
  EXPECT_EQ(Block.Variables[VariableTable::Output1 + 1], 2.5L);
  Block.EndSimulationDLL2();
}

TEST_F(InputsWindowTest, AStepWritesWhatTheOperatorSet) {
  auto* Bar = static_cast<TTrackbarGraph*>(Add(Block, "TRACKBAR", {{"Output", "3"}, {"Min", "20"}, {"Max", "140"}}));
  Block.UpdateOutputs();
  Block.InitSimulationDLL2(1.0L, nullptr, nullptr);
  auto* Slider = qobject_cast<QSlider*>(Bar->Control());
  ASSERT_NE(Slider, nullptr);
  QTest::keyClick(Slider, Qt::Key_End);
  Block.SimulateDLL(1, nullptr, nullptr);
  EXPECT_EQ(Block.Variables[VariableTable::Output1 + 2], 140);
  Block.EndSimulationDLL2();
}

}  // namespace
}  // namespace zol

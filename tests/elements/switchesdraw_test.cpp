// Pixels of the drawn buttons: bevel, fill, caption, picture layout and the disabled hatch.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "elements/drawing.h"
#include "elements/switches.h"
#include "switchestestkit.h"

namespace zol {
namespace {

constexpr TColorRef White = 0xFFFFFF, Black = 0, Silver = 0xC0C0C0, Gray = 0x808080;
constexpr TColorRef Green = 0x00FF00, Red = 0x0000FF, Magenta = 0xFF00FF;

class SwitchesDrawTest : public testing::Test {
 protected:
  void SetUp() override { Image.fill(Qt::white); }
  // A button of type T at (10, 15, 70, 40): x 10, y 40, w 60, h 25, green face, red text.
  template <class T>
  T& AddButton(const char* Caption = "") {
    T& E = Window.Add<T>();
    SetProp(E, "x", QStringLiteral("10"));
    SetProp(E, "y", QStringLiteral("40"));
    SetProp(E, "w", QStringLiteral("60"));
    SetProp(E, "h", QStringLiteral("25"));
    SetProp(E, "Caption", QString::fromUtf8(Caption));
    E.SetPropText(PropRGBFill, QString::number(Green));
    E.SetPropText(PropRGBStroke, QString::number(Red));
    return E;
  }
  TColorRef At(int X, int Y) { return Canvas.GetPixel(X, Y); }
  // The box around the pixels of colour C, or an empty box when there are none.
  TRect Extent(TColorRef C) {
    TRect R{1000, 1000, -1, -1};
    for (int Y = 0; Y < Image.height(); ++Y) {
      for (int X = 0; X < Image.width(); ++X) {
        if (At(X, Y) != C) continue;
        R = {std::min(R.Left, X), std::min(R.Top, Y), std::max(R.Right, X + 1), std::max(R.Bottom, Y + 1)};
      }
    }
    return R;
  }

  TSwitchWindow Window;
  QImage Image{120, 80, QImage::Format_RGB32};
  TCanvas Canvas{&Image};
};

TEST_F(SwitchesDrawTest, BevelRaisedAndSunken) {
  const struct {
    bool Pressed;
    TColorRef TopLeft, BottomRight, InnerTopLeft, InnerBottomRight;
  } Cases[] = {{false, White, Black, Silver, Gray}, {true, Black, White, Gray, Silver}};
  for (const auto& C : Cases) {
    Image.fill(Qt::white);
    TSwitchWindow W;
    auto& Switch = W.Add<TSwitchGraph>();
    SetProp(Switch, "x", QStringLiteral("10"));
    SetProp(Switch, "y", QStringLiteral("40"));
    SetProp(Switch, "w", QStringLiteral("60"));
    SetProp(Switch, "h", QStringLiteral("25"));
    Switch.SetPropText(PropRGBFill, QString::number(Green));
    Switch.SetPropText(PropLType, QStringLiteral("7"));  // the output number is no line width
    Switch.SetState(C.Pressed);
    Switch.DrawElement(Canvas);
    // Outer frame on the rectangle's border, inner frame one pixel inside.
    EXPECT_EQ(At(10, 15), C.TopLeft);
    EXPECT_EQ(At(10, 38), C.TopLeft);
    EXPECT_EQ(At(68, 15), C.TopLeft);
    EXPECT_EQ(At(69, 15), C.BottomRight);
    EXPECT_EQ(At(69, 39), C.BottomRight);
    EXPECT_EQ(At(10, 39), C.BottomRight);
    EXPECT_EQ(At(11, 16), C.InnerTopLeft);
    EXPECT_EQ(At(11, 37), C.InnerTopLeft);
    EXPECT_EQ(At(68, 38), C.InnerBottomRight);
    EXPECT_EQ(At(11, 38), C.InnerBottomRight);
    EXPECT_EQ(At(12, 17), Green);
    EXPECT_EQ(At(9, 15), White);  // nothing outside
    EXPECT_EQ(At(70, 39), White);
    EXPECT_EQ(At(69, 40), White);
  }
}

TEST_F(SwitchesDrawTest, CaptionFollowsTheStateAndMovesWhenPressed) {
  auto& Switch = AddButton<TSwitchGraph>("I#OOOOOO");
  Switch.DrawElement(Canvas);
  const TRect Off = Extent(Red);
  Image.fill(Qt::white);
  Switch.SetState(true);
  Switch.DrawElement(Canvas);
  const TRect On = Extent(Red);
  ASSERT_FALSE(Off.IsEmpty());
  ASSERT_FALSE(On.IsEmpty());
  EXPECT_GT(On.Width(), 3 * Off.Width());  // the text after "#"
  // Both centred in the face; the pressed face's box is 2 smaller and moved by 2.
  EXPECT_NEAR((Off.Left + Off.Right) / 2.0, 40, 1.5);
  EXPECT_NEAR((On.Left + On.Right) / 2.0, 41, 1.5);
  EXPECT_GT(Off.Top, 15);
  EXPECT_LT(Off.Bottom, 40);
}

TEST_F(SwitchesDrawTest, CaptionsOfButtonAndDisplayButton) {
  // BUTTON shows the text before "#", DLGBUTTON the text after it.
  AddButton<TButtonGraph>("I#OOOOOO").DrawElement(Canvas);
  const int ButtonWidth = Extent(Red).Width();
  Image.fill(Qt::white);
  AddButton<TDlgButtonGraph>("I#OOOOOO").DrawElement(Canvas);
  const int DisplayWidth = Extent(Red).Width();
  EXPECT_GT(DisplayWidth, 3 * ButtonWidth);
}

TEST_F(SwitchesDrawTest, AButtonShowsTheTextAfterTheHashWhileTheWindowIsEnlarged) {
  auto& Button = AddButton<TButtonGraph>("I#OOOOOO");
  const auto CaptionWidth = [&](const char* Output) {
    Button.SetPropText(PropLType, QString::fromLatin1(Output));
    Image.fill(Qt::white);
    Button.DrawElement(Canvas);
    return Extent(Red).Width();
  };
  const int Normal = CaptionWidth("1100");
  Window.Expanded = true;
  EXPECT_GT(CaptionWidth("1100"), 3 * Normal);
  EXPECT_EQ(CaptionWidth("-9"), Normal) << "the command -9 names its window after the hash";
}

TEST_F(SwitchesDrawTest, DisabledControlsAreHatchedOnlyWhileRunning) {
  for (const bool Running : {false, true}) {
    Image.fill(Qt::white);
    Window.Running = Running;
    auto& Button = AddButton<TButtonGraph>();
    SetProp(Button, "SimEnabled (0/1)", QStringLiteral("0"));
    Button.DrawElement(Canvas);
    // Every second pixel of the whole rectangle is inverted (x + y even).
    EXPECT_EQ(At(30, 20), Running ? Magenta : Green);
    EXPECT_EQ(At(31, 20), Green);
    EXPECT_EQ(At(10, 16), Running ? Black : White);
    EXPECT_EQ(At(69, 39), Running ? White : Black);  // the bevel too
    EXPECT_EQ(At(69, 38), Black);                    // x + y odd
  }
}

TEST_F(SwitchesDrawTest, PictureLayouts) {
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("knopf.bmp"));
  // 10 x 6 red, its bottom-left pixel magenta: drawn transparent, so that pixel shows the face.
  ASSERT_TRUE(WritePicture(File, 10, 6, QColor(255, 0, 0), QColor(255, 0, 255)));
  constexpr TColorRef Blue = 0xFF0000;
  const struct {
    const char* Caption;
    const char* Position;
    bool Pressed;
    int Left, Top;  // expected top-left of the picture
  } Cases[] = {
      {"", "0", false, 35, 24},      // centred: 10 + (60 - 10) / 2, 15 + (25 - 6) / 2
      {"", "0", true, 36, 25},       // pressed: (58 - 10) / 2 + 2, (23 - 6) / 2 + 2
      {"Text", "0", false, 14, 24},  // left of the caption, 4 pixels in
      {"Text", "0", true, 16, 25},
  };
  for (const auto& C : Cases) {
    Image.fill(Qt::white);
    auto& Button = AddButton<TButtonGraph>(C.Caption);
    Button.SetPropText(PropRGBStroke, QString::number(Blue));
    SetProp(Button, "BMPFile or Id", File);
    SetProp(Button, "BMPPosition (0/1)", QString::fromLatin1(C.Position));
    Button.SetState(C.Pressed);
    Button.DrawElement(Canvas);
    EXPECT_EQ(At(C.Left, C.Top), Red) << C.Caption << C.Pressed;
    EXPECT_EQ(At(C.Left + 9, C.Top + 4), Red);
    EXPECT_NE(At(C.Left - 1, C.Top), Red);
    EXPECT_NE(At(C.Left + 10, C.Top), Red);
    EXPECT_EQ(At(C.Left, C.Top + 5), Green);  // the transparent corner
    if (*C.Caption) {
      EXPECT_GE(Extent(Blue).Left, C.Left + 10 + 4) << "the caption's box starts right of the picture";
    }
  }

  // Picture above the caption: centred across, the pair centred top to bottom.
  Image.fill(Qt::white);
  auto& Above = AddButton<TSwitchGraph>("Text");
  Above.SetPropText(PropRGBStroke, QString::number(Blue));
  SetProp(Above, "BMPFile or Id", File);
  SetProp(Above, "BMPPosition (0/1)", QStringLiteral("1"));
  Above.DrawElement(Canvas);
  Canvas.Font = TFont{};
  const int TextH = Canvas.TextHeight(QStringLiteral("Text"));
  const int M = (25 - 6 - TextH - 2) / 2;
  EXPECT_EQ(Extent(Red).Left, 35);
  EXPECT_EQ(Extent(Red).Top, 15 + M);
  EXPECT_GE(Extent(Blue).Top, 15 + M + 6);
}

TEST_F(SwitchesDrawTest, AMissingPictureLeavesTheCaptionAlone) {
  auto& Plain = AddButton<TSwitchGraph>("Text");
  Plain.DrawElement(Canvas);
  const TRect Without = Extent(Red);
  Image.fill(Qt::white);
  auto& Missing = AddButton<TSwitchGraph>("Text");
  SetProp(Missing, "BMPFile or Id", QStringLiteral("/nirgends/fehlt.bmp"));
  Missing.DrawElement(Canvas);
  EXPECT_EQ(Extent(Red), Without);
  Image.fill(Qt::white);
  auto& Unknown = AddButton<TSwitchGraph>("Text");
  SetProp(Unknown, "BMPFile or Id", QStringLiteral("4711"));  // no such library picture
  Unknown.DrawElement(Canvas);
  EXPECT_EQ(Extent(Red), Without);
}

TEST_F(SwitchesDrawTest, HiddenByItsConditionAndHostileValues) {
  auto& Hidden = AddButton<TSwitchGraph>("Text");
  Hidden.SetPropText(PropCIn, QStringLiteral("1"));
  Hidden.SetPropText(PropCInMin, QStringLiteral("1"));
  Hidden.SetPropText(PropCInMax, QStringLiteral("2"));
  Hidden.DrawElement(Canvas);
  EXPECT_TRUE(Extent(Green).IsEmpty());
  Window.Table[1] = 1.5L;
  Hidden.DrawElement(Canvas);
  EXPECT_FALSE(Extent(Green).IsEmpty());

  // A position without a pixel ends the paint; bounds are none; a huge font is bounded.
  Image.fill(Qt::white);
  auto& Far = AddButton<TButtonGraph>("Text");
  SetProp(Far, "x", QStringLiteral("1E30"));
  EXPECT_THROW(Far.DrawElement(Canvas), EDrawError);
  EXPECT_EQ(Far.GetBounds(), NoBounds);
  auto& Huge = AddButton<TButtonGraph>("Text");
  SetProp(Huge, "FontSize", QStringLiteral("2000000000"));
  Huge.DrawElement(Canvas);
  EXPECT_EQ(Huge.GetBounds(), (TRect{10, 15, 70, 40}));
}

TEST_F(SwitchesDrawTest, BoundsFrameAndMove) {
  Window.Design = true;
  auto& Switch = AddButton<TSwitchGraph>();
  EXPECT_EQ(Switch.GetBounds(), (TRect{10, 15, 70, 40}));
  EXPECT_TRUE(Switch.IsMovable());
  Switch.MoveToBounds(TRect{15, 5, 75, 30});
  EXPECT_EQ(Switch.PropText(PropOf(Switch, "x")), QStringLiteral("15"));
  EXPECT_EQ(Switch.PropText(PropOf(Switch, "y")), QStringLiteral("30"));
  // The selection frame lies 6 pixels outside the rectangle.
  Switch.Selected = true;
  Switch.DrawElement(Canvas);
  EXPECT_NE(At(15 - 6, 5 - 6), White);
  SetProp(Switch, "x", QStringLiteral("i1+10"));
  EXPECT_FALSE(Switch.IsMovable());
}

}  // namespace
}  // namespace zol

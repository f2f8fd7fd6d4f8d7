// The YTANALYZE button: its face, its picture and what a click opens.
#include <gtest/gtest.h>

#include <QImage>

#include "../support/supporttesting.h"
#include "elements/analysis.h"
#include "elements/pictures.h"
#include "elements/plots.h"
#include "fakes.h"
#include "platform/bitmap.h"

namespace zol {
namespace {

// Own property indices follow the common ones, so Caption is the first own index and the others
// are counted from it.
constexpr int Own = CommonPropCount;
constexpr int Caption = Own + 0, Picture = Own + 6, PictureAbove = Own + 7, SaveButton = Own + 9,
              PrintButton = Own + 10, SimEnabled = Own + 11;
// TColorRef keeps red in the low byte and blue in the high byte, so Red is 0x0000FF and Blue
// 0xFF0000; At() builds the same layout from a QImage pixel.
constexpr TColorRef White = 0xFFFFFF, Black = 0, Silver = 0xC0C0C0, Gray = 0x808080, Green = 0x00FF00, Red = 0x0000FF,
                    Blue = 0xFF0000;

// A window whose library holds picture 7: 6 × 6 blue with a red bottom-left pixel (transparent).
class TPictureOwner : public TFakeOwner {
 public:
  // Only number 7 exists in this library; a null Bitmap still gets true, which lets the call
  // report that the picture exists without loading it.
  bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) override {
    if (Number != 7) return false;
    if (Bitmap) {
      QImage Image(6, 6, QImage::Format_RGB32);
      Image.fill(QColor(0, 0, 255));
      // Pixel (0, 5) is the bottom-left one; PictureBesideAboveOrAlone expects the face colour
      // there, not red.
      Image.setPixelColor(0, 5, QColor(255, 0, 0));
      Bitmap->Assign(Image);
    }
    return true;
  }
};

// One opening of the analysis dialog.
struct TOpened {
  // The plot the opener was handed, compared by address with the plot the test expects.
  TYTPlotGraph* Plot;
  bool Save, Print;
};

class YTAnalyzeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Owner.Design = false;
    Owner.Variables = &Vars;
    Image.fill(Qt::white);
    // The fake opener replaces the installed one for each test and records every call; TearDown
    // puts the earlier opener back. It also checks that the button is already released when the
    // dialog opens.
    Previous = SetYTAnalyzeOpener([this](TYTPlotGraph& Plot, bool Save, bool Print, QWidget*) {
      Opened.push_back({&Plot, Save, Print});
      EXPECT_FALSE(Button->Pressed()) << "released before the dialog opens";
    });
  }
  void TearDown() override { SetYTAnalyzeOpener(Previous); }

  // The fixture owns each plot, while Owner only holds a raw pointer. The order of Owner.Elements
  // matters because the button looks for plots placed before it.
  TYTPlotGraph& AddPlot(int Group) {
    Elements.push_back(std::make_unique<TYTPlotGraph>(&Owner, &Vars));
    Elements.back()->SetPropText(Own + 5, QString::number(Group));
    Owner.Elements.push_back(Elements.back().get());
    return static_cast<TYTPlotGraph&>(*Elements.back());
  }
  // The button is pushed after whatever plots the test added before this call, so its place in the
  // list is set by the call order.
  void AddButton() { Owner.Elements.push_back(Button.get()); }
  void Draw() {
    TCanvas C(&Image);
    Button->DrawElement(C);
  }
  TColorRef At(int X, int Y) const {
    const QRgb P = Image.pixel(X, Y);
    return static_cast<TColorRef>(qRed(P) | (qGreen(P) << 8) | (qBlue(P) << 16));
  }
  // Leftmost column in the button's rows with Colour; -1 if none.
  int LeftmostOf(TColorRef Colour) const {
    // Columns are the outer loop, so the first hit is the leftmost column; rows 27 … 47 stay
    // inside the button's rows 25 … 49.
    for (int X = 40; X < 120; ++X) {
      for (int Y = 27; Y < 48; ++Y) {
        if (At(X, Y) == Colour) return X;
      }
    }
    return -1;
  }
  void Click(int X, int Y) {
    // Presses go from the last element to the first, then releases go to every element in list
    // order.
    for (auto It = Owner.Elements.rbegin(); It != Owner.Elements.rend(); ++It) (*It)->MouseDown(X, Y);
    for (TGraph* E : Owner.Elements) E->MouseUp(X, Y);
  }

  VariableTable Vars;
  TPictureOwner Owner;
  std::vector<std::unique_ptr<TGraph>> Elements;
  std::unique_ptr<TYTAnalyzeGraph> Button = std::make_unique<TYTAnalyzeGraph>(&Owner, &Vars);
  std::vector<TOpened> Opened;
  TYTAnalyzeOpener Previous;
  // A 200 × 100 window that holds the button area (40, 25) … (120, 50).
  QImage Image{200, 100, QImage::Format_RGB32};
};

// --- the face ----------------------------------------------------------------------------------

TEST_F(YTAnalyzeTest, RaisedEdgeSinksWhenPressed) {
  // Button area (40, 25) … (120, 50).
  Button->SetPropText(PropRGBFill, QStringLiteral("65280"));
  // With no caption, only the green fill shows in the middle of the face.
  Button->SetPropText(Caption, QString());
  // When up, the outer ring is white at the top and left and black at the bottom and right, with a
  // silver and gray inner ring; pressing swaps them. The corners (40, 49) and (119, 25) belong to
  // the dark edge, and pixels just outside stay white.
  const struct {
    int X, Y;
    TColorRef Up, Down;
  } Probes[] = {
      {40, 35, White, Black},  {60, 25, White, Black},  {119, 35, Black, White}, {60, 49, Black, White},
      {41, 35, Silver, Gray},  {60, 26, Silver, Gray},  {118, 35, Gray, Silver}, {60, 48, Gray, Silver},
      {40, 49, Black, White},  {119, 25, Black, White}, {70, 37, Green, Green},  {39, 35, White, White},
      {120, 35, White, White}, {60, 24, White, White},  {60, 50, White, White},
  };
  Draw();
  for (const auto& P : Probes) EXPECT_EQ(At(P.X, P.Y), P.Up) << "up " << P.X << "," << P.Y;
  Button->SetPressed(true);
  Draw();
  for (const auto& P : Probes) EXPECT_EQ(At(P.X, P.Y), P.Down) << "down " << P.X << "," << P.Y;
}

// Only the text after "#" is drawn, so the shorter caption starts further right than the whole
// text.
TEST_F(YTAnalyzeTest, CaptionAfterTheHashMovesWithThePress) {
  Button->SetPropText(PropRGBStroke, QStringLiteral("255"));
  Button->SetPropText(Caption, QStringLiteral("Zeile 1#Auswertung"));
  Draw();
  const int Up = LeftmostOf(Red);
  ASSERT_GT(Up, 45);
  EXPECT_LT(Up, 70) << "centred";
  Image.fill(Qt::white);
  Button->SetPressed(true);
  Draw();
  // Pressing shifts the caption two pixels to the right.
  EXPECT_EQ(LeftmostOf(Red), Up + 2);

  // Without "#" the whole caption shows: it is wider.
  Image.fill(Qt::white);
  Button->SetPressed(false);
  Button->SetPropText(Caption, QStringLiteral("Zeile 1 Auswertung"));
  Draw();
  EXPECT_LT(LeftmostOf(Red), Up);
}

TEST_F(YTAnalyzeTest, PictureBesideAboveOrAlone) {
  Button->SetPropText(Picture, QStringLiteral("7"));
  Button->SetPropText(Caption, QString());
  Draw();
  // The 6 × 6 picture is centred in the face: x 40 + (80 − 6) / 2 = 77, and y starts at 34, so it
  // covers 77 … 82 and 34 … 39. Pixel (77, 39) is the picture's transparent bottom-left pixel.
  EXPECT_EQ(At(77, 34), Blue) << "alone: centred";
  EXPECT_EQ(At(82, 39), Blue);
  EXPECT_EQ(At(77, 39), Silver) << "its transparent corner shows the face";
  EXPECT_EQ(Button->LoadedName(), QStringLiteral("7"));

  Image.fill(Qt::white);
  Button->SetPropText(Caption, QStringLiteral("Kurve"));
  Button->SetPropText(PropRGBStroke, QStringLiteral("255"));
  Draw();
  // Beside the caption, the picture starts at 40 + 4 = 44 and ends at 49, so the caption starts at
  // 49 + 1 + 4 = 54 or later.
  EXPECT_EQ(At(44, 34), Blue) << "beside: 4 pixels from the left edge";
  EXPECT_GE(LeftmostOf(Red), 54) << "the caption starts 4 pixels right of the picture";

  Image.fill(Qt::white);
  Button->SetPropText(PictureAbove, QStringLiteral("1"));
  Draw();
  int PictureTop = -1, CaptionTop = -1;
  // Rows are scanned from the top until both colours are found.
  for (int Y = 25; Y < 50 && (PictureTop < 0 || CaptionTop < 0); ++Y) {
    for (int X = 42; X < 118; ++X) {
      if (PictureTop < 0 && At(X, Y) == Blue) PictureTop = Y;
      if (CaptionTop < 0 && At(X, Y) == Red) CaptionTop = Y;
    }
  }
  // The picture is 6 rows tall, so the caption's first row lies below it.
  EXPECT_GT(CaptionTop, PictureTop + 6) << "stacked: caption under the picture";
  EXPECT_EQ(At(77, PictureTop), Blue) << "centred";

  // A name that names nothing shows only the caption.
  Image.fill(Qt::white);
  // The library only knows number 7, so this name loads no picture.
  Button->SetPropText(Picture, QStringLiteral("keins.bmp"));
  Draw();
  EXPECT_EQ(LeftmostOf(Blue), -1);
  EXPECT_NE(LeftmostOf(Red), -1);
}

TEST_F(YTAnalyzeTest, DisabledDuringARunTheFaceIsInvertedThroughTheHatch) {
  // SimEnabled 0 only matters while Owner.Running is set.
  Button->SetPropText(SimEnabled, QStringLiteral("0"));
  Draw();
  const QImage Enabled = Image.copy();
  Owner.Running = true;
  Draw();
  const QImage& Hatch = Owner.Pictures().Disabled().Image();
  ASSERT_FALSE(Hatch.isNull());
  int Changed = 0;
  for (int Y = 25; Y < 50; ++Y) {
    for (int X = 40; X < 120; ++X) {
      // The expected pixel is the enabled face XOR the hatch tiled by modulo; the alpha byte is
      // masked off.
      const QRgb Expected = Enabled.pixel(X, Y) ^ (Hatch.pixel(X % Hatch.width(), Y % Hatch.height()) & 0xFFFFFF);
      ASSERT_EQ(Image.pixel(X, Y) & 0xFFFFFF, Expected & 0xFFFFFF) << X << "," << Y;
      Changed += Image.pixel(X, Y) != Enabled.pixel(X, Y);
    }
  }
  EXPECT_GT(Changed, 100);
  // A pixel outside the button area stays unchanged.
  EXPECT_EQ(Image.pixel(39, 30), Enabled.pixel(39, 30));
}

// --- clicks --------------------------------------------------------------------------------------

TEST_F(YTAnalyzeTest, AClickOpensTheDialogForTheNearestPlotsLeader) {
  // The third plot shares group 2 and sits nearest before the button, but the opener must receive
  // the group's first plot.
  TYTPlotGraph& Leader = AddPlot(2);
  AddPlot(-1);
  AddPlot(2);  // the nearest plot before the button: a follower
  AddButton();
  // Save is switched off here while Print keeps its default, so the two flags reach the opener
  // independently.
  Button->SetPropText(SaveButton, QStringLiteral("0"));
  Owner.Running = true;
  const int RepaintsBefore = Owner.Repaints;
  Click(60, 30);
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0].Plot, &Leader);
  EXPECT_FALSE(Opened[0].Save);
  EXPECT_TRUE(Opened[0].Print);
  EXPECT_FALSE(Button->Pressed());
  // One repaint comes from the press and one from the release.
  EXPECT_EQ(Owner.Repaints, RepaintsBefore + 2) << "pressed before, and again after (repaint on change)";

  // Outside the button: nothing.
  Click(10, 10);
  EXPECT_EQ(Opened.size(), 1u);
  // Each update of a released button does nothing.
  Button->UpdateOutput();
  EXPECT_EQ(Opened.size(), 1u);
}

TEST_F(YTAnalyzeTest, APressedStateReadFromAFileOnlyReleases) {
  AddPlot(-1);
  AddButton();
  // The test relies only on this saved line making Pressed() true after loading.
  QString Line = QStringLiteral("0\t12632256\t1\t-1\t0\t0\t\tCaption\t40\t50\t80\t25\t1\t*.BMP\t0\t8\t1\t1\t1");
  Button->SetLineForm(Line);
  ASSERT_TRUE(Button->Pressed());
  // The first update releases the loaded press without opening a dialog.
  Button->UpdateOutput();  // the first step after loading
  EXPECT_FALSE(Button->Pressed());
  EXPECT_TRUE(Opened.empty());
}

// The only plot comes after the button, so no plot before it qualifies.
TEST_F(YTAnalyzeTest, AButtonBeforeAnyPlotOpensNothing) {
  AddButton();
  AddPlot(-1);
  Click(60, 30);
  EXPECT_TRUE(Opened.empty());
  EXPECT_FALSE(Button->Pressed());
}

TEST_F(YTAnalyzeTest, DisabledButtonsBeepAndDesignModeOnlyPresses) {
  ::zol::testing::TDialogRecorder Recorder;
  AddPlot(-1);
  AddButton();
  Button->SetPropText(SimEnabled, QStringLiteral("0"));
  Owner.Running = true;
  Click(60, 30);
  EXPECT_EQ(Recorder.Beeps, 1);
  EXPECT_TRUE(Opened.empty());

  // Not running, SimEnabled 0 is no obstacle.
  Owner.Running = false;
  Click(60, 30);
  EXPECT_EQ(Opened.size(), 1u);

  // Design mode: the button is selected and pressed, but opens nothing; the release lets it go.
  Owner.Design = true;
  // Press and release are sent by hand so that Pressed() can be checked between them.
  for (auto It = Owner.Elements.rbegin(); It != Owner.Elements.rend(); ++It) (*It)->MouseDown(60, 30);
  EXPECT_TRUE(Button->Pressed());
  EXPECT_TRUE(Button->Selected);
  for (TGraph* E : Owner.Elements) E->MouseUp(60, 30);
  EXPECT_FALSE(Button->Pressed());
  EXPECT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Recorder.Beeps, 1);
}

TEST_F(YTAnalyzeTest, WithoutAnOpenerNothingOpens) {
  // An empty opener: a click must still release the button.
  SetYTAnalyzeOpener({});
  AddPlot(-1);
  AddButton();
  EXPECT_NO_FATAL_FAILURE(Click(60, 30));
  EXPECT_FALSE(Button->Pressed());
}

}  // namespace
}  // namespace zol

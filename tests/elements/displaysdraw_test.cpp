// Drawing of the displays: texts and their boxes, glyph rows and their colours, the lamps.
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <cmath>

#include "core/format/valueformat.h"
#include "elements/displays.h"
#include "elements/drawing.h"
#include "fakes.h"
#include "resources/builtin/builtinpictures.h"
#include "testkit.h"

namespace zol {
namespace {

// These values keep red in the lowest byte and blue in the highest, so a stroke property of 255
// draws RedPx and 65280 draws GreenPx.
constexpr TColorRef WhitePx = 0xFFFFFF;
constexpr TColorRef BlackPx = 0;
constexpr TColorRef RedPx = 0x0000FF;
constexpr TColorRef YellowPx = 0x00FFFF;
constexpr TColorRef GreenPx = 0x00FF00;
constexpr TColorRef CyanPx = 0xFFFF00;  // lit glyph dots
constexpr TColorRef GreyPx = 0x808080;
// Own + n addresses the n-th property after the ones common to all elements.
constexpr int Own = CommonPropCount;

class DisplaysDrawTest : public TElementDrawTest<TFakeOwner, 480, 240> {
 protected:
  // Onto what the picture already shows: several tests compose one picture from many draws.
  void Draw(TGraph& E) { E.DrawElement(Canvas); }
  // Pixels of the cell at (Left, Top) that differ from Glyph with its lit and unlit colours
  // replaced by Lit and Unlit (Scale: each glyph pixel a Scale × Scale square, probed at its centre).
  int Mismatches(int Left, int Top, const QImage& Glyph, TColorRef Lit = CyanPx, TColorRef Unlit = 0x808000,
                 int Scale = 1) {
    // Example: with Scale 3, glyph pixel (2, 1) is probed at (Left + 7, Top + 4), the centre of
    // its 3 × 3 square.
    int Count = 0;
    for (int GY = 0; GY < Glyph.height(); ++GY)
      for (int GX = 0; GX < Glyph.width(); ++GX) {
        TColorRef Want = QColorToColorRef(Glyph.pixelColor(GX, GY));
        if (Want == CyanPx) Want = Lit;
        if (Want == 0x808000) Want = Unlit;
        // The comparison adds 1 for each probe that differs from the wanted colour.
        Count += At(Left + GX * Scale + Scale / 2, Top + GY * Scale + Scale / 2) != Want;
      }
    return Count;
  }
  const QImage& GlyphImage(TGlyphSet Set, int Index) {
    return Owner.Pictures().Glyphs(Set)[static_cast<std::size_t>(Index)]->Image();
  }
  // Text width and height in a font, as the canvas measures them.
  QSize TextSize(const char* Font, int Size, const QString& Text) {
    Canvas.Font.Name = QString::fromUtf8(Font);
    Canvas.Font.Size = Size;
    return {Canvas.TextWidth(Text), Canvas.TextHeight(Text)};
  }
  // Leftmost and rightmost column within Box holding a pixel of Color.
  std::pair<int, int> Extent(const TRect& Box, TColorRef Color) {
    // The start values make Left greater than Right when no pixel has the colour, which callers
    // detect with ASSERT_LT.
    int Left = Box.Right, Right = Box.Left - 1;
    for (int Yy = Box.Top; Yy < Box.Bottom; ++Yy)
      for (int Xx = Box.Left; Xx < Box.Right; ++Xx) {
        if (At(Xx, Yy) != Color) continue;
        Left = std::min(Left, Xx);
        Right = std::max(Right, Xx);
      }
    return {Left, Right};
  }
};

// --- NUMBER ------------------------------------------------------------------------------------

TEST_F(DisplaysDrawTest, NumberFormatsItsInput) {
  const struct {
    const char* Format;
    const char* Input;
    const char* Shown;
  } Cases[] = {
      {"%5d", "2.5", "    2"},  // an integer conversion rounds halves to even
      {"%5d", "3.5", "    4"},
      {"T = %4.1f °C", "21.26", "T = 21.3 °C"},
      {"Stufe %d von 3", "2.0", "Stufe 2 von 3"},  // "2" alone would be the signal i2
      {"%.1f%%", "50.0", "50.0%"},
      {"ohne Wert", "7", "ohne Wert"},
      {"%s", "1", "***"},  // a format that cannot take a number
      {"%x", "5", "***"},  // no "d": the value goes in as a real
      {"%4.1f %d", "5", "***"},
      {"%d", "1E30", "***"},   // no integer of that size
      {"%4.1f", "-1", "***"},  // input reference to nothing
  };
  // One element serves all cases. Each Set changes only the format (Own + 4) and the input
  // reference (Own + 5).
  TNumberGraph Number(&Owner, &Vars);
  for (const auto& C : Cases) {
    Set(Number, {{Own + 4, C.Format}, {Own + 5, C.Input}});
    EXPECT_EQ(Number.DisplayText(), QString::fromUtf8(C.Shown)) << C.Format << " " << C.Input;
  }
  // A signal: i2 = 12.25 (ties go away from zero, as numbers are read).
  Vars[2] = 12.25L;
  Set(Number, {{Own + 4, "%5.1f"}, {Own + 5, "2"}});
  EXPECT_EQ(Number.DisplayText(), QStringLiteral(" 12.3"));
}

TEST_F(DisplaysDrawTest, NumberWithFixedWidthKeepsItsBoxAndCentresTheText) {
  TNumberGraph Number(&Owner, &Vars);
  Set(Number, {{PropRGBStroke, "255"},
               {Own + 0, "50"},
               {Own + 1, "60"},
               {Own + 4, "%.1f"},
               {Own + 5, "2"},
               {Own + 6, "1"},
               {Own + 8, "100"}});
  // H is the height of ARIAL 10 text, which the box keeps for every value shown.
  const int H = TextSize("ARIAL", 10, QStringLiteral("1.0")).height();
  // A short and a long value must give the same box and frame. Their left and right text gaps
  // inside 50..149 may differ by at most 2 pixels.
  for (const char* Value : {"1", "-12345.6"}) {
    Image.fill(Qt::white);
    Vars[2] = QString::fromUtf8(Value).toDouble();
    Draw(Number);
    // text box 50..150 × 60−H..60; a 1-pixel frame 4 pixels outside it
    EXPECT_EQ(At(46, 50), RedPx) << Value;
    EXPECT_EQ(At(153, 50), RedPx) << Value;
    EXPECT_EQ(At(45, 50), WhitePx) << Value;
    EXPECT_EQ(At(154, 50), WhitePx) << Value;
    EXPECT_EQ(At(100, 63), RedPx) << Value;
    EXPECT_EQ(At(100, 60 - H - 4), RedPx) << Value;
    // The bounds are the text box without the frame drawn 4 pixels outside it.
    EXPECT_EQ(Number.GetBounds(), (TRect{50, 60 - H, 150, 60})) << Value;
    // The search stays inside the frame, at 48..152, so only red text pixels are found.
    const auto [Left, Right] = Extent({48, 60 - H, 152, 60}, RedPx);
    ASSERT_LT(Left, Right) << Value;
    EXPECT_LE(std::abs((Left - 50) - (149 - Right)), 2) << Value << ": " << Left << ".." << Right;
  }
}

TEST_F(DisplaysDrawTest, NumberAutoWidthFollowsTheText) {
  TNumberGraph Number(&Owner, &Vars);
  Set(Number, {{Own + 0, "30"}, {Own + 1, "80"}, {Own + 2, "12"}, {Own + 5, "3"}});
  Vars[3] = 2.25L;
  // The default format %4.1f turns the input i3 = 2.25 into " 2.3" in ARIAL 12, and the box width
  // follows that text.
  const QSize S = TextSize("ARIAL", 12, QStringLiteral(" 2.3"));
  EXPECT_EQ(Number.GetBounds(), (TRect{30, 80 - S.height(), 30 + S.width(), 80}));
  Set(Number, {{Own + 6, "3"}, {Own + 7, "2"}});  // type 3 widens the bounds by 2·2+2
  // The six-pixel growth on every side is the 2·2+2 from the border width 2.
  EXPECT_EQ(Number.GetBounds(), (TRect{30 - 6, 80 - S.height() - 6, 30 + S.width() + 6, 86}));
}

TEST_F(DisplaysDrawTest, NumberAndMessageFrameStyles) {
  TNumberGraph Number(&Owner, &Vars);
  Set(Number, {{PropRGBStroke, "255"},
               {PropRGBFill, "65535"},
               {Own + 0, "80"},
               {Own + 1, "100"},
               {Own + 2, "12"},
               {Own + 5, "1"}});
  Vars[1] = 8;
  // Input 1 defaults to i1; Vars[1] = 8 under the default %4.1f gives " 8.0".
  const QSize S = TextSize("ARIAL", 12, QStringLiteral(" 8.0"));
  const TRect Text{80, 100 - S.height(), 80 + S.width(), 100};
  struct TProbe {
    int X, Y;
    TColorRef Color;
  };
  const struct {
    const char* Type;
    const char* Fill;
    std::vector<TProbe> Probes;
  } Cases[] = {
      {"0", "65535", {{Text.Left - 4, Text.Top + 2, WhitePx}, {Text.Left - 6, Text.Top + 2, WhitePx}}},
      // 1: outline in the stroke colour 4 pixels outside, no fill
      {"1", "65535", {{Text.Left - 4, Text.Top + 2, RedPx}, {Text.Left - 2, Text.Top + 2, WhitePx}}},
      // 2: the same filled with RGBFill
      {"2", "65535", {{Text.Left - 4, Text.Top + 2, RedPx}, {Text.Left - 2, Text.Top + 2, YellowPx}}},
      // 3: a black outline 6 pixels outside, the sunken edge inside it, no fill
      {"3",
       "65535",
       {{Text.Left - 6, Text.Top + 2, BlackPx},
        {Text.Right + 5, Text.Top + 2, BlackPx},
        {Text.Left - 4, Text.Top + 2, GreyPx},
        {Text.Right + 3, Text.Top + 2, 0xC0C0C0},
        {Text.Left + 2, Text.Bottom + 4, 0xC0C0C0},
        {Text.Left - 2, Text.Top + 2, WhitePx}}},
      // 4: filled; the light edge turns white on a silver fill
      {"4", "65535", {{Text.Left - 6, Text.Top + 2, BlackPx}, {Text.Left - 1, Text.Top + 2, YellowPx}}},
      {"4", "12632256", {{Text.Right + 3, Text.Top + 2, WhitePx}, {Text.Left - 1, Text.Top + 2, 0xC0C0C0}}},
  };
  for (const auto& C : Cases) {
    Image.fill(Qt::white);
    // Both the frame type and the fill are set anew in each case, so no case inherits the previous
    // one's fill.
    Set(Number, {{Own + 6, C.Type}, {PropRGBFill, C.Fill}});
    Draw(Number);
    for (const TProbe& P : C.Probes)
      EXPECT_EQ(At(P.X, P.Y), P.Color) << "type " << C.Type << " at " << P.X << "," << P.Y;
  }

  // MESSAGE draws the same frames around its box.
  TMessageGraph Message(&Owner, &Vars);
  // Own + 3 is the size 12 and Own + 13 the frame type 1, an outline in the stroke colour.
  Set(Message, {{PropRGBStroke, "255"}, {Own + 0, "80"}, {Own + 1, "100"}, {Own + 3, "12"}, {Own + 13, "1"}});
  Image.fill(Qt::white);
  Draw(Message);
  // With the default texts the box is as wide as "Normal". Its outline sits at 80 − 4 on the left
  // and at Widest + 3 on the right, where the box's right edge is exclusive.
  const int Widest = TextSize("ARIAL", 12, QStringLiteral("Normal")).width();
  EXPECT_EQ(At(76, 95), RedPx);
  EXPECT_EQ(At(80 + Widest + 3, 95), RedPx);
}

// --- MESSAGE -----------------------------------------------------------------------------------

TEST_F(DisplaysDrawTest, MessageChoosesByThresholds) {
  // The default line gives thresholds 0 and 1. Inputs below 0 show Low in yellow, 0 to 1 inclusive
  // Normal, and above 1 High in red.
  TMessageGraph Message(&Owner, &Vars);
  const struct {
    long double Input;
    const char* Text;
    TColorRef Color;
  } Cases[] = {{-0.1L, "Low", YellowPx},
               {0, "Normal", 0x008000},
               {1, "Normal", 0x008000},
               {1.0001L, "High", RedPx},
               {-99999, "***", BlackPx}};
  for (const auto& C : Cases) {
    Vars[1] = C.Input;
    const TMessageGraph::TMessage M = Message.CurrentMessage();
    EXPECT_EQ(M.Text, QString::fromUtf8(C.Text)) << static_cast<double>(C.Input);
    EXPECT_EQ(M.Color, C.Color) << static_cast<double>(C.Input);
  }
  // An input reference of -1 shows *** whatever i1 holds.
  Set(Message, {{Own + 2, "-1"}});
  EXPECT_EQ(Message.CurrentMessage().Text, QStringLiteral("***"));
}

TEST_F(DisplaysDrawTest, MessageBoxKeepsItsSizeAndCentresTheText) {
  TMessageGraph Message(&Owner, &Vars);
  Set(Message, {{Own + 0, "100"},
                {Own + 1, "100"},
                {Own + 5, "Zu tief"},
                {Own + 6, "ok"},
                {Own + 7, "Viel zu hoch"},
                {Own + 10, "255"},
                {Own + 11, "255"},
                {Own + 12, "255"}});
  const QSize Wide = TextSize("ARIAL", 10, QStringLiteral("Viel zu hoch"));
  const QSize Ok = TextSize("ARIAL", 10, QStringLiteral("ok"));
  // The box takes the widest of the three texts, "Viel zu hoch", so it keeps one size whichever
  // message is chosen.
  const TRect Box{100, 100 - Wide.height(), 100 + Wide.width(), 100};
  for (long double Input : {-1.0L, 0.5L, 2.0L}) {
    Vars[1] = Input;
    EXPECT_EQ(Message.GetBounds(), Box) << static_cast<double>(Input);
  }
  Vars[1] = 0.5L;
  Draw(Message);
  // The short text "ok" is centred: it starts half of the spare width, (Wide − Ok) / 2, to the
  // right of x.
  const int Expected = 100 + (Wide.width() - Ok.width()) / 2;
  const auto [Left, Right] = Extent(Box, RedPx);
  EXPECT_NEAR(Left, Expected, 2);
  EXPECT_LT(Right, Expected + Ok.width());
  // Not centred: at x.
  Set(Message, {{Own + 15, "0"}});
  Image.fill(Qt::white);
  Draw(Message);
  EXPECT_NEAR(Extent(Box, RedPx).first, 100, 2);
}

// --- LCD, 7SEG ---------------------------------------------------------------------------------

TEST_F(DisplaysDrawTest, LcdShowsTheFormattedNumberAsGlyphs) {
  TLCDGraph Lcd(&Owner, &Vars);
  Set(Lcd, {{Own + 0, "20"}, {Own + 1, "60"}});
  // The default format %4.1f shows 3.14159 as " 3.1", one glyph per character in four cells.
  Vars[1] = 3.14159L;
  EXPECT_EQ(Lcd.DisplayText(), QStringLiteral(" 3.1"));
  Draw(Lcd);
  // cells of 16 × 22 from (20, 38): blank, 3, point, 1
  const int Glyphs[] = {15, 3, 13, 1};
  for (int I = 0; I < 4; ++I)
    EXPECT_EQ(Mismatches(20 + 16 * I, 38, GlyphImage(TGlyphSet::LCDNormal, Glyphs[I])), 0) << "cell " << I;
  EXPECT_EQ(At(20 + 64, 50), WhitePx);  // nothing after the fourth cell

  const struct {
    long double Input;
    const char* Reference;
    const char* Shown;
  } Cases[] = {{12345, "1", "1234"}, {0, "-1", "-999"}, {-2.25L, "1", "-2.3"}};
  for (const auto& C : Cases) {
    Vars[1] = C.Input;
    Set(Lcd, {{Own + 4, C.Reference}});
    EXPECT_EQ(Lcd.DisplayText(), QString::fromLatin1(C.Shown)) << C.Shown;
  }
}

TEST_F(DisplaysDrawTest, GlyphCellsBySize) {
  Vars[1] = 8;
  const struct {
    const char* Name;
    TFactory Create;
    const char* Size;
    TGlyphSet Set;
    int Width, Height, Scale;
  } Cases[] = {
      {"LCD 0", &Make<TLCDGraph>, "0", TGlyphSet::LCDSmall, 11, 15, 1},
      {"LCD 1", &Make<TLCDGraph>, "1", TGlyphSet::LCDNormal, 16, 22, 1},
      {"LCD 3", &Make<TLCDGraph>, "3", TGlyphSet::LCDNormal, 48, 66, 3},
      {"7SEG 0", &Make<TSeg7Graph>, "0", TGlyphSet::Seg7Normal, 16, 22, 1},  // read as 1
      {"7SEG 1", &Make<TSeg7Graph>, "1", TGlyphSet::Seg7Normal, 16, 22, 1},
      {"7SEG 2", &Make<TSeg7Graph>, "2", TGlyphSet::Seg7Big, 32, 44, 1},  // the big set, unscaled
      {"7SEG 4", &Make<TSeg7Graph>, "4", TGlyphSet::Seg7Normal, 64, 88, 4},
  };
  for (const auto& C : Cases) {
    Image.fill(Qt::white);
    auto E = C.Create(&Owner, &Vars);
    // With Own + 2 at 2 and Own + 3 at 0, the value 8 is shown as " 8" in two cells. Own + 7 is
    // the size under test.
    Set(*E, {{Own + 0, "10"}, {Own + 1, "100"}, {Own + 2, "2"}, {Own + 3, "0"}, {Own + 7, C.Size}});
    Draw(*E);
    // " 8": a blank cell, then the 8
    EXPECT_EQ(Mismatches(10 + C.Width, 100 - C.Height, GlyphImage(C.Set, 8), CyanPx, 0x808000, C.Scale), 0) << C.Name;
    EXPECT_EQ(Mismatches(10, 100 - C.Height, GlyphImage(C.Set, 15), CyanPx, 0x808000, C.Scale), 0) << C.Name;
    // The bounds reach 2 pixels beyond the two cells on every side; for example LCD 1 gives 8..44
    // × 76..102.
    EXPECT_EQ(E->GetBounds(), (TRect{8, 100 - C.Height - 2, 10 + 2 * C.Width + 2, 102})) << C.Name;
  }
}

TEST_F(DisplaysDrawTest, LcdRecoloursItsGlyphsOnlyWhenTheColourChanges) {
  TLCDGraph Lcd(&Owner, &Vars);
  Set(Lcd, {{Own + 0, "20"}, {Own + 1, "60"}, {Own + 2, "1"}, {Own + 3, "0"}});
  Vars[1] = 8;
  const QImage& Eight = GlyphImage(TGlyphSet::LCDNormal, 8);
  // Two draws at the glyphs' own cyan, to show that repeated draws make no coloured copy.
  Draw(Lcd);
  Draw(Lcd);
  EXPECT_EQ(Lcd.Recolourings(), 0);  // the glyphs' own colour needs no copy

  Set(Lcd, {{PropRGBStroke, "255"}});
  Draw(Lcd);
  // A new stroke colour lights the dots red, and the unlit dots take half of it, (127, 0, 0).
  EXPECT_EQ(Mismatches(20, 38, Eight, RedPx, RGBToColorRef(127, 0, 0)), 0);
  for (int I = 0; I < 5; ++I) Draw(Lcd);
  // Five further draws in the same colour add no recolouring, so the count stays at 1.
  EXPECT_EQ(Lcd.Recolourings(), 1);

  // Back to cyan: the unlit dots are now the halved colour.
  Set(Lcd, {{PropRGBStroke, "16776960"}});
  Draw(Lcd);
  EXPECT_EQ(Mismatches(20, 38, Eight, CyanPx, RGBToColorRef(0, 127, 127)), 0);
  EXPECT_EQ(Lcd.Recolourings(), 2);

  // Black makes lit and unlit dots black like the background; a later colour still finds them.
  Set(Lcd, {{PropRGBStroke, "0"}});
  Draw(Lcd);
  EXPECT_EQ(Mismatches(20, 38, Eight, BlackPx, BlackPx), 0);
  Set(Lcd, {{PropRGBStroke, "65280"}});
  Draw(Lcd);
  // After black, green still finds the lit and unlit dots, with the unlit ones at half green.
  EXPECT_EQ(Mismatches(20, 38, Eight, GreenPx, RGBToColorRef(0, 127, 0)), 0);

  // A colour given by an expression is followed as it changes.
  Set(Lcd, {{PropRGBStroke, "I2"}});
  Vars[2] = 255;
  Draw(Lcd);
  EXPECT_EQ(Mismatches(20, 38, Eight, RedPx, RGBToColorRef(127, 0, 0)), 0);
}

TEST_F(DisplaysDrawTest, GlyphBackgroundTypes) {
  TSeg7Graph Seg(&Owner, &Vars);
  Set(Seg, {{Own + 0, "40"}, {Own + 1, "100"}, {Own + 2, "2"}, {Own + 3, "0"}});
  Vars[1] = 7;
  // glyph row 40..72 × 78..100
  const struct {
    const char* Type;
    const char* Fill;
    TColorRef Outside1, Outside3;  // 1 and 3 pixels left of the row
    TRect Bounds;
  } Cases[] = {
      {"0", "16777215", WhitePx, WhitePx, {38, 76, 74, 102}},
      {"1", "16777215", BlackPx, WhitePx, {38, 76, 74, 102}},
      {"1", "-1", WhitePx, WhitePx, {38, 76, 74, 102}},       // no fill: only the outline
      {"2", "16777215", BlackPx, GreyPx, {36, 74, 76, 104}},  // the sunken edge at 37..38
  };
  for (const auto& C : Cases) {
    Image.fill(Qt::white);
    Set(Seg, {{Own + 5, C.Type}, {PropRGBFill, C.Fill}});
    Draw(Seg);
    // x 39 is one pixel and x 37 three pixels left of the glyph row, which starts at x 40.
    EXPECT_EQ(At(39, 90), C.Outside1) << C.Type << " " << C.Fill;
    EXPECT_EQ(At(37, 90), C.Outside3) << C.Type << " " << C.Fill;
    EXPECT_EQ(Seg.GetBounds(), C.Bounds) << C.Type;
  }
  // Type 2: the sunken edge two pixels inside the box (36..76 × 74..104).
  Set(Seg, {{Own + 5, "2"}, {PropRGBFill, "0"}});
  // A fill of 0 is black, so the inner probes show the sunken edge against a black fill.
  Draw(Seg);
  EXPECT_EQ(At(36, 90), BlackPx);
  EXPECT_EQ(At(38, 90), GreyPx);
  EXPECT_EQ(At(74, 90), 0xC0C0C0);
  EXPECT_EQ(At(50, 102), 0xC0C0C0);
  EXPECT_EQ(At(50, 76), GreyPx);
}

// --- LCDTEXT -----------------------------------------------------------------------------------

TEST_F(DisplaysDrawTest, LcdTextDrawsTheTextFont) {
  TLCDTextGraph Text(&Owner, &Vars);
  Set(Text, {{Own + 0, "10"}, {Own + 1, "60"}, {Own + 2, "$%3.0f°C"}});
  Vars[1] = 21;
  // The format takes the number; the text around it stays as written.
  EXPECT_EQ(Text.DisplayText(), QStringLiteral("$ 21°C"));
  Draw(Text);
  const char* Names[] = {"NORMAL_42", "NORMAL_32", "NORMAL_50", "NORMAL_49", "NORMAL_176", "NORMAL_67"};
  // Six characters give six 16-pixel cells from x 10, each checked against its named normal glyph.
  for (int I = 0; I < 6; ++I)
    EXPECT_EQ(Mismatches(10 + 16 * I, 38, BuiltinImage(QString::fromLatin1(Names[I]))), 0) << Names[I];
  // Bounds are the six cells, 10..106 × 38..60, grown by 2 pixels.
  EXPECT_EQ(Text.GetBounds(), (TRect{8, 36, 10 + 6 * 16 + 2, 62}));

  // Small and in red; a format that cannot take a number shows asterisks.
  Image.fill(Qt::white);
  Set(Text, {{PropRGBStroke, "255"}, {Own + 2, "Ü%d"}, {Own + 6, "0"}});
  EXPECT_EQ(Text.DisplayText(), QStringLiteral("***"));
  Set(Text, {{Own + 2, "Üx"}});
  // Own + 6 at 0 selects the small glyphs. These are 11 × 15 cells, so the row starts at y 45 = 60
  // − 15 and the second cell at x 21.
  Draw(Text);
  EXPECT_EQ(Mismatches(10, 45, BuiltinImage(QStringLiteral("SMALL_220")), RedPx, RGBToColorRef(127, 0, 0)), 0);
  EXPECT_EQ(Mismatches(21, 45, BuiltinImage(QStringLiteral("SMALL_120")), RedPx, RGBToColorRef(127, 0, 0)), 0);

  // Size 2 stretches the normal glyphs.
  Image.fill(Qt::white);
  Set(Text, {{PropRGBStroke, "16776960"}, {Own + 2, "A"}, {Own + 6, "2"}});
  Draw(Text);
  // Size 2 doubles the 22-pixel height, so the top moves to 60 − 44 = 16, and each glyph pixel
  // covers a 2 × 2 square.
  EXPECT_EQ(Mismatches(10, 16, BuiltinImage(QStringLiteral("NORMAL_65")), CyanPx, 0x808000, 2), 0);
}

// --- TIME, DATE --------------------------------------------------------------------------------

class ClockTest : public DisplaysDrawTest {
 protected:
  void SetUp() override {
    DisplaysDrawTest::SetUp();
    // A fixed moment and the German locale make the texts predictable, with ':' between time parts
    // and '.' between date parts.
    Previous = SetWallClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4)); });
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  void TearDown() override {
    // Clock and locale are restored so tests that follow see the real ones.
    SetWallClock(Previous);
    QLocale::setDefault(QLocale::c());
  }
  TWallClock Previous;
};

TEST_F(ClockTest, PicturesFormatTheMoment) {
  const QDateTime Moment(QDate(2024, 3, 7), QTime(9, 5, 4));
  // The time separator ':' and the date separator '.' passed to FormatDateTimePicture.
  const TDateTimeSeparators Sep{QLatin1Char(':'), QLatin1Char('.')};
  const struct {
    const char* Picture;
    const char* Text;
  } Cases[] = {
      {"hh:mm:ss", "09:05:04"},     {"h:n:s", "9:5:4"},
      {"HH:MM", "09:05"},                                  // any letter case; m after an hour code is the minute
      {"dd.mm.yyyy", "07.03.2024"}, {"d/m/yy", "7.3.24"},  // "/" is the date separator
      {"hh 'Uhr' mm", "09 Uhr 05"}, {"\"mm\" = m", "mm = 3"},
      {"yyyy-mm-dd", "2024-03-07"}, {"hh dd mm", "09 07 03"},  // after the day code m is the month again
      {"%s %d", "%4 %7"},                                      // nothing reaches a format engine
      {"Zeit: ", "Zeit: "},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FormatDateTimePicture(QString::fromUtf8(C.Picture), Moment, Sep), QString::fromUtf8(C.Text)) << C.Picture;
}

TEST_F(ClockTest, TimeAndDateShowTheClockWithTheLocaleSeparators) {
  TTimeGraph Time(&Owner, &Vars);
  TDateGraph Date(&Owner, &Vars);
  EXPECT_EQ(Time.DisplayText(), QStringLiteral("09:05:04"));
  EXPECT_EQ(Date.DisplayText(), QStringLiteral("07.03.2024"));
  // The '/' in the picture becomes the locale's date separator '.'.
  Date.SetPropText(Own + 4, QStringLiteral("dd/mm/yy"));
  EXPECT_EQ(Date.DisplayText(), QStringLiteral("07.03.24"));

  Set(Time, {{PropRGBStroke, "255"}, {Own + 0, "20"}, {Own + 1, "50"}});
  const QSize S = TextSize("ARIAL", 10, QStringLiteral("09:05:04"));
  const TRect Box{20, 50 - S.height(), 20 + S.width(), 50};
  // The bounds are exactly the text box, with no frame by default.
  EXPECT_EQ(Time.GetBounds(), Box);
  Draw(Time);
  // The search reaches 4 pixels beyond the box, yet the red text must stay inside it and span more
  // than half its width.
  const auto [Left, Right] = Extent(Box.Inflated(4, 4), RedPx);
  EXPECT_GE(Left, 20);
  EXPECT_LT(Right, Box.Right);
  EXPECT_GT(Right - Left, S.width() / 2);
}

// --- INFOTEXT paint, LED -----------------------------------------------------------------------

TEST_F(DisplaysDrawTest, InfoButtonIsItsCaptionInABox) {
  TInfoTextGraph Info(&Owner, &Vars);
  Set(Info, {{PropRGBStroke, "255"}, {Own + 0, "50"}, {Own + 1, "80"}, {Own + 3, "ARIAL"}, {Own + 4, "Hilfe"}});
  const QSize S = TextSize("ARIAL", 10, QStringLiteral("Hilfe"));
  // The button is the caption's text box grown by 4 pixels on every side.
  const TRect Button{46, 80 - S.height() - 4, 50 + S.width() + 4, 84};
  EXPECT_EQ(Info.GetBounds(), Button);
  Set(Info, {{PropLType, "5"}});  // the button keeps its 1-pixel outline
  Draw(Info);
  EXPECT_EQ(At(46, 70), RedPx);              // outline in the stroke colour
  EXPECT_EQ(At(47, 70), 0x800000);           // navy fill
  EXPECT_EQ(At(Button.Right, 70), WhitePx);  // just outside: the window
  // Counts red pixels inside the text box; more than 10 shows the caption drawn in the stroke
  // colour.
  int Caption = 0;
  for (int Yy = 80 - S.height(); Yy < 80; ++Yy)
    for (int Xx = 50; Xx < 50 + S.width(); ++Xx) Caption += At(Xx, Yy) == RedPx;
  EXPECT_GT(Caption, 10);
}

TEST_F(DisplaysDrawTest, LampsShowTheirColourWhenTheInputReachesOnValue) {
  const struct {
    const char* Name;
    TFactory Create;
    QPoint Body;
  } Lamps[] = {{"LED", &Make<TLEDGraph>, {5, 13}}, {"RECTLED", &Make<TRectLEDGraph>, {3, 11}}};
  for (const auto& L : Lamps) {
    auto Lamp = L.Create(&Owner, &Vars);
    // OnValue is the expression I2, with i2 = 5, while the input stays i1.
    Set(*Lamp, {{Own + 0, "30"}, {Own + 1, "50"}, {Own + 2, "I2"}});
    Vars[2] = 5;
    const QPoint Body = QPoint(30, 32) + L.Body;
    const struct {
      long double Input;
      TColorRef Color;
    } Cases[] = {{5, GreenPx}, {4.99L, GreyPx}, {7, GreenPx}};
    for (const auto& C : Cases) {
      Image.fill(Qt::white);
      Vars[1] = C.Input;
      Draw(*Lamp);
      EXPECT_EQ(At(Body.x(), Body.y()), C.Color) << L.Name << " " << static_cast<double>(C.Input);
      EXPECT_EQ(At(Body.x() + 4, Body.y() - 2), C.Color) << L.Name;  // the whole body, not only the seed
      EXPECT_EQ(At(30, 50 - 9), BlackPx) << L.Name;                  // outline at the left edge
      EXPECT_EQ(At(30, 32), WhitePx) << L.Name;                      // transparent corner
    }
    // Both lamps have 16 × 16 bounds ending at x + 16 and at y.
    EXPECT_EQ(Lamp->GetBounds(), (TRect{30, 34, 46, 50})) << L.Name;
  }
}

TEST_F(DisplaysDrawTest, LampOffAtSimEndStaysGreyUntilTheNextStart) {
  TLEDGraph Led(&Owner, &Vars);
  // Own + 4 at 1 turns OffAtSimEnd on; i1 = 10 lies above the default OnValue 5.0, so the lamp is
  // on during the run.
  Set(Led, {{Own + 0, "30"}, {Own + 1, "50"}, {Own + 4, "1"}});
  Vars[1] = 10;
  Led.SimulationStart();
  EXPECT_TRUE(Led.IsOn());
  Led.SimulationEnd();
  // The end of the run asks the owner for one repaint, so the now grey lamp is shown.
  EXPECT_EQ(Owner.Repaints, 1);
  EXPECT_FALSE(Led.IsOn());
  Draw(Led);
  EXPECT_EQ(At(35, 45), GreyPx);
  Led.SimulationStart();
  EXPECT_TRUE(Led.IsOn());

  // Without the option the lamp keeps following its input after the run.
  Set(Led, {{Own + 4, "0"}});
  Led.SimulationEnd();
  EXPECT_TRUE(Led.IsOn());
  // With the option off, the end of the run leaves the count at 1, so no further repaint is
  // requested.
  EXPECT_EQ(Owner.Repaints, 1);
}

TEST_F(DisplaysDrawTest, DisplaysMoveByTheirBounds) {
  const TFactory Types[] = {&Make<TNumberGraph>, &Make<TLCDGraph>,  &Make<TLCDTextGraph>,  &Make<TMessageGraph>,
                            &Make<TTimeGraph>,   &Make<TDateGraph>, &Make<TInfoTextGraph>, &Make<TRectLEDGraph>};
  for (TFactory Create : Types) {
    auto E = Create(&Owner, &Vars);
    const std::string Name = E->Keyword().toStdString();
    EXPECT_TRUE(E->IsMovable()) << Name;
    const TBounds Before = E->GetBounds();
    // Moving by (7, −5) from the default position 40, 40 must write x 47 and y 35.
    E->MoveToBounds(Before.Offset(7, -5));
    EXPECT_EQ(E->PropText(Own + 0), QStringLiteral("47")) << Name;
    EXPECT_EQ(E->PropText(Own + 1), QStringLiteral("35")) << Name;
    EXPECT_EQ(E->GetBounds(), Before.Offset(7, -5)) << Name;
    // Once x is an expression, the element can no longer be moved by its bounds.
    E->SetPropText(Own + 0, QStringLiteral("40+I1"));
    EXPECT_FALSE(E->IsMovable()) << Name;
  }
}

// --- failures and hostile values ---------------------------------------------------------------

TEST_F(DisplaysDrawTest, PositionsWithoutAPixelEndThePaintAndGiveNoBounds) {
  const TFactory Types[] = {&Make<TNumberGraph>,  &Make<TLCDGraph>,    &Make<TSeg7Graph>, &Make<TLCDTextGraph>,
                            &Make<TMessageGraph>, &Make<TTimeGraph>,   &Make<TDateGraph>, &Make<TInfoTextGraph>,
                            &Make<TLEDGraph>,     &Make<TRectLEDGraph>};
  for (TFactory Create : Types) {
    auto E = Create(&Owner, &Vars);
    // An x of 1E30 lies beyond any pixel, so drawing throws EDrawError and the element reports
    // NoBounds.
    E->SetPropText(Own + 0, QStringLiteral("1E30"));
    EXPECT_THROW(Draw(*E), EDrawError) << E->Keyword().toStdString();
    EXPECT_EQ(E->GetBounds(), NoBounds) << E->Keyword().toStdString();
    // An expression that cannot be evaluated is 0: drawn at x = 0.
    E->SetPropText(Own + 0, QStringLiteral("1/0"));
    EXPECT_NO_THROW(Draw(*E)) << E->Keyword().toStdString();
    EXPECT_LE(E->GetBounds().Left, 0) << E->Keyword().toStdString();
  }
}

TEST_F(DisplaysDrawTest, HostileSizesAreHeldWhileDrawing) {
  TLCDGraph Lcd(&Owner, &Vars);
  // Huge sizes and an input of 1e300 must neither throw nor grow the text without bound.
  Set(Lcd, {{Own + 2, "2000000000"}, {Own + 3, "2000000000"}, {Own + 6, "2000000000"}, {Own + 5, "2"}});
  Vars[1] = 1e300L;
  EXPECT_NO_THROW(Draw(Lcd));
  // The displayed text is capped at MaxFormatField characters.
  EXPECT_EQ(Lcd.DisplayText().size(), MaxFormatField);
  TNumberGraph Number(&Owner, &Vars);
  Set(Number, {{Own + 2, "2000000000"}, {Own + 6, "4"}, {Own + 7, "2000000000"}, {Own + 8, "2000000000"}});
  EXPECT_NO_THROW(Draw(Number));
  TLCDGraph Infinite(&Owner, &Vars);
  Vars[1] = INFINITY;
  Draw(Infinite);  // letters outside the glyph alphabet show as "*"
  // The default LCD sits at 40, 40, so the second cell spans x 56 and starts at y 18 = 40 − 22.
  EXPECT_EQ(Mismatches(40 + 16, 18, GlyphImage(TGlyphSet::LCDNormal, 14)), 0);
}

TEST_F(DisplaysDrawTest, HiddenDisplaysDrawNothing) {
  const TFactory Types[] = {&Make<TNumberGraph>,  &Make<TLCDGraph>,    &Make<TSeg7Graph>, &Make<TLCDTextGraph>,
                            &Make<TMessageGraph>, &Make<TTimeGraph>,   &Make<TDateGraph>, &Make<TInfoTextGraph>,
                            &Make<TLEDGraph>,     &Make<TRectLEDGraph>};
  // i3 = 1 lies outside CInMin..CInMax (2..4), the range CIn 3 is compared against below.
  Vars[3] = 1;
  for (TFactory Create : Types) {
    Image.fill(Qt::white);
    auto E = Create(&Owner, &Vars);
    // y 60 with the default x 40 would place every display within the probed 200 × 100 area, had
    // it been drawn.
    Set(*E, {{PropCIn, "3"}, {PropCInMin, "2"}, {PropCInMax, "4"}, {Own + 1, "60"}});
    Draw(*E);
    int Drawn = 0;
    for (int Yy = 0; Yy < 100; ++Yy)
      for (int Xx = 0; Xx < 200; ++Xx) Drawn += At(Xx, Yy) != WhitePx;
    EXPECT_EQ(Drawn, 0) << E->Keyword().toStdString();
  }
}

}  // namespace
}  // namespace zol

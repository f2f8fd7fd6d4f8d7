/*
 * Tests the conveyor elements: belts, BELT2, motor, rollers and roller rows, the light barrier,
 * the measure tags and the spring. ConveyorsTest checks saved lines, grid rows, defaults for
 * fields of later file versions, minimum wheel counts and value button rows. ConveyorsDrawTest
 * builds on TElementDrawTest: it sets own properties by their line-form index from the enums,
 * draws into an image and checks colours at chosen pixels. Animation tests run the owner with
 * Running set and a delay of 0, so every draw advances one step. Other tests cover bounds, moves
 * and errors on huge or unreadable values.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/encoding/cp1252.h"
#include "elements/conveyors.h"
#include "elements/drawing.h"
#include "elements/registry.h"
#include "testkit.h"

namespace zol {
namespace {

// Fixture for saving and loading; SetUp fixes the file version that parsing depends on.
class ConveyorsTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  // Reads the fields (the line without its keyword) into a new element and writes it again.
  QString Read(const TFactory& Factory, QString Fields) {
    auto Element = Factory(&Owner, &Vars);
    Element->SetLineForm(Fields);
    return Element->GetLineForm();
  }
  VariableTable Vars;
  TFakeOwner Owner;
};

// Each entry pairs a factory with the whole line a newly built element should write and read back.
TEST_F(ConveyorsTest, NewElementsWriteTheirConstructorValuesAndReadThemBack) {
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {
          {Make<TVMeasureGraph>,
           QStringLiteral("VMEASURE\t0\t16777215\t1\t-1\t0\t0\t\t50\t100\t25\t50\txx\t0000\t6\t25\t0")},
          {Make<THMeasureGraph>,
           QStringLiteral("HMEASURE\t0\t16777215\t1\t-1\t0\t0\t\t50\t100\t50\t25\txx\t0000\t6\t25\t0")},
          {Make<TSpringGraph>, QStringLiteral("SPRING\t0\t16777215\t1\t-1\t0\t0\t\t50\t100\t20\t50\t0\t7\t0")},
          {Make<TBeltGraph>,
           QStringLiteral("BELT\t0\t12632256\t1\t-1\t0\t0\t\t40\t60\t200\t20\t-1\t0\t0\t0\t2\t50\t0\t0")},
          {Make<TBelt2Graph>, QStringLiteral("BELT2\t0\t12632256\t1\t-1\t0\t0\t\t40\t60\t50\t30\t1\t0\t50")},
          {Make<TMotorGraph>,
           QStringLiteral("MOTOR\t0\t12632256\t2\t-1\t0\t0\t\t40\t60\t50\t-1\t12632256\t12632256\t0\t50")},
          {Make<TRollGraph>, QStringLiteral("ROLL\t0\t15917768\t1\t-1\t0\t0\t\t40\t60\t10\t40\t0.0\t1\t0\t50\t0")},
          {Make<THRollBeltGraph>,
           QStringLiteral("HROLLBELT\t0\t15917768\t1\t-1\t0\t0\t\t40\t60\t10\t40\t5\t1\t0\t50\t0")},
          {Make<TVRollBeltGraph>,
           QStringLiteral("VROLLBELT\t0\t15917768\t1\t-1\t0\t0\t\t40\t60\t10\t40\t5\t1\t0\t50\t0")},
          {Make<TPhotoSensorGraph>, QStringLiteral("PHOTOSENSOR\t0\t52479\t1\t-1\t0\t0\t\t40\t40\t100\t16\t5.0\t1\t0")},
      });
}

// The light barrier's grid shows Input in row 3, ahead of the other own fields.
TEST_F(ConveyorsTest, GridRowsOfTheLightBarrierAndTheMotor) {
  TMemoryGrid Elements, Props;
  TPhotoSensorGraph Sensor(&Owner, &Vars);
  Sensor.PrepareGrids(Elements, Props, 1, true);
  ASSERT_EQ(Props.RowCount(), 13);
  EXPECT_EQ(Props.Cell(0, 3), QStringLiteral("Input"));
  EXPECT_EQ(Props.Cell(1, 3), QStringLiteral("1"));
  EXPECT_EQ(Props.Cell(0, 11), QStringLiteral("OnValue"));
  EXPECT_EQ(Props.Cell(0, 12), QStringLiteral("Direction (0-3)"));

  // Row 3 holds the input as a number or expression; the line type stays as read.
  QString Line = QStringLiteral("0\t52479\t3\t-1\t0\t0\t\t40\t40\t100\t16\t5.0\t1\t2");
  // Fields after h: OnValue 5.0, input 1, direction 2; the line type is 3.
  Sensor.SetLineForm(Line);
  Sensor.ShowInGrids(Elements, Props, 1);
  // The input may be an expression; it is written back in upper case in the input field, while the
  // third field stays 3.
  Props.SetCell(1, 3, QStringLiteral("i2*0.5"));
  Sensor.ReadFromGrids(Elements, Props, 1);
  EXPECT_EQ(Sensor.GetLineForm(),
            QStringLiteral("PHOTOSENSOR\t0\t52479\t3\t-1\t0\t0\t\t40\t40\t100\t16\t5.0\tI2*0.5\t2"));

  TMotorGraph Motor(&Owner, &Vars);
  Motor.PrepareGrids(Elements, Props, 1, true);
  EXPECT_EQ(Props.Cell(0, 14), QStringLiteral("Delay"));
  EXPECT_EQ(Props.Cell(1, 14), QStringLiteral("30"));  // proposed by the grid; a new motor has 50
}

// Belt fields after h: input 5, animated 1, angle 0.5, direction 2, wheels 3, delay 20; ColorRect
// and ColorMode come later.
TEST_F(ConveyorsTest, FieldsOfLaterBuildsKeepTheirDefaults) {
  SetFileVersion(355);  // neither ColorRect nor ColorMode
  EXPECT_EQ(Read(Make<TBeltGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0.5\t2\t3\t20")),
            QStringLiteral("BELT\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0.5\t2\t3\t20\t0\t0"));
  // At 405 the ColorRect value 1 is read, and the missing ColorMode is written as 0.
  SetFileVersion(405);  // ColorRect, not yet ColorMode
  EXPECT_EQ(Read(Make<TBeltGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0.5\t2\t3\t20\t1")),
            QStringLiteral("BELT\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0.5\t2\t3\t20\t1\t0"));
  // Spring fields after h are orientation 1 and sections 9; the missing pin is written as 0.
  SetFileVersion(374);
  EXPECT_EQ(Read(Make<TSpringGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t1\t9")),
            QStringLiteral("SPRING\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t1\t9\t0"));
}

// A wheel count of 1 is read as 2, and 2 is what gets written.
TEST_F(ConveyorsTest, BeltKeepsAtLeastTwoWheels) {
  EXPECT_EQ(Read(Make<TBeltGraph>, QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0\t0\t1\t20\t0\t0")),
            QStringLiteral("BELT\t0\t0\t1\t-1\t0\t0\t\t1\t2\t3\t4\t5\t1\t0\t0\t2\t20\t0\t0"));
}

// Only the motor has value buttons, on rows 11 and 12; belt and light barrier have none.
TEST_F(ConveyorsTest, ValueButtonsSitOnTheRowsTheDialogExpects) {
  const struct {
    TFactory Factory;
    const char* Rows;
  } Cases[] = {
      {Make<TMotorGraph>, "11C 12C"},
      {Make<TBeltGraph>, ""},
      {Make<TPhotoSensorGraph>, ""},
  };
  for (const auto& C : Cases) {
    const auto E = C.Factory(&Owner, &Vars);
    EXPECT_EQ(ButtonRows(*E), QString::fromLatin1(C.Rows)) << E->Keyword().toStdString();
  }
}

}  // namespace
}  // namespace zol

// --- drawing ---------------------------------------------------------------------------------

namespace zol {
namespace {

// Colour constants in TColorRef order: red in the low byte, blue in the high byte.
constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Red = 0x0000FF;
constexpr TColorRef Blue = 0xFF0000;
constexpr TColorRef Green = 0x00FF00;
constexpr TColorRef Yellow = 0x00FFFF;
constexpr TColorRef Black = 0x000000;
constexpr TColorRef Grey = 0x808080;
// Amber is the light barrier's default colour, 52479 as in its default line.
constexpr TColorRef Amber = 52479;
constexpr TColorRef DarkGreen = 0x008000;
// Index of the first own property of an element, after the common ones.
constexpr int Own = CommonPropCount;

// Own rows by line-form position.
enum {
  BeltX = Own,
  BeltY,
  BeltW,
  BeltH,
  BeltInput,
  BeltAnimated,
  BeltAngle,
  BeltDirection,
  BeltWheels,
  BeltDelay,
  BeltColorRect,
  BeltColorMode
};
enum { B2X = Own, B2Y, B2W, B2H, B2Input, B2Direction, B2Delay };
enum { MotorX = Own, MotorY, MotorW, MotorInput, MotorRunning, MotorStopped, MotorAnimated, MotorDelay };
enum { RollX = Own, RollY, RollW, RollH, RollAlpha, RollInput, RollDirection, RollDelay, RollAxis };
enum { RowX = Own, RowY, RowW, RowH, RowRolls, RowInput, RowDirection, RowDelay, RowAxis };
enum { PsX = Own, PsY, PsW, PsH, PsOnValue, PsInput, PsDirection };
enum { MsX = Own, MsY, MsW, MsH, MsTop, MsBottom, MsFontSize, MsLabel, MsMode };
enum { SpX = Own, SpY, SpW, SpH, SpOrientation, SpSections, SpPin };

// A pixel and the colour expected there.
struct TProbe {
  int X, Y;
  TColorRef Color;
};

class ConveyorsDrawTest : public TElementDrawTest<> {
 protected:
  // Each miss is reported with What and the coordinates, so one failing case in a loop can be told
  // apart from the others.
  void ExpectProbes(const std::vector<TProbe>& Probes, const std::string& What) {
    for (const TProbe& P : Probes) EXPECT_EQ(At(P.X, P.Y), P.Color) << What << " at " << P.X << "," << P.Y;
  }
  // The box around every pixel of Color.
  TRect Extent(TColorRef Color) {
    // Starts inverted so the first matching pixel sets every edge. Right and Bottom are exclusive.
    // If no pixel matches, the result has negative width.
    TRect R{Image.width(), Image.height(), -1, -1};
    for (int Y = 0; Y < Image.height(); ++Y) {
      for (int X = 0; X < Image.width(); ++X) {
        if (At(X, Y) != Color) continue;
        R = {std::min(R.Left, X), std::min(R.Top, Y), std::max(R.Right, X + 1), std::max(R.Bottom, Y + 1)};
      }
    }
    return R;
  }
};

TEST_F(ConveyorsDrawTest, BeltWheelsSpokesAndBelt) {
  TBeltGraph Belt(&Owner, &Vars);
  // Stroke 255 is red and fill 16711680 is blue. The wheels come from the default h 20 and sit at
  // x and at x + w.
  Set(Belt, {{PropRGBStroke, "255"}, {PropRGBFill, "16711680"}, {BeltX, "40"}, {BeltY, "100"}, {BeltW, "100"}});
  Draw(Belt);
  // Wheels of diameter 20 around (40, 100) and (140, 100), a vertical spoke through each centre;
  // the belt runs along y = 90 and y = 110.
  ExpectProbes({{30, 100, Red},
                {40, 95, Red},
                {40, 105, Red},
                {45, 100, Blue},
                {140, 95, Red},
                {145, 100, Blue},
                {90, 90, Red},
                {90, 110, Red},
                {90, 100, White},
                {90, 89, White}},
               "two wheels");

  // With three wheels a third one sits halfway along at x 90, with its spoke and blue fill.
  Set(Belt, {{BeltWheels, "3"}});
  Draw(Belt);
  ExpectProbes({{90, 95, Red}, {95, 100, Blue}}, "three wheels");

  // Angle π/2 turns the belt clockwise: straight down.
  Set(Belt, {{BeltWheels, "2"}, {BeltAngle, "PI/2"}});
  Draw(Belt);
  ExpectProbes({{50, 150, Red}, {30, 150, Red}, {40, 150, White}, {40, 195, Red}, {140, 95, White}}, "downwards");
}

TEST_F(ConveyorsDrawTest, BeltKeepsTwoWheelsWhenAskedForOne) {
  TBeltGraph Belt(&Owner, &Vars);
  // Asked for one wheel, the belt still draws both ends and saves 2.
  Set(Belt, {{PropRGBStroke, "255"}, {BeltX, "40"}, {BeltY, "100"}, {BeltW, "100"}, {BeltWheels, "1"}});
  Draw(Belt);
  EXPECT_EQ(At(40, 95), Red);
  EXPECT_EQ(At(140, 95), Red);
  EXPECT_TRUE(Belt.GetLineForm().endsWith(QStringLiteral("\t2\t50\t0\t0")));
}

// Cases: with no input (-1) the band is dark green. In mode 0 input 0 is red and 0.2 dark green.
// In mode 1, -1 is yellow, 0 and 0.5 are red, and 1 is dark green.
TEST_F(ConveyorsDrawTest, BeltStatusBand) {
  const struct {
    const char* Input;
    long double I1;
    const char* Mode;
    TColorRef Band;
  } Cases[] = {
      {"-1", 0, "0", DarkGreen}, {"I1", 0, "0", Red},    {"I1", 0.2L, "0", DarkGreen}, {"I1", -1, "1", Yellow},
      {"I1", 0, "1", Red},       {"I1", 0.5L, "1", Red}, {"I1", 1, "1", DarkGreen},
  };
  for (const auto& C : Cases) {
    TBeltGraph Belt(&Owner, &Vars);
    Set(Belt, {{BeltX, "40"},
               {BeltY, "100"},
               {BeltW, "100"},
               {BeltColorRect, "1"},
               {BeltColorMode, C.Mode},
               {BeltInput, C.Input}});
    // Vars[1] is the signal I1 named by the input.
    Vars[1] = C.I1;
    Draw(Belt);
    const std::string What = std::string(C.Input) + " mode " + C.Mode;
    // The band spans 0.1 to 0.9 of the length, 5 pixels to each side of the axis.
    ExpectProbes({{90, 100, C.Band}, {60, 97, C.Band}, {90, 94, White}, {90, 106, White}}, What);
    EXPECT_EQ(At(90, 95), Black) << What;  // its outline
  }
}

// Each draw while running turns the spokes by the case's Turn (0.1 rad or none), so two draws give
// twice that.
TEST_F(ConveyorsDrawTest, BeltTurnsItsSpokesByDirection) {
  Owner.Running = true;
  const struct {
    const char* Input;
    long double I1;
    int Direction;
    long double Turn;
  } Cases[] = {
      {"-1", 0, 0, 0.1L},  {"I1", 0, 0, 0},     {"I1", 2, 0, 0.1L}, {"I1", -2, 0, -0.1L},
      {"I1", 2, 1, -0.1L}, {"I1", -2, 1, 0.1L}, {"I1", 0.5L, 2, 0}, {"I1", 1, 2, 0.1L},
      {"I1", 1, 3, -0.1L}, {"I1", 0.5L, 3, 0},  {"I1", 1, 4, 0},    {"-1", 0, 4, 0.1L},
  };
  for (const auto& C : Cases) {
    TBeltGraph Belt(&Owner, &Vars);
    // Delay 0 makes every draw a step.
    Set(Belt, {{BeltInput, C.Input}, {BeltAnimated, "1"}, {BeltDelay, "0"}});
    Belt.SetPropText(BeltDirection, QString::number(C.Direction));
    Vars[1] = C.I1;
    Draw(Belt);
    Draw(Belt);
    EXPECT_NEAR(static_cast<double>(Belt.SpokeAngle()), static_cast<double>(2 * C.Turn), 1e-12)
        << C.Input << " = " << static_cast<double>(C.I1) << " direction " << C.Direction;
  }
  // Not animated: the spokes stand.
  TBeltGraph Still(&Owner, &Vars);
  Set(Still, {{BeltInput, "-1"}, {BeltDelay, "0"}});
  Draw(Still);
  EXPECT_EQ(Still.SpokeAngle(), 0);

  // Turned clockwise: the upper spoke of a wheel 60 across leans to the right. Each paint shows
  // the angle before its own step, so the fourth shows 0.3 rad.
  TBeltGraph Turned(&Owner, &Vars);
  Set(Turned, {{PropRGBStroke, "255"},
               {BeltX, "40"},
               {BeltY, "100"},
               {BeltW, "150"},
               {BeltH, "60"},
               {BeltInput, "-1"},
               {BeltAnimated, "1"},
               {BeltDelay, "0"}});
  Draw(Turned);
  // The upper spoke at angle 0 runs straight up from the centre (40, 100) to the rim of radius 30,
  // rows 72 to 99.
  for (int Y = 72; Y < 100; ++Y) ASSERT_EQ(At(40, Y), Red) << Y;  // upright at 0
  // Three more draws: the fourth draw shows 0.3 rad.
  for (int I = 0; I < 3; ++I) Draw(Turned);
  EXPECT_EQ(At(40, 75), TColorRef{12632256});  // the wheel's silver where the spoke stood
  int Right = 0;
  for (int X = 45; X <= 50; ++X) Right += At(X, 75) == Red;
  EXPECT_GT(Right, 0);
}

TEST_F(ConveyorsDrawTest, Belt2HatchRunsWithItsSpeed) {
  Owner.Running = true;
  // The owner is given the table as well, and the input "1" names the signal set in Vars[1].
  Owner.Variables = &Vars;
  const struct {
    const char* Input;
    int Direction;
    std::vector<TProbe> First, Second;
  } Cases[] = {
      // vertical lines on x ≡ offset (mod 8), moving right
      {"1", 0, {{48, 85, Red}, {49, 85, Blue}}, {{49, 85, Red}, {48, 85, Blue}}},
      {"1", 1, {{48, 85, Red}, {47, 85, Blue}}, {{47, 85, Red}, {48, 85, Blue}}},
      // horizontal lines on y ≡ offset, moving down
      {"1", 2, {{60, 80, Red}, {60, 81, Blue}}, {{60, 81, Red}, {60, 80, Blue}}},
      {"1", 3, {{60, 80, Red}, {60, 79, Blue}}, {{60, 79, Red}, {60, 80, Blue}}},
      // Input 0 names no signal but stands still
      {"0", 0, {{48, 85, Red}}, {{48, 85, Red}, {49, 85, Blue}}},
      // no hatch for other directions
      {"1", 4, {{48, 85, Blue}, {60, 80, Blue}}, {{48, 85, Blue}}},
  };
  // A nonzero signal 1 keeps each belt moving.
  Vars[1] = 1;
  for (const auto& C : Cases) {
    TBelt2Graph Belt(&Owner, &Vars);
    Set(Belt, {{PropRGBStroke, "255"},
               {PropRGBFill, "16711680"},
               {B2X, "40"},
               {B2Y, "100"},
               {B2Delay, "0"},
               {B2Input, C.Input}});
    // The direction is set with the element's own SetPropText, unlike the fields set with Set
    // above.
    Belt.SetPropText(B2Direction, QString::number(C.Direction));
    Draw(Belt);
    const std::string What = std::string(C.Input) + " direction " + std::to_string(C.Direction);
    ExpectProbes(C.First, What);
    // The strip is 50 wide, from x 40 to 89, so x 90 stays white.
    ExpectProbes({{40, 85, Red}, {89, 85, Red}, {90, 85, White}}, What);  // the strip's outline
    // The second draw moves the hatch by one pixel in the case's direction.
    Draw(Belt);
    ExpectProbes(C.Second, What + " after a step");
  }
}

TEST_F(ConveyorsDrawTest, MotorColoursLetterAndRotor) {
  Owner.Variables = &Vars;
  TMotorGraph Motor(&Owner, &Vars);
  // Running colour 65280 is green and stopped colour 65535 is yellow; the fill 16711680 is blue.
  Set(Motor, {{PropRGBStroke, "255"},
              {PropRGBFill, "16711680"},
              {MotorX, "40"},
              {MotorY, "100"},
              {MotorW, "50"},
              {MotorRunning, "65280"},
              {MotorStopped, "65535"}});
  const struct {
    const char* Input;
    long double I1;
    TColorRef Body;
  } Cases[] = {{"-1", 0, Blue}, {"I1", 0, Yellow}, {"I1", 3, Green}, {"I1", -1, Green}};
  for (const auto& C : Cases) {
    Motor.SetPropText(MotorInput, QString::fromLatin1(C.Input));
    Vars[1] = C.I1;
    Draw(Motor);
    EXPECT_EQ(At(47, 75), C.Body) << C.Input << " = " << static_cast<double>(C.I1);
  }
  EXPECT_EQ(At(40, 75), Red);  // the outline, 2 wide

  // Animated: a rotor of three diameters instead of the letter.
  Set(Motor, {{MotorAnimated, "1"}, {MotorInput, "-1"}});
  Draw(Motor);
  ExpectProbes({{65, 55, Red}, {65, 95, Red}, {60, 75, Blue}}, "rotor");
}

TEST_F(ConveyorsDrawTest, MotorLetterIsAtLeastSevenPoints) {
  // Without an outline only the "M" shows the stroke colour; its size follows w div 3 down to 7.
  const auto LetterOf = [&](const char* W) {
    TMotorGraph Motor(&Owner, &Vars);
    // Line type 0 removes the outline, so only the letter is red.
    Set(Motor, {{PropRGBStroke, "255"}, {PropLType, "0"}, {MotorX, "40"}, {MotorY, "150"}, {MotorW, W}});
    Draw(Motor);
    return Extent(Red);
  };
  const TRect At15 = LetterOf("15"), At21 = LetterOf("21"), At30 = LetterOf("30");
  ASSERT_GT(At15.Width(), 0);
  // w 15 gives 5 points and w 21 gives 7; both come out at 7, so the letter sizes match.
  EXPECT_EQ(At15.Width(), At21.Width());  // 5 points raised to 7, the same as 7
  EXPECT_EQ(At15.Height(), At21.Height());
  EXPECT_GT(At30.Height(), At21.Height());  // 10 points
  // Centred in the circle: w 21 spans 40..60, centre 50.
  EXPECT_NEAR((At21.Left + At21.Right) / 2.0, 50.5, 1.5);
}

// One draw turns the rotor by 0.1 rad: forward with no input, in the sign of the input otherwise,
// and not at all for input 0 or when not animated.
TEST_F(ConveyorsDrawTest, MotorRotorSteps) {
  Owner.Running = true;
  const struct {
    const char* Input;
    long double I1;
    const char* Animated;
    long double Turn;
  } Cases[] = {
      {"-1", 0, "1", 0.1L}, {"I1", 0, "1", 0}, {"I1", 2, "1", 0.1L}, {"I1", -2, "1", -0.1L}, {"I1", 2, "0", 0}};
  for (const auto& C : Cases) {
    TMotorGraph Motor(&Owner, &Vars);
    Set(Motor, {{MotorInput, C.Input}, {MotorAnimated, C.Animated}, {MotorDelay, "0"}});
    Vars[1] = C.I1;
    Draw(Motor);
    EXPECT_NEAR(static_cast<double>(Motor.RotorAngle()), static_cast<double>(C.Turn), 1e-12) << C.Input;
  }
}

TEST_F(ConveyorsDrawTest, RollBodyReliefStripeAndAxis) {
  Owner.Running = true;
  // The roll's corners outside its rounded body take this window colour.
  Owner.BackColor = 0x123456;
  TRollGraph Roll(&Owner, &Vars);
  Set(Roll, {{PropRGBStroke, "255"}, {PropRGBFill, "16711680"}, {RollX, "40"}, {RollY, "100"}, {RollDelay, "0"}});
  // Standing still: no stripe. Upright, 10 wide and 40 long on (40, 100); corners in the window colour.
  Vars[1] = 0;
  Draw(Roll);
  ExpectProbes({{40, 80, Red},
                {50, 80, Red},
                {45, 100, Red},
                {45, 60, Red},
                {45, 80, Blue},
                {41, 80, White},
                {45, 61, White},
                {40, 100, 0x123456},
                {50, 60, 0x123456},
                {45, 103, White}},
               "standing");
  EXPECT_EQ(Roll.StripePhase(), 0);

  // Turning: the stripe runs along the axis, a tenth of the inner width further at each step.
  Vars[1] = 1;
  // Input 1 steps the phase to 1; the grey stripe sits at x + phase.
  Draw(Roll);
  EXPECT_EQ(At(41, 80), Grey);
  EXPECT_EQ(Roll.StripePhase(), 1);
  Draw(Roll);
  EXPECT_EQ(At(42, 80), Grey);
  EXPECT_EQ(At(41, 80), White);
  // Eleven steps in all bring the phase from 0 back to 0, so it runs from 0 to 10.
  for (int I = 0; I < 9; ++I) Draw(Roll);
  EXPECT_EQ(Roll.StripePhase(), 0);  // 10 steps forward to 0
  Vars[1] = -1;
  // A negative input steps backwards, from 0 round to 10.
  Draw(Roll);
  EXPECT_EQ(Roll.StripePhase(), 10);
  Draw(Roll);
  // Phase 9 puts the stripe at x 49.
  EXPECT_EQ(At(49, 80), Grey);
  // Direction 1 reverses the sense, so input -1 now steps forward from 9 to 10.
  Set(Roll, {{RollDirection, "1"}});  // reversed
  Draw(Roll);
  EXPECT_EQ(Roll.StripePhase(), 10);

  // The axis, 2 wide, reaches round(40 / 12) = 3 beyond both ends.
  Set(Roll, {{RollAxis, "2"}});
  Draw(Roll);
  ExpectProbes({{45, 102, Black}, {45, 58, Black}, {45, 105, White}}, "axis");
}

TEST_F(ConveyorsDrawTest, RollTurnsCounterClockwiseAndBoundsLetErrorsThrough) {
  TRollGraph Roll(&Owner, &Vars);
  Set(Roll, {{PropRGBStroke, "255"},
             {PropRGBFill, "16711680"},
             {RollX, "60"},
             {RollY, "100"},
             {RollAlpha, "PI/2"},
             {RollInput, "0"}});
  // Alpha π/2: the 10-pixel diameter points up, the 40-pixel length to the left.
  Draw(Roll);
  ExpectProbes({{40, 100, Red}, {40, 90, Red}, {30, 95, Blue}, {60, 95, Red}, {20, 95, Red}, {65, 95, White}}, "lying");
  EXPECT_EQ(Roll.GetBounds(), (TBounds{20, 90, 60, 100}));
  // A huge x makes GetBounds throw, while drawing the roll does not throw.
  Set(Roll, {{RollX, "1e30"}});
  EXPECT_THROW(Roll.GetBounds(), EDrawError);
  EXPECT_NO_THROW(Draw(Roll));
}

TEST_F(ConveyorsDrawTest, RollerRowsShowTheirStripesAlways) {
  Owner.Running = true;
  THRollBeltGraph Row(&Owner, &Vars);
  TVRollBeltGraph Stack(&Owner, &Vars);
  // Both rows get the same settings: three rollers and delay 0.
  for (TGraph* E : {static_cast<TGraph*>(&Row), static_cast<TGraph*>(&Stack)}) {
    Set(*E, {{PropRGBStroke, "255"},
             {PropRGBFill, "16711680"},
             {RowX, "40"},
             {RowY, "100"},
             {RowRolls, "3"},
             {RowDelay, "0"}});
  }
  // Five steps forward, then standing: the stripes stay in sight at phase 5.
  Vars[1] = 1;
  for (int I = 0; I < 5; ++I) {
    Draw(Row);
    Draw(Stack);
  }
  Vars[1] = 0;
  // Only the row is drawn with input 0. The stack's next draw below is also its first with input
  // 0.
  Draw(Row);
  // Rollers at x = 40, 55, 70, each 10 wide; the stripe at x + round(0.5 · 8).
  ExpectProbes({{40, 80, Red},
                {50, 80, Red},
                {52, 80, White},
                {55, 80, Red},
                {80, 80, Red},
                {85, 80, White},
                {44, 80, Grey},
                {59, 80, Grey},
                {74, 80, Grey},
                {46, 80, Blue},
                {41, 80, White}},
               "row");
  // Standing still keeps the phase at 5, and the stripes stay drawn at that phase.
  EXPECT_EQ(Row.StripePhase(), 5);
  EXPECT_EQ(Row.GetBounds(), (TBounds{40, 60, 80, 100}));

  Draw(Stack);
  // Rollers 40 long lying at y = 100, 85, 70, each 10 high; the stripe 4 below each top.
  ExpectProbes({{60, 100, Red},
                {60, 90, Red},
                {60, 88, White},
                {60, 85, Red},
                {60, 94, Grey},
                {60, 79, Grey},
                {60, 91, White},
                {60, 97, Blue},
                {81, 95, White}},
               "stack");
  EXPECT_EQ(Stack.GetBounds(), (TBounds{40, 60, 80, 100}));
}

// Two billion rollers, wheels or sections must neither throw nor take long when drawn.
TEST_F(ConveyorsDrawTest, HostileRollerCountsDrawPromptly) {
  THRollBeltGraph Row(&Owner, &Vars);
  Set(Row, {{RowX, "0"}, {RowY, "100"}, {RowW, "1"}, {RowRolls, "2000000000"}});
  EXPECT_NO_THROW(Draw(Row));
  EXPECT_THROW(Row.GetBounds(), EDrawError);  // three billion pixels long: an error its caller sees
  TBeltGraph Belt(&Owner, &Vars);
  Set(Belt, {{BeltWheels, "2000000000"}});
  EXPECT_NO_THROW(Draw(Belt));
  TSpringGraph Spring(&Owner, &Vars);
  Set(Spring, {{SpSections, "2000000000"}});
  EXPECT_NO_THROW(Draw(Spring));
}

// In each case the emitter end shows amber whether the beam is active or not. The receiver and the
// beam are amber at or above OnValue and grey below it.
TEST_F(ConveyorsDrawTest, PhotoSensorDirectionsAndState) {
  Owner.Variables = &Vars;
  const struct {
    int Direction;
    TProbe EmitterLit, EmitterNone;
    QPoint Receiver, Beam;
  } Cases[] = {
      {0, {44, 142, Amber}, {36, 142, White}, {136, 142}, {90, 142}},
      {1, {136, 142, Amber}, {144, 142, White}, {44, 142}, {90, 142}},
      {2, {48, 146, Amber}, {48, 154, White}, {48, 54}, {48, 100}},
      {3, {48, 54, Amber}, {48, 46, White}, {48, 146}, {48, 100}},
      {7, {48, 54, Amber}, {48, 46, White}, {48, 146}, {48, 100}},  // any other: as 3
  };
  for (const auto& C : Cases) {
    TPhotoSensorGraph Sensor(&Owner, &Vars);
    // Input 1 is I1 and OnValue is 5, so 5.0 is active and 4.9 is not.
    Set(Sensor, {{PsX, "40"}, {PsY, "150"}, {PsOnValue, "5"}, {PsInput, "1"}});
    Sensor.SetPropText(PsDirection, QString::number(C.Direction));
    for (const long double I1 : {5.0L, 4.9L}) {  // exactly OnValue is active
      Vars[1] = I1;
      Draw(Sensor);
      const TColorRef Shown = I1 >= 5 ? Amber : Grey;
      const std::string What = "direction " + std::to_string(C.Direction) + " input " + std::to_string(double(I1));
      ExpectProbes(
          {C.EmitterLit, C.EmitterNone, {C.Receiver.x(), C.Receiver.y(), Shown}, {C.Beam.x(), C.Beam.y(), Shown}},
          What);
    }
  }
}

TEST_F(ConveyorsDrawTest, PhotoSensorErrorsReachThePaintOthersEndSilently) {
  TPhotoSensorGraph Sensor(&Owner, &Vars);
  Set(Sensor, {{PsX, "1e30"}});
  // Unlike the other elements, the light barrier's draw error reaches the caller; its GetBounds
  // then gives NoBounds instead of throwing.
  EXPECT_THROW(Sensor.DrawElement(Canvas), EDrawError);
  EXPECT_EQ(Sensor.GetBounds(), NoBounds);
  for (TFactory Create :
       {Make<TBeltGraph>, Make<TBelt2Graph>, Make<TMotorGraph>, Make<TRollGraph>, Make<THRollBeltGraph>,
        Make<TVRollBeltGraph>, Make<TVMeasureGraph>, Make<THMeasureGraph>, Make<TSpringGraph>}) {
    auto E = Create(&Owner, &Vars);
    // Own is x, so each element gets an x of 1e30.
    E->SetPropText(Own, QStringLiteral("1e30"));
    EXPECT_NO_THROW(E->DrawElement(Canvas)) << E->Keyword().toStdString();
  }
}

// In these cases mode 1 drops the dot and 2 drops the dividing line. Adding 4 moves the tag to the
// other end; 8 draws nothing.
TEST_F(ConveyorsDrawTest, MeasureTagModes) {
  const struct {
    int Mode;
    std::vector<TProbe> Probes;
  } Cases[] = {
      // tag on rows 50..74 with a dividing line on y = 62, stem down to the dot at the bottom
      {0,
       {{50, 62, Red},
        {74, 62, Red},
        {62, 50, Red},
        {62, 74, Red},
        {56, 62, Red},
        {62, 56, Yellow},
        {62, 68, Yellow},
        {50, 50, White},
        {62, 85, Red},
        {62, 97, Black},
        {61, 85, White}}},
      {1, {{56, 62, Red}, {62, 97, Red}, {61, 97, White}}},     // no dot
      {2, {{56, 62, Yellow}, {62, 97, Black}}},                 // no line
      {3, {{56, 62, Yellow}, {62, 97, Red}, {61, 97, White}}},  // neither
      // tag at the bottom (rows 75..99), stem up to the dot at the top
      {4, {{56, 87, Red}, {62, 80, Yellow}, {62, 60, Red}, {62, 52, Black}, {62, 46, White}}},
      {7, {{56, 87, Yellow}, {62, 60, Red}, {61, 52, White}, {62, 52, Red}}},
      {8, {{62, 62, White}, {62, 85, White}}},  // out of range: nothing
  };
  for (const auto& C : Cases) {
    TVMeasureGraph Tag(&Owner, &Vars);
    // Empty captions leave only the outline, line, fill and dot to probe.
    Set(Tag, {{PropRGBStroke, "255"}, {PropRGBFill, "65535"}, {MsTop, ""}, {MsBottom, ""}});
    Tag.SetPropText(MsMode, QString::number(C.Mode));
    Draw(Tag);
    ExpectProbes(C.Probes, "VMEASURE mode " + std::to_string(C.Mode));
  }
  const struct {
    int Mode;
    std::vector<TProbe> Probes;
  } HCases[] = {
      // tag on columns 75..99, stem on y = 87 to the left end, dot there
      {0,
       {{75, 87, Red}, {99, 87, Red}, {87, 75, Red}, {87, 87, Red}, {87, 80, Yellow}, {60, 87, Red}, {52, 87, Black}}},
      {6, {{57, 87, Yellow}, {90, 87, Red}, {97, 87, Black}, {60, 80, Yellow}}},
  };
  for (const auto& C : HCases) {
    THMeasureGraph Tag(&Owner, &Vars);
    Set(Tag, {{PropRGBStroke, "255"}, {PropRGBFill, "65535"}, {MsTop, ""}, {MsBottom, ""}});
    Tag.SetPropText(MsMode, QString::number(C.Mode));
    Draw(Tag);
    ExpectProbes(C.Probes, "HMEASURE mode " + std::to_string(C.Mode));
  }
}

TEST_F(ConveyorsDrawTest, MeasureTagFillStaysInsideTheTag) {
  TVMeasureGraph Tag(&Owner, &Vars);
  Set(Tag, {{PropRGBStroke, "255"}, {PropRGBFill, "65535"}, {MsTop, ""}, {MsBottom, ""}, {MsMode, "3"}});
  // Something drawn before under the tag does not cut the fill short.
  Image.fill(Qt::white);
  // A blue line across y 60 runs through the tag before the tag is drawn.
  Canvas.Pen = TPen{Blue, 1, psSolid, pmCopy};
  Canvas.MoveTo(0, 60);
  Canvas.LineTo(240, 60);
  Tag.DrawElement(Canvas);
  // The fill reaches both sides of the blue line, and outside the tag (45, 60) stays blue.
  EXPECT_EQ(At(62, 60), Yellow);
  EXPECT_EQ(At(62, 56), Yellow);
  EXPECT_EQ(At(45, 60), Blue);
  // Without an outline the fill keeps the tag's shape instead of flooding the window.
  Set(Tag, {{PropLType, "0"}});
  Draw(Tag);
  EXPECT_EQ(At(62, 62), Yellow);
  EXPECT_EQ(At(45, 62), White);
  EXPECT_EQ(At(50, 50), White);
  EXPECT_EQ(At(62, 30), White);
  // A negative fill colour leaves it empty.
  Set(Tag, {{PropLType, "1"}, {PropRGBFill, "-1"}});
  // A fill of -1 leaves the inside white.
  Draw(Tag);
  EXPECT_EQ(At(62, 62), White);
}

TEST_F(ConveyorsDrawTest, MeasureTagCaptionsAreCentredInTheirHalves) {
  // A tag 60 wide: between its half circles (x 63..96) only the captions are red.
  TVMeasureGraph Tag(&Owner, &Vars);
  Set(Tag, {{PropRGBStroke, "255"}, {PropRGBFill, "65535"}, {MsW, "60"}, {MsMode, "3"}, {MsTop, "TI"}, {MsBottom, ""}});
  struct TInk {
    int Count = 0;
    long long SumX = 0;
  };
  // Counts red pixels between the half circles in the given rows and sums their x, so the mean x
  // shows where the caption is centred.
  const auto RedIn = [&](int Top, int Bottom) {
    TInk Ink;
    for (int Y = Top; Y < Bottom; ++Y) {
      for (int X = 64; X < 97; ++X) {
        if (At(X, Y) != Red) continue;
        ++Ink.Count;
        Ink.SumX += X;
      }
    }
    return Ink;
  };
  Draw(Tag);
  // Rows 52 to 61 are the upper half and 63 to 72 the lower; the caption shows only in the half
  // whose field holds text.
  const TInk Upper = RedIn(52, 62);
  ASSERT_GT(Upper.Count, 0);
  EXPECT_NEAR(static_cast<double>(Upper.SumX) / Upper.Count, 80, 2);  // centred on x + w / 2
  EXPECT_EQ(RedIn(63, 73).Count, 0);
  Set(Tag, {{MsTop, ""}, {MsBottom, "TI"}});
  Draw(Tag);
  EXPECT_EQ(RedIn(52, 62).Count, 0);
  EXPECT_GT(RedIn(63, 73).Count, 0);
}

TEST_F(ConveyorsDrawTest, SpringApexes) {
  const struct {
    const char* Orientation;
    const char* Sections;
    const char* Pin;
    const char* W;
    std::vector<TProbe> Probes;
  } Cases[] = {
      // 8 apexes between y = 100 and y = 50, alternating right (x = 70) and left (x = 50)
      {"0",
       "7",
       "0",
       "20",
       {{60, 100, Red}, {70, 94, Red}, {50, 89, Red}, {70, 83, Red}, {50, 56, Red}, {52, 99, White}}},
      // Sections 0 count as 1: two apexes
      {"0", "0", "0", "20", {{70, 83, Red}, {50, 67, Red}, {70, 94, White}}},
      // pins of 10 at both ends
      {"0", "7", "10", "20", {{60, 95, Red}, {60, 55, Red}, {70, 87, Red}}},
      // horizontal between x = 50 and x = 140 with pins of 5, the middle on y = 75
      {"1", "7", "5", "90", {{52, 75, Red}, {64, 50, Red}, {73, 100, Red}, {138, 75, Red}, {52, 74, White}}},
      {"2", "7", "0", "20", {{60, 100, White}, {70, 94, White}}},
  };
  for (const auto& C : Cases) {
    TSpringGraph Spring(&Owner, &Vars);
    Set(Spring,
        {{PropRGBStroke, "255"}, {SpOrientation, C.Orientation}, {SpSections, C.Sections}, {SpPin, C.Pin}, {SpW, C.W}});
    // Pin 10 adds straight pieces at both ends. Orientation 1 lays the spring along x, and 2 draws
    // none of the probed pixels.
    Draw(Spring);
    ExpectProbes(C.Probes, std::string("orientation ") + C.Orientation + " sections " + C.Sections);
  }
}

TEST_F(ConveyorsDrawTest, BoundsAndMoves) {
  const struct {
    TFactory Create;
    TBounds Bounds;
  } Cases[] = {
      {Make<TBeltGraph>, {30, 50, 250, 70}},        {Make<TBelt2Graph>, {40, 30, 90, 60}},
      {Make<TMotorGraph>, {40, 10, 90, 60}},        {Make<TRollGraph>, {40, 20, 50, 60}},
      {Make<THRollBeltGraph>, {40, 20, 110, 60}},   {Make<TVRollBeltGraph>, {40, -10, 80, 60}},
      {Make<TPhotoSensorGraph>, {40, 24, 140, 40}}, {Make<TVMeasureGraph>, {50, 50, 75, 100}},
      {Make<THMeasureGraph>, {50, 75, 100, 100}},   {Make<TSpringGraph>, {50, 50, 70, 100}},
  };
  // Every element starts movable at its default bounds, and MoveToBounds places it exactly at the
  // moved box.
  for (const auto& C : Cases) {
    auto E = C.Create(&Owner, &Vars);
    const std::string Name = E->Keyword().toStdString();
    EXPECT_EQ(E->GetBounds(), C.Bounds) << Name;
    EXPECT_TRUE(E->IsMovable()) << Name;
    E->MoveToBounds(C.Bounds.Offset(-4, 9));
    EXPECT_EQ(E->GetBounds(), C.Bounds.Offset(-4, 9)) << Name;
    // An expression in x makes the element no longer movable.
    E->SetPropText(Own, QStringLiteral("40+I2"));
    EXPECT_FALSE(E->IsMovable()) << Name;
  }
  // The light barrier turned upright: w runs up, h across.
  TPhotoSensorGraph Sensor(&Owner, &Vars);
  Set(Sensor, {{PsDirection, "2"}});
  // Direction 2 stands the barrier up: y 40 minus w 100 gives the top -60, and h 16 gives x 40 to
  // 56.
  EXPECT_EQ(Sensor.GetBounds(), (TBounds{40, -60, 56, 40}));
}

TEST_F(ConveyorsDrawTest, ReferencePanelLinesRoundTrip) {
  // Every line of the listed keywords in the reference panel must be read and written back
  // unchanged.
  ExpectPanelLinesRoundTrip("conveyors.zol", {"BELT", "BELT2", "ROLL", "HROLLBELT", "VROLLBELT", "MOTOR", "PHOTOSENSOR",
                                              "VMEASURE", "HMEASURE", "SPRING"});
}

}  // namespace
}  // namespace zol

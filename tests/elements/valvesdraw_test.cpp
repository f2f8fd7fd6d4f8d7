// Drawing of the valves, pumps, cylinders and heating coils: named pixels per type and state,
// the library pictures of the directional valves, bounds and moves.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "core/encoding/cp1252.h"
#include "elements/registry.h"
#include "elements/valves.h"
#include "testkit.h"

namespace zol {
namespace {

constexpr int Own = CommonPropCount;
// Own rows by line-form position.
enum { VX = Own, VY, VW, VH, VInput, VOnValue, VOpen, VClosed, VOrientation, VMode, VFix };
enum { PX = Own, PY, PW, PInput, POnValue, PRunning, PStopped, POrientation };
enum { CX = Own, CY, CW, CH, CPos, CBack, COrientation, CSlider, CPlate };
enum { HX = Own, HY, HW, HH, HInput, HOnValue, HOrientation };
enum { WX = Own, WY, WW, WH, WOnValue, WInput, WMode };

// COLORREF values (0x00BBGGRR).
constexpr TColorRef White = 0xFFFFFF, Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Grey = 0x808080,
                    Yellow = 0x00FFFF, Black = 0;

// A window whose libraries hold the pictures of Numbers: 120 x 27, magenta (the transparent key)
// with a block of the colour Number - 600 (as 0x0000GG00) from (10, 5) to (109, 21). Counts the
// pictures asked for.
class TLibraryOwner : public TFakeOwner {
 public:
  bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) override {
    ++Lookups;
    if (!Numbers.count(Number)) return false;
    if (Bitmap) {
      QImage Picture(120, 27, QImage::Format_RGB32);
      Picture.fill(qRgb(255, 0, 255));
      for (int Y = 5; Y < 22; ++Y) {
        for (int X = 10; X < 110; ++X) Picture.setPixel(X, Y, qRgb(0, Number - 600, 0));
      }
      Bitmap->Assign(Picture);
    }
    return true;
  }
  static TColorRef ColourOf(int Number) { return static_cast<TColorRef>((Number - 600) << 8); }
  std::set<int> Numbers{657, 658, 659, 660, 661, 662, 663, 664};
  int Lookups = 0;
};

class ValvesDrawTest : public TElementDrawTest<TLibraryOwner, 260, 200> {
 protected:
  // Whether any pixel of the column X from Y1 to Y2 has Colour (for slanted lines).
  bool ColumnHas(int X, int Y1, int Y2, TColorRef Colour) {
    for (int Y = Y1; Y <= Y2; ++Y) {
      if (At(X, Y) == Colour) return true;
    }
    return false;
  }
  // Whether nothing at all was drawn.
  bool Blank() {
    for (int Y = 0; Y < Image.height(); ++Y) {
      for (int X = 0; X < Image.width(); ++X) {
        if ((Image.pixel(X, Y) & RGB_MASK) != 0xFFFFFF) return false;
      }
    }
    return true;
  }
};

struct TProbe {
  int X, Y;
  TColorRef Colour;
};

// A valve in the box (20, 70)-(80, 100), centre (50, 85): red outline, grey without input, green
// open, blue closed; the input is i1 against OnValue 5.
void StageValve(TGraph& Valve, const char* Orientation, const char* Mode = "0") {
  for (const auto& [Index, Text] : std::initializer_list<std::pair<int, const char*>>{{PropRGBStroke, "255"},
                                                                                      {PropRGBFill, "8421504"},
                                                                                      {VX, "20"},
                                                                                      {VY, "100"},
                                                                                      {VW, "60"},
                                                                                      {VH, "30"},
                                                                                      {VInput, "1"},
                                                                                      {VOnValue, "5"},
                                                                                      {VOpen, "65280"},
                                                                                      {VClosed, "16711680"},
                                                                                      {VOrientation, Orientation},
                                                                                      {VMode, Mode}}) {
    Valve.SetPropText(Index, QString::fromUtf8(Text));
  }
}

TEST_F(ValvesDrawTest, ValveColoursFollowTheInput) {
  TValveGraph Valve(&Owner, &Vars);
  StageValve(Valve, "0");
  const struct {
    const char* Input;
    long double I1;
    TColorRef Body;
  } Cases[] = {{"-1", 9, Grey}, {"1", 4.99L, Blue}, {"1", 5, Green}, {"I1*2", 3, Green}, {"0", 0, Blue}};
  for (const auto& C : Cases) {
    Valve.SetPropText(VInput, QString::fromUtf8(C.Input));
    Vars[1] = C.I1;
    Draw(Valve);
    EXPECT_EQ(At(26, 85), C.Body) << C.Input << " " << static_cast<double>(C.I1);
    EXPECT_EQ(At(74, 85), C.Body) << C.Input;
    EXPECT_EQ(At(50, 72), White) << "between the two triangles";
    EXPECT_EQ(At(20, 85), Red) << "the outline";
  }
}

TEST_F(ValvesDrawTest, ValveOrientationsAndActuators) {
  TValveGraph Valve(&Owner, &Vars);
  Vars[1] = 9;
  // Even orientations: flow left-right, triangles left and right; odd: up-down.
  const struct {
    const char* Orientation;
    std::vector<TProbe> Probes;
  } Cases[] = {
      {"0", {{26, 85, Green}, {50, 74, White}, {50, 75, White}}},
      {"1", {{50, 74, Green}, {50, 96, Green}, {26, 85, White}}},
      {"4", {{50, 74, Red}, {50, 72, Red}, {40, 70, White}}},  // stem up to the top edge
      {"5", {{50, 74, Green}, {70, 85, Red}, {78, 85, Red}}},  // vertical body, stem to the right
      {"6", {{50, 92, Red}, {50, 99, Red}}},                   // stem down
      {"7", {{30, 85, Red}, {50, 74, Green}}},                 // stem to the left
      {"8", {{50, 74, Red}, {36, 70, Red}, {64, 70, Red}, {34, 70, White}, {66, 70, White}}},  // bar 35..64
      {"11", {{22, 85, Red}, {20, 78, Red}, {20, 92, Red}, {20, 76, White}}},  // bar on the left edge 77..92
      {"12", {{26, 85, White}, {50, 74, White}, {20, 85, White}}},             // outside 0..11: nothing
      {"-1", {{26, 85, White}, {50, 74, White}}},
  };
  for (const auto& C : Cases) {
    StageValve(Valve, C.Orientation);
    Draw(Valve);
    for (const TProbe& P : C.Probes) EXPECT_EQ(At(P.X, P.Y), P.Colour) << C.Orientation << " at " << P.X << "," << P.Y;
  }
}

TEST_F(ValvesDrawTest, ProportionalValveOpensFromTheCentre) {
  TValveGraph Valve(&Owner, &Vars);
  StageValve(Valve, "0", "1");
  // Half the on value: the central half of the width (35..65) is open, the rest closed.
  Vars[1] = 2.5;
  Draw(Valve);
  for (const TProbe& P : {TProbe{40, 85, Green}, TProbe{60, 85, Green}, TProbe{28, 85, Blue}, TProbe{72, 85, Blue},
                          TProbe{20, 85, Red}, TProbe{50, 72, White}}) {
    EXPECT_EQ(At(P.X, P.Y), P.Colour) << P.X << "," << P.Y;
  }
  // Beyond the on value the whole body is open; a negative input or a zero on value none of it.
  Vars[1] = 50;
  Draw(Valve);
  EXPECT_EQ(At(24, 85), Green);
  Vars[1] = -3;
  Draw(Valve);
  EXPECT_EQ(At(48, 85), Blue);
  Valve.SetPropText(VOnValue, QStringLiteral("0"));
  Vars[1] = 0;
  Draw(Valve);
  EXPECT_EQ(At(48, 85), Blue);
  // Up-down: the band runs across the height (H 30, u = round(7.5) = 8: 77..93).
  StageValve(Valve, "1", "1");
  Vars[1] = 2.5;
  Draw(Valve);
  EXPECT_EQ(At(50, 80), Green);
  EXPECT_EQ(At(50, 90), Green);
  EXPECT_EQ(At(50, 73), Blue);
  EXPECT_EQ(At(50, 97), Blue);
  // Without an input the mode changes nothing: the plain fill.
  Valve.SetPropText(VInput, QStringLiteral("-1"));
  Draw(Valve);
  EXPECT_EQ(At(50, 80), Grey);
}

// A three-way valve in (20, 52)-(68, 100), centre (44, 76); arm probes left, top, right, bottom.
constexpr TProbe ArmProbes[] = {{26, 76, 0}, {44, 58, 0}, {62, 76, 0}, {44, 94, 0}};

TEST_F(ValvesDrawTest, ThreeWayValveSwitchesItsArms) {
  TValve3Graph Valve(&Owner, &Vars);
  Set(Valve, {{PropRGBStroke, "255"},
              {PropRGBFill, "8421504"},
              {VX, "20"},
              {VY, "100"},
              {VInput, "1"},
              {VOpen, "65280"},
              {VClosed, "16711680"}});
  const TColorRef O = Green, C = Blue, N = White;
  const struct {
    const char* Orientation;
    const char* Fix;
    long double I1;
    TColorRef Left, Top, Right, Bottom;
  } Cases[] = {
      {"0", "1", 4, O, N, O, C},    // fixed left; below the on value P (right) open
      {"0", "1", 5, O, N, C, O},    // at it Q (bottom) open
      {"0", "-1", 4, O, N, C, O},   // a negative junction reverses the sense
      {"0", "-1", 5, O, N, O, C},   // ... at the on value too
      {"0", "3", 5, C, N, O, O},    // fixed bottom; Q (right) open, P (left) closed
      {"1", "3", 4, O, O, N, C},    // right missing: fixed left, P top, Q bottom
      {"6", "2", 5, O, O, C, Red},  // bottom missing: fixed left, P right, Q top; the stem down
      {"3", "1", 4, N, O, C, O},    // left missing: fixed bottom, P top, Q right
      {"0", "0", 5, N, N, N, N},    // no junction: no arms
      {"0", "4", 5, N, N, N, N},    // ... nor beyond 3
      {"12", "1", 5, N, N, N, N},   // orientation outside 0..11: nothing
  };
  for (const auto& K : Cases) {
    Set(Valve, {{VOrientation, K.Orientation}, {VFix, K.Fix}});
    Vars[1] = K.I1;
    Draw(Valve);
    const TColorRef Expected[] = {K.Left, K.Top, K.Right, K.Bottom};
    for (int Arm = 0; Arm < 4; ++Arm) {
      EXPECT_EQ(At(ArmProbes[Arm].X, ArmProbes[Arm].Y), Expected[Arm])
          << "orientation " << K.Orientation << " junction " << K.Fix << " input " << static_cast<double>(K.I1)
          << " arm " << Arm;
    }
  }
  // Without an input all three arms show the fill, whatever the junction.
  Set(Valve, {{VInput, "-1"}, {VOrientation, "0"}, {VFix, "0"}});
  Draw(Valve);
  EXPECT_EQ(At(26, 76), Grey);
  EXPECT_EQ(At(62, 76), Grey);
  EXPECT_EQ(At(44, 94), Grey);
  EXPECT_EQ(At(44, 58), White);
}

TEST_F(ValvesDrawTest, ProportionalThreeWayValveSharesTheOpening) {
  TValve3Graph Valve(&Owner, &Vars);
  Set(Valve, {{PropRGBStroke, "255"},
              {VX, "20"},
              {VY, "100"},
              {VInput, "1"},
              {VOpen, "65280"},
              {VClosed, "16711680"},
              {VMode, "1"}});
  // m = 24; half the on value: Q (bottom) open to depth 12 from the tip, P (right) to 12 too.
  Vars[1] = 2.5;
  Draw(Valve);
  EXPECT_EQ(At(44, 84), Green);
  EXPECT_EQ(At(44, 95), Blue);
  EXPECT_EQ(At(52, 76), Green);
  EXPECT_EQ(At(63, 76), Blue);
  EXPECT_EQ(At(26, 76), Green) << "the fixed arm stays open";
  // At the on value Q is open to the full depth and P closed.
  Vars[1] = 5;
  Draw(Valve);
  EXPECT_EQ(At(44, 95), Green);
  EXPECT_EQ(At(52, 76), Blue);
  EXPECT_EQ(At(44, 100), Red) << "outlines drawn again";
}

TEST_F(ValvesDrawTest, PumpColoursAndDeliveryMark) {
  TPumpGraph Pump(&Owner, &Vars);
  Set(Pump, {{PropRGBStroke, "255"},
             {PropRGBFill, "8421504"},
             {PX, "20"},
             {PY, "100"},
             {PW, "40"},
             {PInput, "1"},
             {PRunning, "65280"},
             {PStopped, "16711680"}});
  const struct {
    const char* Input;
    long double I1;
    TColorRef Fill;
  } States[] = {{"-1", 0, Grey}, {"1", 4, Blue}, {"1", 5, Green}};
  for (const auto& S : States) {
    Pump.SetPropText(PInput, QString::fromUtf8(S.Input));
    Vars[1] = S.I1;
    Draw(Pump);
    EXPECT_EQ(At(26, 80), S.Fill) << S.Input << " " << static_cast<double>(S.I1);
    EXPECT_EQ(At(20, 80), Red) << "the circle";
    EXPECT_EQ(At(19, 80), White);
  }
  // The chevron's tip touches the circle in the delivery direction; its arms reach back to a
  // quarter of the diameter (D 40: k 20, q 10, s 17).
  const struct {
    const char* Orientation;
    TProbe Tip, Arm;
  } Marks[] = {
      {"0", {58, 80, Red}, {30, 0, Red}},  // to the right; arm end column 30 (61..96)
      {"1", {40, 98, Red}, {23, 0, Red}},  // downwards
      {"2", {21, 80, Red}, {50, 0, Red}},  // to the left
      {"3", {40, 62, Red}, {23, 0, Red}},  // upwards
  };
  Vars[1] = 5;
  for (const auto& M : Marks) {
    Pump.SetPropText(POrientation, QString::fromUtf8(M.Orientation));
    Draw(Pump);
    EXPECT_EQ(At(M.Tip.X, M.Tip.Y), Red) << M.Orientation;
    EXPECT_TRUE(ColumnHas(M.Arm.X, 61, 99, Red)) << M.Orientation;
  }
  EXPECT_EQ(At(40, 80), Green) << "the centre stays free of the mark";
  Pump.SetPropText(POrientation, QStringLiteral("4"));
  Draw(Pump);
  EXPECT_TRUE(Blank());
}

// A cylinder at (100, 150): bore 30, stroke 80, black walls, grey body, teal fluid, blue piston.
void StageCylinder(TGraph& Cylinder, const char* Orientation, const char* Position) {
  for (const auto& [Index, Text] : std::initializer_list<std::pair<int, const char*>>{
           {PropRGBStroke, "0"}, {CPos, Position}, {CSlider, "16711680"}, {COrientation, Orientation}}) {
    Cylinder.SetPropText(Index, QString::fromUtf8(Text));
  }
}

TEST_F(ValvesDrawTest, HydraulicCylinderPistonFollowsItsPosition) {
  THydCylGraph Cylinder(&Owner, &Vars);
  constexpr TColorRef Fluid = 8421376, Back = 8421504;
  const struct {
    const char* Orientation;
    const char* Position;
    std::vector<TProbe> Probes;
  } Cases[] = {
      // Upright, fluid from below: 40 of 80 rows; piston on row 110, rod up the middle, plate
      // 11 wide at its end (row 110 - 80 + 3 = 33).
      {"0",
       "50",
       {{105, 140, Fluid},
        {105, 100, Back},
        {108, 110, Blue},
        {115, 90, Blue},
        {115, 50, Blue},
        {110, 33, Blue},
        {100, 120, Black},
        {130, 120, Black},
        {108, 150, Black}}},
      // Position 0 still shows the piston two pixels from the fluid's end.
      {"0", "0", {{108, 148, Blue}, {105, 120, Back}}},
      // Beyond 100 % the fluid fills the cylinder; the piston stops one pixel short of the end.
      {"0", "150", {{105, 75, Fluid}, {108, 71, Blue}}},
      // Fluid from the top.
      {"2", "50", {{105, 80, Fluid}, {105, 140, Back}, {108, 109, Blue}}},
      // Lying, fluid from the left: the cylinder is 80 wide and 30 high; the rod leaves right.
      {"1", "50", {{110, 140, Fluid}, {160, 130, Back}, {140, 130, Blue}, {200, 135, Blue}}},
      // Fluid from the right.
      {"3", "50", {{170, 140, Fluid}, {120, 130, Back}, {140, 130, Blue}, {80, 135, Blue}}},
      // Any other orientation: the lying body and walls only.
      {"4", "50", {{110, 140, Back}, {170, 140, Back}, {140, 130, Back}}},
  };
  for (const auto& C : Cases) {
    StageCylinder(Cylinder, C.Orientation, C.Position);
    Draw(Cylinder);
    for (const TProbe& P : C.Probes) {
      EXPECT_EQ(At(P.X, P.Y), P.Colour) << C.Orientation << "/" << C.Position << " at " << P.X << "," << P.Y;
    }
  }
  // A plate narrower than 5 pixels is left out.
  StageCylinder(Cylinder, "0", "50");
  Cylinder.SetPropText(CPlate, QStringLiteral("4"));
  Draw(Cylinder);
  EXPECT_EQ(At(111, 33), White);
}

TEST_F(ValvesDrawTest, HeatingCoilShapesAndColours) {
  THeatingGraph Heating(&Owner, &Vars);
  Set(Heating, {{HInput, "1"}, {HOnValue, "5"}, {PropLType, "1"}});
  // Box (100, 30)-(130, 100).
  const struct {
    const char* Orientation;
    std::vector<TProbe> Lit, Dark;
  } Cases[] = {
      {"0", {{120, 100, 0}, {100, 77, 0}, {120, 30, 0}, {115, 89, 0}}, {{125, 65, 0}}},
      {"1", {{100, 90, 0}, {105, 65, 0}, {110, 30, 0}, {130, 90, 0}}, {{115, 90, 0}}},
      {"2", {{105, 100, 0}, {130, 77, 0}, {105, 30, 0}}, {{102, 65, 0}}},
      {"3", {{100, 40, 0}, {110, 100, 0}, {130, 40, 0}}, {{115, 40, 0}}},
  };
  for (const auto& C : Cases) {
    Heating.SetPropText(HOrientation, QString::fromUtf8(C.Orientation));
    for (const auto& [Input, On] : {std::pair{"-1", true}, std::pair{"I1", false}}) {
      Heating.SetPropText(HInput, QString::fromUtf8(Input));
      Vars[1] = 4;
      Draw(Heating);
      for (const TProbe& P : C.Lit) {
        EXPECT_EQ(At(P.X, P.Y), On ? TColorRef{200} : TColorRef{5263440})
            << C.Orientation << " " << Input << " at " << P.X << "," << P.Y;
      }
      for (const TProbe& P : C.Dark) EXPECT_EQ(At(P.X, P.Y), White) << C.Orientation << " at " << P.X << "," << P.Y;
    }
  }
  Heating.SetPropText(HOrientation, QStringLiteral("4"));
  Draw(Heating);
  EXPECT_TRUE(Blank());
}

TEST_F(ValvesDrawTest, DirectionalValvesShowTheirLibraryPictures) {
  T32ValveGraph Valve32(&Owner, &Vars);
  T52ValveGraph Valve52(&Owner, &Vars);
  // Box (40, 23)-(160, 50): the picture's block covers (50, 28)-(149, 44).
  const struct {
    TGraph* Valve;
    const char* Mode;
    long double I1;
    int Number;
  } Cases[] = {
      {&Valve32, "0", 4.9L, 657}, {&Valve32, "0", 5, 658}, {&Valve32, "1", 4, 659}, {&Valve32, "1", 5, 660},
      {&Valve52, "0", 0, 661},    {&Valve52, "0", 7, 662}, {&Valve52, "1", 0, 663}, {&Valve52, "1", 5, 664},
  };
  for (const auto& C : Cases) {
    C.Valve->SetPropText(WMode, QString::fromUtf8(C.Mode));
    Vars[1] = C.I1;
    Draw(*C.Valve);
    EXPECT_EQ(At(50, 28), TLibraryOwner::ColourOf(C.Number)) << C.Number;
    EXPECT_EQ(At(149, 44), TLibraryOwner::ColourOf(C.Number)) << C.Number;
    EXPECT_EQ(At(45, 28), White) << "the key colour is left out";
    EXPECT_EQ(At(150, 44), White) << C.Number;
  }
  // Another size: stretched into the box (40, 50)-(280, 104), twice the size.
  Set(Valve32, {{WMode, "0"}, {WY, "104"}, {WW, "240"}, {WH, "54"}});
  Vars[1] = 0;
  Draw(Valve32);
  EXPECT_EQ(At(60, 60), TLibraryOwner::ColourOf(657));
  EXPECT_EQ(At(60, 59), White);
  EXPECT_EQ(At(57, 70), White);
}

TEST_F(ValvesDrawTest, DirectionalValveWithoutAnInputValueStaysOff) {
  T32ValveGraph Valve(&Owner, &Vars);
  // Input 0 names no signal: no value, which is never "on", not even against a lower OnValue.
  Set(Valve, {{WInput, "0"}, {WOnValue, "-1000000"}});
  Draw(Valve);
  EXPECT_EQ(At(50, 28), TLibraryOwner::ColourOf(657));
  // An expression is evaluated as the input.
  Set(Valve, {{WInput, "I2+1"}, {WOnValue, "2*2"}});
  Vars[2] = 3;
  Draw(Valve);
  EXPECT_EQ(At(50, 28), TLibraryOwner::ColourOf(658));
}

TEST_F(ValvesDrawTest, DirectionalValvesReadTheirPicturesOnlyWhenTheNumberChanges) {
  T52ValveGraph Valve(&Owner, &Vars);
  for (int Paint = 0; Paint < 3; ++Paint) Draw(Valve);
  EXPECT_EQ(Owner.Lookups, 2) << "both state pictures, once";
  Valve.SetPropText(WMode, QStringLiteral("1"));
  Vars[1] = 5;
  Draw(Valve);
  EXPECT_EQ(Owner.Lookups, 4);
  EXPECT_EQ(At(50, 28), TLibraryOwner::ColourOf(664));
}

TEST_F(ValvesDrawTest, MissingDirectionalValvePictureIsThrownForTheWindow) {
  T32ValveGraph Valve(&Owner, &Vars);
  // The "on" picture is missing: the valve fails even while it is off, and draws nothing.
  Owner.Numbers = {657};
  try {
    Draw(Valve);
    ADD_FAILURE() << "no error";
  } catch (const EResNotFound& Missing) {
    EXPECT_NE(std::string(Missing.what()).find("658"), std::string::npos) << Missing.what();
  }
  EXPECT_TRUE(Blank());
  // A mode beyond the pictures asks for numbers that do not exist.
  Owner.Numbers = {657, 658, 659, 660};
  Valve.SetPropText(WMode, QStringLiteral("2"));
  EXPECT_THROW(Draw(Valve), EResNotFound);
}

TEST_F(ValvesDrawTest, BrokenValuesEndTheDrawingSilently) {
  // A coordinate that has no pixel (1e30) ends the element's drawing without an error.
  TValveGraph Valve(&Owner, &Vars);
  TValve3Graph Valve3(&Owner, &Vars);
  TPumpGraph Pump(&Owner, &Vars);
  THydCylGraph Cylinder(&Owner, &Vars);
  THeatingGraph Heating(&Owner, &Vars);
  for (TGraph* E : std::initializer_list<TGraph*>{&Valve, &Valve3, &Pump, &Cylinder, &Heating}) {
    E->SetPropText(Own + 1, QStringLiteral("1e30"));
    EXPECT_NO_THROW(Draw(*E)) << E->Keyword().toStdString();
    EXPECT_EQ(E->GetBounds(), NoBounds) << E->Keyword().toStdString();
    // Huge sizes are clamped: drawn, not hanging or allocating.
    E->SetPropText(Own + 1, QStringLiteral("100"));
    E->SetPropText(Own + 2, QStringLiteral("1e9"));
    EXPECT_NO_THROW(Draw(*E)) << E->Keyword().toStdString();
  }
}

TEST_F(ValvesDrawTest, BoundsSelectionAndMoves) {
  const struct {
    TFactory Create;
    TBounds Bounds;
  } Cases[] = {
      {Make<TValveGraph>, {40, 35, 90, 60}},      {Make<TValve3Graph>, {40, 12, 88, 60}},
      {Make<TPumpGraph>, {40, 10, 90, 60}},       {Make<THydCylGraph>, {100, 70, 130, 150}},
      {Make<THeatingGraph>, {100, 30, 130, 100}}, {Make<T32ValveGraph>, {40, 23, 160, 50}},
      {Make<T52ValveGraph>, {40, 23, 160, 50}},
  };
  for (const auto& C : Cases) {
    auto E = C.Create(&Owner, &Vars);
    EXPECT_EQ(E->GetBounds(), C.Bounds) << E->Keyword().toStdString();
    EXPECT_TRUE(E->IsMovable());
    E->MoveToBounds(C.Bounds.Offset(5, -7));
    EXPECT_EQ(E->GetBounds(), C.Bounds.Offset(5, -7)) << E->Keyword().toStdString();
    E->SetPropText(Own + 1, QStringLiteral("150+I1"));
    EXPECT_FALSE(E->IsMovable()) << E->Keyword().toStdString();
  }
  // A lying cylinder keeps the bounds of the upright one.
  THydCylGraph Cylinder(&Owner, &Vars);
  Cylinder.SetPropText(COrientation, QStringLiteral("1"));
  EXPECT_EQ(Cylinder.GetBounds(), (TBounds{100, 70, 130, 150}));
  // The selection frame in design mode: dots 6 pixels outside the bounds.
  Owner.Design = true;
  TPumpGraph Pump(&Owner, &Vars);
  Pump.Selected = true;
  Draw(Pump);
  EXPECT_EQ(At(34, 4), TColorRef{0xFF00FF});  // green XOR white
}

// Every element line of the reference panel is written back unchanged, and the panel holds all
// seven types.
TEST(ValvesPanelTest, ReferencePanelLinesRoundTrip) {
  ExpectPanelLinesRoundTrip("valves.zol", {"VALVE", "VALVE3", "3/2-VALVE", "5/2-VALVE", "PUMP", "HYDCYL", "HEATING"});
}

}  // namespace
}  // namespace zol

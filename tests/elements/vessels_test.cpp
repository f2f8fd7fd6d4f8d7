#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/encoding/cp1252.h"
#include "elements/registry.h"
#include "elements/vessels.h"
#include "testkit.h"

namespace zol {
namespace {

class VesselsTest : public testing::Test {
 protected:
  void SetUp() override { SetFileVersion(435); }
  VariableTable Vars;
  TFakeOwner Owner;
};

TEST_F(VesselsTest, NewElementsWriteTheirDefaultsAndReadThemBack) {
  ExpectDefaultLinesRoundTrip(
      Owner, Vars,
      {
          {Make<TTankGraph>, Tabbed("TANK|0|16760445|1|-1|0|0||100|150|50|80|50|0|50|0|16777215|0|0")},
          {Make<THPipeGraph>, Tabbed("HPIPE|0|16760445|1|-1|0|0||40|60|100|7|1|0|0|0|0|50|16760445")},
          {Make<TVPipeGraph>, Tabbed("VPIPE|0|16760445|1|-1|0|0||40|150|7|100|1|0|0|0|0|50|16760445")},
      });
}

TEST_F(VesselsTest, GridProposesTheGridDefaultsNotTheConstructorValues) {
  THPipeGraph Pipe(&Owner, &Vars);
  TMemoryGrid Elements, Props;
  Pipe.PrepareGrids(Elements, Props, 1, true);
  EXPECT_EQ(Props.RowCount(), 18);
  EXPECT_EQ(Props.Cell(1, 2), QStringLiteral("16777215"));  // the constructor's liquid colour is not proposed
  EXPECT_EQ(Props.Cell(0, 16), QStringLiteral("Delay"));
  EXPECT_EQ(Props.Cell(1, 16), QStringLiteral("30"));
  EXPECT_EQ(Props.Cell(0, 17), QStringLiteral("RGBFill-"));
  EXPECT_EQ(Props.Cell(1, 17), QStringLiteral("16777215"));

  TTankGraph Tank(&Owner, &Vars);
  Tank.PrepareGrids(Elements, Props, 2, true);
  EXPECT_EQ(Props.RowCount(), 18);
  EXPECT_EQ(Props.Cell(0, 15), QStringLiteral("RGBBack"));
  EXPECT_EQ(Props.Cell(0, 17), QStringLiteral("Agitator (0/1)"));
}

TEST_F(VesselsTest, OlderLinesLackTheLaterFields) {
  // Build 349 wrote no RGBFill-: the pipe takes its RGBFill instead.
  SetFileVersion(349);
  TVPipeGraph Old(&Owner, &Vars);
  QString Line = Tabbed("0|255|1|-1|0|0||40|150|7|100|1|0|5|2|3|30");
  Old.SetLineForm(Line);
  EXPECT_EQ(Old.GetLineForm(), Tabbed("VPIPE|0|255|1|-1|0|0||40|150|7|100|1|0|5|2|3|30|255"));

  SetFileVersion(350);
  TVPipeGraph Newer(&Owner, &Vars);
  QString NewLine = Tabbed("0|255|1|-1|0|0||40|150|7|100|1|0|5|2|3|30|65280");
  Newer.SetLineForm(NewLine);
  EXPECT_TRUE(Newer.GetLineForm().endsWith(Tabbed("|30|65280")));

  // Build 363 wrote no agitator; the repeated last field (Move 3) must not reach it.
  SetFileVersion(363);
  TTankGraph Tank(&Owner, &Vars);
  QString TankLine = Tabbed("0|0|1|-1|0|0||1|2|3|4|I1*10|1|20|3|0|3");
  Tank.SetLineForm(TankLine);
  EXPECT_EQ(Tank.GetLineForm(), Tabbed("TANK|0|0|1|-1|0|0||1|2|3|4|I1*10|1|20|3|0|3|0"));
}

TEST_F(VesselsTest, ValueButtonsSitOnTheRowsTheDialogExpects) {
  TTankGraph Tank(&Owner, &Vars);
  THPipeGraph HPipe(&Owner, &Vars);
  TVPipeGraph VPipe(&Owner, &Vars);
  EXPECT_EQ(ButtonRows(Tank), QStringLiteral("15C"));
  EXPECT_EQ(ButtonRows(HPipe), QStringLiteral("17C"));
  EXPECT_EQ(ButtonRows(VPipe), QStringLiteral("17C"));
}

}  // namespace
}  // namespace zol

// --- drawing ---------------------------------------------------------------------------------

namespace zol {
namespace {

constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Red = 0x0000FF;
constexpr TColorRef Blue = 0xFF0000;
constexpr TColorRef Green = 0x00FF00;
constexpr TColorRef Black = 0x000000;
constexpr int Own = CommonPropCount;

// Own rows of TANK and of the pipes, by line-form position.
enum { TX = Own, TY, TW, TH, TLevel, TPattern, TDelay, TShape, TBack, TMove, TAgitator };
enum { PX = Own, PY, PW, PH, PInput, PDirection, PPattern, PStartEnd, PFarEnd, PDelay, PStillFill };

class VesselsDrawTest : public TElementDrawTest<> {
 protected:
  void SetUp() override {
    TElementDrawTest::SetUp();
    Owner.Variables = &Vars;
  }
  // A tank 60 wide and 100 high standing on (20, 200): red walls, blue liquid, green space above.
  void StageTank(TTankGraph& Tank, const char* Shape, const char* Level = "50") {
    Set(Tank, {{PropRGBStroke, "255"},
               {PropRGBFill, "16711680"},
               {TX, "20"},
               {TY, "200"},
               {TW, "60"},
               {TH, "100"},
               {TLevel, Level},
               {TPattern, "5"},
               {TShape, Shape},
               {TBack, "65280"}});
  }
};

struct TProbe {
  int X, Y;
  TColorRef Color;
};

TEST_F(VesselsDrawTest, TankShapesKeyPixels) {
  // Level 50: the liquid fills rows 150..199, the space above is green up to the top.
  const struct {
    const char* Shape;
    std::vector<TProbe> Probes;
  } Cases[] = {
      // open rectangle: walls x = 20 and x = 80, bottom y = 200, both upper corners set
      {"0",
       {{20, 100, Red},
        {20, 150, Red},
        {50, 200, Red},
        {80, 100, Red},
        {80, 99, White},
        {50, 100, Green},
        {50, 149, Green},
        {50, 150, Blue},
        {21, 199, Blue},
        {79, 199, Blue},
        {50, 201, White},
        {81, 150, White}}},
      // closed rectangle: the lid
      {"1", {{50, 100, Red}, {20, 100, Red}, {19, 100, White}, {50, 101, Green}, {50, 160, Blue}}},
      // rounded bottom, open top: the arc's lowest pixel on y = 199, walls from y = 171 up
      {"2",
       {{50, 199, Red},
        {50, 200, White},
        {20, 130, Red},
        {80, 130, Red},
        {50, 100, White},
        {50, 110, Green},
        {50, 160, Blue},
        {22, 199, White}}},
      // rounded bottom and dome
      {"3", {{50, 199, Red}, {50, 100, Red}, {50, 110, Green}, {50, 160, Blue}, {22, 101, White}}},
      // cone, open: the tip on (50, 200), the cone's shoulders on y = 170
      {"4", {{50, 200, Red}, {20, 170, Red}, {20, 120, Red}, {80, 120, Red}, {50, 160, Blue}, {22, 198, White}}},
      // cone with lid
      {"5", {{50, 200, Red}, {50, 100, Red}, {50, 110, Green}, {50, 160, Blue}}},
  };
  for (const auto& C : Cases) {
    TTankGraph Tank(&Owner, &Vars);
    StageTank(Tank, C.Shape);
    Draw(Tank);
    for (const TProbe& P : C.Probes)
      EXPECT_EQ(At(P.X, P.Y), P.Color) << "Shape " << C.Shape << " at " << P.X << "," << P.Y;
  }
}

TEST_F(VesselsDrawTest, TankLevelIsClampedToTheVessel) {
  const struct {
    const char* Shape;
    const char* Level;
    std::vector<TProbe> Probes;
  } Cases[] = {
      {"0", "150", {{50, 100, Blue}, {50, 99, White}, {50, 199, Blue}}},
      {"0", "-10", {{50, 199, Green}, {50, 100, Green}}},
      {"0", "1e300", {{50, 100, Blue}}},
      {"1", "100", {{50, 101, Blue}, {50, 100, Red}}},
      // domed vessel full: the dome is liquid too
      {"3", "100", {{50, 104, Blue}, {50, 199, Red}, {50, 190, Blue}}},
      // domed vessel at 95: the cap above the liquid stays green
      {"3", "95", {{50, 102, Green}, {50, 108, Blue}}},
      // rounded bottom at 10: a segment of height 10 only
      {"2", "10", {{50, 195, Blue}, {40, 192, Blue}, {50, 188, Green}, {40, 186, Green}}},
      // cone at 20: a triangle of height 20 under its tip
      {"4", "20", {{50, 185, Blue}, {45, 190, Blue}, {35, 181, Blue}, {50, 178, Green}}},
      // cone at 60: the cylinder above the shoulders fills to y = 140
      {"5", "60", {{25, 150, Blue}, {50, 141, Blue}, {50, 139, Green}}},
  };
  for (const auto& C : Cases) {
    TTankGraph Tank(&Owner, &Vars);
    StageTank(Tank, C.Shape, C.Level);
    Draw(Tank);
    for (const TProbe& P : C.Probes) {
      EXPECT_EQ(At(P.X, P.Y), P.Color) << "Shape " << C.Shape << " level " << C.Level << " at " << P.X << "," << P.Y;
    }
  }
}

TEST_F(VesselsDrawTest, DomedTankWiderThanHighHasNoMiddle) {
  TTankGraph Tank(&Owner, &Vars);
  StageTank(Tank, "3", "0");
  Set(Tank, {{TW, "100"}, {TH, "60"}});  // two half circles of diameter 100 overlap in a 60-high box
  Draw(Tank);
  // No walls: the only outline pixels on x = 20 are where the arcs pass (y = 150 and y = 190).
  EXPECT_EQ(At(20, 150), Red);
  EXPECT_EQ(At(20, 190), Red);
  EXPECT_EQ(At(20, 170), White);
  EXPECT_EQ(At(70, 199), Red);  // bottom of the lower arc
  EXPECT_EQ(At(70, 140), Red);  // top of the upper arc
}

TEST_F(VesselsDrawTest, TankOutlineIsSolidAndOptional) {
  TTankGraph Tank(&Owner, &Vars);
  StageTank(Tank, "1");
  Set(Tank, {{PropLType, "-1"}});  // dashes do not apply to the walls
  Draw(Tank);
  for (int Y = 101; Y < 200; ++Y) ASSERT_EQ(At(20, Y), Red) << Y;
  Set(Tank, {{PropLType, "0"}});
  Draw(Tank);
  EXPECT_EQ(At(20, 150), White);
  EXPECT_EQ(At(50, 200), White);
  EXPECT_EQ(At(50, 100), Green);  // the interior starts where the lid was
  Set(Tank, {{PropLType, "3"}});
  Draw(Tank);
  EXPECT_EQ(At(19, 150), Red);
  EXPECT_EQ(At(21, 150), Red);
}

TEST_F(VesselsDrawTest, AgitatorStandsInTheLiquid) {
  TTankGraph Tank(&Owner, &Vars);
  StageTank(Tank, "0");
  Set(Tank, {{TAgitator, "1"}});
  Draw(Tank);
  // Shaft at x = 50 from y = 200 - 22 up to y = 200 - 87 (exclusive); blade ±15 wide, ±5 high.
  EXPECT_EQ(At(50, 170), Black);
  EXPECT_EQ(At(50, 114), Black);
  EXPECT_EQ(At(50, 112), Green);
  EXPECT_EQ(At(35, 173), Black);
  EXPECT_EQ(At(35, 183), Black);
  EXPECT_EQ(At(65, 173), Black);
  EXPECT_EQ(At(65, 183), Black);
  EXPECT_EQ(At(40, 190), Blue);
}

TEST_F(VesselsDrawTest, TankPatternShowsDotsAndMovesWithTheStepTimer) {
  TTankGraph Tank(&Owner, &Vars);
  StageTank(Tank, "0", "100");
  Set(Tank, {{TPattern, "0"}, {TMove, "1"}, {TDelay, "30"}});
  Owner.Running = true;
  // HFLOAT_BITMAP0, row 0 ".....x..": with the origin at (0, 0) red dots at x ≡ 5 on rows y ≡ 0.
  Draw(Tank);
  EXPECT_EQ(At(45, 160), Red);
  EXPECT_EQ(At(44, 160), Blue);
  EXPECT_EQ(At(46, 160), Blue);
  EXPECT_EQ(At(41, 162), Red);  // row 2 ".x......"

  // The clock stands at the creation time: nothing moves until more than 30 ms have passed.
  for (const int Now : {10, 20, 30}) {
    Owner.Now = Now;
    Draw(Tank);
    EXPECT_EQ(Tank.PatternOffset(), QPoint(0, 0)) << Now;
  }
  Owner.Now = 40;
  Draw(Tank);
  EXPECT_EQ(Tank.PatternOffset(), QPoint(1, 0));
  Draw(Tank);  // the step happens at the end of a paint, so this paint shows it
  EXPECT_EQ(At(46, 160), Red);
  EXPECT_EQ(At(45, 160), Blue);
  Owner.Now = 70;
  Draw(Tank);
  EXPECT_EQ(Tank.PatternOffset(), QPoint(1, 0));
  Owner.Now = 71;
  Draw(Tank);
  EXPECT_EQ(Tank.PatternOffset(), QPoint(2, 0));

  // A stopped simulation and design mode freeze it.
  Owner.Now = 1000;
  Owner.Running = false;
  Draw(Tank);
  Owner.Running = true;
  Owner.Design = true;
  Draw(Tank);
  EXPECT_EQ(Tank.PatternOffset(), QPoint(2, 0));

  // Delay 0 moves at every paint, even within one millisecond.
  Owner.Design = false;
  Set(Tank, {{TDelay, "0"}});
  Draw(Tank);
  Draw(Tank);
  EXPECT_EQ(Tank.PatternOffset(), QPoint(4, 0));
}

TEST_F(VesselsDrawTest, TankMoveModes) {
  Owner.Running = true;
  const struct {
    const char* Move;
    int Dx, Dy;  // step sizes; a random sign each step where both signs are listed as one value
    bool Random;
  } Cases[] = {
      {"1", 1, 0, false}, {"2", -1, 0, false}, {"3", 1, 0, true},  {"4", 1, 1, true},
      {"5", 2, 0, true},  {"6", 2, 2, true},   {"0", 0, 0, false}, {"7", 0, 0, false},
  };
  for (const auto& C : Cases) {
    TTankGraph Tank(&Owner, &Vars);
    StageTank(Tank, "0");
    Set(Tank, {{TPattern, "2"}, {TMove, C.Move}, {TDelay, "0"}});
    QPoint Before = Tank.PatternOffset();
    for (int Step = 0; Step < 20; ++Step) {
      Draw(Tank);
      const QPoint After = Tank.PatternOffset();
      ASSERT_TRUE(After.x() >= 0 && After.x() <= 7 && After.y() >= 0 && After.y() <= 7) << C.Move;
      const int Dx = Wrap8(After.x() - Before.x()), Dy = Wrap8(After.y() - Before.y());
      if (C.Random) {
        EXPECT_TRUE(Dx == C.Dx || Dx == Wrap8(-C.Dx)) << "Move " << C.Move << " dx " << Dx;
        EXPECT_TRUE(Dy == C.Dy || Dy == Wrap8(-C.Dy)) << "Move " << C.Move << " dy " << Dy;
      } else {
        EXPECT_EQ(Dx, Wrap8(C.Dx)) << "Move " << C.Move;
        EXPECT_EQ(Dy, 0) << "Move " << C.Move;
      }
      Before = After;
    }
  }
}

TEST_F(VesselsDrawTest, PatternCopiesAreRecolouredOnlyWhenAColourChanges) {
  TTankGraph Tank(&Owner, &Vars);
  StageTank(Tank, "0", "100");
  Set(Tank, {{TPattern, "0"}, {PropRGBFill, "I1*65536"}});
  Vars[1] = 255;
  Draw(Tank);
  Draw(Tank);
  EXPECT_EQ(Tank.Patterns().Builds(), 1);
  EXPECT_EQ(At(44, 160), Blue);
  Vars[1] = 128;  // the liquid's colour follows the signal
  Draw(Tank);
  EXPECT_EQ(Tank.Patterns().Builds(), 2);
  EXPECT_EQ(At(44, 160), TColorRef{0x800000});
  Draw(Tank);
  Set(Tank, {{TPattern, "3"}});  // another pattern has its own copy
  Draw(Tank);
  Set(Tank, {{TPattern, "0"}});
  Draw(Tank);
  EXPECT_EQ(Tank.Patterns().Builds(), 3);
  Set(Tank, {{TPattern, "5"}});  // a solid liquid needs no copy
  Draw(Tank);
  EXPECT_EQ(Tank.Patterns().Builds(), 3);
}

TEST_F(VesselsDrawTest, HiddenOrBrokenTanksDrawNothingAndThrowNothing) {
  TTankGraph Tank(&Owner, &Vars);
  StageTank(Tank, "0");
  Set(Tank, {{PropCIn, "3"}, {PropCInMin, "1"}, {PropCInMax, "2"}});
  Draw(Tank);
  EXPECT_EQ(At(50, 160), White);
  Set(Tank, {{PropCIn, "-1"}, {TX, "1e30"}});  // no pixel: the drawing ends silently
  EXPECT_NO_THROW(Draw(Tank));
  EXPECT_EQ(At(50, 160), White);
  EXPECT_EQ(Tank.GetBounds(), NoBounds);
  // An expression that fails is 0: the tank stands at x = 0.
  Set(Tank, {{TX, "1/0"}});
  Draw(Tank);
  EXPECT_EQ(At(0, 150), Red);
  EXPECT_EQ(At(30, 160), Blue);
  // Hostile sizes are drawn within bounds, promptly.
  Set(Tank, {{TX, "-2000000000"}, {TW, "2100000000"}, {TH, "2000000000"}, {TShape, "3"}});
  EXPECT_NO_THROW(Draw(Tank));
}

TEST_F(VesselsDrawTest, PipeWallsAndEndCodes) {
  // A pipe 100 long with a bore of 7 on (20, 100): walls on y = 100 and y = 92, inside 93..99.
  const struct {
    int Left, Right;
    std::vector<TProbe> Probes;
  } Cases[] = {
      {0, 0, {{20, 100, Red}, {119, 100, Red}, {120, 100, White}, {20, 92, Red}, {20, 96, Green}, {119, 96, Green}}},
      {1, 1, {{20, 96, Red}, {20, 92, Red}, {20, 91, White}, {120, 96, Red}, {120, 92, Red}, {120, 91, White}}},
      // elbow down on the left: the lower wall starts h + 1 to the right of x; a cap
      {2, 0, {{27, 100, White}, {28, 100, Red}, {21, 92, Red}, {20, 96, Red}}},
      // elbow up
      {3, 0, {{27, 92, White}, {28, 92, Red}, {21, 100, Red}, {20, 96, Red}}},
      // tee and cross
      {4, 0, {{27, 92, White}, {27, 100, White}, {20, 96, Red}}},
      {5, 0, {{27, 92, White}, {27, 100, White}, {20, 96, Green}}},
      // on the right the walls end at x + w - h
      {0, 2, {{112, 100, Red}, {113, 100, White}, {119, 92, Red}, {120, 96, Red}}},
      {0, 5, {{112, 92, Red}, {113, 92, White}, {113, 100, White}, {120, 96, White}}},
  };
  for (const auto& C : Cases) {
    THPipeGraph Pipe(&Owner, &Vars);
    Set(Pipe, {{PropRGBStroke, "255"},
               {PropRGBFill, "16711680"},
               {PX, "20"},
               {PY, "100"},
               {PInput, "0"},
               {PPattern, "5"},
               {PStillFill, "65280"}});
    Pipe.SetPropText(PStartEnd, QString::number(C.Left));
    Pipe.SetPropText(PFarEnd, QString::number(C.Right));
    Draw(Pipe);
    for (const TProbe& P : C.Probes) {
      EXPECT_EQ(At(P.X, P.Y), P.Color) << "ends " << C.Left << "/" << C.Right << " at " << P.X << "," << P.Y;
    }
  }
}

TEST_F(VesselsDrawTest, VerticalPipeWallsAndEndCodes) {
  // A pipe 100 long with a bore of 7 standing on (100, 200): walls on x = 100 and x = 108.
  const struct {
    int Top, Bottom;
    std::vector<TProbe> Probes;
  } Cases[] = {
      {0,
       0,
       {{100, 199, Red}, {100, 101, Red}, {100, 100, White}, {108, 150, Red}, {104, 150, Green}, {104, 200, White}}},
      {1, 1, {{104, 200, Red}, {108, 200, Red}, {109, 200, White}, {104, 100, Red}}},
      // bottom opening to the left: the left wall begins w higher
      {0, 2, {{100, 193, White}, {100, 192, Red}, {108, 199, Red}, {104, 200, Red}}},
      {0, 3, {{108, 193, White}, {108, 192, Red}, {100, 199, Red}}},
      {2, 0, {{100, 106, White}, {100, 108, Red}, {108, 101, Red}, {104, 100, Red}}},
      {5, 5, {{100, 106, White}, {108, 106, White}, {104, 100, White}, {104, 200, White}, {100, 150, Red}}},
  };
  for (const auto& C : Cases) {
    TVPipeGraph Pipe(&Owner, &Vars);
    Set(Pipe, {{PropRGBStroke, "255"},
               {PropRGBFill, "16711680"},
               {PX, "100"},
               {PY, "200"},
               {PInput, "0"},
               {PPattern, "5"},
               {PStillFill, "65280"}});
    Pipe.SetPropText(PStartEnd, QString::number(C.Top));
    Pipe.SetPropText(PFarEnd, QString::number(C.Bottom));
    Draw(Pipe);
    for (const TProbe& P : C.Probes) {
      EXPECT_EQ(At(P.X, P.Y), P.Color) << "ends " << C.Top << "/" << C.Bottom << " at " << P.X << "," << P.Y;
    }
  }
}

TEST_F(VesselsDrawTest, SolidPipeShowsItsStillColourWithoutFlow) {
  THPipeGraph Pipe(&Owner, &Vars);
  Set(Pipe, {{PropRGBStroke, "255"},
             {PropRGBFill, "16711680"},
             {PX, "20"},
             {PY, "100"},
             {PPattern, "5"},
             {PStillFill, "65280"},
             {PInput, "I1"}});
  const struct {
    const char* Input;
    long double I1;
    TColorRef Inside;
  } Cases[] = {
      {"I1", 1, Blue}, {"I1", 0, Green}, {"I1", -1, Green}, {"0", 0, Green}, {"-1", 0, Green}, {"1", 2, Blue},
  };
  for (const auto& C : Cases) {
    Vars[1] = C.I1;
    Pipe.SetPropText(PInput, QString::fromLatin1(C.Input));
    Draw(Pipe);
    EXPECT_EQ(At(60, 96), C.Inside) << C.Input << " = " << static_cast<double>(C.I1);
  }
  // No walls with line type 0; a line type of -2 gives walls 2 wide.
  Set(Pipe, {{PropLType, "0"}});
  Draw(Pipe);
  EXPECT_EQ(At(60, 100), White);
  Set(Pipe, {{PropLType, "-2"}});
  Draw(Pipe);
  EXPECT_EQ(At(60, 100), Red);
  EXPECT_EQ(At(60, 99), Red);
  EXPECT_EQ(At(60, 98), Blue);
}

TEST_F(VesselsDrawTest, PipeFlowCodes) {
  Owner.Running = true;
  const struct {
    const char* Input;
    int Direction;
    int Steps[3];  // offset change of three steps; 9 for "-1, 0 or +1"
  } Cases[] = {
      {"-1", 0, {1, 1, 1}},  // steady flow to the right
      {"-1", 1, {-1, -1, -1}}, {"0", 0, {0, 0, 0}},     {"-3", 0, {0, 0, 0}}, {"I1", 0, {1, 1, 1}},  // i1 = 2.5
      {"I1", 1, {-1, -1, -1}}, {"-2", 0, {9, 9, 9}},                                                 // jitter
      {"-4", 1, {9, 9, 9}},    {"57", 0, {-1, -1, -1}},  // no signal: -99999
  };
  Vars[1] = 2.5L;
  for (const auto& C : Cases) {
    THPipeGraph Pipe(&Owner, &Vars);
    Set(Pipe, {{PInput, C.Input}, {PDelay, "0"}});
    Pipe.SetPropText(PDirection, QString::number(C.Direction));
    int Before = Pipe.FlowOffset();
    for (const int Expected : C.Steps) {
      Draw(Pipe);
      const int Change = Wrap8(Pipe.FlowOffset() - Before);
      if (Expected == 9) {
        EXPECT_TRUE(Change == 0 || Change == 1 || Change == 7) << C.Input;
      } else {
        EXPECT_EQ(Change, Wrap8(Expected)) << C.Input << " direction " << C.Direction;
      }
      Before = Pipe.FlowOffset();
    }
  }
}

TEST_F(VesselsDrawTest, PipePatternsRunAlongThePipe) {
  Owner.Running = true;
  THPipeGraph HPipe(&Owner, &Vars);
  Set(HPipe,
      {{PropRGBStroke, "255"}, {PropRGBFill, "16711680"}, {PX, "20"}, {PY, "100"}, {PInput, "-1"}, {PDelay, "0"}});
  // HFLOAT_BITMAP0 anchored at (offset, y mod 8 = 4): row 2 ".x......" lies on y = 94 at x ≡ 1.
  Draw(HPipe);  // draws at offset 0, then steps
  EXPECT_EQ(At(25, 94), Red);
  EXPECT_EQ(At(26, 94), Blue);
  Draw(HPipe);
  EXPECT_EQ(At(26, 94), Red);
  EXPECT_EQ(At(25, 94), Blue);

  TVPipeGraph VPipe(&Owner, &Vars);
  Set(VPipe,
      {{PropRGBStroke, "255"}, {PropRGBFill, "16711680"}, {PX, "100"}, {PY, "200"}, {PInput, "-1"}, {PDelay, "0"}});
  // VFLOAT_BITMAP0 anchored at (x mod 8 = 4, offset): row 0 "..x...x." lies on y ≡ 0 at x = 102 and 106.
  Draw(VPipe);
  EXPECT_EQ(At(102, 160), Red);
  EXPECT_EQ(At(106, 160), Red);
  EXPECT_EQ(At(104, 160), Blue);
  Draw(VPipe);  // positive flow runs downwards
  EXPECT_EQ(At(102, 161), Red);
  EXPECT_EQ(At(102, 160), Blue);
  EXPECT_EQ(VPipe.Patterns().Builds(), 1);
}

TEST_F(VesselsDrawTest, BoundsSelectionAndMoves) {
  const struct {
    TFactory Create;
    TBounds Bounds;
  } Cases[] = {
      {Make<TTankGraph>, {100, 70, 150, 150}},
      {Make<THPipeGraph>, {40, 53, 140, 60}},
      {Make<TVPipeGraph>, {40, 50, 47, 150}},
  };
  for (const auto& C : Cases) {
    auto E = C.Create(&Owner, &Vars);
    EXPECT_EQ(E->GetBounds(), C.Bounds) << E->Keyword().toStdString();
    EXPECT_TRUE(E->IsMovable());
    E->MoveToBounds(C.Bounds.Offset(5, -7));
    EXPECT_EQ(E->GetBounds(), C.Bounds.Offset(5, -7));
    E->SetPropText(Own + 1, QStringLiteral("150+I1"));
    EXPECT_FALSE(E->IsMovable()) << E->Keyword().toStdString();
  }
  // The selection frame in design mode: dots 6 pixels outside the bounds, grey when not movable.
  Owner.Design = true;
  TTankGraph Tank(&Owner, &Vars);
  Tank.Selected = true;
  Draw(Tank);
  EXPECT_EQ(At(94, 64), TColorRef{0xFF00FF});  // green XOR white
  Tank.SetPropText(TX, QStringLiteral("100+0*I1"));
  Draw(Tank);
  EXPECT_EQ(At(94, 64), TColorRef{0x7F7F7F});  // grey XOR white
}

TEST_F(VesselsDrawTest, ReferencePanelLinesRoundTrip) {
  ExpectPanelLinesRoundTrip("vessels.zol", {"TANK", "HPIPE", "VPIPE"});
}

}  // namespace
}  // namespace zol

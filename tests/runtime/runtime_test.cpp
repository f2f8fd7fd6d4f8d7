// The block and its step, driven in-process: scaling, refresh rules, passes, outputs.
#include <gtest/gtest.h>

#include <QWidget>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "elements/registry.h"
#include "platform/bitmap.h"
#include "runtime/form1.h"
#include "runtime/packedextended.h"

using namespace zol;

namespace {

// A type without properties of its own, for elements that only exercise the slots.
const TTypeInfo ProbeType{.Keyword = "PROBE", .Own = {}};

// An element that records which slots the block called, in a log shared by all probes.
class TProbe : public TGraph {
 public:
  // All probes write into the same Log, so the order of entries across probes shows the order in
  // which the block calls each slot over its elements; Dynamic is what IsDynamic answers.
  TProbe(TForm1& Form, std::vector<std::string>& Log, std::string Name, bool Dynamic = true)
      : TGraph(&Form, &Form.Variables, ProbeType), Block(Form), Calls(Log), Id(std::move(Name)), Dynamic(Dynamic) {}

  void ResetData() override { Calls.push_back(Id + ".ResetData"); }
  void UpdateInput(long double T) override {
    Calls.push_back(Id + ".UpdateInput");
    SeenTime = T;
    // Variable 1 holds the first input after scaling, read here during the input pass.
    SeenInput1 = (*Variables())[1];
  }
  void UpdateOutput() override {
    Calls.push_back(Id + ".UpdateOutput");
    // Records the block's RepaintFromOutput while the output pass runs, so a test can see its
    // value during that pass.
    RepaintFromOutputSeen = Block.RepaintFromOutput;
  }
  // Logs each question, so a test can see which elements the block asked before it stopped.
  bool IsDynamic() override {
    Calls.push_back(Id + ".IsDynamic");
    return Dynamic;
  }
  void SimulationStart() override { Calls.push_back(Id + ".SimulationStart"); }
  void SimulationEnd() override { Calls.push_back(Id + ".SimulationEnd"); }

  TForm1& Block;
  std::vector<std::string>& Calls;
  std::string Id;
  bool Dynamic;
  // Start values that a step replaces, so a test can tell whether the slot ran.
  long double SeenTime = -1;
  long double SeenInput1 = -1;
  bool RepaintFromOutputSeen = true;
};

// Packed host arrays of 50 values.
struct THostArrays {
  // MaxSignals values of PackedExtendedSize bytes each; both arrays start zeroed.
  std::array<unsigned char, MaxSignals * PackedExtendedSize> Inputs{};
  std::array<unsigned char, MaxSignals * PackedExtendedSize> Outputs{};
  // K counts from 0: host value K is read into variable K+1, so SetInput(0, ...) lands in
  // Variables[1] and SetInput(49, ...) lands in Variables[50].
  void SetInput(int K, long double Value) { WritePackedExtended(Inputs.data(), K, Value); }
  long double Output(int K) const { return ReadPackedExtended(Outputs.data(), K); }
};

// The window is shown before each test because a hidden window gets no repaints, as the no-repaint
// test checks.
class BlockTest : public testing::Test {
 protected:
  void SetUp() override { Block.ShowWindow(); }

  TProbe* AddProbe(const std::string& Name, bool Dynamic = true) {
    Block.Elements.push_back(std::make_unique<TProbe>(Block, Log, Name, Dynamic));
    return static_cast<TProbe*>(Block.Elements.back().get());
  }
  // Step hands the host arrays to the block as a simulator would. Start begins a run with step
  // width 0.1, and that call already performs a first step.
  void Step(long double T = 0) { Block.SimulateDLL(T, Host.Inputs.data(), Host.Outputs.data()); }
  void Start() { Block.InitSimulationDLL2(0.1L, Host.Inputs.data(), Host.Outputs.data()); }

  TForm1 Block;
  THostArrays Host;
  std::vector<std::string> Log;
};

// A fresh state has the names I1 to I50 and O1 to O50, unit factors, zero offsets and limits of
// -1e30 and 1e30. Counters have the expression "1" and limit 10, and the background is white.
TEST(BlockStateTest, NewBlockHasTheDocumentedDefaults) {
  TBlockState S;
  EXPECT_EQ(S.NumInputs, 0);
  EXPECT_EQ(S.NumOutputs, 0);
  EXPECT_EQ(S.InNames[1], "I1");
  EXPECT_EQ(S.InNames[50], "I50");
  EXPECT_EQ(S.OutNames[50], "O50");
  EXPECT_EQ(S.Factor[50], 1.0L);
  EXPECT_EQ(S.Offset[1], 0.0L);
  EXPECT_EQ(S.MinValue[7], -1.0E30L);
  EXPECT_EQ(S.MaxValue[7], 1.0E30L);
  EXPECT_EQ(S.CounterExpr[3], "1");
  EXPECT_EQ(S.CounterLimit[1], 10.0L);
  EXPECT_EQ(S.BackColor, 16777215);
  EXPECT_TRUE(S.HasDynamic);
  EXPECT_TRUE(S.ShowGrid);
  EXPECT_EQ(S.RefreshEvery, 1);
  EXPECT_EQ(S.RefreshInput, 1);
  EXPECT_TRUE(S.VisibleBeforeRun && S.VisibleAfterRun && S.KeyActivate && S.RepaintFromOutput);
  EXPECT_FALSE(S.DesignMode || S.SimRunning || S.StaticContent || S.AlwaysOnTop || S.UseWindowManager);
  // Checks every variable from 1 to Count, whatever its role.
  for (int K = 1; K <= VariableTable::Count; ++K) ASSERT_EQ(S.Variables[K], 0.0L) << K;
}

// The configuration dialog edits a copy of the options and assigns it back: that changes the
// options and leaves the signal table, the elements and the run's flags alone.
TEST(BlockStateTest, AnEditedCopyOfTheOptionsIsAssignedBackAsAWhole) {
  TBlockState S;
  S.Variables[VariableTable::Output1] = 4;
  S.Elements.push_back(nullptr);
  S.DesignMode = true;
  S.StepCounter = 6;
  // TBlockOptions is a base of TBlockState, so this copy takes only the options. The variables,
  // elements, DesignMode and StepCounter set above are neither copied nor compared.
  TBlockOptions Edited = S;
  Edited.NumInputs = 2;
  Edited.InNames[2] = "Druck";
  Edited.CounterLimit[3] = 5;
  Edited.ConstComment[20] = "c20";
  Edited.SaveExternalIO = true;
  ASSERT_FALSE(Edited == S);

  // Assigning through the base reference replaces only the options part; the checks below show the
  // variables, elements and run flags keep their values.
  static_cast<TBlockOptions&>(S) = Edited;
  EXPECT_TRUE(static_cast<const TBlockOptions&>(S) == Edited);
  EXPECT_EQ(S.InNames[2], "Druck");
  EXPECT_EQ(S.InNames[1], "I1");
  EXPECT_EQ(S.Variables[VariableTable::Output1], 4);
  EXPECT_EQ(S.Elements.size(), 1u);
  EXPECT_TRUE(S.DesignMode);
  EXPECT_EQ(S.StepCounter, 6);
}

// A new block's window has the program's caption, the default client size and the stay-on-top
// flag.
TEST_F(BlockTest, WindowIsCreatedWithCaptionAndSize) {
  EXPECT_EQ(Block.Window()->windowTitle(), "Zolvanta");
  EXPECT_EQ(Block.Window()->size(), QSize(TForm1::DefaultClientWidth, TForm1::DefaultClientHeight));
  EXPECT_TRUE(Block.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
}

// Every window carries its own hatch, the four glyph sets of the digital displays, the liquid
// patterns and the lamps, and hands them to its elements.
TEST_F(BlockTest, WindowHoldsTheBuiltinPicturesForItsElements) {
  // The pictures are reached through the element-owner interface, the one elements are given.
  const TElementOwner& Owner = Block;
  const TBuiltinPictures& Pictures = Owner.Pictures();
  // The hatch is 8 by 8.
  EXPECT_EQ(Pictures.Disabled().Width(), 8);
  EXPECT_EQ(Pictures.Disabled().Height(), 8);
  const struct {
    TGlyphSet Set;
    int Width, Height;
  } Sets[] = {{TGlyphSet::LCDNormal, 16, 22},
              {TGlyphSet::LCDSmall, 11, 15},
              {TGlyphSet::Seg7Normal, 16, 22},
              {TGlyphSet::Seg7Big, 32, 44}};
  for (const auto& Set : Sets) {
    // Each glyph set holds 16 glyphs, and every glyph has its set's size.
    ASSERT_EQ(Pictures.Glyphs(Set.Set).size(), 16u);
    for (const auto& Glyph : Pictures.Glyphs(Set.Set)) {
      EXPECT_EQ(Glyph->Width(), Set.Width);
      EXPECT_EQ(Glyph->Height(), Set.Height);
    }
  }
  // Glyph 8 lights more than glyph 1; the blank glyph (15) lights nothing of RGB(0, 255, 255).
  const auto Lit = [](const TBitmap& Glyph) {
    int N = 0;
    const QImage Image = Glyph.Image();
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X) N += Image.pixel(X, Y) == qRgb(0, 255, 255);
    return N;
  };
  // Only pixels exactly equal to RGB(0,255,255) count as lit.
  EXPECT_GT(Lit(*Pictures.Glyphs(TGlyphSet::Seg7Big)[8]), Lit(*Pictures.Glyphs(TGlyphSet::Seg7Big)[1]));
  EXPECT_EQ(Lit(*Pictures.Glyphs(TGlyphSet::LCDNormal)[15]), 0);
  // Both orientations of every liquid pattern are 8 by 8.
  for (const bool Vertical : {false, true}) {
    for (int I = 0; I < TBuiltinPictures::LiquidPatternCount; ++I) {
      EXPECT_EQ(Pictures.LiquidPattern(Vertical, I).Width(), 8) << Vertical << I;
      EXPECT_EQ(Pictures.LiquidPattern(Vertical, I).Height(), 8) << Vertical << I;
    }
  }
  // The round lamp is 18 wide and drawn transparent; the rectangular lamp is 18 high.
  EXPECT_EQ(Pictures.Led().Width(), 18);
  EXPECT_TRUE(Pictures.Led().Transparent);
  EXPECT_EQ(Pictures.RectLed().Height(), 18);
}

struct TScaleCase {
  long double Factor, Offset, Min, Max, Input, Expected;
};

// Each case sets input 1's factor, offset, minimum and maximum, then steps once. The result is
// factor times input plus offset, clamped with the minimum applied last: 2*3+1 = 7, a maximum of 5
// makes it 5, and a minimum of 6 over a maximum of 5 makes it 6.
TEST_F(BlockTest, InputsAreScaledThenClampedMinimumWinning) {
  const TScaleCase Cases[] = {
      {2, 1, -1.0E30L, 1.0E30L, 3, 7},  // factor and offset
      {2, 1, -1.0E30L, 5, 3, 5},        // clamped by the maximum
      {2, 1, 6, 5, 3, 6},               // a minimum above the maximum wins
      {2, 1, 8, 1.0E30L, 3, 8},         // raised to the minimum
      {-0.5L, 0, -1.0E30L, 1.0E30L, 3, -1.5L},
  };
  Block.NumInputs = 1;
  for (const auto& C : Cases) {
    Block.Factor[1] = C.Factor;
    Block.Offset[1] = C.Offset;
    Block.MinValue[1] = C.Min;
    Block.MaxValue[1] = C.Max;
    Host.SetInput(0, C.Input);
    Step(1.5L);
    EXPECT_EQ(Block.Variables[1], C.Expected) << "factor " << static_cast<double>(C.Factor) << " min "
                                              << static_cast<double>(C.Min) << " max " << static_cast<double>(C.Max);
    // Each step also stores its time in the Time variable.
    EXPECT_EQ(Block.Variables[VariableTable::Time], 1.5L);
  }
}

// With one input and two outputs, host input 2 is not read, and Output1 and Output1+1 reach the
// host. The third output's value 12 is never written.
TEST_F(BlockTest, OnlyNumInputsAreReadAndOnlyNumOutputsWritten) {
  Block.NumInputs = 1;
  Block.NumOutputs = 2;
  Host.SetInput(0, 4);
  Host.SetInput(1, 9);
  Block.Variables[2] = -7;
  for (int K = 0; K < 3; ++K) Block.Variables[VariableTable::Output1 + K] = 10 + K;
  // The 0xAB fill marks every byte the block leaves untouched.
  Host.Outputs.fill(0xAB);
  Step();
  EXPECT_EQ(Block.Variables[1], 4);
  EXPECT_EQ(Block.Variables[2], -7) << "input 2 is beyond NumInputs";
  EXPECT_EQ(Host.Output(0), 10);
  EXPECT_EQ(Host.Output(1), 11);
  for (std::size_t Byte = 2 * PackedExtendedSize; Byte < Host.Outputs.size(); ++Byte)
    ASSERT_EQ(Host.Outputs[Byte], 0xAB) << "byte " << Byte << " beyond NumOutputs was written";
}

// One epsilon above 1 is exact only in long double, so equality after each round trip shows
// neither direction rounds to double.
TEST_F(BlockTest, ExtendedPrecisionSurvivesThePackedArrays) {
  Block.NumInputs = 1;
  Block.NumOutputs = 1;
  const long double Fine = 1.0L + std::numeric_limits<long double>::epsilon();
  Host.SetInput(0, Fine);
  Step();
  EXPECT_EQ(Block.Variables[1], Fine);
  Block.Variables[VariableTable::Output1] = Fine;
  Step();
  EXPECT_EQ(Host.Output(0), Fine);
}

// A count of 400 is cut to the 50 host values: host value 49 reaches variable 50 and variable 51
// is not written from the host. A negative output count writes no output byte.
TEST_F(BlockTest, CountsOutOfRangeAreClampedToTheArrays) {
  Block.NumInputs = 400;
  Block.NumOutputs = -3;
  Host.Outputs.fill(0xAB);
  Host.SetInput(49, 5);
  Step();
  EXPECT_EQ(Block.Variables[50], 5);
  EXPECT_EQ(Block.Variables[51], 1) << "counter 1, not an input";
  EXPECT_EQ(Host.Outputs[0], 0xAB);
}

// A run start resets every element, then asks IsDynamic until the first true answer, then starts
// every element. It then takes a first step: the input pass over all elements, then the output
// pass. Ending the run calls SimulationEnd on each element in list order.
TEST_F(BlockTest, RunStartCallsThePassesInOrderAndEndsWithAFirstStep) {
  AddProbe("A");
  AddProbe("B");
  Start();
  const std::vector<std::string> Expected{"A.ResetData",       "B.ResetData",       "A.IsDynamic",
                                          "A.SimulationStart", "B.SimulationStart", "A.UpdateInput",
                                          "B.UpdateInput",     "A.UpdateOutput",    "B.UpdateOutput"};
  EXPECT_EQ(Log, Expected) << "B is not asked IsDynamic once A answered true";
  EXPECT_TRUE(Block.SimRunning);
  // The step width given to InitSimulationDLL2 is kept.
  EXPECT_EQ(Block.StepWidth, 0.1L);
  Log.clear();
  Block.EndSimulationDLL2();
  EXPECT_EQ(Log, (std::vector<std::string>{"A.SimulationEnd", "B.SimulationEnd"}));
  EXPECT_FALSE(Block.SimRunning);
}

// With factor 10 a host value of 2 reaches the probe as 20, together with the step's time.
// RepaintFromOutput is false during the output pass and true again after the step.
TEST_F(BlockTest, ElementsSeeTimeAndScaledInputsAndOutputsPassBlocksRepaints) {
  TProbe* Probe = AddProbe("A");
  Block.NumInputs = 1;
  Block.Factor[1] = 10;
  Host.SetInput(0, 2);
  Step(3.25L);
  EXPECT_EQ(Probe->SeenTime, 3.25L);
  EXPECT_EQ(Probe->SeenInput1, 20);
  EXPECT_FALSE(Probe->RepaintFromOutputSeen);
  EXPECT_TRUE(Block.RepaintFromOutput);
}

// Repaints after each step of a run, as a string of 0/1 per step (the run start is step 0).
std::string RepaintPattern(TForm1& Block, const std::function<void(int)>& Step, int Steps) {
  // Call 0 is the run start and each later call is one step; a '1' means RepaintCount grew during
  // that call.
  std::string Pattern;
  for (int S = 0; S <= Steps; ++S) {
    const int Before = Block.RepaintCount();
    Step(S);
    Pattern += Block.RepaintCount() > Before ? '1' : '0';
  }
  return Pattern;
}

// With RefreshEvery 3 the window repaints at the start and at steps 3 and 6. A value of 0 behaves
// like 1 and repaints every step.
TEST_F(BlockTest, RefreshEveryRepaintsAtRunStartAndThenEveryNthStep) {
  AddProbe("A");
  const std::pair<int, std::string> Cases[] = {{1, "1111111"}, {3, "1001001"}, {0, "1111111"}};
  for (const auto& [Every, Expected] : Cases) {
    Block.RefreshEvery = Every;
    EXPECT_EQ(RepaintPattern(
                  Block, [&](int S) { S == 0 ? Start() : Step(S); }, 6),
              Expected)
        << "RefreshEvery " << Every;
  }
}

// Paints one pixel at its position, or fails while painting.
class TPixelElement : public TGraph {
 public:
  // X is the column of the pixel painted in row 5; with Fails set, the draw throws before
  // painting.
  TPixelElement(TForm1& Form, int X, bool Fails) : TGraph(&Form, &Form.Variables, ProbeType), X(X), Fails(Fails) {}
  void DrawElement(TCanvas& Canvas) override {
    if (Fails) throw std::runtime_error("broken element");
    Canvas.SetPixel(X, 5, 255);
  }
  int X;
  bool Fails;
};

// The middle element throws, so its pixel keeps the white background. The elements before and
// after it still paint, so a throw stops only the element that threw. A colour value of 255 comes
// out as red.
TEST_F(BlockTest, ElementsPaintInListOrderAndAFaultStaysWithItsElement) {
  Block.Elements.push_back(std::make_unique<TPixelElement>(Block, 3, false));
  Block.Elements.push_back(std::make_unique<TPixelElement>(Block, 4, true));
  Block.Elements.push_back(std::make_unique<TPixelElement>(Block, 6, false));
  const QImage& Image = Block.RenderOffscreen();
  EXPECT_EQ(Image.pixel(3, 5), qRgb(255, 0, 0));
  EXPECT_EQ(Image.pixel(4, 5), qRgb(255, 255, 255));
  EXPECT_EQ(Image.pixel(6, 5), qRgb(255, 0, 0));
}

// Leaves the shared canvas as untidy as an element may: a pattern brush, a raster pen mode, a
// large font, transparent text and a moved brush origin.
class TUntidyElement : public TGraph {
 public:
  // Pattern is a red and blue checker that DrawElement puts into the brush.
  explicit TUntidyElement(TForm1& Form) : TGraph(&Form, &Form.Variables, ProbeType) { Pattern.Assign(Checker()); }
  // Changes brush, pen mode, copy mode, font, background mode and brush origin, and restores none
  // of them.
  void DrawElement(TCanvas& Canvas) override {
    Canvas.Brush.Bitmap = &Pattern;
    Canvas.Brush.HatchBackground = 0x00FF00;
    Canvas.Pen.Mode = pmXor;
    Canvas.CopyMode = cmSrcInvert;
    Canvas.Font.Name = QStringLiteral("Times New Roman");
    Canvas.Font.Size = 40;
    Canvas.Font.Style = fsBold | fsItalic;
    Canvas.BkMode = bkTransparent;
    Canvas.BrushOrigin = QPoint(3, 5);
  }
  static QImage Checker() {
    QImage Image(8, 8, QImage::Format_RGB32);
    for (int Y = 0; Y < 8; ++Y)
      for (int X = 0; X < 8; ++X) Image.setPixel(X, Y, (X + Y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return Image;
  }
  TBitmap Pattern;
};

// The window paints every element on one canvas: what one element left must not reach the next
// (which would draw XORed, with the pattern, or in the wrong font), while the design grid, drawn
// after the elements, sets up its own state.
TEST_F(BlockTest, ElementsDoNotInheritCanvasStateFromTheOneBefore) {
  // The reference is a fresh block drawing the same rectangle and label in design mode, with no
  // untidy element among them.
  const QImage Reference = [&] {
    TForm1 Clean;
    Clean.Window()->resize(200, 150);
    QString Line = QStringLiteral("0\t12632256\t1\t-1\t0\t0\t\t30\t60\t50\t40\t0");
    CreateElementByKeyword(Clean.Elements, &Clean, &Clean.Variables, QStringLiteral("RECT"))->SetLineForm(Line);
    Line = QStringLiteral("0\t16777215\t1\t-1\t0\t0\t\t100\t60\t10\tARIAL\tWg\t0\t1");
    CreateElementByKeyword(Clean.Elements, &Clean, &Clean.Variables, QStringLiteral("LABEL"))->SetLineForm(Line);
    Clean.DesignMode = true;
    // copy() takes the pixels out before Clean goes out of scope at the end of the lambda.
    return Clean.RenderOffscreen().copy();
  }();
  Block.Window()->resize(200, 150);
  QString Line = QStringLiteral("0\t12632256\t1\t-1\t0\t0\t\t30\t60\t50\t40\t0");
  // Untidy elements stand before the rectangle, between rectangle and label, and after the label,
  // so the grid drawn after all elements follows one too.
  Block.Elements.push_back(std::make_unique<TUntidyElement>(Block));
  CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QStringLiteral("RECT"))->SetLineForm(Line);
  Block.Elements.push_back(std::make_unique<TUntidyElement>(Block));
  Line = QStringLiteral("0\t16777215\t1\t-1\t0\t0\t\t100\t60\t10\tARIAL\tWg\t0\t1");
  CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QStringLiteral("LABEL"))->SetLineForm(Line);
  Block.Elements.push_back(std::make_unique<TUntidyElement>(Block));
  Block.DesignMode = true;
  const QImage& Image = Block.RenderOffscreen();
  ASSERT_EQ(Image.size(), Reference.size());
  EXPECT_EQ(Image.pixel(45, 40), qRgb(192, 192, 192));  // the rectangle's silver, not a pattern
  EXPECT_EQ(Image.pixel(30, 59), qRgb(0, 0, 0));        // its outline copied, not XORed
  // Every pixel must match the reference: the label's font and text mode and the grid, not only
  // the rectangle.
  int Differences = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) Differences += Image.pixel(X, Y) != Reference.pixel(X, Y);
  EXPECT_EQ(Differences, 0) << "label text, rectangle or design grid drawn with state left by another element";
}

// An expression that fails counts as 0: a rectangle whose x is 1/0 stands at the left edge.
TEST_F(BlockTest, RectangleWhoseXFailsIsPaintedAtZero) {
  // The rectangle covers columns 0 to 49 of row 45, and column 50 is background.
  Block.Window()->resize(200, 150);
  QString Line = QStringLiteral("0\t0\t1\t-1\t0\t0\t\t1/0\t60\t50\t30\t0");
  CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QStringLiteral("RECT"))->SetLineForm(Line);
  const QImage& Image = Block.RenderOffscreen();
  EXPECT_EQ(Image.pixel(0, 45), qRgb(0, 0, 0));
  EXPECT_EQ(Image.pixel(49, 45), qRgb(0, 0, 0));
  EXPECT_EQ(Image.pixel(50, 45), qRgb(255, 255, 255));
}

// Separators are not dynamic, so HasDynamic is false and neither the run start nor any step
// repaints. A RECT added afterwards makes the next run repaint at its start and at each step.
TEST_F(BlockTest, AWindowOfOnlySeparatorsIsNeverRepaintedBySteps) {
  for (int I = 0; I < 3; ++I)
    CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QStringLiteral("SEPARATOR"));
  EXPECT_EQ(RepaintPattern(
                Block, [&](int S) { S == 0 ? Start() : Step(S); }, 4),
            "00000");
  EXPECT_FALSE(Block.HasDynamic);
  // One dynamic element among them makes every step repaint again.
  CreateElementByKeyword(Block.Elements, &Block, &Block.Variables, QStringLiteral("RECT"));
  EXPECT_EQ(RepaintPattern(
                Block, [&](int S) { S == 0 ? Start() : Step(S); }, 2),
            "111");
}

// With RefreshByInput on input 1 and that input at 0, no call repaints, not even at RefreshEvery
// steps, while the step counter keeps counting and wrapping to 0. With the input at 1, repaints
// come every second step, counted from the reset counter.
TEST_F(BlockTest, RefreshByInputBlocksRepaintsAndResetsTheStepCounter) {
  AddProbe("A");
  Block.RefreshEvery = 2;
  Block.RefreshByInput = true;
  Block.RefreshInput = 1;
  Block.NumInputs = 1;
  Host.SetInput(0, 0);
  EXPECT_EQ(RepaintPattern(
                Block, [&](int S) { S == 0 ? Start() : Step(S); }, 6),
            "0000000");
  // Steps 3 and 6 exceeded RefreshEvery and reset the counter.
  EXPECT_EQ(Block.StepCounter, 0);
  Host.SetInput(0, 1);
  EXPECT_EQ(RepaintPattern(
                Block, [&](int S) { Step(S); }, 3),
            "0101");
}

// Each Run starts a new run and takes three steps. Repaints need a dynamic element, no static
// content, and a window that is shown and not minimized.
TEST_F(BlockTest, NoRepaintWithoutDynamicElementsStaticContentOrAVisibleWindow) {
  // Empty list, a static element only, static content, hidden, minimized.
  const auto Run = [&] {
    return RepaintPattern(
        Block, [&](int S) { S == 0 ? Start() : Step(S); }, 3);
  };
  EXPECT_EQ(Run(), "0000") << "empty element list";
  AddProbe("S", false);
  EXPECT_EQ(Run(), "0000") << "only static elements";
  EXPECT_FALSE(Block.HasDynamic);
  AddProbe("D", true);
  EXPECT_EQ(Run(), "1111");
  Block.StaticContent = true;
  EXPECT_EQ(Run(), "0000") << "static content";
  Block.StaticContent = false;
  Block.HideWindow();
  EXPECT_EQ(Run(), "0000") << "hidden";
  Block.ShowWindow();
  Block.Minimize();
  EXPECT_EQ(Run(), "0000") << "minimized";
}

// Repaint fills the whole offscreen picture with BackColor and writes the client size into
// ClientWidth and ClientHeight.
TEST_F(BlockTest, PaintFillsTheBackgroundAndStoresTheClientSize) {
  Block.BackColor = RGBToColorRef(0, 0, 255);
  Block.Window()->resize(120, 80);
  Block.Repaint();
  const QImage& Image = Block.OffscreenBitmap();
  ASSERT_EQ(Image.size(), QSize(120, 80));
  EXPECT_EQ(Image.pixelColor(0, 0), QColor(0, 0, 255));
  EXPECT_EQ(Image.pixelColor(119, 79), QColor(0, 0, 255));
  EXPECT_EQ(Block.Variables[VariableTable::ClientWidth], 120);
  EXPECT_EQ(Block.Variables[VariableTable::ClientHeight], 80);
}

// Input 1 hides the window at 0 and shows it at 1. Input 2 leaves a minimized window minimized at
// -1 and restores it at 2.
TEST_F(BlockTest, WindowOptionsFollowTheirInputs) {
  Block.NumInputs = 2;
  Block.VisibleByInput = true;
  Block.VisibleInput = 1;
  Host.SetInput(0, 0);
  Step();
  EXPECT_FALSE(Block.IsWindowVisible());
  Host.SetInput(0, 1);
  Step();
  EXPECT_TRUE(Block.IsWindowVisible());

  Block.VisibleByInput = false;
  Block.Minimize();
  Block.ActivateByInput = true;
  Block.ActivateInput = 2;
  Host.SetInput(1, -1);
  Step();
  EXPECT_TRUE(Block.IsWindowMinimized());
  Host.SetInput(1, 2);
  Step();
  EXPECT_FALSE(Block.IsWindowMinimized());
}

// The window is hidden during the run; ending the run shows it again only when VisibleAfterRun is
// set.
TEST_F(BlockTest, RunEndShowsTheWindowWhenVisibleAfterRun) {
  for (const bool After : {false, true}) {
    Block.VisibleAfterRun = After;
    Start();
    Block.HideWindow();
    Block.EndSimulationDLL2();
    EXPECT_EQ(Block.IsWindowVisible(), After);
  }
}

// A step without InitSimulationDLL2 still reads the inputs and the time, but does not set
// SimRunning.
TEST_F(BlockTest, StepWithoutRunStartWorksOutsideTheRunningState) {
  Block.NumInputs = 1;
  Host.SetInput(0, 2.5L);
  Step(4);
  EXPECT_FALSE(Block.SimRunning);
  EXPECT_EQ(Block.Variables[1], 2.5L);
  EXPECT_EQ(Block.Variables[VariableTable::Time], 4);
}

// Each reference is paired with the Variables index it addresses: 1 to 50 give o1 to o50 at 57 to
// 106, and 101 to 300 give e1 to e200 at 127 to 326. Other values below 100, NaN and large
// negatives fall back to o1, while 100 and values above 300 give 0. Fractions round half to even
// first: 6.5 to 6, 7.5 to 8, 149.6 to 150.
TEST(OutputReferenceTest, EachReferenceAddressesItsEntryOrNothing) {
  const std::pair<long double, int> Cases[] = {
      {7, 63},
      {1, 57},
      {50, 106},
      {150, 176},
      {101, 127},
      {300, 326},  // o7, o1, o50, e50, e1, e200
      {0, 57},
      {-3, 57},
      {60, 57},
      {99, 57},  // any other number below 100: o1
      {100, 0},
      {301, 0},
      {1e12L, 0},  // no target: nothing
      {6.5L, 62},
      {7.5L, 64},
      {149.6L, 176},  // rounded, halves to even
      {std::nanl(""), 57},
      {-1e12L, 57},
  };
  for (const auto& [Reference, Index] : Cases)
    EXPECT_EQ(OutputReferenceIndex(Reference), Index) << static_cast<double>(Reference);
}

// References 100, 301 and 1000 have no target, so the write returns false and leaves every
// variable as it was. Reference 150 writes e50, which is External1 + 49.
TEST(OutputReferenceTest, WritingThroughAReferenceWithoutTargetChangesNoEntry) {
  TForm1 Block;
  const VariableTable Before = Block.Variables;
  for (const long double Reference : {100.0L, 301.0L, 1000.0L}) {
    EXPECT_FALSE(Block.WriteOutputReference(Reference, 42));
    for (int K = 1; K <= VariableTable::Count; ++K) ASSERT_EQ(Block.Variables[K], Before[K]) << K;
  }
  EXPECT_TRUE(Block.WriteOutputReference(150, 42));
  EXPECT_EQ(Block.Variables[VariableTable::External1 + 49], 42);
}

// A plain TGraph without an owner is dynamic, has bounds -1,-1,0,0 and no document line, and its
// update and reset slots leave the table at zero.
TEST(GraphTest, BaseSlotsAnswerTheirConstants) {
  VariableTable Table;
  TGraph Element(nullptr, &Table, ProbeType);
  EXPECT_TRUE(Element.IsDynamic());
  EXPECT_EQ(Element.GetBounds(), (TBounds{-1, -1, 0, 0}));
  EXPECT_TRUE(Element.GetDocLine().isEmpty());
  Element.UpdateOutput();
  Element.UpdateInput(1);
  Element.ResetData();
  for (int K = 1; K <= VariableTable::Count; ++K) ASSERT_EQ(Table[K], 0.0L);
}

}  // namespace

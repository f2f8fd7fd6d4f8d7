// Plots on the window and on paper: named pixels of diagrams, groups, pens and print-outs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <random>

#include "elements/plots.h"
#include "fakes.h"
#include "support/mvgraphic.h"

namespace zol {
namespace {

constexpr int Own = CommonPropCount;
constexpr TColorRef White = 0xFFFFFF, Black = 0, Red = 0x0000FF, Blue = 0xFF0000;
// YTPLOT own indices (line-form order).
constexpr int YTX = Own + 0, YTY = Own + 1, YTW = Own + 2, YTH = Own + 3, YTInput = Own + 4, YTGroup = Own + 5,
              YTDrawAxes = Own + 6, YTAutoTime = Own + 7, YTAutoAmp = Own + 8, YTLogAmp = Own + 9, YTTimeMin = Own + 10,
              YTTimeMax = Own + 11, YTAmpMin = Own + 12, YTAmpMax = Own + 13, YTFrameWidth = Own + 14,
              YTDrawGrid = Own + 17;

// The diagram of every test: element area (40, 50) … (340, 250) on a 400 × 300 window, so the
// plotting area spans x 85 … 325 and y 50 … 210; time 0 … 10 and values 0 … 1 exactly, so a point
// (t, v) lies at pixel (85 + 24 t, 210 − 160 v).
class PlotsDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    Owner.Design = false;
    Owner.Variables = &Vars;
    Image.fill(Qt::white);
  }
  TYTPlotGraph& AddYT(int Group = -1) {
    Plots.push_back(std::make_unique<TYTPlotGraph>(&Owner, &Vars));
    auto& P = static_cast<TYTPlotGraph&>(*Plots.back());
    Owner.Elements.push_back(&P);
    Set(P, {{YTX, "40"},
            {YTY, "250"},
            {YTW, "300"},
            {YTH, "200"},
            {YTAutoTime, "0"},
            {YTAutoAmp, "0"},
            {YTTimeMin, "0"},
            {YTTimeMax, "10"},
            {YTAmpMin, "0"},
            {YTAmpMax, "1"},
            {PropRGBStroke, "255"}});
    P.SetPropText(YTGroup, QString::number(Group));
    return P;
  }
  static void Set(TGraph& E, std::initializer_list<std::pair<int, const char*>> Props) {
    for (const auto& [Index, Text] : Props) E.SetPropText(Index, QString::fromUtf8(Text));
  }
  // Records the signal of V(t) for t = 0 … 10 into every plot (input i1, follower inputs i2).
  template <class F>
  void Run(F&& V) {
    for (TGraph* E : Owner.Elements) E->ResetData();
    for (int T = 0; T <= 10; ++T) {
      Vars[1] = V(T);
      Vars[2] = 1 - V(T);
      Vars[VariableTable::Time] = T;
      for (TGraph* E : Owner.Elements) E->UpdateInput(T);
    }
  }
  void PaintAll() {
    TCanvas C(&Image);
    for (TGraph* E : Owner.Elements) E->DrawElement(C);
  }
  TColorRef At(int X, int Y) const {
    const QRgb P = Image.pixel(X, Y);
    return static_cast<TColorRef>(qRed(P) | (qGreen(P) << 8) | (qBlue(P) << 16));
  }
  int CountInRow(int Y, int X0, int X1, TColorRef Colour) const {
    int N = 0;
    for (int X = X0; X <= X1; ++X) N += At(X, Y) == Colour;
    return N;
  }
  // The first row from the top in column X with Colour inside the plotting area; -1 if none.
  int RowOf(int X, TColorRef Colour) const {
    for (int Y = 50; Y <= 210; ++Y) {
      if (At(X, Y) == Colour) return Y;
    }
    return -1;
  }

  VariableTable Vars;
  TFakeOwner Owner;
  std::vector<std::unique_ptr<TGraph>> Plots;
  QImage Image{400, 300, QImage::Format_RGB32};
};

TEST_F(PlotsDrawTest, CurveAxesAndFrameOfADiagram) {
  AddYT();
  Run([](int T) { return T / 10.0L; });
  PaintAll();
  for (int T : {1, 3, 5, 9}) EXPECT_EQ(At(85 + 24 * T, 210 - 16 * T), Red) << "point at t = " << T;
  EXPECT_EQ(At(205, 100), White);  // above the line
  EXPECT_EQ(At(300, 210), Black);  // the time axis along the bottom edge
  EXPECT_EQ(At(85, 100), Black);   // the amplitude axis along the left edge
  EXPECT_EQ(At(326, 100), Black);  // the frame's right edge, one pixel further out
  EXPECT_EQ(At(200, 50), Black);   // its top edge
  EXPECT_EQ(At(200, 49), White);
  int LabelPixels = 0;  // numbers and title below the axis
  for (int Y = 214; Y < 250; ++Y) LabelPixels += CountInRow(Y, 60, 345, Black);
  EXPECT_GT(LabelPixels, 30);
}

TEST_F(PlotsDrawTest, AxesGridAndFrameFollowTheirSwitches) {
  TYTPlotGraph& P = AddYT();
  Run([](int) { return 0.75L; });
  const struct {
    const char* DrawAxes;
    const char* FrameWidth;
    const char* DrawGrid;
    TColorRef Axis, RightFrame, GridLine;
  } Cases[] = {
      {"1", "1", "0", Black, Black, White},
      {"1", "0", "0", Black, White, White},  // no frame: only the axes
      {"1", "1", "1", Black, Black, 0x808080},
      {"0", "1", "1", White, White, White},  // without axes no grid and no frame either
  };
  for (const auto& C : Cases) {
    Image.fill(Qt::white);
    Set(P, {{YTDrawAxes, C.DrawAxes}, {YTFrameWidth, C.FrameWidth}, {YTDrawGrid, C.DrawGrid}});
    PaintAll();
    const QString Name = QStringLiteral("axes %1 frame %2 grid %3").arg(C.DrawAxes, C.FrameWidth, C.DrawGrid);
    EXPECT_EQ(At(300, 210), C.Axis) << Name.toStdString();
    EXPECT_EQ(At(326, 100), C.RightFrame) << Name.toStdString();
    EXPECT_EQ(At(85 + 24 * 5, 150), C.GridLine) << Name.toStdString();  // a major tick's line at t = 5
    EXPECT_EQ(At(205, 90), Red) << Name.toStdString();                  // the curve in any case
  }
}

TEST_F(PlotsDrawTest, CurvePenFollowsLType) {
  TYTPlotGraph& P = AddYT();
  Run([](int) { return 0.5L; });  // a level line on row 130
  const struct {
    const char* LType;
    int Thickness;  // rows drawn around 130
    bool Gaps;
  } Cases[] = {{"1", 1, false}, {"3", 3, false}, {"0", 1, false}, {"-1", 1, true}, {"-5", 1, true}};
  for (const auto& C : Cases) {
    Image.fill(Qt::white);
    P.SetPropText(PropLType, QString::fromLatin1(C.LType));
    PaintAll();
    int Rows = 0;  // the most rows any column of the line has
    for (int X = 90; X <= 320; ++X) {
      int InColumn = 0;
      for (int Y = 125; Y <= 135; ++Y) InColumn += At(X, Y) == Red;
      Rows = std::max(Rows, InColumn);
    }
    EXPECT_EQ(Rows, C.Thickness) << "LType " << C.LType;
    const int Drawn = CountInRow(130, 90, 320, Red);
    if (C.Gaps) {
      EXPECT_GT(Drawn, 10) << "LType " << C.LType;
      EXPECT_LT(Drawn, 200) << "LType " << C.LType;
    } else {
      EXPECT_EQ(Drawn, 231) << "LType " << C.LType;
    }
  }
}

// A dashed curve of many points is walked through its points that decide each pixel column: it
// still reaches the signal's extremes and keeps gaps on a level stretch.
TEST_F(PlotsDrawTest, ALongDashedCurveKeepsItsExtremesAndGaps) {
  TYTPlotGraph& P = AddYT();
  P.SetPropText(PropLType, QStringLiteral("-1"));
  P.ResetData();
  for (int I = 0; I <= 40000; ++I) {
    const long double T = I / 4000.0L;
    // Rapid swings between 0.2 and 0.8 for t < 5, then a level line at 0.5.
    Vars[1] = T < 5 ? (I % 2 == 0 ? 0.2L : 0.8L) : 0.5L;
    Vars[VariableTable::Time] = T;
    P.UpdateInput(T);
  }
  PaintAll();
  // Time 0..10 over x 85..325, amplitude 0..1 over rows 210..50.
  EXPECT_GT(CountInRow(82, 85, 200, Red), 0) << "0.8 reached";
  EXPECT_GT(CountInRow(178, 85, 200, Red), 0) << "0.2 reached";
  const int Level = CountInRow(130, 215, 320, Red);
  EXPECT_GT(Level, 10);
  EXPECT_LT(Level, 120) << "the level stretch keeps its dashes";
}

TEST_F(PlotsDrawTest, AFollowerDrawsItsCurveIntoTheLeadersDiagram) {
  TYTPlotGraph& A = AddYT(4);
  TYTPlotGraph& B = AddYT(4);
  Set(B, {{YTX, "0"}, {YTY, "20"}, {YTW, "30"}, {YTH, "20"}, {YTInput, "2"}, {PropRGBStroke, "16711680"}});
  Set(A, {{YTAutoAmp, "1"}});
  Run([](int) { return 0.25L; });  // the follower records 0.75
  PaintAll();
  const int RedRow = RowOf(205, Red), BlueRow = RowOf(205, Blue);
  ASSERT_GT(RedRow, 50);
  ASSERT_GT(BlueRow, 50);
  EXPECT_LT(BlueRow, RedRow - 40) << "0.75 well above 0.25 on a range that covers both";
  for (int Y = 0; Y < 50; ++Y) EXPECT_EQ(CountInRow(Y, 0, 399, Blue), 0) << "no blue outside the diagram";

  // Painted alone, the follower adds only its curve.
  Image.fill(Qt::white);
  TCanvas C(&Image);
  B.DrawElement(C);
  EXPECT_EQ(At(300, 210), White);
  EXPECT_EQ(RowOf(205, Blue), BlueRow);
}

TEST_F(PlotsDrawTest, HiddenPlotsAndShortRecordings) {
  TYTPlotGraph& P = AddYT();
  Set(P, {{PropCIn, "3"}, {PropCInMin, "1"}, {PropCInMax, "1"}});
  Run([](int T) { return T / 10.0L; });
  PaintAll();
  EXPECT_EQ(CountInRow(210, 0, 399, Black), 0) << "hidden: nothing at all";
  EXPECT_EQ(CountInRow(130, 0, 399, Red), 0);

  // One point: axes and frame, no curve.
  Set(P, {{PropCIn, "-1"}});
  P.ResetData();
  P.UpdateInput(5);
  PaintAll();
  EXPECT_EQ(At(300, 210), Black);
  for (int Y = 50; Y <= 210; ++Y) ASSERT_EQ(CountInRow(Y, 0, 399, Red), 0);
}

TEST_F(PlotsDrawTest, LogarithmicAmplitude) {
  TYTPlotGraph& P = AddYT();
  Set(P, {{YTAutoAmp, "1"}, {YTLogAmp, "1"}});
  Run([](int T) { return T == 0 ? 1.0L : (T == 10 ? 1000.0L : 10.0L); });
  PaintAll();
  // Decades 1 … 1000 over 160 rows: 10 lies a third of the way up.
  const int Row = RowOf(85 + 24 * 5, Red);
  EXPECT_NEAR(Row, 210 - 160.0 / 3, 1);
}

TEST_F(PlotsDrawTest, XYPlotDrawsItsFigure) {
  Plots.push_back(std::make_unique<TXYPlotGraph>(&Owner, &Vars));
  TGraph& XY = *Plots.back();
  Owner.Elements.push_back(&XY);
  Set(XY, {{Own + 0, "40"},
           {Own + 1, "250"},
           {Own + 2, "300"},
           {Own + 3, "200"},
           {Own + 8, "0"},
           {Own + 9, "0"},
           {Own + 10, "10"},
           {Own + 11, "0"},
           {Own + 12, "1"},
           {PropRGBStroke, "255"}});
  XY.ResetData();
  for (int K = 0; K <= 10; ++K) {
    Vars[1] = 10 - K;
    Vars[2] = (10 - K) / 10.0L;
    XY.UpdateInput(K);
  }
  PaintAll();
  for (int T : {1, 5, 8}) EXPECT_EQ(At(85 + 24 * T, 210 - 16 * T), Red) << T;
  EXPECT_EQ(At(300, 210), Black);
}

TEST_F(PlotsDrawTest, SelectionFrameOnlyAroundALeader) {
  TYTPlotGraph& A = AddYT(1);
  TYTPlotGraph& B = AddYT(1);
  Owner.Design = true;
  A.Selected = true;
  B.Selected = true;
  Run([](int) { return 0.5L; });
  {
    TCanvas C(&Image);
    B.DrawElement(C);
  }
  EXPECT_EQ(At(40 - 6, 50 - 6), White);
  {
    TCanvas C(&Image);
    A.DrawElement(C);
  }
  EXPECT_EQ(At(40 - 6, 50 - 6), 0xFF00FF) << "green XOR the white background";
}

TEST_F(PlotsDrawTest, HostileValuesNeitherCrashNorDrawOutsideTheirPlace) {
  TYTPlotGraph& P = AddYT();
  Run([](int T) { return T == 3 ? NAN : (T == 6 ? 1e300L : (T == 7 ? -INFINITY : T / 10.0L)); });
  P.SetPropText(PropLType, QStringLiteral("32000"));
  EXPECT_NO_THROW(PaintAll());
  EXPECT_EQ(At(5, 5), White) << "a wide pen stays inside the plotting area";
  for (const char* W : {"1e9", "-5", "0", "NAN", "1/0"}) {
    Image.fill(Qt::white);
    P.SetPropText(YTW, QString::fromLatin1(W));
    EXPECT_NO_THROW(PaintAll()) << W;
  }
  // Expressions that cannot be evaluated count 0: a zero-width diagram is not drawn.
  EXPECT_EQ(CountInRow(210, 0, 399, Black), 0);
}

// The recordings the reduction must draw exactly as the whole curve.
enum class ESignal {
  Noise,   // a slow wave, a fast one and sample-rate noise
  Random,  // independent values over the whole range, from a fixed seed
  Ramp,    // rising evenly: every row boundary is crossed once, between two neighbouring points
  Steps,   // long runs of equal values with jumps
  Gaps,    // the noise with runs that are not numbers and single infinities of both signs
  Log,     // positive over four decades, with zeros and values below zero now and then
};

// Records N points of Signal from time T0 on (Phase varies the noise between runs).
void RecordSignal(TYTPlotGraph& P, VariableTable& Vars, int N, double T0, ESignal Signal, double Phase = 0) {
  std::mt19937 Random(static_cast<unsigned>(7 + 1000 * Phase + T0));
  std::uniform_real_distribution<double> Uniform(-1.0, 1.0);
  for (int I = 0; I < N; ++I) {
    const double T = T0 + 10.0 * I / N;
    const double Noise = std::sin(T * 3 + Phase) + 0.3 * std::sin(T * 517.0) + 0.05 * std::sin(T * 99991.0);
    double V = Noise;
    switch (Signal) {
      case ESignal::Noise:
        break;
      case ESignal::Random:
        V = Uniform(Random);
        break;
      case ESignal::Ramp:
        V = 0.25 + static_cast<float>(T / 40.0);
        break;
      case ESignal::Steps:
        V = std::floor(T * 7 + Phase) / 70.0 - 0.4 + (I % 9973 == 0 ? 0.7 : 0.0);
        break;
      case ESignal::Gaps:
        if (I % 7919 < 40) V = NAN;
        if (I % 10007 == 3) V = INFINITY;
        if (I % 10009 == 5) V = -INFINITY;
        break;
      case ESignal::Log:
        V = std::pow(10.0, 2 * Noise) - (I % 5000 == 7 ? 1000 : 0) - (I % 6007 == 11 ? V * V * 200 : 0);
        if (I % 4001 == 13) V = 0;
        break;
    }
    Vars[1] = V;
    P.UpdateInput(T);
  }
}

// The curve DrawInto draws (axes off) into Area against the helper drawing every point as one
// curve.
int PixelsDifferingFromTheWholeCurve(TYTPlotGraph& P, int LType, const QRect& Area = QRect(0, 0, 400, 300)) {
  QImage Drawn(Area.size(), QImage::Format_RGB32), Whole(Area.size(), QImage::Format_RGB32);
  Drawn.fill(Qt::white);
  Whole.fill(Qt::white);
  {
    TCanvas Canvas(&Drawn);
    P.DrawInto(Canvas, Area, std::nullopt);
  }
  std::vector<float> Xs, Ys;
  P.Recording().ForEachBlock([&](std::span<const float> X, std::span<const float> Y) {
    Xs.insert(Xs.end(), X.begin(), X.end());
    Ys.insert(Ys.end(), Y.begin(), Y.end());
  });
  {
    TCanvas Canvas(&Whole);
    TMVGraphic G(Canvas, Area);
    P.SetupAnalysis(G, std::nullopt);
    Canvas.Pen.Color = Red;
    Canvas.Pen.Width = LType;
    G.DrawCurve(std::span<const float>(Xs), std::span<const float>(Ys));
  }
  int Different = 0, Curve = 0;
  for (int Y = 0; Y < Area.height(); ++Y) {
    for (int X = 0; X < Area.width(); ++X) {
      Different += Drawn.pixel(X, Y) != Whole.pixel(X, Y);
      Curve += Drawn.pixel(X, Y) == qRgb(255, 0, 0);
    }
  }
  EXPECT_GT(Curve, 150);
  return Different;
}

TEST_F(PlotsDrawTest, LongTimeSignalsDrawTheSamePixelsAsTheWholeCurve) {
  const struct {
    const char* Name;
    ESignal Signal;
    bool Log;
    int LType;
    bool Clipped;   // a fixed amplitude range narrower than the signal
    bool Recorder;  // the start trimmed by recorder mode
  } Cases[] = {
      {"noise", ESignal::Noise, false, 1, false, false},
      {"wide pen", ESignal::Noise, false, 3, false, false},
      {"clipped", ESignal::Noise, false, 1, true, false},
      {"random", ESignal::Random, false, 1, false, false},
      {"random, clipped", ESignal::Random, false, 1, true, false},
      {"ramp", ESignal::Ramp, false, 1, false, false},
      {"steps", ESignal::Steps, false, 1, false, false},
      {"gaps and infinities", ESignal::Gaps, false, 1, false, false},
      {"gaps, clipped", ESignal::Gaps, false, 1, true, false},
      {"log axis", ESignal::Log, true, 1, false, false},
      {"log axis, gaps", ESignal::Gaps, true, 1, false, false},
      {"log axis, ramp", ESignal::Ramp, true, 1, false, false},
      {"trimmed", ESignal::Noise, false, 1, false, true},
  };
  // Areas of different sizes: each paint is a new mapping, nothing kept from the paint before.
  const QRect Areas[] = {QRect(0, 0, 400, 300), QRect(0, 0, 397, 300), QRect(0, 0, 640, 37)};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Owner.Elements.clear();
    Plots.clear();
    TYTPlotGraph& P = AddYT();
    Set(P, {{YTDrawAxes, "0"},
            {YTAutoTime, C.Recorder ? "0" : "1"},
            {YTAutoAmp, C.Clipped ? "0" : "1"},
            {YTAmpMin, "-0.5"},
            {YTAmpMax, "0.5"},
            {YTLogAmp, C.Log ? "1" : "0"},
            {YTTimeMax, "7"},
            {Own + 18, C.Recorder ? "1" : "0"}});
    P.SetPropText(PropLType, QString::number(C.LType));
    P.ResetData();
    RecordSignal(P, Vars, 200000, 0, C.Signal);
    if (C.Recorder) {
      TCanvas Window(&Image);
      P.DrawElement(Window);  // moves the window on and drops the start
      ASSERT_GT(P.RecorderStart(), 0);
    }
    for (const QRect& Area : Areas) EXPECT_EQ(PixelsDifferingFromTheWholeCurve(P, C.LType, Area), 0) << Area.width();

    // Drawn again after more points (the time range grows) and after a new run of as many
    // points: what was kept of earlier paints never shows.
    RecordSignal(P, Vars, 70000, 10, C.Signal);
    EXPECT_EQ(PixelsDifferingFromTheWholeCurve(P, C.LType), 0) << "more points";
    P.ResetData();
    RecordSignal(P, Vars, 200000, 0, C.Signal, 1.0);
    EXPECT_EQ(PixelsDifferingFromTheWholeCurve(P, C.LType), 0) << "a new run";
  }
}

// --- paper ---------------------------------------------------------------------------------------

// A print job into a PDF file, rendered back with pdftoppm.
class PlotsPrintTest : public PlotsDrawTest {
 protected:
  void SetUp() override {
    PlotsDrawTest::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Previous = SetPlotDialogs({.ChooseSaveFile = {}, .StartPrintJob = [this](QWidget*) {
                                 ++Jobs;
                                 if (Cancel) return std::unique_ptr<QPagedPaintDevice>();
                                 auto Writer = std::make_unique<QPdfWriter>(Dir.filePath(QStringLiteral("page.pdf")));
                                 Writer->setResolution(300);
                                 return std::unique_ptr<QPagedPaintDevice>(std::move(Writer));
                               }});
  }
  void TearDown() override { SetPlotDialogs(Previous); }
  QImage RenderedPage() {
    const QString Prefix = Dir.filePath(QStringLiteral("page"));
    const int Status = QProcess::execute(QStringLiteral("pdftoppm"),
                                         {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), Prefix + QStringLiteral(".pdf"), Prefix});
    EXPECT_EQ(Status, 0) << "pdftoppm";
    return QImage(Prefix + QStringLiteral(".png"));
  }

  QTemporaryDir Dir;
  TPlotDialogs Previous;
  int Jobs = 0;
  bool Cancel = false;
};

TEST_F(PlotsPrintTest, TheLeaderPrintsTheWholeGroupOnTheTopOfAPage) {
  AddYT(2);
  TYTPlotGraph& B = AddYT(2);
  Set(B, {{YTInput, "2"}, {PropRGBStroke, "16711680"}});
  Run([](int T) { return T / 10.0L; });
  B.PrintDiagram();  // given to a follower, the leader prints
  ASSERT_EQ(Jobs, 1);
  const QImage Page = RenderedPage();
  ASSERT_FALSE(Page.isNull());
  int RedTop = 0, BlueTop = 0, ColouredBelow = 0, Dark = 0;
  for (int Y = 0; Y < Page.height(); ++Y) {
    for (int X = 0; X < Page.width(); ++X) {
      const QColor C = Page.pixelColor(X, Y);
      const bool Reddish = C.red() > 180 && C.green() < 120 && C.blue() < 120;
      const bool Bluish = C.blue() > 180 && C.red() < 120 && C.green() < 120;
      const bool Top = Y < Page.height() / 2;
      RedTop += Reddish && Top;
      BlueTop += Bluish && Top;
      ColouredBelow += (Reddish || Bluish) && !Top;
      Dark += C.red() < 80 && C.green() < 80 && C.blue() < 80;
    }
  }
  EXPECT_GT(RedTop, 20);
  EXPECT_GT(BlueTop, 20);
  EXPECT_EQ(ColouredBelow, 0) << "a portrait page keeps the proportions of a landscape one";
  EXPECT_GT(Dark, 100) << "axes, labels and frame";
}

TEST_F(PlotsPrintTest, ACancelledPrinterDialogPrintsNothing) {
  AddYT();
  Run([](int T) { return T / 10.0L; });
  Cancel = true;
  static_cast<TPlotGraph&>(*Plots.front()).PrintDiagram();
  EXPECT_EQ(Jobs, 1);
  EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("page.pdf"))));
}

}  // namespace
}  // namespace zol

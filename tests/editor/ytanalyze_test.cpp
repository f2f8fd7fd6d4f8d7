// The y-t analysis dialog: layout, the group's diagram, markers dragged with the mouse, the
// manual range, print, save and copy, and its opening by the YTANALYZE button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../elements/fakes.h"
#include "editor/ytanalyzedialog.h"
#include "elements/analysis.h"
#include "elements/plots.h"
#include "persist/zolfile.h"
#include "platform/bmplibrary.h"
#include "support/mvcomps.h"
#include "support/mvgraphic.h"

namespace zol {
namespace {

// Index of the first property after the common ones; the tests address the plot's own properties
// as offsets from it.
constexpr int Own = CommonPropCount;
// TColorRef keeps red in the low byte, the same layout that At builds from a pixel.
constexpr TColorRef Red = 0x0000FF, Blue = 0xFF0000, Navy = 0x800000, Green = 0x008000;

class YTAnalyzeDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Design is off, so the plots record data as they would while running.
    Owner.Variables = &Vars;
    Owner.Design = false;
    for (TYTPlotGraph* P : {&Leader, &Follower}) {
      P->SetPropText(Own + 5, QStringLiteral("1"));
      Owner.Elements.push_back(P);
    }
    // 255 is the Red value and 16711680 is 0xFF0000, the Blue value, so the two curves can be told
    // apart by exact pixel colour.
    Leader.SetPropText(PropRGBStroke, QStringLiteral("255"));
    Follower.SetPropText(PropRGBStroke, QStringLiteral("16711680"));
    Follower.SetPropText(Own + 4, QStringLiteral("2"));
    // Data is reset before sampling, so each plot holds only the 21 samples below.
    for (TGraph* E : Owner.Elements) E->ResetData();
    for (int T = 0; T <= 20; ++T) {
      Vars[1] = T / 2.0L;       // 0 … 10
      Vars[2] = 10 - T / 4.0L;  // 10 … 5
      // Both plots take every sample at the same T, so their curves share one time axis.
      for (TGraph* E : Owner.Elements) E->UpdateInput(T);
    }
  }
  // The dialog shown, with its paint box laid out and drawn.
  std::unique_ptr<TYTAnalyzeDialog> Shown() {
    // Showing the dialog and processing events lays out and paints the paint box before any test
    // reads the picture.
    auto D = std::make_unique<TYTAnalyzeDialog>(Leader);
    D->show();
    QApplication::processEvents();
    return D;
  }
  // Converts a pixel to TColorRef so it can be compared directly with the colour constants.
  static TColorRef At(const QImage& I, int X, int Y) {
    const QRgb P = I.pixel(X, Y);
    return static_cast<TColorRef>(qRed(P) | (qGreen(P) << 8) | (qBlue(P) << 16));
  }
  // Counts only exact matches, so pixels blended by drawing are not counted.
  static int Count(const QImage& I, TColorRef Colour) {
    int N = 0;
    for (int Y = 0; Y < I.height(); ++Y) {
      for (int X = 0; X < I.width(); ++X) N += At(I, X, Y) == Colour;
    }
    return N;
  }
  // A helper with the analysis ranges on a picture of the given size.
  struct THelper {
    QImage Scratch{1, 1, QImage::Format_RGB32};
    TCanvas Canvas{&Scratch};
    TMVGraphic G;
    THelper(TYTPlotGraph& Plot, QSize Size) : G(Canvas, QRect(QPoint(0, 0), Size)) {
      Plot.SetupAnalysis(G, std::nullopt);
    }
  };
  // Press, one move with the left button held, then release; the move is built as a QMouseEvent so
  // that it carries the held button and the box sees a drag.
  static void Drag(QWidget* Box, QPoint From, QPoint To) {
    QTest::mousePress(Box, Qt::LeftButton, {}, From);
    QMouseEvent Move(QEvent::MouseMove, QPointF(To), Box->mapToGlobal(QPointF(To)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Box, &Move);
    QTest::mouseRelease(Box, Qt::LeftButton, {}, To);
  }

  // Vars and Owner are declared before the plots, which take their addresses, so that they are
  // constructed first.
  VariableTable Vars;
  TFakeOwner Owner;
  TYTPlotGraph Leader{&Owner, &Vars};
  TYTPlotGraph Follower{&Owner, &Vars};
};

TEST_F(YTAnalyzeDialogTest, LayoutAndTexts) {
  TYTAnalyzeDialog D(Leader);
  EXPECT_EQ(D.windowTitle(), QStringLiteral("Auswertung"));
  EXPECT_EQ(D.size(), QSize(474, 400));
  QStringList Groups;
  for (const QGroupBox* G : D.findChildren<QGroupBox*>()) Groups << G->title();
  EXPECT_EQ(Groups, (QStringList{QStringLiteral("Manuelle Skalierung Ordinate"), QStringLiteral("Marker")}));
  QStringList Labels;
  for (const QLabel* L : D.findChildren<QLabel*>()) Labels << L->text();
  for (const char* Label :
       {"yMin:", "yMax:", "t1 =", "y1 =", "t2 =", "y2 =", "dt =", "dy =", "dy/dt =", "dt/dy =", "y2/y1 ="}) {
    EXPECT_TRUE(Labels.contains(QString::fromLatin1(Label))) << Label;
    // Skips yMin: and yMax:, whose second character is 'M'; those have their own edits rather than
    // Fields.
    if (Label[1] != 'M') {
      EXPECT_NE(D.Field(QString::fromLatin1(Label)), nullptr) << Label;
    }
  }
  EXPECT_EQ(D.ActiveCheck()->text(), QStringLiteral("Aktiv"));
  EXPECT_FALSE(D.ActiveCheck()->isChecked());
  EXPECT_EQ(D.YMinEdit()->text(), QStringLiteral("0"));
  EXPECT_EQ(D.YMaxEdit()->text(), QStringLiteral("1"));
  EXPECT_TRUE(D.Field(QStringLiteral("t1 ="))->isReadOnly());
  EXPECT_EQ(D.Field(QStringLiteral("dt ="))->Format(), QStringLiteral("%8.3g"));
  EXPECT_EQ(D.PrintButton()->text(), QStringLiteral("&Drucken..."));
  EXPECT_EQ(D.SaveButton()->text(), QStringLiteral("&Speichern..."));
  EXPECT_EQ(D.OkButton()->text(), QStringLiteral("OK"));
  EXPECT_TRUE(D.OkButton()->isDefault());
  // Disabling save must leave the print button enabled.
  D.SetSaveEnabled(false);
  EXPECT_FALSE(D.SaveButton()->isEnabled());
  EXPECT_TRUE(D.PrintButton()->isEnabled());
}

TEST_F(YTAnalyzeDialogTest, TheGroupsCurvesAndTwoMarkersOnTheFirstPaint) {
  auto D = Shown();
  const QImage& P = D->Picture();
  ASSERT_EQ(P.size(), D->PaintBox()->size());
  // Both red and blue appear, so the follower's curve is drawn too, although the dialog was made
  // for Leader alone.
  EXPECT_GT(Count(P, Red), 50);
  EXPECT_GT(Count(P, Blue), 50);

  // Markers at the data points of unit (0.2, 0.2) and (0.8, 0.8).
  THelper H(Leader, P.size());
  ASSERT_TRUE(D->MarkersPlaced());
  EXPECT_FLOAT_EQ(D->Marker(1).T, static_cast<float>(H.G.UnitToDataX(0.2)));
  EXPECT_FLOAT_EQ(D->Marker(1).Y, static_cast<float>(H.G.UnitToDataY(0.2)));
  EXPECT_FLOAT_EQ(D->Marker(2).T, static_cast<float>(H.G.UnitToDataX(0.8)));
  // XORed on white: navy and green cross-hairs over the whole plotting area.
  const QRect Plot = D->PlotRect();
  const int X1 = H.G.DataToPixelX(D->Marker(1).T), X2 = H.G.DataToPixelX(D->Marker(2).T);
  // Sampled 3 pixels inside the plot's top edge and inside its right edge.
  EXPECT_EQ(At(P, X1, Plot.top() + 3), Navy);
  EXPECT_EQ(At(P, X2, Plot.top() + 3), Green);
  EXPECT_EQ(At(P, Plot.right() - 3, H.G.DataToPixelY(D->Marker(1).Y)), Navy);

  // The fields: coordinates, differences and quotients.
  const auto Value = [&](const char* Label) { return D->Field(QString::fromLatin1(Label))->Value(); };
  EXPECT_FLOAT_EQ(static_cast<float>(Value("t1 =")), D->Marker(1).T);
  EXPECT_NEAR(static_cast<double>(Value("dt =")), D->Marker(2).T - D->Marker(1).T, 1e-5);
  EXPECT_NEAR(static_cast<double>(Value("y2/y1 =")), D->Marker(2).Y / D->Marker(1).Y, 1e-4);
  // The quotient is checked against the rounded differences as shown in the fields, not against
  // the exact markers, which is why the tolerance can be so tight.
  const long double DtShown = D->Field(QStringLiteral("dt ="))->text().toDouble();
  const long double DyShown = D->Field(QStringLiteral("dy ="))->text().toDouble();
  EXPECT_NEAR(static_cast<double>(Value("dy/dt =")), static_cast<double>(DyShown / DtShown), 1e-9)
      << "from the differences as shown";

  // ZOL_ANALYSIS_PNG=/tmp/analysis.png keeps a picture of the dialog for a look by eye.
  if (const QString Path = qEnvironmentVariable("ZOL_ANALYSIS_PNG"); !Path.isEmpty()) D->grab().save(Path);
}

TEST_F(YTAnalyzeDialogTest, DraggingMovesTheNearerMarkerAndStopsAtTheEdges) {
  auto D = Shown();
  QWidget* Box = D->PaintBox();
  const QRect Plot = D->PlotRect();
  THelper H(Leader, D->Picture().size());
  const int X2 = H.G.DataToPixelX(D->Marker(2).T);
  // Pressed right of the middle: marker 2, dragged far out to the bottom left.
  QTest::mousePress(Box, Qt::LeftButton, {}, QPoint(X2 - 20, Plot.center().y()));
  EXPECT_EQ(D->DraggedMarker(), 2);
  EXPECT_EQ(Box->cursor().shape(), Qt::SizeBDiagCursor);
  // The move goes far outside the box, to the left and below; the marker must stop at the plot's
  // left and bottom edges.
  QMouseEvent Move(QEvent::MouseMove, QPointF(-40, 5000), Box->mapToGlobal(QPointF(-40, 5000)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Box, &Move);
  QTest::mouseRelease(Box, Qt::LeftButton, {}, QPoint(-40, 5000));
  EXPECT_EQ(D->DraggedMarker(), 0);
  // After the release nothing is being dragged, and the cursor no longer shows a drag.
  EXPECT_NE(Box->cursor().shape(), Qt::SizeBDiagCursor);
  EXPECT_FLOAT_EQ(D->Marker(2).T, static_cast<float>(H.G.PixelToDataX(Plot.left())));
  EXPECT_FLOAT_EQ(D->Marker(2).Y, static_cast<float>(H.G.PixelToDataY(Plot.bottom())));

  // Erasing by XOR leaves nothing behind: the picture equals one drawn anew with the markers there.
  const QImage Dragged = D->Picture().copy();
  D->Redraw();
  EXPECT_TRUE(Dragged == D->Picture());
}

TEST_F(YTAnalyzeDialogTest, MarkersAtTheSameTimeShowTheDivisionByZeroValue) {
  auto D = Shown();
  QWidget* Box = D->PaintBox();
  const QRect Plot = D->PlotRect();
  THelper H(Leader, D->Picture().size());
  // Both markers are dragged to the middle column at different heights: dt is 0 and shows 99999.99
  // for dy/dt, while dt/dy stays finite because dy is not 0.
  const int Column = Plot.left() + Plot.width() / 2;
  Drag(Box, QPoint(H.G.DataToPixelX(D->Marker(1).T), Plot.center().y()), QPoint(Column, Plot.top() + 10));
  Drag(Box, QPoint(H.G.DataToPixelX(D->Marker(2).T), Plot.center().y()), QPoint(Column, Plot.bottom() - 10));
  EXPECT_EQ(D->Marker(1).T, D->Marker(2).T);
  EXPECT_EQ(D->Field(QStringLiteral("dt ="))->text(), QStringLiteral("0"));
  EXPECT_EQ(D->Field(QStringLiteral("dy/dt ="))->text(), QStringLiteral("99999.99"));
  EXPECT_NE(D->Field(QStringLiteral("dt/dy ="))->text(), QStringLiteral("99999.99"));
}

TEST_F(YTAnalyzeDialogTest, TheManualRangeRedrawsOnlyWhenActiveAndValid) {
  auto D = Shown();
  const QImage Automatic = D->Picture().copy();
  // Ticking Active switches the drawing to the range in the edits, 0 to 1 at the start.
  QTest::mouseClick(D->ActiveCheck(), Qt::LeftButton);
  ASSERT_TRUE(D->ActiveCheck()->isChecked());
  const QImage Manual = D->Picture().copy();
  EXPECT_FALSE(Manual == Automatic) << "0 … 1 instead of the data's range";

  // yMin 2 with yMax 1 typed: nothing is redrawn.
  D->YMinEdit()->clear();
  QTest::keyClicks(D->YMinEdit(), QStringLiteral("2"));
  EXPECT_TRUE(D->Picture() == Manual);
  // yMax 8 makes the range 2 to 8 valid, so the picture is redrawn.
  D->YMaxEdit()->clear();
  QTest::keyClicks(D->YMaxEdit(), QStringLiteral("8"));
  EXPECT_FALSE(D->Picture() == Manual);
  const QImage TwoToEight = D->Picture().copy();

  // Unticked, the automatic range is back (the markers keep where the manual range held them),
  // and typing changes nothing.
  QTest::mouseClick(D->ActiveCheck(), Qt::LeftButton);
  EXPECT_FALSE(D->Picture() == TwoToEight);
  const QImage Back = D->Picture().copy();
  // Typing appends a 0, making 80, but with Active unticked the picture stays as it was.
  QTest::keyClicks(D->YMaxEdit(), QStringLiteral("0"));
  EXPECT_TRUE(D->Picture() == Back);
}

TEST_F(YTAnalyzeDialogTest, SaveAsksForEachCurveOfTheGroup) {
  QStringList Proposed;
  Leader.Comment = QStringLiteral("oben");
  Follower.Comment = QStringLiteral("unten");
  // The save-file hook records the proposed name and returns false, so nothing is written; the
  // previous hooks are put back right after the click.
  const TPlotDialogs Previous = SetPlotDialogs({.ChooseSaveFile =
                                                    [&](const QString&, const QString& Name, QString&, int&, QWidget*) {
                                                      Proposed << Name;
                                                      return false;
                                                    },
                                                .StartPrintJob = {}});
  auto D = Shown();
  QTest::mouseClick(D->SaveButton(), Qt::LeftButton);
  SetPlotDialogs(Previous);
  // One proposal per curve in the group, each named after that plot's Comment plus .sim.
  EXPECT_EQ(Proposed, (QStringList{QStringLiteral("oben.sim"), QStringLiteral("unten.sim")}));
}

TEST_F(YTAnalyzeDialogTest, PaperAndClipboardShowTheMarkersInTheirScreenColours) {
  auto D = Shown();
  const QImage Copy = D->ClipboardPicture();
  EXPECT_EQ(Copy.size(), D->Picture().size());
  EXPECT_GT(Count(Copy, Navy), 20);
  EXPECT_GT(Count(Copy, Green), 20);
  EXPECT_GT(Count(Copy, Red), 50);
  QTest::mouseClick(D->CopyButton(), Qt::LeftButton);
  const QImage OnClipboard = QGuiApplication::clipboard()->image();
  // The system clipboard may hold no image, as on a headless run, so its size is only checked when
  // an image is there.
  if (!OnClipboard.isNull()) {
    EXPECT_EQ(OnClipboard.size(), Copy.size());
  }

  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Pdf = Dir.filePath(QStringLiteral("analyse.pdf"));
  {
    QPdfWriter Writer(Pdf);
    Writer.setResolution(300);
    D->PrintOn(Writer);
  }
  const QString Prefix = Dir.filePath(QStringLiteral("analyse"));
  // pdftoppm renders the page as a single PNG at 40 dpi at Prefix.png; a nonzero exit, such as
  // when the tool is missing, fails the test.
  ASSERT_EQ(
      QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), Pdf, Prefix}),
      0);
  const QImage Page(Prefix + QStringLiteral(".png"));
  ASSERT_FALSE(Page.isNull());
  // Colour ranges rather than exact values, because rendering blends the printed colours.
  int Reddish = 0, Bluish = 0, Navyish = 0, Greenish = 0;
  for (int Y = 0; Y < Page.height(); ++Y) {
    for (int X = 0; X < Page.width(); ++X) {
      const QColor C = Page.pixelColor(X, Y);
      Reddish += C.red() > 180 && C.green() < 120 && C.blue() < 120;
      Bluish += C.blue() > 180 && C.red() < 120 && C.green() < 120;
      Navyish += C.blue() > 90 && C.blue() < 170 && C.red() < 60 && C.green() < 60;
      Greenish += C.green() > 90 && C.green() < 170 && C.red() < 60 && C.blue() < 60;
    }
  }
  EXPECT_GT(Reddish, 10);
  EXPECT_GT(Bluish, 10);
  EXPECT_GT(Navyish, 5);
  EXPECT_GT(Greenish, 5);
}

TEST_F(YTAnalyzeDialogTest, TheButtonOpensTheDialogModallyWithItsButtonsSet) {
  const TPlotDialogs PreviousDialogs = PlotDialogs();
  // The real plot dialogs are installed, so the print job hook is set; the previous hooks are
  // restored once the test is done.
  InstallPlotDialogs();
  EXPECT_TRUE(static_cast<bool>(PlotDialogs().StartPrintJob));
  TYTAnalyzeGraph Button(&Owner, &Vars);
  Button.SetPropText(Own + 9, QStringLiteral("0"));  // SaveButton
  Owner.Elements.push_back(&Button);
  bool Seen = false, SaveEnabled = true, PrintEnabled = false;
  const TYTPlotGraph* ShownPlot = nullptr;
  // Runs inside the modal loop that MouseDown starts: it reads the dialog's state and accepts it
  // to end the loop; if no modal analysis dialog is found, Seen stays false.
  QTimer::singleShot(0, [&] {
    auto* D = qobject_cast<TYTAnalyzeDialog*>(QApplication::activeModalWidget());
    if (!D) return;
    Seen = true;
    SaveEnabled = D->SaveButton()->isEnabled();
    PrintEnabled = D->PrintButton()->isEnabled();
    // MarkersPlaced already being true shows that the dialog painted before it was shown.
    ShownPlot = D->MarkersPlaced() ? &Leader : nullptr;
    D->accept();
  });
  Button.MouseDown(60, 30);
  SetYTAnalyzeOpener({});
  SetPlotDialogs(PreviousDialogs);
  EXPECT_TRUE(Seen);
  EXPECT_FALSE(SaveEnabled);
  EXPECT_TRUE(PrintEnabled);
  EXPECT_EQ(ShownPlot, &Leader) << "painted before it was shown to the user";
  EXPECT_FALSE(Button.Pressed());
}

// The plots' reference panel loads without a message (its pictures are in the shipped standard
// library) and is rewritten byte for byte.
TEST(PlotsExample, LoadsWithoutAMessageAndRewritesByteForByte) {
  class TStandardLibraryOwner : public TFakeOwner {
   public:
    // A null bitmap asks only whether the library holds that number; otherwise the bitmap is
    // loaded from the library.
    bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) override {
      return Bitmap ? Library.LoadBitmap(Number, *Bitmap) : Library.HasBitmap(Number);
    }
    TBitmapLibrary Library{QStringLiteral(ZOL_STANDARD_BITMAP_LIBRARY)};
  } Owner;
  ASSERT_TRUE(Owner.Library.IsLoaded());
  QFile F(QStringLiteral(ZOL_EXAMPLES_DIR "/plots.zol"));
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray Text = F.readAll();
  VariableTable Vars;
  TElementList List;
  TBlockSettings S;
  ASSERT_TRUE(ReadZolConfigurationText(Text, S, List, &Owner, &Vars));
  EXPECT_EQ(List.size(), 22u);
  // Compared line by line, after checking that the line counts match, so a difference is reported
  // together with its line number.
  const QList<QByteArray> Written = ZolConfigurationText(S, List).split('\n');
  const QList<QByteArray> Original = Text.split('\n');
  ASSERT_EQ(Written.size(), Original.size());
  for (qsizetype I = 0; I < Written.size(); ++I) EXPECT_EQ(Written[I], Original[I]) << "line " << I + 1;
}

}  // namespace
}  // namespace zol

#include "editor/paletteicons.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <exception>

#include "elements/registry.h"
#include "elements/stageowner.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "runtime/form1.h"

namespace zol {
namespace {

constexpr int IconSize = 24;
constexpr int MinThickness = 10;  // of a long narrow drawing in its picture
constexpr int StageWidth = 640;
constexpr int StageHeight = 480;
// Each type is drawn twice, on a white and on a black window: a pixel the same on both is the
// element's own, one that differs shows the window through (wholly or, at smoothed edges, in
// part). A single key colour would swallow faces painted in that colour (grey button faces).
constexpr TColorRef LightStage = 0xFFFFFF;
constexpr TColorRef DarkStage = 0x000000;

// The window an icon is drawn on: design mode, as the palette is used in it (invisible types show
// their design pictures; nothing is selected, so no frames), nothing running, every request
// answered harmlessly; pictures of the bitmap libraries come from the block's window.
class TIconStage : public TStageOwner {
 public:
  explicit TIconStage(TForm1& Block) : Block(Block) {
    // Shown without ever reaching the screen: the controls an element makes for itself lay out
    // and paint as on a visible window, with their inner parts.
    Controls.setAttribute(Qt::WA_DontShowOnScreen);
    Controls.resize(StageWidth, StageHeight);
  }

  bool IsDesignMode() const override { return true; }
  bool IsSimRunning() const override { return false; }
  int WindowBackColor() const override { return BackColor; }
  bool IsSoundMuted() const override { return true; }
  long double RunStepWidth() const override { return 0.1L; }
  const TBuiltinPictures& Pictures() const override { return Block.Pictures(); }
  bool LoadLibraryBitmap(int Number, TBitmap* Bitmap) override { return Block.LoadLibraryBitmap(Number, Bitmap); }
  QWidget* ControlParent() const override { return const_cast<QWidget*>(&Controls); }
  std::int64_t TickCount() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  TColorRef BackColor = LightStage;
  QWidget Controls;  // shown only off screen: parent of the controls an element makes for itself

 private:
  TForm1& Block;
};

// The element's drawing from its pictures on the white and on the black window, with the alpha
// that explains both: on white a pixel is a + (1 - a) * 255, on black a.
QImage Unmatte(const QImage& OnLight, const QImage& OnDark) {
  QImage Result(OnLight.size(), QImage::Format_ARGB32);
  for (int Y = 0; Y < Result.height(); ++Y) {
    const auto* L = reinterpret_cast<const QRgb*>(OnLight.constScanLine(Y));
    const auto* D = reinterpret_cast<const QRgb*>(OnDark.constScanLine(Y));
    auto* Out = reinterpret_cast<QRgb*>(Result.scanLine(Y));
    for (int X = 0; X < Result.width(); ++X) {
      const int Seen = std::max({qRed(L[X]) - qRed(D[X]), qGreen(L[X]) - qGreen(D[X]), qBlue(L[X]) - qBlue(D[X]), 0});
      const int Alpha = 255 - std::min(Seen, 255);
      if (Alpha == 0) {
        Out[X] = 0;
        continue;
      }
      const auto Channel = [Alpha](int Dark) { return std::min(255, Dark * 255 / Alpha); };
      Out[X] = qRgba(Channel(qRed(D[X])), Channel(qGreen(D[X])), Channel(qBlue(D[X])), Alpha);
    }
  }
  return Result;
}

// The smallest rectangle holding every pixel of the drawing that is more than a trace.
QRect DrawnArea(const QImage& Drawing) {
  int Left = Drawing.width(), Top = Drawing.height(), Right = -1, Bottom = -1;
  for (int Y = 0; Y < Drawing.height(); ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Drawing.constScanLine(Y));
    for (int X = 0; X < Drawing.width(); ++X) {
      if (qAlpha(Line[X]) < 32) continue;
      Left = std::min(Left, X);
      Right = std::max(Right, X);
      Top = std::min(Top, Y);
      Bottom = std::max(Bottom, Y);
    }
  }
  return Right < 0 ? QRect() : QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

// The picture types show a picture of their own kind instead of their placeholder: pictures of the
// standard library (its own artwork), a different one for each type, and for WMF a small metafile
// written here. A video clip would have to be decoded from a file the program does not ship, so
// AVI keeps its placeholder.
struct TSamplePictures {
  const char* Keyword;
  int First;  // library numbers: the first file row, the rows after it
  int Others;
};
constexpr TSamplePictures Samples[] = {
    {"BITMAP", 11, 11},    // the instrument panel
    {"STATEBMP", 1, 2},    // a lamp, on and off
    {"DYNBMP", 4, 4},      // an arrow
    {"BMPBUTTON", 10, 3},  // the warning triangle
    {"BMPSEQ", 9, 7},      // the plate, then the tank
};

// A metafile of 100 x 100 units: a yellow sun and a blue roof over a red wall, outlined.
QByteArray SampleMetafile() {
  QByteArray Records;
  int MaxRecord = 0;
  const auto Record = [&](std::uint16_t Function, std::initializer_list<std::uint16_t> Params) {
    const auto Words = static_cast<std::uint32_t>(3 + Params.size());
    MaxRecord = std::max<int>(MaxRecord, static_cast<int>(Words));
    char Bytes[4];
    qToLittleEndian<std::uint32_t>(Words, Bytes);
    Records.append(Bytes, 4);
    qToLittleEndian<std::uint16_t>(Function, Bytes);
    Records.append(Bytes, 2);
    for (const std::uint16_t P : Params) {
      qToLittleEndian<std::uint16_t>(P, Bytes);
      Records.append(Bytes, 2);
    }
  };
  const auto Brush = [&](std::uint32_t Color) {
    Record(0x02FC, {0, static_cast<std::uint16_t>(Color & 0xFFFF), static_cast<std::uint16_t>(Color >> 16), 0});
  };
  Record(0x020B, {0, 0});           // SETWINDOWORG
  Record(0x020C, {100, 100});       // SETWINDOWEXT
  Record(0x02FA, {0, 3, 3, 0, 0});  // CREATEPENINDIRECT: solid, 3 wide, black (object 0)
  Record(0x012D, {0});              // SELECTOBJECT
  Brush(0x00D7FF);                  // yellow (object 1)
  Record(0x012D, {1});
  Record(0x0418, {40, 40, 4, 4});  // ELLIPSE bottom, right, top, left
  Brush(0xC06020);                 // blue (object 2)
  Record(0x012D, {2});
  Record(0x0324, {3, 20, 50, 96, 50, 58, 14});  // POLYGON: the roof
  Brush(0x2030D0);                              // red (object 3)
  Record(0x012D, {3});
  Record(0x041B, {96, 90, 50, 26});  // RECTANGLE bottom, right, top, left
  Record(0x0000, {});                // EOF
  QByteArray Header(18, '\0');
  const auto Put16 = [&Header](int At, std::uint16_t V) { qToLittleEndian<std::uint16_t>(V, Header.data() + At); };
  const auto Put32 = [&Header](int At, std::uint32_t V) { qToLittleEndian<std::uint32_t>(V, Header.data() + At); };
  Put16(0, 1);       // in memory
  Put16(2, 9);       // header words
  Put16(4, 0x0300);  // version
  Put32(6, static_cast<std::uint32_t>((Header.size() + Records.size()) / 2));
  Put16(10, 4);  // objects
  Put32(12, static_cast<std::uint32_t>(MaxRecord));
  return Header + Records;
}

// Gives the element of a picture type its sample pictures (and their size); false for the others.
bool GiveSamplePictures(TGraph& Element, TForm1& Block) {
  QString First;
  QString Others;
  QSize Size;
  if (Element.Keyword() == QLatin1String("WMF")) {
    static QTemporaryDir Folder;  // the file lives as long as the program
    const QString File = QDir(Folder.path()).filePath(QStringLiteral("sample.wmf"));
    if (!Folder.isValid()) return false;
    if (!QFile::exists(File)) {
      QFile Out(File);
      if (!Out.open(QIODevice::WriteOnly) || Out.write(SampleMetafile()) < 0) return false;
    }
    First = Others = File;
    Size = QSize(48, 48);
  } else {
    const auto Sample = std::find_if(std::begin(Samples), std::end(Samples), [&](const TSamplePictures& S) {
      return Element.Keyword() == QLatin1String(S.Keyword);
    });
    TBitmap Picture;
    if (Sample == std::end(Samples) || !Block.LoadLibraryBitmap(Sample->First, &Picture)) return false;
    First = QString::number(Sample->First);
    Others = QString::number(Sample->Others);
    Size = QSize(Picture.Width(), Picture.Height());
  }
  const auto Own = Element.TypeInfo().Own;
  bool FirstFile = true;
  for (std::size_t I = 0; I < Own.size(); ++I) {
    const int Index = CommonPropCount + static_cast<int>(I);
    const std::string_view Name(Own[I].Name);
    if (Own[I].Button == TValueButton::File) {
      Element.SetPropText(Index, FirstFile ? First : Others);
      FirstFile = false;
    } else if (Name == "w") {
      Element.SetPropText(Index, QString::number(Size.width()));
    } else if (Name == "h") {
      Element.SetPropText(Index, QString::number(Size.height()));
    }
  }
  return true;
}

}  // namespace

QImage PaletteKeywordIcon(const QString& Keyword) {
  QImage Icon(IconSize, IconSize, QImage::Format_ARGB32);
  Icon.fill(Qt::transparent);
  QPainter P(&Icon);
  P.setPen(QColor(0, 0, 128));
  P.drawRect(0, 3, IconSize - 1, IconSize - 7);
  QFont Font(QStringLiteral("Liberation Sans"));
  Font.setPixelSize(8);
  Font.setBold(true);
  P.setFont(Font);
  P.drawText(QRect(1, 3, IconSize - 2, IconSize - 7), Qt::AlignCenter | Qt::TextWrapAnywhere, Keyword.left(6));
  return Icon;
}

QImage RenderPaletteIcon(int PaletteNumber, TForm1& Block) {
  TIconStage Stage(Block);
  VariableTable Variables;
  // Half-way values, so that levels, bars and pointers show something.
  for (int I = 1; I <= 50; ++I) Variables[VariableTable::Input1 + I - 1] = 0.5L;
  Variables[VariableTable::ClientWidth] = StageWidth;
  Variables[VariableTable::ClientHeight] = StageHeight;
  TElementList List;
  TGraph* Element = CreateElementByPaletteNumber(List, &Stage, &Variables, PaletteNumber, 1);
  if (!Element) return QImage();
  // The ready-made animations bring their own pictures.
  if (PaletteNumber < 100) GiveSamplePictures(*Element, Block);
  Stage.Element = Element;
  const auto Paint = [&](TColorRef Back) {
    Stage.BackColor = Back;
    QImage Image(StageWidth, StageHeight, QImage::Format_RGB32);
    Image.fill(ColorRefToQColor(Back));
    try {
      Element->UpdateOutput();
      TCanvas Canvas(&Image);
      Element->DrawElement(Canvas);
    } catch (const std::exception&) {
      // What was drawn stays; an element that cannot draw shows its keyword.
    }
    // The controls an element made for itself lie above its drawing, as on the window's picture.
    Stage.Controls.show();
    QPainter Painter(&Image);
    for (QObject* Child : Stage.Controls.children()) {
      auto* Control = qobject_cast<QWidget*>(Child);
      if (!Control || Control->isWindow() || Control->isHidden()) continue;
      if (Control->property(TElementOwner::DrawnOnCanvas).toBool()) continue;
      Control->render(&Painter, Control->pos(), QRegion(), QWidget::DrawChildren);
    }
    Painter.end();
    Stage.Controls.hide();
    return Image;
  };
  const QImage OnLight = Paint(LightStage);
  const QImage OnDark = Paint(DarkStage);
  const QImage Drawing = Unmatte(OnLight, OnDark);
  QRect Area = DrawnArea(Drawing);
  // A type that paints the whole window (a colour fill) is shown by its own box.
  if (Area.width() >= StageWidth - 1 && Area.height() >= StageHeight - 1) {
    try {
      const TBounds B = Element->GetBounds();
      Area = QRect(B.Left, B.Top, B.Right - B.Left, B.Bottom - B.Top).intersected(Drawing.rect());
    } catch (const std::exception&) {
    }
  }
  if (Area.isEmpty() || (Area.width() < 3 && Area.height() < 3)) return PaletteKeywordIcon(Element->Keyword());

  // Scaled down to fit; a long narrow drawing (a button, a check box, a slider) would shrink to a
  // sliver, so it keeps a readable thickness and shows its left end (where captions and boxes
  // start) or its bottom end (where levels and bars rise from).
  const QSize Drawn = Area.size();
  const double Fit = std::min(1.0, double(IconSize) / std::max(Drawn.width(), Drawn.height()));
  const double Thick = std::min(1.0, double(MinThickness) / std::min(Drawn.width(), Drawn.height()));
  const double Factor = std::max(Fit, Thick);
  const QSize Target(std::max(1, qRound(Drawn.width() * Factor)), std::max(1, qRound(Drawn.height() * Factor)));
  const QImage Scaled = Drawing.copy(Area).scaled(Target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage Icon(IconSize, IconSize, QImage::Format_ARGB32);
  Icon.fill(Qt::transparent);
  QPainter P(&Icon);
  const int Left = std::max(0, (IconSize - Scaled.width()) / 2);
  const int Top = Scaled.height() > IconSize ? IconSize - Scaled.height() : (IconSize - Scaled.height()) / 2;
  P.drawImage(Left, Top, Scaled);
  return Icon;
}

}  // namespace zol

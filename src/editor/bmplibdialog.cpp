/*
 * Browses one of two bitmap libraries. The library dialog probes every picture number, turns each
 * picture found into a square thumbnail through MakeThumbnail, and lists it with its number kept
 * in the item's user data. A change of library, preview size or transparency rebuilds the whole
 * list, and so does SetLibraries once the list is filled. A double click loads the picture again
 * into a fresh viewer, which shows it unscaled on white and is run modally and then destroyed.
 */
#include "editor/bmplibdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/bitmap.h"
#include "platform/bmplibrary.h"

namespace zol {

namespace {

// Shows the hourglass for its lifetime.
class TWaitCursor {
 public:
  // Each constructor's override is matched by one restore in the destructor, so the cursor comes
  // back even when Fill leaves by an exception.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  // Copies are barred because each copy would restore the cursor once more.
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Paints the viewer's bitmap at its top-left corner.
class TPaintBox : public QWidget {
 public:
  TPaintBox(const TBitmap& Picture, QWidget* Parent) : QWidget(Parent), Picture(Picture) {
    // The white of the scroll box shows through the picture's transparent pixels.
    QPalette White = palette();
    White.setColor(QPalette::Window, Qt::white);
    setPalette(White);
    setAutoFillBackground(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // An empty bitmap paints nothing and leaves only the white background.
    if (Picture.Empty()) return;
    QPainter P(this);
    P.drawImage(0, 0, Picture.DrawImage());
  }

 private:
  // Refers to the bitmap the viewer owns, so a picture loaded into it is what the next paint
  // shows.
  const TBitmap& Picture;
};

// Wraps a layout so that it can be added as one row of a vertical layout, which then takes the
// widget.
QWidget* Panel(QLayout* Layout) {
  auto* P = new QWidget;
  P->setLayout(Layout);
  return P;
}

}  // namespace

QImage MakeThumbnail(const QImage& Picture, int Size, bool Transparent) {
  // The square starts white, so a null picture still gives a white Size × Size image.
  QImage Thumb(Size, Size, QImage::Format_ARGB32);
  Thumb.fill(Qt::white);
  if (Picture.isNull() || Size <= 0) return Thumb;
  // Pictures with an alpha channel count as drawn on white, for the copy and for the key colour.
  QImage Flat(Picture.size(), QImage::Format_RGB32);
  Flat.fill(Qt::white);
  {
    QPainter P(&Flat);
    P.drawImage(0, 0, Picture);
  }
  {
    QPainter P(&Thumb);
    // Example: a 20 × 30 picture in a 50 square is drawn at (15, 10), while a 60 × 30 one is
    // stretched to 50 × 50 and loses its proportions.
    if (Flat.width() <= Size && Flat.height() <= Size) {
      P.drawImage((Size - Flat.width()) / 2, (Size - Flat.height()) / 2, Flat);
    } else {
      P.drawImage(0, 0, Flat.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
  }
  if (Transparent) {
    // The alpha bits are masked off, so the key is matched by colour alone.
    const QRgb Key = Flat.pixel(0, Flat.height() - 1) & RGB_MASK;
    for (int Y = 0; Y < Size; ++Y) {
      auto* Line = reinterpret_cast<QRgb*>(Thumb.scanLine(Y));
      for (int X = 0; X < Size; ++X) {
        // The test runs on the thumbnail, so the white padding turns transparent too whenever the
        // key is white.
        if ((Line[X] & RGB_MASK) == Key) Line[X] = qRgba(0, 0, 0, 0);
      }
    }
  }
  return Thumb;
}

// --- TViewBMPDialog ---------------------------------------------------------------------------

TViewBMPDialog::TViewBMPDialog(QWidget* Parent) : QDialog(Parent), Picture(std::make_unique<TBitmap>()) {
  Scroll = new QScrollArea;
  Scroll->setBackgroundRole(QPalette::Base);
  QPalette White = Scroll->palette();
  White.setColor(QPalette::Base, Qt::white);
  Scroll->setPalette(White);
  Box = new TPaintBox(*Picture, nullptr);
  // The box keeps zero size until FitPaintBox, so no scroll bars show before a picture is loaded.
  Box->resize(0, 0);
  Scroll->setWidget(Box);  // the scroll box owns the paint box

  auto* Ok = new QPushButton(QStringLiteral("OK"));
  Ok->setDefault(true);
  connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* Bottom = new QHBoxLayout;
  Bottom->addStretch();
  Bottom->addWidget(Ok);
  Bottom->addStretch();

  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Scroll, 1);
  Layout->addWidget(Panel(Bottom));
  resize(420, 340);
}

TViewBMPDialog::~TViewBMPDialog() = default;

// The box does not follow the bitmap by itself, so this must come after loading; larger pictures
// then get scroll bars.
void TViewBMPDialog::FitPaintBox() { Box->resize(Picture->Width(), Picture->Height()); }

void TViewBMPDialog::showEvent(QShowEvent* Event) {
  if (const QScreen* Screen = screen()) {
    const QRect Area = Screen->availableGeometry();
    // Centres the whole frame, title bar included, on the available area on every showing.
    move(Area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
  QDialog::showEvent(Event);
}

// --- TZOLBMPLibDialog -------------------------------------------------------------------------

TZOLBMPLibDialog::TZOLBMPLibDialog(QWidget* Parent) : QDialog(Parent), Work(std::make_unique<TBitmap>()) {
  setWindowTitle(QStringLiteral("Bitmap Library"));

  Library = new QComboBox;
  Library->addItems({QStringLiteral("Standard (ZOLBMPLIB.DLL)"), QStringLiteral("User (ZOLUSERBMPLIB.DLL)")});
  Transparent = new QCheckBox(QStringLiteral("Bitmaps transparent darstellen"));
  Transparent->setChecked(true);
  PreviewSize = new QComboBox;
  PreviewSize->addItems({QStringLiteral("25x25"), QStringLiteral("50x50"), QStringLiteral("100x100")});
  auto* Top = new QHBoxLayout;
  Top->addWidget(new QLabel(QStringLiteral("Library:")));
  Top->addWidget(Library);
  Top->addSpacing(12);
  Top->addWidget(Transparent);
  Top->addSpacing(12);
  Top->addWidget(new QLabel(QStringLiteral("Vorschau-Größe:")));
  Top->addWidget(PreviewSize);
  Top->addStretch();

  List = new QListWidget;
  List->setViewMode(QListView::IconMode);
  List->setMovement(QListView::Static);
  List->setResizeMode(QListView::Adjust);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->setUniformItemSizes(true);

  auto* Close = new QPushButton(QStringLiteral("Schließen"));
  auto* Bottom = new QHBoxLayout;
  Bottom->addWidget(new QLabel(QStringLiteral("Doppelklick auf Icon zeigt Bitmap in Originalgröße!")));
  Bottom->addStretch();
  Bottom->addWidget(Close);

  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Panel(Top));
  Layout->addWidget(List, 1);
  Layout->addWidget(Panel(Bottom));
  resize(560, 420);

  // Closing only hides the dialog, so the filled list survives to the next showing.
  connect(Close, &QPushButton::clicked, this, &QWidget::hide);
  // Each of these probes the whole library again.
  connect(Library, &QComboBox::currentIndexChanged, this, [this] { Fill(); });
  connect(PreviewSize, &QComboBox::currentIndexChanged, this, [this] { Fill(); });
  connect(Transparent, &QCheckBox::toggled, this, [this] { Fill(); });
  connect(List, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* Item) { ShowBitmap(Item); });
}

TZOLBMPLibDialog::~TZOLBMPLibDialog() = default;

void TZOLBMPLibDialog::SetLibraries(const TBitmapLibrary* NewStandard, const TBitmapLibrary* NewUser) {
  Standard = NewStandard;
  User = NewUser;
  // A list not yet filled is left for the first showing.
  if (ListFilled) Fill();
}

// Index 1 is the user library and any other index the standard one; either may be null.
const TBitmapLibrary* TZOLBMPLibDialog::ChosenLibrary() const { return Library->currentIndex() == 1 ? User : Standard; }

void TZOLBMPLibDialog::Fill() {
  const TWaitCursor Wait;
  List->clear();
  Images.clear();
  // The clamp turns an index of -1 (no entry chosen) into the 25 size.
  const int Size = PreviewSizes[std::clamp(PreviewSize->currentIndex(), 0, 2)];
  List->setIconSize(QSize(Size, Size));
  const bool Masked = Transparent->isChecked();
  if (const TBitmapLibrary* Chosen = ChosenLibrary()) {
    for (int Number = 1; Number <= MaxLibraryBitmapNumber; ++Number) {
      // Numbers without a picture are left out, so a list position does not give the picture
      // number; the item keeps it.
      if (!Chosen->LoadBitmap(Number, *Work)) continue;
      Images.push_back(MakeThumbnail(Work->Image(), Size, Masked));
      const QString Caption = QStringLiteral("ID: %1 (%2x%3)").arg(Number).arg(Work->Width()).arg(Work->Height());
      auto* Item = new QListWidgetItem(QIcon(QPixmap::fromImage(Images.back())), Caption, List);
      Item->setData(Qt::UserRole, Number);
    }
  }
  // Set even when no library is chosen, so the first showing does not probe again.
  ListFilled = true;
}

std::unique_ptr<TViewBMPDialog> TZOLBMPLibDialog::CreateViewer(const QListWidgetItem& Item) {
  const TBitmapLibrary* Chosen = ChosenLibrary();
  auto Viewer = std::make_unique<TViewBMPDialog>();  // owned here, so no Qt parent
  // The picture is loaded again at full size rather than taken from the thumbnail; nothing is
  // shown when the library no longer has that number.
  if (!Chosen || !Chosen->LoadBitmap(Item.data(Qt::UserRole).toInt(), Viewer->Bitmap())) return nullptr;
  Viewer->setWindowTitle(QStringLiteral("Bitmap ") + Item.text());
  // Transparency follows the check box as it is now, unlike Work.
  Viewer->Bitmap().Transparent = Transparent->isChecked();
  Viewer->FitPaintBox();
  return Viewer;
}

void TZOLBMPLibDialog::ShowBitmap(QListWidgetItem* Item) {
  if (!Item) return;
  if (const auto Viewer = CreateViewer(*Item)) Viewer->exec();
}

void TZOLBMPLibDialog::showEvent(QShowEvent* Event) {
  // Only the first showing fills the list and moves the dialog up to the top of the screen,
  // keeping its horizontal place.
  if (!ShownBefore) {
    ShownBefore = true;
    if (!ListFilled) Fill();
    if (const QScreen* Screen = screen()) move(x(), Screen->availableGeometry().top());
  }
  QDialog::showEvent(Event);
}

}  // namespace zol

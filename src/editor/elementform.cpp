#include "editor/elementform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDrag>
#include <QGridLayout>
#include <QHash>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/elementpage.h"
#include "editor/paletteicons.h"
#include "elements/registry.h"
#include "runtime/form1.h"

namespace zol {
namespace {

constexpr int ButtonWidth = 31;
constexpr int ButtonHeight = 30;

// Buttons placed left to right, wrapping into rows as the page's width allows.
class TWrapLayout : public QLayout {
 public:
  explicit TWrapLayout(QWidget* Parent) : QLayout(Parent) { setContentsMargins(2, 2, 2, 2); }
  ~TWrapLayout() override {
    while (QLayoutItem* Item = takeAt(0)) delete Item;
  }
  void addItem(QLayoutItem* Item) override { Items.push_back(Item); }
  int count() const override { return static_cast<int>(Items.size()); }
  QLayoutItem* itemAt(int Index) const override {
    return Index >= 0 && Index < count() ? Items[static_cast<std::size_t>(Index)] : nullptr;
  }
  QLayoutItem* takeAt(int Index) override {
    if (Index < 0 || Index >= count()) return nullptr;
    QLayoutItem* Item = Items[static_cast<std::size_t>(Index)];
    Items.erase(Items.begin() + Index);
    return Item;
  }
  QSize sizeHint() const override { return QSize(6 * ButtonWidth + 4, 2 * ButtonHeight + 4); }
  QSize minimumSize() const override { return QSize(ButtonWidth + 4, ButtonHeight + 4); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int Width) const override { return Arrange(QRect(0, 0, Width, 0), false); }
  void setGeometry(const QRect& Rect) override {
    QLayout::setGeometry(Rect);
    Arrange(Rect, true);
  }

 private:
  int Arrange(const QRect& Rect, bool Place) const {
    const QRect Inner = Rect.marginsRemoved(contentsMargins());
    int X = Inner.x();
    int Y = Inner.y();
    for (QLayoutItem* Item : Items) {
      if (X + ButtonWidth > Inner.right() + 1 && X > Inner.x()) {
        X = Inner.x();
        Y += ButtonHeight;
      }
      if (Place) Item->setGeometry(QRect(X, Y, ButtonWidth, ButtonHeight));
      X += ButtonWidth;
    }
    return Y + ButtonHeight - Rect.y() + contentsMargins().bottom();
  }
  std::vector<QLayoutItem*> Items;
};

// Pictures once per program run: they depend only on the element types and the standard library.
// Kept as images, which outlive the application object safely.
QIcon PaletteIconCached(int Number, TForm1& Block) {
  static QHash<int, QImage> Pictures;
  auto It = Pictures.find(Number);
  if (It == Pictures.end()) It = Pictures.insert(Number, RenderPaletteIcon(Number, Block));
  return QIcon(QPixmap::fromImage(*It));
}

const TElementTypeEntry* EntryOf(int Number) {
  for (const auto Types : {ElementTypes(), AnimationTypes()}) {
    for (const TElementTypeEntry& Entry : Types) {
      if (Entry.PaletteNumber == Number) return &Entry;
    }
  }
  return nullptr;
}

}  // namespace

// ---- TPaletteButton ----

TPaletteButton::TPaletteButton(int Number, QWidget* Parent) : QToolButton(Parent), PaletteNumber(Number) {
  setObjectName(QStringLiteral("PaletteButton%1").arg(Number));
  setAutoRaise(true);
  setFixedSize(ButtonWidth, ButtonHeight);
  setIconSize(QSize(24, 24));
  setFocusPolicy(Qt::NoFocus);
}

void TPaletteButton::mousePressEvent(QMouseEvent* Event) {
  Dragging = false;
  QToolButton::mousePressEvent(Event);
}

void TPaletteButton::mouseMoveEvent(QMouseEvent* Event) {
  // The drag starts once the pointer leaves the button with the left button held.
  if (!Dragging && (Event->buttons() & Qt::LeftButton) && !rect().contains(Event->position().toPoint())) {
    Dragging = true;
    setDown(false);
    auto* Drag = new QDrag(this);  // owned by Qt until the drag ends
    auto* Data = new QMimeData;    // owned by the drag
    Data->setData(QLatin1String(PaletteMimeType), QByteArray::number(PaletteNumber));
    Drag->setMimeData(Data);
    Drag->setPixmap(icon().pixmap(24, 24));
    Drag->exec(Qt::CopyAction);
    if (DragEnded) DragEnded();
    return;
  }
  QToolButton::mouseMoveEvent(Event);
}

// ---- TElementForm ----

const char* const TElementForm::PageNames[6] = {"Graph", "Display", "Controls", "Process", "Misc", "Animation"};

const std::vector<std::vector<int>>& TElementForm::PageNumbers() {
  static const std::vector<std::vector<int>> Pages = {
      {0, 51, 52, 7, 1, 2, 3, 4, 5, 6, 25, 77, 10, 8, 9},
      {34, 69, 28, 29, 35, 38, 12, 11, 64, 33, 72, 39, 20, 21, 19, 22, 23, 26, 27, 36, 49, 48, 65, 66},
      {13, 14, 31, 73, 15, 30, 16, 17, 18, 32, 54, 53, 55, 50, 63, 67, 68},
      {59, 40, 41, 42, 43, 58, 46, 44, 45, 47, 60, 61, 62, 71, 74, 75, 76, 78, 79, 80, 81},
      {24, 57, 56, 37, 70},
      {100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 109},
  };
  return Pages;
}

// The block's window stays on top of the desktop's windows; the palette, used beside it, stays on
// top too, or a window manager would keep it behind the window whatever brings it to the front.
TElementForm::TElementForm(TForm1& Block, QWidget* Parent)
    : QWidget(Parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TElementForm"));
  setWindowTitle(QStringLiteral("Grafik- und Bedienelemente"));
  auto* Layout = new QVBoxLayout(this);  // owned by the palette
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Tabs = new QTabWidget(this);
  Tabs->setObjectName(QStringLiteral("PalettePages"));
  Tabs->setDocumentMode(true);
  for (std::size_t P = 0; P < PageNumbers().size(); ++P) {
    auto* Page = new QWidget;  // owned by the tab widget
    auto* Wrap = new TWrapLayout(Page);
    for (const int Number : PageNumbers()[P]) {
      const TElementTypeEntry* Entry = EntryOf(Number);
      auto* B = new TPaletteButton(Number, Page);  // owned by the page
      B->setToolTip(Entry ? QString::fromUtf8(Entry->Hint) : QString());
      B->setIcon(PaletteIconCached(Number, Block));
      connect(B, &QToolButton::clicked, this, [this, Number] {
        if (ElementClicked) ElementClicked(Number);
      });
      B->DragEnded = [this] {
        if (DragEnded) DragEnded();
      };
      Wrap->addWidget(B);
      Buttons.push_back(B);
    }
    Tabs->addTab(Page, QLatin1String(PageNames[P]));
  }
  // Qt's tab bar has no rows: the page tabs are buttons in two rows, as a multi-line page
  // control shows them, so that the palette keeps its narrow width.
  Tabs->tabBar()->hide();
  auto* TabRows = new QGridLayout;
  TabRows->setContentsMargins(1, 1, 1, 0);
  TabRows->setSpacing(0);
  auto* TabGroup = new QButtonGroup(this);  // owned by the palette
  for (int P = 0; P < Tabs->count(); ++P) {
    auto* Tab = new QToolButton(this);  // owned by the palette
    Tab->setObjectName(QStringLiteral("PaletteTab") + Tabs->tabText(P));
    Tab->setText(Tabs->tabText(P));
    Tab->setCheckable(true);
    Tab->setAutoRaise(true);
    Tab->setFocusPolicy(Qt::NoFocus);
    Tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Tab->setChecked(P == 0);
    TabGroup->addButton(Tab, P);
    TabRows->addWidget(Tab, P / 3, P % 3);
  }
  connect(TabGroup, &QButtonGroup::idClicked, Tabs, &QTabWidget::setCurrentIndex);
  connect(Tabs, &QTabWidget::currentChanged, TabGroup, [TabGroup](int P) {
    if (QAbstractButton* Tab = TabGroup->button(P)) Tab->setChecked(true);
  });
  Layout->addLayout(TabRows);
  Layout->addWidget(Tabs, 1);
  DialogButton = new QPushButton(QStringLiteral("Konfigurierungsdialog anzeigen"), this);
  DialogButton->setObjectName(QStringLiteral("ShowDialogButton"));
  DialogButton->setFixedHeight(21);
  DialogButton->setAutoDefault(false);
  connect(DialogButton, &QPushButton::clicked, this, [this] {
    if (ShowDialog) ShowDialog();
  });
  Layout->addWidget(DialogButton);
  resize(194, 186);
}

int TElementForm::ActivePage() const { return Tabs->currentIndex(); }

void TElementForm::SetActivePage(int Page) {
  if (Page >= 0 && Page < Tabs->count()) Tabs->setCurrentIndex(Page);
}

TPaletteButton* TElementForm::Button(int Number) const {
  for (TPaletteButton* B : Buttons) {
    if (B->Number() == Number) return B;
  }
  return nullptr;
}

}  // namespace zol

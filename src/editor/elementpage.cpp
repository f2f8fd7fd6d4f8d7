/*
 * A page of the configuration dialog that lists the block's elements in one grid (type and comment
 * per row) and shows the current element's properties in a second grid beside it. Below sit
 * commands to delete, move, copy, paste and search elements, a "Wert:" spin field, "..." chooser
 * buttons on value cells, and drag and drop from the palette and within the list. Elements read
 * and write their values through TTableGridAccess, which adds a header row 0 so that element row R
 * is table row R-1. Every programmatic cell change raises Updating, so that the grids' change
 * signals neither reselect nor preview. Before the current row changes or a list command runs,
 * TakeBackCurrent reads the grids back into the element, and a rejected value stops the command.
 * After a change the page refills the grid and asks the dialog to preview.
 */
#include "editor/elementpage.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/encoding/cp1252.h"
#include "core/expr/expression.h"
#include "editor/configfile.h"
#include "editor/form2.h"
#include "elements/registry.h"
#include "persist/zolfile.h"
#include "platform/bitmap.h"
#include "platform/colors.h"
#include "platform/dialogs.h"
#include "platform/launchers.h"
#include "platform/paths.h"
#include "platform/vkeys.h"
#include "runtime/form1.h"
#include "runtime/selection.h"
#include "support/auxdialogs.h"
#include "zol/version.h"

namespace zol {
namespace {

// The element grid is made with one table row fewer than this, since the header row is not a table
// row, so it starts with 49 rows.
constexpr int InitialElementRows = 50;  // the header row included
// GrowElementGrid adds rows in steps of this size: with 49 rows and 52 elements, 53 rows are
// needed, so the grid grows to 54.
constexpr int RowStep = 5;
// Each tick of the drag auto-scroll moves the scroll bar by ScrollStep; with ScrollPerItem that is
// one row.
constexpr int ScrollInterval = 100;  // ms
// How long an overflow hint stays visible before HintTimer hides it.
constexpr int HintDuration = 2500;   // ms
const QColor Navy(0, 0, 128);
const QColor LightBlue(125, 168, 205);
// These values go through ColorRefToQColor, so they are in the Windows COLORREF byte order with
// blue in the high byte.
const QColor DarkBlue = ColorRefToQColor(0x800000);
const QColor ExpressionGreen = ColorRefToQColor(0x008000);
const QColor InvalidBlue = ColorRefToQColor(0xFF0000);

// Which rows of which keywords offer which "..." button.
struct TChooserRows {
  // The entry with no keyword applies to every element, so rows 1 and 2 offer the colour chooser
  // for all types.
  const char* Keyword;  // nullptr: every element
  TValueChooser Chooser;
  int First;
  int Last;
};

// ValueChooserFor returns the first entry that matches. A keyword may have several entries for
// separate ranges, as HYDCYL has for rows 12 and 14. First and Last are property rows, where row 0
// is the comment.
constexpr TChooserRows ChooserTable[] = {
    {nullptr, TValueChooser::Color, 1, 2},       {"MESSAGE", TValueChooser::Color, 17, 19},
    {"HPIPE", TValueChooser::Color, 17, 17},     {"VPIPE", TValueChooser::Color, 17, 17},
    {"VALVE", TValueChooser::Color, 13, 14},     {"VALVE3", TValueChooser::Color, 13, 14},
    {"MOTOR", TValueChooser::Color, 11, 12},     {"PUMP", TValueChooser::Color, 12, 13},
    {"TANK", TValueChooser::Color, 15, 15},      {"HYDCYL", TValueChooser::Color, 12, 12},
    {"HYDCYL", TValueChooser::Color, 14, 14},    {"MSGLIST", TValueChooser::Color, 19, 19},
    {"HBARGRAPH", TValueChooser::Color, 14, 15}, {"VBARGRAPH", TValueChooser::Color, 14, 15},
    {"BITMAP", TValueChooser::File, 12, 12},     {"WMF", TValueChooser::File, 12, 12},
    {"SWITCH", TValueChooser::File, 14, 14},     {"BUTTON", TValueChooser::File, 14, 14},
    {"DLGBUTTON", TValueChooser::File, 13, 13},  {"DLGBUTTON", TValueChooser::File, 15, 15},
    {"DYNBMP", TValueChooser::File, 12, 13},     {"BMPBUTTON", TValueChooser::File, 13, 22},
    {"STATEBMP", TValueChooser::File, 12, 13},   {"BMPSEQGENERATOR", TValueChooser::File, 10, 10},
    {"BMPSEQ", TValueChooser::File, 12, 21},     {"AVI", TValueChooser::Media, 11, 11},
    {"SOUND", TValueChooser::Media, 9, 9},       {"LABEL", TValueChooser::Font, 10, 10},
    {"NUMBER", TValueChooser::Font, 10, 10},     {"INFOTEXT", TValueChooser::Font, 10, 10},
    {"TIME", TValueChooser::Font, 10, 10},       {"DATE", TValueChooser::Font, 10, 10},
    {"EDIT", TValueChooser::Font, 11, 11},       {"MESSAGE", TValueChooser::Font, 11, 11},
    {"CHECKBOX", TValueChooser::Font, 13, 13},   {"LISTBOX", TValueChooser::Font, 13, 13},
    {"COMBOBOX", TValueChooser::Font, 13, 13},   {"MSGLIST", TValueChooser::Font, 13, 13},
    {"RADIOGROUP", TValueChooser::Font, 15, 15}, {"SPINEDIT", TValueChooser::Font, 16, 16},
    {"TABLE", TValueChooser::Font, 17, 17},
};

// A grid in memory, for the property values ShowInGrids writes while only the element grid is
// being filled.
class TScratchGrid : public TGridAccess {
 public:
  // Reads always give an empty text: the grid only takes what ShowInGrids writes and is never read
  // back.
  QString Cell(int, int) const override { return QString(); }
  void SetCell(int, int, const QString&) override {}
  int RowCount() const override { return Rows; }
  // The count is kept so that an element that sizes its property grid sees the size it set.
  void SetRowCount(int Count) override { Rows = Count; }

 private:
  // One row, the header row alone.
  int Rows = 1;
};

// The "Wert:" field: a step of its arrows (or the arrow keys) is handed on.
class TValueSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  // Called after each arrow step or arrow key with the new value. Only stepBy is overridden, so
  // setValue and typed input never call it.
  std::function<void(int)> Stepped;
  // The base step runs first so that value() already holds the stepped and range-clamped number.
  void stepBy(int Steps) override {
    QSpinBox::stepBy(Steps);
    if (Stepped) Stepped(value());
  }
};

// The grids' table widget: an open cell editor can be committed before its cell is read.
class TStringGridWidget : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  // True while a cell editor is open.
  bool Editing() const { return state() == EditingState; }
  // Writes the editor's text into its item but leaves the editor open.
  void CommitEditor() {
    if (QWidget* Editor = OpenEditor()) commitData(Editor);
  }
  // Commits the open cell editor and closes it, so that a value written into its cell afterwards
  // is not overwritten when the editor closes later.
  void FinishEditing() {
    // The editor is closed after its text is committed, so nothing of it is lost.
    QWidget* Editor = OpenEditor();
    if (!Editor) return;
    commitData(Editor);
    closeEditor(Editor, QAbstractItemDelegate::NoHint);
  }

 private:
  // The cell editor, found whether or not it has the focus (the dialog may be inactive); closed
  // editors may still wait for their deletion, hidden.
  QWidget* OpenEditor() const {
    if (state() != EditingState) return nullptr;
    // Looks for a visible line edit among the viewport's direct children; hidden ones are editors
    // that have been closed.
    for (QLineEdit* Editor : viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
      if (!Editor->isHidden()) return Editor;
    }
    return nullptr;
  }
};

// Rows counts table rows without the header. Rows are a fixed 18 px high, the second column
// stretches, and typing any key starts editing the current cell.
QTableWidget* MakeGrid(QWidget* Parent, const char* Name, int Rows, const QString& Head0, const QString& Head1) {
  auto* Grid = new TStringGridWidget(Rows, 2, Parent);  // owned by Parent
  Grid->setObjectName(QLatin1String(Name));
  Grid->setHorizontalHeaderLabels({Head0, Head1});
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setDefaultSectionSize(18);
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->horizontalHeader()->setSectionsClickable(false);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setWordWrap(false);
  Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // With mouse tracking on, MouseMove reaches the page's event filter without a pressed button,
  // which the overflow hints need.
  Grid->viewport()->setMouseTracking(true);
  return Grid;
}

// autoDefault is off, so that pressing Return, as in the search field, does not also press a
// focused command button as the dialog's default.
QPushButton* Button(QWidget* Parent, const QString& Text, const char* Name) {
  auto* B = new QPushButton(Text, Parent);  // owned by Parent
  B->setObjectName(QLatin1String(Name));
  B->setAutoDefault(false);
  return B;
}

// The name a chosen file is stored under: relative to the current folder when it lies inside it
// (names are opened from there, and the panel's folder can then be moved as a whole, as the
// shipped panels are), else the full path.
QString StoredFileName(const QString& FileName) {
  // Example: in the current folder /data/panel, the file /data/panel/img/a.bmp is stored as
  // img/a.bmp. The file /data/other/b.bmp gives ../other/b.bmp, which starts with "..", so its
  // full path is kept.
  const QString Relative = QDir::current().relativeFilePath(FileName);
  // On another drive relativeFilePath returns an absolute path, which also counts as outside.
  const bool Inside = !QDir::isAbsolutePath(Relative) && !Relative.startsWith(QLatin1String(".."));
  return QDir::toNativeSeparators(Inside ? Relative : FileName);
}

// The cast assumes the table was made by MakeGrid; both of the page's grids are.
void CommitEditor(QTableWidget* Table) { static_cast<TStringGridWidget*>(Table)->CommitEditor(); }
void FinishEditing(QTableWidget* Table) { static_cast<TStringGridWidget*>(Table)->FinishEditing(); }

}  // namespace

// The dynamic_cast lets any other table count as not editing instead of being misread.
bool IsEditingCell(const QTableWidget* Grid) {
  const auto* StringGrid = dynamic_cast<const TStringGridWidget*>(Grid);
  return StringGrid && StringGrid->Editing();
}

// ---- Chooser rows ----

TValueChooser ValueChooserFor(const QString& Keyword, int PropertyRow) {
  // Entries are tried in table order, so the first that matches both the keyword and the row
  // decides.
  for (const TChooserRows& Entry : ChooserTable) {
    // Entries for other keywords are skipped; an entry without a keyword matches every element.
    if (Entry.Keyword && Keyword != QLatin1String(Entry.Keyword)) continue;
    if (PropertyRow >= Entry.First && PropertyRow <= Entry.Last) return Entry.Chooser;
  }
  return TValueChooser::None;
}

// Rows whose value is set only through their "..." button. ShowProperties leaves their value cell
// read-only, so LABEL row 10, a font, cannot be typed into.
bool IsChooserOnlyRow(const QString& Keyword, int PropertyRow) {
  static const std::pair<const char*, int> Rows[] = {{"LABEL", 10},   {"NUMBER", 10}, {"MESSAGE", 11},
                                                     {"MSGLIST", 13}, {"TABLE", 17},  {"SOUND", 9}};
  for (const auto& [Name, R] : Rows) {
    if (Keyword == QLatin1String(Name) && PropertyRow == R) return true;
  }
  return false;
}

// ---- TTableGridAccess ----

QString TTableGridAccess::Cell(int Col, int Row) const {
  // Row 0 is the header; Cell(1, 3) reads table row 2, column 1.
  if (Row == 0) {
    const QTableWidgetItem* Head = Table->horizontalHeaderItem(Col);
    return Head ? Head->text() : QString();
  }
  const QTableWidgetItem* Item = Table->item(Row - 1, Col);
  return Item ? Item->text() : QString();
}

void TTableGridAccess::SetCell(int Col, int Row, const QString& Text) {
  // Columns outside the table and negative rows are ignored.
  if (Col < 0 || Col >= Table->columnCount() || Row < 0) return;
  if (Row == 0) {
    Table->setHorizontalHeaderItem(Col, new QTableWidgetItem(Text));  // owned by the table
    return;
  }
  // Writing below the last row grows the table: SetCell(1, 5) on a 3-row table makes 5 rows, so
  // table row 4 exists.
  if (Row > Table->rowCount()) Table->setRowCount(Row);
  if (QTableWidgetItem* Item = Table->item(Row - 1, Col)) {
    Item->setText(Text);
  } else {
    auto* New = new QTableWidgetItem(Text);  // owned by the table
    // New items are not editable; ShowProperties and FillElementRows set their editability
    // afterwards.
    New->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Table->setItem(Row - 1, Col, New);
  }
}

// The header row counts as grid row 0, hence the +1.
int TTableGridAccess::RowCount() const { return Table->rowCount() + 1; }

// A count of 0 or 1 leaves no table rows, never a negative count.
void TTableGridAccess::SetRowCount(int Rows) { Table->setRowCount(std::max(Rows - 1, 0)); }

// ---- The page ----

TElementListPage::TElementListPage(TForm1& Owner, TForm2& Form, QWidget* Parent)
    : QWidget(Parent),
      Block(Owner),
      Dialog(Form),
      Elements(MakeGrid(this, "ElementGrid", InitialElementRows - 1, QStringLiteral("Elementtyp"),
                        QStringLiteral("Comment"))),
      Properties(MakeGrid(this, "PropertyGrid", 6, QStringLiteral("Eigenschaft"), QStringLiteral("Wert"))),
      ElementAccess(Elements),
      PropertyAccess(Properties),
      Scroll(new QTimer(this)),
      Hint(new QLabel(this, Qt::ToolTip)),
      HintTimer(new QTimer(this)) {
  Elements->setColumnWidth(0, 70);
  Elements->setColumnWidth(1, 216);
  Properties->setColumnWidth(0, 105);
  Properties->setColumnWidth(1, 230);
  // The delegates paint every cell of the grids; see TElementGridDelegate::paint.
  Elements->setItemDelegate(new TElementGridDelegate(*this, false));  // owned by the grid
  Properties->setItemDelegate(new TElementGridDelegate(*this, true));
  // Drops arrive at the viewport; the event filter passes them on to ElementGridEvent.
  Elements->setAcceptDrops(true);
  Elements->viewport()->setAcceptDrops(true);
  // A value cell opens its editor as soon as it becomes the current cell.
  Properties->setEditTriggers(Properties->editTriggers() | QAbstractItemView::CurrentChanged);
  // The viewports deliver the mouse, drag and hint events; the tables themselves deliver the F1
  // key.
  for (QTableWidget* Grid : {Elements, Properties}) {
    Grid->viewport()->installEventFilter(this);
    Grid->installEventFilter(this);
  }

  // The "..." buttons ride on the property grid's value cells.
  const std::pair<TValueChooser, const char*> ChooserNames[] = {{TValueChooser::Color, "ColorChooserButton"},
                                                                {TValueChooser::File, "FileChooserButton"},
                                                                {TValueChooser::Media, "MediaChooserButton"},
                                                                {TValueChooser::Font, "FontChooserButton"}};
  for (const auto& [Chooser, Name] : ChooserNames) {
    // As children of the viewport the buttons share the cells' coordinates; UpdateValueButtons
    // places and shows them.
    auto* B = new QToolButton(Properties->viewport());  // owned by the grid
    B->setObjectName(QLatin1String(Name));
    B->setText(QStringLiteral("..."));
    B->setFocusPolicy(Qt::NoFocus);
    B->hide();
    connect(B, &QToolButton::clicked, this, [this, C = Chooser] { ChooseValue(C); });
    Choosers[static_cast<std::size_t>(Chooser)] = B;
  }

  auto* ValueSpin = new TValueSpinBox(this);  // owned by the page
  ValueSpin->setObjectName(QStringLiteral("ValueField"));
  // Same range as the integer check in UpdateValueButtons.
  ValueSpin->setRange(-32000, 32000);
  // A step is written only into an editable value cell of the current property row. The open
  // editor is closed first, or it would write its old text over the number when it closes.
  // Updating keeps itemChanged from previewing, so the preview runs once.
  ValueSpin->Stepped = [this](int V) {
    if (Updating) return;
    const int PropRow = Properties->currentRow() + 1;
    if (PropRow < 1 || !Properties->item(PropRow - 1, 1) ||
        !(Properties->item(PropRow - 1, 1)->flags() & Qt::ItemIsEditable))
      return;
    ++Updating;
    FinishEditing(Properties);
    PropertyAccess.SetCell(1, PropRow, QString::number(V));
    --Updating;
    Preview();
  };
  Value = ValueSpin;

  DeleteButton = Button(this, QStringLiteral("Eintrag löschen"), "DeleteButton");
  DeleteAllButton = Button(this, QStringLiteral("Komplett löschen"), "DeleteAllButton");
  UpButton = Button(this, QStringLiteral("Auf"), "UpButton");
  DownButton = Button(this, QStringLiteral("Ab"), "DownButton");
  CopyButton = Button(this, QStringLiteral("Eintrag kopieren"), "CopyButton");
  PasteButton = Button(this, QStringLiteral("Eintrag einfügen"), "PasteButton");
  SearchEdit = new QLineEdit(this);
  SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
  SearchButton = Button(this, QStringLiteral("Start"), "SearchButton");
  connect(DeleteButton, &QPushButton::clicked, this, &TElementListPage::DeleteSelected);
  connect(DeleteAllButton, &QPushButton::clicked, this, &TElementListPage::DeleteAll);
  connect(UpButton, &QPushButton::clicked, this, &TElementListPage::MoveSelectedUp);
  connect(DownButton, &QPushButton::clicked, this, &TElementListPage::MoveSelectedDown);
  connect(CopyButton, &QPushButton::clicked, this, &TElementListPage::CopySelected);
  connect(PasteButton, &QPushButton::clicked, this, &TElementListPage::PasteElements);
  connect(SearchButton, &QPushButton::clicked, this, [this] { Search(SearchEdit->text()); });
  connect(SearchEdit, &QLineEdit::returnPressed, this, [this] { Search(SearchEdit->text()); });

  // Layout: the two grids side by side, the commands below.
  auto* Layout = new QVBoxLayout(this);  // owned by the page
  auto* GridsRow = new QHBoxLayout;
  auto* Left = new QVBoxLayout;
  auto* ElementsLabel = new QLabel(QStringLiteral("&Elemente:"), this);
  ElementsLabel->setBuddy(Elements);
  Left->addWidget(ElementsLabel);
  Left->addWidget(Elements, 1);
  auto* Right = new QVBoxLayout;
  auto* PropertiesLabel = new QLabel(QStringLiteral("Element&eigenschaften:"), this);
  PropertiesLabel->setBuddy(Properties);
  Right->addWidget(PropertiesLabel);
  Right->addWidget(Properties, 1);
  auto* ValueRow = new QHBoxLayout;
  auto* ValueLabel = new QLabel(QStringLiteral("&Wert:"), this);
  ValueLabel->setBuddy(Value);
  ValueRow->addWidget(ValueLabel);
  ValueRow->addWidget(Value);
  ValueRow->addStretch();
  Right->addLayout(ValueRow);
  GridsRow->addLayout(Left, 290);
  GridsRow->addLayout(Right, 340);
  Layout->addLayout(GridsRow, 1);
  auto* Commands = new QGridLayout;
  Commands->addWidget(DeleteButton, 0, 0);
  Commands->addWidget(DeleteAllButton, 1, 0);
  Commands->addWidget(UpButton, 0, 1);
  Commands->addWidget(DownButton, 1, 1);
  Commands->addWidget(CopyButton, 0, 2);
  Commands->addWidget(PasteButton, 1, 2);
  auto* SearchBox = new QGroupBox(QStringLiteral("Suche nach Zeichenfolge"), this);
  auto* SearchLayout = new QHBoxLayout(SearchBox);
  SearchLayout->setContentsMargins(4, 2, 4, 2);
  SearchLayout->addWidget(SearchEdit, 1);
  SearchLayout->addWidget(SearchButton);
  Commands->addWidget(SearchBox, 0, 3, 2, 1);
  Commands->setColumnStretch(3, 1);
  Layout->addLayout(Commands);

  Scroll->setInterval(ScrollInterval);
  connect(Scroll, &QTimer::timeout, this, &TElementListPage::ScrollTick);
  Hint->setObjectName(QStringLiteral("GridHint"));
  Hint->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid black; }"));
  Hint->setIndent(2);
  HintTimer->setSingleShot(true);
  HintTimer->setInterval(HintDuration);
  connect(HintTimer, &QTimer::timeout, Hint, &QWidget::hide);

  // The element row is the table row + 1. A change of column alone leaves Row as it is, so only
  // the buttons are refreshed.
  connect(Elements, &QTableWidget::currentCellChanged, this, [this](int TableRow, int, int, int) {
    if (Updating || TableRow < 0) return;
    if (TableRow + 1 != Row) SelectElementRow(TableRow + 1);
    UpdateValueButtons();
  });
  connect(Properties, &QTableWidget::currentCellChanged, this, [this](int TableRow, int, int, int) {
    if (!Updating) SelectPropertyRow(TableRow + 1);
  });
  // Only comment edits preview; column 0 is never editable.
  connect(Elements, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (Updating || Item->column() != 1) return;
    Preview();
  });
  connect(Properties, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) {
    if (Updating) return;
    UpdateValueButtons();
    Preview();
  });
  // Scrolling moves the current value cell, so the "..." button is placed again.
  connect(Properties->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { UpdateValueButtons(); });

  // The dialog is still being made: the grids are filled, nothing is previewed yet.
  FillElementRows();
  // Row still has its initial value, which is whatever the header gives it.
  ShowProperties(Row);
  SetTableRow(Row);
  UpdateValueButtons();
}

TElementListPage::~TElementListPage() = default;

// Element rows start at 1, so row 1 is index 0. The callers treat a nullptr result as the empty
// row, where no element is.
TGraph* TElementListPage::ElementAtRow(int ElementRow) const { return Block.ElementAt(ElementRow - 1); }

TGraph* TElementListPage::CurrentElement() const { return ElementAtRow(Row); }

QString TElementListPage::CurrentKeyword() const {
  const TGraph* Element = CurrentElement();
  return Element ? Element->Keyword() : QString();
}

QToolButton* TElementListPage::ChooserButton(TValueChooser Chooser) const {
  return Choosers[static_cast<std::size_t>(Chooser)];
}

QWidget* TElementListPage::HintWindow() const { return Hint->isVisible() ? Hint : nullptr; }

void TElementListPage::Preview() { Dialog.Preview(); }

// On false the dialog has already reported the error, and the callers abandon their command.
bool TElementListPage::TakeBackCurrent() {
  try {
    // ReadFromGrids may throw ECheckError when a value is rejected.
    ReadBackCurrentElement();
    return true;
  } catch (const ECheckError& Error) {
    Dialog.ReportValidationError(Error);
    return false;
  }
}

void TElementListPage::ReadBackCurrentElement() {
  // A value still being typed counts as entered.
  ++Updating;
  CommitEditor(Properties);
  CommitEditor(Elements);
  --Updating;
  if (TGraph* Element = CurrentElement()) Element->ReadFromGrids(ElementAccess, PropertyAccess, Row);
}

// Updating stops the currentCellChanged handler from selecting the row again. The column is kept,
// and becomes 0 when there was none (-1).
void TElementListPage::SetTableRow(int ElementRow) {
  ++Updating;
  const int Col = std::max(Elements->currentColumn(), 0);
  Elements->setCurrentCell(ElementRow - 1, Col);
  --Updating;
  // The repaint moves the row highlight that the delegate draws.
  Elements->viewport()->update();
}

// Missing items are created so that their flags can be set.
void TElementListPage::SetCellEditable(QTableWidget* Table, int TableRow, int Col, bool Editable) {
  QTableWidgetItem* Item = Table->item(TableRow, Col);
  if (!Item) {
    Item = new QTableWidgetItem;  // owned by the table
    Table->setItem(TableRow, Col, Item);
  }
  Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | (Editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
}

// Old texts are cleared first, so rows the new element does not fill show blank. A value cell is
// editable only when its property has a name in column 0 and is not a chooser-only row.
void TElementListPage::ShowProperties(int ElementRow) {
  ++Updating;
  FinishEditing(Properties);
  for (int R = 0; R < Properties->rowCount(); ++R) {
    for (int C = 0; C < 2; ++C) {
      if (QTableWidgetItem* Item = Properties->item(R, C)) Item->setText(QString());
    }
  }
  TGraph* Element = ElementAtRow(ElementRow);
  if (Element) {
    Element->PrepareGrids(ElementAccess, PropertyAccess, ElementRow, false);
    Element->ShowInGrids(ElementAccess, PropertyAccess, ElementRow);
  }
  const QString Keyword = Element ? Element->Keyword() : QString();
  for (int R = 0; R < Properties->rowCount(); ++R) {
    SetCellEditable(Properties, R, 0, false);
    const bool Own = Element && !PropertyAccess.Cell(0, R + 1).isEmpty();
    SetCellEditable(Properties, R, 1, Own && !IsChooserOnlyRow(Keyword, R + 1));
  }
  --Updating;
  Properties->viewport()->update();
}

void TElementListPage::GrowElementGrid() {
  // One table row per element plus one empty row where elements can be appended.
  const int Needed = Block.ElementCount() + 1;  // table rows: the elements and the empty row
  int Rows = Elements->rowCount();
  while (Rows < Needed) Rows += RowStep;
  if (Rows != Elements->rowCount()) Elements->setRowCount(Rows);
}

// The element grid is refilled row by row. ShowInGrids writes the property values into a scratch
// grid, so the property grid keeps showing the current element. Rows past the list are blanked,
// and only comment cells of real elements are editable.
void TElementListPage::FillElementRows() {
  ++Updating;
  GrowElementGrid();
  TScratchGrid Scratch;
  for (int R = 0; R < Elements->rowCount(); ++R) {
    TGraph* Element = ElementAtRow(R + 1);
    if (Element) {
      Element->ShowInGrids(ElementAccess, Scratch, R + 1);
    } else {
      ElementAccess.SetCell(0, R + 1, QString());
      ElementAccess.SetCell(1, R + 1, QString());
    }
    SetCellEditable(Elements, R, 0, false);
    SetCellEditable(Elements, R, 1, Element != nullptr);
  }
  // Set again because ShowInGrids can write the header through ElementAccess row 0.
  Elements->setHorizontalHeaderLabels({QStringLiteral("Elementtyp"), QStringLiteral("Comment")});
  --Updating;
  Elements->viewport()->update();
}

// ---- Rows ----

bool TElementListPage::SelectElementRow(int NewRow) {
  // Valid rows run from 1 to the empty row after the last element.
  NewRow = std::clamp(NewRow, 1, Block.ElementCount() + 1);
  // When the current element rejects its values, the table cursor goes back to the old row and the
  // selection stays.
  if (NewRow != Row && CurrentElement() && !TakeBackCurrent()) {
    SetTableRow(Row);
    return false;
  }
  ShowProperties(NewRow);
  SetPrimaryRow(Block.Elements, NewRow);
  // Suppressed is set by commands that keep the selection flags themselves, so that the held Shift
  // or Ctrl keys do not change them.
  if (!Suppressed) {
    const Qt::KeyboardModifiers Mods = QGuiApplication::keyboardModifiers();
    ApplyRowSelection(Block.Elements, NewRow, Mods & Qt::ShiftModifier, Mods & Qt::ControlModifier);
  }
  // A preview runs only when the row really changes and the new row is not the row of the pending
  // check failure; otherwise a repaint is enough.
  const bool Moves = NewRow != Row && NewRow != PendingCheckFailure().ElementRow;
  Row = NewRow;
  SetTableRow(Row);
  UpdateValueButtons();
  if (Moves)
    Preview();
  else
    Block.Repaint();
  return true;
}

void TElementListPage::SelectPropertyRow(int) {
  // Whether the value cell can be typed into is kept in its flags (ShowProperties); here only
  // the buttons follow the row.
  UpdateValueButtons();
  Properties->viewport()->update();
}

// Only the current row is shown again, and nothing is read back, so the element's values replace
// the grid's texts.
void TElementListPage::ShowElementRow(int ElementRow) {
  if (ElementRow != Row || !CurrentElement()) return;
  ++Updating;
  // An editor left open would write its old text back over the new values when it closes.
  FinishEditing(Properties);
  CurrentElement()->ShowInGrids(ElementAccess, PropertyAccess, Row);
  --Updating;
  Properties->viewport()->update();
  UpdateValueButtons();
}

// The grid is rebuilt after the list itself changed. After 3 of 5 elements are deleted with Row 5,
// the clamp makes Row 3, the empty row after the remaining two.
void TElementListPage::RefillElementGrid() {
  FillElementRows();
  // The row keeps its number; the element it shows may have changed, so nothing is read back.
  Row = std::clamp(Row, 1, Block.ElementCount() + 1);
  ShowProperties(Row);
  SetPrimaryRow(Block.Elements, Row);
  if (!Suppressed) {
    const Qt::KeyboardModifiers Mods = QGuiApplication::keyboardModifiers();
    ApplyRowSelection(Block.Elements, Row, Mods & Qt::ShiftModifier, Mods & Qt::ControlModifier);
  }
  SetTableRow(Row);
  UpdateValueButtons();
  Block.Repaint();
}

// Returns the list indices (from 0) of the first and last selected element, or -1 for both when
// none is selected.
int TElementListPage::SelectedBounds(int& Last) const {
  int First = -1;
  Last = -1;
  for (int I = 0; I < Block.ElementCount(); ++I) {
    if (!Block.Elements[static_cast<std::size_t>(I)]->Selected) continue;
    if (First < 0) First = I;
    Last = I;
  }
  return First;
}

void TElementListPage::UpdateValueButtons() {
  const TGraph* Element = CurrentElement();
  const int PropRow = Properties->currentRow() + 1;
  // A chooser is wanted only on a named property row of an existing element.
  const TValueChooser Wanted = Element && PropRow >= 1 && !PropertyAccess.Cell(0, PropRow).isEmpty()
                                   ? ValueChooserFor(Element->Keyword(), PropRow)
                                   : TValueChooser::None;
  for (std::size_t C = 1; C < Choosers.size(); ++C) {
    QToolButton* B = Choosers[C];
    if (static_cast<TValueChooser>(C) != Wanted) {
      B->hide();
      continue;
    }
    // Example: an 18 px row gives Size 16, and the button is 18 wide and 16 high at the right edge
    // of the value cell.
    const QRect Cell = Properties->visualRect(Properties->model()->index(PropRow - 1, 1));
    const int Size = std::max(Cell.height() - 2, 8);
    B->setGeometry(Cell.right() - Size - 1, Cell.top() + 1, Size + 2, Size);
    B->raise();
    B->show();
  }

  const int Count = Block.ElementCount();
  int Last = -1;
  const int First = SelectedBounds(Last);
  DeleteButton->setEnabled(Element != nullptr);
  CopyButton->setEnabled(Element != nullptr);
  // Up needs a selected element after index 0; Down needs one before the last index.
  UpButton->setEnabled(First > 0);
  DownButton->setEnabled(Last >= 0 && Last < Count - 1);

  int N = 0;
  ++Updating;
  // The spin field is enabled only while the value cell holds an integer in its range of
  // -32000..32000.
  const bool Integer =
      Element && PropRow >= 1 && TryToInt(PropertyAccess.Cell(1, PropRow), N) && N >= -32000 && N <= 32000;
  Value->setEnabled(Integer);
  if (Integer) Value->setValue(N);
  --Updating;
}

// ---- Validation ----

void TElementListPage::ShowFailure(int ElementRow, int PropertyRow) {
  // The failing element is the one whose values the grid holds: nothing is read back or shown
  // anew, so the rejected text stays in its cell to be mended.
  if (ElementRow >= 1 && ElementRow != Row && ElementAtRow(ElementRow)) {
    // Row is switched without reading back, so the rejected text stays where it is.
    Row = ElementRow;
    ShowProperties(Row);
  }
  SetTableRow(Row);
  FailedPropertyRow = PropertyRow;
  if (PropertyRow >= 1 && PropertyRow <= Properties->rowCount()) {
    ++Updating;
    // Updating keeps SelectPropertyRow from running for this move.
    Properties->setCurrentCell(PropertyRow - 1, 1);
    --Updating;
    Properties->setFocus(Qt::OtherFocusReason);
    QTableWidgetItem* Item = Properties->item(PropertyRow - 1, 1);
    // The editor opens on the failing cell unless one is open already.
    if (Item && (Item->flags() & Qt::ItemIsEditable) && !IsEditingCell(Properties)) Properties->editItem(Item);
  } else {
    Properties->setFocus(Qt::OtherFocusReason);
  }
  UpdateValueButtons();
}

// ---- Commands ----

bool TElementListPage::AddElement(int Number, int ElementRow) {
  // The current element is read back before the rows shift, or its edits would be lost.
  if (!TakeBackCurrent()) return false;
  ElementRow = std::clamp(ElementRow, 1, Block.ElementCount() + 1);
  // A palette number that creates nothing makes the command fail without any change.
  TGraph* Element = CreateElementByPaletteNumber(Block.Elements, &Block, &Block.Variables, Number, ElementRow);
  if (!Element) return false;
  GrowElementGrid();
  ++Updating;
  TScratchGrid Scratch;
  Element->PrepareGrids(ElementAccess, Scratch, ElementRow, true);
  --Updating;
  // The rows from the new one on show other elements now; the old current row's element was
  // read back above, so the move to the new row reads nothing.
  FillElementRows();
  // Row 0 differs from every valid row, so SelectElementRow treats the new row as a move and
  // previews.
  Row = 0;
  SelectElementRow(ElementRow);
  return true;
}

void TElementListPage::AddFromPalette(int Number) {
  Dialog.ShowElementPage();
  // Appended after the last element.
  if (!AddElement(Number, Block.ElementCount() + 1)) return;
  Elements->setFocus(Qt::OtherFocusReason);
  ++Updating;
  // The comment column becomes current, so typing goes into the new element's comment.
  Elements->setCurrentCell(Row - 1, 1);
  --Updating;
  // Clears the press row, so the next mouse move does not start a drag of a stale row.
  DragRow = 0;
  UpdateValueButtons();
}

bool TElementListPage::MoveElementRow(int FromRow, int ToRow) {
  if (!TakeBackCurrent()) return false;
  const int Count = Block.ElementCount();
  // ToRow may be the empty row after the last element, which appends.
  if (FromRow < 1 || FromRow > Count || ToRow < 1 || ToRow > Count + 1) return false;
  // Dropping an element on its own row or on the row below it would leave it in place.
  if (ToRow == FromRow || ToRow == FromRow + 1) return false;
  TElementList& List = Block.Elements;
  // The old place is left empty, the element inserted into the list as it was, then the empty
  // place removed: it lands directly before the element that ToRow showed.
  std::unique_ptr<TGraph> Moving = std::move(List[static_cast<std::size_t>(FromRow - 1)]);
  // Example with five elements, moving row 2 to row 5: index 1 becomes empty, the element goes in
  // at index 4, and the empty place is erased, leaving it at index 3, which is row 4 = ToRow - 1.
  List.insert(List.begin() + (ToRow - 1), std::move(Moving));
  List.erase(std::find(List.begin(), List.end(), nullptr));
  // Moving up, as from row 4 to row 2, puts the element at row ToRow itself.
  const int NewRow = ToRow < FromRow ? ToRow : ToRow - 1;
  RefillElementGrid();
  SelectElementRow(NewRow);
  Preview();
  return true;
}

// ElementRow may be any element row or the empty row after them; anything else is refused.
bool TElementListPage::DropOnElementGrid(const QMimeData& Data, int ElementRow) {
  StopScrolling();
  if (ElementRow < 1 || ElementRow > Block.ElementCount() + 1) return false;
  bool Ok = false;
  if (Data.hasFormat(QLatin1String(PaletteMimeType))) {
    // The palette puts the button's palette number there as decimal text.
    const int Number = QString::fromLatin1(Data.data(QLatin1String(PaletteMimeType))).toInt(&Ok);
    if (!Ok || !AddElement(Number, ElementRow)) return false;
    RefillElementGrid();
    return true;
  }
  if (Data.hasFormat(QLatin1String(ElementRowMimeType))) {
    // An element row drag carries its 1-based row, also as decimal text.
    const int From = QString::fromLatin1(Data.data(QLatin1String(ElementRowMimeType))).toInt(&Ok);
    return Ok && MoveElementRow(From, ElementRow);
  }
  return false;
}

void TElementListPage::DeleteSelected() {
  if (!TakeBackCurrent()) return;
  TElementList& List = Block.Elements;
  // Deleted from the back, so an erase never shifts an index still to be visited.
  for (int I = static_cast<int>(List.size()) - 1; I >= 0; --I) {
    if (List[static_cast<std::size_t>(I)]->Selected) List.erase(List.begin() + I);
  }
  RefillElementGrid();
  Preview();
}

void TElementListPage::DeleteAll() {
  // Nothing is read back here: every element goes, including the current one.
  if (MessageBox(QStringLiteral("Sind Sie sicher?"), QStringLiteral("Bestätigen"), MB_YESNO | MB_ICONQUESTION, this) !=
      IDYES)
    return;
  Block.Elements.clear();
  ClearCheckFailure();  // a rejected value of a deleted element waits for nothing
  RefillElementGrid();
  Preview();
}

void TElementListPage::MoveSelectedUp() {
  if (!TakeBackCurrent()) return;
  TElementList& List = Block.Elements;
  int Last = -1;
  const int First = SelectedBounds(Last);
  if (First <= 0) return;  // nothing selected, or the first element cannot move up
  // Ascending swaps move each selected element up by one, so a run of them keeps its order.
  // Selected 2 and 3 with 1 unselected: 2 swaps with 1, then 3 with the unselected element now at
  // 2, giving 2, 3, 1.
  for (int I = First; I <= Last; ++I) {
    if (List[static_cast<std::size_t>(I)]->Selected)
      std::swap(List[static_cast<std::size_t>(I) - 1], List[static_cast<std::size_t>(I)]);
  }
  // The selection flags move with the elements, and the cursor follows to the row above.
  Suppressed = true;
  RefillElementGrid();
  Preview();
  if (Row > 1) SelectElementRow(Row - 1);
  Suppressed = false;
}

void TElementListPage::MoveSelectedDown() {
  if (!TakeBackCurrent()) return;
  TElementList& List = Block.Elements;
  int Last = -1;
  const int First = SelectedBounds(Last);
  if (First < 0 || Last >= static_cast<int>(List.size()) - 1) return;
  // Descending, for the same reason as the ascending order of MoveSelectedUp.
  for (int I = Last; I >= First; --I) {
    if (List[static_cast<std::size_t>(I)]->Selected)
      std::swap(List[static_cast<std::size_t>(I)], List[static_cast<std::size_t>(I) + 1]);
  }
  Suppressed = true;
  RefillElementGrid();
  Preview();
  // Only when Row is an element row, not the empty row.
  if (Row <= Block.ElementCount()) SelectElementRow(Row + 1);
  Suppressed = false;
}

void TElementListPage::CopySelected() {
  if (!TakeBackCurrent()) return;
  // The clipboard file holds the build number on its first line and then one line form per
  // selected element, with CRLF endings, written as CP1252.
  QString Text = QString::number(BuildNumber) + QStringLiteral("\r\n");
  for (const auto& Element : Block.Elements) {
    if (Element->Selected) Text += Element->GetLineForm() + QStringLiteral("\r\n");
  }
  // Nothing is said when the file cannot be written: a later paste finds the old one or none.
  const QString FileName = Dialog.ClipboardFileName();
  if (!FileName.isEmpty()) WriteWholeFile(FileName, ToCp1252(Text));
}

void TElementListPage::PasteElements() {
  const QString FileName = Dialog.ClipboardFileName();
  QFile File(FileName);
  if (FileName.isEmpty() || !File.exists()) {
    MessageBox(QStringLiteral("Keine Daten zum Einfügen vorhanden!"), QStringLiteral("Fehler"), MB_OK | MB_ICONERROR,
               this);
    return;
  }
  if (!TakeBackCurrent()) return;
  // Only the pasted elements end up selected.
  for (const auto& Element : Block.Elements) Element->Selected = false;
  if (File.open(QIODevice::ReadOnly)) {
    QList<QByteArray> Lines = File.readAll().split('\n');
    int Version = 0;
    // A first line that is not an integer means nothing is pasted. The number goes to
    // SetFileVersion before any line is read.
    if (!Lines.isEmpty() && TryToInt(FromCp1252(Lines.front().trimmed()), Version)) {
      SetFileVersion(Version);
      for (qsizetype I = 1; I < Lines.size(); ++I) {
        QByteArray Line = Lines[I];
        // Splitting at '\n' leaves the '\r' of each CRLF ending.
        if (Line.endsWith('\r')) Line.chop(1);
        if (Line.isEmpty()) continue;
        const std::size_t Before = Block.Elements.size();
        try {
          // A keyword no type has creates nothing, and the line is passed over.
          CreateElementFromLine(FromCp1252(Line), Block.Elements, &Block, &Block.Variables);
        } catch (const std::exception&) {
          break;  // a line its element cannot read ends the paste
        }
        // Only a line that added an element marks the last element as selected.
        if (Block.Elements.size() > Before) Block.Elements.back()->Selected = true;
      }
    }
  }
  Suppressed = true;
  RefillElementGrid();
  // Selects the last element, or row 1 when the list is empty.
  SelectElementRow(std::max(Block.ElementCount(), 1));
  Preview();
  Suppressed = false;
}

bool TElementListPage::Search(const QString& Text) {
  if (!TakeBackCurrent()) return false;
  // Case is ignored by comparing upper-cased texts. The search always starts at row 1, so the same
  // first match is found again.
  const QString Wanted = Text.toUpper();
  // An empty search text finds nothing and gets the message.
  if (!Wanted.isEmpty()) {
    for (int R = 1; R <= Elements->rowCount(); ++R) {
      if (ElementAccess.Cell(1, R).toUpper().contains(Wanted)) {
        SelectElementRow(R);
        return true;
      }
    }
  }
  MessageBox(QStringLiteral("Zeichenfolge wurde nicht gefunden!"), QString(), MB_OK, this);
  return false;
}

// ---- The "..." buttons ----

void TElementListPage::ChooseValue(TValueChooser Chooser) {
  // The dialogs open without blocking, and their results are written later through signals into
  // the row PropRow held when the button was clicked.
  const TGraph* Element = CurrentElement();
  const int PropRow = Properties->currentRow() + 1;
  if (!Element || PropRow < 1) return;
  const QString Keyword = Element->Keyword();
  ++Updating;
  // An open editor is closed, so that it does not overwrite the chosen value later.
  FinishEditing(Properties);
  --Updating;
  const QString Cell = PropertyAccess.Cell(1, PropRow);
  switch (Chooser) {
    case TValueChooser::Color: {
      // The cell may hold an expression: it is evaluated with the block's variables and rounded to
      // give the initial colour.
      const TColorRef Initial = static_cast<TColorRef>(RoundToInt(EvaluateProperty(Cell, Block.Variables)));
      auto* Chooser = new QColorDialog(ColorRefToQColor(Initial), this);  // owned by the page until closed
      Chooser->setObjectName(QStringLiteral("ValueColorDialog"));
      Chooser->setAttribute(Qt::WA_DeleteOnClose);
      connect(Chooser, &QColorDialog::colorSelected, this,
              [this, PropRow](const QColor& Color) { ApplyChosenColor(PropRow, Color); });
      Chooser->open();
      return;
    }
    case TValueChooser::File:
    case TValueChooser::Media: {
      QString Filter;
      if (Chooser == TValueChooser::Media) {
        // The filters use the "description|pattern" form that ConvertWindowsFilter turns into Qt
        // name filters.
        Filter = Keyword == QLatin1String("AVI") ? QStringLiteral("Video für Windows (*.avi)|*.avi")
                                                 : QStringLiteral("Windows-Sound (*.wav)|*.wav");
      } else if (Keyword == QLatin1String("DLGBUTTON")) {
        Filter = QStringLiteral("Windows-Bitmaps (*.bmp)|*.bmp|Textdateien (*.txt)|*.txt");
      } else if (Keyword == QLatin1String("WMF")) {
        Filter = QStringLiteral("Windows-Metafiles (*.wmf)|*.wmf");
      } else {
        Filter = QStringLiteral("Windows-Bitmaps (*.bmp)|*.bmp");
      }
      auto* Chooser = new QFileDialog(this, QStringLiteral("Öffnen"));  // owned by the page until closed
      Chooser->setObjectName(QStringLiteral("ValueFileDialog"));
      Chooser->setAttribute(Qt::WA_DeleteOnClose);
      Chooser->setFileMode(QFileDialog::ExistingFile);
      Chooser->setNameFilters(ConvertWindowsFilter(Filter));
      connect(Chooser, &QFileDialog::fileSelected, this,
              [this, PropRow](const QString& File) { ApplyChosenFile(PropRow, File); });
      Chooser->open();
      return;
    }
    case TValueChooser::Font: {
      // The cell text is taken as the font's family.
      auto* Chooser = new QFontDialog(QFont(Cell), this);  // owned by the page until closed
      Chooser->setObjectName(QStringLiteral("ValueFontDialog"));
      Chooser->setAttribute(Qt::WA_DeleteOnClose);
      connect(Chooser, &QFontDialog::fontSelected, this,
              [this, PropRow](const QFont& Font) { ApplyChosenFont(PropRow, Font.family()); });
      Chooser->open();
      return;
    }
    case TValueChooser::None:
      return;
  }
}

void TElementListPage::ApplyChosenColor(int PropertyRow, const QColor& Color) {
  ++Updating;
  // The colour is stored as its COLORREF number.
  PropertyAccess.SetCell(1, PropertyRow, QString::number(QColorToColorRef(Color)));
  --Updating;
  UpdateValueButtons();
  Preview();
}

void TElementListPage::ApplyChosenFont(int PropertyRow, const QString& Family) {
  ++Updating;
  PropertyAccess.SetCell(1, PropertyRow, Family);
  --Updating;
  Preview();
}

void TElementListPage::ApplyChosenFile(int PropertyRow, const QString& FileName) {
  const QString Keyword = CurrentKeyword();
  ++Updating;
  PropertyAccess.SetCell(1, PropertyRow, StoredFileName(FileName));
  // For BITMAP the picture's size goes into the rows three and two above the file row: with the
  // file in row 12, width into row 9 and height into row 10.
  if (Keyword == QLatin1String("BITMAP") && PropertyRow > 3) {
    TBitmap Picture;
    if (Picture.LoadFromFile(FileName)) {
      PropertyAccess.SetCell(1, PropertyRow - 3, QString::number(Picture.Width()));
      PropertyAccess.SetCell(1, PropertyRow - 2, QString::number(Picture.Height()));
    }
  } else if (Keyword == QLatin1String("WMF") && PropertyRow > 5) {
    // The picture fills the window.
    const char* const Cells[] = {"0", "CH", "CW", "CH"};
    // For WMF the four rows from five above the file row are set: with the file in row 12, rows 7
    // to 10 get "0", "CH", "CW", "CH".
    for (int K = 0; K < 4; ++K) PropertyAccess.SetCell(1, PropertyRow - 5 + K, QLatin1String(Cells[K]));
  }
  --Updating;
  UpdateValueButtons();
  Preview();
}

// ---- Drag and drop, hints, keys ----

void TElementListPage::DragOverAt(int Y) {
  const int Height = Elements->viewport()->height();
  // Within 10 px of the top the grid scrolls up, within 10 px of the bottom down; with a 300 px
  // viewport, Y <= 9 scrolls up and Y > 290 down.
  const int Step = Y <= 9 ? -1 : Y > Height - 10 ? 1 : 0;
  if (Step == 0) {
    StopScrolling();
    return;
  }
  ScrollStep = Step;
  if (!Scroll->isActive()) Scroll->start();
}

void TElementListPage::StopScrolling() {
  Scroll->stop();
  ScrollStep = 0;
}

void TElementListPage::ScrollTick() {
  QScrollBar* Bar = Elements->verticalScrollBar();
  Bar->setValue(Bar->value() + ScrollStep);
}

bool TElementListPage::ElementGridEvent(QEvent* Event) {
  switch (Event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* Mouse = static_cast<QMouseEvent*>(Event);
      // The pressed element row (0 for none) and point, for a drag that may follow.
      const int TableRow = Elements->rowAt(Mouse->position().toPoint().y());
      DragRow = TableRow < 0 ? 0 : TableRow + 1;
      DragStart = Mouse->position().toPoint();
      return false;
    }
    case QEvent::MouseMove: {
      const auto* Mouse = static_cast<QMouseEvent*>(Event);
      // A drag starts only with the left button held on an element row and no editor open.
      if (!(Mouse->buttons() & Qt::LeftButton) || !ElementAtRow(DragRow) || IsEditingCell(Elements)) return false;
      if ((Mouse->position().toPoint() - DragStart).manhattanLength() < QApplication::startDragDistance()) return false;
      auto* Drag = new QDrag(Elements);  // owned by Qt until the drag ends
      auto* Data = new QMimeData;        // owned by the drag
      Data->setData(QLatin1String(ElementRowMimeType), QByteArray::number(DragRow));
      Drag->setMimeData(Data);
      // exec runs until the drop, which lands on this viewport and is handled by the Drop case
      // below.
      Drag->exec(Qt::MoveAction);
      StopScrolling();
      // The move is consumed, so that the view does not also extend its selection.
      return true;
    }
    case QEvent::DragEnter: {
      auto* Drag = static_cast<QDragEnterEvent*>(Event);
      const QMimeData* Data = Drag->mimeData();
      if (Data->hasFormat(QLatin1String(PaletteMimeType)) || Data->hasFormat(QLatin1String(ElementRowMimeType)))
        Drag->acceptProposedAction();
      else
        Drag->ignore();
      return true;
    }
    case QEvent::DragMove: {
      auto* Drag = static_cast<QDragMoveEvent*>(Event);
      const int Y = Drag->position().toPoint().y();
      DragOverAt(Y);
      const int TableRow = Elements->rowAt(Y);
      // Rows up to the empty row accept the drop; the area below them does not.
      if (TableRow >= 0 && TableRow + 1 <= Block.ElementCount() + 1)
        Drag->acceptProposedAction();
      else
        Drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* Drop = static_cast<QDropEvent*>(Event);
      const int TableRow = Elements->rowAt(Drop->position().toPoint().y());
      if (TableRow >= 0 && DropOnElementGrid(*Drop->mimeData(), TableRow + 1))
        Drop->acceptProposedAction();
      else
        Drop->ignore();
      StopScrolling();
      return true;
    }
    default:
      return false;
  }
}

// A hint shows a cell's full text when it is wider than the cell minus 4 px, placed 20 px above
// the cell. HintUsed lets it show only once until HideHint runs. HideHint runs when the pointer
// leaves the grid or is over a cell whose text fits; the timer hides it without resetting
// HintUsed.
void TElementListPage::UpdateHint(QTableWidget* Table, const QPoint& Pos) {
  const QModelIndex Index = Table->indexAt(Pos);
  const QString Text = Index.isValid() ? Index.data().toString() : QString();
  const QRect Cell = Table->visualRect(Index);
  const int TextWidth = Table->fontMetrics().horizontalAdvance(Text);
  if (!Index.isValid() || TextWidth <= Cell.width() - 4) {
    HideHint();
    return;
  }
  if (HintUsed) return;
  HintUsed = true;
  Hint->setText(Text);
  Hint->setFont(Table->font());
  Hint->setGeometry(
      QRect(Table->viewport()->mapToGlobal(QPoint(Cell.left(), Cell.top() - 20)), QSize(TextWidth + 6, Cell.height())));
  Hint->show();
  HintTimer->start();
}

void TElementListPage::HideHint() {
  Hint->hide();
  HintTimer->stop();
  HintUsed = false;
}

void TElementListPage::KeyPressed(int Key) {
  // F1: the help file at the topic of the current row's keyword.
  if (Key != VK_F1) return;
  const QString Keyword = CurrentKeyword();
  // F1 opens ZOL.HLP from the program folder at the keyword's topic; the empty row opens nothing.
  if (!Keyword.isEmpty()) OpenHlpFile(this, ProgramFolder() + QStringLiteral("/ZOL.HLP"), Keyword);
}

bool TElementListPage::eventFilter(QObject* Watched, QEvent* Event) {
  // When ElementGridEvent consumes an event, the hint and button handling below is skipped.
  if (Watched == Elements->viewport() && ElementGridEvent(Event)) return true;
  for (QTableWidget* Table : {Elements, Properties}) {
    if (Watched == Table->viewport()) {
      if (Event->type() == QEvent::MouseMove) UpdateHint(Table, static_cast<QMouseEvent*>(Event)->position().toPoint());
      if (Event->type() == QEvent::Leave) HideHint();
      if (Event->type() == QEvent::MouseButtonRelease) UpdateValueButtons();
      // Deferred until after the resize, when the value cell's rectangle has its new place.
      if (Table == Properties && Event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { UpdateValueButtons(); });
    }
    if (Watched == Table && Event->type() == QEvent::KeyPress) {
      const auto* Key = static_cast<QKeyEvent*>(Event);
      // F1 is consumed, so the grid does not treat it as a key of its own.
      if (QtKeyToVirtualKey(Key->key(), Key->modifiers()) == VK_F1) {
        KeyPressed(VK_F1);
        return true;
      }
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

// ---- Painting the cells ----

TElementGridDelegate::TElementGridDelegate(TElementListPage& Owner, bool PropertyGrid)
    : QStyledItemDelegate(&Owner), Page(Owner), ForProperties(PropertyGrid) {}

// In the element grid the current element row is light blue, with its current cell navy. Other
// comments are dark blue, or a separator's stroke colour. A selected element's type cell is navy.
// In the property grid the current row's value cell is navy; other values are black for a plain
// number, green for a valid expression and blue for an invalid one.
void TElementGridDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                                 const QModelIndex& Index) const {
  const auto* View = qobject_cast<const QAbstractItemView*>(Option.widget);
  const int GridRow = Index.row() + 1;
  const int Col = Index.column();
  const QString Text = Index.data().toString();
  const bool IsCurrentCell = View && View->currentIndex() == Index;
  QColor Back = Qt::white;
  QColor Fore = Qt::black;
  bool Centred = false;
  if (!ForProperties) {
    const TGraph* RowElement = Page.ElementAtRow(GridRow);
    if (RowElement && GridRow == Page.CurrentRow()) {
      Back = IsCurrentCell ? Navy : LightBlue;
      Fore = IsCurrentCell ? QColor(Qt::white) : QColor(Qt::black);
    } else if (Col == 1) {
      // Separators structure the list in their own colour.
      Fore = RowElement && RowElement->Keyword() == QLatin1String("SEPARATOR")
                 ? ColorRefToQColor(static_cast<TColorRef>(RowElement->EvaluateInt(PropRGBStroke)))
                 : DarkBlue;
    }
    if (RowElement && Col == 0 && RowElement->Selected) {
      Back = Navy;
      Fore = Qt::white;
    }
  } else {
    Centred = true;
    if (Col == 1 && View && GridRow == View->currentIndex().row() + 1) {
      Back = Navy;
      Fore = Qt::white;
    } else if (Col == 1) {
      const TExpression Probe(Text);
      Fore = Probe.IsNumber() ? QColor(Qt::black) : Probe.IsValid() ? ExpressionGreen : InvalidBlue;
    }
  }
  Painter->save();
  Painter->fillRect(Option.rect, Back);
  Painter->setPen(Fore);
  Painter->setFont(Option.font);
  // Property texts are centred vertically; element texts sit 2 px below the top of the cell.
  const QRect TextRect = Centred ? Option.rect.adjusted(2, 0, -1, 0) : Option.rect.adjusted(2, 2, -1, 0);
  Painter->drawText(TextRect, Qt::TextSingleLine | Qt::AlignLeft | (Centred ? Qt::AlignVCenter : Qt::AlignTop), Text);
  Painter->restore();
}

}  // namespace zol
